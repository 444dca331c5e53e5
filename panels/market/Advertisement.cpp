/*
 * Shows one stock's negotiated book in a grid and keeps it current with a timer. SetStock pauses
 * the grid, swaps the topic and binds its table, or the empty one, before it resumes. Each timer
 * tick then asks the grid for a refresh and restarts the timer.
 */
#include "panels/market/Advertisement.h"

#include <wx/grid.h>

#include "panels/market/AdvertisementGridTableDT.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kRefreshMs = 1000;
}

Advertisement::Advertisement(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers)
    : ComponentUI1(parent), m_Subscriptions(subscriptions), m_EmptyTable(std::make_shared<DataTable>())
{
    m_Table = new AdvertisementGridTableDT(numbers);
    m_Grid = m_grid->GetGrid();
    m_Grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    m_Table->SetView(m_Grid);
    // The empty table is bound from the start, so the row view has a table before the first
    // SetStock.
    m_Table->GetRowView().SetDataTable(m_EmptyTable);
    m_grid->SetMinSize(wxSize(10, 10));
    m_Grid->SetFocus();
    m_Grid->FitToPage = true;
    m_Grid->AllowSorting = false;
    SetDoubleBuffered(true);
}

Advertisement::~Advertisement()
{
    m_timer.Stop();
    m_timer2.Stop();
    // No rebuild runs once paused, so the topic can go; the row view's own reference covers a late commit.
    m_Grid->PauseRefresh();
    m_Topic.Reset();
}

const std::string& Advertisement::GetKey() const
{
    return m_Table->GetKey();
}

void Advertisement::SetStock(const wxString& key)
{
    // Stopped first and started again only once a topic is held, so an empty panel does not keep
    // ticking.
    m_timer.Stop();
    m_Grid->PauseRefresh();
    const std::string topicKey(key.utf8_str());
    m_Topic.Reset();
    if (!topicKey.empty())
        m_Topic = ScopedSubscription::Topic(m_Subscriptions, StreamTopicId::NegotiatedBook, topicKey);
    if (!m_Topic.GetTable())
    {
        // No key, or one the stream refused: nothing is held, kept or refreshed.
        m_Table->GetRowView().SetDataTable(m_EmptyTable);
        m_Table->SetKey({});
        m_Grid->ResumeRefresh();
        return;
    }
    // Table and key change together while the grid is paused, so a rebuild does not pair one
    // stock's rows with another's key.
    m_Table->GetRowView().SetDataTable(m_Topic.GetTable());
    m_Table->SetKey(topicKey);
    m_Grid->ResumeRefresh();
    m_timer.Start(kRefreshMs);
}

void Advertisement::OnTimer(wxTimerEvent& /*event*/)
{
    // Stopping here and starting at the end counts the 1000 ms from the end of this handler, so
    // ticks do not pile up behind a slow one.
    m_timer.Stop();
    m_Grid->StartRefresh();
    Refresh();
    m_grid->UpdateScrollBars();
    m_timer.Start(kRefreshMs);
}
