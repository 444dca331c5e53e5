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
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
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
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TypedNumbers.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/core/GridRowView.h"
#include "ui/core/NumberText.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_form_typed_numbers_test
{
using typed_numbers::TypedCase;

// The account that stays current throughout these tests. It is the one logged in with and also the
// one handed to SetOrder, so the forms work on an account the engine has loaded.
constexpr const char* Regular = "0011D0001";
// Answers each PIN prompt in the dialog handler. It is also typed into the withdrawal form's own
// PIN field, which no prompt handles.
constexpr const char* Pin = "246810";
// These numbers go to RunPinCommand, and each test then waits for the form its number opens. A
// number that opened another form would leave that wait to run out.
constexpr int BuyCommand = 5;
constexpr int BuyConditionalCommand = 31;
constexpr int BuyGtcCommand = 33;
constexpr int TrailingBuyCommand = 35;
// The return code by which the advanced order form reports that its order went out. The tests set
// the code to 0 before they type, so a leftover value cannot pass for a sent order.
constexpr int OrderSentCode = 5100;

/// The shown top-level window of type `Dialog`; null when there is none.
template <typename Dialog>
Dialog* Shown()
{
    // Walks the toolkit's own list of top-level windows. A form that is hidden, or destroyed but
    // not yet deleted, can still be in that list, so IsShown decides. The tests rely on this when
    // they wait for null as the sign that a form has closed. With two such forms shown, the first
    // in the list is returned.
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
        // Set before the login and before the main window is built, so no form in the test starts
        // out under another number format.
        engine.GetDisplay().SetNumberLocale(typed_numbers::NumberFormat(GetParam()));
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor. A failed login is recorded and the set-up carries on.
        EXPECT_TRUE(LogInWithStockList(engine, m_Sim, Regular, "BBRI"));
        m_Form = new MainFormProbe(m_Host, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(1000, 600));
        m_Form->SetHeartbeatTimerRunning(false);
        // The agreement to advanced orders is answered yes by this function, so that no test waits
        // for someone to accept it.
        m_Form->SetAdvancedOrderAgreementPrompt([](wxWindow&) { return true; });
        m_Form->Show();
        PumpEvents();
        // The handler reads the m_On... functions when a dialog comes up, not now, so a test may
        // set them later and change them from one case to the next. Each branch returns an int
        // because a lambda without a declared return type needs the same type from every return,
        // and the wxID values are enumerators.
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                    return AnswerPinPrompt(*prompt, Pin);
                // Without a function set by the test the form is cancelled, so one that comes up
                // unexpectedly ends at once and sends nothing. The amend and withdrawal branches
                // work the same way.
                if (auto* form = dynamic_cast<AdvancedOrderDialog*>(&dialog))
                    return m_OnForm ? m_OnForm(*form) : static_cast<int>(wxID_CANCEL);
                if (auto* amend = dynamic_cast<AmendDlg*>(&dialog))
                    return m_OnAmend ? m_OnAmend(*amend) : static_cast<int>(wxID_CANCEL);
                if (auto* withdraw = dynamic_cast<CashWithdrawDialog*>(&dialog))
                    return m_OnWithdraw ? m_OnWithdraw(*withdraw) : static_cast<int>(wxID_CANCEL);
                // Has to stay last. It accepts whatever the branches above did not recognise, so a
                // form type with no branch of its own would be answered OK without having been
                // filled in.
                return static_cast<int>(wxID_OK);
            });
    }

    ~MainFormTypedNumbersTest() override
    {
        // The window holds a reference to m_Host, so it has to go while the members still exist,
        // and this body runs before they are destroyed. Destroy only schedules a top-level window
        // for deletion; pumping the events carries it out.
        m_Form->Destroy();
        PumpEvents();
    }

    /// The cases of the test's number format.
    static std::vector<TypedCase> OfFormat(std::initializer_list<TypedCase> cases)
    {
        // The tests list both formats side by side and each run keeps its own, in the listed
        // order: of the six prices for the advanced form, three run under "id" and three under
        // "en". The comparison goes through std::string because two const char* would compare
        // addresses.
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
        // `before` and `told` are the counts of requests and messages taken before the form was
        // opened, so what earlier cases sent or were told does not count. An empty `sent` marks a
        // text that has to be refused.
        if (c.sent)
        {
            // The wait has to succeed before back() is called on the values below. A failure here
            // returns from this method only, and the calling test goes on to its next step.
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
        // Nothing is awaited between the menu choice and the reading of the current page, so the
        // new page has to be in front by the time ChooseMenuItem returns.
        ChooseMenuItem(*m_Form, m_Form->m_NewWorkspaceItem->GetId());
        return m_Form->GetCurrentWorkspacePage();
    }

    /// The order list of a new page, once it shows rows; null when none came.
    OrderList* OpenOrderList()
    {
        IFMWorkspacePanel* page = NewPage();
        if (page == nullptr)
            return nullptr;
        ChooseMenuItem(*m_Form, m_Form->ItemId("&Order List"));
        OrderList* list = nullptr;
        PumpUntil(
            [&]
            {
                // Looked up afresh on each pass, since the panel may not exist on the first ones
                // and its rows arrive later still.
                const std::vector<OrderList*> lists = PanelsOf<OrderList>(*page);
                list = lists.empty() ? nullptr : lists.front();
                return list != nullptr && list->GetGrid()->GetNumberRows() > 0;
            });
        // The result of the wait is not used. The condition is tested again instead, so a list
        // that appeared but stayed empty until the time ran out gives null, like one that never
        // came.
        return list != nullptr && list->GetGrid()->GetNumberRows() > 0 ? list : nullptr;
    }

    /// The row of `list` showing order `number`; -1 for none.
    static int RowOf(OrderList& list, const std::string& number)
    {
        // Column 1 is compared with the order number. The index counts the rows as shown, which is
        // what CellOnScreen needs to find the row to click.
        GridRowView& rows = list.GetGrid()->GetGridTable()->GetRowView();
        for (int row = 0; row < static_cast<int>(rows.GetShownRows().size()); ++row)
            if (rows.GetCellText(row, 1) == number)
                return row;
        return -1;
    }

    /// "Amend" chosen from the menu of a right click on order `number`'s row.
    static void AmendFromRow(OrderList& list, const std::string& number)
    {
        // The list may still be loading or refreshing after an earlier amend, so the row is
        // awaited first. It is looked up again for the click itself, in case it has moved.
        ASSERT_TRUE(PumpUntil([&] { return RowOf(list, number) >= 0; }));
        // Made before the click, because a popup menu holds its caller until it is closed, and the
        // choice has to be ready when the menu opens. The caller likewise sets m_OnAmend before it
        // comes here.
        MenuChoice choice("Amend");
        CustomerInput::RightClickAt(CellOnScreen(*list.GetGrid(), RowOf(list, number), 4));
        EXPECT_TRUE(PumpUntil([&] { return choice.Chosen(); }));
    }

    /// Picks `code` in a picker as a customer's choice from its list does.
    static void Pick(TIKOProStockCombo& picker, const std::string& code)
    {
        // A negative index means the code is not in the picker's list. Selecting it in code is
        // only half of a customer's choice: the queued event tells the dialog about it, and
        // PumpEvents delivers that event before the next field is filled.
        ASSERT_GE(picker.SelectByText(code, false, true), 0) << code;
        QueueTIKOProComboEvent(picker, 1);
        PumpEvents();
    }

    // Members are destroyed in reverse order, so the working folder, declared first, goes last,
    // after the host with its engine.
    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    // Not deleted here: the toolkit owns its top-level windows, and the destructor ends this one
    // through Destroy.
    MainFormProbe* m_Form = nullptr;
    // What the test does while the form is up; the value returned becomes the form's answer. The
    // lambdas put here refer to locals of one loop pass, so each pass sets its own and waits for
    // the form to end before those locals go.
    std::function<int(AdvancedOrderDialog&)> m_OnForm;
    std::function<int(AmendDlg&)> m_OnAmend;
    std::function<int(CashWithdrawDialog&)> m_OnWithdraw;
};

