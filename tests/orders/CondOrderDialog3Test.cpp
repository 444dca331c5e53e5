// The conditional-order dialog on a real display against the simulated
// broker: what a new order and an edited one open on, the side's colours
// and estimates with the account's fees, the topics of a rights code, the
// price steps, and OK: the PIN check, the checks in order and the dates
// against an injected clock, and the order it ends with.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "orders/CondOrderDialog3.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "settings/AppConfig.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/NumberText.h"

namespace cond_order_dialog3_test
{
/// demo07's account: fees 0.15 % to buy and 0.25 % to sell.
constexpr const char* kAccount = "0077D0009";
// The PIN the simulated broker accepts for this account. The prompt handler types it unless a test
// has put another one in m_TypedPin.
constexpr const char* kPin = "864200";
// The background the dialog and its captions take for each side. The tests compare them exactly,
// so a change of shade in the dialog has to be made here as well.
const wxColour kBuy(196, 42, 46);
const wxColour kSell(69, 160, 73);

/// 15 December 2026, 10:00:00 local time.
wxDateTime Now()
{
    // wxDateTime takes the day first, then the month. The dialog gets this moment instead of the
    // machine's time, so the date checks give the same result whenever the test runs.
    return wxDateTime(15, wxDateTime::Dec, 2026, 10, 0, 0);
}

// Logs a real engine in on the simulated broker and builds one dialog on it. The dialog is shown
// modelessly, so a test sends it events directly, reads its controls and finds the end codes in
// m_Ends. PIN prompts are answered by the handler set here, which takes its PIN from m_TypedPin.
class CondOrderDialog3Test : public ::testing::Test
{
protected:
    // The order matters: login first, then the account list and the current account, and the
    // dialog last, since it is built on the engine's services.
    void SetUp() override
    {
        // A failed login stops SetUp here and skips the test body, but TearDown still runs, with
        // m_Dialog null.
        ASSERT_EQ(LogInOnSim(m_Engine, m_Sim, "demo07", "Tickora#07", "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7",
                             std::chrono::seconds(20)),
                  1);
        // One account per line, its id first. The tests that need a second account read a longer
        // list in their own body.
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0077D0009\",\"R\",\"0077D0009 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n");
        m_Engine.GetAccounts().SetCurrentAccount(kAccount);
        // Now() goes in twice, as a value and as a function the dialog can call, so both agree on
        // 10:00.
        m_Dialog = new CondOrderDialog3(
            nullptr,
            CondOrderDialog3::Services{OrderLayoutConcerns{m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                                           m_Engine.GetReference(), m_Engine.GetAccounts(),
                                                           CommaLocale()},
                                       m_Engine.GetServers(), m_Engine.GetSession(), m_Settings, Now(),
                                       []
                                       {
                                           return Now();
                                       }});
        // Collecting the codes in a list, and not just the last one, lets a test prove that the
        // dialog ended exactly once or not at all.
        m_Dialog->SetOnEnd([this](int code) { m_Ends.push_back(code); });
        // Plays the customer at a dialog that would otherwise wait for input: it fills in the PIN
        // prompt, presses Enter and hands back the prompt's own result. It captures the fixture,
        // so m_TypedPin is read at each prompt and a test can change it between two clicks on OK.
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                auto* prompt = dynamic_cast<InputPinDlg*>(&dialog);
                // A dialog other than the PIN prompt is cancelled and not counted, so m_Prompts
                // holds PIN prompts alone.
                if (prompt == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                ++m_Prompts;
                prompt->Show();
                prompt->m_PinText->SetValue(wxString::FromUTF8(m_TypedPin));
                // Enter is sent as the text control's own event, so the prompt's normal handler
                // decides the return code read below.
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                enter.SetEventObject(prompt->m_PinText);
                prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt->GetReturnCode();
            });
    }

    void TearDown() override
    {
        // The pointer is null when the login failed. Destroy() puts off deleting a top-level
        // window until the event loop is idle, so the events are pumped here, while the engine and
        // the settings the dialog was given still exist.
        if (m_Dialog != nullptr)
            m_Dialog->Destroy();
        PumpEvents();
    }

    /// A new order of `side` for BBRI at 1000, 10 lots, shown once the limit is in.
    void NewOrder(unsigned side, const wxString& condition = "00:00:00")
    {
        // The volume goes in as 0 and is typed afterwards, so the estimates are worked out through
        // the same event a customer's change raises. The first character of the condition picks
        // the page: 0 opens price and volume, 1 date and time.
        m_Dialog->SetOrder(false, kAccount, side, "BBRI", 1000, 0, condition, 4500, 0, "", "");
        m_Dialog->Show();
        PumpEvents();
        TypeVolume(10);
        // The transaction limit is asked for in the background. Waiting for it here keeps its
        // reply from arriving in the middle of a test's own steps.
        ASSERT_TRUE(PumpUntil([&] { return !m_Dialog->IsLimitBusy(); }));
    }

    // Setting a spin control from code raises no event, so the one a customer's change would raise
    // is sent by hand. Without it the dialog would not hear of the new volume.
    void TypeVolume(int lots)
    {
        m_Dialog->m_VolumeSpin->SetValue(lots);
        wxSpinEvent changed(wxEVT_SPINCTRL, m_Dialog->m_VolumeSpin->GetId());
        changed.SetEventObject(m_Dialog->m_VolumeSpin);
        changed.SetPosition(lots);
        m_Dialog->m_VolumeSpin->GetEventHandler()->ProcessEvent(changed);
    }

    // SetSelection() raises no event either. The choice event that follows is what makes the
    // dialog react, for example by changing its colours with the side.
    void Choose(wxChoice* choice, int item)
    {
        choice->SetSelection(item);
        wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
        chosen.SetEventObject(choice);
        chosen.SetInt(item);
        choice->GetEventHandler()->ProcessEvent(chosen);
    }

    // Runs the OK handler before returning. With a verified account the result can be read at
    // once; when a PIN has to be checked, the broker's answer comes later and the caller must pump
    // events until it shows.
    void Ok()
    {
        wxCommandEvent click(wxEVT_BUTTON, m_Dialog->m_OkButton->GetId());
        click.SetEventObject(m_Dialog->m_OkButton);
        m_Dialog->m_OkButton->GetEventHandler()->ProcessEvent(click);
    }

    // Hands the key straight to the price field's handler, so the field needs no keyboard focus.
    void PressPriceKey(int key)
    {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        press.SetEventObject(m_Dialog->m_PriceText);
        m_Dialog->m_PriceText->GetEventHandler()->ProcessEvent(press);
    }

    // Joins text and caption as "text | caption", so one comparison covers both.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    static std::string Label(const wxWindow* window) { return window->GetLabel().utf8_string(); }

    // Members are destroyed in reverse order. The work directory comes first and so outlives the
    // settings file, and the simulated broker outlives the engine connected to it.
    TempWorkDir m_WorkDir;
    SimProcess m_Sim;
    TIKOProClass m_Engine;
    AppConfig m_Settings{"Tickora.ini"};
    MessageBoxCapture m_Capture;
    // A plain pointer, because a wxWidgets window is deleted through Destroy(), which TearDown
    // calls.
    CondOrderDialog3* m_Dialog = nullptr;
    std::vector<int> m_Ends;
    int m_Prompts = 0;
    std::string m_TypedPin = kPin;
};

