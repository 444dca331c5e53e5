/*
 * Shows one trading account's orders in a grid and sends withdraw and amend requests for them. An
 * account choice runs from SelectAccount through the PIN gate to RequestOrderList, which asks the
 * host for the list; OnOrderListUpdated then starts a short timer whose Reload copies the engine's
 * rows into m_Orders, the table the grid draws from. Commands work on copies of orders taken at
 * the click and look them up again in m_Orders before sending, because a reload can run while a
 * box is open. m_Account names the account that m_Orders stands for, so it is set before each
 * fetch. Withdraws form a chain: SendNextWithdraw sends one, its reply triggers the next, and an
 * empty queue ends the batch.
 */
#include "orders/OrderList.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "orders/CheckColumnClicks.h"
#include "orders/OrderListChores.h"
#include "orders/OrderListHost.h"
#include "orders/core/OrderListActions.h"
#include "orders/core/OrderListRows.h"
#include "orders/core/OrderResult.h"
#include "tables/DataTable.h"
#include "trading/OrderListState.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ListFailureLine.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
namespace Col = OrderListColumn;

// All three bytes are equal, so the grey comes out the same whether the value is read as RGB or
// BGR.
constexpr int kTextColour = 0xCCCCCC; // (204,204,204)
constexpr int kBackColour = 0x000000;
constexpr int kReloadMilliseconds = 50;
constexpr int kRefreshMilliseconds = 500;
constexpr int kFitMilliseconds = 200;
constexpr int kPopupHeight = 60;
// The pause between a counted withdraw reply and the next order of the batch.
constexpr int kQueueMilliseconds = 20;
constexpr int kOrderPollMilliseconds = 100;
constexpr const char* kSource = "5";
constexpr const char* kSure = "Are you sure?";
constexpr const char* kWithdrawBusy = "Withdraw Orders In Progress, Try Again Later";
// Compared with the status cell as exact text, so a status that differs in case or spacing does
// not count as open.
constexpr const char* kOpen = "Open";

// One grid column, handed field by field to the row view in the constructor. Its place in kColumns
// is the grid column index, which is separate from dataColumn, the column it reads in the order
// table.
struct OrderColumn
{
    const char* label;
    int dataColumn;
    int width;
    bool visible;
    int align;
    bool ascending;
    bool includeEmpty;
    bool showZero;
    int summary;
    bool sortable;
};

constexpr int kLeft = wxALIGN_LEFT;
constexpr int kRight = wxALIGN_RIGHT;
constexpr int kNoSum = SummaryType::None;
constexpr int kSum = SummaryType::Sum;

// In display order; "Chk" is always column 0.
constexpr OrderColumn kColumns[] = {
    {"Chk", Col::Check, 30, true, kLeft, true, true, true, kSum, false},
    {"Order Number", Col::OrderNumber, 80, true, kLeft, true, false, false, kNoSum, true},
    {"Time", Col::Time, 60, true, kLeft, true, false, false, kNoSum, true},
    {"IDX Number", Col::IdxNumber, 80, true, kLeft, true, false, false, kNoSum, true},
    {"Stock", Col::Stock, 60, true, kLeft, true, false, false, kNoSum, true},
    {"B/S", Col::BuySell, 30, true, kLeft, true, false, false, kNoSum, true},
    {"Price", Col::Price, 60, true, kRight, false, true, true, kNoSum, true},
    {"Vol", Col::Volume, 60, true, kRight, false, true, true, kNoSum, true},
    {"Bal", Col::Balance, 60, true, kRight, false, true, true, kNoSum, true},
    {"Trd", Col::Traded, 60, true, kRight, false, true, true, kNoSum, true},
    {"Mkt", Col::Market, 40, true, kLeft, true, true, true, kNoSum, true},
    {"Status", Col::Status, 80, true, kLeft, true, true, true, kNoSum, true},
    {"User", Col::User, 80, true, kLeft, true, true, true, kNoSum, true},
    {"Validity", Col::Expiry, 40, true, kLeft, true, true, true, kNoSum, true},
    {"Type", Col::OrderType, 40, true, kLeft, true, true, true, kNoSum, true},
    {"Note", Col::RejectNote, 120, false, kLeft, true, true, true, kNoSum, true},
    {"B Val", Col::BuyValue, 120, true, kRight, true, false, false, kSum, true},
    {"S Val", Col::SellValue, 120, true, kRight, true, false, false, kSum, true},
    {"Auto BS Frac", Col::Auto, 120, true, kRight, true, true, true, kNoSum, true},
    {"Group Id", Col::GroupId, 80, false, kRight, true, true, true, kNoSum, true},
};

