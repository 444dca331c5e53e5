// The ETF order list: the holds of the picked accounts' feeds, the three
// linked grids and their filters, the totals and the withdrawal.
#include "orders/ETFOrderListDlg.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "orders/EtfFields.h"
#include "orders/core/EtfOrderRules.h"
#include "orders/core/OrderResult.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/UltimateGrid.h"
#include "ui/core/NumberText.h"

namespace
{
namespace Col = EtfOrderColumn;

// Wait between subscribing a picked account's feed and binding the grids to its table.
constexpr int kBindMs = 500;
constexpr int kTotalsMs = 5000;
// Period of the grid refresh, which starts only with the first BindGrids, unlike the totals, whose
// timer runs from the constructor on.
constexpr int kRefreshMs = 1500;
constexpr int kListResultPollMs = 500;
// All three bytes are equal, so it is the same grey whether read as RGB or BGR.
constexpr int kListGrey = 0xCCCCCC;
constexpr const char* kCancelConfirm = "Do you really want to cancel this ETF Order?";
constexpr const char* kOnlyPrimary = "Only Primary Market Orders can be withdrawn!";
constexpr const char* kNotOpen = "Cannot Withdraw, order is not Open.";

enum class Filter
{
    None,
    All,
    Batch,
    Underlying,
};

struct OrderColumn
{
    const char* label;
    int dataColumn;
    int width;
    int align;
    int decimals;
    bool showZero;
    Filter filter;
};
// The entries stand in screen order, left to right. The grid is set up with two frozen columns, so
// moving an entry into or out of the first two places changes what stays in view.
constexpr OrderColumn kOrderColumns[] = {
    {"Progress(%)", Col::Progress, 60, wxALIGN_CENTRE, 0, true, Filter::None},
    {"Order Id", Col::OrderId, 80, wxALIGN_LEFT, 0, true, Filter::None},
    {"O. Type", Col::OrderType, 60, wxALIGN_LEFT, 0, true, Filter::All},
    {"B/S", Col::Side, 30, wxALIGN_CENTRE, 0, true, Filter::None},
    {"Stock", Col::EtfCode, 50, wxALIGN_LEFT, 0, true, Filter::None},
    {"NAV", Col::Nav, 60, wxALIGN_RIGHT, 4, true, Filter::None},
    {"L.NAV", Col::LastNav, 60, wxALIGN_RIGHT, 4, false, Filter::None},
    {"O.Unit", Col::OrderedUnits, 80, wxALIGN_RIGHT, 0, true, Filter::None},
    {"R.Unit", Col::RemainingUnits, 80, wxALIGN_RIGHT, 0, true, Filter::None},
    {"T.Unit", Col::TradedUnits, 80, wxALIGN_RIGHT, 0, true, Filter::None},
    {"Value", Col::TradedValue, 120, wxALIGN_RIGHT, 0, true, Filter::None},
    {"St.", Col::OrderStatus, 30, wxALIGN_LEFT, 0, true, Filter::None},
    {"Opt", Col::OrderOption, 30, wxALIGN_LEFT, 0, true, Filter::None},
    {"In Time", Col::OrderTime, 60, wxALIGN_LEFT, 0, true, Filter::None},
    {"Sent", Col::LastExecTime, 60, wxALIGN_LEFT, 0, true, Filter::None},
    {"B.Acct", Col::BufferAccount, 60, wxALIGN_LEFT, 0, true, Filter::None},
    {"T.Acct", Col::TradingAccount, 60, wxALIGN_LEFT, 0, true, Filter::None},
    {"Cust.Id", Col::CustomerId, 60, wxALIGN_LEFT, 0, true, Filter::None},
    {"Input User", Col::InputUser, 80, wxALIGN_LEFT, 0, true, Filter::None},
};

// One column of the batch and underlying grids, which share a single layout and differ only in the
// filter put on the reference column.
struct ChildColumn
{
    const char* label;
    int dataColumn;
    int decimals;
    /// The grid's own reference filter sits on it.
    bool reference;
};
constexpr ChildColumn kChildColumns[] = {
    {"Progress(%)", Col::Progress, 0, false},
    {"OrderId", Col::OrderId, 0, false},
    {"O. Status", Col::OrderStatus, 0, false},
    {"O. Type", Col::OrderType, 0, false},
    {"O. Option", Col::OrderOption, 0, false},
    {"BS", Col::Side, 0, false},
    {"O Date", Col::OrderDate, 0, false},
    {"O Time", Col::OrderTime, 0, false},
    {"LE Date", Col::LastExecDate, 0, false},
    {"LE Time", Col::LastExecTime, 0, false},
    {"NAV", Col::Nav, 5, false},
    {"LNAV", Col::LastNav, 0, false},
    {"OUnit", Col::OrderedUnits, 0, false},
    {"RUnit", Col::RemainingUnits, 0, false},
    {"TUnit", Col::TradedUnits, 0, false},
    {"OVol", Col::OrderedVolume, 0, false},
    {"RVol", Col::RemainingVolume, 0, false},
    {"TVol", Col::TradedVolume, 0, false},
    {"Reference", Col::Reference, 0, true},
    {"Cust Id", Col::CustomerId, 0, false},
    {"ETF Code", Col::EtfCode, 0, false},
};

/// The grid settings every grid of the list shares.
void SetUpGrid(UltimateGrid& host, CustomGridTableDT* table, int frozenColumns)
{
    CustomGrid* grid = host.GetGrid();
    // The true hands the table to the grid, which deletes it. The dialog's m_Tables are borrowed
    // pointers from here on.
    grid->SetTable(table, true, wxGrid::wxGridSelectRows);
    grid->SetRowLabelSize(0);
    grid->FitToPage = false;
    grid->AllowSorting = true;
    grid->FixCol = frozenColumns;
    grid->SetSort(1, true);
    host.SetScrollBarColours(wxColour(180, 180, 180), wxColour(128, 128, 128));
}
} // namespace

