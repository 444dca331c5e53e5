// The order list against the simulated broker, on a real display: demo01's
// orders of the day after the trading PIN (prompts answered through
// ModalPrompt), the STATUS colours and the sums, the ticks and the "Chk"
// label, a second reply, the clipboard shortcut, Track Order, the export read
// back, the saved state and the screenshot.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/requests/account_threads.h"
#include "orders/AmendDlg.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/OrderList.h"
#include "orders/OrderListHost.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/RequestPolling.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TypedNumbers.h"
#include "transport/DailyRequestLog.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/XlsxWorkbook.h"

namespace order_list_test
{
// Accounts and PIN used with the login demo01. The simulated broker takes Pin for Regular
// (StorePin returns 1), while "000000" ends in the Invalid Pin message.
constexpr const char* Regular = "0011D0001";
constexpr const char* Syariah = "0011S0002";
constexpr const char* Pin = "246810";

/// The main window's part, played by the test: a list asked for is fetched
/// at once with the engine's worker, read when its status is 200, and the
/// panel told, as the main window tells every order list.
class RecordingHost : public OrderListHost
{
public:
    // Keeps a reference, so the engine must outlive the host; in the fixture it belongs to the
    // base class and is there before m_Host is built.
    explicit RecordingHost(TIKOProClass& engine) : m_Engine(engine) {}

    // The fetch runs inside the call, so a test may check m_Asked as soon as the panel's own call
    // returns. The rows need events pumped first, because the panel is told through CallAfter.
    void RefreshOrderList(const std::string& account) override
    {
        // Noted before anything is sent, so m_Asked also holds the accounts whose fetch failed.
        m_Asked.push_back(account);
        OwnedRequest<thread_wrapper::orderlistthread> request;
        OrderListData::PrepareOrderList(*request, m_Engine.GetServers(), m_Engine.GetSession(), account);
        RunToDone(*request);
        // Any other status leaves the engine's list as it was, yet the panel is still told below.
        if (request->m_Code == 200)
            m_Engine.ProcessOrderList(account, request->m_Response);
        // Told later, as the main window's reply timer tells the panels.
        if (m_Panel != nullptr)
            m_Panel->CallAfter([panel = m_Panel] { panel->OnOrderListUpdated(); });
    }
    void RefreshTradeList(const std::string& account) override { m_TradesAsked.push_back(account); }
    std::string CommandOfKey(const wxKeyEvent& event) const override
    {
        // Ctrl+C is the one shortcut this host knows; every other key gets the second text.
        return event.GetKeyCode() == 'C' && event.ControlDown() ? "Copy to Clipboard" : "";
    }
    void TrackOrder(const std::string& idxNumber) override { m_Tracked.push_back(idxNumber); }
    /// The real amend dialog, as the main window shows it: the test answers it.
    std::unique_ptr<wxDialog> AskAmend(wxWindow& parent, const AmendOrder& order,
                                       std::function<void(const AmendedValues& amended)> amend) override
    {
        // Noted before the dialog opens, so an amendment that is cancelled or refused afterwards
        // counts here too.
        m_AmendAsked.push_back(order);
        // The concerns are taken anew for each dialog, which is how a number format set between
        // two amendments reaches the second one.
        return AmendDlg::Ask(parent, OrderLayoutConcerns::Of(m_Engine), "Dark", order, std::move(amend));
    }
    RequestJoiner& GetRequestJoiner() override { return m_Engine.GetRequestJoiner(); }

