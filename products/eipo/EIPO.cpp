/*
 * Runs the panel that lists IPO offerings and the account's orders for them, and sends new orders,
 * amendments, cancels and TC requests. Choosing an account goes through m_Gate, whose callback
 * LoadAccount asks for the terms and both lists; the replies fill two DataTables that the grids
 * draw. A click is turned into a copied row and an action from EIPOActions, and the actions that
 * can send something run through m_ActionGate. A confirmed dialog becomes a body for
 * SendOrderRequest, and a reply naming an order leads to an "orderinfo" request that updates the
 * order table. IsBusy is tested before a request is prepared, since each request object carries
 * one run at a time.
 */
#include "products/eipo/EIPO.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include <wx/aui/auibook.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>

#include "engine/accounts/Accounts.h"
#include "engine/eipo/EIPORequests.h"
#include "engine/session/Session.h"
#include "products/eipo/EIPOAmendBookBuildingDlg.h"
#include "products/eipo/EIPOAmendOfferingDlg.h"
#include "products/eipo/EIPOBookBuildingDlg.h"
#include "products/eipo/EIPOInfo.h"
#include "products/eipo/EIPOOfferingDlg.h"
#include "products/eipo/EIPOOrderCancelDlg.h"
#include "products/eipo/core/EIPOActions.h"
#include "products/eipo/core/EIPOOrderBodies.h"
#include "products/eipo/core/EIPORows.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr int kEipoWindowType = 40;
constexpr int kEipoFirstRefreshMilliseconds = 250;
constexpr int kEipoRefreshMilliseconds = 500;
constexpr int kEipoOrderPollMilliseconds = 1000;
constexpr int kEipoReservedRows = 100;
constexpr int kEipoTextColour = 0xCCCCCC;
// Index into kIpoGridColumns counted from 0: entry 8 is "Seq". It must follow when columns are
// added or moved.
constexpr int kEipoSeqColumn = 8;
// Index into kOrderGridColumns counted from 0: entry 1 is "Ord Id".
constexpr int kEipoOrderIdColumn = 1;
constexpr const char* kNotAuthorised = "This Account is not authorized to order IPO";

// One grid column as BindGrid needs it: `dataColumn` is the column of the DataTable row it shows,
// which is unrelated to its position in the grid.
struct GridColumnLine
{
    const char* label;
    int width;
    /// -1: the row number.
    int dataColumn;
    int align;
    bool ascending;
    bool button;
};

// The labels are more than headings: OnGridCellLeftClick passes the clicked column's label to
// EIPOActions::IpoListAction, so changing one here can change what a click does.
constexpr GridColumnLine kIpoGridColumns[] = {
    {"No.", 40, -1, wxALIGN_RIGHT, true, false},
    {"Ticker", 60, EIPORows::Code, wxALIGN_LEFT, true, false},
    {"Name", 80, EIPORows::Name, wxALIGN_LEFT, true, false},
    {"Status", 80, EIPORows::IpoStatusDesc, wxALIGN_LEFT, false, false},
    {"Price", 60, EIPORows::Price, wxALIGN_RIGHT, false, false},
    {"Start", 80, EIPORows::Start, wxALIGN_LEFT, false, false},
    {"End", 80, EIPORows::End, wxALIGN_LEFT, false, false},
    {"Order", 80, EIPORows::Submit, wxALIGN_CENTRE, false, true},
    {"Seq", 80, EIPORows::SortSeq, wxALIGN_CENTRE, false, false},
};

// As above, the label of the clicked column goes to EIPOActions::OrderListAction, which picks the
// amend, cancel or TC action with its help.
constexpr GridColumnLine kOrderGridColumns[] = {
    {"No.", 40, -1, wxALIGN_RIGHT, true, false},
    {"Ord Id", 60, EIPORows::OrderId, wxALIGN_LEFT, false, false},
    {"Cust", 40, EIPORows::CustId, wxALIGN_LEFT, true, false},
    {"Ord Time", 100, EIPORows::OrderTime, wxALIGN_LEFT, true, false},
    {"Ticker", 40, EIPORows::StockId, wxALIGN_LEFT, true, false},
    {"Price", 60, EIPORows::OrderPrice, wxALIGN_RIGHT, false, false},
    {"Lot", 60, EIPORows::Lot, wxALIGN_RIGHT, false, false},
    {"Amnt", 120, EIPORows::Amount, wxALIGN_RIGHT, false, false},
    {"Status", 100, EIPORows::StatusDesc, wxALIGN_RIGHT, false, false},
    {"IPO Stage", 120, EIPORows::OrderStageDesc, wxALIGN_RIGHT, false, false},
    {"BEI Lot", 40, EIPORows::BeiLot, wxALIGN_RIGHT, false, false},
    {"Allocated", 40, EIPORows::Allocated, wxALIGN_RIGHT, false, false},
    {"Amend", 60, EIPORows::Amend, wxALIGN_CENTRE, false, true},
    {"Cancel", 60, EIPORows::Cancel, wxALIGN_CENTRE, false, true},
    {"TC", 60, EIPORows::HasTC, wxALIGN_CENTRE, false, true},
};

