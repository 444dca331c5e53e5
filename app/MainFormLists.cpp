// The main window's order and trade lists and the results of the advanced
// orders: the requests whose answers outlive the windows that asked; the
// GTC and trailing order dialogs and lists.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <wx/aui/auibook.h>
#include <wx/msgdlg.h>

#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "app/MainWorkspaces.h"
#include "engine/TIKOProClass.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/accountdata/TradeListReply.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "orders/AdvancedOrderDialog.h"
#include "orders/GTCOrderDialog.h"
#include "orders/GTCOrderList.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/TrailingBuyDialog.h"
#include "orders/TrailingOrderList.h"
#include "orders/TrailingSellDialog.h"
#include "orders/core/OrderResult.h"
#include "transport/FetchFailure.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/ModalPrompt.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/WsPage.h"

namespace main_form_lists
{
// Runs the main window's background requests for the order list, the trade list and an advanced
// order, and makes the order forms and held-order panels. Each request object carries one transfer
// at a time: it is filled while Idle, started, found done, read, and given back with TryFinish. A
// 100 ms timer polls each of the two lists, while the advanced order wakes the window itself. A
// worker reads a list reply into the engine's account data, and the timer handler then has the
// panels of the open workspace pages refreshed. An advanced order answered with status 200 starts
// both list fetches again, so the new order shows up.
constexpr int ListPollMilliseconds = 100;

} // namespace main_form_lists

using namespace main_form_lists;

// Starts a fetch of one account's orders and returns at once; OnOrderListTimer picks up the
// result. The Idle test must come first, because everything after it rewrites fields that a
// running worker may be using.
void MainForm::RefreshOrderList(const std::string& account)
{
    // The reply out is for another account, or older: the last account asked
    // is fetched once it is in.
    if (m_OrderListRequest->GetState() != thread_wrapper::thread_request::Idle)
    {
        // One slot, not a queue: if A is being fetched and B and then C are asked for, C
        // overwrites B and only C is fetched next.
        m_OrderListAgain = account;
        return;
    }
    TIKOProClass& engine = m_Host.GetEngine();
    OrderListData::PrepareOrderList(*m_OrderListRequest, engine.GetServers(), engine.GetSession(), account);
    // The worker calls this reader, so the parsing does not hold up the GUI thread. It captures
    // the account data by reference, which must therefore outlive the request. Its result comes
    // back as m_Read, where a negative value means the reply could not be read.
    m_OrderListRequest->m_Reader =
        [&data = engine.GetAccountData()](const std::string& id, const std::string& reply)
    {
        return OrderListData::ProcessOrderList(data, id, reply);
    };
    // The request object is reused, so the code and text of the previous transfer are wiped before
    // Start; otherwise they could be taken for this one's answer.
    m_OrderListRequest->m_Code = 0;
    m_OrderListRequest->m_Response.clear();
    m_OrderListRequest->Start();
    m_OrderListTimer.Start(ListPollMilliseconds);
}

// Works as RefreshOrderList does, with its own request, timer and waiting slot, so the two lists
// can be fetched at the same time.
void MainForm::RefreshTradeList(const std::string& account)
{
    if (m_TradeListRequest->GetState() != thread_wrapper::thread_request::Idle)
    {
        m_TradeListAgain = account;
        return;
    }
    TIKOProClass& engine = m_Host.GetEngine();
    TradeListReply::PrepareTradeList(*m_TradeListRequest, engine.GetServers(), engine.GetSession(), account);
    // ProcessTradeList answers yes or no; it is turned into 1 or -1 so that OnTradeListTimer can
    // tell a list that was read from everything else.
    m_TradeListRequest->m_Reader =
        [&data = engine.GetAccountData()](const std::string& id, const std::string& reply)
    {
        return TradeListReply::ProcessTradeList(data, id, reply) ? 1 : -1;
    };
    m_TradeListRequest->m_Code = 0;
    m_TradeListRequest->m_Response.clear();
    m_TradeListRequest->Start();
    m_TradeListTimer.Start(ListPollMilliseconds);
}