// This form is driven from inside the dialog handler: m_OnForm fills it and clicks, and its return
// value answers the form. So m_OnForm is set before the command runs, and the request is checked
// once the command has been given.
TEST_P(MainFormTypedNumbersTest, ThePriceTypedInTheOrderFormIsThePriceSent)
{
    // Under "id" the point groups thousands: 2.900 is 2900, while 2.9 has one digit after the mark
    // and is refused. 2900,5 is a well-formed Indonesian fraction, yet it is refused as a price.
    // The English cases mirror these with the marks exchanged.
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
            // Typing starts once neither the limit nor the portfolio is still loading, so the form
            // is at rest when the price goes in.
            EXPECT_TRUE(PumpUntil([&] { return !form.IsLimitBusy() && !form.IsPortfolioBusy(); }));
            EXPECT_TRUE(typed_numbers::TypeAndLeave(*form.m_PriceText, c.keys));
            CustomerInput::Click(*form.m_ExecuteButton);
            if (c.sent)
                EXPECT_TRUE(PumpUntil([&] { return form.GetReturnCode() == OrderSentCode; }));
            else
                EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
            EXPECT_EQ(form.m_PriceText->GetValue(), c.keys) << "the field keeps what was typed";
            // Taken before the form is hidden and then passed on: 5100 when the order went out,
            // cancel for anything else, so a refused form closes as a cancelled one.
            const int code = form.GetReturnCode();
            form.Hide();
            return code == OrderSentCode ? OrderSentCode : static_cast<int>(wxID_CANCEL);
        };
        m_Form->RunPinCommand(BuyCommand);
        ExpectSent(c, "orderAdvanced", "price", before, told);
        // The form has to be gone before the next pass, because m_OnForm still refers to this
        // pass's case and counts.
        ASSERT_TRUE(PumpUntil([&] { return !m_Form->IsAdvancedOrderOut(); }));
    }
}

