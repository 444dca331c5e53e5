// The main window's advanced order form against the simulated broker, the
// whole way a user takes: Buy asks for the PIN, the kept form is filled and
// executed, the confirmation accepted, the order goes out on the main
// window's one order worker, and its reply is told; a second order while the
// first is out is refused by the form. Buy GTC opens a GTC order dialog of
// its own, which sends its order and goes once it has told the answer; Sell
// Trailing Order opens the trailing sell dialog, which goes once cancelled.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "app/MainForm.h"
#include "app/MainFrameUI.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/stream/StreamConnection.h"
#include "orders/AdvancedOrderDialog.h"
#include "orders/GTCOrderDialog.h"
#include "orders/OrderList.h"
#include "orders/TrailingSellDialog.h"
#include "tables/DataTable.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TimerTicks.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/OrderBoardPanel.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/GridRowView.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_form_advanced_order_test
{
constexpr const char* Regular = "0011D0001";
constexpr const char* Pin = "246810";
constexpr const char* Sent = "Order Sent. Please refresh your order list.";
/// The Buy command's PIN command code.
constexpr int BuyCommand = 5;
constexpr int OrderSentCode = 5100;

/// The body of a limit Buy of `lots` lots of BBRI at 4600 on the regular board, for the day.
std::string LimitBuyBody(int lots)
{
    return R"({"source":5,"command":0,"expiry":0,"randomizeSplit":0,"numberOfSplit":1,)"
           R"("enableSplitPriceStep":0,"splitPriceStep":0,"isEnabledAutoBuySell":0,"autoBuySellPriceFrac":0,)"
           R"("price":4600,"volumeInLot":)" +
           std::to_string(lots) + R"(,"stockCode":"BBRI","boardCode":"RG"})";
}

class MainFormAdvancedOrderTest : public SimBrokerTest
{
protected:
    MainFormAdvancedOrderTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        EXPECT_TRUE(LogInWithStockList(engine, m_Sim, Regular, "BBRI-R"));
        m_Form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(1000, 600));
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->SetAdvancedOrderAgreementPrompt([](wxWindow&) { return true; });
        m_Form->Show();
        PumpEvents();
        AnswerDialogs();
    }

    ~MainFormAdvancedOrderTest() override
    {
        // The main window's end stops the engine's thread (PlainMainFormHost).
        m_Form->Destroy();
        PumpEvents();
    }

    std::vector<std::string> Bodies(const std::string& request) const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& received : m_Sim.Received(request))
            bodies.push_back(received.body);
        return bodies;
    }

    /// The PIN prompt types Pin; the advanced order form, once the main window
    /// shows it, gets a limit Buy of m_Lots lots of BBRI at 4600 and Execute;
    /// every confirmation is noted and accepted.
    void AnswerDialogs()
    {
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                {
                    ++m_Prompts;
                    prompt->Show();
                    PumpEvents();
                    prompt->m_PinText->SetValue(wxString::FromUTF8(Pin));
                    wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                    enter.SetEventObject(prompt->m_PinText);
                    prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                    return prompt->GetReturnCode();
                }
                if (auto* form = dynamic_cast<AdvancedOrderDialog*>(&dialog))
                {
                    ++m_FormsShown;
                    m_Forms.push_back(form);
                    if (m_OnForm)
                        return m_OnForm(*form);
                    // The kept form still holds the end code of its last order.
                    form->SetReturnCode(0);
                    form->SetOrder(0, Regular, "BBRI", "", 0);
                    // The user types once the stock's limit and the portfolio are in.
                    EXPECT_TRUE(PumpUntil([&] { return !form->IsLimitBusy() && !form->IsPortfolioBusy(); }));
                    form->m_PriceText->SetValue("4600");
                    form->m_VolumeSpin->SetValue(m_Lots);
                    wxSpinEvent changed(wxEVT_SPINCTRL, form->m_VolumeSpin->GetId());
                    changed.SetEventObject(form->m_VolumeSpin);
                    changed.SetPosition(m_Lots);
                    form->m_VolumeSpin->GetEventHandler()->ProcessEvent(changed);
                    wxCommandEvent click(wxEVT_BUTTON, form->m_ExecuteButton->GetId());
                    click.SetEventObject(form->m_ExecuteButton);
                    form->m_ExecuteButton->GetEventHandler()->ProcessEvent(click);
                    m_ExecuteEnabledAfter = form->m_ExecuteButton->IsEnabled();
                    m_SendPendingAfter = form->IsSendPending();
                    // A form that stays open after Execute is closed as Cancel would.
                    return form->GetReturnCode() == OrderSentCode ? OrderSentCode
                                                                  : static_cast<int>(wxID_CANCEL);
                }
                std::string text;
                for (const wxWindow* child : Descendants(dialog))
                    if (const auto* label = dynamic_cast<const wxStaticText*>(child))
                        text = label->GetLabel().utf8_string();
                m_Confirmations.push_back(text);
                return static_cast<int>(wxID_OK);
            });
    }

    /// Buy from the main window: the PIN command, then the form as AnswerDialogs fills it.
    bool Buy(int lots)
    {
        m_Lots = lots;
        const int shown = m_FormsShown;
        m_Form->RunPinCommand(BuyCommand);
        return PumpUntil([&] { return m_FormsShown > shown; });
    }

    /// The message boxes shown, as "text | caption".
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    bool Told(std::size_t count)
    {
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    MainForm* m_Form = nullptr;
    int m_Lots = 0;
    int m_Prompts = 0;
    int m_FormsShown = 0;
    /// Every form the Buy command showed, and what the last Execute left.
    std::vector<const AdvancedOrderDialog*> m_Forms;
    bool m_ExecuteEnabledAfter = false;
    bool m_SendPendingAfter = true;
    /// When set, answers the form in place of the limit Buy.
    std::function<int(AdvancedOrderDialog&)> m_OnForm;
    std::vector<std::string> m_Confirmations;
};