/// Grid columns by what they show.
constexpr int kOrderNumberColumn = 1;
// These indices are positions in kColumns counted from 0: "Chk" is 0, "Order Number" 1, "Time" 2,
// "IDX Number" 3. Inserting or moving an entry there means renumbering them, or clicks, tooltips
// and copying read the wrong column.
constexpr int kIdxNumberColumn = 3;
constexpr int kStatusColumn = 11;
constexpr int kTypeColumn = 14;
constexpr int kNoteColumn = 15;

/// An order of the panel's table as the withdraw and amend requests take it.
struct OrderCells
{
    std::string number;
    std::string idxNumber;
    std::string stock;
    std::string buySell;
    double price = 0;
    std::int64_t balance = 0;
    std::int64_t traded = 0;
    std::string market;
    std::string status;
    std::string expiry;
};

// Looks an order up by its order number and returns its cells by value, so callers hold neither
// the lock nor a row pointer afterwards. Gives none when a reload has dropped the order.
std::optional<OrderCells> ReadOrder(const DataTable& orders, const std::string& number)
{
    // Taken before the lookup and held until the return, because the row pointer is read all the
    // way down.
    DataTable::ScopedLock lock(orders);
    const DataRow* row = orders.FindRow(number);
    if (row == nullptr)
        return std::nullopt;
    OrderCells cells;
    cells.number = number;
    row->GetString(Col::IdxNumber, cells.idxNumber);
    row->GetString(Col::Stock, cells.stock);
    row->GetString(Col::BuySell, cells.buySell);
    row->GetDouble(Col::Price, cells.price);
    row->GetInt64(Col::Balance, cells.balance);
    row->GetInt64(Col::Traded, cells.traded);
    row->GetString(Col::Market, cells.market);
    row->GetString(Col::Status, cells.status);
    row->GetString(Col::Expiry, cells.expiry);
    return cells;
}

/// The order path of the trading server, with the session's cookies.
template <class Worker>
void PointAtOrderPath(Worker& worker, const Servers& servers, const Session& session)
{
    // One copy of the settings supplies both the server part and the order path, so the address
    // cannot mix two states of them.
    const ServerSettings settings = servers.Get();
    worker.m_Url = settings.SecureUrl(settings.m_OrderURL);
    // Read for each request rather than kept, so a worker carries the cookies the session holds at
    // sending time.
    worker.m_Cookies = session.GetCookies();
    worker.m_Transfer = servers.GetTransfer();
}
} // namespace

