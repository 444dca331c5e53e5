// The main window's Buy Conditional Order tool against the simulated broker:
// the PIN, a new dialog, a condition, OK, the order's thirteen fields on the
// wire and "OK"; a connection the broker closes says "Failed"; and the Sell
// tool opens the dialog in the Sell colours.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/weakref.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/stream/StreamConnection.h"
#include "orders/CondOrderDialog3.h"
#include "orders/ConditionalOrderList.h"
#include "orders/ConditionalOrderSubmit.h"
#include "platform/ExchangeClock.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/ProcessZone.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/CustomButton.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProStockCombo.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_form_conditional_order_test
{
// The account the fixture makes current and clears the PIN of, and the one a sent order must carry
// as brokerAccountId. The list test opens its list on it too.
constexpr const char* Regular = "0011D0001";
// Typed into the PIN prompt by the fixture's dialog handler. The list test stores it in the engine
// directly instead.
constexpr const char* Pin = "246810";
// Tool commands handed to RunPinCommand through Open. The two open the same dialog class, told
// apart by its side, colours and net caption.
constexpr int BuyConditional = 31;
constexpr int SellConditional = 32;

/// A form body's fields, in order, still percent-encoded.
std::vector<std::pair<std::string, std::string>> Fields(const std::string& body)
{
    // Order is kept and repeated names are not merged, so a test can check the exact sequence on
    // the wire. "a=1&b" gives {a, 1} and {b, ""}; an empty body gives one pair of empty strings.
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t at = 0;
    while (at <= body.size())
    {
        // With no further '&', find returns npos and min cuts it to the body's size. The step
        // below then puts `at` one past the size, which ends the loop: for "a=1&b", `at` goes 0,
        // 4, 6.
        const std::size_t end = std::min(body.find('&', at), body.size());
        const std::string pair = body.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        // Only the first '=' splits, so a value may itself contain one. Without '=', the whole
        // piece is the name and the value is empty.
        fields.emplace_back(pair.substr(0, equals),
                            equals == std::string::npos ? "" : pair.substr(equals + 1));
        at = end + 1;
    }
    return fields;
}

// A logged-in main form on the simulated broker, built anew for each test. One group of helpers
// sets controls directly and another drives them with mouse and keys; the latter needs the dialog
// on screen and the stock list loaded.
class MainFormConditionalOrderTest : public SimBrokerTest
{
protected:
    // Runs login, account, PIN state and form in that order, since the form is built on an engine
    // that is already logged in. Uses EXPECT because gtest's ASSERT macros return from the
    // function and cannot be used in a constructor.
    MainFormConditionalOrderTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        EXPECT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
        engine.SetCurrentAccount(Regular);
        // Leaves the account's PIN unverified, so the tool has to ask for it. The Buy test counts
        // on exactly one prompt.
        engine.GetAccounts().SetPinValid(Regular, 0);
        m_Form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(1000, 600));
        // Stops the heartbeat timer from firing while the tests pump events.
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->Show();
        PumpEvents();
        // Answers dialogs in place of a user; the value returned is the dialog's result. A dialog
        // other than the PIN prompt is cancelled, so an unexpected one cannot block the test.
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                auto* prompt = dynamic_cast<InputPinDlg*>(&dialog);
                if (prompt == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                ++m_Prompts;
                prompt->Show();
                PumpEvents();
                prompt->m_PinText->SetValue(Pin);
                // ProcessEvent is synchronous: the prompt's Enter handler has finished before the
                // return code is read below.
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                enter.SetEventObject(prompt->m_PinText);
                prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt->GetReturnCode();
            });
    }

    ~MainFormConditionalOrderTest() override
    {
        // wxWidgets deletes a top-level window later, from its event loop, so Destroy alone isn't
        // enough. Pumping here lets the form go while the host and engine it uses still exist, as
        // members are destroyed after this body.
        m_Form->Destroy();
        PumpEvents();
    }

    /// The tool's PIN command; the dialog it opens.
    CondOrderDialog3* Open(int command)
    {
        // The dialog may appear only after the command returns, hence the wait. On a timeout the
        // EXPECT marks the test failed and null is returned, so callers must check the pointer
        // before using it.
        m_Form->RunPinCommand(command);
        EXPECT_TRUE(PumpUntil([&] { return m_Form->GetConditionalOrderDialog() != nullptr; }));
        return m_Form->GetConditionalOrderDialog();
    }

    /// 10 lots of BBRI at 4600 once the last done price is at least 4500, then OK.
    void FillAndConfirm(CondOrderDialog3& dialog)
    {
        // Sets the controls directly, without focus or key presses, so neither the stream nor a
        // dialog on screen is needed. wxChoice::SetSelection sends no event, so the OK handler has
        // to find the condition in the control itself.
        dialog.m_StockCombo->SetText("BBRI");
        dialog.m_PriceText->SetValue("4600");
        dialog.m_VolumeSpin->SetValue(10);
        dialog.m_PriceOpChoice->SetSelection(0);
        dialog.m_PriceCondText->SetValue("4500");
        // The click is handled before ProcessEvent returns, so a caller can look at the form's
        // dialog pointer straight after. An accepted order ends the dialog, so callers don't touch
        // the reference again.
        wxCommandEvent click(wxEVT_BUTTON, dialog.m_OkButton->GetId());
        click.SetEventObject(dialog.m_OkButton);
        dialog.m_OkButton->GetEventHandler()->ProcessEvent(click);
    }

    /// The customer types 2 lots of BBRI at 4600 once the last done price is
    /// at least 4500, the condition picked with the mouse.
    void TypeTheOrder(CondOrderDialog3& dialog)
    {
        // Needs StartStream and ShowOnScreen first. A failed ASSERT here leaves only this helper:
        // the test is marked failed but the caller runs on.
        CustomerInput::Click(*dialog.m_StockCombo);
        // Clicking the combo may focus it or open its popup, and the keys that follow are taken in
        // either state.
        EXPECT_TRUE(PumpUntil(
            [&] { return IsFocusInWindow(dialog.m_StockCombo) || dialog.m_StockCombo->IsPopupShown(); }));
        for (const char key : std::string("BBRI"))
            CustomerInput::Press(key);
        CustomerInput::Press(WXK_RETURN);
        // Return makes the picker accept the code. Waiting for the value keeps the price from
        // being typed while the picker still has the keyboard.
        ASSERT_TRUE(PumpUntil([&] { return dialog.m_StockCombo->GetValue() == "BBRI"; }));
        ASSERT_TRUE(CustomerInput::Type(*dialog.m_PriceText, "4600"));
        CustomerInput::Press(WXK_TAB);
        CustomerInput::Click(*dialog.m_VolumeSpin);
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(dialog.m_VolumeSpin); }));
        // Counts up from whatever the spin starts at: from 0 it presses twice, from 1 once. Each
        // press has to take effect before the value is read again, or the loop would overshoot 2.
        while (dialog.m_VolumeSpin->GetValue() < 2)
            CustomerInput::Press(WXK_UP);
        CustomerInput::Press(WXK_TAB);
        // Its list opened with a click, "Higher Than Or Equal To" (the first) clicked in it.
        CustomerInput::Click(*dialog.m_PriceOpChoice);
        // The condition list has two entries; waiting for both means the popup is up and its item
        // positions can be used.
        ASSERT_TRUE(PumpUntil([] { return ShownMenuItems().size() == 2; }));
        const wxRect higher = ShownMenuItems().front().screen;
        // The middle of the item: one at (100, 200) sized 80 by 20 is clicked at (140, 210).
        CustomerInput::ClickAt(higher.GetPosition() + higher.GetSize() / 2);
        ASSERT_TRUE(PumpUntil([&] { return dialog.m_PriceOpChoice->GetSelection() == 0; }));
        ASSERT_TRUE(CustomerInput::Type(*dialog.m_PriceCondText, "4500"));
        CustomerInput::Press(WXK_TAB);
    }

    /// A new dialog from the Buy tool, the order typed as TypeTheOrder does
    /// and its Date and Time tab clicked; null when any step failed.
    CondOrderDialog3* OpenOnTheTimeTab();

    /// The stream started: it brings the stock list the dialog's picker searches.
    void StartStream()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        // The address has to be set before the thread starts, as the thread connects to it. The
        // port comes from the running simulator.
        engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        ASSERT_TRUE(engine.StartThread());
        // The list arrives asynchronously. A code typed before BBRI is in it would find nothing to
        // pick.
        ASSERT_TRUE(PumpUntil([&] { return StockListHolds(engine, "BBRI"); }, std::chrono::seconds(30)));
    }

    // Text and caption joined in one string, so comparing the whole vector checks the wording, the
    // title and the number of messages together.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    // Members are destroyed in reverse order, so the work directory outlives the host and its
    // engine, which are set up on its path.
    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    // Owned by wxWidgets: ended with Destroy in the destructor, not with delete.
    MainForm* m_Form = nullptr;
    // PIN prompts answered by the fixture's handler. Still 1 after OK shows that the PIN given to
    // the tool also covers the order.
    int m_Prompts = 0;
};