    TIKOProClass& m_Engine;
    // The panel that is told of a fetched list, not owned. While it is null a list is still
    // fetched but nobody is told, which lets a test call OnOrderListUpdated itself at a moment of
    // its choosing.
    OrderList* m_Panel = nullptr;
    std::vector<std::string> m_Asked;
    std::vector<std::string> m_Tracked;
    std::vector<AmendOrder> m_AmendAsked;
    std::vector<std::string> m_TradesAsked;
};

// Logs in to the simulated broker and opens one order list in a frame of its own. The helpers send
// the panel the events of a user's actions, and those that answer a dialog must be called before
// the action that opens it, since the dialog runs inside that action.
class OrderListTest : public LoginSimFixture
{
protected:
    // A failed ASSERT here leaves at once and the test body is skipped, but TearDown still runs,
    // with m_Frame perhaps still null.
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Order List", wxPoint(30, 30), wxSize(1180, 330));
        m_Panel = Open(m_Frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    void TearDown() override
    {
        // Null when the login or the account list failed in SetUp.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        // Destroy only queues a top-level window for deletion. The events pumped here let the
        // frame and its panel go while m_Host and the engine, which the panel refers to, still
        // exist.
        PumpEvents();
    }

    // Opens another panel on the same host, which from then on tells only this one. The fixture's
    // m_Panel is not changed here; SetUp sets it from the result. The parent owns the panel.
    OrderList* Open(wxWindow* parent)
    {
        auto* panel = new OrderList(parent, m_Host, m_Engine.GetServers(), m_Engine.GetSession(),
                                    m_Engine.GetAccounts(), m_Engine.GetAccountData(),
                                    m_Engine.GetReference(), m_Engine.GetDisplay().GetNumberLocale());
        m_Host.m_Panel = panel;
        return panel;
    }

    CustomGrid* Grid() const { return m_Panel->GetGrid(); }
    // Row numbers here are places among the rows shown, the same numbers the grid's events carry.
    // They are looked up with RowOf instead of being written down, as an order's place depends on
    // the sorting.
    GridRowView& Rows() const { return m_Panel->GetGrid()->GetGridTable()->GetRowView(); }

    /// The panel's table holds `count` orders and the grid shows them.
    bool Shows(int count)
    {
        // The reload comes some time after the reply, so this waits until table, grid and view
        // agree. The grid may have more rows than there are orders, hence >= for it and == for the
        // other two.
        return PumpUntil(
            [&]
            {
                // Held for one look only: the lock goes when the condition returns, so the reload
                // can take the table between two looks.
                DataTable::ScopedLock lock(m_Panel->GetOrderTable());
                return m_Panel->GetOrderTable().GetRowCount() == count && Grid()->GetNumberRows() >= count &&
                       static_cast<int>(Rows().GetShownRows().size()) == count;
            });
    }

    /// The grid row showing order `number`; -1 when none does.
    int RowOf(const std::string& number) const
    {
        // Column 1 holds the order number, such as "210001"; the number in column 3, such as
        // "8010000001", is another one and is not found here.
        for (int row = 0; row < static_cast<int>(Rows().GetShownRows().size()); ++row)
            if (Rows().GetCellText(row, 1) == number)
                return row;
        return -1;
    }

    std::string Text(const std::string& number, int column) const
    {
        // The order must be among those shown: RowOf's -1 would go on as the row.
        return Rows().GetCellText(RowOf(number), column);
    }

    bool Ticked(int row) const
    {
        // Starts as false, which is the answer if the cell gives no value.
        bool ticked = false;
        Rows().GetCellValue(row, 0, &ticked);
        return ticked;
    }

    /// The next PIN prompt: OK with `pin`, YES by verifying its account
    /// elsewhere, or Cancel; its account is noted.
    void Answer(int answer, const std::string& pin = Pin)
    {
        // The handler runs later, when the prompt opens, so it takes the answer and the PIN by
        // value.
        m_Capture.OnDialog(
            [this, answer, pin](wxDialog& dialog)
            {
                // A cast to a reference: any dialog other than the PIN prompt throws here and
                // fails the test.
                auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
                // Shown without a modal loop of its own; the handler does the user's part and its
                // return value is what the prompt's caller gets.
                prompt.Show();
                PumpEvents();
                // Noted before the answer, so cancelled prompts are counted in m_Prompted as well.
                m_Prompted.push_back(prompt.m_Account.utf8_string());
                if (answer == wxID_YES)
                {
                    // Nothing is typed: the account becomes verified in the engine while the
                    // prompt is open, and the prompt has to notice that and close by itself.
                    m_Engine.GetAccounts().SetPinValid(prompt.m_Account.utf8_string(), 1);
                    EXPECT_TRUE(PumpUntil([&] { return !prompt.IsShown(); }));
                    return prompt.GetReturnCode();
                }
                if (answer != wxID_OK)
                    return static_cast<int>(wxID_CANCEL);
                prompt.m_PinText->SetValue(wxString::FromUTF8(pin));
                // Enter in the PIN field confirms the prompt. ProcessEvent returns after the
                // handlers have run, so the return code can be read right after it.
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
                enter.SetEventObject(prompt.m_PinText);
                prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt.GetReturnCode();
            });
    }

    // Counts from the start of the test and is never set back, so a test that needs only the later
    // requests takes the count first and compares with it.
    int Count(const std::string& request) const { return static_cast<int>(m_Sim.Received(request).size()); }

    /// The right-click menu's item `item` on grid row `row`.
    void Menu(int row, int item)
    {
        // Must be in place before the click below: the panel opens its menu while it handles that
        // click, and this handler chooses the item instead of a menu waiting for the user.
        MenuPopup::ScopedHandler choose(
            [item](wxWindow& window, wxMenu&, const wxPoint&)
            {
                wxCommandEvent chosen(wxEVT_MENU, item);
                window.GetEventHandler()->ProcessEvent(chosen);
            });
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, Grid(), row, 4, 40, 40);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }

    // The event goes to the panel, not through the button, so it arrives even while the button is
    // disabled. That is how a second batch can be tried while one is under way.
    void WithdrawSelected()
    {
        wxCommandEvent click(wxEVT_BUTTON, OrderListUI::WithdrawSelectedId);
        click.SetEventObject(m_Panel->m_WithdrawSelectedButton);
        m_Panel->GetEventHandler()->ProcessEvent(click);
    }

    /// The message boxes shown, as "text | caption".
    std::vector<std::string> Texts() const
    {
        // Both questions and notices are listed, in the order shown, for example "Are you sure? |
        // Withdraw Selected".
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    /// The bodies `request` brought, in order.
    std::vector<std::string> Bodies(const std::string& request) const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& received : m_Sim.Received(request))
            bodies.push_back(received.body);
        return bodies;
    }

    /// The amend dialog, when it is shown, gets `price` and `volume` and Amend.
    void AnswerAmend(const std::string& price, const std::string& volume)
    {
        m_Capture.OnDialog(
            [this, price, volume](wxDialog& dialog)
            {
                // Unlike in Answer, a dialog of another kind is cancelled here and does not throw.
                auto* amend = dynamic_cast<AmendDlg*>(&dialog);
                if (amend == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                amend->Show();
                PumpEvents();
                // Read before the new price overwrites it, so it is the price the dialog offered.
                m_AmendShown.push_back(amend->m_NewPriceText->GetValue().utf8_string());
                if (!m_AmendShot.empty())
                    SaveScreenshot(m_Frame, std::exchange(m_AmendShot, {}));
                // ChangeValue sends no text event, so the values arrive without whatever typing
                // would set off; the test of prices typed key by key covers that way.
                amend->m_NewPriceText->ChangeValue(wxString::FromUTF8(price));
                amend->m_NewVolumeText->ChangeValue(wxString::FromUTF8(volume));
                wxCommandEvent click(wxEVT_BUTTON, amend->m_AmendButton->GetId());
                click.SetEventObject(amend->m_AmendButton);
                amend->m_AmendButton->GetEventHandler()->ProcessEvent(click);
                // The click was handled before ProcessEvent returned, so this is already the
                // dialog's own verdict on the two values.
                return amend->GetReturnCode();
            });
    }

    // Handed straight to the grid's handler: the pointer does not move and the cell need not be
    // scrolled into view.
    void ClickCell(int row, int column)
    {
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, Grid(), row, column, 5, 5);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }
    void ClickLabel(int column)
    {
        // Row -1 is how wxGrid marks a click on a column's label.
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, Grid(), -1, column, 5, 5);
        Grid()->GetEventHandler()->ProcessEvent(click);
    }

    /// A reply of `open` open orders "3000N" (BBRI, 10 lots at 4600) after
    /// one match "2999".
    static std::string OpenOrders(int open)
    {
        // One JSON object on each line. The number after the board tells the state here: 2 is the
        // matched order, 1 an open one.
        std::string reply =
            R"({"id":"2999","data":["09:00:00","8099","BBCA","0",9275,1,0,1,"RG",2,"demo01",0]})"
            "\n";
        // `open` may be at most 10, as the index is pasted in as one digit: 1 gives order 3001 at
        // 09:01:00 with number 8101, but 10 would give 30010 at 09:010:00.
        for (int i = 0; i < open; ++i)
            reply += wxString::Format(R"({"id":"300%d","data":["09:0%d:00","810%d","BBRI","0",4600,10,10,0,)"
                                      R"("RG",1,"demo01",0]})"
                                      "\n",
                                      i, i, i)
                         .utf8_string();
        return reply;
    }

    // Declared before the other members and so destroyed after them.
    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    // Must outlive every panel opened on it; TearDown sees to that by destroying the frame first.
    RecordingHost m_Host{m_Engine};
    wxFrame* m_Frame = nullptr;
    OrderList* m_Panel = nullptr;
    // One account for each PIN prompt shown, in order, whatever the answer was.
    std::vector<std::string> m_Prompted;
    /// The new price each amend dialog opened with; the picture of the next one.
    std::vector<std::string> m_AmendShown;
    std::string m_AmendShot;
};

