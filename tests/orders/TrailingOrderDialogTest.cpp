// The trailing sell and buy dialogs on a real display against the simulated
// broker: a rights issue moved to the cash board, the exact values each
// sends, a clicked offer as the buy's trigger, the answers and what they
// tell, the PIN gate, the checks and the focus notices.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/StreamConnection.h"
#include "orders/TrailingBuyDialog.h"
#include "orders/TrailingSellDialog.h"
#include "orders/core/OrderResult.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "tests/orders/PastedNumber.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowManager.h"
#include "ui/CustomButton.h"
#include "ui/InputPinDlg.h"
#include "ui/OrderBoardPanel.h"
#include "ui/PriceSelectEvent.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"

namespace trailing_order_dialog_test
{
using namespace std::chrono;
using namespace std::chrono_literals;

// The account the orders are placed from. ListAccount spells the same number out inside its list
// line, so both have to change together.
constexpr const char* kAccount = "0077D0009";
constexpr const char* kPin = "864200";
// The success message in the "text | caption" form that Texts() builds, so it can be compared with
// its entries directly.
constexpr const char* kSent = "Order Sent. Please refresh your order list. | Message";

// Drives the real dialogs against an engine logged in on a simulated broker. SetUp brings login,
// account and stock list up, and Sell or Buy fill in a dialog and execute it. The capture callback
// plays the customer at the PIN prompt and the confirmation. Tests then read what happened from
// the recorded messages, confirmations, notices, refreshes and request bodies, all of which add up
// over a whole test.
class TrailingOrderDialogTest : public ::testing::Test
{
protected:
    // The order matters: login first, then the account, then the stream address before the engine
    // thread starts, and last the wait for the stocks. Pick fails on a code the stock list does
    // not hold yet.
    void SetUp() override
    {
        ASSERT_EQ(LogInOnSim(m_Engine, m_Sim, "demo07", "Tickora#07", "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7",
                             std::chrono::seconds(20)),
                  1);
        ListAccount("R");
        m_Engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        ASSERT_TRUE(m_Engine.StartThread());
        ASSERT_TRUE(PumpUntil([&] { return Lists("BBCA") && Lists("BBRI-R"); }, std::chrono::seconds(30)));
        // Answers the dialogs the code under test opens: the returned number is the answer its
        // caller sees. It captures the fixture, so it writes straight into m_Prompts and
        // m_Confirmations.
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                {
                    ++m_Prompts;
                    // Plays a PIN that was verified in another place while the prompt was open:
                    // the engine's flag is set and YES comes back with nothing typed.
                    if (m_PinAnswer == wxID_YES)
                    {
                        m_Engine.SetPinValid(kAccount, 1);
                        return static_cast<int>(wxID_YES);
                    }
                    prompt->Show();
                    prompt->m_PinText->SetValue(kPin);
                    // Enter is handed to the field's handler directly. ProcessEvent runs the
                    // prompt's handling before it returns, so the return code read next is already
                    // the prompt's own result.
                    wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                    enter.SetEventObject(prompt->m_PinText);
                    prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                    return prompt->GetReturnCode();
                }
                // Whatever is not the PIN prompt is taken for a confirmation. One entry is added
                // per static text, so a test that expects one entry also expects the confirmation
                // to hold a single label.
                for (const wxWindow* child : Descendants(dialog))
                    if (const auto* label = dynamic_cast<const wxStaticText*>(child))
                        m_Confirmations.push_back(label->GetLabel().utf8_string());
                return static_cast<int>(wxID_OK);
            });
    }

    void TearDown() override
    {
        // Destroy may put off the deletion of a top-level window, so events are pumped before the
        // engine stops. The dialog holds references to the engine and callbacks into this fixture,
        // and has to be gone before either.
        if (m_Dialog != nullptr)
            m_Dialog->Destroy();
        PumpEvents();
        m_Engine.StopThread();
    }

    // Feeds a one-account list in the server's own line format and makes that account current. The
    // type is the second field: with "S" the dialogs' controllers report IsSyariah(). A second
    // call in a test replaces the "R" that SetUp gave.
    void ListAccount(const std::string& type)
    {
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0077D0009\",\"" + type + "\",\"0077D0009 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n");
        m_Engine.GetAccounts().SetCurrentAccount(kAccount);
    }

    // Wires a dialog to this fixture's engine, with the clock fixed at 10:00 on 18 December 2026
    // so that results do not depend on when the tests run. The last two callbacks record refreshed
    // accounts and notices. They capture this, so a dialog must not outlive the fixture.
    TrailingOrderController::Services Services()
    {
        return {OrderLayoutConcerns{m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                    m_Engine.GetReference(), m_Engine.GetAccounts(), CommaLocale()},
                m_Engine.GetServers(),
                m_Engine.GetSession(),
                m_Engine.GetAccountData(),
                m_Settings,
                [] { return sys_days(2026y / December / 18) + 10h; },
                m_Engine.GetRequestJoiner(),
                &m_Engine.GetReplies(),
                [] { return std::string("127.0.0.1"); },
                [this](const std::string& account) { m_Refreshed.push_back(account); },
                [this](const std::string& title, const std::string& message)
                {
                    m_Notices.push_back(title + " | " + message);
                }};
    }

    bool Lists(const std::string& code)
    {
        DataTable& stocks = m_Engine.GetReference().GetStockListTable();
        // The engine's thread can be filling the table while SetUp polls it, so the lookup runs
        // under the lock. Just a bool leaves the function, not the row pointer, which is good only
        // while the lock is held.
        DataTable::ScopedLock lock(stocks);
        return stocks.FindRow(code) != nullptr;
    }

    // For tests about the order itself; those about the PIN gate leave it out and meet the prompt.
    // A failed ASSERT here ends this helper, not the test that called it.
    void VerifyPin() { ASSERT_EQ(m_Engine.StorePin(kAccount, kPin), 1); }

    /// `code` accepted in the stock picker of `layout`.
    void Pick(TrailingOrderLayout& layout, const std::string& code)
    {
        ASSERT_GE(layout.m_StockCombo->SelectByText(code, false, true), 0) << code;
        // Selecting by text is not enough: the layout learns of the choice from this event. It is
        // queued, so the pump after it is what delivers it before Pick returns.
        QueueTIKOProComboEvent(*layout.m_StockCombo, 1);
        PumpEvents();
    }

    // Sends the button event straight to the handler, so it works on a dialog that was not shown
    // and its handling has run by the time this returns. An answer from the server still has to be
    // awaited with Answered.
    void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    // Runs the field's focus handling without moving the keyboard focus, so the notices can be
    // tested on a hidden dialog.
    void Focus(wxWindow* field)
    {
        wxFocusEvent focus(wxEVT_SET_FOCUS, field->GetId());
        focus.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(focus);
    }

    // Lists the captured messages since the test began, not since the last call, so tests with
    // several orders look at back().
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    // The bodies of the orders that reached the simulated broker; an empty list shows that a check
    // stopped the send on the client side.
    std::vector<std::string> Bodies() const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& request : m_Sim.Received("newTrailingOrder"))
            bodies.push_back(request.body);
        return bodies;
    }

    /// A sell of `lots` of BBRI-R at a drop of 2.5 %, executed.
    TrailingSellDialog* Sell(int lots)
    {
        auto* dialog = new TrailingSellDialog(nullptr, Services());
        // Stored before anything can fail, so TearDown destroys the dialog whichever step goes
        // wrong.
        m_Dialog = dialog;
        // The leading 1 marks a sell and comes back as "Command":1 in the request; Buy passes 0.
        // The empty code leaves the stock to Pick.
        dialog->SetOrder(1, kAccount, "", 0, 0);
        Pick(*dialog, "BBRI-R");
        dialog->m_VolumeSpin->SetValue(lots);
        // The percentage travels in hundredths: 2.5 is sent as "TrailingStep":250, and the 1.5 in
        // Buy as 150.
        dialog->m_PercentSpin->SetValue(2.5);
        Click(dialog->m_ExecuteButton);
        return dialog;
    }

    /// A buy of `lots` of BBCA on a trigger of 1300 and a rise of 1.5 %, executed.
    TrailingBuyDialog* Buy(int lots)
    {
        auto* dialog = new TrailingBuyDialog(nullptr, Services());
        m_Dialog = dialog;
        dialog->SetOrder(0, kAccount, "", 0, 0);
        Pick(*dialog, "BBCA");
        // ChangeValue sends no text event, unlike SetValue, so the order has to take its trigger
        // from the field's text.
        dialog->m_TriggerText->ChangeValue("1300");
        dialog->m_VolumeSpin->SetValue(lots);
        dialog->m_PercentSpin->SetValue(1.5);
        Click(dialog->m_ExecuteButton);
        return dialog;
    }

    // The count is the total for the test, so a second answer needs Answered(2); the default of 1
    // would be met at once by the first message. False means the wait ran out.
    bool Answered(std::size_t count = 1)
    {
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }

    // Members are built in this order and destroyed in reverse: the work directory exists before
    // m_Settings is given its relative file name, and the simulator outlives the engine that talks
    // to it.
    TempWorkDir m_WorkDir;
    SimProcess m_Sim;
    TIKOProClass m_Engine;
    AppConfig m_Settings{"Tickora.ini"};
    MessageBoxCapture m_Capture;
    // Only wxID_YES is treated specially by the capture callback; with another value it types kPin
    // into the prompt.
    int m_PinAnswer = wxID_OK;
    int m_Prompts = 0;
    std::vector<std::string> m_Confirmations;
    std::vector<std::string> m_Refreshed;
    std::vector<std::string> m_Notices;
    // The dialog TearDown has to destroy. A test that gets rid of it earlier must set this back to
    // null.
    wxDialog* m_Dialog = nullptr;
};

