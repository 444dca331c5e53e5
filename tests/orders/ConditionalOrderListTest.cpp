// The conditional-order list against the simulated broker, on a real
// display: demo01's conditional orders after the trading PIN, the menu's
// label, Add, Clone and Edit through the dialog's answer, the switch and its
// equal-operator refusal, delete, the "Chk" label, the bulk switch, a
// closed connection, and the screenshot.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "orders/ConditionalOrderList.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "transport/HttpTransport.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/MenuPopup.h"

namespace conditional_order_list_test
{
// Two accounts of the same login with separate lists of orders: five on this one, six on the
// other.
constexpr const char* Regular = "0011D0001";
constexpr const char* Syariah = "0011S0002";
constexpr const char* Pin = "246810";
// The orders sorted by "Created Time": 101 .. 105 (105 executed, 104
// inactive) and 201 .. 206 (206 inactive, with the equal operator).
constexpr int kActiveRow = 0;
// Row numbers count from 0 in the sorted list, so order 104 is row 3 on the first account and
// order 206 is row 5 on the second.
constexpr int kInactiveRow = 3;
constexpr int kEqualRow = 5;

// Puts the list in a frame of its own, logged in on the simulated broker with both PINs already
// stored. The order dialog is replaced by a callback that records how it was opened and answers at
// once with m_Answer, so a test controls the order without touching a real dialog.
class ConditionalOrderListTest : public LoginSimFixture
{
protected:
    void SetUp() override
    {
        login3thread worker;
        // Each step needs the one before: the login, then the account list, then a PIN for each
        // account. A failure stops SetUp and leaves m_Frame null for TearDown.
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        // Storing the PINs here lets the lists load without a prompt. It also accounts for the two
        // storePin requests that the first test counts.
        ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
        ASSERT_EQ(m_Engine.StorePin(Syariah, Pin), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Conditional Order", wxPoint(30, 30), wxSize(1100, 330));
        m_Panel = new ConditionalOrderList(
            m_Frame,
            ConditionalOrderList::Services{
                m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
                m_Engine.GetAccountData(), m_Engine.GetRequestJoiner(),
                m_Engine.GetDisplay().GetNumberLocale(),
                [this](wxWindow&, const ConditionalOrderPreset& preset,
                       const ConditionalOrderList::OnOrder& onOrder) -> std::unique_ptr<wxDialog>
                {
                    // Recorded before the answer is looked at, so a cancelled dialog leaves its
                    // preset too.
                    m_Presets.push_back(preset);
                    // With an answer set, the order is handed over before the callback returns.
                    // Without one, the customer has cancelled. The null result means that there is
                    // no dialog to show.
                    if (m_Answer)
                        onOrder(*m_Answer);
                    return nullptr;
                },
                []
                {
                    return true;
                }});
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        m_Panel->ApplyTheme("Dark");
        PumpEvents();
    }

    void TearDown() override
    {
        // Null when the login failed. The events are pumped so that the frame and the panel in it
        // are gone before the engine they use.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    CustomGrid* Grid() const { return m_Panel->GetGrid(); }
    GridRowView& Rows() const { return Grid()->GetGridTable()->GetRowView(); }
    std::string Cell(int row, int column) const { return Rows().GetCellText(row, column); }

    // Waits for the panel's background request to finish. It returns false when the wait runs out,
    // so callers assert on it.
    bool Idle()
    {
        return PumpUntil([this] { return !m_Panel->IsBusy(); });
    }
    /// Loads the account and waits until `count` orders show.
    bool Load(int count, const char* account = Regular)
    {
        // Setting the account starts a request, even when the account is the same, so the tests
        // also call Load() to fetch the list again after a change.
        m_Panel->SetParam(account);
        return Idle() && PumpUntil(
                             [&]
                             {
                                 // The shown rows are refreshed on each try, because the grid's
                                 // view can lag behind the data that has arrived.
                                 Grid()->StartRefresh();
                                 return static_cast<int>(Rows().GetShownRows().size()) == count;
                             });
    }
    // Right-clicks a row and picks a menu item without opening a real popup, which would wait for
    // the mouse. The handler is scoped, so it must stay alive until the click has been processed.
    void Menu(int row, int item)
    {
        MenuPopup::ScopedHandler choose(
            [item](wxWindow&, wxMenu& menu, const wxPoint&)
            {
                wxCommandEvent chosen(wxEVT_MENU, item);
                menu.ProcessEvent(chosen);
            });
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, Grid(), row, 3, 40, 40);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }
    void Click(int id)
    {
        // Any id other than ID_ADD clicks the bulk switch. The cast gives both branches of the
        // expression one type.
        wxWindow* button = id == ConditionalOrderListUI::ID_ADD ? static_cast<wxWindow*>(m_Panel->m_AddButton)
                                                                : m_Panel->m_ActivateSelectedButton;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    // A left click in column 0 switches that row's mark.
    void ClickCell(int row, int column)
    {
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, Grid(), row, column, 5, 5);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }
    void ClickLabel(int column)
    {
        // Row -1 stands for the header. A click on the label of column 0 marks or unmarks all the
        // rows that can be marked.
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, Grid(), -1, column, 5, 5);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text);
        return texts;
    }
    // The bodies of the requests of one kind that the broker has received so far. They pile up
    // over the whole test, so later checks compare totals or the growth since a remembered count.
    std::vector<std::string> Bodies(const std::string& request) const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& received : m_Sim.Received(request))
            bodies.push_back(received.body);
        return bodies;
    }
    // A complete active Buy order in which just the stock varies, so a test can recognise its own
    // order. All fields are strings, with dates written month first.
    static CondOrderFields Order(const std::string& stock)
    {
        CondOrderFields order;
        order.account = Regular;
        order.bs = "0";
        order.stock = stock;
        order.price = "2100";
        order.volume = "3";
        order.condition = "0110";
        order.priceCondition = "2090";
        order.volCondition = "0";
        order.timeCondition = "12-19-2026 09:00:00";
        order.active = "1";
        order.expDate = "12-31-2026 00:00:00";
        return order;
    }

    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    ConditionalOrderList* m_Panel = nullptr;
    // Empty means that the customer cancels the dialog. A value stays set after use, so it answers
    // each following dialog until a test replaces it.
    std::optional<CondOrderFields> m_Answer;
    std::vector<ConditionalOrderPreset> m_Presets;
};