TEST_F(OrderListTest, AVerifiedAccountShowsItsOrdersWithTheirColoursAndSums)
{
    // Verified directly with the engine, before the panel is involved. This is a storePin request
    // too, hence the count taken next and compared after SetParam.
    ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
    const int pins = Count("storePin");
    // The parameter is the account followed by the grid's settings in brackets; "[]" brings no
    // settings.
    m_Panel->SetParam(wxString(Regular) + "[]");
    EXPECT_TRUE(IsFocusInWindow(m_Panel->m_RefreshButton));
    EXPECT_TRUE(m_Prompted.empty()) << "no prompt for a verified account";
    EXPECT_EQ(Count("storePin"), pins) << "and no request";
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Regular});
    EXPECT_EQ(m_Panel->m_AccountCombo->GetValue(), Regular);
    ASSERT_TRUE(Shows(7));

    EXPECT_EQ(Text("210002", 11), "Match");
    EXPECT_EQ(Rows().GetCellStyle(RowOf("210002"), 11)->textColour, 0x00FF00) << "Match is green";
    EXPECT_EQ(Rows().GetCellStyle(RowOf("210004"), 11)->textColour, 0x6F6F6F) << "Reject is grey";
    EXPECT_EQ(Rows().GetCellStyle(RowOf("210004"), 4)->textColour, 0xCCCCCC) << "other cells the column's";
    EXPECT_EQ(Text("210001", 4), "BMRI");
    EXPECT_EQ(Text("210001", 3), "8010000001");
    EXPECT_EQ(Text("210003", 13), "FOK");
    EXPECT_FALSE(Grid()->IsColShown(15)) << "Note is hidden";
    EXPECT_FALSE(Grid()->IsColShown(19)) << "Group Id is hidden";
    EXPECT_EQ(Grid()->GetColLabelValue(0), "Chk");
    // Bought and matched: BMRI open 10 x 6525, ICBP 1 x 11350 (UNVR at market: 0); sold TLKM 3 x 3130.
    EXPECT_TRUE(PumpUntil([&] { return Rows().GetSummaryValue(16) == 7660000.0; }));
    // A lot is 100 shares. Bought: 10 x 100 x 6525 = 6525000 and 1 x 100 x 11350 = 1135000,
    // together 7660000; sold: 3 x 100 x 3130 = 939000.
    EXPECT_DOUBLE_EQ(Rows().GetSummaryValue(17), 939000.0);
    // The sum of the Chk column is the number of ticked rows. It follows a click with some delay,
    // so the checks below wait for it, while the tick itself is there at once.
    EXPECT_DOUBLE_EQ(Rows().GetSummaryValue(0), 0.0);
    ClickCell(RowOf("210001"), 0);
    ClickCell(RowOf("210003"), 0);
    EXPECT_TRUE(Ticked(RowOf("210001")));
    EXPECT_TRUE(PumpUntil([&] { return Rows().GetSummaryValue(0) == 2.0; })) << "ticks are summed";
    ClickCell(RowOf("210003"), 0);
    EXPECT_TRUE(PumpUntil([&] { return Rows().GetSummaryValue(0) == 1.0; }));
    ClickCell(RowOf("210003"), 4);
    EXPECT_FALSE(Ticked(RowOf("210003"))) << "only a Chk cell ticks";
}

// Lets the panel's refresh timer tick twice with the list unchanged and counts the paints of the
// rows. A paint is only asked for during a tick and done later, so the count is read after a
// forced paint of the Refresh button has gone through.
TEST_F(OrderListTest, TicksWithNothingChangedRepaintNoRow)
{
    ASSERT_EQ(m_Engine.StorePin(Regular, Pin), 1);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    // Counted for as long as the panel lives.
    auto ticks = std::make_shared<int>(0);
    // The counter is shared with the handler, which stays bound to the panel and can still run
    // while TearDown pumps events, after the test's locals are gone.
    m_Panel->Bind(
        wxEVT_TIMER,
        [ticks](wxTimerEvent& event)
        {
            ++*ticks;
            // Passes the tick on to the panel's own handler. Without it the refresh would not run
            // and the test would pass for nothing.
            event.Skip();
        },
        OrderListUI::RefreshTimerId);
    const auto rowPaints = CountPaints(*Grid()->GetGridWindow());
    const auto buttonPaints = CountPaints(*m_Panel->m_RefreshButton);
    // The first reply's fit and paints over: two ticks in, from here on
    // nothing changes.
    ASSERT_TRUE(PumpUntil([&] { return *ticks >= 2; }));
    // Returns once a paint pass asked for now is over: the button is made invalid and its paint
    // awaited, so row paints that were pending have been counted by then.
    const auto passOver = [&]
    {
        // The button drawn again on purpose is painted in the same pass as
        // anything a tick made invalid.
        *buttonPaints = 0;
        m_Panel->m_RefreshButton->Refresh();
        return PumpUntil([&] { return *buttonPaints > 0; });
    };
    // Clears paints left from the first ticks before the counters go back to zero; otherwise they
    // would be counted against the next two ticks.
    ASSERT_TRUE(passOver());
    *rowPaints = 0;
    *ticks = 0;
    ASSERT_TRUE(PumpUntil([&] { return *ticks >= 2; }));
    // Without this second pass a repaint that the ticks asked for could still be pending, and the
    // count would read zero too early.
    ASSERT_TRUE(passOver());
    EXPECT_EQ(*rowPaints, 0) << "two ticks repainted the rows";
}