// Builds the grid over the panel's own table and wires the events. The gate gets two callbacks:
// one puts an account back into the picker, the other asks for the list of the account it let
// through.
OrderList::OrderList(wxWindow* parent, OrderListHost& host, const Servers& servers, const Session& session,
                     Accounts& accounts, AccountData& accountData, ReferenceData& reference,
                     const std::locale& numbers)
    : OrderListUI(parent, reference, accounts), m_Host(host), m_Accounts(accounts),
      m_AccountData(accountData), m_Numbers(numbers), m_Orders(std::make_unique<DataTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::OrderList(),
          [this](const std::string& account) { ShowAccount(account); },
          [this](const std::string& account, bool /*pinTyped*/) { RequestOrderList(account); }),
      m_Servers(servers), m_Session(session),
      m_WithdrawRequest(host.GetRequestJoiner(), kOrderPollMilliseconds),
      m_AmendRequest(host.GetRequestJoiner(), kOrderPollMilliseconds)
{
    WindowType = WindowTypeNumber;
    // The columns must exist before the row view is attached below, since the dataColumn values of
    // kColumns refer to them.
    TableSchemas::DeclareOrderList(*m_Orders);

    m_BoardPanel->KeepOnlyExport();

    m_AccountCombo->SetDataTable(&accounts.GetAccountTable());
    m_AccountCombo->SetPopupMaxHeight(kPopupHeight);

    // Handed to the grid by SetTable with ownership, so m_Table is a plain pointer that must never
    // be deleted here.
    m_Table = new CustomGridTableDT(numbers, 100);
    GridRowView& rows = m_Table->GetRowView();
    // The order of this loop fixes the grid column indices. Only the check column gets the Bool
    // renderer; the others use the default one.
    for (const OrderColumn& c : kColumns)
        rows.AddColumn(c.label, c.visible, c.width, c.dataColumn, c.align, wxALIGN_CENTRE_VERTICAL,
                       kTextColour, kBackColour, c.ascending, 0, c.includeEmpty, c.showZero,
                       c.dataColumn == Col::Check ? RendererKind::Bool : RendererKind::Default, 0, c.summary,
                       nullptr, nullptr, c.sortable);
    CustomGrid* grid = GetGrid();
    grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(*m_Orders);
    grid->AutoFitColumns();
    grid->FitToPage = true;
    // A tiny minimum lets the sizer shrink the grid with the panel instead of holding it at its
    // best size.
    m_Grid->SetMinSize(wxSize(10, 10));
    // Between the account row and the grid.
    m_Failure = ListFailureLine::Insert(*this, *GetSizer(), 1);
    grid->SetFocus();

    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));

    grid->SetSort(kOrderNumberColumn, true);
    grid->AllowSorting = true;
    grid->SetShowSummary(true);
    m_Grid->ShowScrollBar(wxVERTICAL, true);
    SetDoubleBuffered(true);

    // wxGrid draws its cells in an inner window, and mouse motion over them arrives there, not at
    // the grid itself.
    grid->GetGridWindow()->Bind(wxEVT_MOTION, &OrderList::OnGridMotion, this);
    grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &OrderList::OnCellRightClick, this);
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &OrderList::OnCellLeftClick, this);
    grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &OrderList::OnLabelLeftClick, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &OrderList::OnExportXLS, this);
    Bind(wxEVT_BUTTON, &OrderList::OnRefreshClick, this, RefreshId);
    Bind(wxEVT_BUTTON, &OrderList::OnWithdrawSelectedClick, this, WithdrawSelectedId);
    Bind(wxEVT_CHAR_HOOK, &OrderList::OnCharHook, this);
    // Comes last because a followed pick can end in RequestOrderList, which needs the grid and the
    // failure line to exist.
    m_Gate.FollowPicker(*m_AccountCombo, [this](const std::string& account) { SelectAccount(account); });
}

OrderList::~OrderList()
{
    // No rebuild reads the table once the pause returns; the grid (and its
    // table) go later with the children, the PIN check with the members.
    m_RefreshTimer.Stop();
    m_ReloadTimer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    // The empty pointer detaches the row view from m_Orders. That table is freed with the members,
    // while the grid lives on until the base class destroys its children.
    m_Table->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    Unbind(wxEVT_CHAR_HOOK, &OrderList::OnCharHook, this);
    // No queued withdraw may start from here on; the orders still in the queue are dropped with
    // the members.
    m_WithdrawQueueTimer.Stop();
    Unbind(wxEVT_BUTTON, &OrderList::OnWithdrawSelectedClick, this, WithdrawSelectedId);
    Unbind(wxEVT_BUTTON, &OrderList::OnRefreshClick, this, RefreshId);
    Unbind(EVT_BOARDPANEL_EXPORTXLS, &OrderList::OnExportXLS, this);
    grid->Unbind(wxEVT_GRID_LABEL_LEFT_CLICK, &OrderList::OnLabelLeftClick, this);
    grid->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &OrderList::OnCellLeftClick, this);
    grid->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &OrderList::OnCellRightClick, this);
    grid->GetGridWindow()->Unbind(wxEVT_MOTION, &OrderList::OnGridMotion, this);
}

