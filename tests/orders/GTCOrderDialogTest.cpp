// The GTC order dialog on a real display against the simulated broker: the
// order it confirms and the exact newGTCOrder it sends, the PIN gate (a PIN
// typed at Execute, a prompt confirmed for another account, a prompt that saw
// the PIN verified elsewhere), the checks, a rights issue on the cash market,
// a closed connection and the Enter key.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/display.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "engine/stream/StreamConnection.h"
#include "orders/GTCOrderDialog.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "settings/AppConfig.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/InputPinDlg.h"
#include "ui/OrderBoardPanel.h"
#include "ui/OrderBoardPanelEvent.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"

namespace gtc_order_dialog_test
{
using namespace std::chrono;
using namespace std::chrono_literals;

// The account each order here is made out to. SetUp makes it the current one, and VerifyPin
// verifies its PIN.
constexpr const char* kAccount = "0077D0009";
// Listed beside kAccount, so a test can make it current or confirm the PIN prompt for it and see
// what the dialog does with the difference.
constexpr const char* kOtherAccount = "0077D0010";
constexpr const char* kPin = "864200";
// Text and caption joined with " | ", the form in which Texts() returns a message.
constexpr const char* kSent = "Order Sent. Please refresh your order list. | Message";

/// The server clock of the tests: Friday 18 December 2026, 10:15.
sys_seconds ServerNow()
{
    // A fixed Friday keeps the dates in the expected request constant and puts a weekend right
    // behind the effective day.
    return sys_days(2026y / December / 18) + 10h + 15min;
}

// Gives each test its own simulated broker, logged-in engine and dialog. The helpers send events
// straight to the controls, and m_Capture answers the modal dialogs from the values in
// m_PinAnswer, m_PromptAccount and m_ConfirmAnswer, so a test sets those before it clicks Execute.
class GTCOrderDialogTest : public ::testing::Test
{
protected:
    // The order matters: login, accounts and stream address come before the engine's thread
    // starts, the stock list must have arrived before a test can pick from it, and the dialog is
    // built last on all of these.
    void SetUp() override
    {
        // Login returns 1 on success. A failed ASSERT here ends SetUp and skips the test body, but
        // TearDown still runs.
        ASSERT_EQ(LogInOnSim(m_Engine, m_Sim, "demo07", "Tickora#07", "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7",
                             std::chrono::seconds(20)),
                  1);
        // One bracketed row per line with the account number first; both accounts must be known
        // before either can be made current.
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0077D0009\",\"R\",\"0077D0009 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n"
            "[\"0077D0010\",\"R\",\"0077D0010 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n");
        m_Engine.GetAccounts().SetCurrentAccount(kAccount);
        // The port is asked of the running simulator, so the address has to be set before
        // StartThread.
        m_Engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        ASSERT_TRUE(m_Engine.StartThread());
        // The list fills after StartThread. BBCA serves most tests and BBRI-R the rights issue, so
        // waiting for both keeps Pick from searching a half-filled picker.
        ASSERT_TRUE(PumpUntil([&] { return Lists("BBCA") && Lists("BBRI-R"); }, std::chrono::seconds(30)));
        AnswerDialogs();

        // Created on the heap without a parent, so nothing else deletes it; TearDown has to call
        // Destroy.
        m_Dialog = new GTCOrderDialog(nullptr, Services());
        ASSERT_TRUE(Idle());
    }

    void TearDown() override
    {
        // Still null when an ASSERT ended SetUp before the dialog was built.
        if (m_Dialog != nullptr)
            m_Dialog->Destroy();
        // Destroy only schedules the deletion of a top-level window. Pumping lets it happen while
        // the engine the dialog works on is still running.
        PumpEvents();
        m_Engine.StopThread();
    }