TEST_F(MainFormAdvancedOrderTest, BuyAsksThePinConfirmsAndSaysWhatTheBrokerAnswered)
{
    // 1,000 lots at 4,600 are 460,000,000: more than the account's trading limit of 250,000,000.
    struct Case
    {
        int lots;
        std::string message;
    };
    const Case cases[] = {
        {10, Sent},
        {1000, "Not Enough Trading Limit"},
    };
    std::size_t told = 0;
    for (const Case& c : cases)
    {
        const std::size_t confirmed = m_Confirmations.size();
        const std::size_t sent = m_Sim.Received("orderAdvanced").size();
        ASSERT_TRUE(Buy(c.lots)) << c.lots;
        ASSERT_TRUE(Told(++told)) << c.lots;
        EXPECT_EQ(Texts().back(), c.message + " | Message") << c.lots;
        ASSERT_EQ(m_Confirmations.size(), confirmed + 1) << c.lots;
        // The main window's display locale here has no thousands separator.
        const std::string lines = "PRICE\t\t4600\r\nVOLUME\t\t" + std::to_string(c.lots) + "\r\n";
        EXPECT_NE(m_Confirmations.back().find(lines), std::string::npos) << m_Confirmations.back();
        const std::vector<std::string> bodies = Bodies("orderAdvanced");
        ASSERT_EQ(bodies.size(), sent + 1) << c.lots;
        EXPECT_EQ(bodies.back(), LimitBuyBody(c.lots));
        ASSERT_TRUE(PumpUntil([&] { return !m_Form->IsAdvancedOrderOut(); }));
    }
    EXPECT_EQ(m_Prompts, 1) << "the account stays verified for the second order";
    EXPECT_EQ(Bodies("storePin").size(), 1U);
    EXPECT_EQ(m_Host.m_Engine.GetAccounts().GetCurrentAccount(), Regular);
}

