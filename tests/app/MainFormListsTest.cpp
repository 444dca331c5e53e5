// The main window's order and trade lists and its advanced orders against
// the simulated broker: Account > Order List after the market-order terms
// and the PIN, one reply telling every order list of every page and floating
// window, a refresh asked while a reply is held, status-200 replies only
// read, what each advanced-order reply tells the user, and Account > Trade
// List and Trade History with one reply reloading every trade list and a
// saved page bringing both back.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/accounts/Accounts.h"
#include "engine/session/Session.h"
#include "orders/AmendDlg.h"
#include "orders/OrderList.h"
#include "panels/account/TradeHistory.h"
#include "panels/account/TradeList.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/PinPromptAnswer.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TimerTicks.h"
#include "transport/FetchFailure.h"
#include "transport/HttpTransport.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/CustomPanel.h"
#include "ui/InputPinDlg.h"
#include "ui/ListFailureLine.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/core/GridRowView.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"

namespace main_form_lists_test
{
// Drives a MainForm against a simulated broker and compares three things: the rows its panels
// show, the messages the user gets and the requests the broker received. The fixture logs in with
// a direct transfer, gives the reply to the engine and then wraps the order list factory, so that
// panels built later can be reached through m_Lists. A test usually scripts or holds the broker's
// next reply first, then triggers a refresh or simulated input, and pumps events until a condition
// holds. That order matters, because replies arrive while events are pumped and a reply scripted
// too late would miss its request.
constexpr const char* Regular = "0011D0001";
// The second account is more than another id: an advanced-order reply of 9 gives it a different
// message from the one Regular gets.
constexpr const char* Syariah = "0011S0002";
constexpr const char* Pin = "246810";

/// A panel that notes the state text its creator gives it.
class ParamPanel : public CustomPanel
{
public:
    // Keeps a reference to the caller's vector, so the vector must outlive the last SetParam call
    // on the panel.
    ParamPanel(wxWindow* parent, std::vector<std::string>& params) : CustomPanel(parent), m_Params(params) {}
    bool SetParam(const wxString& param) override
    {
        m_Params.push_back(param.utf8_string());
        return true;
    }

private:
    std::vector<std::string>& m_Params;
};

// The destructor body runs before the members are destroyed, so the form is taken down while the
// host, the message capture and the work directory still exist.
class MainFormListsTest : public SimBrokerTest
{
protected:
    // The order of steps matters: the engine is prepared first, the login reply then gives it a
    // session, the account list is loaded with that session, and the form is built once a current
    // account is set.
    MainFormListsTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body =
            R"({"user":"demo01","password":"Tickora#01","device_id":"4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b"})";
        // The reply's cookies are passed to ProcessLoginV3 below together with its body, so they
        // have to be captured here.
        login.captureCookies = true;
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        const HttpReply reply = PerformTransfer(login, transfer);
        EXPECT_EQ(engine.ProcessLoginV3(reply.body, reply.cookies, "demo01", ""), 1);
        EXPECT_EQ(engine.LoadAccList(), 1);
        // The PIN commands open their panels for the current account, which is why tests that call
        // RunPinCommand expect Regular.
        engine.SetCurrentAccount(Regular);
        m_Form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(1000, 600));
        // With the heartbeat timer stopped, its ticks cannot add work between a test's steps and
        // the counts it takes.
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->Show();
        PumpEvents();
        // Every order list the program builds is noted.
        PanelFactories& factories = m_Form->GetWorkspaces().GetPanelFactories();
        // Copied by value before Register replaces the entry. The wrapper below calls this copy;
        // looking the factory up again from inside it would find the wrapper itself and recurse.
        const PanelFactory build = *factories.Find(PanelKind::OrderList);
        factories.Register(PanelKind::OrderList,
                           [this, build](PanelContext& context)
                           {
                               CustomPanel* panel = build(context);
                               // Held as a weak reference, so a panel that is closed or destroyed
                               // with its page reads as null instead of dangling. The entries
                               // stand in the order the panels were built.
                               m_Lists.emplace_back(dynamic_cast<OrderList*>(panel));
                               return panel;
                           });
    }

    ~MainFormListsTest() override
    {
        // Destroying a top-level window is deferred by wxWidgets until events are processed, so
        // the pump below is what lets the form really go before the members it uses.
        m_Form->Destroy();
        PumpEvents();
    }

    // Counts what the broker has received so far under that name, not what is new. Tests note the
    // number before a step and compare with it afterwards.
    int Count(const std::string& request) const { return static_cast<int>(m_Sim.Received(request).size()); }

    /// The account each request of that name asked for, in order.
    std::vector<std::string> Accounts(const std::string& request) const
    {
        std::vector<std::string> accounts;
        for (const SimRequest& received : m_Sim.Received(request))
        {
            // The search text is 16 characters long, so at + 16 is the first character of the
            // value. The value is taken to the end of the body, which fits requests whose account
            // is the last field; in a withdraw body, where more fields follow, it would return
            // those too. A request without the field gives an empty string, which keeps the
            // positions aligned.
            const std::size_t at = received.body.find("brokerAccountId=");
            accounts.push_back(at == std::string::npos ? "" : received.body.substr(at + 16));
        }
        return accounts;
    }

    // Counts rows in the data table under its lock. The grid may show them a little later, so
    // tests that click or read cells wait on GetShownRows instead.
    static int Rows(OrderList& list)
    {
        DataTable::ScopedLock lock(list.GetOrderTable());
        return list.GetOrderTable().GetRowCount();
    }

    // True once neither an order list nor a trade list fetch is out, false if pumping gives up
    // first. It says nothing about the panels having redrawn, so callers still wait for the rows
    // they expect.
    bool Settled()
    {
        return PumpUntil([&] { return !m_Form->IsOrderListOut() && !m_Form->IsTradeListOut(); });
    }

    /// The Regular account's order list as the customer opens it beside
    /// other windows (one with a notebook of its own) on a new page, its PIN
    /// typed: shown with the account's seven orders, 210001 (open) first.
    OrderList* OrderListBesideOtherWindows()
    {
        // Set before the panel is added, because the prompt appears as a consequence of opening
        // the list and needs an answer waiting for it.
        AnswerPin(Pin);
        m_Form->NewWorkspace();
        IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
        page.AddCompanyProfile("BBRI");
        page.AddRunningTrade("");
        page.AddOrderList(Regular);
        // Needs exactly one order list built so far, so call this before a test opens another one.
        // Callers assert that the result is not null.
        if (m_Lists.size() != 1u || !Settled())
            return nullptr;
        OrderList* list = m_Lists.front();
        GridRowView& rows = list->GetGrid()->GetGridTable()->GetRowView();
        // Waits on the grid's view and not on the table, since the tests click on these rows next.
        // In this grid column 0 is the tick box, 1 the order number, 4 the stock, 6 the price and
        // 11 the status text.
        const bool shown =
            PumpUntil([&] { return rows.GetShownRows().size() == 7u && rows.GetCellText(0, 1) == "210001"; });
        return shown ? list : nullptr;
    }

    /// The next PIN prompt confirms `pin`.
    void AnswerPin(const std::string& pin)
    {
        // The PIN is captured by copy because the handler runs later, when the prompt is shown.
        // The cast to a reference throws if some other dialog comes up, so an unexpected dialog is
        // not answered as if it were the prompt.
        m_Capture.OnDialog([pin](wxDialog& dialog)
                           { return AnswerPinPrompt(dynamic_cast<InputPinDlg&>(dialog), pin); });
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    // Not owned through this pointer: the window is released by Destroy in the destructor, so it
    // must not be deleted elsewhere.
    MainForm* m_Form = nullptr;
    std::vector<wxWeakRef<OrderList>> m_Lists;
};