CustomGrid* OrderList::GetGrid() const
{
    return m_Grid->GetGrid();
}

void OrderList::ApplyTheme(const std::string& skin)
{
    // The scroll bars, the grid and its header in the skin's colours.
    m_Grid->ApplyTheme(skin);
    OrderListChores::PaintDark({m_RefreshButton, m_WithdrawSelectedButton});
    m_BoardPanel->ApplyTheme(skin);
    Refresh();
}

wxString OrderList::GetParam() const
{
    // Writes m_Account, the account acted on, and not the picker's text, which may be typed but
    // unchecked. SetParam parses the same format.
    return wxString::FromUTF8(OrderListState::FormatParam(m_Account, Utf8(GetGrid()->SaveSettings())));
}

bool OrderList::SetParam(const wxString& param)
{
    const OrderListState::Param state = OrderListState::ParseParam(Utf8(param));
    GetGrid()->LoadSettings(wxString::FromUTF8(state.gridSettings));
    // A restored account passes the PIN gate like a picked one, so True from this method does not
    // mean that its orders are shown.
    SelectAccount(m_Accounts.RestoredAccount(state.account));
    m_RefreshButton->SetFocus();
    return true;
}

void OrderList::OnOrderListUpdated()
{
    // Whichever account the main window fetched, the panel shows the one it
    // acted on, never a text the picker holds unchecked.
    if (m_Account.empty())
        return;
    // Starting a running timer restarts it, so updates in quick succession share one reload: with
    // calls at 0 and 30 ms it runs at about 80 ms. The timer repeats until Reload stops it.
    m_ReloadTimer.Start(kReloadMilliseconds);
    // Keeps the user from starting a withdraw on ticks that the coming reload is about to clear.
    EnableButtons(false);
}

void OrderList::SelectAccount(const std::string& account)
{
    // The gate answers through the constructor's callbacks, so the list is requested from
    // RequestOrderList and not here.
    m_Gate.SelectAccount(account);
}

void OrderList::ShowAccount(const std::string& account)
{
    m_AccountCombo->SetText(wxString::FromUTF8(account));
}

void OrderList::RequestOrderList(const std::string& account)
{
    if (account.empty())
        return;
    // Set before the host is asked, because the reload that follows the reply reads the rows of
    // m_Account.
    m_Account = account;
    // Another account's orders never stand under this one's id, not even
    // while its list is out.
    if (account != m_Failure->GetRowsAccount())
    {
        CustomGrid* grid = GetGrid();
        // The pause keeps a grid rebuild from reading the table while its rows are being replaced.
        grid->PauseRefresh();
        OrderListRows::Refill(*m_Orders, {});
        grid->ResumeRefresh();
        m_Failure->Emptied();
    }
    // The reload after the main window's fetch tells the outcome.
    m_Failure->Fetching();
    m_Host.RefreshOrderList(account);
}

void OrderList::OnRefreshClick(wxCommandEvent& /*event*/)
{
    // Takes the text as it stands, so a typed account is checked as well. An empty picker is
    // ignored here because the gate would take "" to mean the first account.
    const std::string shown = Utf8(m_AccountCombo->GetValue());
    if (!shown.empty())
        SelectAccount(shown);
}

void OrderList::OnReloadTimer(wxTimerEvent& /*event*/)
{
    Reload();
}