/// The grid's table over `rows`, its columns and settings.
CustomGrid& BindGrid(UltimateGrid& host, const std::shared_ptr<DataTable>& rows,
                     std::span<const GridColumnLine> columns, const std::locale& numbers)
{
    // Not deleted here: the `true` given to SetTable below makes the grid the owner of this table.
    // The rows are shared with the panel, which keeps its own pointer to clear and refill them.
    auto* table = new CustomGridTableDT(numbers, kEipoReservedRows);
    GridRowView& view = table->GetRowView();
    for (const GridColumnLine& column : columns)
    {
        // Button cells: black text on the light face, drawn only when true.
        const int text = column.button ? 0 : kEipoTextColour;
        // The two colours swap for a button: text 0 on 0xCCCCCC, against text 0xCCCCCC on 0 for a
        // plain cell.
        const int back = column.button ? kEipoTextColour : 0;
        view.AddColumn(column.label, true, column.width, column.dataColumn, column.align,
                       wxALIGN_CENTRE_VERTICAL, text, back, column.ascending, 0, true, true,
                       column.button ? RendererKind::Button : RendererKind::Default, 0, SummaryType::None,
                       nullptr, nullptr, true);
    }
    view.SetDataTable(rows);
    CustomGrid& grid = *host.GetGrid();
    grid.SetTable(table, true, wxGrid::wxGridSelectRows);
    grid.FitToPage = true;
    return grid;
}

// Takes UTF-8, as replies and labels are held in std::string. It waits for the user, so callers
// should hold no table lock and have their own state settled before calling it.
void ShowMessage(const std::string& text, const char* caption = "Message")
{
    ModalPrompt::ShowMessage(wxString::FromUTF8(text), caption, wxOK | wxCENTRE, nullptr);
}
} // namespace

// Builds two PIN gates with different jobs. m_Gate guards the choice of an account and ends in
// LoadAccount, while m_ActionGate guards single actions and asks for the current m_Account through
// its callback when it needs it. The references passed in are kept, so those objects must outlive
// the panel.
EIPO::EIPO(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
           RequestJoiner& joiner, const std::locale& numbers, std::function<std::string()> localIp)
    : EIPOUI(parent), m_Servers(servers), m_Session(session), m_Accounts(accounts), m_Numbers(numbers),
      m_LocalIp(std::move(localIp)), m_IpoTable(std::make_shared<DataTable>()),
      m_OrderTable(std::make_shared<DataTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::EIPO(),
          [this](const std::string& account) { m_AccountCombo->SetValue(wxString::FromUTF8(account)); },
          [this](const std::string& account, bool) { LoadAccount(account); }),
      // Only for the account the lists belong to: a prompt answered for
      // another account orders nothing.
      m_ActionGate(this, servers, session, accounts, AccountPinPolicy::EIPO(), [this] { return m_Account; }),
      m_AddOrderRequest(joiner, kEipoOrderPollMilliseconds),
      m_AmendOrderRequest(joiner, kEipoOrderPollMilliseconds),
      m_DelOrderRequest(joiner, kEipoOrderPollMilliseconds), m_TcRequest(joiner, kEipoOrderPollMilliseconds)
{
    WindowType = kEipoWindowType;
    m_AccountCombo->SetDataTable(&accounts.GetAccountTable());
    // A pick in the combo takes the same road as SetParam and the refresh button: SelectAccount,
    // the gate, then LoadAccount.
    m_Gate.FollowPicker(*m_AccountCombo, [this](const std::string& account) { SelectAccount(account); });
    EIPORows::DeclareIpoTable(*m_IpoTable);
    EIPORows::DeclareOrderTable(*m_OrderTable);

    CustomGrid& ipo = BindGrid(*m_EIPOListGrid, m_IpoTable, kIpoGridColumns, numbers);
    // The service's order is the list's: the user cannot sort it otherwise.
    ipo.AllowSorting = false;
    // The Seq column exists in the grid just to sort by, so it is bound like the others and then
    // hidden.
    ipo.SetSort(kEipoSeqColumn, true);
    ipo.HideColumn(kEipoSeqColumn);
    CustomGrid& orders = BindGrid(*m_EIPOOrderListGrid, m_OrderTable, kOrderGridColumns, numbers);
    orders.AllowSorting = true;
    orders.SetSort(kEipoOrderIdColumn, false);

    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &EIPO::OnGridCellLeftClick, this);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &EIPO::OnGridCellRightClick, this);
    m_Notebook->SetSelection(0);
    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    SetDoubleBuffered(true);
}