// This form does not go through the dialog handler. The test finds it among the shown windows and
// drives it from outside, so it also has to see to its closing.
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
        // A sent order closes its form by itself. A refused one leaves the form open with the
        // typed text in it, so the test dismisses it.
        if (!c.sent)
        {
            EXPECT_EQ(dialog->m_PriceText->GetValue(), c.keys);
            dialog->Dismiss();
        }
        // Were the old form still shown, Shown would hand it to the next pass in place of the new
        // one.
        ASSERT_TRUE(PumpUntil([&] { return Shown<GTCOrderDialog>() == nullptr; }));
    }
}

// One form, two number fields. Each case tests one of them and gives the other a readable value,
// so a refusal can only come from the field under test.
TEST_P(MainFormTypedNumbersTest, TheTriggerAndThePercentTypedInATrailingBuyAreTheOnesSent)
{
    struct Case
    {
        TypedCase typed;
        /// The trigger price field, else the percent spin control.
        bool trigger;
    };
    // The percent travels in hundredths: 2,5 typed under "id" is sent as 250. The same digits with
    // a point are refused there, since a grouping mark needs three digits after it. The trigger
    // price is sent as it reads, 3.100 as 3100.
    const Case cases[] = {
        {{"id", "3.100", "3100"}, true}, {{"id", "3.1", std::nullopt}, true},
        {{"en", "3,100", "3100"}, true}, {{"en", "3,1", std::nullopt}, true},
        {{"id", "2,5", "250"}, false},   {{"id", "2.5", std::nullopt}, false},
        {{"en", "2.5", "250"}, false},   {{"en", "2,5", std::nullopt}, false},
    };
    for (const Case& c : cases)
    {
        // OfFormat takes plain typed cases only, so the cases with a field flag are filtered here
        // by the same comparison.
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
        // The two controls have different types, so one branch is cast to their common base to
        // give the conditional a single type.
        wxWindow& field = c.trigger ? static_cast<wxWindow&>(*dialog->m_TriggerText) : *dialog->m_PercentSpin;
        // The other field is filled first and the tested one last. The percent needs the decimal
        // mark of the format in use; 1300 has no mark and reads the same in both.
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
    // The last two cases type the same keys, 4.500, into the condition. Under "id" that is 4500;
    // under "en" the point is a decimal mark, and the text is refused instead of being sent as 4.5
    // or 4500.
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
        // The companion field gets a different number from the tested one: 4500 in the condition
        // when the price is 4600, and the reverse. If the form mixed the two up, the value sent
        // would show it.
        ASSERT_TRUE(typed_numbers::TypeAndLeave(c.price ? *dialog->m_PriceCondText : *dialog->m_PriceText,
                                                c.price ? "4500" : "4600"));
        ASSERT_TRUE(typed_numbers::TypeAndLeave(c.price ? *dialog->m_PriceText : *dialog->m_PriceCondText,
                                                c.typed.keys));
        CustomerInput::Click(*dialog->m_OkButton);
        ExpectSent(c.typed, "orderConditional", c.price ? "price" : "priceCondition", before, told);
        if (!c.typed.sent)
            dialog->Dismiss();
        // Two separate waits: the dialog closes first, and the order may still count as out after
        // that. The next pass opens the form again only when both are over.
        ASSERT_TRUE(PumpUntil([&] { return m_Form->GetConditionalOrderDialog() == nullptr; }));
        ASSERT_TRUE(PumpUntil([&] { return !m_Form->IsConditionalOrderOut(); }));
    }
}