TEST_F(OrderListTest, AnUnverifiedAccountIsCheckedWithOneStorePinThenListed)
{
    Answer(wxID_OK);
    m_Panel->SetParam(wxString(Regular) + "[]");
    // The list is asked for only when the reply to the PIN check is in, so this has to wait,
    // unlike for a verified account.
    ASSERT_TRUE(PumpUntil([&] { return !m_Host.m_Asked.empty(); }));
    EXPECT_EQ(m_Prompted, std::vector<std::string>{Regular});
    EXPECT_EQ(Count("storePin"), 1);
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Regular});
    // An accepted PIN also makes the account the engine's current one.
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), Regular);
    ASSERT_TRUE(Shows(7));
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(OrderListTest, APromptThatSeesThePinVerifiedElsewhereListsWithoutARequest)
{
    Answer(wxID_YES);
    m_Panel->SetParam(wxString(Syariah) + "[]");
    // The prompt's YES goes straight on to the list: no storePin went out whose reply could have
    // started it.
    ASSERT_TRUE(PumpUntil([&] { return !m_Host.m_Asked.empty(); }));
    EXPECT_EQ(Count("storePin"), 0);
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Syariah});
    EXPECT_EQ(m_Panel->GetAccount(), Syariah);
}

TEST_F(OrderListTest, CancelledOrWrongPinsListNothing)
{
    // SetText only fills the picker; the Refresh command below is what starts the prompt.
    m_Panel->m_AccountCombo->SetText(Regular);
    Answer(wxID_CANCEL);
    wxCommandEvent refresh(wxEVT_BUTTON, OrderListUI::RefreshId);
    m_Panel->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(m_Prompted.size(), 1u);
    EXPECT_EQ(Count("storePin"), 0) << "a cancelled prompt sends nothing";
    EXPECT_TRUE(m_Host.m_Asked.empty());
    EXPECT_TRUE(m_Capture.Messages().empty());

    // A wrong PIN does go to the broker, and its refusal comes with the reply, so the message has
    // to be waited for.
    Answer(wxID_OK, "000000");
    m_Panel->GetEventHandler()->ProcessEvent(refresh);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Pin Status");
    EXPECT_EQ(Count("storePin"), 1);
    EXPECT_TRUE(m_Host.m_Asked.empty());

    // An empty picker: Refresh does nothing at all.
    m_Panel->m_AccountCombo->SetText("");
    m_Panel->GetEventHandler()->ProcessEvent(refresh);
    // Still the two prompts from above, the cancelled one and the one with the wrong PIN.
    EXPECT_EQ(m_Prompted.size(), 2u);
}

TEST_F(OrderListTest, ARefreshWhileTheCheckIsOutSendsNothingAndTheReplyOutDecides)
{
    // The simulated broker keeps back its next storePin reply until Release, which holds the panel
    // in the middle of a check. It has to be set before the request goes out.
    m_Sim.HoldNext("storePin");
    Answer(wxID_OK);
    m_Panel->SelectAccount(Regular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("storePin") == 1; }));
    EXPECT_TRUE(m_Panel->IsCheckingPin());
    // Asked again for the same account while the reply is out: no second PIN goes.
    Answer(wxID_OK, "999999");
    // The prompt does open again and is confirmed, but its PIN is dropped. Had "999999" been sent,
    // there would be two storePin requests.
    m_Panel->SelectAccount(Regular);
    EXPECT_EQ(m_Prompted.size(), 2u);
    m_Sim.Release("storePin");
    ASSERT_TRUE(PumpUntil([&] { return !m_Host.m_Asked.empty(); }));
    EXPECT_EQ(Count("storePin"), 1) << "the reply out decided";
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Regular});
    EXPECT_TRUE(m_Capture.Messages().empty());

    // The reply out decides for the account confirmed last: a check of the
    // regular account does not verify the syariah one.
    m_Host.m_Asked.clear();
    m_Sim.HoldNext("storePin");
    // Takes back the verification from the first half; otherwise Regular would be listed straight
    // away without a check.
    m_Engine.GetAccounts().SetPinValid(Regular, 0);
    Answer(wxID_OK);
    m_Panel->SelectAccount(Regular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("storePin") == 1; }));
    Answer(wxID_OK);
    // Now Syariah is the account confirmed last, while the reply still held belongs to the check
    // of Regular. When it arrives Regular may count as verified, but Syariah does not, so the
    // outcome is a refusal.
    m_Panel->SelectAccount(Syariah);
    m_Sim.Release("storePin");
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    // One request from each half; confirming Syariah sent none of its own.
    EXPECT_EQ(Count("storePin"), 2);
    EXPECT_TRUE(m_Host.m_Asked.empty());
    EXPECT_EQ(m_Panel->m_AccountCombo->GetValue(), Regular)
        << "the refused account is not shown over the orders of the one acted on";
}

TEST_F(OrderListTest, AReplyThatDecidesNothingOrAFailedCheckSaysWhyUnderError)
{
    // The first reply has a good status but a text that is neither yes nor no, and that text is
    // shown. The second would be a yes by its body, but the status is what counts.
    struct Case
    {
        int status;
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {200, "Session is not valid", "Session is not valid"},
        {500, "true", "The server answered with status 500."},
    };
    for (const Case& c : cases)
    {
        // Messages pile up over both cases, so each waits for one more than there were before it.
        const std::size_t shown = m_Capture.Messages().size();
        m_Sim.NextReply("storePin", c.status, c.body);
        Answer(wxID_OK);
        m_Panel->SelectAccount(Regular);
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > shown; })) << c.body;
        EXPECT_EQ(m_Capture.Messages().back().text, c.message);
        EXPECT_EQ(m_Capture.Messages().back().caption, "Error");
        EXPECT_TRUE(m_Host.m_Asked.empty()) << c.body;
    }
}

