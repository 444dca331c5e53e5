#include "ui/GridPanel.h"

#include <utility>

#include <wx/grid.h>
#include <wx/sizer.h>

#include "ui/CustomGridTableDT.h"

namespace
{
/// Tells the grid that rows (or columns) went from `had` to `has`: removed
/// from the end or appended.
void AnnounceCountChange(wxGrid& grid, wxGridTableBase* table, int had, int has, wxGridTableRequest deleted,
                         wxGridTableRequest appended)
{
    if (has < had)
    {
        wxGridTableMessage message(table, deleted, has, had - has);
        grid.ProcessTableMessage(message);
    }
    else if (has > had)
    {
        wxGridTableMessage message(table, appended, has - had);
        grid.ProcessTableMessage(message);
    }
}
} // namespace

GridPanel::GridPanel(wxWindow* parent, const std::locale& numbers, int refreshMilliseconds, int reserve)
    : wxPanel(parent, wxID_ANY), m_RefreshMilliseconds(refreshMilliseconds)
{
    Build(std::make_unique<CustomGridTableDT>(numbers, reserve));
}

GridPanel::GridPanel(wxWindow* parent, std::unique_ptr<CustomGridTableDT> table, int refreshMilliseconds)
    : wxPanel(parent, wxID_ANY), m_RefreshMilliseconds(refreshMilliseconds)
{
    Build(std::move(table));
}

void GridPanel::Build(std::unique_ptr<CustomGridTableDT> table)
{
    m_Grid = new wxGrid(this, wxID_ANY);
    m_Table = table.release();
    m_Grid->SetTable(m_Table, true);
    m_Grid->EnableEditing(false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_Grid, 1, wxEXPAND);
    SetSizer(sizer);
    m_Refresh.SetRowView(&m_Table->GetRowView());
}

GridPanel::~GridPanel()
{
    m_Timer.Stop();
    // The rebuild reads the row view, which the grid's table owns; the
    // requests' callbacks may touch the panel; the holds go last, after
    // nothing reads their tables any more.
    m_Refresh.SetRowView(nullptr);
    m_Requests.clear();
    m_Holds.clear();
}

GridRowView& GridPanel::GetRows()
{
    return m_Table->GetRowView();
}

const ScopedSubscription& GridPanel::Hold(ScopedSubscription subscription)
{
    m_Holds.push_back(std::move(subscription));
    return m_Holds.back();
}

void GridPanel::ReleaseSubscriptions()
{
    m_Holds.clear();
}

void GridPanel::StartRefresh()
{
    // The columns a panel declared after it was built reach the grid now.
    SyncGrid();
    m_Table->GetRowView().SetViewAttached(true);
    m_Refresh.Resume();
    m_Refresh.StartRefresh();
    m_Timer.Start(m_RefreshMilliseconds);
}

void GridPanel::StopRefresh()
{
    m_Timer.Stop();
    m_Refresh.Pause();
}

void GridPanel::RefreshRows()
{
    if (m_Refresh.CommitPublished())
    {
        SyncGrid();
        OnRowsShown();
    }
    m_Refresh.StartRefresh();
    // A callback may open a message box whose event loop ticks again: each
    // poller delivers its reply once whatever happens meanwhile.
    for (std::size_t i = 0; i < m_Requests.size(); ++i)
        m_Requests[i]->Poll();
}

void GridPanel::SyncGrid()
{
    const int hadRows = m_Grid->GetNumberRows();
    const int hasRows = m_Table->GetNumberRows();
    const int hadCols = m_Grid->GetNumberCols();
    const int hasCols = m_Table->GetNumberCols();
    m_Grid->BeginBatch();
    AnnounceCountChange(*m_Grid, m_Table, hadRows, hasRows, wxGRIDTABLE_NOTIFY_ROWS_DELETED,
                        wxGRIDTABLE_NOTIFY_ROWS_APPENDED);
    AnnounceCountChange(*m_Grid, m_Table, hadCols, hasCols, wxGRIDTABLE_NOTIFY_COLS_DELETED,
                        wxGRIDTABLE_NOTIFY_COLS_APPENDED);
    if (hasCols != hadCols)
    {
        // New columns take their alignment and colours from the table.
        m_Table->SetView(m_Grid);
    }
    m_Grid->EndBatch();
    m_Grid->ForceRefresh();
}