TEST_F(TrailingOrderDialogTest, ARightsIssueSellGoesToTheCashBoardAsConfirmed)
{
    auto* dialog = new TrailingSellDialog(nullptr, Services());
    m_Dialog = dialog;
    EXPECT_EQ(dialog->GetTitle(), "Trailing Sell Order");
    EXPECT_FALSE(dialog->m_ReferenceChoice->IsShown());
    EXPECT_EQ(dialog->m_ReferenceChoice->GetString(5), "Lowest  Price");
    EXPECT_EQ(dialog->m_StockCaption->GetLabel(), "Stock");
    dialog->SetOrder(1, kAccount, "", 0, 0);
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(69, 160, 73));
    // This first dialog served only for its looks. It is deleted on the spot, and the pointer
    // cleared, because Sell stores a new dialog there.
    delete dialog;
    m_Dialog = nullptr;

    VerifyPin();
    // Cleared so that the later check proves something: the account can be current again only
    // because the order made it so.
    m_Engine.GetAccounts().SetCurrentAccount("");
    TrailingSellDialog* sell = Sell(2);
    ASSERT_TRUE(Answered());
    // Nobody touches the board here. Picking the rights issue BBRI-R moves it, which shows as
    // selection 1, the TN keys of both quote views, CASH in the confirmation and "Market":"TN" in
    // the request.
    EXPECT_EQ(sell->m_BoardPanel->GetSelection(), 1);
    EXPECT_EQ(sell->m_QuoteBox->GetKey(), "SQ.BBRI-R.TN");
    EXPECT_EQ(sell->m_OrderBook->GetKey(), "OB.BBRI-R.TN");
    ASSERT_EQ(m_Confirmations.size(), 1u);
    EXPECT_EQ(m_Confirmations[0],
              "Trailing SELL Order\r\nVOLUME\t\t2\r\nBOARD\t\tCASH\r\nVALIDITY\tSESSION\r\n\r\n"
              "If Price Drops\r\n2.50% Lower than Highest Price \r\n"
              "Then Sell BBRI-R At Best Bid Price\r\n\r\n");
    ASSERT_EQ(Bodies().size(), 1u);
    // A sell has no trigger, so its DropPrice is 0. The values are searched one by one, which
    // leaves the order of the other fields in the body open.
    for (const char* value : {R"("Command":1,)", R"("DropPrice":0,)", R"("TrailingStep":250,)",
                              R"("PriceType":4,)", R"("Market":"TN")", R"("StockCode":"BBRI-R")"})
        EXPECT_NE(Bodies()[0].find(value), std::string::npos) << value << " in " << Bodies()[0];
    EXPECT_EQ(Texts(), std::vector<std::string>{kSent});
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kAccount);
    EXPECT_EQ(m_Refreshed, std::vector<std::string>{kAccount}) << "the main window's lists are asked again";
    EXPECT_EQ(sell->GetReturnCode(), wxID_OK);
    sell->Show();
    PumpEvents();
    SaveScreenshot(sell, "trailing-sell");
}