TEST_F(MainFormConditionalOrderTest, BuyConditionalOrderSendsTheConfirmedOrderAndSaysOk)
{
    CondOrderDialog3* dialog = Open(BuyConditional);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(dialog->GetTitle(), "New Conditional Order");
    EXPECT_EQ(dialog->m_SideChoice->GetStringSelection(), "Buy");
    EXPECT_EQ(dialog->m_PriceRefChoice->GetSelection(), 0);
    // No comparison is chosen at the start, so an order cannot be completed until one is picked;
    // FillAndConfirm picks index 0.
    EXPECT_EQ(dialog->m_PriceOpChoice->GetSelection(), wxNOT_FOUND);
    FillAndConfirm(*dialog);
    EXPECT_EQ(m_Form->GetConditionalOrderDialog(), nullptr) << "the dialog is used once";
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"OK | Message"});
    EXPECT_EQ(m_Prompts, 1) << "verified by the tool: OK asks nothing";

    const std::vector<SimRequest> sent = m_Sim.Received("orderConditional");
    ASSERT_EQ(sent.size(), 1U);
    const auto fields = Fields(sent[0].body);
    // The expected wire order. The size is asserted before the loop, so indexing `fields` stays in
    // range, and each name is compared at its own position before its value goes into the map.
    const std::vector<std::string> names{
        "request",   "brokerAccountId", "stockCode",    "boardCode",     "volume", "price",  "BS",
        "condition", "priceCondition",  "volCondition", "timeCondition", "status", "active", "expDate"};
    ASSERT_EQ(fields.size(), names.size()) << sent[0].body;
    std::map<std::string, std::string> values;
    for (std::size_t at = 0; at < names.size(); ++at)
    {
        EXPECT_EQ(fields[at].first, names[at]);
        values[fields[at].first] = fields[at].second;
    }
    EXPECT_EQ(values["brokerAccountId"], Regular);
    EXPECT_EQ(values["stockCode"], "BBRI");
    EXPECT_EQ(values["boardCode"], "RG");
    EXPECT_EQ(values["volume"], "10");
    EXPECT_EQ(values["price"], "4600");
    EXPECT_EQ(values["BS"], "0");
    EXPECT_EQ(values["condition"], "0000");
    EXPECT_EQ(values["priceCondition"], "4500");
    EXPECT_EQ(values["volCondition"], "0");
    // Fields leaves values encoded, so the space in "Not Executed" shows as %20.
    EXPECT_EQ(values["status"], "Not%20Executed");
    EXPECT_EQ(values["active"], "0");
    // The value depends on the clock, so only its encoded length is compared: 10 for the date, 3
    // for the space, and 12 for the time with its two colons as %3A, 25 in all.
    EXPECT_EQ(values["timeCondition"].size(), std::string("12-15-2026%2010%3A00%3A00").size());
    EXPECT_FALSE(m_Form->IsConditionalOrderOut());
}