// Also checks what Clone takes over from a row. m_Answer is empty here, so both clones end as
// cancelled dialogs.
TEST_F(ConditionalOrderListTest, AVerifiedAccountLoadsWithoutAPromptSortedByCreatedTime)
{
    ASSERT_TRUE(Load(5));
    EXPECT_TRUE(m_Capture.Messages().empty());
    EXPECT_EQ(m_Sim.Received("storePin").size(), 2U) << "only the fixture's";
    EXPECT_EQ(m_Panel->GetParam(), Regular);
    EXPECT_EQ(Cell(0, 3), "BMRI");
    EXPECT_EQ(Cell(0, 0), "No");
    EXPECT_EQ(Cell(0, 10), "Yes");
    EXPECT_EQ(Cell(4, 9), "Executed");
    EXPECT_EQ(Grid()->GetColLabelValue(0), "Chk");
    EXPECT_EQ(Grid()->GetColLabelValue(8), "Description");

    // Opening the menu on a row sets the label of the switch. Clone is picked just to have a
    // harmless item to choose.
    Menu(kActiveRow, ConditionalOrderListUI::ID_CLONE_MENU);
    // The label names what the switch would do, so an active order offers "Deactivate".
    EXPECT_EQ(m_Panel->m_Menu->GetLabel(ConditionalOrderListUI::ID_ACTIVATE_MENU), "Deactivate");
    Menu(kInactiveRow, ConditionalOrderListUI::ID_CLONE_MENU);
    EXPECT_EQ(m_Panel->m_Menu->GetLabel(ConditionalOrderListUI::ID_ACTIVATE_MENU), "Activate");
    ASSERT_EQ(m_Presets.size(), 2U);
    EXPECT_EQ(m_Presets[1].title, "New Conditional Order");
    EXPECT_EQ(m_Presets[1].stock, "GGRM");
    EXPECT_EQ(m_Presets[1].condition, "0210");
    EXPECT_EQ(m_Presets[1].price, 13350);
    EXPECT_EQ(m_Presets[1].account, Regular);
    EXPECT_TRUE(Bodies("orderConditional").empty()) << "a cancelled dialog sends nothing";
    // The first reply's fit, as its one-shot timer runs it.
    wxTimerEvent fit(m_Panel->m_OverlayTimer);
    // Sends the timer's event by hand instead of waiting for the timer to run out, so the columns
    // are fitted before the screenshot.
    m_Panel->GetEventHandler()->ProcessEvent(fit);
    PumpEvents();
    SaveScreenshot(m_Frame, "conditional-order-list");
}