TEST_F(OrderListTest, ASecondReplyKeepsTheRowsAndClearsTheTicksAndTheChkLabelTicksTheOpenOnes)
{
    // Sets the verification in the engine alone: no prompt opens and no storePin goes out.
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    // Must come before SetParam, which fetches the list before it returns.
    m_Sim.NextReply("viewOrder", 200, OpenOrders(3));
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(4));
    const int match = RowOf("2999");
    // Ticks the matched order by hand, to show that the label's clicks below leave it alone both
    // ways.
    ClickCell(match, 0);
    ClickLabel(0);
    for (const char* open : {"3000", "3001", "3002"})
        EXPECT_TRUE(Ticked(RowOf(open))) << open;
    EXPECT_TRUE(Ticked(match)) << "a matched order keeps its tick";
    EXPECT_EQ(Rows().GetSortColumn(), 1) << "the Chk label never sorts";
    // With every open order ticked the label clears them all; the click after the checks ticks
    // them again, so that the next reply has ticks to clear.
    ClickLabel(0);
    for (const char* open : {"3000", "3001", "3002"})
        EXPECT_FALSE(Ticked(RowOf(open))) << open;
    EXPECT_TRUE(Ticked(RowOf("2999")));
    ClickLabel(0);
    EXPECT_TRUE(Ticked(RowOf("3001")));

    // The next reply: the same orders, every tick cleared.
    m_Sim.NextReply("viewOrder", 200, OpenOrders(3));
    // With no panel to tell, SelectAccount fetches the reply but no update is queued. The test
    // then calls OnOrderListUpdated itself and can look at the buttons before any event is pumped,
    // in the short time before the reload.
    m_Host.m_Panel = nullptr;
    m_Panel->SelectAccount(Regular);
    m_Host.m_Panel = m_Panel;
    m_Panel->OnOrderListUpdated();
    EXPECT_FALSE(m_Panel->m_RefreshButton->IsEnabled()) << "disabled until the reload";
    EXPECT_FALSE(m_Panel->m_WithdrawSelectedButton->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_RefreshButton->IsEnabled(); }));
    EXPECT_TRUE(m_Panel->m_WithdrawSelectedButton->IsEnabled());
    ASSERT_TRUE(Shows(4));
    for (const char* order : {"2999", "3000", "3001", "3002"})
        EXPECT_FALSE(Ticked(RowOf(order))) << order;

    // No open order (another account's list): the label changes nothing.
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    // OpenOrders(0) holds the match 2999 alone, so the single row is row 0.
    m_Sim.NextReply("viewOrder", 200, OpenOrders(0));
    m_Panel->SelectAccount(Syariah);
    ASSERT_TRUE(Shows(1));
    ClickLabel(0);
    EXPECT_FALSE(Ticked(0));
}

TEST_F(OrderListTest, TheTooltipTheClipboardAndTrackOrder)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    wxWindow* cells = Grid()->GetGridWindow();
    const auto hover = [&](int row)
    {
        const wxRect rect = Grid()->CellToRect(row, 4);
        // CellToRect counts from the top of the whole grid and a mouse event from the top of the
        // visible window, hence the conversion; the 3 pixels put the pointer inside the cell and
        // not on its edge.
        const wxPoint at = Grid()->CalcScrolledPosition(rect.GetPosition()) + wxPoint(3, 3);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(at);
        // Goes to the window that draws the cells, since that is the one that gets the pointer's
        // moves and carries the tooltip, not the grid around it.
        cells->GetEventHandler()->ProcessEvent(motion);
        return cells->GetToolTipText().utf8_string();
    };
    EXPECT_EQ(hover(RowOf("210004")), "Price is outside the auto-rejection limit");
    EXPECT_EQ(hover(RowOf("210002")), "Market") << "no note: the order type";
    wxMouseEvent outside(wxEVT_MOTION);
    // Far below the last of the seven rows, so no order is under the pointer.
    outside.SetPosition(wxPoint(5, 5000));
    cells->GetEventHandler()->ProcessEvent(outside);
    EXPECT_TRUE(cells->GetToolTipText().empty());

    const auto copy = [&]
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = 'C';
        key.SetControlDown(true);
        m_Panel->GetEventHandler()->ProcessEvent(key);
        return ClipboardText();
    };
    Grid()->ClearSelection();
    EXPECT_EQ(copy(), "") << "no row selected: an empty text";
    Grid()->SelectRow(RowOf("210003"));
    // What is copied is the number in column 3, not the order number 210003 used to find the row.
    EXPECT_EQ(copy(), "8010000003");

    const auto track = [&](int row)
    {
        MenuPopup::ScopedHandler choose(
            [](wxWindow& window, wxMenu&, const wxPoint&)
            {
                wxCommandEvent item(wxEVT_MENU, OrderListUI::TrackOrderMenuId);
                window.GetEventHandler()->ProcessEvent(item);
            });
        wxGridEvent click(Grid()->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, Grid(), row, 4, 40, 40);
        Grid()->GetEventHandler()->ProcessEvent(click);
    };
    track(RowOf("210002"));
    EXPECT_TRUE(m_Host.m_Tracked.empty()) << "a matched order is not tracked";
    track(RowOf("210001"));
    EXPECT_EQ(m_Host.m_Tracked, std::vector<std::string>{"8010000001"});
    // Only rows 0 to 6 hold orders, so row 99 stands for a click under the list.
    track(99);
    EXPECT_EQ(m_Host.m_Tracked.size(), 1u) << "no row under the click";
}