// The order list is opened once and order 210001 is amended from it in each case. The amend form
// comes up through the dialog handler, so m_OnAmend does the typing while the form is out.
TEST_P(MainFormTypedNumbersTest, ThePriceTypedInTheAmendOfAnOrderIsThePriceSent)
{
    OrderList* list = OpenOrderList();
    ASSERT_NE(list, nullptr);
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
            // Read before hiding, then returned as the form's answer. Anything but Amended counts
            // as a cancel.
            const int code = amend.GetReturnCode();
            amend.Hide();
            return code == AmendDlg::Amended ? code : static_cast<int>(wxID_CANCEL);
        };
        AmendFromRow(*list, "210001");
        ExpectSent(c, "orderAmend", "price", before, told);
        // The list has to finish this amend before the next right click asks for another.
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
    // Both marks of 1.500.000 stand before three digits, so it reads as 1500000. In 1500000.4 the
    // point is followed by one digit, which under "id" is no grouping, so nothing may go out, not
    // even a rounded amount.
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
            // The amount is typed only once the cash that can be withdrawn has arrived; until then
            // the figure is not above zero.
            EXPECT_TRUE(PumpUntil([&] { return !withdraw.IsBusy() && withdraw.GetWithdrawableCash() > 0; }));
            EXPECT_TRUE(CustomerInput::Type(*withdraw.m_PinText, Pin));
            EXPECT_TRUE(typed_numbers::TypeAndLeave(*withdraw.m_AmountText, c.keys));
            CustomerInput::Click(*withdraw.m_SubmitButton);
            // Waits for both the arrival of the request and the end of the dialog's work, so the
            // form is not hidden while it still handles the answer.
            if (c.sent)
                EXPECT_TRUE(PumpUntil(
                    [&] { return m_Sim.Received("wdSubmitNew").size() > before && !withdraw.IsBusy(); }));
            else
                EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
            withdraw.Hide();
            return withdraw.GetReturnCode() == wxID_OK ? static_cast<int>(wxID_OK)
                                                       : static_cast<int>(wxID_CANCEL);
        };
        // m_OnWithdraw is already in place, since the click brings up the form and the dialog
        // handler calls it from there.
        CustomerInput::Click(*list->m_NewWithdrawButton);
        ExpectSent(c, "wdSubmitNew", "amount", before, told);
    }
}

