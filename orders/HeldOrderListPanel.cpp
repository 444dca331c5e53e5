/*
 * Shows the orders held for one account in a grid and withdraws them singly or in bulk. An account
 * choice passes the PIN gate, whose callback starts a polled fetch; its reply binds the account's
 * shared table to the grid and starts the repaint timer. The menu and the bulk walk share one
 * HeldOrderCancel, so each path checks that it is idle before sending. Direct reads of table rows
 * take the table's lock, and the lock is dropped before a message is shown. Questions and messages
 * run event loops of their own, so the withdrawal paths look at the state again after asking.
 */
#include "orders/HeldOrderListPanel.h"

#include <atomic>
#include <utility>
#include <vector>

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accountdata/HeldOrderList.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/requests/order_threads.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "orders/CheckColumnClicks.h"
#include "orders/OrderListChores.h"
#include "orders/core/OrderListActions.h"
#include "orders/core/OrderResult.h"
#include "tables/CellValue.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "trading/OrderListState.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
constexpr int kHeldTextColour = 0xCCCCCC; // (204,204,204)
constexpr int kHeldBackColour = 0x000000;
// Shared by the list fetch and the withdrawals.
constexpr int kHeldPollMilliseconds = 100;
constexpr int kHeldRefreshMilliseconds = 500;
// Delay between the first list reply and the one-time fit of the grid.
constexpr int kHeldFitMilliseconds = 200;
constexpr int kHeldReservedRows = 100;
/// Grid columns of both kinds by what they show.
constexpr int kHeldIdColumn = 1;
constexpr int kHeldDueDateColumn = 11;
constexpr int kHeldStatusColumn = 13;
constexpr int kHeldTipColumn = 14;
constexpr const char* kHeldOpen = "Open";
constexpr const char* kHeldSure = "Are you sure?";
// Shown by both withdraw paths when a withdrawal or a bulk run is still going once the user has
// confirmed.
constexpr const char* kHeldBusy = "Withdraw Orders In Progress, Try Again Later";

/// A run of the trailing notice; the two paragraphs each begin "# ".
struct HeldNoticeRun
{
    const char* text;
    bool bold;
    // Puts a newline after the run; set on the last run of each paragraph, here the third and the
    // eighth.
    bool paragraphEnd;
};

// The runs are written one after another with nothing between them, so each carries its own
// trailing space. "wash sale activities" has none because a comma follows.
constexpr HeldNoticeRun kHeldNotice[] = {
    {"# Fitur trailing order disediakan untuk mendukung strategi trading yang bertanggung jawab. "
     "Fitur ini tidak boleh digunakan untuk manipulasi pasar, seperti ",
     false, false},
    {"aktivitas wash sale ", true, false},
    {"dan sejenisnya, karena bertentangan dengan peraturan di pasar modal.", false, true},
    {"# The trailing order feature is meant to support responsible trading strategies. It is ", false, false},
    {"not permitted ", true, false},
    {"to use it for market manipulation such as ", false, false},
    {"wash sale activities", true, false},
    {", which are contrary to capital market regulations.", false, true},
};

/// A kind's withdrawal on a polled worker of its own.
template <class Worker>
class PolledHeldCancel final : public HeldOrderCancel
{
public:
    explicit PolledHeldCancel(RequestJoiner& joiner) : m_Request(joiner, kHeldPollMilliseconds) {}

    // The worker is filled between Prepare and Start, because Start sets it going. There is one
    // request per object, so callers check IsBusy before they come here.
    void Start(const Sender& sender, const std::string& account, const std::string& id,
               OnReply onReply) override
    {
        Worker& worker = m_Request.Prepare();
        worker.m_Cookies = sender.session.GetCookies();
        worker.m_Transfer = sender.servers.GetTransfer();
        worker.m_Replies = sender.replies;
        // The list's withdrawals go without a PIN: the panel's gate verified the account.
        worker.SetOrder(sender.servers.Get(), sender.session.GetUserId(), sender.localIp, account, "", id);
        m_Request.Start(std::move(onReply));
    }
    // The bulk queue counts on this being false by the time `onReply` runs: SendNextBulk, called
    // from that reply, returns at once while it is true.
    bool IsBusy() const override { return m_Request.IsBusy(); }

private:
    PolledRequest<Worker> m_Request;
};
} // namespace