TEST_F(MainFormListsTest, AccountOrderListAsksTheTermsAndThePinThenListsTheAccountsOrders)
{
    int terms = 0;
    // Returning true accepts the terms. The counter shows that they were asked, and asked once, on
    // the way to the panel.
    m_Form->SetAdvancedOrderAgreementPrompt(
        [&](wxWindow&)
        {
            ++terms;
            return true;
        });
    m_Form->NewWorkspace();
    AnswerPin(Pin);
    // Command code 2 opens the order list, 3 the trade list and 8 the trade history. The panel
    // comes only after the PIN has been checked, hence the wait on m_Lists.
    m_Form->RunPinCommand(2);
    ASSERT_TRUE(PumpUntil([&] { return !m_Lists.empty(); }));
    EXPECT_EQ(terms, 1) << "the market-order terms first";
    EXPECT_EQ(Count("storePin"), 1);
    OrderList& list = *m_Lists.front();
    EXPECT_TRUE(PumpUntil([&] { return Rows(list) == 7; }));
    EXPECT_EQ(Accounts("viewOrder"), std::vector<std::string>{Regular}) << "the panel is the account's";
    EXPECT_TRUE(list.GetParam().StartsWith(wxString(Regular) + "["));
    EXPECT_EQ(Count("storePin"), 1) << "a verified account is not checked again";

    // Track Order opens its tracking on the current page, for the order's IDX number.
    std::vector<std::string> tracked;
    // Replaces the tracking factory for the rest of the test, so that the panel opened by the menu
    // does nothing except note the text it is given.
    m_Form->GetWorkspaces().GetPanelFactories().Register(PanelKind::OrderTracking, [&](PanelContext& context)
                                                         { return new ParamPanel(context.parent, tracked); });
    CustomGrid* grid = list.GetGrid();
    GridRowView& rows = grid->GetGridTable()->GetRowView();
    ASSERT_TRUE(PumpUntil([&] { return rows.GetShownRows().size() == 7u; }));
    // Stays -1 if no row is open, which the assertion after the loop catches before the row is
    // used in an event.
    int open = -1;
    for (int row = 0; row < static_cast<int>(rows.GetShownRows().size()); ++row)
        if (rows.GetCellText(row, 11) == "Open")
            open = row;
    ASSERT_GE(open, 0);
    // Stands in for the popup while it is in scope: instead of showing a menu it sends the window
    // the Track Order command at once. It must exist before the right click below.
    MenuPopup::ScopedHandler choose(
        [](wxWindow& window, wxMenu&, const wxPoint&)
        {
            wxCommandEvent item(wxEVT_MENU, OrderListUI::TrackOrderMenuId);
            window.GetEventHandler()->ProcessEvent(item);
        });
    // The event is built by hand and processed synchronously, so the tracked numbers can be
    // compared straight afterwards without pumping.
    wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, grid, open, 4, 40, 40);
    grid->GetEventHandler()->ProcessEvent(click);
    // The number expected is 8010000001, which withdraw requests carry as jsxId, and not the order
    // number 210001 that the row shows in column 1.
    EXPECT_EQ(tracked, std::vector<std::string>{"8010000001"});

    // The other account codes' panels are opened for the account too.
    std::vector<std::string> params;
    m_Form->GetWorkspaces().GetPanelFactories().Register(PanelKind::TradeList, [&](PanelContext& context)
                                                         { return new ParamPanel(context.parent, params); });
    m_Form->RunPinCommand(3);
    EXPECT_TRUE(PumpUntil([&] { return !params.empty(); }));
    EXPECT_EQ(params, std::vector<std::string>{Regular});
}