void OrderList::Reload()
{
    // The timer was started as a repeating one; without this stop the panel would reload every 50
    // ms.
    m_ReloadTimer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    // Copied out under the engine table's lock, released before the
    // panel's own table is locked for the refill.
    std::vector<OrderListRows::Row> rows;
    // Without an account the rows stay empty and the refill below simply clears the grid.
    if (!m_Account.empty())
        rows = OrderListRows::CopyOut(OrderListData::FindOrCreateTable(m_AccountData, m_Account)->Table);
    // Noted before the rows are moved away, since the vector tells nothing reliable after the
    // move.
    const bool shown = !rows.empty();
    OrderListRows::Refill(*m_Orders, std::move(rows));
    // The columns are fitted once, a little after the first rows arrive; later reloads leave
    // widths the user has changed alone.
    if (m_FirstLoad)
    {
        m_FirstLoad = false;
        m_FitTimer.StartOnce(kFitMilliseconds);
    }
    // During a withdraw batch this call still leaves the buttons off, because EnableButtons also
    // looks at m_Withdrawing.
    EnableButtons(true);
    grid->ResumeRefresh();
    // The account's own table holds what its last good fetch brought.
    const std::string failure = m_AccountData.GetListFailure(AccountData::FetchedList::Orders, m_Account);
    // An empty failure text means the last fetch succeeded. Otherwise the line also learns whether
    // older rows stand below it, as after a good fetch of 12 orders followed by a failed one.
    if (failure.empty())
        m_Failure->Fetched(m_Account);
    else
        m_Failure->FailedOver(m_Account, failure, shown);
}

void OrderList::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // Stopped here and started again at the end, so the 500 ms count from the end of one tick and
    // slow ticks cannot pile up.
    m_RefreshTimer.Stop();
    CustomGrid* grid = GetGrid();
    // The rebuild's commit repaints the cells that changed: a repaint of the
    // whole panel each tick drew every row in sight again, check boxes and
    // all, for nothing.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    m_Grid->UpdateScrollBars();
    m_RefreshTimer.Start(kRefreshMilliseconds);
}

void OrderList::OnFitTimer(wxTimerEvent& /*event*/)
{
    CustomGrid* grid = GetGrid();
    if (grid->GetNumberCols() > 0)
        grid->AutoFitColumns();
    // The header, summary bar and fixed columns are laid out after the fit because they must line
    // up with the new widths.
    grid->LayoutFixedHeader();
    grid->LayoutSummaryBar();
    grid->LayoutFixedColumns();
}

void OrderList::OnTimer1004(wxTimerEvent& /*event*/) {}

std::string OrderList::CellText(int gridRow, int column) const
{
    return m_Table->GetRowView().GetCellText(gridRow, column);
}

void OrderList::OnCellLeftClick(wxGridEvent& event)
{
    // Skipped first so the grid still does its own selection and focus work for the click.
    event.Skip();
    CheckColumnClicks::ToggleCell(*GetGrid(), *m_Table, event.GetRow(), event.GetCol());
}

void OrderList::OnLabelLeftClick(wxGridEvent& event)
{
    // Consumed when it is the "Chk" label, which never sorts.
    if (!CheckColumnClicks::MarkRowsOfStatus(*GetGrid(), *m_Table, event.GetCol(), kStatusColumn, kOpen))
        event.Skip();
}

void OrderList::OnGridMotion(wxMouseEvent& event)
{
    OrderListChores::ShowRowTooltip(*GetGrid(), m_Table->GetRowView(), event, kNoteColumn, kTypeColumn);
}

void OrderList::OnCharHook(wxKeyEvent& event)
{
    OrderListChores::CopyOnShortcut(event, m_Host.CommandOfKey(event), *GetGrid(), m_Table->GetRowView(),
                                    kIdxNumberColumn);
}

void OrderList::OnCellRightClick(wxGridEvent& event)
{
    // Overwritten by each right click, also with none when the row gives no order, so a menu
    // command cannot act on an earlier pick.
    m_ClickedOrder = PickOrder(event.GetRow());
    ShowMenu(ScreenToClient(wxGetMousePosition()));
}

void OrderList::OnTrackOrderMenu(wxCommandEvent& /*event*/)
{
    // Goes by the status read at the right click, not by what the row shows now.
    if (const std::optional<PickedOrder> order = ClickedOpenOrder())
        m_Host.TrackOrder(order->idxNumber);
}

void OrderList::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    ExportXLS();
}

void OrderList::ExportXLS()
{
    OrderListChores::ExportToday(*GetGrid());
}