// Fits the makeCancel pointer of HeldOrderListKind, so a kind can name it directly. The GTC and
// trailing versions differ only in their worker class.
std::unique_ptr<HeldOrderCancel> HeldOrderCancel::Gtc(RequestJoiner& joiner)
{
    return std::make_unique<PolledHeldCancel<thread_wrapper::cancelgtcorderthread>>(joiner);
}

std::unique_ptr<HeldOrderCancel> HeldOrderCancel::Trailing(RequestJoiner& joiner)
{
    return std::make_unique<PolledHeldCancel<thread_wrapper::canceltrailingorderthread>>(joiner);
}

// `kind` is kept by reference and must outlive the panel. The base reads `services` before it is
// moved into m_Services, so the members initialised after that must use m_Services. The gate
// answers through two callbacks: one puts the account in the picker, the other loads its orders.
HeldOrderListPanel::HeldOrderListPanel(wxWindow* parent, const HeldOrderListKind& kind,
                                       HeldOrderListServices services)
    : HeldOrderListUI(parent, services.reference, services.accounts, kind.labels), m_Kind(kind),
      m_Services(std::move(services)),
      m_Gate(
          this, m_Services.servers, m_Services.session, m_Services.accounts, AccountPinPolicy::Default(),
          [this](const std::string& account) { ShowAccount(account); },
          [this](const std::string& account, bool /*pinTyped*/) { LoadOrders(account); }),
      m_ListRequest(kHeldPollMilliseconds), m_Cancel(kind.makeCancel(m_Services.joiner))
{
    WindowType = kind.windowType;
    m_BoardPanel->KeepOnlyExport();
    m_AccountCombo->SetDataTable(&m_Services.accounts.GetAccountTable());

    m_GridTable = new CustomGridTableDT(m_Services.numbers, kHeldReservedRows);
    GridRowView& rows = m_GridTable->GetRowView();
    for (const HeldOrderGridColumn& c : kind.gridColumns)
    {
        // The tick column is recognised by its data column, not by its place in the list. It gets
        // the Bool renderer and passes false as the last argument, where the other columns pass
        // true.
        const bool check = c.dataColumn == static_cast<int>(kind.columns.check);
        rows.AddColumn(c.label, true, c.width, c.dataColumn, c.align, wxALIGN_CENTRE_VERTICAL,
                       kHeldTextColour, kHeldBackColour, c.ascending, 0, c.includeEmpty, c.showZero,
                       check ? RendererKind::Bool : RendererKind::Default, 0, c.summary, nullptr, nullptr,
                       !check);
    }
    CustomGrid* grid = GetGrid();
    // The `true` hands the table to the grid, which deletes it; m_GridTable is valid only while
    // the grid lives.
    grid->SetTable(m_GridTable, true, wxGrid::wxGridSelectRows);
    grid->AutoFitColumns();
    grid->FitToPage = true;
    grid->AllowSorting = true;
    // A tiny minimum size lets the layout shrink the grid freely.
    m_Grid->SetMinSize(wxSize(10, 10));
    grid->SetFocus();
    grid->SetSort(kHeldIdColumn, true);

    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    SetDoubleBuffered(true);
    // The focus colour equals the face colour, so a focused button keeps its red or green.
    const auto paint = [](CustomButton* button, const wxColour& face)
    {
        button->FaceColour = face;
        button->TextColour = wxColour(240, 240, 240);
        button->FocusFaceColour = face;
    };
    paint(m_NewBuyButton, wxColour(196, 42, 46));
    paint(m_NewSellButton, wxColour(69, 160, 73));
    // No table is loaded yet, so a list that has a notice starts with the notice showing and the
    // grid hidden.
    ShowGridOrNotice();

    // Mouse motion over the cells goes to the grid's inner window, not to the grid itself. Each
    // Bind here has its Unbind in the destructor, so add or remove them in pairs.
    grid->GetGridWindow()->Bind(wxEVT_MOTION, &HeldOrderListPanel::OnGridMotion, this);
    grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &HeldOrderListPanel::OnCellRightClick, this);
    grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &HeldOrderListPanel::OnCellLeftClick, this);
    grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &HeldOrderListPanel::OnLabelLeftClick, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &HeldOrderListPanel::OnExportXLS, this);
    // Button clicks are command events that travel up to the panel, where the id tells them apart.
    Bind(wxEVT_BUTTON, &HeldOrderListPanel::OnRefreshClick, this, RefreshId);
    Bind(wxEVT_BUTTON, &HeldOrderListPanel::OnWithdrawSelectedClick, this, WithdrawSelectedId);
    Bind(wxEVT_BUTTON, &HeldOrderListPanel::OnNewBuyClick, this, NewBuyId);
    Bind(wxEVT_BUTTON, &HeldOrderListPanel::OnNewSellClick, this, NewSellId);
    // This event reaches the panel before the focused child handles the key as an ordinary key
    // press.
    Bind(wxEVT_CHAR_HOOK, &HeldOrderListPanel::OnCharHook, this);
}