TEST_F(MainFormListsTest, OneReplyTellsTheOrderListsOfEveryPageAndFloatingWindow)
{
    TIKOProClass& engine = m_Host.m_Engine;
    // Marks the PIN as already verified, so the lists open without a prompt and no answer has to
    // be set up.
    engine.GetAccounts().SetPinValid(Regular, 1);
    m_Form->NewWorkspace();
    m_Form->GetCurrentWorkspacePage()->AddOrderList(Regular);
    m_Form->NewWorkspace();
    m_Form->GetCurrentWorkspacePage()->AddOrderList(Regular);
    // Switched on only after two lists are docked, so just the next one opens in a window of its
    // own.
    m_Host.m_Config.Update([](AppConfig::Values& values) { values.m_FloatOrderRelatedMenu = true; });
    m_Form->GetCurrentWorkspacePage()->AddOrderList(Regular);
    ASSERT_EQ(m_Lists.size(), 3u);
    ASSERT_TRUE(Settled());
    for (auto& list : m_Lists)
        EXPECT_TRUE(PumpUntil([&] { return Rows(*list) == 7; }));
    EXPECT_NE(wxGetTopLevelParent(m_Lists[2]), static_cast<wxWindow*>(m_Form)) << "the third one floats";
    // The first panel's request may still be out when the others ask. Their asks are folded into
    // one later fetch, so three panels cost two requests at most.
    EXPECT_LE(Count("viewOrder"), 2) << "asked while one was out: fetched once after it";

    // One more reply with two new orders: every list shows them.
    const int before = Count("viewOrder");
    // Neither id is among the seven orders already loaded, and a reply adds to the table instead
    // of replacing it: 7 + 2 = 9 rows.
    m_Sim.NextReply("viewOrder", 200,
                    R"({"id":"4000","data":["10:00:00","8400","BBRI","0",4600,10,10,0,"RG",1,"demo01",0]})"
                    "\n"
                    R"({"id":"4001","data":["10:01:00","8401","BBRI","1",4610,10,10,0,"RG",1,"demo01",0]})"
                    "\n");
    m_Form->RefreshOrderList(Regular);
    ASSERT_TRUE(Settled());
    // One request serves three lists; a fetch per panel would raise the count by three.
    EXPECT_EQ(Count("viewOrder"), before + 1);
    for (auto& list : m_Lists)
        EXPECT_TRUE(PumpUntil([&] { return Rows(*list) == 9; }));

    // A reply that is not status 200 is not read, and the lists are still told.
    m_Sim.NextReply("viewOrder", 500,
                    R"({"id":"5000","data":["10:02:00","8500","BBRI","0",4600,10,10,0,"RG",1,"demo01",0]})"
                    "\n");
    // Puts an order into the engine directly, without a refresh telling the lists. The failed
    // refresh that follows is what makes them show it: 9 + 1 = 10 rows, where reading the 500
    // reply's order too would make 11.
    engine.ProcessOrderList(
        Regular, R"({"id":"5001","data":["10:03:00","8501","ASII","0",5200,1,1,0,"RG",1,"demo01",0]})"
                 "\n");
    m_Form->RefreshOrderList(Regular);
    ASSERT_TRUE(Settled());
    for (auto& list : m_Lists)
        EXPECT_TRUE(PumpUntil([&] { return Rows(*list) == 10; })) << "the order read meanwhile is shown";
    DataTable& table = OrderListData::FindOrCreateTable(engine.GetAccountData(), Regular)->Table;
    // FindRow returns a pointer into the table, so the lock is held across the lookup and the
    // comparison.
    DataTable::ScopedLock lock(table);
    EXPECT_EQ(table.FindRow("5000"), nullptr) << "the 500 reply's body is never read";
}

