#include "panels/market/TradeBook.h"

#include "panels/market/TradeBookGridTableDT.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kRefreshMs = 1000;
constexpr int kFitDelayMs = 500;

struct TradeBookColumnSpec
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
    const TradeBookColumnSpec columns[] = {
        {"Price", 0, 0x00FFFF, SummaryType::Custom},
        {"Vol", 1, 0xCCCCCC, SummaryType::Sum},
        {"Freq", 2, 0xFF9933, SummaryType::Sum},
    };
    GridRowView& rows = m_Table->GetRowView();
    for (const TradeBookColumnSpec& column : columns)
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
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    GridRowView& rows = m_Table->GetRowView();
    m_Topic.Reset();
    if (!key.empty())
        m_Topic = ScopedSubscription::Topic(m_Subscriptions, StreamTopicId::TradeBook, key);
    if (m_Topic.IsHeld())
    {
        rows.SetDataTable(m_Topic.GetTable());
        m_Table->SetKey(key);
        m_timer.Start(kRefreshMs);
    }
    else
    {
        // No key, or one the engine refused: nothing to show.
        rows.SetDataTable(m_EmptyTable);
        m_Table->SetKey(std::string());
    }
    grid->ResumeRefresh();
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
    m_timer.Stop();
    CustomGrid* grid = GetGrid();
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    Refresh();
    m_grid->UpdateScrollBars();
    m_timer.Start(kRefreshMs);
}

void TradeBook::OnFitTimer()
{
    GetGrid()->AutoFitColumns();
}
