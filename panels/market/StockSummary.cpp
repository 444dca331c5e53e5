/*
 * Shows one live topic at a time in a grid and switches the same rows between a plain and a split
 * view. SetStock passes the topic, the grid's row view and an empty table to TopicGrid::Hold and
 * keeps the key it returns, which decides whether the refresh timer runs. One timer drives the
 * repeated refresh, the other a single delayed column fit. Both SetStock and SetSplitView stop the
 * refresh timer before they change what is shown.
 */
#include "panels/market/StockSummary.h"

#include "panels/market/StockSummaryGridTableDT.h"
#include "panels/market/TopicGrid.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kSummaryRefreshMs = 1000;
constexpr int kSummaryFitDelayMs = 500;
} // namespace

StockSummary::StockSummary(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
                           wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
    : ComponentUI2(parent, id, pos, size, style, name), m_Subscriptions(subscriptions),
      m_EmptyTable(std::make_shared<DataTable>())
{
    m_Table = new StockSummaryGridTableDT(numbers);
    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    grid->FitToPage = true;
    grid->AllowSorting = true;
    grid->ShowCellToolTips = true;
    grid->SetShowSummary(false);
    SetDoubleBuffered(true);
    grid->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &StockSummary::OnCellDoubleClick, this);
}

StockSummary::~StockSummary()
{
    // Both timers stop and the refresh pauses before the view drops its table. The subscription
    // member is destroyed after this body, so the view has let go by then.
    m_timer.Stop();
    m_timer2.Stop();
    GetGrid()->PauseRefresh();
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

CustomGrid* StockSummary::GetGrid() const
{
    return m_grid->GetGrid();
}

const std::string& StockSummary::GetKey() const
{
    return m_Table->GetKey();
}

bool StockSummary::IsSplitView() const
{
    return m_Table->GetSummaryRows().IsSplitView();
}

void StockSummary::ApplyTheme(const std::string& skin)
{
    m_grid->ApplyTheme(skin);
}

void StockSummary::SetStock(const std::string& key, const std::string& board, bool autoFit)
{
    m_Table->SetBoard(board);
    m_timer.Stop();
    m_Table->SetKey(TopicGrid::Hold(m_Topic, m_Subscriptions, StreamTopicId::StockSummary, key, *GetGrid(),
                                    m_Table->GetRowView(), m_EmptyTable));
    // Tests the key that Hold returned, not the argument: with an empty one the timer stays
    // stopped.
    if (!m_Table->GetKey().empty())
        m_timer.Start(kSummaryRefreshMs);
    // The fit waits 500 ms instead of measuring the columns at once, just after the switch.
    if (autoFit)
        m_timer2.StartOnce(kSummaryFitDelayMs);
    CallAfter([this] { m_grid->UpdateScrollBars(); });
}

void StockSummary::SetSplitView(bool split)
{
    m_Table->GetSummaryRows().SetSplitView(split);
    CustomGrid* grid = GetGrid();
    grid->AllowSorting = !split;
    grid->GetGridColLabelWindow()->Refresh();
    // Read before Stop, which would make it false. The timer then starts again if it was running
    // or a topic is held, with a full second to the next tick; otherwise it stays off.
    const bool running = m_timer.IsRunning();
    m_timer.Stop();
    // If a refresh is already out, no second one is started, and the new view waits for a later
    // one.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    if (running || m_Topic.IsHeld())
        m_timer.Start(kSummaryRefreshMs);
}

void StockSummary::OnCellDoubleClick(wxGridEvent& /*event*/)
{
    SetSplitView(!IsSplitView());
}

void StockSummary::OnTimer(wxTimerEvent& /*event*/)
{
    OnRefreshTimer();
}

void StockSummary::OnTimer2(wxTimerEvent& /*event*/)
{
    GetGrid()->AutoFitColumns();
}

void StockSummary::OnRefreshTimer()
{
    TopicGrid::RefreshTick(m_timer, *m_grid, kSummaryRefreshMs);
}