// The tables get their columns and filters first and are then given to the grids. No rows are
// bound yet: that waits for a picked account and the bind timer.
ETFOrderListDlg::ETFOrderListDlg(wxWindow* parent, const EtfOrderServices& services, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size)
    : ETFOrderListDlgUI(parent, id, pos, size), m_Services(services),
      m_Cancel(services.joiner, kListResultPollMs)
{
    m_AllFilter.SetFilterValue("All");
    for (std::size_t i = 0; i < m_Tables.size(); ++i)
        m_Tables[i] = new CustomGridTableDT(m_Services.numbers, 50);
    GridRowView& orders = m_Tables[OrderGrid]->GetRowView();
    for (const OrderColumn& c : kOrderColumns)
        orders.AddColumn(c.label, true, c.width, c.dataColumn, c.align, wxALIGN_CENTRE_VERTICAL, 0, kListGrey,
                         true, c.decimals, false, c.showZero, RendererKind::Default, 0, SummaryType::None,
                         nullptr, c.filter == Filter::All ? &m_AllFilter : nullptr, true);
    // Must follow the order of the grids, as it is indexed by the distance from BatchGrid: the
    // batch grid takes element 0, the underlying grid element 1.
    CustomGridFilter* childFilters[] = {&m_BatchFilter, &m_UnderlyingFilter};
    for (std::size_t grid = BatchGrid; grid <= UnderlyingGrid; ++grid)
    {
        GridRowView& rows = m_Tables[grid]->GetRowView();
        for (const ChildColumn& c : kChildColumns)
            rows.AddColumn(c.label, true, 60, c.dataColumn, wxALIGN_LEFT, wxALIGN_CENTRE_VERTICAL, 0,
                           kListGrey, true, c.decimals, false, true, RendererKind::Default, 0,
                           SummaryType::None, nullptr, c.reference ? childFilters[grid - BatchGrid] : nullptr,
                           true);
    }
    for (std::size_t grid = 0; grid < m_Grids.size(); ++grid)
        SetUpGrid(*m_Grids[grid], m_Tables[grid], grid == OrderGrid ? 2 : 1);

    m_AccountCombo->SetDataTable(&m_Services.accounts.GetAccountTable());
    m_ListBox->Bind(EVT_TIKOPRO_COMBO, &ETFOrderListDlg::OnAccountPicked, this, AccountPickerId);
    // Grid events travel up to the parent windows, so one link on the dialog serves all three
    // grids, and the handler tells them apart by the event's object.
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ETFOrderListDlg::OnCellLeftClick, this);
    m_TotalsTimer.Start(kTotalsMs);
    SetSendButtons({m_WithdrawButton});
}