// Follows one dialog through three states: a new Buy order, the same order switched to Sell, and a
// second SetOrder() that must replace what the first one left in the controls.
TEST_F(CondOrderDialog3Test, ANewOrderOpensOnThePricePageWithoutAnOperatorInItsSidesColours)
{
    // The list's Add passes -1: Buy.
    NewOrder(static_cast<unsigned>(-1));
    const CondOrderDialog3& d = *m_Dialog;
    EXPECT_EQ(d.m_ConditionBook->GetSelection(), 0);
    EXPECT_EQ(d.m_PriceRefChoice->GetStringSelection(), "Last Done Price");
    // No comparison is preselected, so the customer has to pick one. OK refuses a price condition
    // without it, as the PIN test below shows.
    EXPECT_EQ(d.m_PriceOpChoice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(d.m_VolumeRefChoice->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(d.m_VolumeCheck->GetValue());
    EXPECT_EQ(d.m_SideChoice->GetStringSelection(), "Buy");
    EXPECT_EQ(d.m_AccountCombo->GetValue(), kAccount);
    // The picker's face shows the whole id beside its button, as laid out.
    const int idWidth = d.m_AccountCombo->GetTextExtent(kAccount).x;
    EXPECT_GE(d.m_AccountCombo->GetSize().x - d.m_AccountCombo->GetButtonSize().x, idWidth);
    EXPECT_FALSE(d.m_ExpAfterPicker->IsShown());
    EXPECT_EQ(d.m_PriceText->GetValue(), "1000");
    EXPECT_EQ(d.m_PriceCondText->GetValue(), "4500");
    EXPECT_EQ(d.GetBackgroundColour(), kBuy);
    EXPECT_EQ(d.m_PriceCaption->GetBackgroundColour(), kBuy);
    // 10 lots at 1,000 are 1,000,000; the fee 0.15 % of it.
    EXPECT_EQ(Label(d.m_StockValueLabel), "1,000,000");
    EXPECT_EQ(Label(d.m_TransFeeLabel), "1,500");
    EXPECT_EQ(Label(d.m_NetCaption), "Payable:");
    EXPECT_EQ(Label(d.m_NetLabel), "1,001,500");
    // The topic is a prefix, the stock code and the board: RG for an ordinary share, TN for a code
    // ending in "-R", as the second order below shows.
    EXPECT_EQ(d.m_QuoteBox->GetKey(), "SQ.BBRI.RG");
    EXPECT_EQ(d.m_OrderBook->GetKey(), "OB.BBRI.RG");
    // Opening the order and typing its volume together ask for the limit once.
    ASSERT_EQ(m_Sim.Received("viewTransactionLimit2").size(), 1U);

    Choose(m_Dialog->m_SideChoice, 1);
    EXPECT_EQ(d.GetBackgroundColour(), kSell);
    EXPECT_EQ(d.m_VolumeCaption->GetBackgroundColour(), kSell);
    EXPECT_EQ(Label(d.m_NetCaption), "Receivable:");
    // The sell fee is 0.25 % of 1,000,000, so 2,500. It is taken off the value, which leaves
    // 997,500, whereas the buy fee was added.
    EXPECT_EQ(Label(d.m_TransFeeLabel), "2,500");
    EXPECT_EQ(Label(d.m_NetLabel), "997,500");
    SaveScreenshot(m_Dialog, "conditional-order");

    // Reuses the open dialog for a rights order with price 0, volume 5 and a time condition. The
    // first argument, now true, is the one that ticks the activate box.
    m_Dialog->SetOrder(true, kAccount, 0, "BBRI-R", 0, 5, "10", 0, 0, "12-16-2026 24:00:00", "");
    EXPECT_EQ(d.m_QuoteBox->GetKey(), "SQ.BBRI-R.TN");
    EXPECT_EQ(d.m_OrderBook->GetKey(), "OB.BBRI-R.TN");
    EXPECT_EQ(d.m_ConditionBook->GetSelection(), 1);
    EXPECT_FALSE(d.m_PriceText->IsEnabled()) << "a volume with price 0 fixes the price";
    EXPECT_EQ(d.m_PriceText->GetValue(), "0");
    // The hour 24 in "12-16-2026 24:00:00" is shown as hour 0, and the date stays on the 16th
    // instead of moving on to the 17th.
    EXPECT_EQ(d.m_DatePicker->GetValue().GetDateOnly(), wxDateTime(16, wxDateTime::Dec, 2026));
    EXPECT_EQ(d.m_TimePicker->GetValue().GetHour(), 0);
    EXPECT_TRUE(d.m_ActivateCheck->GetValue());
}

// The step depends on the price and, at the edge of a band, on the direction: 200 goes up by 2 to
// 202 but down by 1 to 199. In the same way 4,990 goes up by 10 to 5,000, and from there by 25 to
// 5,025. A price of 0 stays at 0.
TEST_F(CondOrderDialog3Test, ThePriceStepsFollowTheBands)
{
    NewOrder(0);
    struct Case
    {
        const char* typed;
        int key;
        const char* shown;
    };
    const Case cases[] = {
        {"200", WXK_UP, "202"},   {"4990", WXK_UP, "5,000"}, {"5000", WXK_UP, "5,025"},
        {"200", WXK_DOWN, "199"}, {"0", WXK_DOWN, "0"},
    };
    for (const Case& c : cases)
    {
        // SetValue() on a text control does raise its text event, so no extra event is needed
        // before the key.
        m_Dialog->m_PriceText->SetValue(c.typed);
        PressPriceKey(c.key);
        EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), c.shown) << c.typed;
        // The stepper has to follow the text. The expected text is parsed with the fixed comma
        // locale, so "5,025" reads as 5025 whatever the machine's settings.
        EXPECT_EQ(m_Dialog->m_PriceSpin->GetValue(), ParseNumber(c.shown, CommaLocale())) << c.typed;
    }
    // Typed text stays as typed; the stepper takes it rounded to its step.
    m_Dialog->m_PriceText->SetValue("203");
    EXPECT_EQ(m_Dialog->m_PriceText->GetValue(), "203");
    EXPECT_EQ(m_Dialog->m_PriceSpin->GetValue(), 202);
}