TEST_F(MainFormConditionalOrderTest, TheDialogOfAnOrderSentGoesOnlyOnceItsAnswerIsTold)
{
    StartStream();
    CondOrderDialog3* opened = Open(BuyConditional);
    ASSERT_NE(opened, nullptr);
    CondOrderDialog3& dialog = *opened;
    ASSERT_TRUE(ShowOnScreen(dialog));
    TypeTheOrder(dialog);

    // Set before the click, so the order's answer is held back and the state in between can be
    // examined for as long as the test needs.
    m_Sim.HoldNext("orderConditional");
    // A weak reference becomes null when its window is destroyed, which tells a dialog that is
    // merely hidden from one that is gone.
    const wxWeakRef<wxWindow> kept(&dialog);
    CustomerInput::Click(*dialog.m_OkButton);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("orderConditional") == 1; }));
    // Its teardown waits for the answer, which would otherwise wait for it.
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->IsShown());
    // The form has already let go of the dialog, though the window still exists. After the release
    // below only `kept` may be used, as `dialog` will dangle.
    EXPECT_EQ(m_Form->GetConditionalOrderDialog(), nullptr);
    m_Sim.Release("orderConditional");
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"OK | Message"});
    EXPECT_TRUE(PumpUntil([&] { return !kept; })) << "the dialog goes once the answer is told";
    const std::vector<SimRequest> sent = m_Sim.Received("orderConditional");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find("&stockCode=BBRI&"), std::string::npos) << sent[0].body;
    // The '&' on both sides makes the match exact: volume=20 or price=46000 would not pass.
    EXPECT_NE(sent[0].body.find("&volume=2&price=4600&"), std::string::npos) << sent[0].body;
    EXPECT_NE(sent[0].body.find("&priceCondition=4500&"), std::string::npos) << sent[0].body;
}