// Takes the order reply once the worker is done; earlier ticks return at once. The timer stops
// here and runs again only if another fetch is started.
void MainForm::OnOrderListTimer(wxTimerEvent&)
{
    if (!m_OrderListRequest->IsDone())
        return;
    m_OrderListTimer.Stop();
    thread_wrapper::orderlistthread& request = *m_OrderListRequest;
    // The worker read a status-200 reply into the account's table; a failed
    // transfer, a gateway's page or a reply that does not read is no list:
    // the tables keep what they hold, and the panels say why over whatever
    // rows of that account they still show.
    std::string failure = FetchFailure::OfWorker(request.m_Code, request.m_Response);
    // A transfer failure keeps its own text. Only a transfer that went well but gave no readable
    // list, such as status 200 with m_Read at -1, gets the unreadable text.
    if (failure.empty() && request.m_Read < 0)
        failure = FetchFailure::Unreadable();
    // Called after a good fetch too, then with an empty text. It has to come before the panels are
    // refreshed, since they show the reason, and before TryFinish, while the request still belongs
    // to this account.
    m_Host.GetEngine().GetAccountData().SetListFailure(AccountData::FetchedList::Orders, request.m_AccountId,
                                                       failure);
    RefreshOrderListPanels();
    request.TryFinish();
    // TryFinish comes first because RefreshOrderList starts only on an Idle request and would
    // otherwise just store the account again. The exchange empties the slot before the call, so an
    // account stored during the call is not lost, and the temporary it returns keeps the string
    // alive until the call ends.
    if (m_OrderListAgain)
        RefreshOrderList(*std::exchange(m_OrderListAgain, std::nullopt));
}

// Takes the trade reply in the same order of steps as OnOrderListTimer: stop the timer, record the
// failure text, refresh the panels, free the request, then fetch the waiting account.
void MainForm::OnTradeListTimer(wxTimerEvent&)
{
    if (!m_TradeListRequest->IsDone())
        return;
    m_TradeListTimer.Stop();
    thread_wrapper::tradelistthread& request = *m_TradeListRequest;
    // A failed fetch keeps the account's table as it was; the panels say
    // why over whatever rows of that account it still holds. The worker read
    // a status-200 reply: a page that is no trade list (a gateway's "Service
    // temporarily unavailable") is said, never shown as a day without trades.
    std::string failure = FetchFailure::OfWorker(request.m_Code, request.m_Response);
    // Anything but 1 counts as unread here, while the order list tests for a negative value: the
    // trade reader reports plain success, not a number of its own.
    if (failure.empty() && request.m_Read != 1)
        failure = FetchFailure::Unreadable();
    m_Host.GetEngine().GetAccountData().SetListFailure(AccountData::FetchedList::Trades, request.m_AccountId,
                                                       failure);
    RefreshTradeListPanels();
    request.TryFinish();
    if (m_TradeListAgain)
        RefreshTradeList(*std::exchange(m_TradeListAgain, std::nullopt));
}

// Calls visit for each docked top container and each floating window's root that has children,
// page by page. Notebook pages without a workspace or a view are skipped. The visitor must not add
// or remove containers, as the loops are still running over the model's own lists.
void MainForm::ForEachListContainer(const std::function<void(IFMWorkspacePanel&, WsComponent*)>& visit)
{
    for (size_t index = 0; index < m_Notebook->GetPageCount(); ++index)
    {
        IFMWorkspacePanel* page = GetWorkspacePage(index);
        if (page == nullptr || page->GetView() == nullptr)
            continue;
        const WsPage& model = page->GetView()->GetModel();
        for (const auto& top : model.GetTopContainers())
            if (top->GetChildCount() > 0)
                visit(*page, top.get());
        for (const auto& floating : model.GetFloatingWindows())
            if (floating->root->GetChildCount() > 0)
                visit(*page, floating->root.get());
    }
}

// Reaches lists in floating windows as well as docked ones, on hidden notebook pages too, so a
// page is up to date when the user turns to it.
void MainForm::RefreshOrderListPanels()
{
    ForEachListContainer([](IFMWorkspacePanel& page, WsComponent* container)
                         { page.RefreshOrderListPanels(container); });
}

void MainForm::RefreshTradeListPanels()
{
    ForEachListContainer([](IFMWorkspacePanel& page, WsComponent* container)
                         { page.RefreshTradeListPanels(container); });
}