TEST_F(MainFormListsTest, TheMenusWithdrawSendsTheOrderRightClickedWhateverAReloadPutsAtItsRow)
{
    OrderList* shown = OrderListBesideOtherWindows();
    ASSERT_NE(shown, nullptr);
    OrderList& list = *shown;
    CustomGrid& grid = *list.GetGrid();
    GridRowView& rows = grid.GetGridTable()->GetRowView();
    // Finds an order's current row by its number, since a reload can move it; gives -1 while the
    // order is not shown.
    const auto rowOf = [&](const std::string& number)
    {
        for (int row = 0; row < static_cast<int>(rows.GetShownRows().size()); ++row)
            if (rows.GetCellText(row, 1) == number)
                return row;
        return -1;
    };
    // Order A, open, sorted first by its number.
    ASSERT_EQ(rowOf("210001"), 0);

    // The question names the order as its row shows it.
    const auto question = [&](int row)
    {
        // Always writes "Buy", so it suits buy orders only, which both orders used in this test
        // are.
        return "Are you sure?\nOrder " + rows.GetCellText(row, 1) + ": Buy " + rows.GetCellText(row, 4) +
               " at " + rows.GetCellText(row, 6);
    };
    // Kept as text before the reload, because afterwards row 0 holds a different order and asking
    // again would describe that one.
    const std::string questionA = question(0);
    EXPECT_EQ(questionA, "Are you sure?\nOrder 210001: Buy BMRI at 6525");

    // While the question is up, the customer's new order arrives and sorts above A.
    int questions = 0;
    std::vector<std::string> asked;
    m_Capture.WhileShown(
        [&](const MessageBoxCapture::Message& message)
        {
            // The text is tested first, so other messages do not count as questions. From the
            // second question on the handler does nothing, which keeps the reload to the first
            // one.
            if (message.text.rfind("Are you sure?", 0) != 0 || ++questions > 1)
                return;
            asked.push_back(message.text);
            // 200001 sorts below 210001 in number and so takes row 0, pushing the right-clicked
            // order to row 1. A withdraw that went by row instead of by order would now send the
            // wrong one.
            m_Sim.NextReply("viewOrder", 200,
                            R"({"id":"200001","data":["10:00:00","8020000001","BBRI",0,4600,10,10,0,"RG",1,)"
                            R"("demo01",0]})"
                            "\n");
            m_Form->RefreshOrderList(Regular);
            // Waits inside the message handler, so the reload has reached the grid before the
            // question is answered.
            EXPECT_TRUE(PumpUntil([&] { return rowOf("200001") == 0 && rowOf("210001") == 1; }));
        });
    // A real right click on the row's stock, and "Withdraw" chosen on the menu shown.
    const auto withdrawAt = [&](int row)
    {
        // Created before the click so that it is ready when the menu opens.
        MenuChoice choice("Withdraw");
        CustomerInput::RightClickAt(CellOnScreen(grid, row, 4));
        EXPECT_TRUE(PumpUntil([&] { return choice.Chosen(); }));
    };
    withdrawAt(0);
    ASSERT_TRUE(PumpUntil([&] { return questions == 1; }));
    EXPECT_EQ(asked, std::vector<std::string>{questionA}) << "the order right-clicked";
    ASSERT_TRUE(PumpUntil([&] { return !list.IsWithdrawing(); }));

    const std::vector<SimRequest> withdraws = m_Sim.Received("orderWithdraw");
    ASSERT_EQ(withdraws.size(), 1u);
    // The account is followed by & because more fields come after it; the order number and jsxId
    // checked next both belong to the order clicked, although row 0 is now another order.
    EXPECT_NE(withdraws[0].body.find("brokerAccountId=0011D0001&"), std::string::npos) << withdraws[0].body;
    EXPECT_NE(withdraws[0].body.find("&orderId=210001&jsxId=8010000001"), std::string::npos)
        << withdraws[0].body;
    EXPECT_EQ(m_Capture.Messages().back().text, "Withdraw Success");

    // The new order matches under the question: picked before it, it is not sent, and the customer is told.
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(PumpUntil([&] { return rowOf("200001") == 0 && rows.GetCellText(0, 11) == "Open"; }));
    const std::string questionB = question(0);
    m_Capture.WhileShown(
        [&](const MessageBoxCapture::Message& message)
        {
            if (message.text.rfind("Are you sure?", 0) != 0)
                return;
            asked.push_back(message.text);
            // Same id, so the existing row is updated and not added. The quantities go from 10,
            // 10, 0 to 10, 0, 10 and the status from 1 to 2, after which the row no longer reads
            // "Open".
            m_Sim.NextReply("viewOrder", 200,
                            R"({"id":"200001","data":["10:00:00","8020000001","BBRI",0,4600,10,0,10,"RG",2,)"
                            R"("demo01",0]})"
                            "\n");
            m_Form->RefreshOrderList(Regular);
            EXPECT_TRUE(PumpUntil([&] { return rows.GetCellText(rowOf("200001"), 11) != "Open"; }));
        });
    // Taken before the click: the question and the refusal are two messages, so the wait below
    // ends at told + 2.
    const std::size_t told = m_Capture.Messages().size();
    withdrawAt(0);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == told + 2 && !list.IsWithdrawing(); }));
    EXPECT_EQ(asked, (std::vector<std::string>{questionA, "Are you sure?\nOrder 200001: Buy BBRI at 4600"}));
    EXPECT_EQ(asked.back(), questionB);
    EXPECT_EQ(m_Capture.Messages().back().text, "Order 200001 Is No Longer Open And Was Not Withdrawn");
    // The single withdraw is the one sent earlier for 210001; refusing 200001 added none.
    EXPECT_EQ(m_Sim.Received("orderWithdraw").size(), 1u);
}