TEST_F(MainFormConditionalOrderTest, AnOrderAddedInTheListGoesOutOnOkBeforeItsDialogIsTakenDown)
{
    StartStream();
    m_Form->NewWorkspace();
    IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
    // Stored beforehand because the handler set below cancels every dialog but the order's, a PIN
    // prompt included.
    ASSERT_EQ(m_Host.m_Engine.StorePin(Regular, Pin), 1);
    page.AddConditionalOrderList(Regular);
    ASSERT_EQ(PanelsOf<ConditionalOrderList>(page).size(), 1U);
    ConditionalOrderList& list = *PanelsOf<ConditionalOrderList>(page).front();
    // The new list asks for its orders once; waiting for that request lets the list settle before
    // Add is clicked.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received("viewOrderConditional").size() == 1; }));

    m_Sim.HoldNext("orderConditional");
    wxWeakRef<wxWindow> ended;
    bool outBeforeItEnded = false;
    // Takes over from the fixture's handler and runs while the list is still waiting for its
    // dialog's result. It captures this test's locals by reference, so it must not be called after
    // the test body ends.
    m_Capture.OnDialog(
        [&](wxDialog& shown)
        {
            auto* dialog = dynamic_cast<CondOrderDialog3*>(&shown);
            if (dialog == nullptr)
                return static_cast<int>(wxID_CANCEL);
            EXPECT_TRUE(ShowOnScreen(*dialog));
            TypeTheOrder(*dialog);
            CustomerInput::Click(*dialog->m_OkButton);
            // Still in its handler, the dialog not yet ended for the list.
            outBeforeItEnded = PumpUntil([&] { return m_Sim.Held("orderConditional") == 1; });
            // The held answer keeps the dialog alive here, so its return code can still be read
            // and handed to the list.
            ended = dialog;
            return dialog->GetReturnCode();
        });
    CustomerInput::Click(*list.m_AddButton);
    // The handler has run to its end once `ended` is set; only then does `outBeforeItEnded` hold
    // its result.
    ASSERT_TRUE(PumpUntil([&] { return static_cast<bool>(ended); }));
    EXPECT_TRUE(outBeforeItEnded) << "the order went out on the OK, before its dialog was taken down";
    EXPECT_FALSE(ended->IsShown()) << "its teardown waits for the answer";
    m_Sim.Release("orderConditional");
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(Texts().back(), "OK | Message");
    EXPECT_TRUE(PumpUntil([&] { return !ended; })) << "the dialog goes once the answer is told";
    EXPECT_EQ(m_Sim.Received("orderConditional").size(), 1U);
}