// Stops the timer before pausing the grids, because a tick calls StartRefresh on them and arms the
// timer again.
EIPO::~EIPO()
{
    Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &EIPO::OnGridCellLeftClick, this);
    Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &EIPO::OnGridCellRightClick, this);
    m_RefreshTimer.Stop();
    m_EIPOListGrid->GetGrid()->PauseRefresh();
    m_EIPOOrderListGrid->GetGrid()->PauseRefresh();
}

// Gives the account that passed the gate, not the combo's text, which may name one that is still
// waiting for its PIN.
wxString EIPO::GetParam() const
{
    return wxString::FromUTF8(m_Account);
}

// Sets the combo and then calls SelectAccount itself, so the load does not depend on the combo
// reporting the change. An empty parameter leaves the panel as it is and still counts as success.
bool EIPO::SetParam(const wxString& param)
{
    if (!param.empty())
    {
        m_AccountCombo->SetValue(param);
        SelectAccount(param.utf8_string());
    }
    return true;
}

void EIPO::ApplyTheme(const std::string& theme)
{
    m_Notebook->ApplySkinTabArt(theme);
    m_EIPOListGrid->ApplyTheme(theme);
    m_EIPOOrderListGrid->ApplyTheme(theme);
}

// Reloads through the gate with whatever account the combo shows, so a refresh is held to the same
// PIN rule as a first choice.
void EIPO::OnRefresh(wxCommandEvent& /*event*/)
{
    const std::string account = m_AccountCombo->GetValue().utf8_string();
    if (!account.empty())
        SelectAccount(account);
}

// Loads nothing by itself: the gate calls LoadAccount once it lets the account through.
void EIPO::SelectAccount(const std::string& account)
{
    m_Gate.SelectAccount(account);
}

bool EIPO::IsIpoAccount(const std::string& account) const
{
    return m_Accounts.IsIpoAccount(account);
}

// Starts the terms, offering and order requests side by side. The terms go first so that
// OnIpoListTimer can see them under way and hold back a list that arrives earlier.
void EIPO::LoadAccount(const std::string& account)
{
    // Only here, behind the gate: an order never goes out for an account
    // whose PIN was refused.
    m_Account = account;
    m_AccountCombo->SetValue(wxString::FromUTF8(account));
    // Terms already on their way are left to finish, and their reply serves this load too.
    if (!m_TncRequest.IsBusy())
    {
        thread_wrapper::EIPOTnCRequest& tnc = m_TncRequest.Prepare();
        thread_wrapper::PrepareEIPORequest(tnc, tnc, m_Servers, m_Session, "tnc");
        m_TncRequest.Start([this](int status, const std::string& body) { OnTncTimer(status, body); });
    }
    // Set just before LoadIpoList starts a new run. When a list request is already out, its own
    // flag is left alone.
    if (!m_IpoListRequest.IsBusy())
        m_WaitingForTerms = true;
    LoadIpoList(account);
    LoadOrderList(account);
}

void EIPO::LoadIpoList(const std::string& account)
{
    // A held reply counts as a load in progress: its table is already cleared, and OnTncTimer will
    // fill it from m_HeldBody.
    if (m_IpoListRequest.IsBusy() || m_ListHeld)
        return;
    CustomGrid& grid = *m_EIPOListGrid->GetGrid();
    // Paused before the table is cleared and resumed by Refilled once the reply has been handled.
    // Every way out after this point has to reach Refilled, or the grid stays paused.
    grid.PauseRefresh();
    m_IpoTable->Clear();
    thread_wrapper::PrepareEIPOList(m_IpoListRequest.Prepare(), m_Servers, m_Session, account);
    m_IpoListRequest.Start([this](int status, const std::string& body) { OnIpoListTimer(status, body); });
}

void EIPO::LoadOrderList(const std::string& account)
{
    if (m_OrderListRequest.IsBusy())
        return;
    CustomGrid& grid = *m_EIPOOrderListGrid->GetGrid();
    grid.PauseRefresh();
    m_OrderTable->Clear();
    // Checked after the clear, so the rows of the previous account do not stay on screen for one
    // that may not order. No request goes out, hence no reply will resume the grid, and Refilled
    // is called here instead.
    if (!IsIpoAccount(account))
    {
        ShowMessage(kNotAuthorised);
        Refilled(grid);
        return;
    }
    thread_wrapper::EIPOOrderListRequest& request = m_OrderListRequest.Prepare();
    thread_wrapper::PrepareEIPORequest(request, request, m_Servers, m_Session, "orderlist");
    request.m_AccountId = account;
    m_OrderListRequest.Start([this](int status, const std::string& body) { OnOrderListTimer(status, body); });
}