// Sends one advanced order in the background. False means an earlier order is still out and this
// one was neither sent nor kept, unlike the list fetches, which remember the last account asked.
// True means only that the request was started; whether the order was accepted is told by
// ShowAdvancedOrderResult.
bool MainForm::StartAdvancedOrder(const std::string& account, std::uint8_t command, std::uint8_t expiry,
                                  int price, std::int64_t volumeInLot, const std::string& stockCode,
                                  const std::string& boardCode, std::uint8_t autoBuySell,
                                  int autoBuySellPriceFrac)
{
    if (m_AdvancedOrderRequest->GetState() != thread_wrapper::thread_request::Idle)
        return false;
    TIKOProClass& engine = m_Host.GetEngine();
    thread_wrapper::advancedorderthread& request = *m_AdvancedOrderRequest;
    request.SetOrder(engine.GetServers().Get(), account, command, expiry, price, volumeInLot, stockCode,
                     boardCode, autoBuySell, autoBuySellPriceFrac);
    request.m_Cookies = engine.GetSession().GetCookies();
    request.m_Transfer = engine.GetServers().GetTransfer();
    request.m_Code = 0;
    request.m_Response.clear();
    // The customer waits for this answer: it comes the moment the reply is
    // in, not at the next tick of a poll.
    request.SetOnDone(m_AdvancedOrderWake.Waker());
    // The done callback is set before this call, so even a very quick answer finds it in place.
    request.Start();
    return true;
}