TEST_F(TrailingOrderDialogTest, ABuyTakesAClickedOfferAsItsTrigger)
{
    VerifyPin();
    auto* buy = new TrailingBuyDialog(nullptr, Services());
    m_Dialog = buy;
    buy->SetOrder(0, kAccount, "", 0, 0);
    EXPECT_EQ(buy->GetTitle(), "Trailing Buy Order");
    EXPECT_EQ(buy->m_StockCaption->GetLabel(), "Stock:");
    EXPECT_EQ(buy->GetBackgroundColour(), wxColour(196, 42, 46));
    Pick(*buy, "BBCA");
    // Stands for a click on an offer: the event carries the price and names the order book as its
    // source. The dialog writes it grouped into the text field and as a plain number into the
    // spin.
    PriceSelectEvent offer(1300, buy->m_OrderBook);
    buy->GetEventHandler()->ProcessEvent(offer);
    EXPECT_EQ(buy->m_TriggerText->GetValue(), "1,300");
    EXPECT_EQ(buy->m_PriceSpin->GetValue(), 1300);
    buy->m_VolumeSpin->SetValue(3);
    buy->m_PercentSpin->SetValue(1.5);
    // Shown before Execute so the screenshot has the form as the customer filled it in.
    buy->Show();
    PumpEvents();
    SaveScreenshot(buy, "trailing-buy");
    Click(buy->m_ExecuteButton);
    ASSERT_TRUE(Answered());
    ASSERT_EQ(m_Confirmations.size(), 1u);
    EXPECT_NE(m_Confirmations[0].find(
                  "If Price Drops below 1,300 and then Rises 1.50 % Higher than Lowest Price\r\n"),
              std::string::npos);
    ASSERT_EQ(Bodies().size(), 1u);
    for (const char* value :
         {R"("Command":0,)", R"("DropPrice":1300,)", R"("TrailingStep":150,)", R"("PriceType":5,)"})
        EXPECT_NE(Bodies()[0].find(value), std::string::npos) << value << " in " << Bodies()[0];
    EXPECT_EQ(Texts(), std::vector<std::string>{kSent});
}