// Sends one order body through the request that belongs to its kind, and returns false when
// nothing was sent. The kinds have separate requests, so a cancel can go out while an add is still
// waiting, but a second add cannot. The busy case tells the customer itself, so callers need not
// show anything on false.
bool EIPO::SendOrderRequest(OrderRequest kind, const std::string& body)
{
    // A generic lambda, because the request objects may differ in type; the member pointer names
    // the handler that gets the reply.
    const auto send = [&](auto& request, const char* name, void (EIPO::*handler)(int, const std::string&))
    {
        if (request.IsBusy())
        {
            // Never dropped without a word: the customer confirmed this order.
            ShowMessage("A previous e-IPO request is still in progress. Please try again.");
            return false;
        }
        // The input is set between Prepare and Start, while the worker is idle. Changing it after
        // Start would race with the run.
        auto& worker = request.Prepare();
        thread_wrapper::PrepareEIPORequest(worker, worker, m_Servers, m_Session, name);
        worker.SetBody(body);
        request.Start([this, handler](int status, const std::string& reply)
                      { (this->*handler)(status, reply); });
        return true;
    };
    switch (kind)
    {
    case OrderRequest::Add:
        return send(m_AddOrderRequest, "addorder", &EIPO::OnAddOrderTimer);
    case OrderRequest::Amend:
        return send(m_AmendOrderRequest, "amendorder", &EIPO::OnAmendOrderTimer);
    case OrderRequest::Delete:
        return send(m_DelOrderRequest, "delorder", &EIPO::OnDelOrderTimer);
    case OrderRequest::TC:
        return send(m_TcRequest, "requesttc", &EIPO::OnTcTimer);
    }
    // Reached by a kind that has no case above; nothing is sent.
    return false;
}

// Ends the wait for the terms whether they came or failed, so a failed terms request cannot keep
// the offering list from showing.
void EIPO::OnTncTimer(int status, const std::string& body)
{
    // A failed request keeps the terms from before.
    if (EIPORows::IsReply(status))
        m_TermsHtml = EIPORows::TermsText(body);
    m_WaitingForTerms = false;
    if (m_ListHeld)
    {
        // Cleared before the list is shown, since ShowIpoList may stop at a message box and
        // LoadIpoList refuses to start while this is set. The exchange moves the body out of the
        // member, so the text being read is not the one a later reply would overwrite.
        m_ListHeld = false;
        ShowIpoList(m_HeldStatus, std::exchange(m_HeldBody, std::string()));
    }
}

// Decides whether the list may show yet. If the terms are still out, status and body are kept and
// OnTncTimer shows them later, so rows that can be clicked to order appear after the terms request
// has ended.
void EIPO::OnIpoListTimer(int status, const std::string& body)
{
    if (m_WaitingForTerms && m_TncRequest.IsBusy())
    {
        m_ListHeld = true;
        m_HeldStatus = status;
        m_HeldBody = body;
        return;
    }
    m_WaitingForTerms = false;
    ShowIpoList(status, body);
}

// Reports a failed request or an unreadable body, or fills the table. Refilled runs in all three
// cases, because LoadIpoList paused the grid before sending.
void EIPO::ShowIpoList(int status, const std::string& body)
{
    constexpr const char* Label = "Process EIPO List";
    if (!EIPORows::IsReply(status))
        ShowMessage(EIPORows::FailedReplyText(Label, status, body));
    else if (const EIPORows::ParseError error = EIPORows::ReadIpoList(body, *m_IpoTable))
        ShowMessage(EIPORows::ParseFailureText(Label, error));
    Refilled(*m_EIPOListGrid->GetGrid());
}

// Follows the same pattern as ShowIpoList, with no wait for the terms.
void EIPO::OnOrderListTimer(int status, const std::string& body)
{
    constexpr const char* Label = "Process EIPO Order List";
    if (!EIPORows::IsReply(status))
        ShowMessage(EIPORows::FailedReplyText(Label, status, body));
    else if (const EIPORows::ParseError error = EIPORows::ReadOrderList(body, *m_OrderTable))
        ShowMessage(EIPORows::ParseFailureText(Label, error));
    Refilled(*m_EIPOOrderListGrid->GetGrid());
}

