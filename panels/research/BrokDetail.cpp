#include "panels/research/BrokDetail.h"

#include <wx/grid.h>

#include "panels/research/BrokDetailGridTableDT.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr int kDetailGrey = 0xCCCCCC;   // (204,204,204)
constexpr int kDetailYellow = 0x00FFFF; // (255,255,0)
constexpr int kDetailViolet = 0xEE82EE; // (238,130,238)

struct DetailColumn
{
    const char* label;
    int align;
    int colour;
};

// Data columns 1 to 7 of the broker's trade tables: time, stock, board,
// price, shares, value and the other side's broker.
constexpr DetailColumn kDetailColumns[] = {
    {"Time", wxALIGN_LEFT, kDetailGrey}, {"Code", wxALIGN_LEFT, kDetailGrey},
    {"Mkt", wxALIGN_LEFT, kDetailGrey},  {"Price", wxALIGN_RIGHT, kDetailYellow},
    {"Vol", wxALIGN_RIGHT, kDetailGrey}, {"Val", wxALIGN_RIGHT, kDetailViolet},
    {"Ctr", wxALIGN_RIGHT, kDetailGrey},
};
} // namespace

BrokDetail::BrokDetail(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
                       wxWindowID id, const wxPoint& pos, const wxSize& size, long /*style*/,
                       const wxString& name)
    : ComponentUI1(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, name),
      m_Subscriptions(subscriptions), m_EmptyTable(std::make_shared<DataTable>())
{
    m_Table = new BrokDetailGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    int dataColumn = 1;
    for (const DetailColumn& column : kDetailColumns)
        rows.AddColumn(column.label, true, 30, dataColumn++, column.align, wxALIGN_CENTRE_VERTICAL,
                       column.colour, 0, false, 0, false, false, RendererKind::Default, 0, SummaryType::None,
                       nullptr, nullptr, true);
    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    m_grid->SetMinSize(wxSize(10, 10));
    grid->SetFocus();
    grid->FitToPage = true;
    grid->AllowSorting = true;
    grid->SetRowLabelSize(0);
    grid->SetShowSummary(false);
    m_grid->ShowScrollBar(wxVERTICAL, true);
    m_grid->Layout();
    SetDoubleBuffered(true);
}

BrokDetail::~BrokDetail()
{
    m_timer.Stop();
    m_timer2.Stop();
    GetGrid()->PauseRefresh();
    // Unbound before the hold goes: a table the stream frees is no longer read.
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    m_Topic.Reset();
}

CustomGrid* BrokDetail::GetGrid() const
{
    return m_grid->GetGrid();
}

const wxString& BrokDetail::GetBroker() const
{
    return m_Table->m_Broker;
}

void BrokDetail::SetBroker(const wxString& broker, int side)
{
    m_timer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    // The old broker's unsubscribe goes out before the new one's subscribe,
    // also for the same broker, whose topic is then taken afresh. The row
    // view's own reference keeps a released table readable until it is
    // bound elsewhere below.
    m_Topic.Reset();
    if (broker.empty())
    {
        m_Table->GetRowView().SetDataTable(m_EmptyTable);
        m_Table->m_Broker.clear();
        grid->ResumeRefresh();
        grid->StartRefresh();
        return;
    }
    m_Topic = ScopedSubscription::BrokerDetail(m_Subscriptions, std::string(broker.utf8_str()));
    const BrokerDetailTopicPtr& topic = m_Topic.GetBrokerDetail();
    // The side's table lives as long as its topic: the view shares the topic.
    m_Table->GetRowView().SetDataTable(
        topic ? std::shared_ptr<DataTable>(topic, side == 0 ? &topic->BuyTable : &topic->SellTable)
              : m_EmptyTable);
    m_Table->m_Broker = broker;
    grid->ResumeRefresh();
    m_timer.StartOnce(kFirstRefreshMs);
}

void BrokDetail::ApplyTheme(const std::string& name)
{
    m_grid->ApplyTheme(name);
}

void BrokDetail::OnTimer(wxTimerEvent& /*event*/)
{
    OnRefreshTimer();
}

void BrokDetail::OnRefreshTimer()
{
    m_timer.Stop();
    CustomGrid* grid = GetGrid();
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    m_grid->UpdateScrollBars();
    Refresh(true);
    m_grid->UpdateScrollBars();
    if (!m_Table->m_Broker.empty())
        m_timer.StartOnce(kRefreshMs);
}