TEST_F(OrderListTest, TheExportIsReadBackAndTheStateComesBack)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    m_Panel->ExportXLS();
    // The file and its sheet bear the exchange's date, which need not be the date of the machine
    // running the test.
    const wxDateTime today = ExchangeToday();
    // wxDateTime counts months from 0, so January needs the 1 added to come out as 01.
    const std::string sheetName = wxString::Format("%04d_%02d_%02d", today.GetYear(),
                                                   static_cast<int>(today.GetMonth()) + 1, today.GetDay())
                                      .utf8_string();
    const std::filesystem::path file =
        std::filesystem::path("Exports") / wxString::Format("OrderList_%s.xlsx", sheetName).utf8_string();
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Done");
    XlsxWorkbook book;
    std::string error;
    ASSERT_TRUE(book.Load(file.string(), error)) << error;
    const XlsxWorkbook::Sheet* sheet = book.FindSheet(sheetName);
    ASSERT_NE(sheet, nullptr);
    // The sheet starts with the account, then the headings, and the orders follow from row 2.
    EXPECT_EQ(sheet->GetRow(0), (std::vector<XlsxValue>{std::string("Account"), std::string(Regular)}));
    EXPECT_EQ(sheet->GetRow(1).at(1), XlsxValue(std::string("Order Number")));
    EXPECT_EQ(sheet->GetRow(1).size(), 18u) << "the hidden columns stay out";
    EXPECT_EQ(sheet->GetRow(2).at(1), XlsxValue(std::string("210001")));
    // Columns 1 and 4 have the same index as in the grid because both hidden columns, 15 and 19,
    // come after them.
    EXPECT_EQ(sheet->GetRow(2).at(4), XlsxValue(std::string("BMRI")));

    // The state: the account and the grid's settings; both come back.
    Grid()->SetColSize(4, 97);
    // Taken after the width was changed, so the 97 pixels are part of the state handed to the
    // second panel.
    const wxString state = m_Panel->GetParam();
    EXPECT_TRUE(state.StartsWith(wxString(Regular) + "[")) << state;
    EXPECT_TRUE(state.EndsWith("]")) << state;
    // The host now tells this second panel; the first stays in the frame but hears of no further
    // list.
    OrderList* again = Open(m_Frame);
    m_Frame->GetSizer()->Add(again, 1, wxEXPAND);
    m_Frame->Layout();
    m_Host.m_Asked.clear();
    EXPECT_TRUE(again->SetParam(state));
    EXPECT_EQ(again->GetParam(), state);
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Regular});
    EXPECT_EQ(again->GetGrid()->GetColSize(4), 97);

    // An account the user does not have: the current account instead.
    m_Engine.GetAccounts().SetCurrentAccount(Syariah);
    // Verified beforehand, so that falling back to this account opens no PIN prompt.
    m_Engine.GetAccounts().SetPinValid(Syariah, 1);
    m_Host.m_Asked.clear();
    EXPECT_TRUE(again->SetParam("9999X9999[]"));
    EXPECT_EQ(m_Host.m_Asked, std::vector<std::string>{Syariah});
    EXPECT_EQ(again->m_AccountCombo->GetValue(), Syariah);
}

TEST_F(OrderListTest, Screenshot)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Panel->ApplyTheme("Dark");
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    ClickCell(RowOf("210001"), 0);
    // Waits for the sum so that the picture shows it beside the tick; the result is not checked,
    // as a late sum is no reason to fail here.
    PumpUntil([&] { return Rows().GetSummaryValue(0) == 1.0; });
    Grid()->SelectRow(RowOf("210003"));
    PumpEvents(20);
    EXPECT_FALSE(SaveScreenshot(m_Frame, "order-list").empty());
}
} // namespace order_list_test

namespace order_list_test
{
// The request expected for the first order of OpenBuys: its number 3000, 8100 as jsxId, its price,
// stock and board, with command 0 for a buy.
constexpr const char* WithdrawBody3000 = "request=orderWithdraw&brokerAccountId=0011D0001&source=5&command=0&"
                                         "price=4600&stockCode=BBRI&boardCode=RG&orderId=3000&jsxId=8100";

/// OpenOrders with the side as the server writes it, a number: the orders are Buys.
std::string OpenBuys(int open)
{
    // The same open orders as in OpenOrders, with the same limit of ten, but followed by the match
    // instead of preceded by it.
    std::string reply;
    for (int i = 0; i < open; ++i)
        reply += wxString::Format(R"({"id":"300%d","data":["09:0%d:00","810%d","BBRI",0,4600,10,10,0,)"
                                  R"("RG",1,"demo01",0]})"
                                  "\n",
                                  i, i, i)
                     .utf8_string();
    return reply + R"({"id":"2999","data":["09:00:00","8099","BBCA",0,9275,1,0,1,"RG",2,"demo01",0]})"
                   "\n";
}

// Holds the first withdraw's reply to look at the panel in the middle of a batch, tries to start
// other withdraws meanwhile, then lets the batch end and checks what was sent, in which order, and
// when the list was fetched again.
TEST_F(OrderListTest, WithdrawSelectedSendsTheTickedOpenOrdersOneAfterAnotherAndSaysHowItWent)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Sim.NextReply("viewOrder", 200, OpenBuys(3));
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(4));
    WithdrawSelected();
    EXPECT_TRUE(m_Capture.Messages().empty()) << "nothing ticked: no question";

    ClickLabel(0);
    // The label ticks only the open orders; the matched one is ticked by hand to show that the
    // batch leaves it out.
    ClickCell(RowOf("2999"), 0);
    // The viewOrder requests so far; the one that follows the batch is recognised by the count
    // going past this.
    const int lists = Count("viewOrder");
    m_Sim.HoldNext("orderWithdraw");
    m_Sim.NextReply("orderWithdraw", 200, "0");
    // The second order's reply is not the "0" that means success. The batch still goes on to the
    // third order, but this one reply decides its closing message.
    m_Sim.NextReply("orderWithdraw", 200, "11");
    m_Sim.NextReply("orderWithdraw", 200, "0");
    WithdrawSelected();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Are you sure? | Withdraw Selected"});
    EXPECT_TRUE(m_Panel->IsWithdrawing());
    EXPECT_FALSE(m_Panel->m_WithdrawSelectedButton->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("orderWithdraw") == 1; }));
    EXPECT_EQ(Count("orderWithdraw"), 1) << "the next waits for the first reply";

    // A second batch and a menu withdraw are refused meanwhile.
    WithdrawSelected();
    // Both attempts get as far as their question, and the refusal comes after the yes; the two
    // captions tell which attempt was refused.
    Menu(RowOf("3001"), OrderListUI::WithdrawMenuId);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Are you sure? | Withdraw Selected", "Are you sure? | Withdraw Selected",
                           "Withdraw Orders In Progress, Try Again Later | Withdraw Selected Orders",
                           "Are you sure?\nOrder 3001: Buy BBRI at " + Text("3001", 6) + " | Withdraw Order",
                           "Withdraw Orders In Progress, Try Again Later | Withdraw Order"}));

    // A reload meanwhile, its ticks cleared, (another window's list) keeps the queue and both buttons off.
    m_Panel->Reload();
    EXPECT_FALSE(m_Panel->m_WithdrawSelectedButton->IsEnabled());
    EXPECT_FALSE(m_Panel->m_RefreshButton->IsEnabled());
    m_Sim.Release("orderWithdraw");
    // The ticks are gone since the reload, yet all three orders still go out: the batch was
    // settled when it began and does not look at the ticks again.
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsWithdrawing(); }));
    ASSERT_TRUE(PumpUntil([&] { return Count("viewOrder") > lists; }));
    EXPECT_EQ(Texts().back(), "Not All Requests Sent | Withdraw All Selected Orders");
    const std::vector<std::string> bodies = Bodies("orderWithdraw");
    ASSERT_EQ(bodies.size(), 3U) << "the matched order is not sent";
    EXPECT_EQ(bodies[0], WithdrawBody3000);
    EXPECT_NE(bodies[1].find("&orderId=3001&jsxId=8101"), std::string::npos);
    EXPECT_NE(bodies[2].find("&orderId=3002&jsxId=8102"), std::string::npos);
    // The list was fetched after the last reply.
    const std::vector<SimRequest> all = m_Sim.Received();
    std::size_t lastWithdraw = 0;
    std::size_t lastList = 0;
    // Keeps the last place of each of the two names; for any other request `at` is assigned to
    // itself, which changes nothing. With a list at 0, withdraws at 1, 2 and 3 and a list at 4,
    // the results are 3 and 4.
    for (std::size_t at = 0; at < all.size(); ++at)
        (all[at].name == "orderWithdraw" ? lastWithdraw : all[at].name == "viewOrder" ? lastList : at) = at;
    EXPECT_GT(lastList, lastWithdraw);
    EXPECT_TRUE(PumpUntil([&] { return m_Panel->m_WithdrawSelectedButton->IsEnabled(); }));
}