// Updates the order table from the reply about one order. The table was neither cleared nor paused
// for it, so a quick timer tick is enough here and Refilled is not needed.
void EIPO::OnOrderInfoTimer(int status, const std::string& body)
{
    constexpr const char* Label = "Process EIPO Order Info";
    if (!EIPORows::IsReply(status))
        ShowMessage(EIPORows::FailedReplyText(Label, status, body));
    else if (const EIPORows::ParseError error = EIPORows::ReadOrderInfo(body, *m_OrderTable))
        ShowMessage(EIPORows::ParseFailureText(Label, error));
    else
        m_RefreshTimer.Start(kEipoFirstRefreshMilliseconds);
    // Takes one waiting id per reply, whether that reply succeeded or failed, so a single failure
    // does not strand the ids behind it.
    if (!m_OrderInfoQueue.empty())
    {
        // Copied before pop_front, which destroys the element that front() refers to.
        const std::string next = m_OrderInfoQueue.front();
        m_OrderInfoQueue.pop_front();
        RequestOrderInfo(next);
    }
}

void EIPO::OnAddOrderTimer(int status, const std::string& body)
{
    TakeOrderReply(status, body, "Process EIPO Add Order");
}

void EIPO::OnAmendOrderTimer(int status, const std::string& body)
{
    TakeOrderReply(status, body, "Process EIPO Add Order");
}

void EIPO::OnDelOrderTimer(int status, const std::string& body)
{
    TakeOrderReply(status, body, "Process EIPO Del Order");
}

// Shows the service's answer and stops there: unlike TakeOrderReply it asks for no order details
// afterwards.
void EIPO::OnTcTimer(int status, const std::string& body)
{
    constexpr const char* Label = "Process EIPO TC Request";
    EIPORows::OrderReply reply;
    if (!EIPORows::IsReply(status))
        ShowMessage(EIPORows::FailedReplyText(Label, status, body));
    else if (const EIPORows::ParseError error = EIPORows::ReadOrderReply(body, reply))
        ShowMessage(EIPORows::ParseFailureText(Label, error));
    else if (reply.isObject)
        ShowMessage(reply.message);
}

// Shared by the add, amend and delete replies. It shows the service's message and, when the reply
// names an order, asks for that order's details so that the grid catches up without reloading the
// whole list.
void EIPO::TakeOrderReply(int status, const std::string& body, const char* label)
{
    EIPORows::OrderReply reply;
    if (!EIPORows::IsReply(status))
    {
        ShowMessage(EIPORows::FailedReplyText(label, status, body));
        return;
    }
    if (const EIPORows::ParseError error = EIPORows::ReadOrderReply(body, reply))
    {
        ShowMessage(EIPORows::ParseFailureText(label, error));
        return;
    }
    // A body that parses but is not an object carries no message or id to act on.
    if (!reply.isObject)
        return;
    ShowMessage(reply.message);
    if (!reply.orderId.empty())
        RequestOrderInfo(reply.orderId);
}

// Asks for one order at a time. With ids A, B and C arriving together, A goes out while B and C
// wait, and OnOrderInfoTimer sends the next as each reply comes in.
void EIPO::RequestOrderInfo(const std::string& orderId)
{
    if (m_OrderInfoRequest.IsBusy())
    {
        // Asked again once the one out has come back.
        m_OrderInfoQueue.push_back(orderId);
        return;
    }
    thread_wrapper::EIPOOrderInfoRequest& request = m_OrderInfoRequest.Prepare();
    thread_wrapper::PrepareEIPORequest(request, request, m_Servers, m_Session, "orderinfo");
    request.SetBody(EIPORequests::OrderInfoBody(m_Account, orderId));
    m_OrderInfoRequest.Start([this](int status, const std::string& body) { OnOrderInfoTimer(status, body); });
}

// Closes what a load opened with PauseRefresh. It must be called once the table is in its final
// state, filled or empty.
void EIPO::Refilled(CustomGrid& grid)
{
    grid.ResumeRefresh();
    // Runs after the current event has been handled. The captured reference is to the grid itself
    // and not to the parameter, so it stays valid after this method returns.
    CallAfter([&grid] { grid.AutoFitColumns(); });
    m_RefreshTimer.Start(kEipoFirstRefreshMilliseconds);
    Refresh();
}

// Re-arms itself with the slower interval: after a load at 0 ms the ticks come at about 250, 750
// and 1250 ms. Any later Start with the short interval begins that pattern again.
void EIPO::OnRefreshTimer()
{
    m_RefreshTimer.Stop();
    for (UltimateGrid* host : {m_EIPOListGrid, m_EIPOOrderListGrid})
    {
        CustomGrid& grid = *host->GetGrid();
        // A grid still busy with its last refresh is passed over and gets its turn at the next
        // tick.
        if (!grid.IsRefreshBusy())
            grid.StartRefresh();
        host->UpdateScrollBars();
    }
    Refresh();
    m_RefreshTimer.Start(kEipoRefreshMilliseconds);
}

