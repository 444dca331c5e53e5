#include "panels/market/TransDetail.h"

#include <wx/grid.h>

#include "panels/market/core/TransDetailBoardFilter.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kRefreshMilliseconds = 1000;
constexpr int kGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kYellow = 0x00FFFF; // (255,255,0)

struct TradeColumn
{
    const char* label;
    int dataColumn;
    int align;
    int textColour;
    bool ascending;
    int precision;
    bool includeEmpty;
    bool showZero;
    bool boardFilter;
};

// Data columns of the time-and-sales topic: 0 trade number, 1 time, 3 board,
// 4 previous, 5 price, 6 volume, 7 change, 8 change in percent, 9 to 12 the parties.
constexpr TradeColumn kTradeColumns[] = {
    {"Time", 1, wxALIGN_LEFT, kGrey, true, 0, true, true, false},
    {"Trd Num", 0, wxALIGN_RIGHT, kGrey, false, 0, true, true, false},
    {"Mkt", 3, wxALIGN_LEFT, kGrey, true, 0, false, false, true},
    {"Prv", 4, wxALIGN_RIGHT, kYellow, false, 0, true, true, false},
    {"Prc", 5, wxALIGN_RIGHT, kYellow, false, 0, true, true, false},
    {"Vol", 6, wxALIGN_RIGHT, kGrey, false, 0, true, true, false},
    {"+/-", 7, wxALIGN_RIGHT, kYellow, false, 0, true, true, false},
    {"(%)", 8, wxALIGN_RIGHT, kYellow, false, 2, true, true, false},
    {"B", 9, wxALIGN_LEFT, kGrey, true, 0, true, true, false},
    {"Buy", 10, wxALIGN_LEFT, kGrey, true, 0, true, true, false},
    {"Sell", 11, wxALIGN_LEFT, kGrey, true, 0, true, true, false},
    {"S", 12, wxALIGN_LEFT, kGrey, true, 0, true, true, false},
};
} // namespace

TransDetail::TransDetail(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers, int id)
    : ComponentUI1(parent, id), m_Subscriptions(subscriptions),
      m_BoardFilter(std::make_unique<TransDetailBoardFilter>()), m_EmptyTable(std::make_shared<DataTable>())
{
    m_Table = new CustomGridTableDT(numbers, kReservedRows);
    GridRowView& rows = m_Table->GetRowView();
    for (const TradeColumn& c : kTradeColumns)
        rows.AddColumn(c.label, true, 60, c.dataColumn, c.align, wxALIGN_CENTRE_VERTICAL, c.textColour, 0,
                       c.ascending, c.precision, c.includeEmpty, c.showZero, RendererKind::Default, 0,
                       SummaryType::None, nullptr, c.boardFilter ? m_BoardFilter.get() : nullptr, true);
    CustomGrid* grid = m_grid->GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    m_grid->SetMinSize(wxSize(10, 10));
    grid->FitToPage = true;
    grid->AllowSorting = true;
    grid->ShowSummary = false;
    grid->SetShowSummary(false);
    m_grid->ShowScrollBar(wxVERTICAL, true);
    grid->SetDoubleBuffered(true);
}

TransDetail::~TransDetail()
{
    m_timer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    // The grid and its paused refresh go after this body; nothing rebuilds
    // again, so the filter may go first.
    m_Hold.Reset();
}

CustomGrid* TransDetail::GetGrid() const
{
    return m_grid->GetGrid();
}

void TransDetail::SetStock(const std::string& key)
{
    m_timer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    // The old key goes first, also when it is the new one: its topic is taken afresh.
    m_Hold.Reset();
    if (!key.empty())
        m_Hold = ScopedSubscription::Topic(m_Subscriptions, StreamTopicId::TimeAndSales, key);
    if (!m_Hold.GetTable())
    {
        // No key, or one the stream refused: nothing is held, kept or refreshed.
        m_Key.clear();
        m_Table->GetRowView().SetDataTable(m_EmptyTable);
        grid->ResumeRefresh();
        return;
    }
    m_Table->GetRowView().SetDataTable(m_Hold.GetTable());
    m_Key = key;
    grid->ResumeRefresh();
    m_timer.Start(kRefreshMilliseconds, wxTIMER_ONE_SHOT);
}

void TransDetail::OnTimer(wxTimerEvent& /*event*/)
{
    RefreshNow();
}

void TransDetail::RefreshNow()
{
    m_timer.Stop();
    CustomGrid* grid = GetGrid();
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    // The rebuild's commit repaints the trades that changed (TopicGrid::RefreshTick).
    m_grid->UpdateScrollBars();
    if (!m_Key.empty())
        m_timer.Start(kRefreshMilliseconds, wxTIMER_ONE_SHOT);
}