void OrderList::EnableButtons(bool enable)
{
    // A reload during a batch leaves both off until its summary.
    enable = enable && !m_Withdrawing;
    m_RefreshButton->Enable(enable);
    m_WithdrawSelectedButton->Enable(enable);
}

// Copies an order out of the data row behind a grid row; sorting makes the two positions differ,
// so the grid does the mapping. The account comes from m_Account because the rows do not carry it
// here.
std::optional<OrderList::PickedOrder> OrderList::PickOrder(int gridRow) const
{
    PickedOrder order;
    order.account = m_Account;
    if (!GetGrid()->ReadDataRow(gridRow, *m_Orders,
                                [&order](const DataRow& row)
                                {
                                    row.GetString(Col::OrderNumber, order.number);
                                    row.GetString(Col::IdxNumber, order.idxNumber);
                                    row.GetString(Col::Status, order.status);
                                    row.GetString(Col::Stock, order.stock);
                                    row.GetString(Col::BuySell, order.buySell);
                                    row.GetDouble(Col::Price, order.price);
                                }))
        return std::nullopt;
    return order;
}

// Judges by the status at the click and returns a copy. For a withdraw, SendWithdraw reads the
// status again before anything is sent.
std::optional<OrderList::PickedOrder> OrderList::ClickedOpenOrder() const
{
    if (!m_ClickedOrder || m_ClickedOrder->status != kOpen)
        return std::nullopt;
    return m_ClickedOrder;
}

void OrderList::OnWithdrawSelectedClick(wxCommandEvent& /*event*/)
{
    GridRowView& rows = m_Table->GetRowView();
    const int shown = static_cast<int>(rows.GetShownRows().size());
    bool anyTicked = false;
    // Stops at the first ticked row in sight, so the user is not asked when nothing is ticked. A
    // ticked order that is not open passes this test but is left out below, so the batch may turn
    // out empty.
    for (int row = 0; row < shown && !anyTicked; ++row)
        rows.GetCellValue(row, 0, &anyTicked);
    if (!anyTicked)
        return;
    // The ticks as they stand now: a reload under the question unticks every order.
    std::vector<PickedOrder> ticked;
    {
        // The lock covers only this inner block. The question that follows runs its own event
        // loop, in which a reload must be able to lock the same table.
        DataTable::ScopedLock lock(*m_Orders);
        for (int at = 0; at < m_Orders->GetRowCount(); ++at)
        {
            const DataRow* row = m_Orders->GetRow(at);
            // Stock, side and price stay unset here, because SendWithdraw takes them from the
            // table when the order's turn comes.
            PickedOrder order;
            order.account = m_Account;
            row->GetString(Col::Status, order.status);
            row->GetString(Col::OrderNumber, order.number);
            row->GetString(Col::IdxNumber, order.idxNumber);
            if (row->GetCell(Col::Check).ToBool() && order.status == kOpen)
                ticked.push_back(std::move(order));
        }
    }
    AskAndWithdraw(kSure, "Withdraw Selected", "Withdraw Selected Orders", std::move(ticked));
}

void OrderList::OnWithdrawMenu(wxCommandEvent& /*event*/)
{
    std::optional<PickedOrder> order = ClickedOpenOrder();
    if (!order)
        return;
    // Named as it was right-clicked: a reload under the question may put
    // another order on that row.
    const std::string question = OrderListActions::WithdrawQuestion(order->number, order->buySell,
                                                                    order->stock, order->price, m_Numbers);
    // The pick goes on as a batch of one, so the menu and the button share the same checks, pacing
    // and summary.
    AskAndWithdraw(wxString::FromUTF8(question), "Withdraw Order", "Withdraw Order", {std::move(*order)});
}