// Shows the outcome of the order that StartAdvancedOrder sent. It does nothing while the request
// is not done, so an early or repeated wake-up does no harm.
void MainForm::ShowAdvancedOrderResult()
{
    if (!m_AdvancedOrderRequest->IsDone())
        return;
    thread_wrapper::advancedorderthread& request = *m_AdvancedOrderRequest;
    // The results are copied before TryFinish frees the request. The message box below runs its
    // own event loop, in which another order could be started and overwrite these fields.
    const std::string account = request.m_Account;
    const int status = request.m_Code;
    const std::string reply = request.m_Response;
    request.TryFinish();
    TIKOProClass& engine = m_Host.GetEngine();
    // A failed transfer and another status say the caller's default text: the
    // order may or may not have reached the exchange, only the list can tell.
    const OrderResultMessage result =
        OrderResultFor(OrderResultCallers::AdvancedOrder, status, reply, engine.IsSyariahAccount(account));
    // The account becomes the current one only if the result counts as sent, and before the
    // message opens, so the window already stands on it while the user reads.
    if (result.sent)
        engine.SetCurrentAccount(account);
    ModalPrompt::ShowMessage(wxString::FromUTF8(result.text), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
    // The form kept by RegisterAdvancedOrderCommands is destroyed only now, after the message is
    // closed, so its slow teardown does not delay the answer.
    m_EndedOrderForm.reset();
    // Without status 200 the lists are not fetched again here; the tables keep what they held.
    if (status != 200)
        return;
    RefreshOrderList(account);
    RefreshTradeList(account);
}

// Any state but Idle counts, so this stays true while a finished reply still waits for
// OnOrderListTimer to take it.
bool MainForm::IsOrderListOut() const
{
    return m_OrderListRequest->GetState() != thread_wrapper::thread_request::Idle;
}

bool MainForm::IsTradeListOut() const
{
    return m_TradeListRequest->GetState() != thread_wrapper::thread_request::Idle;
}

// Unpacks the order for StartAdvancedOrder and passes its answer on: false means the order was not
// sent because another is still out.
bool MainForm::SendAdvancedOrder(const AdvancedOrderArguments& order)
{
    return StartAdvancedOrder(order.account, order.command, order.expiry, order.price, order.volumeInLot,
                              order.stockCode, order.boardCode, order.autoBuySell,
                              order.autoBuySellPriceFrac);
}

// The main window is both the parent and the last service handed over, through which the form can
// send its order. The key lambda captures this window, so the form must not outlive it.
std::unique_ptr<AdvancedOrderDialog> MainForm::MakeAdvancedOrderDialog()
{
    TIKOProClass& engine = m_Host.GetEngine();
    return std::make_unique<AdvancedOrderDialog>(
        this,
        AdvancedOrderDialog::Services{OrderLayoutConcerns::Of(engine), engine.GetServers(),
                                      engine.GetSession(), m_Host.GetConfig(),
                                      [this](const wxKeyEvent& event) { return CommandOfKey(event); }, this});
}

// Makes the shared form on first use and hands out the same one afterwards. The released pointer
// is owned by the main window as its wx parent, which deletes its child windows, so callers must
// not delete it.
AdvancedOrderDialog& MainForm::GetAdvancedOrderDialog()
{
    if (m_AdvancedOrderDialog == nullptr)
        m_AdvancedOrderDialog = MakeAdvancedOrderDialog().release();
    return *m_AdvancedOrderDialog;
}

void MainForm::RegisterAdvancedOrderCommands()
{
    // A form of its own for each order: the ladders' form keeps whatever
    // half-filled order it holds, and no Market order's state carries over.
    SetSidePinCommandActions(5, 6,
                             [this](int side, const std::string& account)
                             {
                                 std::unique_ptr<AdvancedOrderDialog> dialog = MakeAdvancedOrderDialog();
                                 // A borrowed pointer that is valid only while the prompt runs. It
                                 // is cleared before the form is destroyed or moved, so it never
                                 // points at a dead form.
                                 m_OpenAdvancedOrderDialog = dialog.get();
                                 dialog->SetOrder(side, wxString::FromUTF8(account), "", "", 0);
                                 dialog->Centre();
                                 dialog->ShowPrompt();
                                 m_OpenAdvancedOrderDialog = nullptr;
                                 // Its teardown takes the GUI thread for tens of
                                 // milliseconds: it waits for the answer, which
                                 // would otherwise wait for it.
                                 if (IsAdvancedOrderOut())
                                     m_EndedOrderForm = std::move(dialog);
                             });
}

// Builds a GTC form with side and account filled in and the other fields empty, but does not show
// it. The caller decides on ownership: OpenGtcOrderDialog lets the form free itself, while the
// list panels keep the unique_ptr around a modal call. The clock and local address are passed as
// functions, so the form gets the value of the moment it asks.
std::unique_ptr<GTCOrderDialog> MainForm::MakeGtcOrderDialog(wxWindow* parent, int side,
                                                             const std::string& account)
{
    TIKOProClass& engine = m_Host.GetEngine();
    auto dialog = std::make_unique<GTCOrderDialog>(
        parent, GTCOrderDialog::Services{OrderLayoutConcerns::Of(engine), engine.GetServers(),
                                         engine.GetSession(), m_Host.GetConfig(),
                                         [this](const wxKeyEvent& event) { return CommandOfKey(event); },
                                         [this] { return m_ServerClock.Get(); }, engine.GetRequestJoiner(),
                                         &engine.GetReplies(),
                                         [&engine]
                                         {
                                             return engine.GetLocalIp();
                                         }});
    dialog->SetLabel("New GTC Order");
    dialog->SetOrder(side, wxString::FromUTF8(account), "", "", 0);
    dialog->Centre();
    return dialog;
}

// Shows the form without blocking, so several can be open at once. After release the form owns
// itself through FreeWhenEnded; the returned pointer must not be deleted, nor used once the form
// has ended.
GTCOrderDialog* MainForm::OpenGtcOrderDialog(int side, const std::string& account)
{
    GTCOrderDialog* dialog = MakeGtcOrderDialog(this, side, account).release();
    dialog->FreeWhenEnded();
    dialog->Show();
    return dialog;
}

void MainForm::RegisterGtcOrderCommands()
{
    SetSidePinCommandActions(
        33, 34, [this](int side, const std::string& account) { OpenGtcOrderDialog(side, account); });
}

// Builds a trailing form without showing it: side 0 makes the buy form, any other value the sell
// form. Pass freeWhenEnded as true only if the pointer will be released, as
// OpenTrailingOrderDialog does; with a unique_ptr still holding the form, it would be deleted
// twice.
std::unique_ptr<wxDialog> MainForm::MakeTrailingOrderDialog(wxWindow* parent, int side,
                                                            const std::string& account, bool freeWhenEnded)
{
    TIKOProClass& engine = m_Host.GetEngine();
    // The services are filled by position, so their order must match the struct. The callback near
    // the end fetches both lists for the account ordered on; if a fetch is already out, that
    // account waits its turn.
    const TrailingOrderController::Services services{OrderLayoutConcerns::Of(engine),
                                                     engine.GetServers(),
                                                     engine.GetSession(),
                                                     engine.GetAccountData(),
                                                     m_Host.GetConfig(),
                                                     [this] { return m_ServerClock.Get(); },
                                                     engine.GetRequestJoiner(),
                                                     &engine.GetReplies(),
                                                     [&engine] { return engine.GetLocalIp(); },
                                                     [this](const std::string& ordered)
                                                     {
                                                         RefreshOrderList(ordered);
                                                         RefreshTradeList(ordered);
                                                     },
                                                     {}};
    std::unique_ptr<wxDialog> made;
    if (side == 0)
    {
        auto dialog = std::make_unique<TrailingBuyDialog>(parent, services);
        dialog->SetLabel("New Trailing Buy Order");
        dialog->SetOrder(0, wxString::FromUTF8(account), "", 0, 0);
        if (freeWhenEnded)
            dialog->GetController().FreeWhenEnded();
        made = std::move(dialog);
    }
    else
    {
        auto dialog = std::make_unique<TrailingSellDialog>(parent, services);
        dialog->SetLabel("New Trailing Sell Order");
        dialog->SetOrder(1, wxString::FromUTF8(account), "", 0, 0);
        if (freeWhenEnded)
            dialog->GetController().FreeWhenEnded();
        made = std::move(dialog);
    }
    made->Centre();
    return made;
}

wxDialog* MainForm::OpenTrailingOrderDialog(int side, const std::string& account)
{
    wxDialog* shown = MakeTrailingOrderDialog(this, side, account, true).release();
    shown->Show();
    return shown;
}

void MainForm::RegisterTrailingOrderCommands()
{
    SetSidePinCommandActions(
        35, 36, [this](int side, const std::string& account) { OpenTrailingOrderDialog(side, account); });
}

// Registers how the two held-order list panels are made; no panel is created yet. The factories
// keep lambdas that hold this window and the engine by reference, so both must outlive them.
void MainForm::RegisterHeldOrderLists()
{
    TIKOProClass& engine = m_Host.GetEngine();
    const auto services = [this, &engine](bool gtc)
    {
        return HeldOrderListServices::Of(
            engine, [this](const wxKeyEvent& event) { return CommandOfKey(event); },
            [this, gtc](wxWindow& parent, int side, const std::string& account)
            {
                // Modal over the list; a send still out is the joiner's.
                std::unique_ptr<wxDialog> dialog;
                if (gtc)
                    dialog = MakeGtcOrderDialog(&parent, side, account);
                else
                    dialog = MakeTrailingOrderDialog(&parent, side, account, false);
                // Tells the list whether the form ended with OK. The unique_ptr destroys the form
                // on return, which is why the trailing form is made with freeWhenEnded false.
                return ModalPrompt::ShowModal(*dialog) == wxID_OK;
            });
    };
    PanelFactories& factories = m_Workspaces.GetPanelFactories();
    // Each new panel gets a fresh set of services, and the flag decides which form it opens: true
    // for GTC, false for trailing. The panel is a plain new because its wx parent deletes it.
    factories.Register(PanelKind::GTCOrderList,
                       InGridFont([services](PanelContext& context) -> CustomPanel*
                                  { return new GTCOrderList(context.parent, services(true)); },
                                  m_Host));
    factories.Register(PanelKind::TrailingOrderList,
                       InGridFont([services](PanelContext& context) -> CustomPanel*
                                  { return new TrailingOrderList(context.parent, services(false)); },
                                  m_Host));
}

// RegisterAdvancedOrderCommands asks this after its form has closed, to decide whether the form
// must be kept until the answer is shown.
bool MainForm::IsAdvancedOrderOut() const
{
    return m_AdvancedOrderRequest->GetState() != thread_wrapper::thread_request::Idle;
}