    // Hands the dialog the engine's parts together with a fixed clock and client address. Both end
    // up in the request, as EffectiveDate 20261218 and ClientIP, so the tests can compare the body
    // character for character.
    GTCOrderDialog::Services Services()
    {
        return {OrderLayoutConcerns{m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                    m_Engine.GetReference(), m_Engine.GetAccounts(), CommaLocale()},
                m_Engine.GetServers(),
                m_Engine.GetSession(),
                m_Settings,
                [](const wxKeyEvent& key) { return key.GetKeyCode() == WXK_F2 ? std::string("Buy") : ""; },
                ServerNow,
                m_Engine.GetRequestJoiner(),
                &m_Engine.GetReplies(),
                []
                {
                    return std::string("127.0.0.1");
                }};
    }

    // Tells whether the stock list has a row for `code` yet; SetUp polls it.
    bool Lists(const std::string& code)
    {
        DataTable& stocks = m_Engine.GetReference().GetStockListTable();
        // The engine fills this table while the test reads it, so the lookup runs under the lock,
        // and the row pointer is only compared with null before the lock goes.
        DataTable::ScopedLock lock(stocks);
        return stocks.FindRow(code) != nullptr;
    }

    bool Idle()
    {
        // The limit and the portfolio are fetched separately, so both have to be finished. Events
        // are pumped meanwhile, which lets the replies be handled.
        return PumpUntil([&] { return !m_Dialog->IsLimitBusy() && !m_Dialog->IsPortfolioBusy(); });
    }

    /// The account's PIN verified with the simulator, as a check earlier in the session left it.
    void VerifyPin() { ASSERT_EQ(m_Engine.StorePin(kAccount, kPin), 1); }