// Presses OK four times on one dialog: with a wrong PIN, with the right PIN but no comparison,
// with a time in the past, and with everything in order. Each press must stop at the first failing
// check, and just the last may end the dialog.
TEST_F(CondOrderDialog3Test, OkChecksThePinThenTheFieldsAndEndsWithTheOrder)
{
    // Marks the account's PIN as not yet verified, which is what makes OK prompt for it.
    m_Engine.GetAccounts().SetPinValid(kAccount, 0);
    // An edited order whose comparison is the equal one, no longer offered.
    NewOrder(0, "0020");
    m_TypedPin = "111111";
    Ok();
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Invalid PIN | Error"});
    // The style is a set of bits, so the icon is masked out before it is compared.
    EXPECT_EQ(m_Capture.Messages().back().style & wxICON_ERROR, wxICON_ERROR);

    m_TypedPin = kPin;
    Ok();
    // The second message follows the broker's answer to the right PIN, so the field checks run
    // after the PIN check and not beside it.
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 2; }));
    EXPECT_EQ(Texts().back(), "Please Insert Price Condition | Failed");
    // The focus moves to the field the customer has to fill in.
    EXPECT_EQ(wxWindow::FindFocus(), m_Dialog->m_PriceOpChoice);
    EXPECT_TRUE(m_Ends.empty());

    // Verified now: no prompt; a time one minute in the past is refused.
    Choose(m_Dialog->m_PriceOpChoice, 0);
    // The selected page decides which condition the order carries, so from here the date and time
    // are checked.
    m_Dialog->m_ConditionBook->SetSelection(1);
    m_Dialog->m_DatePicker->SetValue(Now());
    // 09:59 against the injected 10:00. The account is verified by now, so the refusal is there as
    // soon as Ok() returns.
    m_Dialog->m_TimePicker->SetValue(Now() - wxTimeSpan::Minute());
    Ok();
    EXPECT_EQ(Texts().back(), "Order Date Cannot be less than current time | Failed Submitting");
    m_Dialog->m_TimePicker->SetValue(Now() + wxTimeSpan::Minutes(30));
    Ok();
    // Four presses on OK but two prompts: once the right PIN is accepted, the account stays
    // verified.
    EXPECT_EQ(m_Prompts, 2);
    EXPECT_EQ(m_Capture.Messages().size(), 3U);
    ASSERT_EQ(m_Ends, std::vector<int>{wxID_OK});
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_OK);
    const CondOrderFields& order = m_Dialog->GetOrder();
    EXPECT_EQ(order.account, kAccount);
    EXPECT_EQ(order.stock, "BBRI");
    EXPECT_EQ(order.bs, "0");
    EXPECT_EQ(order.price, "1000");
    EXPECT_EQ(order.volume, "10");
    // The code of the time page, although a price comparison was also chosen above.
    EXPECT_EQ(order.condition, "10");
    // Written month first, to the second: 10:00 plus 30 minutes on 15 December.
    EXPECT_EQ(order.timeCondition, "12-15-2026 10:30:00");
    EXPECT_EQ(order.active, "0");
    // One request for the wrong PIN and one for the right one.
    EXPECT_EQ(m_Sim.Received("storePin").size(), 2U);
}