TEST_P(MainFormTypedNumbersTest, DigitsTypedOnThePriceStepperNeverChangeThePriceSent)
{
    // Each form brings a `run` that opens it, fills the fields particular to it and hands the
    // common ones to `drive`. `drive` does the same typing and stepping on every form and clicks
    // send; `run` then waits for the form to end.
    const bool id = GetParam() == std::string("id");
    /// What a customer fills in one order form; the form stands on the screen.
    struct Fields
    {
        // Pointers into an open form, good only while `drive` works on it. The braces in each
        // `run` fill them in this order: price, stepper, volume, send.
        wxTextCtrl* price = nullptr;
        wxWindow* stepper = nullptr;
        wxWindow* volume = nullptr;
        wxWindow* send = nullptr;
    };
    struct Form
    {
        const char* name;
        const char* request;
        const char* priceName;
        /// The price typed (Indonesian, English) and sent.
        const char* keys[2];
        const char* sent;
        /// Opens the form from the main window, fills what the price and the
        /// volume leave, hands its fields to `drive` and waits for its end.
        std::function<void(const std::function<void(const Fields&)>& drive)> run;
    };
    // A failed ASSERT leaves only this lambda. The `run` that called it carries on with its own
    // waits.
    const auto drive = [&](const Form& form, const Fields& f)
    {
        const std::string keys = form.keys[id ? 0 : 1];
        ASSERT_EQ(CustomerInput::TypeKeys(*f.price, keys), keys);
        // Tab takes the keyboard on to the stepper beside the price, where
        // a customer who meant the volume types its digits.
        CustomerInput::Press(WXK_TAB);
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(f.stepper); })) << "Tab from Price";
        // Kept to prove that the stepper itself did not move, not just that the price text stayed.
        // The cast to a reference throws if the control is not a spin button.
        const int stepped = dynamic_cast<wxSpinButton&>(*f.stepper).GetValue();
        for (const char key : std::string("2"))
            CustomerInput::Press(key);
        // Moving to the volume takes the keyboard off the stepper, so a value it had built from
        // the digit would reach the price before the checks below.
        CustomerInput::Click(*f.volume);
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(f.volume); }));
        PumpEvents(10);
        EXPECT_EQ(f.price->GetValue(), keys) << "a typed character never steps the price";
        EXPECT_EQ(dynamic_cast<wxSpinButton&>(*f.stepper).GetValue(), stepped);
        // And once more with digits above the price.
        // GTK draws the stepper's two buttons side by side: one of them.
        const wxRect arrows = f.stepper->GetScreenRect();
        // Three quarters of the width is the middle of the right-hand button: with arrows from x
        // 100 to 140, the click lands at 130.
        CustomerInput::ClickAt(wxPoint(arrows.x + arrows.width * 3 / 4, arrows.y + arrows.height / 2));
        ASSERT_TRUE(PumpUntil([&] { return f.price->GetValue() != keys; })) << "a click steps";
        const wxString afterClick = f.price->GetValue();
        EXPECT_NE(afterClick.Find(id ? '.' : ','), wxNOT_FOUND) << "written grouped: " << afterClick;
        for (const char key : std::string("99999"))
            CustomerInput::Press(key);
        CustomerInput::Click(*f.volume);
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(f.volume); }));
        PumpEvents(10);
        EXPECT_EQ(f.price->GetValue(), afterClick);
        // The Up key on the stepper steps, once.
        ASSERT_EQ(CustomerInput::TypeKeys(*f.price, keys), keys);
        CustomerInput::Press(WXK_TAB);
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(f.stepper); }));
        // The price was typed again first, so the step starts from the typed number and not from
        // the one the click left.
        CustomerInput::Press(WXK_UP);
        ASSERT_TRUE(PumpUntil([&] { return f.price->GetValue() != keys; })) << "Up steps";
        PumpEvents(10);
        EXPECT_GT(dynamic_cast<wxSpinButton&>(*f.stepper).GetValue(), stepped);
        // Price and stepper have to agree, with no decimals and in the test's format: a stepper at
        // 4700 reads 4.700 under "id" and 4,700 under "en".
        EXPECT_EQ(f.price->GetValue(),
                  wxString::FromUTF8(FormatNumber(typed_numbers::NumberFormat(GetParam()), 0,
                                                  dynamic_cast<wxSpinButton&>(*f.stepper).GetValue())));
        // Typed a last time, so the order carries the typed price and not a stepped one. That is
        // the number compared with `sent` after the run.
        ASSERT_EQ(CustomerInput::TypeKeys(*f.price, keys), keys);
        ASSERT_TRUE(typed_numbers::TypeAndLeave(*f.volume, "2"));
        CustomerInput::Click(*f.send);
    };
    const Form forms[] = {
        {"advanced",
         "orderAdvanced",
         "price",
         {"4.690", "4,690"},
         "4690",
         [&](const std::function<void(const Fields&)>& fill)
         {
             // Set as soon as the handler begins. Together with IsAdvancedOrderOut it tells a form
             // that has been out and is back from one that has not come up yet.
             bool ended = false;
             m_OnForm = [&](AdvancedOrderDialog& form)
             {
                 ended = true;
                 form.SetReturnCode(0);
                 form.SetOrder(0, Regular, "BBRI", "", 0);
                 EXPECT_TRUE(ShowOnScreen(form));
                 EXPECT_TRUE(PumpUntil([&] { return !form.IsLimitBusy() && !form.IsPortfolioBusy(); }));
                 fill({form.m_PriceText, form.m_PriceSpin, form.m_VolumeSpin, form.m_ExecuteButton});
                 EXPECT_TRUE(PumpUntil([&] { return form.GetReturnCode() == OrderSentCode; }));
                 form.Hide();
                 return form.GetReturnCode() == OrderSentCode ? OrderSentCode : static_cast<int>(wxID_CANCEL);
             };
             m_Form->RunPinCommand(BuyCommand);
             ASSERT_TRUE(PumpUntil([&] { return ended && !m_Form->IsAdvancedOrderOut(); }));
             // The lambda refers to `ended` and `fill`, which end with this run, so it must not
             // stay in place for a later dialog.
             m_OnForm = nullptr;
         }},
        {"GTC",
         "newGTCOrder",
         "Price",
         {"4.650", "4,650"},
         "4650",
         [&](const std::function<void(const Fields&)>& fill)
         {
             m_Form->RunPinCommand(BuyGtcCommand);
             ASSERT_TRUE(PumpUntil([&] { return Shown<GTCOrderDialog>() != nullptr; }));
             GTCOrderDialog* dialog = Shown<GTCOrderDialog>();
             dialog->SetOrder(0, Regular, "BBRI", "", 0);
             ASSERT_TRUE(PumpUntil([&] { return !dialog->IsLimitBusy() && !dialog->IsPortfolioBusy(); }));
             fill({dialog->m_PriceText, dialog->m_PriceSpin, dialog->m_VolumeSpin, dialog->m_ExecuteButton});
             ASSERT_TRUE(PumpUntil([&] { return Shown<GTCOrderDialog>() == nullptr; }));
         }},
        {"conditional",
         "orderConditional",
         "price",
         {"4.690", "4,690"},
         "4690",
         [&](const std::function<void(const Fields&)>& fill)
         {
             m_Form->RunPinCommand(BuyConditionalCommand);
             ASSERT_TRUE(PumpUntil([&] { return m_Form->GetConditionalOrderDialog() != nullptr; }));
             CondOrderDialog3* dialog = m_Form->GetConditionalOrderDialog();
             ASSERT_TRUE(ShowOnScreen(*dialog));
             dialog->m_StockCombo->SetText("BBRI");
             dialog->m_PriceOpChoice->SetSelection(0);
             // The condition's price is filled here because `drive` knows only the order's own
             // price and its stepper.
             ASSERT_TRUE(typed_numbers::TypeAndLeave(*dialog->m_PriceCondText, "4500"));
             fill({dialog->m_PriceText, dialog->m_PriceSpin, dialog->m_VolumeSpin, dialog->m_OkButton});
             ASSERT_TRUE(PumpUntil([&] { return m_Form->GetConditionalOrderDialog() == nullptr; }));
             ASSERT_TRUE(PumpUntil([&] { return !m_Form->IsConditionalOrderOut(); }));
         }},
        {"trailing buy",
         "newTrailingOrder",
         "DropPrice",
         {"4.500", "4,500"},
         "4500",
         [&](const std::function<void(const Fields&)>& fill)
         {
             m_Form->RunPinCommand(TrailingBuyCommand);
             ASSERT_TRUE(PumpUntil([&] { return Shown<TrailingBuyDialog>() != nullptr; }));
             TrailingBuyDialog* dialog = Shown<TrailingBuyDialog>();
             Pick(*dialog->m_StockCombo, "BBRI");
             ASSERT_TRUE(typed_numbers::TypeAndLeave(*dialog->m_PercentSpin, id ? "1,5" : "1.5"));
             // The trigger takes the place of the price in this form, and m_PriceSpin is the
             // stepper that moves it. The request carries it as DropPrice.
             fill(
                 {dialog->m_TriggerText, dialog->m_PriceSpin, dialog->m_VolumeSpin, dialog->m_ExecuteButton});
             ASSERT_TRUE(PumpUntil([&] { return Shown<TrailingBuyDialog>() == nullptr; }));
         }},
    };
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        const std::size_t before = m_Sim.Received(form.request).size();
        form.run([&](const Fields& f) { drive(form, f); });
        // An exact count, so an order sent twice fails as well as one not sent. Stopping here also
        // keeps back() below from being called on an empty list.
        ASSERT_EQ(m_Sim.Received(form.request).size(), before + 1) << "one order went out";
        EXPECT_EQ(typed_numbers::SentValues(m_Sim, form.request, form.priceName).back(), form.sent);
    }
}