// Finish has already done the timers and tables when the dialog was ended the normal way. They are
// done here too because a parent can delete the dialog without Finish ever running.
ETFOrderListDlg::~ETFOrderListDlg()
{
    Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &ETFOrderListDlg::OnCellLeftClick, this);
    m_ListBox->Unbind(EVT_TIKOPRO_COMBO, &ETFOrderListDlg::OnAccountPicked, this, AccountPickerId);
    for (wxTimer* timer : {&m_BindTimer, &m_TotalsTimer, &m_RefreshTimer})
        timer->Stop();
    // The filters go with this object, the grids later with the children:
    // no rebuild may run from here on.
    for (std::size_t grid = 0; grid < m_Grids.size(); ++grid)
    {
        m_Grids[grid]->GetGrid()->PauseRefresh();
        m_Tables[grid]->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    }
}

CustomGrid* ETFOrderListDlg::GetGrid(Grid grid) const
{
    return m_Grids[static_cast<std::size_t>(grid)]->GetGrid();
}

// Follows the order of picking. Each pick adds a hold, so an account picked twice is listed twice.
std::vector<std::string> ETFOrderListDlg::GetHeldAccounts() const
{
    std::vector<std::string> accounts;
    for (const ScopedSubscription& hold : m_Holds)
        accounts.push_back(hold.GetKey());
    return accounts;
}

void ETFOrderListDlg::OnAccountPicked(TIKOProComboEvent& /*event*/)
{
    // Taken once the list has closed and the picker shows its value.
    if (m_AccountCombo->IsPopupShown())
    {
        // Queues the event anew instead of waiting here: the handler comes back through the event
        // loop, as often as needed, until the popup has closed.
        QueueTIKOProComboEvent(*m_AccountCombo, 0);
        m_AccountCombo->Refresh();
        return;
    }
    // Earlier holds are kept, so their feeds stay subscribed until Finish; the newest, at the
    // back, is the one the grids show. The key is upper-cased just as UpdateTotals does it, or the
    // feed would not be found there.
    m_Holds.push_back(ScopedSubscription::Topic(m_Services.subscriptions, StreamTopicId::EtfOrders,
                                                EtfFields::Upper(m_AccountCombo->GetValue())));
    // Starting a running timer begins its wait again, so two picks within 500 ms lead to one
    // binding, to the later account.
    m_BindTimer.StartOnce(kBindMs);
}

void ETFOrderListDlg::OnBindTimer(wxTimerEvent& /*event*/)
{
    BindGrids();
}

// All three grids read the same table; only their filters make them show different rows. While the
// newest hold has no table, the grids keep what they had.
void ETFOrderListDlg::BindGrids()
{
    // Only ever a feed this list holds.
    if (!m_Holds.empty() && m_Holds.back().GetTable())
        for (std::size_t grid = 0; grid < m_Grids.size(); ++grid)
        {
            CustomGrid* cells = m_Grids[grid]->GetGrid();
            // Refreshing is paused while the row view changes its source, so no rebuild runs
            // across the swap; afterwards it is resumed and a rebuild asked for at once.
            cells->PauseRefresh();
            m_Tables[grid]->GetRowView().SetDataTable(m_Holds.back().GetTable());
            cells->ResumeRefresh();
            cells->StartRefresh();
            cells->Refresh();
        }
    m_RefreshTimer.Start(kRefreshMs);
}