// An edit is a delete followed by a new order. The test follows the number of orders through each
// step: 5, 6 after Add, 7 after Clone, and still 7 after an edit that worked.
TEST_F(ConditionalOrderListTest, AddCloneAndEditSendTheDialogsOrderAndReload)
{
    ASSERT_TRUE(Load(5));
    m_Answer = Order("UNVR");
    Click(ConditionalOrderListUI::ID_ADD);
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(Load(6));
    ASSERT_EQ(Bodies("orderConditional").size(), 1U);
    EXPECT_NE(Bodies("orderConditional")[0].find("stockCode=UNVR"), std::string::npos);
    EXPECT_NE(Bodies("orderConditional")[0].find("boardCode=RG"), std::string::npos);
    // Add passes -1 as the side, which the dialog opens as Buy.
    EXPECT_EQ(m_Presets.at(0).side, static_cast<unsigned>(-1));
    EXPECT_TRUE(m_Presets.at(0).active);

    m_Answer = Order("BMRI");
    Menu(kActiveRow, ConditionalOrderListUI::ID_CLONE_MENU);
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Bodies("orderConditional").size(), 2U);
    EXPECT_EQ(m_Presets.at(1).stock, "BMRI");
    EXPECT_EQ(Texts().back(), "OK");

    // The edit's delete fails: the old order stays and nothing new is sent.
    ASSERT_TRUE(Load(7));
    // The broker drops the connection on the next delete, so the edit fails at its first step.
    m_Sim.CloseNext("deleteConditional");
    m_Answer = Order("TLKM");
    Menu(kActiveRow, ConditionalOrderListUI::ID_EDIT_MENU);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(m_Presets.back().title, "Edit Conditional Order");
    EXPECT_EQ(Texts().back(), std::string("Failed Deleting Order\n") + NotSentAgainError());
    // Still the two orders from Add and Clone. Sending the new one after a failed delete would
    // leave the customer with both.
    EXPECT_EQ(Bodies("orderConditional").size(), 2U);

    // The same edit again, now with the broker answering: the old order goes, the new one comes,
    // and the total stays at 7.
    Menu(kActiveRow, ConditionalOrderListUI::ID_EDIT_MENU);
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(Load(7)) << "deleted, then the new one";
    EXPECT_EQ(Bodies("orderConditional").size(), 3U);
    EXPECT_EQ(Texts().back(), "OK");

    // An executed order is never edited or deleted.
    const std::size_t deletes = Bodies("deleteConditional").size();
    // The executed order is looked up by its text, because the added orders may have changed its
    // row. m_Answer is still set, so an edit let through would show up as another delete.
    for (int row = 0; row < 7; ++row)
        if (Cell(row, 9) == "Executed")
        {
            Menu(row, ConditionalOrderListUI::ID_EDIT_MENU);
            Menu(row, ConditionalOrderListUI::ID_DELETE_MENU);
        }
    EXPECT_EQ(Bodies("deleteConditional").size(), deletes);
}

// Takes the switch from its local refusal to a successful request, and then a delete from a lost
// connection to a success.
TEST_F(ConditionalOrderListTest, TheSwitchSendsZeroForAnActiveOrderAndNothingForTheEqualOperator)
{
    ASSERT_TRUE(Load(6, Syariah));
    // Refused by the list itself: the message is there as soon as the click returns, and no
    // request was sent.
    Menu(kEqualRow, ConditionalOrderListUI::ID_ACTIVATE_MENU);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(),
              "The equal (=) condition is no longer supported. Please Edit and select another condition.");
    EXPECT_TRUE(Bodies("setActiveConditional").empty());

    ASSERT_TRUE(Load(5));
    Menu(kActiveRow, ConditionalOrderListUI::ID_ACTIVATE_MENU);
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Bodies("setActiveConditional").size(), 1U);
    // The request carries the state wanted, not the present one, so an active order sends 0.
    EXPECT_NE(Bodies("setActiveConditional")[0].find("active=0"), std::string::npos);
    EXPECT_EQ(Texts().back(), "OK");

    m_Sim.CloseNext("deleteConditional");
    Menu(kActiveRow, ConditionalOrderListUI::ID_DELETE_MENU);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Texts().back(), std::string("Failed\n") + NotSentAgainError())
        << "a closed connection is no success";
    Menu(kActiveRow, ConditionalOrderListUI::ID_DELETE_MENU);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Texts().back(), "OK");
    // One of the five orders has gone: the failed delete removed nothing and the second one did
    // its work.
    ASSERT_TRUE(Load(4));
}