TEST_F(MainFormAdvancedOrderTest, ASecondOrderWhileTheFirstIsOutIsRefusedByTheForm)
{
    m_Sim.HoldNext("orderAdvanced");
    ASSERT_TRUE(Buy(10));
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("orderAdvanced") == 1; }));
    ASSERT_TRUE(Buy(20));
    ASSERT_TRUE(Told(1));
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Another order is in progress. Please wait until it is finished. | Information"});
    EXPECT_EQ(m_Confirmations.size(), 2U) << "the second order was confirmed before it was refused";
    EXPECT_TRUE(m_ExecuteEnabledAfter);
    EXPECT_FALSE(m_SendPendingAfter);

    m_Sim.Release("orderAdvanced");
    ASSERT_TRUE(Told(2));
    EXPECT_EQ(m_Capture.Messages().back().text, Sent);
    EXPECT_EQ(m_Capture.Messages().back().caption, "Message");
    EXPECT_EQ(Bodies("orderAdvanced"), std::vector<std::string>{LimitBuyBody(10)})
        << "only the first went out";
}

TEST_F(MainFormAdvancedOrderTest, BuyOpensAFreshLimitFormAfterAMarketOneAndLeavesTheLaddersFormAlone)
{
    // The ladder's form holds a half-filled order when Buy is pressed.
    AdvancedOrderDialog& ladders = m_Form->GetAdvancedOrderDialog();
    ladders.SetOrder(1, Regular, "BBRI", "RG", 4600);
    ladders.Show();
    ladders.m_VolumeSpin->SetValue(7);
    PumpEvents();

    struct Seen
    {
        int orderType = -1;
        bool priceEnabled = false;
        std::string firstValidity;
        bool fakShown = true;
    };
    std::vector<Seen> seen;
    m_OnForm = [&](AdvancedOrderDialog& form)
    {
        form.Show();
        PumpEvents();
        seen.push_back({form.m_OrderTypePanel->GetSelection(), form.m_PriceText->IsEnabled(),
                        form.m_ValidityPanel->GetToggle(0)->GetLabel().utf8_string(),
                        form.m_ValidityPanel->GetToggle(2)->IsShown()});
        if (seen.size() == 1)
        {
            // The customer picks "Market" with the mouse.
            wxToggleButton* market = form.m_OrderTypePanel->GetToggle(1);
            wxUIActionSimulator mouse;
            mouse.MouseMove(market->GetScreenRect().GetPosition() + wxPoint(5, 5));
            PumpEvents();
            mouse.MouseClick();
            EXPECT_TRUE(PumpUntil([&] { return !form.m_PriceText->IsEnabled(); }));
        }
        form.Hide();
        return static_cast<int>(wxID_CANCEL);
    };
    ASSERT_TRUE(Buy(1));
    ASSERT_TRUE(Buy(1));
    ASSERT_EQ(seen.size(), 2U);
    for (const Seen& form : seen)
    {
        EXPECT_EQ(form.orderType, 0) << "Normal (Limit)";
        EXPECT_TRUE(form.priceEnabled);
        EXPECT_EQ(form.firstValidity, "Day");
        EXPECT_FALSE(form.fakShown);
    }
    EXPECT_NE(m_Forms[0], &ladders);
    EXPECT_NE(m_Forms[1], &ladders);
    EXPECT_TRUE(ladders.IsShown());
    EXPECT_EQ(ladders.m_StockCombo->GetValue(), "BBRI");
    EXPECT_EQ(ladders.m_VolumeSpin->GetValue(), 7);
    EXPECT_EQ(ladders.m_SideChoice->GetSelection(), 1);
    EXPECT_EQ(m_Form->GetOpenAdvancedOrderDialog(), nullptr) << "each Buy's form goes with its order";
}

/// The GTC order dialog on screen; null when there is none.
GTCOrderDialog* ShownGtcDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<GTCOrderDialog*>(window); dialog != nullptr && dialog->IsShown())
            return dialog;
    return nullptr;
}