HeldOrderListPanel::~HeldOrderListPanel()
{
    // No rebuild reads the engine's table once the pause returns; the grid
    // goes later with the children, the requests with the members.
    m_RefreshTimer.Stop();
    m_BulkTimer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    m_GridTable->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    // The child windows outlive this class's members, since the base destroys them later. A
    // handler left bound to them could run on a panel whose members are gone.
    Unbind(wxEVT_CHAR_HOOK, &HeldOrderListPanel::OnCharHook, this);
    Unbind(wxEVT_BUTTON, &HeldOrderListPanel::OnNewSellClick, this, NewSellId);
    Unbind(wxEVT_BUTTON, &HeldOrderListPanel::OnNewBuyClick, this, NewBuyId);
    Unbind(wxEVT_BUTTON, &HeldOrderListPanel::OnWithdrawSelectedClick, this, WithdrawSelectedId);
    Unbind(wxEVT_BUTTON, &HeldOrderListPanel::OnRefreshClick, this, RefreshId);
    Unbind(EVT_BOARDPANEL_EXPORTXLS, &HeldOrderListPanel::OnExportXLS, this);
    grid->Unbind(wxEVT_GRID_LABEL_LEFT_CLICK, &HeldOrderListPanel::OnLabelLeftClick, this);
    grid->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &HeldOrderListPanel::OnCellLeftClick, this);
    grid->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &HeldOrderListPanel::OnCellRightClick, this);
    grid->GetGridWindow()->Unbind(wxEVT_MOTION, &HeldOrderListPanel::OnGridMotion, this);
}

CustomGrid* HeldOrderListPanel::GetGrid() const
{
    return m_Grid->GetGrid();
}

void HeldOrderListPanel::ApplyTheme(const std::string& skin)
{
    m_Grid->ApplyTheme(skin);
    // With translatedSkins set, "Dark" is compared in its translation for the current language,
    // otherwise as the plain English word. A skin that matches neither name gets the default
    // header.
    const auto is = [this, &skin](const char* name)
    {
        return skin == (m_Kind.translatedSkins ? Utf8(wxGetTranslation(name)) : std::string(name));
    };
    if (is("Dark"))
        m_GridTable->ApplyDarkHeaderColours();
    else if (is("Material"))
        m_GridTable->ApplyMaterialHeaderColours();
    else
        m_GridTable->ApplyDefaultHeaderColours();
    OrderListChores::PaintDark({m_RefreshButton, m_WithdrawSelectedButton});
    m_BoardPanel->ApplyTheme(skin);
    Refresh();
}

// Saves the account whose load was last started, not the picker's text, so an account still
// waiting for its PIN is not stored.
wxString HeldOrderListPanel::GetParam() const
{
    return wxString::FromUTF8(OrderListState::FormatParam(m_Account, Utf8(GetGrid()->SaveSettings())));
}

// The orders are not in the grid on return: they follow through the gate's callback and the polled
// fetch.
bool HeldOrderListPanel::SetParam(const wxString& param)
{
    const OrderListState::Param state = OrderListState::ParseParam(Utf8(param));
    GetGrid()->LoadSettings(wxString::FromUTF8(state.gridSettings));
    SelectAccount(m_Services.accounts.RestoredAccount(state.account));
    m_RefreshButton->SetFocus();
    return true;
}

// m_BulkRunning is needed besides the cancel's own state, because between two bulk sends the
// cancel is idle while the walk goes on.
bool HeldOrderListPanel::IsBusy() const
{
    return m_Gate.IsChecking() || m_ListRequest.IsBusy() || m_BulkRunning || m_Cancel->IsBusy();
}

void HeldOrderListPanel::ShowAccount(const std::string& account)
{
    m_AccountCombo->SetText(wxString::FromUTF8(account));
}