TEST_F(TrailingOrderDialogTest, AGroupedTriggerStaysInTheFieldTheCustomerLeavesAndIsSent)
{
    // The keyboard focus comes and goes as a window manager gives it.
    const WindowManager desktop;
    VerifyPin();
    auto* buy = new TrailingBuyDialog(nullptr, Services());
    m_Dialog = buy;
    buy->SetOrder(0, kAccount, "", 0, 0);
    Pick(*buy, "BBCA");
    buy->m_VolumeSpin->SetValue(3);
    buy->m_PercentSpin->SetValue(1.5);
    buy->Show();
    // The paste and Tab go through the display, so this window must be the active one first. The
    // process id keeps the search to this test's own window.
    ASSERT_TRUE(PumpUntil([&] { return desktop.ActivateTitled(getpid(), "Trailing Buy Order"); }));
    // The comma has to survive leaving the field and still be read as grouping: "1,310" is sent as
    // 1310, where a reading that stopped at the comma would give 1.
    EXPECT_EQ(pasted_number::PasteAndLeave(desktop, *buy->m_TriggerText, "1,310"), "1,310");

    Click(buy->m_ExecuteButton);
    ASSERT_TRUE(Answered());
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NE(Bodies()[0].find(R"("DropPrice":1310,)"), std::string::npos) << Bodies()[0];
}