TEST_F(MainFormConditionalOrderTest, AConnectionTheBrokerClosesSaysFailed)
{
    CondOrderDialog3* dialog = Open(BuyConditional);
    ASSERT_NE(dialog, nullptr);
    // Keyed to the order request and set after the login and PIN, so the order is what meets the
    // closed connection.
    m_Sim.CloseNext("orderConditional");
    FillAndConfirm(*dialog);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    // The connection was the login's: the order that may have reached the
    // broker is not sent again.
    EXPECT_EQ(Texts(),
              std::vector<std::string>{std::string("Failed\n") + NotSentAgainError() + " | Message"});
}

TEST_F(MainFormConditionalOrderTest, SellConditionalOrderOpensASellOrderAndCancelDropsIt)
{
    CondOrderDialog3* dialog = Open(SellConditional);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_SideChoice->GetStringSelection(), "Sell");
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(69, 160, 73));
    EXPECT_EQ(dialog->m_NetCaption->GetLabel(), "Receivable:");
    dialog->Dismiss();
    EXPECT_EQ(m_Form->GetConditionalOrderDialog(), nullptr);
    // Gives a wrongly sent order or a message time to show up before the test asserts that there
    // is none.
    PumpEvents();
    EXPECT_TRUE(m_Sim.Received("orderConditional").empty());
    EXPECT_TRUE(m_Capture.Messages().empty());
}

// RequestOf only maps fields, so no broker, form or fixture is needed. The code ending in "-R"
// gets board TN, the plain code RG; the status still has its bare space, which is encoded later
// for the wire.
TEST(ConditionalOrderSubmit, ARightsCodeGoesToTheCashMarketAsNotExecuted)
{
    CondOrderFields order;
    order.stock = "BBRI-R";
    EXPECT_EQ(ConditionalOrderSubmit::RequestOf(order).boardCode, "TN");
    order.stock = "BBRI";
    const ConditionalOrders::NewOrder request = ConditionalOrderSubmit::RequestOf(order);
    EXPECT_EQ(request.boardCode, "RG");
    EXPECT_EQ(request.status, "Not Executed");
}
} // namespace main_form_conditional_order_test

namespace main_form_conditional_order_test
{
/// Where on the screen the tab of `page` in `book` shows.
std::optional<wxPoint> TabOf(wxAuiNotebook& book, wxWindow& page)
{
    // A wxAuiNotebook draws its tabs in child tab controls, one for each split, so each visible
    // one is searched. Returns nullopt when none shows the page.
    for (wxWindow* child : book.GetChildren())
    {
        auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
        if (tabs == nullptr || !tabs->IsShown())
            continue;
        const int y = tabs->GetClientSize().y / 2;
        // Probes along the middle of the strip every 4 pixels. The point returned is 8 pixels past
        // the first hit, clear of the tab's edge: a tab starting at x = 61 is missed at 60, hit at
        // 64 and clicked at 72.
        for (int x = 0; x < tabs->GetClientSize().x; x += 4)
            if (wxWindow* hit = nullptr; tabs->TabHitTest(x, y, &hit) && hit == &page)
                return tabs->ClientToScreen(wxPoint(x + 8, y));
    }
    return std::nullopt;
}

/// A form field's value, percent-decoded as the simulator read it.
std::string Decoded(const std::string& text)
{
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        // Needs two characters after the '%'; one too near the end is copied as it stands. In
        // "Not%20Executed", "20" is read as hex 32, a space, and the index skips both digits.
        // Non-hex digits make stoi throw.
        if (text[at] == '%' && at + 2 < text.size())
        {
            plain += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
            at += 2;
        }
        else
            plain += text[at] == '+' ? ' ' : text[at];
    }
    return plain;
}