void ETFOrderListDlg::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    RefreshGrids();
}

void ETFOrderListDlg::RefreshGrids()
{
    for (UltimateGrid* host : m_Grids)
    {
        CustomGrid* cells = host->GetGrid();
        // A grid still busy with its last rebuild is passed over and gets its turn at the next
        // tick, 1500 ms later, so rebuilds do not pile up on a large feed.
        if (!cells->IsRefreshBusy())
            cells->StartRefresh();
        host->UpdateScrollBars();
    }
    Refresh();
}

void ETFOrderListDlg::OnTotalsTimer(wxTimerEvent& /*event*/)
{
    UpdateTotals();
}

void ETFOrderListDlg::UpdateTotals()
{
    // The feed is looked up by the picker's present text, not by the last hold, so just after a
    // pick the totals can belong to the new account while the grids still show the previous one.
    const TopicTablePtr feed =
        EtfOrderRules::FindTopic(m_Services.subscriptions.Topics(StreamTopicId::EtfOrders),
                                 EtfFields::Upper(m_AccountCombo->GetValue()));
    // With no feed under that name the fields keep their last totals.
    if (!feed)
        return;
    const EtfOrderRules::Totals totals = EtfOrderRules::SumMatchedBatches(feed->Table);
    // The order is that of the m_Totals fields, matched by index below, so the two must be changed
    // together.
    const double values[] = {totals.buyValue, totals.sellValue, totals.totalValue, totals.buyLots,
                             totals.sellLots};
    for (std::size_t i = 0; i < m_Totals.size(); ++i)
        m_Totals[i]->ChangeValue(wxString::FromUTF8(FormatNumber(m_Services.numbers, 2, values[i])));
}

// Copies the three texts out, so callers hold no pointer into the feed's table. Without a data row
// they stay as constructed, and a type that is neither "BATCH" nor "PRIMARY" changes no filter on
// a click and is refused for withdrawal.
ETFOrderListDlg::RowTexts ETFOrderListDlg::Row(Grid grid, int row) const
{
    RowTexts texts;
    // Sorting and filtering make a grid row differ from its row in the table, so the number is
    // translated first; a negative result means there is no such row.
    const int dataRow = GetGrid(grid)->GetDataRow(row);
    const DataTable* table = GetTable(grid)->GetRowView().GetDataTable();
    if (dataRow < 0 || table == nullptr)
        return texts;
    // Held until the return, which covers the whole use of the row pointer obtained below.
    DataTable::ScopedLock lock(*table);
    if (const DataRow* data = table->GetRow(dataRow))
    {
        data->GetString(Col::OrderType, texts.type);
        data->GetString(Col::OrderStatus, texts.status);
        data->GetString(Col::OrderId, texts.id);
    }
    return texts;
}

void ETFOrderListDlg::OnCellLeftClick(wxGridEvent& event)
{
    // The grid has selected the row by now: its own handler ran first.
    event.Skip();
    // Cleared on each click and set again only for the order and batch grids. A click in the
    // underlying grid leaves -1, so OnWithdrawSelected then does nothing.
    m_SelectedGrid = -1;
    for (int grid = OrderGrid; grid <= UnderlyingGrid; ++grid)
        if (event.GetEventObject() == GetGrid(static_cast<Grid>(grid)))
            m_SelectedGrid = grid == UnderlyingGrid ? -1 : grid;
    if (m_SelectedGrid == -1)
        return;
    const RowTexts clicked = Row(static_cast<Grid>(m_SelectedGrid), event.GetRow());
    const wxString id = wxString::FromUTF8(clicked.id);
    // The clicked order's id becomes the filter on a child grid's reference column, which links
    // the grids. A batch in the order grid leads straight to its underlying orders; a primary
    // order leads to its batches, and a click on one of those leads on to the underlying grid.
    if (m_SelectedGrid == OrderGrid && clicked.type == "BATCH")
    {
        m_BatchFilter.SetFilterValue("");
        m_UnderlyingFilter.SetFilterValue(id);
    }
    else if (m_SelectedGrid == OrderGrid && clicked.type == "PRIMARY")
    {
        // The underlying grid keeps its filter until a batch row is clicked.
        m_BatchFilter.SetFilterValue(id);
    }
    else if (m_SelectedGrid == BatchGrid && clicked.type == "BATCH")
    {
        m_UnderlyingFilter.SetFilterValue(id);
    }
}

