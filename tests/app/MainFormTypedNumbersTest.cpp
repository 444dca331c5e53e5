// The number a customer types is the number the broker gets: the main
// window's order tools (Buy, Buy GTC, Trailing Buy, Buy Conditional Order),
// the amend of its order list and its cash withdrawal, against the simulated
// broker, each in the Indonesian and the English number format the test builds. A price, a percent or a
// condition is typed key by key, left with Tab and sent with a real click on the send button; the request
// carries the number typed, and a text that does not read as one (a grouping mark out of place, typed the
// other country's way) is said and nothing goes out.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/stream/StreamConnection.h"
#include "orders/AdvancedOrderDialog.h"
#include "orders/AmendDlg.h"
#include "orders/CondOrderDialog3.h"
#include "orders/GTCOrderDialog.h"
#include "orders/OrderList.h"
#include "orders/TrailingBuyDialog.h"
#include "panels/account/CashWithdrawDialog.h"
#include "panels/account/WDList.h"
#include "tests/app/MainFormProbe.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TypedNumbers.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/GridRowView.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_form_typed_numbers_test
{
using typed_numbers::TypedCase;

constexpr const char* Regular = "0011D0001";
constexpr const char* Pin = "246810";
constexpr int BuyCommand = 5;
constexpr int BuyConditionalCommand = 31;
constexpr int BuyGtcCommand = 33;
constexpr int TrailingBuyCommand = 35;
constexpr int OrderSentCode = 5100;

/// The shown top-level window of type `Dialog`; null when there is none.
template <typename Dialog>
Dialog* Shown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog != nullptr && dialog->IsShown())
            return dialog;
    return nullptr;
}

/// The main window on the simulated broker, its number format the test's
/// parameter ("id" or "en"); the PIN prompt answered, every confirmation
/// accepted, and the advanced order form handed to the test.
class MainFormTypedNumbersTest : public SimBrokerTest, public ::testing::WithParamInterface<const char*>
{
protected:
    MainFormTypedNumbersTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        engine.GetDisplay().SetNumberLocale(typed_numbers::NumberFormat(GetParam()));
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        EXPECT_TRUE(LogInWithStockList(engine, m_Sim, Regular, "BBRI"));
        m_Form = new MainFormProbe(m_Host, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(1000, 600));
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->SetAdvancedOrderAgreementPrompt([](wxWindow&) { return true; });
        m_Form->Show();
        PumpEvents();
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                    return AnswerPinPrompt(*prompt, Pin);
                if (auto* form = dynamic_cast<AdvancedOrderDialog*>(&dialog))
                    return m_OnForm ? m_OnForm(*form) : static_cast<int>(wxID_CANCEL);
                if (auto* amend = dynamic_cast<AmendDlg*>(&dialog))
                    return m_OnAmend ? m_OnAmend(*amend) : static_cast<int>(wxID_CANCEL);
                if (auto* withdraw = dynamic_cast<CashWithdrawDialog*>(&dialog))
                    return m_OnWithdraw ? m_OnWithdraw(*withdraw) : static_cast<int>(wxID_CANCEL);
                return static_cast<int>(wxID_OK);
            });
    }

    ~MainFormTypedNumbersTest() override
    {
        m_Form->Destroy();
        PumpEvents();
    }

    /// The cases of the test's number format.
    static std::vector<TypedCase> OfFormat(std::initializer_list<TypedCase> cases)
    {
        std::vector<TypedCase> mine;
        for (const TypedCase& c : cases)
            if (std::string(c.format) == GetParam())
                mine.push_back(c);
        return mine;
    }

    /// After a send button's click: for a clean text, the broker got one
    /// more `request` whose `name` is the case's value; for a refused one a
    /// message quotes the keys and the broker got nothing.
    void ExpectSent(const TypedCase& c, const std::string& request, const std::string& name,
                    std::size_t before, std::size_t told)
    {
        if (c.sent)
        {
            ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received(request).size() > before; }));
            EXPECT_EQ(typed_numbers::SentValues(m_Sim, request, name).back(), *c.sent);
            return;
        }
        EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
        // The refusal comes before the PIN check and the confirmation: no
        // request was begun that could still arrive.
        EXPECT_EQ(m_Sim.Received(request).size(), before);
    }

    /// A new workspace page, in front; null when none came.
    IFMWorkspacePanel* NewPage()
    {
        ChooseMenuItem(*m_Form, m_Form->m_NewWorkspaceItem->GetId());
        return m_Form->GetCurrentWorkspacePage();
    }

    /// Picks `code` in a picker as a customer's choice from its list does.
    static void Pick(TIKOProStockCombo& picker, const std::string& code)
    {
        ASSERT_GE(picker.SelectByText(code, false, true), 0) << code;
        QueueTIKOProComboEvent(picker, 1);
        PumpEvents();
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    MainFormProbe* m_Form = nullptr;
    std::function<int(AdvancedOrderDialog&)> m_OnForm;
    std::function<int(AmendDlg&)> m_OnAmend;
    std::function<int(CashWithdrawDialog&)> m_OnWithdraw;
};