// Defined down here because it uses TabOf. Once the order is typed, it waits for the tab's
// selection and then for the picker to be visible, since a page can be selected before its
// controls can take input.
CondOrderDialog3* MainFormConditionalOrderTest::OpenOnTheTimeTab()
{
    CondOrderDialog3* dialog = Open(BuyConditional);
    if (dialog == nullptr || !ShowOnScreen(*dialog))
        return nullptr;
    TypeTheOrder(*dialog);
    const std::optional<wxPoint> tab = TabOf(*dialog->m_ConditionBook, *dialog->m_TimePage);
    if (!tab)
        return nullptr;
    CustomerInput::ClickAt(*tab);
    if (!PumpUntil([&] { return dialog->m_ConditionBook->GetSelection() == 1; }) ||
        !PumpUntil([&] { return dialog->m_TimePicker->IsShownOnScreen(); }))
        return nullptr;
    return dialog;
}

TEST_F(MainFormConditionalOrderTest, ATimeConditionIsTheExchangesTimeOnAComputerFarFromIt)
{
    // Los Angeles: fifteen hours behind the exchange, most often a day behind it.
    const ProcessZone zone("America/Los_Angeles");
    // Read before the dialog exists and again after the answer, so the order's time must fall
    // between the two. The values are the exchange's wall clock held as plain seconds, so
    // comparing them involves no time zone.
    const std::chrono::sys_seconds before = ExchangeWallClockNow();
    StartStream();
    CondOrderDialog3* opened = OpenOnTheTimeTab();
    ASSERT_NE(opened, nullptr);
    CondOrderDialog3& dialog = *opened;

    // The date and time shown are the exchange's: left so, the order is for now.
    CustomerInput::Click(*dialog.m_OkButton);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    const std::chrono::sys_seconds after = ExchangeWallClockNow();
    EXPECT_EQ(Texts(), std::vector<std::string>{"OK | Message"});
    const std::vector<SimRequest> sent = m_Sim.Received("orderConditional");
    ASSERT_EQ(sent.size(), 1U);
    std::string timeCondition;
    for (const auto& [name, value] : Fields(sent[0].body))
        if (name == "timeCondition")
            timeCondition = Decoded(value);
    // If the field is absent the text is empty, strptime returns null and the assertion fails.
    std::tm sentTime{};
    ASSERT_NE(strptime(timeCondition.c_str(), "%m-%d-%Y %H:%M:%S", &sentTime), nullptr) << timeCondition;
    // tm counts years from 1900 and months from 0: 12-15-2026 parses to 126 and 11, giving
    // 2026/12/15 here. The sum is calendar arithmetic; mktime would apply the process's zone and
    // shift the result.
    const std::chrono::sys_seconds wall = std::chrono::sys_days(std::chrono::year(sentTime.tm_year + 1900) /
                                                                (sentTime.tm_mon + 1) / sentTime.tm_mday) +
                                          std::chrono::hours(sentTime.tm_hour) +
                                          std::chrono::minutes(sentTime.tm_min) +
                                          std::chrono::seconds(sentTime.tm_sec);
    // A second of slack below and none above: the order may not carry a time later than the clock
    // read after its answer.
    EXPECT_GE(wall, before - std::chrono::seconds(1)) << timeCondition;
    EXPECT_LE(wall, after) << timeCondition << ": the exchange's time when the order was made";
}