    /// Answers the PIN prompt as m_PinAnswer says and each confirmation with m_ConfirmAnswer.
    void AnswerDialogs()
    {
        // Runs in place of the modal loop, and what it returns is the result the caller of the
        // dialog sees. A PIN prompt is told apart by its type; whatever else opens is taken for a
        // confirmation.
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                {
                    // Counted before the answer is chosen, so a cancelled prompt counts as well.
                    ++m_Prompts;
                    if (m_PinAnswer == wxID_YES)
                    {
                        // Marks the account verified in the engine alone and closes the prompt
                        // with Yes. No PIN is typed, so no storePin request comes from here.
                        m_Engine.SetPinValid(kAccount, 1);
                        return static_cast<int>(wxID_YES);
                    }
                    if (m_PinAnswer != wxID_OK)
                        return static_cast<int>(wxID_CANCEL);
                    // Shown without a modal loop, so this handler keeps control and can work the
                    // prompt's fields itself.
                    prompt->Show();
                    // An empty m_PromptAccount leaves the account the prompt opened with.
                    if (!m_PromptAccount.empty())
                        prompt->m_AccountCombo->SetText(m_PromptAccount);
                    prompt->m_PinText->SetValue(kPin);
                    // Setting the text confirms nothing. The Enter event does, and the prompt's
                    // own handling of it sets the return code read below.
                    wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                    enter.SetEventObject(prompt->m_PinText);
                    prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                    return prompt->GetReturnCode();
                }
                // Each static text of the dialog is recorded. The tests count one entry per
                // confirmation, which holds as long as the confirmation keeps its whole summary in
                // a single label.
                for (const wxWindow* child : Descendants(dialog))
                    if (const auto* label = dynamic_cast<const wxStaticText*>(child))
                        m_Confirmations.push_back(label->GetLabel().utf8_string());
                return m_ConfirmAnswer;
            });
    }

    /// `code` accepted in the stock picker.
    void Pick(const std::string& code)
    {
        // The index is negative when the picker does not have the code.
        ASSERT_GE(m_Dialog->m_StockCombo->SelectByText(code, false, true), 0) << code;
        // Selecting the text does not announce the choice, so the combo's event is queued by hand;
        // it reaches the dialog in the PumpEvents below.
        QueueTIKOProComboEvent(*m_Dialog->m_StockCombo, 1);
        PumpEvents();
    }

    // wxSpinCtrl::SetValue sends no event, so the change event follows by hand; otherwise the
    // dialog would not hear of the new volume.
    void TypeVolume(int lots)
    {
        m_Dialog->m_VolumeSpin->SetValue(lots);
        wxSpinEvent changed(wxEVT_SPINCTRL, m_Dialog->m_VolumeSpin->GetId());
        changed.SetEventObject(m_Dialog->m_VolumeSpin);
        m_Dialog->m_VolumeSpin->GetEventHandler()->ProcessEvent(changed);
    }

    // Calls the handler directly and returns once it has run. Whatever the dialog asks during the
    // click has been answered by then, which is why some tests check the messages without waiting.
    void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    /// A buy of `lots` of `code` at `price` typed as the user would.
    void FillBuy(const std::string& code, const std::string& price, int lots)
    {
        // Starts from a buy with no stock and a price of 0, so a second call in the same test
        // replaces the earlier order.
        m_Dialog->SetOrder(0, kAccount, "", "", 0);
        Pick(code);
        // Unlike the spin control, wxTextCtrl::SetValue sends its text event itself, so none is
        // added here.
        m_Dialog->m_PriceText->SetValue(price);
        TypeVolume(lots);
        ASSERT_TRUE(Idle());
    }

    // Text and caption go into one string, so a single comparison covers the wording, the caption,
    // the order and the number of messages.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    /// A key through the dialog's char hook, from the control `focus`.
    void Hook(int key, wxWindow* focus)
    {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        // The event is handled by the dialog, but its object is the field, so the dialog can tell
        // where the key was pressed.
        press.SetEventObject(focus);
        m_Dialog->GetEventHandler()->ProcessEvent(press);
    }

    /// A key pressed in `field`.
    void KeyDown(int key, wxWindow* field)
    {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        press.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(press);
    }

    /// A click on toggle `toggle` of `panel`, as the selector tells its parent.
    void Choose(OrderBoardPanel* panel, int toggle)
    {
        // The id alone says which selector was used, because the event object is the dialog.
        // Toggles count from 0: on the board selector 0 gives RG and 1 gives TN.
        OrderBoardPanelEvent choice(panel->GetId(), toggle);
        choice.SetEventObject(m_Dialog);
        m_Dialog->GetEventHandler()->ProcessEvent(choice);
    }

    // No send being out is also true before one starts, so a message is required too. An earlier
    // message would satisfy that half at once, so this suits only the first message of a test.
    bool Answered()
    {
        return PumpUntil([&] { return !m_Dialog->IsSendOut() && !m_Capture.Messages().empty(); });
    }

    // The body of each newGTCOrder the simulator received. An empty result is how the tests show
    // that an order was stopped.
    std::vector<std::string> GtcBodies() const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& request : m_Sim.Received("newGTCOrder"))
            bodies.push_back(request.body);
        return bodies;
    }

    // Members are destroyed in reverse order, so the working directory outlives everything below
    // it and the simulator outlives the engine connected to it.
    TempWorkDir m_WorkDir;
    SimProcess m_Sim;
    TIKOProClass m_Engine;
    // Named without a folder, so it belongs to the current working directory and is declared after
    // m_WorkDir.
    AppConfig m_Settings{"Tickora.ini"};
    MessageBoxCapture m_Capture;
    // wxID_OK types the PIN, wxID_YES plays an account verified elsewhere, and other values cancel
    // the prompt.
    int m_PinAnswer = wxID_OK;
    std::string m_PromptAccount;
    int m_ConfirmAnswer = wxID_OK;
    int m_Prompts = 0;
    std::vector<std::string> m_Confirmations;
    GTCOrderDialog* m_Dialog = nullptr;
};