TEST_F(MainFormAdvancedOrderTest, BuyGtcOpensADialogThatSendsItsOrderAndGoes)
{
    m_Form->RunPinCommand(33);
    ASSERT_TRUE(PumpUntil([&] { return ShownGtcDialog() != nullptr; }));
    GTCOrderDialog* dialog = ShownGtcDialog();
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(dialog->GetTitle(), "GTC Order");
    dialog->SetOrder(0, Regular, "BBRI", "", 4600);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->IsLimitBusy() && !dialog->IsPortfolioBusy(); }));
    dialog->m_VolumeSpin->SetValue(2);
    wxCommandEvent click(wxEVT_BUTTON, dialog->m_ExecuteButton->GetId());
    click.SetEventObject(dialog->m_ExecuteButton);
    dialog->m_ExecuteButton->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(Told(1));
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(Sent) + " | Message"});
    ASSERT_EQ(m_Confirmations.size(), 1U);
    EXPECT_EQ(m_Confirmations[0].rfind("GTC BUY \r\n\r\nACCOUNT\t\t0011D0001\r\nSTOCK\t\tBBRI\r\n", 0), 0U);
    const std::vector<std::string> bodies = Bodies("newGTCOrder");
    ASSERT_EQ(bodies.size(), 1U);
    EXPECT_NE(bodies[0].find(R"("Price":4600,"Volume":2,)"), std::string::npos) << bodies[0];
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            for (wxWindow* window : wxTopLevelWindows)
                if (dynamic_cast<GTCOrderDialog*>(window) != nullptr)
                    return false;
            return true;
        }))
        << "an ended dialog is freed";
}

/// The customer's way through an order form: the stock typed into its
/// picker, the price typed key by key and left with Tab, the volume stepped
/// with the arrow keys and left with Tab; with `fractions`, the automatic
/// order's fractions stepped too and left with Tab. Every field left
/// redraws the form.
template <class Form>
void Fill(Form& form, const std::string& stock, const std::string& price, int lots,
          std::optional<int> fractions = std::nullopt)
{
    CustomerInput::Click(*form.m_StockCombo);
    EXPECT_TRUE(
        PumpUntil([&] { return IsFocusInWindow(form.m_StockCombo) || form.m_StockCombo->IsPopupShown(); }));
    for (const char key : stock)
        CustomerInput::Press(key);
    CustomerInput::Press(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return form.m_StockCombo->GetValue() == stock; }));
    ASSERT_TRUE(PumpUntil([&] { return !form.IsLimitBusy() && !form.IsPortfolioBusy(); }));
    ASSERT_TRUE(CustomerInput::Type(*form.m_PriceText, price));
    CustomerInput::Press(WXK_TAB);
    CustomerInput::Click(*form.m_VolumeSpin);
    ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(form.m_VolumeSpin); }));
    while (form.m_VolumeSpin->GetValue() != lots)
        CustomerInput::Press(form.m_VolumeSpin->GetValue() < lots ? WXK_UP : WXK_DOWN);
    CustomerInput::Press(WXK_TAB);
    if (fractions)
    {
        CustomerInput::Click(*form.m_AutoFractionSpin);
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(form.m_AutoFractionSpin); }));
        while (form.m_AutoFractionSpin->GetValue() != *fractions)
            CustomerInput::Press(form.m_AutoFractionSpin->GetValue() < *fractions ? WXK_UP : WXK_DOWN);
        CustomerInput::Press(WXK_TAB);
    }
    ASSERT_TRUE(PumpUntil([&] { return !form.IsLimitBusy() && !form.IsPortfolioBusy(); }));
}

/// Fill, then a click on Execute.
template <class Form>
void FillAndExecute(Form& form, const std::string& stock, const std::string& price, int lots)
{
    Fill(form, stock, price, lots);
    CustomerInput::Click(*form.m_ExecuteButton);
}

/// The same with the automatic opposite order ticked first, before any field is filled.
template <class Form>
void TickFirstThenFill(Form& form, const std::string& stock, const std::string& price, int lots,
                       int fractions)
{
    // On the box itself, right of its label: the control is wider than both.
    const wxRect box = form.m_AutoCheck->GetScreenRect();
    CustomerInput::ClickAt(box.GetPosition() +
                           wxPoint(form.m_AutoCheck->GetBestSize().x - 8, box.height / 2));
    ASSERT_TRUE(PumpUntil([&] { return form.m_AutoCheck->GetValue(); })) << "the click ticks the box";
    Fill(form, stock, price, lots, fractions);
    EXPECT_TRUE(form.m_AutoCheck->GetValue()) << "the box shows the tick the customer set";
    // A dialog that tells the answer may go then: not touched after the click.
    CustomerInput::Click(*form.m_ExecuteButton);
}