TEST_F(MainFormListsTest, AnAmendAndAWithdrawGoOutOnTheCustomersOkAndTheirAnswersComeWithoutATimer)
{
    OrderList* shown = OrderListBesideOtherWindows();
    ASSERT_NE(shown, nullptr);
    OrderList& list = *shown;
    CustomGrid& grid = *list.GetGrid();
    GridRowView& rows = grid.GetGridTable()->GetRowView();
    ASSERT_EQ(rows.GetCellText(0, 1), "210001") << "the open order the customer amends and withdraws";
    // Acts on row 0, so the order to be changed must be sorted first whenever this is called.
    const auto choose = [&](const char* item)
    {
        MenuChoice choice(item);
        CustomerInput::RightClickAt(CellOnScreen(grid, 0, 4));
        EXPECT_TRUE(PumpUntil([&] { return choice.Chosen(); }));
    };

    // Amend: a new price typed, Amend clicked, "Are you sure?" answered OK.
    m_Sim.HoldNext("orderAmend");
    // Turns null when the dialog is destroyed, which lets the test tell a hidden dialog from a
    // deleted one.
    wxWeakRef<wxDialog> ended;
    bool outBeforeItEnded = false;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            auto* amend = dynamic_cast<AmendDlg*>(&dialog);
            // Any other dialog is cancelled. The cast keeps both returns of the lambda an int, as
            // its deduced return type requires.
            if (amend == nullptr)
                return static_cast<int>(wxID_CANCEL);
            EXPECT_TRUE(ShowOnScreen(*amend));
            EXPECT_TRUE(CustomerInput::Type(*amend->m_NewPriceText, "6550"));
            // Moves the focus out of the price field before the button is clicked.
            CustomerInput::Press(WXK_TAB);
            CustomerInput::Click(*amend->m_AmendButton);
            // Still in its handler, the dialog not yet ended for its caller.
            outBeforeItEnded = PumpUntil([&] { return m_Sim.Held("orderAmend") == 1; });
            ended = amend;
            return amend->GetReturnCode();
        });
    choose("Amend");
    EXPECT_TRUE(outBeforeItEnded) << "the amendment went out on the click, before its dialog was taken down";
    // The dialog is hidden but must still exist here, since the reply has not been released yet.
    ASSERT_TRUE(ended) << "its teardown waits for the answer";
    EXPECT_FALSE(ended->IsShown());
    m_Sim.Release("orderAmend");
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().back().text == "Request Sent Successfully"; }));
    EXPECT_TRUE(PumpUntil([&] { return !ended; })) << "the dialog goes once the answer is told";
    // 6550 is the price typed in the dialog; the volume of 10 was not touched by the test.
    EXPECT_NE(m_Sim.Received("orderAmend").at(0).body.find("&price=6550&volume=10&"), std::string::npos);

    // Withdraw: the question answered OK sends it at once, and its answer needs no tick either.
    ASSERT_TRUE(Settled());
    // The amendment may reload the list, and the withdraw below clicks row 0, so the order has to
    // be back there and open first.
    ASSERT_TRUE(
        PumpUntil([&] { return rows.GetCellText(0, 1) == "210001" && rows.GetCellText(0, 11) == "Open"; }));
    // Counts ticks of the withdraw queue's timer from here on, so it must be created before the
    // menu choice.
    const TimerTicks queue(list, OrderListUI::WithdrawQueueTimerId);
    choose("Withdraw");
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().back().text == "Withdraw Success"; }));
    EXPECT_EQ(queue.Count(), 0) << "neither the withdraw nor its answer waited for the queue's timer";
    EXPECT_EQ(m_Sim.Received("orderWithdraw").size(), 1U);
}

TEST_F(MainFormListsTest, AnAccountPickedShowsNoneOfTheOthersOrdersAndAFailedFetchIsSaid)
{
    OrderList* shown = OrderListBesideOtherWindows();
    ASSERT_NE(shown, nullptr);
    OrderList& list = *shown;
    GridRowView& rows = list.GetGrid()->GetGridTable()->GetRowView();
    const auto orderNumbers = [&]
    {
        std::vector<std::string> numbers;
        for (int row = 0; row < static_cast<int>(rows.GetShownRows().size()); ++row)
            numbers.push_back(rows.GetCellText(row, 1));
        return numbers;
    };
    // Saved while the first account's rows are shown; the second case expects exactly these back.
    const std::vector<std::string> regular = orderNumbers();
    // The customer picks an account in the panel's picker: typed, then Return.
    const auto pick = [&](const std::string& account)
    {
        CustomerInput::Click(*list.m_AccountCombo);
        // Keys pressed before the picker has the focus or its popup is open would go elsewhere.
        EXPECT_TRUE(PumpUntil(
            [&] { return IsFocusInWindow(list.m_AccountCombo) || list.m_AccountCombo->IsPopupShown(); }));
        for (const char key : account)
            CustomerInput::Press(key);
        CustomerInput::Press(WXK_RETURN);
    };
    struct Case
    {
        const char* account;
        int status;
        const char* reply;
        // Text the failure line has to contain somewhere after its lead.
        std::string said;
        /// The rows the panel shows then: none, or the account's own from an earlier fetch.
        bool earlierRows;
    };
    // The order of the cases counts: the second returns to Regular, so it needs the rows fetched
    // at the start and the switch made by the first.
    const Case cases[] = {
        // Another account, its PIN typed, whose list fails: none of the first's orders stay.
        {Syariah, 500, "Internal Server Error", FetchFailure::Status(500), false},
        // Back to the first, whose list comes unreadable: its own earlier rows stay, said to be stale.
        {Regular, 200, "<html><body>Bad Gateway</body></html>\n", FetchFailure::Unreadable(), true},
    };
    // One answer is enough, because Regular's PIN was verified when the list was opened and only
    // Syariah still has to be confirmed.
    AnswerPin(Pin);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.account);
        const int lists = Count("viewOrder");
        m_Sim.NextReply("viewOrder", c.status, c.reply);
        pick(c.account);
        // Both conditions are needed. The second case begins with the line still failing from the
        // first, so a failing line alone would not show that a new request had gone out.
        ASSERT_TRUE(
            PumpUntil([&] { return Count("viewOrder") > lists && list.GetFailureLine().IsFailing(); }));
        EXPECT_TRUE(Settled());
        EXPECT_EQ(list.m_AccountCombo->GetValue().utf8_string(), c.account)
            << "the picker names the rows' account";
        EXPECT_EQ(list.GetAccount(), c.account);
        // Empty for Syariah, which has no earlier fetch to fall back on; the saved numbers for
        // Regular.
        EXPECT_TRUE(PumpUntil(
            [&] { return orderNumbers() == (c.earlierRows ? regular : std::vector<std::string>{}); }));
        const std::string said = list.GetFailureLine().GetLabel().utf8_string();
        // A search with rfind from position 0 can only match at the start, so this checks that the
        // label begins with the lead.
        EXPECT_EQ(said.rfind(ListFailureLine::Lead, 0), 0U) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // The stale wording has to appear exactly when old rows are kept, and to be absent when
        // the grid is empty.
        EXPECT_EQ(said.find(ListFailureLine::Stale) != std::string::npos, c.earlierRows) << said;
        EXPECT_TRUE(list.GetFailureLine().IsShownOnScreen());
    }
    EXPECT_EQ(Accounts("viewOrder").back(), Regular);
}