// An offering copied out of its table row. Actions work on this copy because they may run after a
// PIN prompt or behind an open dialog, when the table may have been cleared and refilled.
struct EIPO::IpoRow
{
    std::string code;
    std::string name;
    std::string priceText;
    std::string business;
    std::string sector;
    std::string statusText;
    std::string logoFile;
    std::string prospectusLink;
    std::string draftProspectusLink;
    std::string summaryProspectusLink;
    std::string finalProspectusLink;
    std::string underwriters;
    std::int64_t offeredLots = 0;
    int ipoStage = 0;
    int warrantRatio = 0;
    int stockRatio = 0;
};

// An order copied out of its row for the same reason. `statusDesc` and `stage` help choose the
// action, and the ids name the order in the bodies sent.
struct EIPO::OrderRow
{
    std::string orderId;
    std::string custId;
    std::string stockId;
    std::string statusDesc;
    int price = 0;
    int lot = 0;
    int stage = 0;
};

// Copies the row's fields while the caller has access to the row; nothing in the result points
// back into the table.
EIPO::IpoRow EIPO::ReadIpoRow(const DataRow& row)
{
    IpoRow ipo;
    row.GetString(EIPORows::Code, ipo.code);
    row.GetString(EIPORows::Name, ipo.name);
    row.GetString(EIPORows::Price, ipo.priceText);
    row.GetString(EIPORows::Business, ipo.business);
    row.GetString(EIPORows::Sector, ipo.sector);
    row.GetString(EIPORows::LogoFile, ipo.logoFile);
    row.GetString(EIPORows::ProspektusLink, ipo.prospectusLink);
    row.GetString(EIPORows::DraftProspektusLink, ipo.draftProspectusLink);
    row.GetString(EIPORows::SummaryProspektusLink, ipo.summaryProspectusLink);
    row.GetString(EIPORows::FinalProspectusLink, ipo.finalProspectusLink);
    row.GetString(EIPORows::Underwriter, ipo.underwriters);
    row.GetInt64(EIPORows::OfferedLot, ipo.offeredLots);
    row.GetInt(EIPORows::IpoStage, ipo.ipoStage);
    row.GetInt(EIPORows::RatioWarrant, ipo.warrantRatio);
    row.GetInt(EIPORows::RatioStock, ipo.stockRatio);
    std::string statusDesc;
    row.GetString(EIPORows::IpoStatusDesc, statusDesc);
    wxDateTime start;
    wxDateTime end;
    row.GetDateTime(EIPORows::Start, start);
    row.GetDateTime(EIPORows::End, end);
    // The one field not taken from a single column: the status description and both dates go into
    // one text for the dialogs.
    ipo.statusText = EIPOActions::StatusText(statusDesc, start, end);
    return ipo;
}

EIPO::OrderRow EIPO::ReadOrderRow(const DataRow& row)
{
    OrderRow order;
    row.GetString(EIPORows::OrderId, order.orderId);
    row.GetString(EIPORows::CustId, order.custId);
    row.GetString(EIPORows::StockId, order.stockId);
    row.GetString(EIPORows::StatusDesc, order.statusDesc);
    row.GetInt(EIPORows::OrderPrice, order.price);
    row.GetInt(EIPORows::Lot, order.lot);
    row.GetInt(EIPORows::Stage, order.stage);
    return order;
}

// Calls `read` with the table row under the click and returns whether ReadDataRow succeeded;
// callers use the copied row only then. The row must not be kept beyond `read`.
bool EIPO::ClickedRow(CustomGrid& grid, const wxGridEvent& event, DataTable& table,
                      const std::function<void(const DataRow&)>& read) const
{
    // From the click's place, not the event's row: the grid row shown there,
    // then the table row behind it in the grid's sort.
    wxPoint position = grid.CalcUnscrolledPosition(event.GetPosition());
    // Rows start below the column header, so its height is taken off. With a 20 pixel header, a
    // click at y = 50 and 100 pixels scrolled away, this gives 150 - 20 = 130, which is row index
    // 6 for rows 20 pixels high.
    position.y -= grid.GetColLabelSize();
    return grid.ReadDataRow(grid.YToRow(position.y), table, read);
}