TEST_F(TrailingOrderDialogTest, TheTriggerStepsOnThePriceSteps)
{
    auto* buy = new TrailingBuyDialog(nullptr, Services());
    m_Dialog = buy;
    const auto key = [buy](int code)
    {
        // wxKeyEvent has no setter for the key code, so its public member is filled in directly.
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = code;
        press.SetEventObject(buy->m_TriggerText);
        buy->m_TriggerText->GetEventHandler()->ProcessEvent(press);
    };
    // The step depends on the price: 2 below 500 and 5 from there, so 498 goes to 500 and then to
    // 505. Down from 500 uses the smaller step and gives 498, not 495.
    buy->m_TriggerText->SetValue("498");
    key(WXK_UP);
    EXPECT_EQ(buy->m_TriggerText->GetValue(), "500");
    key(WXK_UP);
    EXPECT_EQ(buy->m_TriggerText->GetValue(), "505");
    buy->m_TriggerText->SetValue("500");
    key(WXK_DOWN);
    EXPECT_EQ(buy->m_TriggerText->GetValue(), "498");
    // 1253 lies between two steps of 5. The spin takes 1250 while the trigger price stays 1253,
    // and Up goes to the next step, 1255, rather than adding 5 to get 1258.
    buy->m_TriggerText->SetValue("1253");
    EXPECT_EQ(buy->m_PriceSpin->GetValue(), 1250) << "typed: the field keeps 1253";
    EXPECT_EQ(buy->GetTriggerPrice(), 1253);
    key(WXK_UP);
    EXPECT_EQ(buy->m_TriggerText->GetValue(), "1,255");
    // Text that is no number gives a trigger price of 0, while the spin keeps its last value.
    buy->m_TriggerText->SetValue("abc");
    EXPECT_EQ(buy->m_PriceSpin->GetValue(), 1255) << "no number leaves the spin";
    EXPECT_EQ(buy->GetTriggerPrice(), 0);
}