// One amend form takes two refusals and then a good amend, which shows that a refusal leaves it
// usable. The handler does all of this before it returns; the requests are counted afterwards.
TEST_P(MainFormTypedNumbersTest,
       TheAmendOfABuyFromTheListIsRedShowsItsNumbersAsTheCustomerReadsAndRefusesZero)
{
    const bool id = GetParam() == std::string("id");
    OrderList* list = OpenOrderList();
    ASSERT_NE(list, nullptr);
    const std::size_t before = m_Sim.Received("orderAmend").size();
    struct Refusal
    {
        const char* price;
        const char* volume;
        const char* told;
    };
    // Each row has just one zero, so the message has to name the field that holds it: price 0 with
    // 10 lots, then 6500 with 0 lots.
    const Refusal refusals[] = {{"0", "10", "Please Fill Price"},
                                {id ? "6.500" : "6,500", "0", "Please Fill Volume (in Lot)"}};
    m_OnAmend = [&](AmendDlg& amend)
    {
        EXPECT_TRUE(ShowOnScreen(amend));
        // The order list's buy of BMRI at 6525 for 10 lots.
        EXPECT_EQ(amend.m_CommandLabel->GetLabel(), "Buy");
        EXPECT_EQ(amend.GetBackgroundColour(), wxColour(128, 0, 0)) << "a buy is drawn red";
        EXPECT_EQ(amend.m_CommandLabel->GetBackgroundColour(), wxColour(128, 0, 0));
        EXPECT_EQ(amend.m_PriceLabel->GetLabel(), id ? "6.525" : "6,525");
        EXPECT_EQ(amend.m_NewPriceText->GetValue(), id ? "6.525" : "6,525");
        for (const Refusal& r : refusals)
        {
            SCOPED_TRACE(r.told);
            // Counted anew for each refusal, so the second one cannot be met by the message of the
            // first.
            const std::size_t told = m_Capture.Messages().size();
            EXPECT_TRUE(typed_numbers::TypeAndLeave(*amend.m_NewPriceText, r.price));
            EXPECT_TRUE(typed_numbers::TypeAndLeave(*amend.m_NewVolumeText, r.volume));
            CustomerInput::Click(*amend.m_AmendButton);
            EXPECT_TRUE(PumpUntil(
                [&]
                {
                    // Starts at the count taken before the click: with three messages already
                    // captured, the search begins at index 3 and sees only new ones.
                    for (std::size_t at = told; at < m_Capture.Messages().size(); ++at)
                        if (m_Capture.Messages()[at].text == r.told)
                            return true;
                    return false;
                }));
            EXPECT_TRUE(amend.IsShown()) << "the dialog stays with what was typed";
        }
        // Both fields are typed again, since the second refusal left 0 in the volume.
        EXPECT_TRUE(typed_numbers::TypeAndLeave(*amend.m_NewPriceText, id ? "6.500" : "6,500"));
        EXPECT_TRUE(typed_numbers::TypeAndLeave(*amend.m_NewVolumeText, "10"));
        CustomerInput::Click(*amend.m_AmendButton);
        EXPECT_TRUE(PumpUntil([&] { return amend.GetReturnCode() == AmendDlg::Amended; }));
        amend.Hide();
        return amend.GetReturnCode() == AmendDlg::Amended ? amend.GetReturnCode()
                                                          : static_cast<int>(wxID_CANCEL);
    };
    AmendFromRow(*list, "210001");
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received("orderAmend").size() > before; }));
    // The wait above only asks for more than before. The exact count shows that the good amend was
    // the single request and that neither zero went out.
    EXPECT_EQ(m_Sim.Received("orderAmend").size(), before + 1) << "the refused zeros sent nothing";
    EXPECT_EQ(typed_numbers::SentValues(m_Sim, "orderAmend", "price").back(), "6500");
    ASSERT_TRUE(PumpUntil([&] { return !list->IsAmending(); }));
}

// Runs each test once per format. The names replace the bare parameter index in the test's name;
// they have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(NumberFormats, MainFormTypedNumbersTest, ::testing::Values("id", "en"),
                         [](const ::testing::TestParamInfo<const char*>& format)
                         { return std::string(format.param) == "id" ? "Indonesian" : "English"; });
} // namespace main_form_typed_numbers_test