// Refresh, a restored state and the reloads after a withdrawal come through here rather than
// through LoadOrders, so the gate is asked before each of those fetches.
void HeldOrderListPanel::SelectAccount(const std::string& account)
{
    m_Gate.SelectAccount(account);
}

void HeldOrderListPanel::LoadOrders(const std::string& account)
{
    if (account.empty())
        return;
    // The fetch writes into the table the grid is bound to: no rebuild
    // until the reply is in and the grid bound again.
    m_RefreshTimer.Stop();
    GetGrid()->PauseRefresh();
    m_Account = account;
    // The worker fills this holder and the reply reads it. Both lambdas share it, so it lives
    // until the later of them is gone.
    auto loaded = std::make_shared<TopicTablePtr>();
    // The services and the kind's list are captured by reference because they outlive the panel;
    // `account` is copied because the caller's string may be gone while the worker runs.
    m_ListRequest.Prepare().SetSteps(
        {{m_Kind.list.request,
          [&servers = m_Services.servers, &session = m_Services.session, &data = m_Services.accountData,
           &list = m_Kind.list, account, loaded](const std::atomic<bool>& stop)
          {
              *loaded = HeldOrderList::Fetch(servers, session, data, list, account, &stop).table;
          }}});
    // The run's status and text are dropped; OnListReply judges by the table alone.
    m_ListRequest.Start([this, loaded, account](int, const std::string&) { OnListReply(account, *loaded); });
}

// Without a table the former one stays bound and m_ShownAccount unchanged, so ExportAccount still
// names the account whose rows are on screen.
void HeldOrderListPanel::OnListReply(const std::string& account, const TopicTablePtr& table)
{
    if (table)
    {
        m_ShownAccount = account;
        m_Table = table;
        m_GridTable->GetRowView().SetDataTable(m_Table);
    }
    ShowGridOrNotice();
    // The first reply, with or without a table, uses up the one-time fit; later reloads do not fit
    // the grid again.
    if (m_FirstLoad)
    {
        m_FirstLoad = false;
        m_FitTimer.StartOnce(kHeldFitMilliseconds);
    }
    // Answers the PauseRefresh in LoadOrders and runs after a fetch without a table too, or the
    // grid would stay paused.
    GetGrid()->ResumeRefresh();
    m_RefreshTimer.Start(kHeldRefreshMilliseconds);
}

void HeldOrderListPanel::ShowGridOrNotice()
{
    // A list without a notice leaves its grid as it is, even when empty.
    if (m_Notice == nullptr)
        return;
    WriteNotice();
    int count = 0;
    if (m_Table)
    {
        // The lock covers only the count and is released before the windows are shown and laid
        // out.
        DataTable::ScopedLock lock(m_Table->Table);
        count = m_Table->Table.GetRowCount();
    }
    m_Grid->Show(count > 0);
    m_Notice->Show(count == 0);
    Layout();
}

void HeldOrderListPanel::WriteNotice()
{
    // The notice is written again at each list reply, so without this its text would pile up.
    m_Notice->Clear();
    m_Notice->SetBackgroundColour(wxColour(0, 0, 0));
    wxRichTextAttr style;
    style.SetTextColour(wxColour(240, 240, 240));
    style.SetBackgroundColour(wxColour(0, 0, 0));
    style.SetFontSize(12);
    m_Notice->SetBasicStyle(style);
    m_Notice->BeginStyle(style);
    for (const HeldNoticeRun& run : kHeldNotice)
    {
        // Begin and End calls work as a stack in wxRichTextCtrl: each BeginBold needs its EndBold
        // before the outer EndStyle.
        if (run.bold)
            m_Notice->BeginBold();
        m_Notice->WriteText(run.text);
        if (run.bold)
            m_Notice->EndBold();
        if (run.paragraphEnd)
            m_Notice->Newline();
    }
    m_Notice->EndStyle();
}

// Goes by the picker's text, which can differ from the account loaded last; an empty picker loads
// nothing.
void HeldOrderListPanel::RefreshOrders()
{
    const std::string shown = Utf8(m_AccountCombo->GetValue());
    if (!shown.empty())
        SelectAccount(shown);
    m_RefreshButton->SetFocus();
}

void HeldOrderListPanel::OnRefreshClick(wxCommandEvent& /*event*/)
{
    RefreshOrders();
}