// The first reply has a 1 inside its text and the second begins with one, so neither a search for
// "1" nor a look at the first character would do. The whole reply has to be "1".
TEST_F(ConditionalOrderListTest, OnlyTheServersOneIsASuccessAndAnEditSendsNothingNewAfterAFailedDelete)
{
    ASSERT_TRUE(Load(5));
    // Replies that hold a "1" without being the server's acceptance.
    const char* const notDone[] = {"<html><body>Session expired, please login again (error 1)</body></html>",
                                   "10"};
    for (const char* reply : notDone)
    {
        SCOPED_TRACE(reply);
        // Replaces one reply, so it is set again below before the edit's own delete.
        m_Sim.NextReply("deleteConditional", 200, reply);
        Menu(kActiveRow, ConditionalOrderListUI::ID_DELETE_MENU);
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Texts().back(), std::string("Failed\n") + reply) << "with what the server said";
        ASSERT_TRUE(Load(5)) << "the order stays listed";

        // Taken just before the edit, so the check below sees whether this edit sent an order.
        const std::size_t sent = Bodies("orderConditional").size();
        m_Sim.NextReply("deleteConditional", 200, reply);
        m_Answer = Order("TLKM");
        Menu(kActiveRow, ConditionalOrderListUI::ID_EDIT_MENU);
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Texts().back(), std::string("Failed Deleting Order\n") + reply);
        EXPECT_EQ(Bodies("orderConditional").size(), sent) << "no second live order";
    }

    // The delete went through and the new order is refused: the customer is told which step failed.
    m_Sim.NextReply("orderConditional", 200, "10");
    m_Answer = Order("TLKM");
    Menu(kActiveRow, ConditionalOrderListUI::ID_EDIT_MENU);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Texts().back(), "Failed Submitting New Order\n10");
    // Five orders less the deleted one. The refused order was not added, and the old one does not
    // come back.
    ASSERT_TRUE(Load(4));
}

// Builds a list of ten rows to show which rows the header click marks, which marked rows the bulk
// switch sends, and that the list is fetched again once at the end instead of after each request.
TEST_F(ConditionalOrderListTest, TheBulkSwitchSendsOneRequestPerMarkedWaitingInactiveRowThenReloadsOnce)
{
    // Ten orders: the five of the account and five more, inactive.
    m_Answer = Order("UNVR");
    // The added orders must be inactive, since the bulk switch has nothing to do for an active
    // one.
    m_Answer->active = "0";
    ASSERT_TRUE(Load(5));
    for (int i = 0; i < 5; ++i)
    {
        // Each Add has to finish before the next click, as the panel handles its requests in the
        // background.
        Click(ConditionalOrderListUI::ID_ADD);
        ASSERT_TRUE(Idle());
    }
    ASSERT_TRUE(Load(10));
    Click(ConditionalOrderListUI::ID_ACTIVATE_SELECTED);
    // The five messages are the "OK" of the five Adds, so the click with nothing marked added
    // none.
    EXPECT_EQ(m_Capture.Messages().size(), 5U) << "nothing marked: nothing asked";

    ClickLabel(0);
    int marked = 0;
    for (int row = 0; row < 10; ++row)
        marked += Cell(row, 0) == "Yes" ? 1 : 0;
    EXPECT_EQ(marked, 9) << "the executed one stays";
    // A second click on the header clears the marks again, so the rows below start unmarked.
    ClickLabel(0);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(Cell(row, 0), "No");
    // Three inactive waiting rows among the new ones, one active row, and the executed one.
    for (int row : {0, 4, 5, 6, 7})
        ClickCell(row, 0);
    // Remembered so that the reloads caused by the bulk switch can be counted apart from the
    // earlier ones.
    const std::size_t lists = m_Sim.Received("viewOrderConditional").size();
    Click(ConditionalOrderListUI::ID_ACTIVATE_SELECTED);
    // The last message is still the "OK" of an Add when the click returns, so the wait is for a
    // different text as well as for the panel to be idle.
    ASSERT_TRUE(PumpUntil([this] { return !m_Panel->IsBusy() && Texts().back() != "OK"; }));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Texts().back(), "All Selected Activate Orders have been sent");
    EXPECT_EQ(m_Capture.Messages().back().caption, "Activate All Selected Orders");
    // Five rows were clicked. Row 0 is already active and one row is executed, which leaves three
    // requests.
    EXPECT_EQ(Bodies("setActiveConditional").size(), 3U);
    EXPECT_EQ(m_Sim.Received("viewOrderConditional").size(), lists + 1) << "one reload";
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(Cell(row, 0), "No") << "the reload clears the marks";
}
} // namespace conditional_order_list_test