TEST_F(MainFormAdvancedOrderTest, AnAutomaticOrderTickedBeforeTheFormIsFilledGoesOutWithTheOrder)
{
    m_Host.m_Engine.GetServers().SetCompanyProfileUrl(m_Sim.Url("/api/v1/corporate/profile"));
    m_Form->NewWorkspace();
    IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
    page.AddCompanyProfile("BRIS");
    page.AddRunningTrade("");

    // Buy: a form of the main window's, shown modally.
    m_OnForm = [&](AdvancedOrderDialog& form)
    {
        form.SetReturnCode(0);
        EXPECT_TRUE(ShowOnScreen(form));
        EXPECT_EQ(form.m_AutoCheck->GetLabel(), "Automatically Sell:");
        TickFirstThenFill(form, "BBRI", "4600", 2, 12);
        EXPECT_TRUE(PumpUntil([&] { return form.GetReturnCode() == OrderSentCode; }));
        return form.GetReturnCode() == OrderSentCode ? OrderSentCode : static_cast<int>(wxID_CANCEL);
    };
    ASSERT_TRUE(Buy(2));
    ASSERT_TRUE(Told(1));
    ASSERT_EQ(Bodies("orderAdvanced").size(), 1U);
    EXPECT_NE(Bodies("orderAdvanced")[0].find(R"("isEnabledAutoBuySell":1,"autoBuySellPriceFrac":12,)"),
              std::string::npos)
        << Bodies("orderAdvanced")[0];
    ASSERT_EQ(m_Confirmations.size(), 1U);
    EXPECT_NE(m_Confirmations[0].find("Automatically Sell 12 Fraction(s) higher if matched\r\n"),
              std::string::npos)
        << m_Confirmations[0];

    // Buy GTC: a dialog of its own, shown without a modal loop.
    m_Form->RunPinCommand(33);
    ASSERT_TRUE(
        PumpUntil([&] { return ShownGtcDialog() != nullptr && ShownGtcDialog()->IsShownOnScreen(); }));
    GTCOrderDialog& gtc = *ShownGtcDialog();
    EXPECT_EQ(gtc.m_AutoCheck->GetLabel(), "Automatically Sell:");
    TickFirstThenFill(gtc, "BBRI", "4600", 3, 7);
    ASSERT_TRUE(Told(2));
    ASSERT_EQ(Bodies("newGTCOrder").size(), 1U);
    EXPECT_NE(Bodies("newGTCOrder")[0].find(R"("Volume":3,"AutoBS":1,"AutoPriceFraction":7,)"),
              std::string::npos)
        << Bodies("newGTCOrder")[0];
    ASSERT_EQ(m_Confirmations.size(), 2U);
    EXPECT_NE(m_Confirmations[1].find("Automatically Sell 7 Fraction(s) higher if matched\r\n"),
              std::string::npos)
        << m_Confirmations[1];
}