TEST_F(OrderListTest, OnlyOpenOrdersAreWithdrawnAndOneFromTheMenuSaysItsOwnResult)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    // Ticked but matched: the question, nothing sent, the list fetched, no summary.
    ClickCell(RowOf("210002"), 0);
    const int lists = Count("viewOrder");
    WithdrawSelected();
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsWithdrawing() && Count("viewOrder") > lists; }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Are you sure? | Withdraw Selected"});
    EXPECT_EQ(Count("orderWithdraw"), 0);
    // The batch ended in a fresh list, so its rows have to be back before the menu is used on
    // them.
    ASSERT_TRUE(Shows(7));

    // A matched order's menu items do nothing.
    Menu(RowOf("210002"), OrderListUI::WithdrawMenuId);
    Menu(RowOf("210002"), OrderListUI::AmendMenuId);
    EXPECT_EQ(m_Capture.Messages().size(), 1U);
    EXPECT_TRUE(m_Host.m_AmendAsked.empty());

    struct Case
    {
        int status;
        const char* reply;
        const char* message;
    };
    // The body is the same "0" in both cases, so the status alone makes the first one fail.
    const Case cases[] = {{500, "0", "Withdraw Failed"}, {200, "0", "Withdraw Success"}};
    for (const Case& c : cases)
    {
        m_Sim.NextReply("orderWithdraw", c.status, c.reply);
        const std::size_t told = m_Capture.Messages().size();
        Menu(RowOf("210001"), OrderListUI::WithdrawMenuId);
        // Two more messages for each withdraw: the question, then the result once the reply is in.
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == told + 2; })) << c.message;
        EXPECT_EQ(Texts()[told],
                  "Are you sure?\nOrder 210001: Buy BMRI at " + Text("210001", 6) + " | Withdraw Order");
        EXPECT_EQ(Texts()[told + 1], std::string(c.message) + " | Withdraw Order");
    }
    EXPECT_EQ(Bodies("orderWithdraw").back(),
              "request=orderWithdraw&brokerAccountId=0011D0001&source=5&command=0&price=6525&stockCode=BMRI&"
              "boardCode=RG&orderId=210001&jsxId=8010000001");
}