// The first checks see the dialog as it was built; the same dialog is then turned into a buy and
// into a sell, so they must stay ahead of SetOrder.
TEST_F(GTCOrderDialogTest, TheLayoutOfEachSide)
{
    EXPECT_EQ(m_Dialog->GetTitle(), "GTC Order");
    EXPECT_FALSE(m_Dialog->m_SessionChoice->IsShown());
    EXPECT_EQ(m_Dialog->m_SessionChoice->GetStringSelection(), "SES-1");
    EXPECT_EQ(m_Dialog->m_AutoFractionSpin->GetMax(), 999);
    EXPECT_FALSE(m_Dialog->m_OrderBook->m_AllowOrderActions);
    EXPECT_EQ(m_Dialog->m_BoardPanel->GetToggle(1)->GetLabel(), "Tunai");
    EXPECT_FALSE(m_Dialog->m_ValidityPanel->GetToggle(2)->IsShown());
    // Friday the 18th: from Saturday the 19th to Friday the 25th, starting on Monday the 21st.
    wxDateTime first;
    wxDateTime last;
    // The range is counted from the server's day: 18 + 1 gives the 19th and 18 + 7 the 25th.
    ASSERT_TRUE(m_Dialog->m_ExpiryPicker->GetRange(&first, &last));
    EXPECT_EQ(first.FormatISODate(), "2026-12-19");
    EXPECT_EQ(last.FormatISODate(), "2026-12-25");
    EXPECT_EQ(m_Dialog->m_ExpiryPicker->GetValue().FormatISODate(), "2026-12-21");

    m_Dialog->SetOrder(0, kAccount, "BBCA", "", 9000);
    m_Dialog->Show();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(m_Dialog->GetForm().GetPriceStep(), 9000) << "the price given, once the dialog shows";
    // The key is a prefix, the stock code and the board, so a change of stock or board shows up
    // here.
    EXPECT_EQ(m_Dialog->m_QuoteBox->GetKey(), "SQ.BBCA.RG");
    EXPECT_EQ(m_Dialog->GetBackgroundColour(), wxColour(196, 42, 46));
    EXPECT_TRUE(m_Dialog->m_AllLimitButton->IsShown());
    EXPECT_EQ(m_Dialog->m_AutoFractionLabel->GetLabel(), "Fraction(s) Above If Matched");
    PumpEvents();
    SaveScreenshot(m_Dialog, "gtc-order-buy");

    m_Dialog->SetOrder(1, kAccount, "BBRI", "", 4500);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(m_Dialog->GetBackgroundColour(), wxColour(69, 160, 73));
    EXPECT_FALSE(m_Dialog->m_AllLimitButton->IsShown());
    EXPECT_EQ(m_Dialog->m_AllCashButton->GetLabel(), "All Lot");
    EXPECT_EQ(m_Dialog->m_AvailableVolLabel->GetLabel(), "2 LOT");
    // The automatic order is for the opposite side, so a sell offers a buy.
    EXPECT_EQ(m_Dialog->m_AutoCheck->GetLabel(), "Automatically Buy:");
    PumpEvents();
    SaveScreenshot(m_Dialog, "gtc-order-sell");
}

TEST_F(GTCOrderDialogTest, AVerifiedAccountsOrderGoesOutAsConfirmed)
{
    VerifyPin();
    FillBuy("BBCA", "9,000", 10);
    // Changed after the order is filled in: the order must still go out for kAccount, and the send
    // must make kAccount current again.
    m_Engine.GetAccounts().SetCurrentAccount(kOtherAccount);
    Click(m_Dialog->m_ExecuteButton);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(m_Prompts, 0);
    ASSERT_EQ(m_Confirmations.size(), 1u);
    // 9,000 x 10 lots x 100 shares is 9,000,000. The fee of 13,500 is 0.15 percent of that, and
    // the nett for a buy adds it: 9,013,500.
    EXPECT_EQ(m_Confirmations[0],
              "GTC BUY \r\n\r\nACCOUNT\t\t0077D0009\r\nSTOCK\t\tBBCA\r\nPRICE\t\t9,000\r\nVOLUME\t\t10\r\n"
              "FEE\t\t13,500\r\nNETT\t\t9,013,500\r\nBOARD\t\tRegular\r\nVALIDITY\tDAY\r\n\r\n"
              "Effective from 2026-12-18\r\nUntil 2026-12-21\r\n");
    // The typed "9,000" travels as the number 9000 and the volume as 10 lots, not 1,000 shares.
    // Command 0 is the buy and Expiry 0 the DAY validity of the confirmation.
    EXPECT_EQ(
        GtcBodies(),
        std::vector<std::string>{
            R"({"Id":"0077D0009","PIN":"","Command":0,"Source":5,"Expiry":0,"SessionId":1,"Price":9000,)"
            R"("Volume":10,"AutoBS":0,"AutoPriceFraction":0,"EffectiveDate":20261218,"DueDate":20261221,)"
            R"("Market":"RG","StockCode":"BBCA","AccountId":"0077D0009","InputUserId":"demo07",)"
            R"("Reference":"","ClientIP":"127.0.0.1"})"});
    EXPECT_EQ(Texts(), std::vector<std::string>{kSent});
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kAccount)
        << "the order's account is the current one";
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_OK);
}