void OrderList::AskAndWithdraw(const wxString& question, const wxString& caption, const wxString& busyCaption,
                               std::vector<PickedOrder> orders)
{
    bool busy = false;
    // Runs inside the question's answer and captures locals by reference, which holds because
    // AskBeforeSending returns before they go out of scope.
    const auto handOn = [&]
    {
        // Both tests count: m_Withdrawing also covers the pauses between two orders, when no
        // request is out.
        if (m_Withdrawing || m_WithdrawRequest.IsBusy())
        {
            busy = true;
            return;
        }
        // A batch in which no order is still open ends inside StartWithdraws, while the question
        // box is up. The flag makes FinishWithdraws leave a mark instead of opening a second box
        // over it.
        m_HoldWithdrawSummary = true;
        StartWithdraws(std::move(orders));
        m_HoldWithdrawSummary = false;
    };
    if (!ModalPrompt::AskBeforeSending(question, caption, wxOK | wxCANCEL, this, handOn))
        return;
    if (busy)
        ModalPrompt::ShowMessage(kWithdrawBusy, busyCaption, wxOK | wxCENTRE, this);
    else if (std::exchange(m_WithdrawSummaryDue, false))
        TellWithdrawSummary();
}

void OrderList::StartWithdraws(std::vector<PickedOrder> orders)
{
    m_WithdrawQueue.assign(std::make_move_iterator(orders.begin()), std::make_move_iterator(orders.end()));
    // Counts every order taken on, also those later found closed. With three picked of which one
    // is no longer open, this stays 3 and m_WithdrawNotOpen gets one number.
    m_WithdrawSent = static_cast<int>(m_WithdrawQueue.size());
    m_WithdrawFailed = 0;
    m_WithdrawNotOpen.clear();
    // Must be set before EnableButtons and the first send: it keeps reloads from enabling the
    // buttons and other withdraws from starting.
    m_Withdrawing = true;
    m_RefreshButton->SetFocus();
    EnableButtons(false);
    // The customer's OK sends the first at once; only the next ones are paced.
    SendNextWithdraw();
}

void OrderList::OnWithdrawQueueTimer(wxTimerEvent& /*event*/)
{
    SendNextWithdraw();
}

// Sends at most one order per call and passes over closed ones without a pause. For A, B, C with B
// already closed: A is sent; after its reply and the pause, B is noted and C sent; C's reply finds
// the queue empty and ends the batch.
void OrderList::SendNextWithdraw()
{
    // The next goes once the reply before it was counted: the reply's callback comes back here.
    if (m_WithdrawRequest.IsBusy())
        return;
    while (!m_WithdrawQueue.empty())
    {
        // A copy, since the next line destroys the queue's element.
        const PickedOrder order = m_WithdrawQueue.front();
        m_WithdrawQueue.pop_front();
        if (SendWithdraw(order))
            return;
        m_WithdrawNotOpen.push_back(order.number);
    }
    FinishWithdraws();
}

bool OrderList::SendWithdraw(const PickedOrder& picked)
{
    // The panel's table holds the account it shows: another account's list
    // cannot say whether the picked order is still open.
    if (picked.account != m_Account)
        return false;
    // Price, stock and market for the request come from this fresh read, not from the pick.
    const std::optional<OrderCells> order = ReadOrder(*m_Orders, picked.number);
    // The IDX number must match too, so an order number that now stands for a different order is
    // not withdrawn by mistake.
    if (!order || order->status != kOpen || order->idxNumber != picked.idxNumber)
        return false;
    thread_wrapper::withdraworderthread& request = m_WithdrawRequest.Prepare();
    PointAtOrderPath(request, m_Servers, m_Session);
    request.SetOrder(picked.account, kSource, OrderListActions::CommandCode(order->buySell),
                     OrderListActions::PriceText(order->price), order->stock, order->market, order->number,
                     order->idxNumber);
    m_WithdrawRequest.Start(
        [this](int status, const std::string& reply)
        {
            if (OrderListActions::WithdrawFailed(status, reply))
                ++m_WithdrawFailed;
            // The last reply's summary is told at once; another order waits its pace.
            if (m_WithdrawQueue.empty())
                SendNextWithdraw();
            else
                m_WithdrawQueueTimer.StartOnce(kQueueMilliseconds);
        });
    // True means handed to the worker, not accepted by the server; a refusal is counted when the
    // reply arrives.
    return true;
}