void HeldOrderListPanel::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // Stopped here and started again at the end, so the 500 ms count from the end of the work and
    // a slow repaint cannot pile up ticks.
    m_RefreshTimer.Stop();
    CustomGrid* grid = GetGrid();
    // A new rebuild is asked for only when the last has finished; the repaint below happens either
    // way.
    if (!grid->IsRefreshBusy())
        grid->StartRefresh();
    grid->ForceRefresh();
    Refresh();
    m_RefreshTimer.Start(kHeldRefreshMilliseconds);
}

void HeldOrderListPanel::OnFitTimer(wxTimerEvent& /*event*/)
{
    OrderListChores::FitGrid(*GetGrid());
}

void HeldOrderListPanel::OnCellLeftClick(wxGridEvent& event)
{
    // Skipping lets the grid still do its own work for the click, such as moving the cursor.
    event.Skip();
    CheckColumnClicks::ToggleCell(*GetGrid(), *m_GridTable, event.GetRow(), event.GetCol());
}

void HeldOrderListPanel::OnLabelLeftClick(wxGridEvent& event)
{
    // Consumed when it is the "Chk" label, which never sorts.
    if (!CheckColumnClicks::MarkRowsOfStatus(*GetGrid(), *m_GridTable, event.GetCol(), kHeldStatusColumn,
                                             kHeldOpen))
        event.Skip();
}

void HeldOrderListPanel::OnGridMotion(wxMouseEvent& event)
{
    OrderListChores::ShowRowTooltip(*GetGrid(), m_GridTable->GetRowView(), event, kHeldTipColumn,
                                    kHeldDueDateColumn);
}

void HeldOrderListPanel::OnCharHook(wxKeyEvent& event)
{
    // Without a commandOfKey the command is "", the same as for a key with no shortcut.
    const std::string command = m_Services.commandOfKey ? m_Services.commandOfKey(event) : std::string();
    OrderListChores::CopyOnShortcut(event, command, *GetGrid(), m_GridTable->GetRowView(), kHeldIdColumn);
}

void HeldOrderListPanel::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    ExportXLS();
}

void HeldOrderListPanel::ExportXLS()
{
    OrderListChores::ExportToday(*GetGrid());
}

void HeldOrderListPanel::OnNewBuyClick(wxCommandEvent& /*event*/)
{
    NewOrder(0);
}

void HeldOrderListPanel::OnNewSellClick(wxCommandEvent& /*event*/)
{
    NewOrder(1);
}

// The dialog is modal, so this waits for it; a false answer, or no newOrder at all, leaves the
// list as it is.
void HeldOrderListPanel::NewOrder(int side)
{
    // For the engine's current account, whichever the picker shows.
    if (m_Services.newOrder && m_Services.newOrder(*this, side, m_Services.accounts.GetCurrentAccount()))
    {
        m_RefreshButton->SetFocus();
        RefreshOrders();
    }
}

// A null row is refused, so callers can pass the result of GetRow or FindRow unchecked. The cells
// are copied because the rule works on a plain vector and the kind's column numbers.
bool HeldOrderListPanel::Takes(const DataRow* row, bool bulk) const
{
    if (row == nullptr)
        return false;
    const std::vector<CellValue> cells(row->GetCells(), row->GetCells() + row->GetCellCount());
    return HeldOrderRows::Withdrawable(cells, m_Kind.columns, bulk);
}

// The values are matched to the struct's fields by position, so their order must follow the
// declaration. The address is asked of the engine at each call, so `engine` must outlive the
// panel.
HeldOrderListServices HeldOrderListServices::Of(
    TIKOProClass& engine, std::function<std::string(const wxKeyEvent& event)> commandOfKey,
    std::function<bool(wxWindow& parent, int side, const std::string& account)> newOrder)
{
    return HeldOrderListServices{engine.GetServers(),
                                 engine.GetSession(),
                                 engine.GetAccounts(),
                                 engine.GetAccountData(),
                                 engine.GetReference(),
                                 engine.GetRequestJoiner(),
                                 &engine.GetReplies(),
                                 [&engine] { return engine.GetLocalIp(); },
                                 engine.GetDisplay().GetNumberLocale(),
                                 std::move(commandOfKey),
                                 std::move(newOrder)};
}