TEST_F(TrailingOrderDialogTest, WhatTheAnswersTell)
{
    VerifyPin();
    ListAccount("S");
    struct Case
    {
        const char* reply;
        bool close;
        std::string text;
    };
    // One row per kind of answer: accepted, an empty body, a negative code told as result 9, a
    // known code, an unknown code, and a connection closed without a reply. The last is told like
    // the empty body, since in both the order's fate is unknown.
    const Case cases[] = {
        {"0\r\n", false, "Order Sent. Please refresh your order list."},
        {"", false, "Please check your Order List."},
        {"-512", false, OrderResultText(9, true)},
        {"8", false, OrderResultText(8, true)},
        {"42", false, "This type of order is temporarily unavailable"},
        {"", true, "Please check your Order List."},
    };
    // Runs on through both sides because the captured messages are not cleared between orders; it
    // ends at 12, six cases for each side.
    std::size_t told = 0;
    for (const bool sell : {true, false})
        for (const Case& c : cases)
        {
            const std::string side = sell ? "sell, " : "buy, ";
            if (c.close)
                m_Sim.CloseNext("newTrailingOrder");
            else
                m_Sim.NextReply("newTrailingOrder", 200, c.reply);
            // Both are reset for every order, or the result of the one before would satisfy the
            // checks below. The simulator's next answer is set beforehand too, as Sell and Buy
            // send at once.
            m_Engine.GetAccounts().SetCurrentAccount("");
            m_Refreshed.clear();
            TrailingSellDialog* sellDialog = sell ? Sell(1) : nullptr;
            TrailingBuyDialog* buyDialog = sell ? nullptr : Buy(1);
            ASSERT_TRUE(Answered(++told)) << side << c.reply;
            EXPECT_EQ(Texts().back(), c.text + " | Message") << side << c.reply;
            EXPECT_TRUE(sell ? sellDialog->GetController().IsSyariah()
                             : buyDialog->GetController().IsSyariah())
                << side << c.reply;
            // The lists are asked again whatever the answer was, even when the order was refused
            // or the connection dropped.
            EXPECT_EQ(m_Refreshed, std::vector<std::string>{kAccount}) << side << c.reply;
            // Only an order the server took makes its account the current one.
            EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(),
                      c.reply == std::string("0\r\n") ? kAccount : "")
                << side << c.reply;
            EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_OK) << side << c.reply;
            m_Dialog->Destroy();
            m_Dialog = nullptr;
            PumpEvents();
        }
    // As many requests as messages: no order was sent twice, not even after a closed connection.
    EXPECT_EQ(Bodies().size(), told);
}

TEST_F(TrailingOrderDialogTest, ThePortfolioAndTheLimitAreAskedForTheEngineTables)
{
    auto* sell = new TrailingSellDialog(nullptr, Services());
    m_Dialog = sell;
    const TrailingOrderController& controller = sell->GetController();
    // The constructor has already started this request, before SetOrder names an account, so it
    // goes out for the account SetUp made current.
    ASSERT_TRUE(PumpUntil([&] { return !controller.IsPortfolioBusy(); }));
    ASSERT_EQ(m_Sim.Received("viewPortfolio").size(), 1u) << "at construction, for the current account";
    EXPECT_TRUE(m_Sim.Received("viewTransactionLimit2").empty()) << "no stock yet";

    // With a stock code given, SetOrder itself asks for the limit; the empty code other tests pass
    // would not.
    sell->SetOrder(1, kAccount, "BBCA", 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !controller.IsLimitBusy(); }));
    const std::vector<SimRequest> limits = m_Sim.Received("viewTransactionLimit2");
    ASSERT_EQ(limits.size(), 1u);
    EXPECT_NE(limits[0].body.find("BBCA"), std::string::npos) << limits[0].body;
    EXPECT_GT(m_Engine.GetAccountData().GetTransactionLimitTable().GetRowCount(), 0)
        << "the engine's table, which other windows show";

    // A PIN typed at Execute asks the account's portfolio again.
    Pick(*sell, "BBCA");
    sell->m_VolumeSpin->SetValue(1);
    sell->m_PercentSpin->SetValue(1);
    Click(sell->m_ExecuteButton);
    ASSERT_TRUE(Answered());
    // VerifyPin was left out, so Execute had to prompt. That is what leads to the second portfolio
    // request, after the one from construction.
    EXPECT_EQ(m_Prompts, 1);
    ASSERT_TRUE(PumpUntil([&] { return !controller.IsPortfolioBusy(); }));
    EXPECT_EQ(m_Sim.Received("viewPortfolio").size(), 2u);
}