TEST_P(MainFormTypedNumbersTest, ThePriceTypedInTheOrderFormIsThePriceSent)
{
    for (const TypedCase& c : OfFormat({{"id", "2.900", "2900"},
                                        {"id", "2.9", std::nullopt},
                                        {"id", "2900,5", std::nullopt},
                                        {"en", "2,900", "2900"},
                                        {"en", "2,9", std::nullopt},
                                        {"en", "2900.5", std::nullopt}}))
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        const std::size_t before = m_Sim.Received("orderAdvanced").size();
        const std::size_t told = m_Capture.Messages().size();
        m_OnForm = [&](AdvancedOrderDialog& form)
        {
            form.SetReturnCode(0);
            form.SetOrder(0, Regular, "BBRI", "", 0);
            EXPECT_TRUE(ShowOnScreen(form));
            EXPECT_TRUE(PumpUntil([&] { return !form.IsLimitBusy() && !form.IsPortfolioBusy(); }));
            EXPECT_TRUE(typed_numbers::TypeAndLeave(*form.m_PriceText, c.keys));
            CustomerInput::Click(*form.m_ExecuteButton);
            if (c.sent)
                EXPECT_TRUE(PumpUntil([&] { return form.GetReturnCode() == OrderSentCode; }));
            else
                EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
            EXPECT_EQ(form.m_PriceText->GetValue(), c.keys) << "the field keeps what was typed";
            const int code = form.GetReturnCode();
            form.Hide();
            return code == OrderSentCode ? OrderSentCode : static_cast<int>(wxID_CANCEL);
        };
        m_Form->RunPinCommand(BuyCommand);
        ExpectSent(c, "orderAdvanced", "price", before, told);
        ASSERT_TRUE(PumpUntil([&] { return !m_Form->IsAdvancedOrderOut(); }));
    }
}

TEST_P(MainFormTypedNumbersTest, ThePriceTypedInAGtcOrderIsThePriceSent)
{
    for (const TypedCase& c : OfFormat({{"id", "3.500", "3500"},
                                        {"id", "3.5", std::nullopt},
                                        {"en", "3,500", "3500"},
                                        {"en", "3,5", std::nullopt}}))
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        const std::size_t before = m_Sim.Received("newGTCOrder").size();
        const std::size_t told = m_Capture.Messages().size();
        m_Form->RunPinCommand(BuyGtcCommand);
        ASSERT_TRUE(PumpUntil([&] { return Shown<GTCOrderDialog>() != nullptr; }));
        GTCOrderDialog* dialog = Shown<GTCOrderDialog>();
        dialog->SetOrder(0, Regular, "BBRI", "", 0);
        ASSERT_TRUE(PumpUntil([&] { return !dialog->IsLimitBusy() && !dialog->IsPortfolioBusy(); }));
        ASSERT_TRUE(typed_numbers::TypeAndLeave(*dialog->m_PriceText, c.keys));
        CustomerInput::Click(*dialog->m_ExecuteButton);
        ExpectSent(c, "newGTCOrder", "Price", before, told);
        if (!c.sent)
        {
            EXPECT_EQ(dialog->m_PriceText->GetValue(), c.keys);
            dialog->Dismiss();
        }
        ASSERT_TRUE(PumpUntil([&] { return Shown<GTCOrderDialog>() == nullptr; }));
    }
}