// The id is copied out while the lock is held. "" stands alike for no table, a negative row and a
// row not taken, so the bulk walk needs just one test.
std::string HeldOrderListPanel::WithdrawableId(const TopicTablePtr& table, int dataRow, bool bulk) const
{
    if (!table || dataRow < 0)
        return {};
    DataTable::ScopedLock lock(table->Table);
    const DataRow* row = table->Table.GetRow(dataRow);
    if (!Takes(row, bulk))
        return {};
    std::string id;
    row->GetString(static_cast<int>(m_Kind.columns.id), id);
    return id;
}

// Built anew for each withdrawal, so the address is the one at the time of sending; "" when no
// localIp was given.
HeldOrderCancel::Sender HeldOrderListPanel::CancelSender() const
{
    return {m_Services.servers, m_Services.session, m_Services.replies,
            m_Services.localIp ? m_Services.localIp() : std::string()};
}

std::optional<HeldOrderListPanel::PickedOrder> HeldOrderListPanel::PickOpenOrder(int dataRow) const
{
    if (!m_Table || dataRow < 0)
        return std::nullopt;
    DataTable::ScopedLock lock(m_Table->Table);
    const DataRow* row = m_Table->Table.GetRow(dataRow);
    if (!Takes(row, false))
        return std::nullopt;
    PickedOrder order;
    order.account = m_Account;
    row->GetString(static_cast<int>(m_Kind.columns.id), order.id);
    // A withdrawal names its order by id alone, so a row without one cannot be picked.
    if (order.id.empty())
        return std::nullopt;
    row->GetString(static_cast<int>(m_Kind.columns.side), order.side);
    row->GetString(static_cast<int>(m_Kind.columns.stock), order.stock);
    row->GetInt(static_cast<int>(m_Kind.columns.price), order.price);
    return order;
}

// The event gives a row as the grid displays it; GetDataRow turns it into the table row that
// PickOpenOrder expects. A negative row, or an order no longer open, clears the earlier pick, and
// the menu's command then does nothing.
void HeldOrderListPanel::OnCellRightClick(wxGridEvent& event)
{
    // Read at the click: the menu and the question after it run loops of
    // their own, in which a reload may bring other orders to the grid.
    m_ClickedOrder = PickOpenOrder(GetGrid()->GetDataRow(event.GetRow()));
    ShowMenu(ScreenToClient(wxGetMousePosition()));
}

void HeldOrderListPanel::OnWithdrawMenu(wxCommandEvent& /*event*/)
{
    // A copy, so the order the question names is the one sent even if m_ClickedOrder is set again
    // meanwhile.
    const std::optional<PickedOrder> order = m_ClickedOrder;
    if (!order)
        return;
    const std::string question = OrderListActions::WithdrawQuestion(
        order->id, order->side, order->stock, order->price, m_Services.numbers, m_Kind.columns.priceLead);
    if (!ModalPrompt::AskBeforeSending(wxString::FromUTF8(question), "Withdraw Order", wxOK | wxCANCEL, this))
        return;
    // Checked after the question, not before, because timers and replies go on while it is open.
    if (m_BulkRunning || m_Cancel->IsBusy())
    {
        ModalPrompt::ShowMessage(kHeldBusy, "Withdraw Order", wxOK | wxCENTRE, this);
        return;
    }
    // The list as it stands after the question decides whether the order is still open.
    bool open = false;
    // The order is looked up by id, since its row may have moved. If another account was loaded
    // meanwhile, it counts as no longer open.
    if (m_Table && order->account == m_Account)
    {
        // The lock ends with this block: holding it through the message below would keep other
        // users of the table waiting until the user answers.
        DataTable::ScopedLock lock(m_Table->Table);
        open = Takes(m_Table->Table.FindRow(order->id), false);
    }
    if (!open)
    {
        const std::optional<OrderListActions::Summary> notOpen =
            OrderListActions::WithdrawSummary(1, 0, {order->id});
        ModalPrompt::ShowMessage(wxString::FromUTF8(notOpen->message), wxString::FromUTF8(notOpen->caption),
                                 wxOK | wxCENTRE, this);
        return;
    }
    m_Cancel->Start(CancelSender(), order->account, order->id,
                    [this](int status, const std::string& reply) { OnWithdrawReply(status, reply); });
}