// Covers what the dialog writes to the settings, both in memory and on disk, and then the skins
// applied one after another to the same window.
TEST_F(CondOrderDialog3Test, PresetsSetDefaultAndTheSkins)
{
    NewOrder(0);
    // Each preset takes two ids, the radio button's and then its volume field's, so the radio
    // button of preset 3 is 2 * 3 = 6 past the first.
    wxCommandEvent radio(wxEVT_RADIOBUTTON, CondOrderDialog3UI::ID_FIRST_PRESET + 2 * 3);
    radio.SetEventObject(m_Dialog->m_PresetRadio[3]);
    m_Dialog->m_PresetRadio[3]->GetEventHandler()->ProcessEvent(radio);
    EXPECT_EQ(m_Settings.Get().m_DefaultVol, 3);
    // Picking a preset copies its stored volume into the order's volume and makes it the default.
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetValue(), m_Settings.Get().m_PresetVol[3]);

    m_Dialog->m_ActivateCheck->SetValue(true);
    wxCommandEvent click(wxEVT_BUTTON, m_Dialog->m_SetDefaultButton->GetId());
    click.SetEventObject(m_Dialog->m_SetDefaultButton);
    m_Dialog->m_SetDefaultButton->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_Settings.Get().m_CondOrderActiveDef, 1);
    // A second AppConfig on the same file name sees what is on disk, which the first object's
    // memory could not prove.
    AppConfig written("Tickora.ini");
    written.Read();
    EXPECT_EQ(written.Get().m_CondOrderActiveDef, 1) << "the file was written";
    EXPECT_EQ(written.Get().m_DefaultVol, 3);

    const std::pair<const char*, wxColour> skins[] = {
        {"Dark", wxColour(0, 0, 0)}, {"Material", wxColour(0, 0, 0)}, {"Default", wxColour(16, 16, 16)}};
    for (const auto& [skin, background] : skins)
    {
        // The skins follow each other on one dialog, so each must overwrite the colours of the one
        // before.
        m_Dialog->ApplyTheme(skin);
        EXPECT_EQ(m_Dialog->GetBackgroundColour(), background) << skin;
        EXPECT_EQ(m_Dialog->m_AccountCaption->GetBackgroundColour(), background) << skin;
    }
    // The text colour of "Default", the last skin applied in the loop.
    EXPECT_EQ(m_Dialog->m_ActivateCheck->GetForegroundColour(), wxColour(192, 192, 192));
}