TEST_F(OrderListTest, AmendOpensTheDialogSendsTheTypedValuesAndFetchesBothLists)
{
    // The broker takes an amendment only from a session whose PIN it verified.
    Answer(wxID_OK);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    // Set before the menu item is chosen, because the dialog opens and is answered inside Menu.
    AnswerAmend("6550", "8");
    m_AmendShot = "order-list-amend";
    const int lists = Count("viewOrder");
    // Keeps the first amendment out, so that the second one below meets it.
    m_Sim.HoldNext("orderAmend");
    Menu(RowOf("210001"), OrderListUI::AmendMenuId);
    ASSERT_EQ(m_Host.m_AmendAsked.size(), 1U);
    // Refers into the vector that the second amendment below adds to, which may move its elements;
    // `asked` must not be read after that.
    const AmendOrder& asked = m_Host.m_AmendAsked[0];
    EXPECT_EQ(asked.jsxId, "8010000001");
    EXPECT_EQ(asked.command, "0");
    EXPECT_EQ(asked.stock, "BMRI");
    EXPECT_EQ(asked.price, "6525");
    EXPECT_EQ(asked.volume, "10");
    EXPECT_EQ(asked.board, "RG");
    EXPECT_EQ(asked.validity, "Day");
    EXPECT_TRUE(m_Panel->IsAmending());

    // A second amendment while the first is out is refused after its dialog's OK.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("orderAmend") == 1; }));
    AnswerAmend("6550", "7");
    // The dialog opens before the panel looks whether an amendment is out, so this one is asked
    // for and answered like the first and only then refused.
    Menu(RowOf("210001"), OrderListUI::AmendMenuId);
    EXPECT_EQ(m_Host.m_AmendAsked.size(), 2U);
    EXPECT_EQ(Texts().back(), "Amend Order In Progress, Try Again Later | Amend Order");
    m_Sim.Release("orderAmend");
    ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsAmending(); }));
    // One request for two dialogs: it carries the volume 8 of the first, and the refused 7 was
    // never sent.
    EXPECT_EQ(
        Bodies("orderAmend"),
        std::vector<std::string>{"request=orderAmend&brokerAccountId=0011D0001&source=5&command=0&expiry=0&"
                                 "price=6550&volume=8&stockCode=BMRI&boardCode=RG&orderId=210001&"
                                 "jsxId=8010000001"});
    EXPECT_EQ(Texts().back(), "Request Sent Successfully | Message");
    EXPECT_TRUE(PumpUntil([&] { return Count("viewOrder") > lists; }));
    EXPECT_EQ(m_Host.m_TradesAsked, std::vector<std::string>{Regular});

    // The broker holds the new price and volume.
    ASSERT_TRUE(PumpUntil([&] { return Text("210001", 7) == "8"; })) << Text("210001", 6);
    EXPECT_EQ(Text("210001", 6), "6550");

    // Withdrawn at the broker: the next list says so.
    const std::size_t told = m_Capture.Messages().size();
    Menu(RowOf("210001"), OrderListUI::WithdrawMenuId);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == told + 2; }));
    EXPECT_EQ(Texts().back(), "Withdraw Success | Withdraw Order");
    EXPECT_TRUE(PumpUntil([&] { return Text("210001", 11) == "Withdrawn"; })) << Text("210001", 11);

    // The day's log holds both orders, without the new volume.
    std::ifstream log(DailyRequestLog::DefaultFolder() / DailyRequestLog::FileName(std::time(nullptr)));
    // The parentheses around the first iterator are needed: without them the line would declare a
    // function, not a string.
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("Amend 0011D0001 0 6550 BMRI RG 210001 8010000001\r\n"), std::string::npos);
    EXPECT_NE(lines.find("Withdraw 0011D0001 0 6550 BMRI RG 210001 8010000001\r\n"), std::string::npos);
}

// Types each price with real keys in the amend dialog under two number formats and compares what
// is sent. A price that does not fit the format has to be refused in the dialog and must send
// nothing.
TEST_F(OrderListTest, ThePriceTypedKeyByKeyInTheAmendIsThePriceSent)
{
    using typed_numbers::TypedCase;
    Answer(wxID_OK);
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(7));
    // Each price another than the order's last, which an amendment of the
    // same volume at the same price may not repeat.
    const TypedCase cases[] = {
        {"id", "2.750", "2750"},
        {"id", "2.75", std::nullopt},
        {"en", "2,850", "2850"},
        {"en", "2,85", std::nullopt},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        // The dialog takes the display's number format when it is made.
        m_Engine.GetDisplay().SetNumberLocale(typed_numbers::NumberFormat(c.format));
        const int before = Count("orderAmend");
        const std::size_t told = m_Capture.Messages().size();
        // Captures the loop's variables by reference, which holds because the dialog opens and
        // closes within the Menu call of the same round.
        m_Capture.OnDialog(
            [&](wxDialog& dialog)
            {
                auto* amend = dynamic_cast<AmendDlg*>(&dialog);
                if (amend == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                EXPECT_TRUE(ShowOnScreen(*amend));
                EXPECT_TRUE(typed_numbers::TypeAndLeave(*amend->m_NewPriceText, c.keys));
                CustomerInput::Click(*amend->m_AmendButton);
                if (c.sent)
                    EXPECT_TRUE(PumpUntil([&] { return amend->GetReturnCode() == AmendDlg::Amended; }));
                else
                    EXPECT_TRUE(
                        PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
                const int code = amend->GetReturnCode();
                // The test showed the dialog itself, so it also takes it off the screen before the
                // next round.
                amend->Hide();
                // A refused price leaves the dialog without the Amended code; it is then reported
                // as cancelled, so the panel starts nothing.
                return code == AmendDlg::Amended ? code : static_cast<int>(wxID_CANCEL);
            });
        Menu(RowOf("210001"), OrderListUI::AmendMenuId);
        if (c.sent)
        {
            // Also waits for the reply to be handled: while an amendment is out, the next round's
            // would be refused as in progress.
            ASSERT_TRUE(PumpUntil([&] { return Count("orderAmend") > before && !m_Panel->IsAmending(); }));
            EXPECT_EQ(typed_numbers::SentValues(m_Sim, "orderAmend", "price").back(), *c.sent);
        }
        else
        {
            EXPECT_FALSE(m_Panel->IsAmending()) << "the dialog was cancelled: nothing begun";
            EXPECT_EQ(Count("orderAmend"), before);
        }
    }
}

TEST_F(OrderListTest, AFillOrKillOrderIsAmendedFromPriceZero)
{
    m_Engine.GetAccounts().SetPinValid(Regular, 1);
    // The last number, 3, makes this order fill-or-kill where the others here have 0. Its volume
    // is given as 10, 6 and 4, and the amend dialog is to get the 10.
    m_Sim.NextReply("viewOrder", 200,
                    R"({"id":"3000","data":["09:00:00","8100","BBRI",0,4600,10,6,4,"RG",1,"demo01",3]})"
                    "\n");
    m_Panel->SetParam(wxString(Regular) + "[]");
    ASSERT_TRUE(Shows(1));
    m_Capture.OnDialog([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    Menu(0, OrderListUI::AmendMenuId);
    ASSERT_EQ(m_Host.m_AmendAsked.size(), 1U);
    // The order itself stands at 4600; for this validity the dialog is given 0 in its place.
    EXPECT_EQ(m_Host.m_AmendAsked[0].price, "0");
    EXPECT_EQ(m_Host.m_AmendAsked[0].volume, "10");
    EXPECT_EQ(m_Host.m_AmendAsked[0].validity, "FOK");
    EXPECT_FALSE(m_Panel->IsAmending()) << "cancelled: nothing sent";
    EXPECT_EQ(Count("orderAmend"), 0);
}
} // namespace order_list_test