TEST_F(MainFormAdvancedOrderTest, AnEmptiedFractionCountIsRefusedByNameAndNothingGoesOut)
{
    const auto emptyFractions = [](auto& form)
    {
        const wxRect box = form.m_AutoCheck->GetScreenRect();
        CustomerInput::ClickAt(box.GetPosition() +
                               wxPoint(form.m_AutoCheck->GetBestSize().x - 8, box.height / 2));
        ASSERT_TRUE(PumpUntil([&] { return form.m_AutoCheck->GetValue(); }));
        Fill(form, "BBRI", "4600", 2);
        // The count's 10 selected and erased, as a customer empties a field.
        EXPECT_EQ(CustomerInput::TypeKeys(*form.m_AutoFractionSpin, ""), "10");
        CustomerInput::Press(WXK_BACK);
        ASSERT_TRUE(PumpUntil([&] { return form.m_AutoFractionSpin->GetTextValue().empty(); }));
        CustomerInput::Press(WXK_TAB);
        CustomerInput::Click(*form.m_ExecuteButton);
    };
    const auto toldEmpty = [this]
    {
        return PumpUntil(
            [&] {
                return !m_Capture.Messages().empty() &&
                       m_Capture.Messages().back().text == "Please Fill Fraction(s)";
            });
    };

    m_OnForm = [&](AdvancedOrderDialog& form)
    {
        form.SetReturnCode(0);
        EXPECT_TRUE(ShowOnScreen(form));
        emptyFractions(form);
        EXPECT_TRUE(toldEmpty());
        EXPECT_TRUE(form.IsShown()) << "the form stays with what was typed";
        return static_cast<int>(wxID_CANCEL);
    };
    ASSERT_TRUE(Buy(2));
    ASSERT_TRUE(PumpUntil([&] { return !m_Form->IsAdvancedOrderOut(); }));

    m_Form->RunPinCommand(33);
    ASSERT_TRUE(
        PumpUntil([&] { return ShownGtcDialog() != nullptr && ShownGtcDialog()->IsShownOnScreen(); }));
    GTCOrderDialog& gtc = *ShownGtcDialog();
    emptyFractions(gtc);
    EXPECT_TRUE(toldEmpty());
    EXPECT_TRUE(gtc.IsShown());
    gtc.Dismiss();
    EXPECT_TRUE(Bodies("orderAdvanced").empty());
    EXPECT_TRUE(Bodies("newGTCOrder").empty());
    EXPECT_TRUE(m_Confirmations.empty()) << "refused before any confirmation";
}

TEST_F(MainFormAdvancedOrderTest, ABuysAnswerIsShownTheMomentItsReplyIsInAndItsFormGoesAfterIt)
{
    const TimerTicks polls(*m_Form, MainFrameUI::AdvancedOrderTimerId);
    m_Sim.HoldNext("orderAdvanced");
    wxWeakRef<AdvancedOrderDialog> sent;
    m_OnForm = [&](AdvancedOrderDialog& form)
    {
        form.SetReturnCode(0);
        EXPECT_TRUE(ShowOnScreen(form));
        FillAndExecute(form, "BBRI", "4600", 3);
        EXPECT_TRUE(PumpUntil([&] { return form.GetReturnCode() == OrderSentCode; }));
        sent = &form;
        return form.GetReturnCode();
    };
    ASSERT_TRUE(Buy(3));
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("orderAdvanced") == 1; }));
    // The ended form's teardown waits for the answer, which would otherwise wait for it.
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->IsShown());

    m_Sim.Release("orderAdvanced");
    ASSERT_TRUE(Told(1));
    EXPECT_EQ(Texts().back(), std::string(Sent) + " | Message");
    EXPECT_EQ(polls.Count(), 0) << "the worker woke the window: no poll tick showed the answer";
    EXPECT_TRUE(PumpUntil([&] { return !sent; })) << "the form goes once the answer is told";
    EXPECT_NE(Bodies("orderAdvanced").at(0).find(R"("price":4600,"volumeInLot":3,)"), std::string::npos);
}

TEST_F(MainFormAdvancedOrderTest, SellTrailingOrderOpensItsDialogWhichGoesOnCancel)
{
    const auto shown = []() -> TrailingSellDialog*
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<TrailingSellDialog*>(window))
                return dialog;
        return nullptr;
    };
    m_Form->RunPinCommand(36);
    ASSERT_TRUE(PumpUntil([&] { return shown() != nullptr && shown()->IsShown(); }));
    TrailingSellDialog* dialog = shown();
    EXPECT_EQ(dialog->GetTitle(), "Trailing Sell Order");
    EXPECT_EQ(dialog->m_AccountCombo->GetValue(), Regular);
    wxCommandEvent cancel(wxEVT_BUTTON, dialog->m_CancelButton->GetId());
    cancel.SetEventObject(dialog->m_CancelButton);
    dialog->m_CancelButton->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_TRUE(PumpUntil([&] { return shown() == nullptr; })) << "an ended dialog is freed";
}