TEST_P(MainFormTypedNumbersTest, TheTriggerAndThePercentTypedInATrailingBuyAreTheOnesSent)
{
    struct Case
    {
        TypedCase typed;
        /// The trigger price field, else the percent spin control.
        bool trigger;
    };
    const Case cases[] = {
        {{"id", "3.100", "3100"}, true}, {{"id", "3.1", std::nullopt}, true},
        {{"en", "3,100", "3100"}, true}, {{"en", "3,1", std::nullopt}, true},
        {{"id", "2,5", "250"}, false},   {{"id", "2.5", std::nullopt}, false},
        {{"en", "2.5", "250"}, false},   {{"en", "2,5", std::nullopt}, false},
    };
    for (const Case& c : cases)
    {
        if (std::string(c.typed.format) != GetParam())
            continue;
        SCOPED_TRACE(typed_numbers::Named(c.typed));
        const std::size_t before = m_Sim.Received("newTrailingOrder").size();
        const std::size_t told = m_Capture.Messages().size();
        m_Form->RunPinCommand(TrailingBuyCommand);
        ASSERT_TRUE(PumpUntil([&] { return Shown<TrailingBuyDialog>() != nullptr; }));
        TrailingBuyDialog* dialog = Shown<TrailingBuyDialog>();
        Pick(*dialog->m_StockCombo, "BBCA");
        ASSERT_TRUE(typed_numbers::TypeAndLeave(*dialog->m_VolumeSpin, "2"));
        wxWindow& field = c.trigger ? static_cast<wxWindow&>(*dialog->m_TriggerText) : *dialog->m_PercentSpin;
        if (c.trigger)
            ASSERT_TRUE(typed_numbers::TypeAndLeave(*dialog->m_PercentSpin,
                                                    GetParam() == std::string("id") ? "1,5" : "1.5"));
        else
            ASSERT_TRUE(typed_numbers::TypeAndLeave(*dialog->m_TriggerText, "1300"));
        ASSERT_TRUE(typed_numbers::TypeAndLeave(field, c.typed.keys));
        CustomerInput::Click(*dialog->m_ExecuteButton);
        ExpectSent(c.typed, "newTrailingOrder", c.trigger ? "DropPrice" : "TrailingStep", before, told);
        if (!c.typed.sent)
            dialog->Dismiss();
        ASSERT_TRUE(PumpUntil([&] { return Shown<TrailingBuyDialog>() == nullptr; }));
    }
}

TEST_P(MainFormTypedNumbersTest, ThePriceAndTheConditionTypedInAConditionalOrderAreTheOnesSent)
{
    struct Case
    {
        TypedCase typed;
        /// The order's price field, else the price condition's.
        bool price;
    };
    const Case cases[] = {
        {{"id", "4.600", "4600"}, true},  {{"id", "4.6", std::nullopt}, true},
        {{"en", "4,600", "4600"}, true},  {{"en", "4,6", std::nullopt}, true},
        {{"id", "4.500", "4500"}, false}, {{"en", "4.500", std::nullopt}, false},
    };
    for (const Case& c : cases)
    {
        if (std::string(c.typed.format) != GetParam())
            continue;
        SCOPED_TRACE(typed_numbers::Named(c.typed));
        const std::size_t before = m_Sim.Received("orderConditional").size();
        const std::size_t told = m_Capture.Messages().size();
        m_Form->RunPinCommand(BuyConditionalCommand);
        ASSERT_TRUE(PumpUntil([&] { return m_Form->GetConditionalOrderDialog() != nullptr; }));
        CondOrderDialog3* dialog = m_Form->GetConditionalOrderDialog();
        ASSERT_TRUE(ShowOnScreen(*dialog));
        dialog->m_StockCombo->SetText("BBRI");
        ASSERT_TRUE(typed_numbers::TypeAndLeave(*dialog->m_VolumeSpin, "10"));
        dialog->m_PriceOpChoice->SetSelection(0);
        ASSERT_TRUE(typed_numbers::TypeAndLeave(c.price ? *dialog->m_PriceCondText : *dialog->m_PriceText,
                                                c.price ? "4500" : "4600"));
        ASSERT_TRUE(typed_numbers::TypeAndLeave(c.price ? *dialog->m_PriceText : *dialog->m_PriceCondText,
                                                c.typed.keys));
        CustomerInput::Click(*dialog->m_OkButton);
        ExpectSent(c.typed, "orderConditional", c.price ? "price" : "priceCondition", before, told);
        if (!c.typed.sent)
            dialog->Dismiss();
        ASSERT_TRUE(PumpUntil([&] { return m_Form->GetConditionalOrderDialog() == nullptr; }));
        ASSERT_TRUE(PumpUntil([&] { return !m_Form->IsConditionalOrderOut(); }));
    }
}