// One handler for both grids, told apart by the event's source. The row is copied first and acted
// on after ClickedRow has returned, so no dialog opens while the table is being read.
void EIPO::OnGridCellLeftClick(wxGridEvent& event)
{
    CustomGrid* ipoGrid = m_EIPOListGrid->GetGrid();
    CustomGrid* orderGrid = m_EIPOOrderListGrid->GetGrid();
    // Null when the event comes from something other than a CustomGrid; the comparison below then
    // fails and the click is just passed on.
    auto* clicked = dynamic_cast<CustomGrid*>(event.GetEventObject());
    if (clicked == ipoGrid || clicked == orderGrid)
    {
        const std::string label = clicked->GetColLabelValue(event.GetCol()).utf8_string();
        if (clicked == ipoGrid)
        {
            IpoRow ipo;
            if (ClickedRow(*clicked, event, *m_IpoTable,
                           [&ipo](const DataRow& row) { ipo = ReadIpoRow(row); }))
                ActOnIpo(label, ipo);
        }
        else
        {
            OrderRow order;
            if (ClickedRow(*clicked, event, *m_OrderTable,
                           [&order](const DataRow& row) { order = ReadOrderRow(row); }))
                ActOnOrder(label, order);
        }
    }
    // Lets wxGrid do its own handling of the click, such as moving the cursor. It happens after an
    // action that ran directly above has finished.
    event.Skip();
}

// Does not call Skip, so a right click is used up here.
void EIPO::OnGridCellRightClick(wxGridEvent& /*event*/) {}

// Lets EIPOActions choose from the column label, the stage of the offering and whether the account
// may order IPOs. Ordering goes through the PIN gate, while looking at the issuer does not, as it
// sends no order. A click that maps to none of these cases does nothing.
void EIPO::ActOnIpo(const std::string& label, const IpoRow& ipo)
{
    using EIPOActions::Action;
    switch (EIPOActions::IpoListAction(label, ipo.ipoStage, IsIpoAccount(m_Account)))
    {
    case Action::NotAuthorised:
        ShowMessage(kNotAuthorised, wxMessageBoxCaptionStr);
        break;
    case Action::BookBuilding:
        // The row is captured by value: the gate may run the action after a prompt, when the
        // caller's local copy is gone. The flag picks book building (true) or offering (false).
        RunVerified([this, ipo] { OrderIpo(ipo, true); });
        break;
    case Action::Offering:
        RunVerified([this, ipo] { OrderIpo(ipo, false); });
        break;
    case Action::Info:
        ShowIssuer(ipo);
        break;
    default:
        break;
    }
}

// The counterpart of ActOnIpo for placed orders; here the status text takes part in the choice as
// well. Amend, cancel and TC all pass the PIN gate before their dialog or question opens.
void EIPO::ActOnOrder(const std::string& label, const OrderRow& order)
{
    using EIPOActions::Action;
    switch (EIPOActions::OrderListAction(label, order.statusDesc, order.stage, IsIpoAccount(m_Account)))
    {
    case Action::NotAuthorised:
        ShowMessage(kNotAuthorised, wxMessageBoxCaptionStr);
        break;
    case Action::AmendBookBuilding:
        RunVerified([this, order] { AmendOrder(order, true); });
        break;
    case Action::AmendOffering:
        RunVerified([this, order] { AmendOrder(order, false); });
        break;
    case Action::Closed:
        ShowMessage("Penawaran Saham ini sudah ditutup", "Error");
        break;
    case Action::Cancel:
        RunVerified([this, order] { CancelOrder(order); });
        break;
    case Action::TC:
        RunVerified([this, order] { RequestTc(order); });
        break;
    default:
        break;
    }
}

// The way to m_ActionGate for whatever can end in SendOrderRequest. New actions that send
// something belong behind it too.
void EIPO::RunVerified(std::function<void()> action)
{
    m_ActionGate.Run(std::move(action));
}

// Shows the order dialog for the offering's phase and sends an "addorder" request if it is
// confirmed. Both dialogs go through one generic lambda, which needs them to offer the same
// SetIpo, ShowPrompt and result members.
void EIPO::OrderIpo(const IpoRow& ipo, bool bookBuilding)
{
    const auto run = [&](auto& dialog)
    {
        dialog.SetIpo(wxString(m_TermsHtml), ipo.code, ipo.name, m_Account, ipo.priceText, ipo.business,
                      ipo.sector, ipo.offeredLots, ipo.statusText, ipo.logoFile, ipo.prospectusLink,
                      ipo.draftProspectusLink, ipo.summaryProspectusLink, ipo.underwriters, ipo.warrantRatio,
                      ipo.stockRatio, ipo.finalProspectusLink);
        // The dialog waits for the user, and anything but OK leaves without sending.
        if (dialog.ShowPrompt() != wxID_OK)
            return;
        EIPOOrderBodies::NewOrder order;
        order.account = m_Account;
        order.stockCode = dialog.m_StockCode;
        // An offering order leaves bookPrice at its default, as the price is the customer's choice
        // in book building alone.
        if (bookBuilding)
            order.bookPrice = dialog.m_Price;
        order.lot = dialog.m_Lot;
        order.isAffiliated = dialog.m_IsAffiliated;
        order.isEmployee = dialog.m_IsEmployee;
        order.isBeneficiary = dialog.m_IsBeneficiary;
        order.hasReadProspectus = dialog.m_HasReadProspectus;
        order.agreedTnc = dialog.m_AgreedTnc;
        order.userId = m_Session.GetUserId();
        // Calling an empty std::function would throw, so without a provider the address is sent as
        // an empty string.
        order.userIp = m_LocalIp ? m_LocalIp() : std::string();
        SendOrderRequest(OrderRequest::Add, EIPOOrderBodies::NewOrderBody(order));
    };
    if (bookBuilding)
    {
        EIPOBookBuildingDlg dialog(m_Servers, m_Session, m_Numbers, nullptr, wxID_ANY, "Book Building");
        run(dialog);
    }
    else
    {
        EIPOOfferingDlg dialog(m_Numbers, nullptr, wxID_ANY, "Offering");
        run(dialog);
    }
}