void ETFOrderListDlg::OnWithdrawSelected(wxCommandEvent& /*event*/)
{
    // One cancel request is out at a time; a further press is ignored until the answer has come.
    if (m_SelectedGrid == -1 || m_Cancel.IsBusy())
        return;
    const std::string account = EtfFields::Upper(m_AccountCombo->GetValue());
    const Grid grid = static_cast<Grid>(m_SelectedGrid);
    const wxArrayInt selected = GetGrid(grid)->GetSelectedRows();
    if (selected.empty())
        return;
    // Only the first selected row counts, however many are selected. Its texts are copied before
    // the question is asked, because the modal loop lets the refresh timer run on and the rows may
    // move meanwhile.
    const RowTexts order = Row(grid, selected.front());
    // The type is checked before the status, so a batch that is also not open gets the message
    // about primary orders.
    if (order.type != "PRIMARY")
    {
        ModalPrompt::ShowMessage(kOnlyPrimary, wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        return;
    }
    if (order.status != "O")
    {
        ModalPrompt::ShowMessage(kNotOpen, wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        return;
    }
    // Any other answer, closing the question included, leaves before the state is touched or
    // anything is sent.
    if (OrderConfirmationDlg::Ask(this, kCancelConfirm) != wxID_OK)
        return;
    // 0 while the cancel is out, 1 once its answer has been read.
    m_CancelState = 0;
    // The request object is filled in here and must be complete, cookies and transfer included,
    // before Start sets it going.
    thread_wrapper::etfcancelorderthread& cancel = m_Cancel.Prepare();
    cancel.SetOrder(m_Services.servers.Get(), account, "5", order.id);
    cancel.m_Cookies = m_Services.session.GetCookies();
    cancel.m_Transfer = m_Services.servers.GetTransfer();
    cancel.m_Replies = &m_Services.replies;
    // The callback uses the dialog through the captured pointer, so it must not be run once the
    // dialog is gone.
    m_Cancel.Start(
        [this](int status, const std::string& body)
        {
            m_CancelState = 1;
            const OrderResultMessage message = OrderResultFor(OrderResultCallers::EtfDialogs, status, body);
            ModalPrompt::ShowMessage(wxString::FromUTF8(message.text), wxMessageBoxCaptionStr,
                                     wxOK | wxCENTRE, this);
            // The dialog ends with wxID_OK whatever the answer said, success or not. This stays
            // the last step, since Finish may destroy the dialog.
            Finish(wxID_OK);
        });
}

void ETFOrderListDlg::OnClose(wxCommandEvent& /*event*/)
{
    Finish(wxID_CANCEL);
}

void ETFOrderListDlg::OnDismiss()
{
    Finish(wxID_CANCEL);
}

void ETFOrderListDlg::Finish(int code)
{
    // The timers stop first: a late tick could otherwise bind a table or start a refresh in the
    // middle of the release below.
    m_RefreshTimer.Stop();
    m_BindTimer.Stop();
    m_TotalsTimer.Stop();
    // A table is let go only after its grids no longer read it.
    for (std::size_t grid = 0; grid < m_Grids.size(); ++grid)
    {
        m_Grids[grid]->GetGrid()->PauseRefresh();
        m_Tables[grid]->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    }
    // Only now, with no grid bound to a feed's table, are the subscriptions given up.
    m_Holds.clear();
    // Asked before EndWith, as a dialog whose modal loop has been ended no longer reports itself
    // modal. A modal dialog is left to whoever showed it; a modeless one has nobody waiting and
    // destroys itself.
    const bool modal = IsModal();
    EndWith(code);
    if (!modal)
        Destroy();
}