// The customer changes the account inside the prompt and types the PIN there. The dialog must
// notice that the confirmed account is not the order's and stop before the PIN is sent.
TEST_F(CondOrderDialog3Test, APinConfirmedForAnotherAccountSendsNothing)
{
    m_Engine.GetAccounts().ReadAccountList(
        "[\"0077D0009\",\"R\",\"0077D0009 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n"
        "[\"0077D0010\",\"R\",\"0077D0010 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n");
    m_Engine.GetAccounts().SetPinValid(kAccount, 0);
    NewOrder(0, "0000");
    // Takes the place of the fixture's handler, because this customer also changes the account in
    // the prompt. It does not count in m_Prompts.
    m_Capture.OnDialog(
        [](wxDialog& dialog)
        {
            auto* prompt = dynamic_cast<InputPinDlg*>(&dialog);
            if (prompt == nullptr)
                return static_cast<int>(wxID_CANCEL);
            prompt->Show();
            prompt->m_AccountCombo->SetText("0077D0010");
            prompt->m_PinText->SetValue(kPin);
            wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
            enter.SetEventObject(prompt->m_PinText);
            prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
            return prompt->GetReturnCode();
        });
    Ok();
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Different Account | Error"});
    // The accounts are compared before the broker is asked, so no PIN request goes out.
    EXPECT_TRUE(m_Sim.Received("storePin").empty());
    EXPECT_TRUE(m_Ends.empty());
}
// Picking an account that is not verified prompts for its PIN straight away, without OK. A refused
// PIN there must give one message and no order.
TEST_F(CondOrderDialog3Test, AWrongPinAfterAChangeOfAccountSaysInvalidPinAndSendsNoOrder)
{
    m_Engine.GetAccounts().ReadAccountList(
        "[\"0077D0009\",\"R\",\"0077D0009 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n"
        "[\"0077D0010\",\"R\",\"0077D0010 - WULAN SARI\",\"wulan.sari@example.co.id\"]\n");
    // The order starts on a verified account; the customer then picks the one whose PIN is not.
    m_Engine.GetAccounts().SetPinValid("0077D0010", 1);
    m_Engine.GetAccounts().SetPinValid(kAccount, 0);
    // Calls SetOrder() directly, since NewOrder() would open on kAccount.
    m_Dialog->SetOrder(false, "0077D0010", 0, "BBRI", 1000, 0, "0000", 4500, 0, "", "");
    m_Dialog->Show();
    PumpEvents();
    m_TypedPin = "111111";
    // The simulator types into whichever window has the focus, so the account picker must have it
    // before the keys are sent.
    m_Dialog->m_AccountCombo->SetFocus();
    PumpEvents();
    wxUIActionSimulator keys;
    keys.Text(kAccount);
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Invalid PIN | Error"});
    EXPECT_EQ(m_Prompts, 1);
    ASSERT_EQ(m_Sim.Received("storePin").size(), 1U);
    // The PIN was checked for the account just picked, not for the one the order opened on.
    EXPECT_NE(m_Sim.Received("storePin")[0].body.find(kAccount), std::string::npos);
    EXPECT_TRUE(m_Ends.empty()) << "a change of account never sends";
}
} // namespace cond_order_dialog3_test

namespace cond_order_dialog3_test
{
// Uses real keystrokes, because the point is text that the volume field cannot turn into a number
// and what happens when the focus leaves it.
TEST_F(CondOrderDialog3Test, ARefusedVolumeIsSaidWhenTheFieldIsLeftForTheConditions)
{
    NewOrder(0);
    ASSERT_TRUE(ShowOnScreen(*m_Dialog));
    // Remembered so that the wait below reacts to a new message and not to an earlier one.
    const std::size_t told = m_Capture.Messages().size();
    EXPECT_EQ(CustomerInput::TypeKeys(*m_Dialog->m_VolumeSpin, "1.5"), "1.5");
    // Tab goes on to the conditions' tabs.
    CustomerInput::Press(WXK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > told; })) << "said on leaving";
    EXPECT_EQ(m_Capture.Messages()[told].text,
              "Volume: \"1.5\" is not a number this field can read. Type a whole number like: 1,500,000");
    // The refused text stays in the field, so the customer can correct it.
    EXPECT_EQ(m_Dialog->m_VolumeSpin->GetTextValue(), "1.5");
}
} // namespace cond_order_dialog3_test