TEST_F(MainFormListsTest, WithdrawSelectedSendsTheOrdersTickedWhenPressedThoughAReloadUntickedThem)
{
    OrderList* shown = OrderListBesideOtherWindows();
    ASSERT_NE(shown, nullptr);
    OrderList& list = *shown;
    CustomGrid& grid = *list.GetGrid();
    GridRowView& rows = grid.GetGridTable()->GetRowView();

    // The customer ticks open order A and presses Withdraw Selected.
    wxUIActionSimulator mouse;
    // Column 0 holds the tick box of row 0, which is order 210001.
    mouse.MouseMove(CellOnScreen(grid, 0, 0));
    PumpEvents();
    mouse.MouseClick();
    bool ticked = false;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            rows.GetCellValue(0, 0, &ticked);
            return ticked;
        }));
    // Under the question a reply reloads the list, which comes back unticked.
    m_Capture.WhileShown(
        [&](const MessageBoxCapture::Message& message)
        {
            if (message.text != "Are you sure?")
                return;
            const int lists = Count("viewOrder");
            m_Form->RefreshOrderList(Regular);
            // Waits for a new request as well as for the PIN check to end, because the latter is
            // false before the refresh has started too.
            EXPECT_TRUE(PumpUntil([&] { return Count("viewOrder") > lists && !list.IsCheckingPin(); }));
            EXPECT_TRUE(PumpUntil(
                [&]
                {
                    // Starts as true, so a cell value that is not written counts as still ticked
                    // and the wait goes on.
                    bool still = true;
                    rows.GetCellValue(0, 0, &still);
                    return !still;
                }));
        });
    const wxRect button = list.m_WithdrawSelectedButton->GetScreenRect();
    // Aims at the middle of the button: its top left corner on the screen plus half its width and
    // height.
    mouse.MouseMove(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    PumpEvents();
    mouse.MouseClick();
    // The batch goes out at once and may be over by the next look.
    ASSERT_TRUE(PumpUntil([&] { return Count("orderWithdraw") > 0 && !list.IsWithdrawing(); }));
    const std::vector<SimRequest> withdraws = m_Sim.Received("orderWithdraw");
    ASSERT_EQ(withdraws.size(), 1u);
    EXPECT_NE(withdraws[0].body.find("&orderId=210001&jsxId=8010000001"), std::string::npos)
        << withdraws[0].body;
}

TEST_F(MainFormListsTest, ARefreshAskedWhileAReplyIsHeldFetchesTheLastAccountAskedAfterIt)
{
    m_Sim.HoldNext("viewOrder");
    m_Form->RefreshOrderList(Regular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("viewOrder") == 1; }));
    // Asked while the first reply is held, then replaced by the ask on the next line. Just one ask
    // is remembered, so no order list request for Syariah goes out.
    m_Form->RefreshOrderList(Syariah);
    m_Form->RefreshOrderList(Regular);
    // Order and trade lists wait independently: a trade list request still goes out while the
    // order list's reply is held.
    m_Sim.HoldNext("viewTradeDone");
    m_Form->RefreshTradeList(Regular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("viewTradeDone") == 1; }));
    m_Form->RefreshTradeList(Syariah);
    EXPECT_EQ(Count("viewOrder"), 1) << "nothing more goes out while the reply is held";
    m_Sim.Release("viewOrder");
    m_Sim.Release("viewTradeDone");
    ASSERT_TRUE(Settled());
    // The first entry is the held request and the second the last ask made meanwhile. For trades
    // the last ask was Syariah, so its list ends with that account.
    EXPECT_EQ(Accounts("viewOrder"), (std::vector<std::string>{Regular, Regular}));
    EXPECT_EQ(Accounts("viewTradeDone"), (std::vector<std::string>{Regular, Syariah}));
}

