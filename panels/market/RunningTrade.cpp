/*
 * Shows the engine's ring of trades in a grid with as many rows as fit its height. A one-shot
 * timer drives the refresh: each tick starts a grid rebuild, brings the selector in line with the
 * shared filter and arms the next tick. A change of the selector goes the other way, into that
 * filter. Grid size events set the line count in the table first and then in the grid, since both
 * must agree.
 */
#include "panels/market/RunningTrade.h"

#include <memory>

#include <wx/grid.h>

#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/RunningTradeGridTableDT.h"
#include "tables/TopicTable.h"
#include "ui/CustomGrid.h"
#include "ui/OrderBoardPanel.h"
#include "ui/OrderBoardPanelEvent.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kRefreshMilliseconds = 1000;
} // namespace

RunningTrade::RunningTrade(wxWindow* parent, Subscriptions& subscriptions, TopicTable& ring, bool syariahUser,
                           const std::locale& numbers, ScopedSubscription feed, int id, const wxPoint& pos,
                           const wxSize& size)
    : RunningTradeUI(parent, id, pos, size), m_Subscriptions(subscriptions), m_Feed(std::move(feed))
{
    WindowType = 1;

    // The index of a toggle is also the filter value, so these two must keep their order; the
    // other two are hidden.
    m_Selector->GetToggle(0)->SetLabel("All");
    m_Selector->GetToggle(1)->SetLabel("Syariah");
    m_Selector->SetSelection(m_Subscriptions.GetRunningTradeFilter());
    m_Selector->GetToggle(0)->Show();
    m_Selector->GetToggle(1)->Show();
    m_Selector->GetToggle(2)->Hide();
    m_Selector->GetToggle(3)->Hide();
    m_Selector->UpdateToggleColours();
    m_Selector->Layout();
    m_Selector->Show(syariahUser);

    m_Table = new RunningTradeGridTableDT(numbers);
    m_Table->GetRing().SetDataTable(ring.Table);
    CustomGrid* grid = m_Grid->GetGrid();
    // True hands the table to the grid, which deletes it; m_Table only borrows it.
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    m_Grid->SetFocus();
    // A small minimum replaces the grid's best size, so the sizer can shrink it with the panel.
    m_Grid->SetMinSize(wxSize(10, 10));
    grid->FitToPage = true;
    grid->SetDoubleBuffered(true);
    grid->AutoFitColumns();
    Layout();

    Bind(EVT_ORDERBOARDPANEL, &RunningTrade::OnSelectorChanged, this, SelectorId);
    m_RefreshTimer.Start(kRefreshMilliseconds, wxTIMER_ONE_SHOT);
    grid->Bind(wxEVT_SIZE, &RunningTrade::OnGridSize, this);
}

RunningTrade::~RunningTrade()
{
    m_RefreshTimer.Stop();
    CustomGrid* grid = m_Grid->GetGrid();
    // The grid is a child window and is destroyed after this body has run; a late size event must
    // not reach a panel that is partly gone.
    grid->Unbind(wxEVT_SIZE, &RunningTrade::OnGridSize, this);
    Unbind(EVT_ORDERBOARDPANEL, &RunningTrade::OnSelectorChanged, this, SelectorId);
    // No rebuild reads the ring once the feed's last hold empties it.
    grid->PauseRefresh();
    m_Table->GetRing().SetDataTable(std::shared_ptr<DataTable>());
    m_Feed.Reset();
}

void RunningTrade::ApplyTheme(const std::string& skin)
{
    m_Grid->ApplyTheme(skin);
}

wxString RunningTrade::GetParam() const
{
    if (m_Grid == nullptr || m_Grid->GetGrid() == nullptr)
        return wxString();
    return "[" + m_Grid->GetGrid()->SaveSettings() + "]";
}

bool RunningTrade::SetParam(const wxString& text)
{
    const int open = text.Find('[');
    if (open == wxNOT_FOUND)
        return true;
    // For "[abc]" this takes "abc". Without a closing bracket BeforeFirst returns the whole rest,
    // so "[abc" gives "abc" too.
    const wxString settings = text.Mid(static_cast<size_t>(open) + 1).BeforeFirst(']');
    if (!settings.empty())
        m_Grid->GetGrid()->LoadSettings(settings);
    return true;
}

void RunningTrade::OnEraseBackground(wxEraseEvent& /*event*/) {}

void RunningTrade::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    RefreshNow();
}

void RunningTrade::RefreshNow()
{
    // A direct call can come while a tick is pending; stopping and rearming leaves a single tick
    // ahead.
    m_RefreshTimer.Stop();
    CustomGrid* grid = m_Grid->GetGrid();
    grid->StartRefresh();
    const int filter = m_Subscriptions.GetRunningTradeFilter();
    // The filter may have been changed elsewhere since the last tick.
    if (m_Selector->GetSelection() != filter)
        m_Selector->SetSelection(filter);
    // The rebuild's commit repaints the lines that changed (TopicGrid::RefreshTick).
    m_RefreshTimer.Start(kRefreshMilliseconds, wxTIMER_ONE_SHOT);
}

void RunningTrade::OnSelectorChanged(OrderBoardPanelEvent& event)
{
    m_Subscriptions.SetRunningTradeFilter(event.GetSelection());
}

void RunningTrade::OnGridSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    CustomGrid* grid = m_Grid->GetGrid();
    if (client.GetWidth() > 0 && client.GetHeight() > 0 && grid != nullptr)
    {
        const int rowHeight = grid->GetNumberRows() > 0 ? grid->GetRowSize(0) : grid->GetDefaultRowSize();
        // The division drops a partly visible line and one more is taken off: 210 pixels at 20 a
        // row give 10 - 1 = 9 lines. A height of 15 gives -1, which the table raises to 0.
        const int lines = rowHeight > 0 ? grid->GetClientSize().GetHeight() / rowHeight - 1 : 0;
        m_Table->SetVisibleRows(lines);
        SyncLineCount();
    }
    // Without the skip the grid's own size handling would not run.
    event.Skip();
}

void RunningTrade::SyncLineCount()
{
    // The toolkit grid keeps its own row count and learns of a change only through a table
    // message. Going from 12 lines to 9 deletes 3 rows at position 9; going from 9 to 12 appends
    // 3.
    CustomGrid* grid = m_Grid->GetGrid();
    const int had = grid->GetNumberRows();
    const int has = m_Table->GetNumberRows();
    if (had == has)
        return;
    if (has < had)
    {
        wxGridTableMessage removed(m_Table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, has, had - has);
        grid->ProcessTableMessage(removed);
    }
    else
    {
        wxGridTableMessage appended(m_Table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, has - had);
        grid->ProcessTableMessage(appended);
    }
}