TEST_F(GTCOrderDialogTest, ASellsConfirmationWithTheAutomaticBuyShowsEveryLine)
{
    VerifyPin();
    m_Dialog->SetOrder(1, kAccount, "BBRI", "", 4500);
    // Real pointer and key input needs the dialog on the screen.
    m_Dialog->Show();
    ASSERT_TRUE(Idle());
    TypeVolume(2);
    PumpEvents();
    // The customer ticks the automatic buy with Space and presses Execute with the pointer.
    wxUIActionSimulator input;
    // Moves the real pointer to the middle of a control, in screen coordinates, and lets the move
    // be handled before the next input.
    const auto pointAt = [&input](const wxWindow& window)
    {
        const wxRect rect = window.GetScreenRect();
        input.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        PumpEvents();
    };
    pointAt(*m_Dialog->m_AutoCheck);
    // A simulated key goes to whichever control has the focus, so the focus has to arrive before
    // Space is sent.
    m_Dialog->m_AutoCheck->SetFocus();
    PumpEvents();
    input.Char(WXK_SPACE);
    // Simulated input comes back through the event queue, so the tick appears some time after Char
    // returns.
    ASSERT_TRUE(PumpUntil([&] { return m_Dialog->m_AutoCheck->GetValue(); }));

    std::string text;
    wxRect lines;
    wxRect area;
    wxRect client;
    wxRect shown;
    // From here the confirmation is measured instead of accepted. Its rectangles are copied out
    // because they can be read only while the dialog is shown.
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            dialog.Show();
            PumpEvents(10);
            for (wxWindow* child : Descendants(dialog))
                if (auto* label = dynamic_cast<wxStaticText*>(child))
                {
                    text = label->GetLabel().utf8_string();
                    lines = LabelTextOnScreen(*label);
                    area = label->GetParent()->GetScreenRect();
                }
            // Converted to screen coordinates, so it can be compared with the other rectangles.
            client = wxRect(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
            shown = dialog.GetScreenRect();
            dialog.Hide();
            return static_cast<int>(wxID_CANCEL);
        });
    pointAt(*m_Dialog->m_ExecuteButton);
    input.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !text.empty(); }));
    // The 10 is what the fraction field holds at the start. After a sell the buy is placed lower;
    // a buy's label says "Above" instead.
    EXPECT_NE(text.find("Automatically Buy 10 Fraction(s) lower if matched\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Until "), std::string::npos) << "the summary's last line: " << text;
    // Without this, a label with no measurable text would make the containment check below say
    // nothing.
    ASSERT_FALSE(lines.IsEmpty());
    EXPECT_TRUE(area.Contains(lines))
        << "lines " << lines.y << "+" << lines.height << " in " << area.y << "+" << area.height;
    EXPECT_TRUE(client.Contains(area));
    EXPECT_TRUE(wxDisplay(0u).GetGeometry().Contains(shown));
    EXPECT_TRUE(GtcBodies().empty()) << "cancelled";
}