// Purely a display: the dialog's result is ignored and no request follows.
void EIPO::ShowIssuer(const IpoRow& ipo)
{
    EIPOInfo dialog(m_Numbers, nullptr, wxID_ANY, "Emiten Info");
    dialog.SetIpo(ipo.code, ipo.name, ipo.priceText, ipo.business, ipo.sector, ipo.offeredLots,
                  ipo.statusText, ipo.logoFile, ipo.prospectusLink, ipo.draftProspectusLink,
                  ipo.summaryProspectusLink, ipo.underwriters, ipo.warrantRatio, ipo.stockRatio,
                  ipo.finalProspectusLink);
    dialog.ShowPrompt();
}

// Finds an offering by its stock code and copies it into `ipo`. On false the user has already been
// told and `ipo` is unchanged.
bool EIPO::FindIpo(const std::string& code, IpoRow& ipo) const
{
    {
        // The lock covers the search and the copy, since the row pointer is good only while the
        // table cannot change. The inner block releases it before the message box, which could
        // otherwise hold the table locked until the user answers.
        const DataTable::ScopedLock lock(*m_IpoTable);
        if (const DataRow* row = m_IpoTable->FindRow(code); row != nullptr)
        {
            ipo = ReadIpoRow(*row);
            return true;
        }
    }
    ShowMessage("Kode Saham tidak ditemukan", "Error");
    return false;
}

// Takes the name and, for book building, the price text from the offering list, because the order
// row has neither. An order whose stock is not in that list therefore cannot be amended from here.
void EIPO::AmendOrder(const OrderRow& order, bool bookBuilding)
{
    IpoRow ipo;
    if (!FindIpo(order.stockId, ipo))
        return;
    if (bookBuilding)
    {
        EIPOAmendBookBuildingDlg dialog(m_Servers, m_Session, m_Numbers, this, wxID_ANY, "Amend");
        dialog.SetOrder(order.stockId, ipo.name, order.custId, ipo.priceText, order.price, order.lot);
        // In book building both the lots and the price can change, so both go into the body.
        if (dialog.ShowPrompt() == wxID_OK)
            SendOrderRequest(
                OrderRequest::Amend,
                EIPOOrderBodies::AmendBody(order.custId, order.orderId, dialog.m_NewLot, dialog.m_NewPrice));
        return;
    }
    EIPOAmendOfferingDlg dialog(m_Numbers, this, wxID_ANY, "Amend");
    dialog.SetOrder(order.stockId, ipo.name, order.custId, order.price, order.lot);
    // In the offering phase just the lots change; std::nullopt tells AmendBody that there is no
    // new price.
    if (dialog.ShowPrompt() == wxID_OK)
        SendOrderRequest(OrderRequest::Amend, EIPOOrderBodies::AmendBody(order.custId, order.orderId,
                                                                         dialog.m_NewLot, std::nullopt));
}

// Shows the order once more and sends "delorder" only after OK. The order is named by its id and
// customer id, both from the copied row.
void EIPO::CancelOrder(const OrderRow& order)
{
    EIPOOrderCancelDlg dialog(m_Numbers, this, wxID_ANY, "Cancel Order");
    dialog.SetOrder(order.stockId, order.custId, order.price, order.lot);
    if (dialog.ShowPrompt() == wxID_OK)
        SendOrderRequest(OrderRequest::Delete, EIPOOrderBodies::OrderRefBody(order.orderId, order.custId));
}

// Needs a plain yes or no instead of a dialog; its reply goes to OnTcTimer.
void EIPO::RequestTc(const OrderRow& order)
{
    // It sends a request on the customer's behalf: Return answers No.
    if (ModalPrompt::AskBeforeSending("Request TC?", "TC Request", wxYES_NO, this))
        SendOrderRequest(OrderRequest::TC, EIPOOrderBodies::OrderRefBody(order.orderId, order.custId));
}