TEST_F(MainFormListsTest, EachAdvancedOrderReplySaysWhatBecameOfTheOrder)
{
    TIKOProClass& engine = m_Host.m_Engine;
    const std::string S9 = "Transaksi anda ditolak karena dana tidak mencukupi. \n Apabila transaksi tetap "
                           "dilaksanakan maka tidak sesuai dengan prinsip syariah";
    struct Case
    {
        const char* reply;
        int status;
        const char* account;
        // Compared as the start of the message shown, so the text may go on after it.
        std::string message;
        bool current; // the order's account became the current one
        // Whether the reply led to one new fetch of the order list and one of the trade list.
        bool refreshed;
    };
    // Trailing line breaks do not matter. A plain 0 means sent; 9 and -512 are refusals for lack
    // of limit, with 9 worded by account; 12 is an amendment. Empty or non-numeric text sends the
    // user to the order list and still refreshes. Under status 500 even a 0 does not count as
    // sent, and nothing is refreshed.
    const Case cases[] = {
        {"0\r\n", 200, Syariah, "Order Sent. Please refresh your order list.", true, true},
        {"", 200, Syariah, "Please check your Order List.", false, true},
        {"9", 200, Regular, "Not Enough Trading Limit", false, true},
        {"9", 200, Syariah, S9, false, true},
        {"-512", 200, Regular, "Not Enough Trading Limit", false, true},
        {"12\r\n", 200, Regular, "Amending Order", false, true},
        {"abc", 200, Syariah, "Please check your Order List.", false, true},
        {"0", 500, Syariah, "Please check your Order List.", false, false},
    };
    for (const Case& c : cases)
    {
        // Puts the current account back after a case that changed it. Settling next keeps the
        // previous case's fetches out of the counts taken below.
        engine.SetCurrentAccount(Regular);
        ASSERT_TRUE(Settled());
        const std::size_t shown = m_Capture.Messages().size();
        const int lists = Count("viewOrder");
        const int trades = Count("viewTradeDone");
        m_Sim.NextReply("orderAdvanced", c.status, c.reply);
        ASSERT_TRUE(m_Form->StartAdvancedOrder(c.account, 0, 0, 4600, 10, "BBRI", "RG", 0, 0));
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > shown; })) << c.reply;
        const MessageBoxCapture::Message& message = m_Capture.Messages().back();
        EXPECT_EQ(message.text.substr(0, c.message.size()), c.message) << c.reply;
        EXPECT_EQ(message.caption, "Message") << c.reply;
        EXPECT_EQ(engine.GetAccounts().GetCurrentAccount(), c.current ? c.account : Regular) << c.reply;
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Count("viewOrder"), lists + (c.refreshed ? 1 : 0)) << c.reply;
        EXPECT_EQ(Count("viewTradeDone"), trades + (c.refreshed ? 1 : 0)) << c.reply;
        // Without a refresh the last request would still be the one of the case before, so there
        // is nothing to compare.
        if (c.refreshed)
        {
            EXPECT_EQ(Accounts("viewOrder").back(), c.account);
        }
    }

    // One order at a time.
    m_Sim.HoldNext("orderAdvanced");
    ASSERT_TRUE(m_Form->StartAdvancedOrder(Regular, 0, 0, 4600, 10, "BBRI", "RG", 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("orderAdvanced") == 1; }));
    // Refused with false while the first order's reply is held, and accepted again only once that
    // order is no longer out.
    EXPECT_FALSE(m_Form->StartAdvancedOrder(Regular, 1, 0, 4600, 10, "BBRI", "RG", 0, 0));
    m_Sim.Release("orderAdvanced");
    EXPECT_TRUE(PumpUntil([&] { return !m_Form->IsAdvancedOrderOut(); }));
}
TEST_F(MainFormListsTest, AccountTradeListAndTradeHistoryOpenAndOneReplyReloadsEveryTradeList)
{
    TIKOProClass& engine = m_Host.m_Engine;
    engine.GetAccounts().SetPinValid(Regular, 1);
    PanelFactories& factories = m_Form->GetWorkspaces().GetPanelFactories();
    std::vector<wxWeakRef<TradeList>> lists;
    std::vector<wxWeakRef<TradeHistory>> histories;
    // Copied before the entry is replaced, so the wrapper calls the real factory and not itself.
    const PanelFactory buildList = *factories.Find(PanelKind::TradeList);
    // The wrapper refers to a local vector of this test, so no trade list may be built through it
    // after the test body has ended.
    factories.Register(PanelKind::TradeList,
                       [&lists, buildList](PanelContext& context)
                       {
                           CustomPanel* panel = buildList(context);
                           lists.emplace_back(dynamic_cast<TradeList*>(panel));
                           return panel;
                       });
    const PanelFactory buildHistory = *factories.Find(PanelKind::TradeHistory);
    factories.Register(PanelKind::TradeHistory,
                       [&histories, buildHistory](PanelContext& context)
                       {
                           CustomPanel* panel = buildHistory(context);
                           histories.emplace_back(dynamic_cast<TradeHistory*>(panel));
                           return panel;
                       });
    const auto trades = [](TradeList& list)
    {
        DataTable::ScopedLock lock(list.GetTradeTable());
        return list.GetTradeTable().GetRowCount();
    };

    // Account > "&Trade List" (PIN code 3) on one page, two more on another, one floating.
    m_Form->NewWorkspace();
    m_Form->RunPinCommand(3);
    ASSERT_TRUE(PumpUntil([&] { return !lists.empty(); }));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(PumpUntil([&] { return trades(*lists[0]) == 3; }));
    EXPECT_EQ(Accounts("viewTradeDone"), std::vector<std::string>{Regular});
    m_Form->NewWorkspace();
    m_Form->GetCurrentWorkspacePage()->AddTradeList(Regular);
    m_Host.m_Config.Update([](AppConfig::Values& values) { values.m_FloatOrderRelatedMenu = true; });
    m_Form->GetCurrentWorkspacePage()->AddTradeList(Regular);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_NE(wxGetTopLevelParent(lists[2]), static_cast<wxWindow*>(m_Form)) << "the third one floats";
    ASSERT_TRUE(Settled());

    // One reply with a new trade: every list, on every page and floating, shows it once.
    m_Sim.NextReply("viewTradeDone", 200,
                    R"({"data":["690001","10:00:00","BBRI",4600,2,1]})"
                    "\n");
    m_Form->RefreshTradeList(Regular);
    ASSERT_TRUE(Settled());
    for (auto& list : lists)
        EXPECT_TRUE(PumpUntil([&] { return trades(*list) == 4; }));

    // Account > "Trade History" (PIN code 8): the current account's history.
    m_Form->RunPinCommand(8);
    ASSERT_TRUE(PumpUntil([&] { return !histories.empty(); }));
    EXPECT_TRUE(PumpUntil([&] { return !histories[0]->IsFetching(); }));
    EXPECT_EQ(Accounts("viewHistoryTrade"), std::vector<std::string>{Regular});
    EXPECT_EQ(histories[0]->GetParam(), Regular);
    {
        DataTable::ScopedLock lock(histories[0]->GetHistoryTable());
        EXPECT_EQ(histories[0]->GetHistoryTable().GetRowCount(), 31);
    }

    // The page saved and opened again: both kinds come back for their account.
    IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
    page.SetLayoutPath("trades.kxw");
    ASSERT_TRUE(page.SaveWorkspace());
    // The saved page stays open, so its panels keep their places in the vectors and the restored
    // ones are appended.
    m_Form->NewWorkspace();
    m_Form->GetCurrentWorkspacePage()->LoadWorkspace("trades.kxw");
    EXPECT_TRUE(PumpUntil([&] { return !m_Form->GetCurrentWorkspacePage()->IsLoading(); }));
    // The page added two trade lists and one history, the floating list included, so 3 + 2 = 5
    // lists and 1 + 1 = 2 histories.
    ASSERT_TRUE(PumpUntil([&] { return lists.size() == 5u && histories.size() == 2u; }));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(PumpUntil([&] { return !histories[1]->IsFetching(); }));
    EXPECT_EQ(histories[1]->GetParam(), Regular);
    // Indexes 0 to 2 are the panels from before the save; 3 and 4 are the restored ones.
    for (std::size_t restored = 3; restored < 5; ++restored)
    {
        EXPECT_EQ(lists[restored]->GetAccount(), Regular);
        EXPECT_TRUE(PumpUntil([&] { return trades(*lists[restored]) == 4; }));
    }
}
TEST_F(MainFormListsTest, ATradeListThatFailsSaysSoAndShowsOnlyItsOwnAccountsRows)
{
    TIKOProClass& engine = m_Host.m_Engine;
    // Both PINs are marked valid, so changing the panel's account later brings up no prompt.
    engine.GetAccounts().SetPinValid(Regular, 1);
    engine.GetAccounts().SetPinValid(Syariah, 1);
    m_Form->NewWorkspace();
    IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
    page.AddTradeList(Regular);
    page.AddTradeHistory(Regular);
    PumpEvents();
    TradeList& list = *PanelsOf<TradeList>(page).front();
    const auto trades = [&list]
    {
        DataTable::ScopedLock lock(list.GetTradeTable());
        return list.GetTradeTable().GetRowCount();
    };
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(PumpUntil([&] { return trades() == 3; })) << "0011D0001's trades";

    // Another account's list fails: none of 0011D0001's trades under its id.
    m_Sim.NextReply("viewTradeDone", 500,
                    R"({"data":["690001","10:00:00","BBRI",4600,2,1]})"
                    "\n");
    list.SelectAccount(Syariah);
    // Two in total: the fetch made when the list opened and the one for the newly chosen account.
    ASSERT_TRUE(PumpUntil([&] { return Count("viewTradeDone") == 2; }));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(PumpUntil([&] { return list.GetFailureLine().IsFailing(); }));
    EXPECT_EQ(trades(), 0);
    // Compared whole, which also shows that nothing about stale rows is added when there are none
    // to keep.
    EXPECT_EQ(list.GetFailureLine().GetLabel(), "The fetch failed. The server answered with status 500.");

    // Its list comes; a later failure keeps those rows, and says they are stale.
    m_Form->RefreshTradeList(Syariah);
    ASSERT_TRUE(Settled());
    // Requires rows as well as a cleared failure, because the count taken next must be above zero
    // for the later check to prove that rows were kept.
    ASSERT_TRUE(PumpUntil([&] { return !list.GetFailureLine().IsFailing() && trades() > 0; }));
    const int syariah = trades();
    // Makes the next fetch fail without a scripted status, unlike the 500 above, and now with rows
    // of the same account already shown.
    m_Sim.CloseNext("viewTradeDone");
    m_Form->RefreshTradeList(Syariah);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(PumpUntil([&] { return list.GetFailureLine().IsFailing(); }));
    EXPECT_EQ(trades(), syariah);
    const std::string said = list.GetFailureLine().GetLabel().utf8_string();
    EXPECT_EQ(said.rfind(ListFailureLine::Lead, 0), 0u) << said;
    EXPECT_NE(said.find(ListFailureLine::Stale), std::string::npos) << said;
}
} // namespace main_form_lists_test