// Reloads whatever the reply said, so the grid shows what the server holds now. The account is
// read after the message, because another may have been chosen by then.
void HeldOrderListPanel::OnWithdrawReply(int status, const std::string& reply)
{
    const OrderResultMessage message =
        OrderResultFor(OrderResultCallers::GtcTrailingListCancel, status, reply);
    ModalPrompt::ShowMessage(wxString::FromUTF8(message.text), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
    SelectAccount(m_Account);
    m_RefreshButton->SetFocus();
}

void HeldOrderListPanel::OnWithdrawSelectedClick(wxCommandEvent& /*event*/)
{
    const GridRowView& rows = m_GridTable->GetRowView();
    const int shown = static_cast<int>(rows.GetShownRows().size());
    int ticked = 0;
    for (int row = 0; row < shown; ++row)
    {
        // Column 0 is "Chk". `mark` starts false, so a cell that yields no value counts as not
        // ticked. The count only decides whether to ask; the walk judges each row again.
        bool mark = false;
        rows.GetCellValue(row, 0, &mark);
        ticked += mark ? 1 : 0;
    }
    if (ticked == 0 || !ModalPrompt::AskBeforeSending(kHeldSure, "Withdraw Selected", wxOK | wxCANCEL, this))
        return;
    if (m_BulkRunning || m_Cancel->IsBusy())
    {
        ModalPrompt::ShowMessage(kHeldBusy, "Withdraw Selected", wxOK | wxCENTRE, this);
        return;
    }
    m_RefreshButton->SetFocus();
    // The walk keeps the table and account it began with, whatever is loaded meanwhile.
    m_BulkTable = m_Table;
    m_BulkAccount = m_Account;
    m_BulkIndex = 0;
    m_BulkQueue.clear();
    // Walking ends when the last row has been looked at, running only when the last reply is in
    // too; FinishBulkWhenDone needs both to tell the two apart.
    m_BulkWalking = true;
    m_BulkRunning = true;
    m_BulkTimer.Start(m_Kind.bulkMilliseconds);
}

// Looks at one row per tick and ends on the tick after the last. With three rows, of which 0 and 2
// are ticked and open, ticks one to three look at rows 0, 1 and 2 and queue two ids; the fourth
// finds index 3 equal to the count and stops. Without a table the first tick ends the walk.
void HeldOrderListPanel::OnWithdrawSelectedTimer(wxTimerEvent& /*event*/)
{
    int count = 0;
    if (m_BulkTable)
    {
        DataTable::ScopedLock lock(m_BulkTable->Table);
        count = m_BulkTable->Table.GetRowCount();
    }
    if (m_BulkIndex < count)
    {
        // The index moves on before the id is tested, so a row that is not taken cannot hold up
        // the walk.
        const std::string id = WithdrawableId(m_BulkTable, m_BulkIndex++, true);
        if (!id.empty() && !m_BulkAccount.empty())
        {
            m_BulkQueue.push_back(id);
            SendNextBulk();
        }
        return;
    }
    m_BulkTimer.Stop();
    m_BulkWalking = false;
    m_BulkTable.reset();
    // Closes the run here if the replies are already in; otherwise the last reply does.
    FinishBulkWhenDone();
}

// Called by the walk after queuing an id and by each bulk reply, so the queue goes on emptying
// after the timer has stopped.
void HeldOrderListPanel::SendNextBulk()
{
    // One withdrawal out at a time: the next goes once the reply before it is in.
    if (m_Cancel->IsBusy() || m_BulkQueue.empty())
        return;
    // Copied because pop_front destroys the string in the queue.
    const std::string id = m_BulkQueue.front();
    m_BulkQueue.pop_front();
    // The status and text are not looked at, so a refused withdrawal does not hold back the next
    // one.
    m_Cancel->Start(CancelSender(), m_BulkAccount, id,
                    [this](int, const std::string&)
                    {
                        SendNextBulk();
                        FinishBulkWhenDone();
                    });
}

// Called both at the end of the walk and after each bulk reply, since either can come last; the
// earlier call finds a condition unmet and returns.
void HeldOrderListPanel::FinishBulkWhenDone()
{
    if (!m_BulkRunning || m_BulkWalking || m_Cancel->IsBusy() || !m_BulkQueue.empty())
        return;
    // Cleared before the message, whose event loop could otherwise bring a second call here and a
    // second message.
    m_BulkRunning = false;
    ModalPrompt::ShowMessage("All Selected Withdraw Orders have been sent", "Withdraw All Selected Orders",
                             wxOK | wxCENTRE, this);
    // Reloads the account current now, which need not be the one the bulk run withdrew from.
    SelectAccount(m_Account);
}
