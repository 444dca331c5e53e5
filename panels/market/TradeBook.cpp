#include "panels/market/TradeBook.h"

#include "panels/market/TopicGrid.h"
#include "panels/market/TradeBookGridTableDT.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kRefreshMs = 1000;
constexpr int kFitDelayMs = 500;

struct TradeBookColumnEntry
{
    const char* label;
    int dataColumn;
    int textColour; // 0x00BBGGRR
    int summary;
};
} // namespace

TradeBook::TradeBook(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
                     wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : ComponentUI2(parent, id, pos, size, style, name), m_Subscriptions(subscriptions),
      m_EmptyTable(std::make_shared<DataTable>())
{
    m_Table = new TradeBookGridTableDT(numbers);
    const TradeBookColumnEntry columns[] = {
        {"Price", 0, 0x00FFFF, SummaryType::Custom},
        {"Vol", 1, 0xCCCCCC, SummaryType::Sum},
        {"Freq", 2, 0xFF9933, SummaryType::Sum},
    };
    GridRowView& rows = m_Table->GetRowView();
    for (const TradeBookColumnEntry& column : columns)
        rows.AddColumn(column.label, true, 30, column.dataColumn, wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL,
                       column.textColour, 0, false, 0, false, false, RendererKind::Default, 0, column.summary,
                       column.summary == SummaryType::Custom ? &m_Summary : nullptr, nullptr, true);

    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(m_EmptyTable);
    m_grid->SetFocus();
    grid->FitToPage = true;
    grid->AllowSorting = true;
    grid->SetShowSummary(true);
    grid->ShowCellToolTips = true;
    grid->SetSort(0, false);
    SetDoubleBuffered(true);
}

TradeBook::~TradeBook()
{
    m_timer.Stop();
    m_timer2.Stop();
    // No rebuild reads the topic once the pause returns; the subscription
    // goes with the members, the grid (and the table it owns) with the children.
    GetGrid()->PauseRefresh();
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

CustomGrid* TradeBook::GetGrid() const
{
    return m_grid->GetGrid();
}

const std::string& TradeBook::GetKey() const
{
    return m_Table->GetKey();
}

void TradeBook::SetStock(const std::string& key, bool fitColumns)
{
    m_timer.Stop();
    m_Table->SetKey(TopicGrid::Hold(m_Topic, m_Subscriptions, StreamTopicId::TradeBook, key, *GetGrid(),
                                    m_Table->GetRowView(), m_EmptyTable));
    if (!m_Table->GetKey().empty())
        m_timer.Start(kRefreshMs);
    if (fitColumns)
        m_timer2.StartOnce(kFitDelayMs);
}

void TradeBook::OnTimer(wxTimerEvent& /*event*/)
{
    OnRefreshTimer();
}

void TradeBook::OnTimer2(wxTimerEvent& /*event*/)
{
    OnFitTimer();
}

void TradeBook::OnRefreshTimer()
{
    TopicGrid::RefreshTick(m_timer, *m_grid, kRefreshMs);
}

void TradeBook::OnFitTimer()
{
    GetGrid()->AutoFitColumns();
}