void OrderList::FinishWithdraws()
{
    // Cleared before EnableButtons(true) below, which would otherwise leave the buttons off.
    m_Withdrawing = false;
    // Fetches the list again so the grid shows what the withdraws changed; it passes the PIN gate
    // like any selection.
    SelectAccount(m_Account);
    EnableButtons(true);
    if (m_HoldWithdrawSummary)
        m_WithdrawSummaryDue = true;
    else
        TellWithdrawSummary();
}

void OrderList::TellWithdrawSummary()
{
    // No box appears when the summary has nothing to say.
    if (const std::optional<OrderListActions::Summary> summary =
            OrderListActions::WithdrawSummary(m_WithdrawSent, m_WithdrawFailed, m_WithdrawNotOpen))
        ModalPrompt::ShowMessage(wxString::FromUTF8(summary->message), wxString::FromUTF8(summary->caption),
                                 wxOK | wxCENTRE, this);
}

void OrderList::OnAmendMenu(wxCommandEvent& /*event*/)
{
    const std::optional<PickedOrder> picked = ClickedOpenOrder();
    // m_Orders holds only the shown account's orders, so a pick made under another account cannot
    // be looked up in it.
    if (!picked || picked->account != m_Account)
        return;
    const std::optional<OrderCells> order = ReadOrder(*m_Orders, picked->number);
    // The pick may have aged while the menu was open: the order must still be listed under the
    // same IDX number.
    if (!order || order->idxNumber != picked->idxNumber)
        return;
    const AmendOrder shown{order->idxNumber,
                           OrderListActions::CommandCode(order->buySell),
                           order->stock,
                           OrderListActions::AmendPriceText(order->price, order->expiry),
                           OrderListActions::VolumeText(order->balance, order->traded),
                           order->market,
                           order->expiry};
    bool busy = false;
    // The inner callback uses this function's locals by reference, so the host must call it before
    // AskAmend returns. The reply arrives later, which is why its own callback copies the account.
    std::unique_ptr<wxDialog> ended = m_Host.AskAmend(
        *this, shown,
        [&](const AmendedValues& amended)
        {
            // Only one amendment may be out. The user is told after the dialog has returned, not
            // from within it.
            if (m_AmendRequest.IsBusy())
            {
                busy = true;
                return;
            }
            thread_wrapper::amendorderthread& request = m_AmendRequest.Prepare();
            PointAtOrderPath(request, m_Servers, m_Session);
            request.SetOrder(picked->account, kSource, shown.command,
                             OrderListActions::ExpiryCode(order->expiry), amended.price, amended.volume,
                             order->stock, order->market, order->number, order->idxNumber);
            m_AmendRequest.Start(
                [this, account = picked->account](int status, const std::string& reply)
                {
                    const OrderResultMessage result =
                        OrderResultFor(OrderResultCallers::OrderListAmend, status, reply);
                    ModalPrompt::ShowMessage(wxString::FromUTF8(result.text), wxMessageBoxCaptionStr,
                                             wxOK | wxCENTRE, this);
                    // Releases the hidden dialog only after the answer was told. When the answer
                    // came before the dialog was stored, there is nothing to release.
                    m_EndedAmend.reset();
                    // Uses the account the amendment was sent for, as the panel may show another
                    // one by now.
                    m_Host.RefreshOrderList(account);
                    m_Host.RefreshTradeList(account);
                    Refresh();
                });
        });
    if (busy)
    {
        ModalPrompt::ShowMessage("Amend Order In Progress, Try Again Later", "Amend Order", wxOK | wxCENTRE,
                                 this);
        // Without this return the earlier amendment, still out, would make the test below true,
        // and this dialog would replace the one kept for it.
        return;
    }
    // Its teardown waits for the answer, which would otherwise wait for it;
    // an answer told already (inside the dialog's last loop) lets it go now.
    if (m_AmendRequest.IsBusy())
        m_EndedAmend = std::move(ended);
}