TEST_F(MainFormAdvancedOrderTest, AnOrderOffThePriceStepGoesOutAndItsRowInTheOrderListSaysWhyItWasRejected)
{
    // The order list beside other windows, one with a notebook of its own.
    m_Host.m_Engine.GetServers().SetCompanyProfileUrl(m_Sim.Url("/api/v1/corporate/profile"));
    m_Form->NewWorkspace();
    IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
    page.AddCompanyProfile("BRIS");
    page.AddRunningTrade("");
    page.AddOrderList(Regular);
    ASSERT_EQ(PanelsOf<OrderList>(page).size(), 1U);
    CustomGrid& grid = *PanelsOf<OrderList>(page).front()->GetGrid();
    GridRowView& rows = grid.GetGridTable()->GetRowView();
    ASSERT_TRUE(PumpUntil([&] { return rows.GetShownRows().size() == 7U; }))
        << "the account's orders of the day";

    // BRIS trades in steps of 10 at this price; the customer types 2933 in the form.
    m_OnForm = [&](AdvancedOrderDialog& form)
    {
        form.SetReturnCode(0);
        form.Show();
        PumpEvents();
        CustomerInput::Click(*form.m_StockCombo);
        // Where the form scrolls (a screen narrower than it) the click leaves
        // the keyboard with the picker's open list; typing reaches it either way.
        EXPECT_TRUE(PumpUntil(
            [&] { return IsFocusInWindow(form.m_StockCombo) || form.m_StockCombo->IsPopupShown(); }));
        for (const char key : std::string("BRIS"))
            CustomerInput::Press(key);
        CustomerInput::Press(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return form.m_StockCombo->GetValue() == "BRIS"; }));
        EXPECT_TRUE(PumpUntil([&] { return !form.IsLimitBusy() && !form.IsPortfolioBusy(); }));
        EXPECT_TRUE(CustomerInput::Type(*form.m_PriceText, "2933"));
        CustomerInput::Click(*form.m_VolumeSpin);
        EXPECT_TRUE(PumpUntil([&] { return IsFocusInWindow(form.m_VolumeSpin); }));
        while (form.m_VolumeSpin->GetValue() < 2)
            CustomerInput::Press(WXK_UP);
        CustomerInput::Click(*form.m_ExecuteButton);
        EXPECT_TRUE(PumpUntil([&] { return form.GetReturnCode() == OrderSentCode; }));
        return form.GetReturnCode() == OrderSentCode ? OrderSentCode : static_cast<int>(wxID_CANCEL);
    };
    ASSERT_TRUE(Buy(2));
    ASSERT_TRUE(Told(1));
    EXPECT_EQ(Texts().back(), std::string(Sent) + " | Message") << "the broker took it";
    ASSERT_EQ(Bodies("orderAdvanced").size(), 1U);
    EXPECT_NE(Bodies("orderAdvanced")[0].find(R"("price":2933,"volumeInLot":2,"stockCode":"BRIS")"),
              std::string::npos)
        << Bodies("orderAdvanced")[0];

    // The list fetched after the reply shows the rejected order; over its row the note says why.
    int row = -1;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (row = 0; row < static_cast<int>(rows.GetShownRows().size()); ++row)
                if (rows.GetCellText(row, 4) == "BRIS")
                    return true;
            return false;
        }));
    EXPECT_EQ(rows.GetCellText(row, 11), "Reject");
    wxUIActionSimulator mouse;
    mouse.MouseMove(CellOnScreen(grid, row, 4));
    PumpEvents();
    EXPECT_TRUE(PumpUntil([&] { return grid.GetGridWindow()->GetToolTipText() == "price not in tick size"; }))
        << grid.GetGridWindow()->GetToolTipText();
}
} // namespace main_form_advanced_order_test