// VerifyPin is left out on purpose: one click has to lead through the prompt and the storePin
// request to the confirmation and the order.
TEST_F(GTCOrderDialogTest, APinTypedAtExecuteGoesOnToTheConfirmation)
{
    FillBuy("BBCA", "9000", 2);
    Click(m_Dialog->m_ExecuteButton);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(m_Sim.Received("storePin").size(), 1u);
    EXPECT_EQ(m_Confirmations.size(), 1u);
    EXPECT_EQ(GtcBodies().size(), 1u);
    EXPECT_EQ(Texts(), std::vector<std::string>{kSent});
}

TEST_F(GTCOrderDialogTest, APromptForAnotherAccountOrAWatchedPinSendsNothing)
{
    FillBuy("BBCA", "9000", 2);
    // The order is for kAccount, but the prompt will be confirmed for the other account.
    m_PromptAccount = kOtherAccount;
    Click(m_Dialog->m_ExecuteButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Different Account | Error"});
    EXPECT_TRUE(m_Sim.Received("storePin").empty());

    // Verified by another window while the prompt was open: the account is
    // applied, and nothing the user did not ask for opens.
    m_PinAnswer = wxID_YES;
    // m_PromptAccount is still set but has no effect, because the Yes answer returns before it is
    // read.
    Click(m_Dialog->m_ExecuteButton);
    PumpEvents();
    EXPECT_TRUE(m_Confirmations.empty());
    // The one message is the error of the first attempt.
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled());
    EXPECT_TRUE(GtcBodies().empty());
}

TEST_F(GTCOrderDialogTest, WhatIsMissingStopsTheSendAndLeavesExecuteEnabled)
{
    VerifyPin();
    // The checks run in the order stock, price, volume, and each click stops at the first one that
    // fails. Each step therefore fills in one thing more than the step before.
    m_Dialog->SetOrder(0, kAccount, "", "", 0);
    Click(m_Dialog->m_ExecuteButton);
    FillBuy("BBCA", "0", 5);
    Click(m_Dialog->m_ExecuteButton);
    FillBuy("BBCA", "9000", 0);
    Click(m_Dialog->m_ExecuteButton);
    // Enter in a volume of 0 presses nothing.
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(m_Dialog->m_VolumeSpin);
    m_Dialog->GetEventHandler()->ProcessEvent(enter);
    PumpEvents();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Please select Stock Code | Warning!!!",
                                                 "Please Fill Price | Warning!!!",
                                                 "Please Fill Volume (in Lot) | Warning!!!"}));
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled());

    m_ConfirmAnswer = wxID_CANCEL;
    // Stock and price are still there from the last FillBuy, so a volume is all the order lacks.
    TypeVolume(3);
    Click(m_Dialog->m_ExecuteButton);
    EXPECT_EQ(m_Confirmations.size(), 1u);
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled()) << "a declined confirmation";
    EXPECT_TRUE(GtcBodies().empty());
}

TEST_F(GTCOrderDialogTest, ARightsIssueGoesToTheCashMarket)
{
    VerifyPin();
    FillBuy("BBRI-R", "100", 1);
    // The test chooses neither board nor validity; picking the code alone has moved both.
    EXPECT_EQ(m_Dialog->GetForm().GetBoard(), AdvancedOrderForm::Tunai);
    EXPECT_EQ(m_Dialog->GetForm().GetValidity(), AdvancedOrderForm::Session);
    EXPECT_EQ(m_Dialog->m_QuoteBox->GetKey(), "SQ.BBRI-R.TN");
    EXPECT_EQ(m_Dialog->m_OrderBook->GetKey(), "OB.BBRI-R.TN");
    Click(m_Dialog->m_ExecuteButton);
    ASSERT_TRUE(Answered());
    ASSERT_EQ(GtcBodies().size(), 1u);
    // Session travels as Expiry 1, where the DAY order above had 0.
    EXPECT_NE(GtcBodies()[0].find(R"("Expiry":1,)"), std::string::npos);
    EXPECT_NE(GtcBodies()[0].find(R"("Market":"TN")"), std::string::npos);
}