TEST_P(MainFormTypedNumbersTest, ThePriceTypedInTheAmendOfAnOrderIsThePriceSent)
{
    IFMWorkspacePanel* page = NewPage();
    ASSERT_NE(page, nullptr);
    ChooseMenuItem(*m_Form, m_Form->ItemId("&Order List"));
    OrderList* list = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            const std::vector<OrderList*> lists = PanelsOf<OrderList>(*page);
            list = lists.empty() ? nullptr : lists.front();
            return list != nullptr && list->GetGrid()->GetNumberRows() > 0;
        }));
    GridRowView& rows = list->GetGrid()->GetGridTable()->GetRowView();
    const auto rowOf = [&rows](const std::string& number)
    {
        for (int row = 0; row < static_cast<int>(rows.GetShownRows().size()); ++row)
            if (rows.GetCellText(row, 1) == number)
                return row;
        return -1;
    };
    for (const TypedCase& c : OfFormat({{"id", "2.750", "2750"},
                                        {"id", "2.75", std::nullopt},
                                        {"en", "2,750", "2750"},
                                        {"en", "2,75", std::nullopt}}))
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        const std::size_t before = m_Sim.Received("orderAmend").size();
        const std::size_t told = m_Capture.Messages().size();
        m_OnAmend = [&](AmendDlg& amend)
        {
            EXPECT_TRUE(ShowOnScreen(amend));
            EXPECT_TRUE(typed_numbers::TypeAndLeave(*amend.m_NewPriceText, c.keys));
            CustomerInput::Click(*amend.m_AmendButton);
            if (c.sent)
                EXPECT_TRUE(PumpUntil([&] { return amend.GetReturnCode() == AmendDlg::Amended; }));
            else
                EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
            const int code = amend.GetReturnCode();
            amend.Hide();
            return code == AmendDlg::Amended ? code : static_cast<int>(wxID_CANCEL);
        };
        ASSERT_TRUE(PumpUntil([&] { return rowOf("210001") >= 0; }));
        // The right click's menu, its "Amend" chosen.
        MenuPopup::ScopedHandler choose(
            [](wxWindow& window, wxMenu& menu, const wxPoint&)
            {
                wxCommandEvent chosen(wxEVT_MENU, menu.FindItem("Amend"));
                window.GetEventHandler()->ProcessEvent(chosen);
            });
        CustomerInput::RightClickAt(CellOnScreen(*list->GetGrid(), rowOf("210001"), 4));
        ExpectSent(c, "orderAmend", "price", before, told);
        ASSERT_TRUE(PumpUntil([&] { return !list->IsAmending(); }));
    }
}

TEST_P(MainFormTypedNumbersTest, TheAmountTypedInACashWithdrawalIsTheAmountSent)
{
    IFMWorkspacePanel* page = NewPage();
    ASSERT_NE(page, nullptr);
    WDList* list = OpenFromMenu<WDList>(*m_Form, *page, "Cash &Withdraw",
                                        [](const WDList& opened) { return opened.GetRequests(); });
    ASSERT_NE(list, nullptr);
    for (const TypedCase& c : OfFormat({{"id", "1.500.000", "1500000"},
                                        {"id", "1500000.4", std::nullopt},
                                        {"en", "1,500,000", "1500000"},
                                        {"en", "1500000,4", std::nullopt}}))
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        const std::size_t before = m_Sim.Received("wdSubmitNew").size();
        const std::size_t told = m_Capture.Messages().size();
        m_OnWithdraw = [&](CashWithdrawDialog& withdraw)
        {
            EXPECT_TRUE(ShowOnScreen(withdraw));
            EXPECT_TRUE(PumpUntil([&] { return !withdraw.IsBusy() && withdraw.GetWithdrawableCash() > 0; }));
            EXPECT_TRUE(CustomerInput::Type(*withdraw.m_PinText, Pin));
            EXPECT_TRUE(typed_numbers::TypeAndLeave(*withdraw.m_AmountText, c.keys));
            CustomerInput::Click(*withdraw.m_SubmitButton);
            if (c.sent)
                EXPECT_TRUE(PumpUntil(
                    [&] { return m_Sim.Received("wdSubmitNew").size() > before && !withdraw.IsBusy(); }));
            else
                EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
            withdraw.Hide();
            return withdraw.GetReturnCode() == wxID_OK ? static_cast<int>(wxID_OK)
                                                       : static_cast<int>(wxID_CANCEL);
        };
        CustomerInput::Click(*list->m_NewWithdrawButton);
        ExpectSent(c, "wdSubmitNew", "amount", before, told);
    }
}

INSTANTIATE_TEST_SUITE_P(NumberFormats, MainFormTypedNumbersTest, ::testing::Values("id", "en"),
                         [](const ::testing::TestParamInfo<const char*>& format)
                         { return std::string(format.param) == "id" ? "Indonesian" : "English"; });
} // namespace main_form_typed_numbers_test