TEST_F(MainFormConditionalOrderTest, ATimeConditionIsCheckedOnTheExchangesClockOnAComputerFarFromIt)
{
    // One zone, what is typed and whether the order must go out. Each case is chosen so that
    // checking against the computer's clock would give the opposite outcome.
    struct Case
    {
        const char* zone;
        /// Typed into the time: the hour before the exchange's, midnight in the day's first hour.
        bool earlier;
        bool sent;
    };
    // With the exchange at 10:00, Los Angeles shows 19:00 the day before, so 09:00 would look 14
    // hours ahead and pass; Kiritimati shows 17:00, so 10:00 would look 7 hours old and be
    // refused.
    const Case cases[] = {
        // Fifteen hours behind the exchange: an hour ago there is hours ahead here.
        {"America/Los_Angeles", true, false},
        // Seven hours ahead of the exchange: the exchange's now is hours past here.
        {"Pacific/Kiritimati", false, true},
    };
    StartStream();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        const ProcessZone zone(c.zone);
        // Messages and requests pile up over the cases, so each case compares with the counts at
        // its own start.
        const std::size_t told = m_Capture.Messages().size();
        const std::size_t sent = m_Sim.Received("orderConditional").size();
        CondOrderDialog3* dialog = OpenOnTheTimeTab();
        ASSERT_NE(dialog, nullptr);
        wxTimePickerCtrl& time = *dialog->m_TimePicker;
        if (c.earlier)
        {
            // Its hours clicked, then the digits of the time, as a customer types them.
            const int shown = time.GetValue().GetHour();
            // Based on the hour the picker shows, not on a clock of the test's own. 14 becomes 13;
            // 0 stays 0, so the day doesn't change and 00:00:00 is still in the past once
            // midnight's first second is over.
            const int hour = shown > 0 ? shown - 1 : 0;
            // The picker is made of child windows; the text field among them is found by type, as
            // it has no accessor here.
            wxWindow* text = nullptr;
            for (wxWindow* child : time.GetChildren())
                if (dynamic_cast<wxTextCtrl*>(child) != nullptr)
                    text = child;
            ASSERT_NE(text, nullptr);
            const wxRect field = text->GetScreenRect();
            // Half the field's height in from its left edge falls on the hours: a field at (200,
            // 300) that is 30 high is clicked at (215, 315).
            CustomerInput::ClickAt(wxPoint(field.x + field.height / 2, field.y + field.height / 2));
            ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(&time); }));
            // Two digits each for hours, minutes and seconds, typed without separators: hour 9
            // gives "090000", which the picker must then show as 09:00:00.
            for (const char key : fmt::format("{:02d}0000", hour))
                CustomerInput::Press(key);
            ASSERT_TRUE(PumpUntil(
                [&] { return time.GetValue().Format("%H:%M:%S") == wxString::Format("%02d:00:00", hour); }))
                << time.GetValue().Format("%H:%M:%S");
        }
        CustomerInput::Click(*dialog->m_OkButton);
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > told; }));
        if (c.sent)
        {
            // Refused instead, the dialog stays open.
            ASSERT_EQ(Texts().back(), "OK | Message");
            EXPECT_EQ(m_Sim.Received("orderConditional").size(), sent + 1);
            // The sent order's dialog is already on its way out, so the Dismiss at the end is for
            // the refused case only.
            continue;
        }
        // Sent instead, the dialog is gone.
        ASSERT_EQ(Texts().back(), "Order Date Cannot be less than current time | Failed Submitting");
        // Lets an order sent in spite of the message reach the broker before the count is
        // compared.
        PumpEvents();
        EXPECT_EQ(m_Sim.Received("orderConditional").size(), sent);
        // The refused dialog is still open. Left there, it would satisfy Open's wait in a later
        // case, which would then work on the old dialog.
        dialog->Dismiss();
        ASSERT_TRUE(PumpUntil([&] { return m_Form->GetConditionalOrderDialog() == nullptr; }));
    }
}
} // namespace main_form_conditional_order_test