TEST_F(GTCOrderDialogTest, AClosedConnectionIsNoSuccess)
{
    VerifyPin();
    FillBuy("BBCA", "9000", 1);
    // Has to be set before the click, since it applies to the next newGTCOrder.
    m_Sim.CloseNext("newGTCOrder");
    m_Engine.GetAccounts().SetCurrentAccount(kOtherAccount);
    Click(m_Dialog->m_ExecuteButton);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Please check your Order List. | Message"});
    // A sent order makes its own account current; after a lost connection the current account
    // stays as it was.
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kOtherAccount);
}

TEST_F(GTCOrderDialogTest, KeysBoardsExpiryAndCancel)
{
    FillBuy("BBCA", "9000", 1);
    m_Dialog->m_PriceText->SetFocus();
    Hook(WXK_RETURN, m_Dialog->m_PriceText);
    PumpEvents();
    EXPECT_TRUE(m_Dialog->m_VolumeSpin->HasFocus()) << "a price above 0 moves on to the volume";

    // The field starts at 10, and each Up adds one.
    for (int i = 0; i < 3; ++i)
        KeyDown(WXK_UP, m_Dialog->m_AutoFractionSpin);
    EXPECT_EQ(m_Dialog->m_AutoFractionSpin->GetValue(), 13);
    // 1 and 999 are the ends of the range; a key that would pass either end leaves the value
    // alone.
    m_Dialog->m_AutoFractionSpin->SetValue(1);
    KeyDown(WXK_DOWN, m_Dialog->m_AutoFractionSpin);
    EXPECT_EQ(m_Dialog->m_AutoFractionSpin->GetValue(), 1);
    m_Dialog->m_AutoFractionSpin->SetValue(999);
    KeyDown(WXK_UP, m_Dialog->m_AutoFractionSpin);
    EXPECT_EQ(m_Dialog->m_AutoFractionSpin->GetValue(), 999);

    Choose(m_Dialog->m_BoardPanel, 1);
    EXPECT_EQ(m_Dialog->m_QuoteBox->GetKey(), "SQ.BBCA.TN");
    // Choosing the cash board moves the validity to Session by itself.
    EXPECT_EQ(m_Dialog->GetForm().GetValidity(), AdvancedOrderForm::Session);
    Choose(m_Dialog->m_ValidityPanel, 0);
    EXPECT_EQ(m_Dialog->m_QuoteBox->GetKey(), "SQ.BBCA.TN") << "only the board re-keys";
    Choose(m_Dialog->m_BoardPanel, 0);
    EXPECT_EQ(m_Dialog->m_OrderBook->GetKey(), "OB.BBCA.RG");

    // A picked Sunday becomes Monday; a Saturday stays.
    for (const auto& [picked, kept] :
         {std::pair{"2026-12-20", "2026-12-21"}, std::pair{"2026-12-19", "2026-12-19"}})
    {
        wxDateTime date;
        date.ParseISODate(picked);
        // Both dates lie within the picker's range of the 19th to the 25th. SetValue sends no
        // event, so the date event that leads to the correction is sent below.
        m_Dialog->m_ExpiryPicker->SetValue(date);
        wxDateEvent changed(m_Dialog->m_ExpiryPicker, date, wxEVT_DATE_CHANGED);
        m_Dialog->m_ExpiryPicker->GetEventHandler()->ProcessEvent(changed);
        EXPECT_EQ(m_Dialog->m_ExpiryPicker->GetValue().FormatISODate(), kept);
    }

    // Disabled by hand, so that the last check shows Cancel enabling it again.
    m_Dialog->m_ExecuteButton->Disable();
    Click(m_Dialog->m_CancelButton);
    EXPECT_EQ(m_Dialog->GetReturnCode(), 16);
    EXPECT_TRUE(m_Dialog->m_ExecuteButton->IsEnabled());
}
} // namespace gtc_order_dialog_test