TEST_F(TrailingOrderDialogTest, ThePinGateTheChecksAndTheNotices)
{
    auto* sell = new TrailingSellDialog(nullptr, Services());
    m_Dialog = sell;
    sell->SetOrder(1, kAccount, "", 0, 0);
    // Entering a field checks what should be filled in before it. Without a stock both fields
    // complain of the stock; once BBRI is picked with a volume of 0, entering the percentage
    // complains of the volume instead.
    Focus(sell->m_PercentSpin);
    Focus(sell->m_VolumeSpin);
    Pick(*sell, "BBRI");
    sell->m_VolumeSpin->SetValue(0);
    Focus(sell->m_PercentSpin);
    EXPECT_EQ(m_Notices, (std::vector<std::string>{"Stock is empty | Please Choose Stock",
                                                   "Stock is empty | Please Choose Stock",
                                                   "Volume is zero | Please Input Volume"}));

    // Seen verified elsewhere while the prompt was open: nothing is confirmed or sent.
    m_PinAnswer = wxID_YES;
    Click(sell->m_ExecuteButton);
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_TRUE(m_Confirmations.empty());
    // Verified now: the check of the volume stops the send.
    Click(sell->m_ExecuteButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Please Fill Volume (in Lot) | Warning!!!"});
    // A failed check must leave the button usable, so the customer can correct the volume and try
    // again, as the steps below do.
    EXPECT_TRUE(sell->m_ExecuteButton->IsEnabled());
    EXPECT_TRUE(Bodies().empty());

    // A PIN typed at Execute goes on to the confirmation.
    m_Engine.SetPinValid(kAccount, 0);
    m_PinAnswer = wxID_OK;
    sell->m_VolumeSpin->SetValue(1);
    sell->m_PercentSpin->SetValue(1);
    Click(sell->m_ExecuteButton);
    // The volume warning was the first message, so the answer to this order is the second.
    ASSERT_TRUE(Answered(2));
    EXPECT_EQ(m_Prompts, 2);
    EXPECT_EQ(m_Confirmations.size(), 1u);
    EXPECT_EQ(Texts().back(), kSent);

    // Not stored in m_Dialog, which still holds the sell dialog, so this one is destroyed at the
    // end of the test.
    auto* buy = new TrailingBuyDialog(nullptr, Services());
    Pick(*buy, "BBCA");
    buy->m_TriggerText->ChangeValue("");
    Focus(buy->m_PercentSpin);
    EXPECT_EQ(m_Notices.back(), "Trigger price | Please Input Price");
    // Disabled by hand to show that Cancel enables it again. Cancel closes with a code of its own,
    // 16, not wxID_CANCEL.
    buy->m_ExecuteButton->Disable();
    Click(buy->m_CancelButton);
    EXPECT_EQ(buy->GetReturnCode(), 16);
    EXPECT_TRUE(buy->m_ExecuteButton->IsEnabled());
    buy->Destroy();
}
} // namespace trailing_order_dialog_test

namespace trailing_order_dialog_test
{
TEST_F(TrailingOrderDialogTest, ARefusedRiseIsSaidWhenItsFieldIsLeft)
{
    VerifyPin();
    auto* buy = new TrailingBuyDialog(nullptr, Services());
    m_Dialog = buy;
    buy->SetOrder(0, kAccount, "", 0, 0);
    Pick(*buy, "BBCA");
    // Real key presses follow, and they reach only a window that is on the screen.
    ASSERT_TRUE(ShowOnScreen(*buy));
    // Taken before typing, so that index told is the first message the typing and leaving brought
    // up.
    const std::size_t told = m_Capture.Messages().size();
    EXPECT_EQ(CustomerInput::TypeKeys(*buy->m_PercentSpin, "1,5"), "1,5");
    CustomerInput::Press(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > told; })) << "said on leaving";
    // rfind with position 0 looks only at the start, so this is a prefix test. Unlike the trigger
    // field, the percentage takes no comma: "1,5" is refused, and the text stays for the customer
    // to correct.
    EXPECT_EQ(m_Capture.Messages()[told].text.rfind("and then Rises: \"1,5\" is not a number", 0), 0U)
        << m_Capture.Messages()[told].text;
    EXPECT_EQ(buy->m_PercentSpin->GetTextValue(), "1,5");
}
} // namespace trailing_order_dialog_test
