// The trading-PIN prompt on the (Xvfb) display, and the check every account
// action runs through it against the simulated broker.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "ui/AccountPinGate.h"
#include "ui/CallbackTimer.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TradingPinCheck.h"
#include "ui/wxLVComboPopupBase.h"

namespace input_pin_test
{
using ::testing::ElementsAre;

/// The prompt with its layout open to the tests.
class Prompt : public InputPinDlg
{
public:
    using InputPinDlg::InputPinDlg;
    using InputPinDlgUI::m_AccountLabel;
    using InputPinDlgUI::m_CancelButton;
    using InputPinDlgUI::m_OkButton;
    using InputPinDlgUI::m_PinLabel;
    using InputPinDlgUI::m_WatchTimer;
};

// Sends the click straight to the button's handlers. ProcessEvent runs them before it returns, so
// a test may look at the result on the next line without pumping events.
void ClickButton(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Like ClickButton, but with the event a text field sends on Enter, which also carries the field's
// text.
void PressEnterIn(wxTextCtrl* field)
{
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    enter.SetString(field->GetValue());
    field->GetEventHandler()->ProcessEvent(enter);
}

// Adds an account that is not yet verified: PinValid starts at 0, so a check for it has to ask
// until a test sets the flag.
void AddAccount(Accounts& accounts, const std::string& id, const std::string& type)
{
    DataTable& table = accounts.GetAccountTable();
    // The lock is held to the end of the function, so the row is begun, filled and committed under
    // one lock.
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(AccountColumn::Id, id);
    row->SetString(AccountColumn::Type, type);
    row->SetString(AccountColumn::Display, id + " - BUDI");
    row->SetInt(AccountColumn::PinValid, 0);
    table.CommitRow();
}

/// Two accounts and a prompt over them, shown without a modal loop.
class InputPinDlgTest : public ::testing::Test
{
protected:
    // The order matters: 0011D0001 becomes the first account, the one the prompt's watch looks at
    // when no account is given.
    InputPinDlgTest()
    {
        AddAccount(m_Accounts, "0011D0001", "R");
        AddAccount(m_Accounts, "0011S0002", "S");
    }

    // A test that destroyed its prompt has set the pointer to null. Otherwise the prompt is
    // destroyed here and the pumping carries that out before m_Accounts, which the prompt refers
    // to, goes.
    ~InputPinDlgTest() override
    {
        if (m_Prompt != nullptr)
            m_Prompt->Destroy();
        PumpEvents();
    }

    // Shows the prompt without ShowPrompt, so the call returns and the test goes on with an open
    // window. The fixture remembers one prompt: destroy it and clear m_Prompt before opening the
    // next. The PumpEvents at the end lets the focus settle before a test asks for it.
    Prompt& Open(bool watch, const char* account = "0011D0001")
    {
        m_Prompt = new Prompt(nullptr, m_Accounts, 4321, watch);
        m_Prompt->Show();
        m_Prompt->SetAccount(account);
        PumpEvents();
        return *m_Prompt;
    }

    Accounts m_Accounts;
    Prompt* m_Prompt = nullptr;
};

TEST_F(InputPinDlgTest, LayoutLooksAndBinding)
{
    Prompt& prompt = Open(true);
    EXPECT_EQ(prompt.GetTitle(), "Input PIN");
    EXPECT_NE(prompt.GetId(), 4321) << "the id given is not used";
    for (long flag : {wxCAPTION, wxSYSTEM_MENU, wxCLOSE_BOX})
        EXPECT_TRUE(prompt.HasFlag(flag)) << flag;
    EXPECT_FALSE(prompt.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(prompt.m_AccountCombo->GetId(), 1000);
    // The same table object, compared by address: the picker lists the accounts themselves and not
    // a copy.
    EXPECT_EQ(prompt.m_AccountCombo->GetPopup()->GetDataTable(), &m_Accounts.GetAccountTable());
    EXPECT_TRUE(prompt.m_PinText->HasFlag(wxTE_PASSWORD));
    EXPECT_TRUE(prompt.m_PinText->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_EQ(prompt.m_AccountLabel->GetLabel(), "Account:");
    EXPECT_EQ(prompt.m_PinLabel->GetLabel(), "PIN:");
    EXPECT_EQ(prompt.m_OkButton->GetLabel(), "OK");
    // wxDialog has its own handling for a button with wxID_OK. With another id, accepting depends
    // on the prompt's handler. Cancel does carry the standard id.
    EXPECT_NE(prompt.m_OkButton->GetId(), wxID_OK);
    EXPECT_EQ(prompt.m_CancelButton->GetId(), wxID_CANCEL);
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{&prompt, prompt.m_AccountLabel, prompt.m_PinLabel})
    {
        EXPECT_EQ(window->GetBackgroundColour(), *wxBLACK);
        EXPECT_EQ(window->GetForegroundColour(), *wxWHITE);
    }
    EXPECT_EQ(prompt.m_AccountCombo->GetValue(), "0011D0001");
    EXPECT_EQ(prompt.m_Account, "0011D0001");
    EXPECT_TRUE(IsFocusInWindow(prompt.m_PinText)) << "a known account asks for the PIN at once";
    EXPECT_TRUE(prompt.m_WatchTimer.IsRunning());
    // In milliseconds. The tests of the watch count on this: 12 ticks of 100 ms are 1200 ms,
    // longer than two looks.
    EXPECT_EQ(prompt.m_WatchTimer.GetInterval(), 500);
}

// Enter in the PIN field is OK: the picker's text and the PIN as typed,
// whatever they are.
TEST_F(InputPinDlgTest, EnterAcceptsLikeOk)
{
    for (bool enter : {true, false})
    {
        SCOPED_TRACE(enter ? "Enter" : "OK");
        Prompt& prompt = Open(true);
        // The blanks at both ends would show trimming, and the & and = would show encoding done
        // too early.
        prompt.m_PinText->SetValue(" 12&=3 ");
        if (enter)
            PressEnterIn(prompt.m_PinText);
        else
            ClickButton(prompt.m_OkButton);
        EXPECT_FALSE(prompt.IsShown());
        EXPECT_EQ(prompt.GetReturnCode(), wxID_OK);
        EXPECT_EQ(prompt.m_Account, "0011D0001");
        EXPECT_EQ(prompt.m_Pin, " 12&=3 ");
        EXPECT_FALSE(prompt.m_WatchTimer.IsRunning());
        m_Prompt->Destroy();
        // Cleared so that neither the next Open nor the destructor is left with a pointer to a
        // destroyed prompt.
        m_Prompt = nullptr;
    }

    // With no account the focus stays off the PIN field, yet Enter there still accepts: the prompt
    // itself does not demand an account or a PIN.
    Prompt& empty = Open(false, "");
    EXPECT_FALSE(IsFocusInWindow(empty.m_PinText)) << "no account: the picker comes first";
    PressEnterIn(empty.m_PinText);
    EXPECT_EQ(empty.GetReturnCode(), wxID_OK) << "an empty account and PIN go to the server as they are";
    EXPECT_EQ(empty.m_Account, "");
    EXPECT_EQ(empty.m_Pin, "");
}

TEST_F(InputPinDlgTest, ChoosingAnAccountMovesTheFocusAndLeavesTheAccount)
{
    Prompt& prompt = Open(true);
    // Open has put the focus in the PIN field already. Moving it to OK first makes the later check
    // prove that the choice brought it back.
    prompt.m_OkButton->SetFocus();
    PumpEvents();
    prompt.m_AccountCombo->SetValue("0011S0002");
    // The new text alone is not the choice; this queued event announces it, and the prompt handles
    // it in the PumpEvents that follows.
    QueueTIKOProComboEvent(*prompt.m_AccountCombo, 1);
    PumpEvents();
    EXPECT_TRUE(IsFocusInWindow(prompt.m_PinText));
    EXPECT_EQ(prompt.m_Account, "0011D0001") << "until accept";
    EXPECT_TRUE(prompt.IsShown());

    ClickButton(prompt.m_OkButton);
    // The picker's text is taken over into m_Account on accept, which is why it still held the
    // first account above.
    EXPECT_EQ(prompt.m_Account, "0011S0002");
}

TEST_F(InputPinDlgTest, CancelAndTheCloseBoxCancel)
{
    Prompt& prompt = Open(true);
    ClickButton(prompt.m_CancelButton);
    EXPECT_EQ(prompt.GetReturnCode(), wxID_CANCEL);
    m_Prompt->Destroy();

    m_Prompt = nullptr;
    Prompt& closed = Open(true);
    // Close goes through the window's close event and not the Cancel button, and must end with the
    // same code.
    closed.Close();
    EXPECT_EQ(closed.GetReturnCode(), wxID_CANCEL);
}

// Another window verifies the account while the prompt is open, from a
// timer of the test: a watching prompt ends with YES at its next look, a
// prompt that does not watch stays until it is cancelled.
TEST_F(InputPinDlgTest, TheWatchEndsWithYesOnceTheAccountIsVerified)
{
    for (bool watch : {true, false})
    {
        SCOPED_TRACE(watch ? "watching" : "not watching");
        // The watching turn leaves 0011S0002 verified. Without clearing the flag, the second turn
        // would start with a verified account.
        m_Accounts.ClearPinValid();
        Prompt prompt(nullptr, m_Accounts, wxID_ANY, watch);
        prompt.SetAccount("0011S0002");
        // Ticks of 100 ms: the first verifies the account; the one after more
        // than two looks of the watch have passed gives up.
        int ticks = 0;
        // Stays at -1 if the timer never ran, which differs from 0, a prompt that was already
        // closed at the first tick.
        int openWhenVerified = -1;
        // ShowPrompt blocks in its modal loop, so a timer has to play the other window from inside
        // that loop.
        CallbackTimer otherWindow(
            [&]
            {
                ++ticks;
                if (ticks == 1)
                {
                    openWhenVerified = prompt.IsShown() ? 1 : 0;
                    m_Accounts.SetPinValid("0011S0002", 1);
                }
                else if (ticks == (watch ? 300 : 12))
                {
                    // The watching prompt should be gone long before tick 300, about 30 seconds,
                    // which just keeps a failing test from hanging. The other one is cancelled at
                    // tick 12, after 1200 ms, by when a watch would have looked twice.
                    ClickButton(prompt.m_CancelButton);
                }
            });
        otherWindow.Start(100);
        const int code = prompt.ShowPrompt();
        // The callback refers to the prompt and the counters of this turn, so the timer is stopped
        // before they are read and go out of scope.
        otherWindow.Stop();
        EXPECT_EQ(openWhenVerified, 1);
        EXPECT_EQ(code, watch ? wxID_YES : wxID_CANCEL) << ticks;
        EXPECT_FALSE(prompt.m_WatchTimer.IsRunning());
    }
}

// Shown modally as callers show it, the prompt for a known account waits in
// the PIN field, and the tab order runs picker, PIN, OK, Cancel.
TEST_F(InputPinDlgTest, ShownModallyThePinFieldHasTheFocus)
{
    // The prompt lives on the stack here and is not entered in m_Prompt, so the fixture does not
    // try to destroy it.
    Prompt prompt(nullptr, m_Accounts, wxID_ANY, true);
    prompt.Centre();
    prompt.SetAccount("0011S0002");
    bool pinFocused = false;
    std::vector<wxWindow*> order;
    // Looks at the prompt from inside the modal loop, then cancels it; without the click
    // ShowPrompt would not return.
    CallbackTimer look(
        [&]
        {
            pinFocused = IsFocusInWindow(prompt.m_PinText);
            // wxWidgets tabs through the children in list order, so collecting them in turn gives
            // the tab order. The labels fall out as not focusable, and the picker is let in
            // whatever it reports about itself.
            for (wxWindow* child : prompt.GetChildren())
                if (child->IsFocusable() || child == prompt.m_AccountCombo)
                    order.push_back(child);
            ClickButton(prompt.m_CancelButton);
        });
    // Started before ShowPrompt because that call blocks. The 200 ms give the prompt time to
    // appear and take the focus.
    look.StartOnce(200);
    EXPECT_EQ(prompt.ShowPrompt(), wxID_CANCEL);
    EXPECT_TRUE(pinFocused);
    EXPECT_THAT(order, ElementsAre(prompt.m_AccountCombo, prompt.m_PinText, prompt.m_OkButton,
                                   prompt.m_CancelButton));
}

TEST_F(InputPinDlgTest, WithoutAnAccountTheWatchLooksAtTheFirst)
{
    Prompt& prompt = Open(true, "");
    // 0011D0001 is the first row. Setting its flag ends a prompt that was given no account at all.
    m_Accounts.SetPinValid("0011D0001", 1);
    ASSERT_TRUE(PumpUntil([&] { return !prompt.IsShown(); }));
    EXPECT_EQ(prompt.GetReturnCode(), wxID_YES);
}

TEST_F(InputPinDlgTest, Screenshot)
{
    Prompt& prompt = Open(false);
    prompt.m_PinText->SetValue("246810");
    prompt.Move(40, 40);
    prompt.Raise();
    PumpEvents(10);
    const std::string path = SaveScreenshot(&prompt, "input-pin");
    // Loading the file again proves that it was written and is a readable PNG.
    EXPECT_TRUE(wxImage(path, wxBITMAP_TYPE_PNG).IsOk()) << path;
}

/// The check as an account action runs it: the engine logged in at the
/// simulator, the prompt answered by the test's script.
class TradingPinCheckTest : public LoginSimFixture
{
protected:
    // The order is fixed: the login opens the session, the account list is loaded with it, and the
    // check is then built on the engine's servers, session and accounts.
    TradingPinCheckTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        EXPECT_EQ(m_Engine.LoadAccList(), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Account action");
        m_Check = std::make_unique<TradingPinCheck>(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(),
                                                    m_Engine.GetAccounts(), 20);
    }

    // The check was given the frame, so it goes first, then the frame. The engine belongs to the
    // base fixture and outlives both.
    ~TradingPinCheckTest() override
    {
        m_Check.reset();
        m_Frame->Destroy();
        PumpEvents();
    }

    /// What the prompt was when it came, and how the script answered it.
    struct Seen
    {
        // The account the check handed to the prompt, noted before the script changes anything.
        std::string account;
        // What the picker showed at that moment; it is kept apart from the account because the two
        // can differ until OK.
        std::string pickerText;
        bool pinFocused = false;
    };

    /// The next prompt is shown, looked at, given `pin` and ended by `answer`
    /// (OK: the OK button; YES: another window verifies the account).
    void AnswerWith(int answer, const std::string& pin = "", const std::string& pickAccount = "")
    {
        // The script is only stored here and runs when a check opens its prompt. By then
        // AnswerWith has returned, so the arguments are captured by value.
        m_Capture.OnDialog(
            [=, this](wxDialog& dialog)
            {
                auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
                // Shown without a modal loop: the script drives the prompt itself and hands its
                // return code back as the result of the dialog.
                prompt.Show();
                PumpEvents();
                // Noted before the picker and the PIN field are written, so m_Seen tells what the
                // user would have found.
                m_Seen.push_back({prompt.m_Account.utf8_string(),
                                  prompt.m_AccountCombo->GetValue().utf8_string(),
                                  IsFocusInWindow(prompt.m_PinText)});
                if (!pickAccount.empty())
                    prompt.m_AccountCombo->SetValue(pickAccount);
                prompt.m_PinText->SetValue(wxString::FromUTF8(pin));
                if (answer == wxID_OK)
                {
                    // Found by its label, because the OK button does not carry wxID_OK; Cancel
                    // below can be found by its id.
                    ClickButton(wxWindow::FindWindowByLabel("OK", &prompt));
                }
                else if (answer == wxID_YES)
                {
                    // Sets the flag and then waits for the prompt's own watch to notice it. This
                    // answer therefore needs a prompt that watches.
                    m_Engine.SetPinValid(prompt.m_Account.utf8_string(), 1);
                    EXPECT_TRUE(PumpUntil([&] { return !prompt.IsShown(); }));
                }
                else
                {
                    ClickButton(wxWindow::FindWindowById(wxID_CANCEL, &prompt));
                }
                return prompt.GetReturnCode();
            });
    }

    /// Verify and wait for the result.
    TradingPinCheck::Result Check(const std::string& account,
                                  TradingPinCheck::Mode mode = TradingPinCheck::Mode::SkipWhenVerified)
    {
        // A list and not a single value, so that a callback called twice shows up in the size
        // check below. An account that is not verified needs a script from AnswerWith before this
        // is called.
        std::vector<TradingPinCheck::Result> results;
        EXPECT_TRUE(m_Check->Verify(
            account, [&](const TradingPinCheck::Result& result) { results.push_back(result); }, mode));
        EXPECT_TRUE(PumpUntil([&] { return !results.empty(); }));
        EXPECT_FALSE(m_Check->IsBusy());
        EXPECT_EQ(results.size(), 1u);
        // The expectations above do not stop the test, so an empty list must not be read with
        // front().
        return results.empty() ? TradingPinCheck::Result{} : results.front();
    }

    // The PIN requests the simulator has received, in the order of its list: index 1 is the second
    // PIN sent. Asking for the count is how the tests prove that nothing was sent.
    std::vector<SimRequest> StorePins() const
    {
        std::vector<SimRequest> found;
        for (const SimRequest& request : m_Sim.Received())
            if (request.name == "storePin")
                found.push_back(request);
        return found;
    }

    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    std::unique_ptr<TradingPinCheck> m_Check;
    // One entry per scripted prompt, so the size also counts how often the user was asked.
    std::vector<Seen> m_Seen;
};

using Outcome = TradingPinCheck::Outcome;

TEST_F(TradingPinCheckTest, TheRightPinVerifiesAndAWrongOneDoesNot)
{
    AnswerWith(wxID_OK, "000000");
    TradingPinCheck::Result result = Check("0011D0001");
    EXPECT_EQ(result.outcome, Outcome::Invalid);
    // The refusal is in the reply's text: a wrong PIN comes back with status 200 just as a right
    // one does.
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(m_Engine.GetPinValid("0011D0001"), 0);

    AnswerWith(wxID_OK, "246810");
    result = Check("0011D0001");
    EXPECT_EQ(result.outcome, Outcome::Verified);
    EXPECT_EQ(result.account, "0011D0001");
    EXPECT_EQ(m_Engine.GetPinValid("0011D0001"), 1);
    ASSERT_EQ(m_Seen.size(), 2u);
    EXPECT_EQ(m_Seen[1].account, "0011D0001");
    EXPECT_EQ(m_Seen[1].pickerText, "0011D0001");
    EXPECT_TRUE(m_Seen[1].pinFocused);

    const auto sent = StorePins();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].path, "/tk2/orderStatus");
    EXPECT_EQ(sent[1].body, "request=storePin&brokerAccountId=0011D0001&pin=246810");
    // The request goes out with the cookie of the login made in the constructor.
    EXPECT_NE(sent[1].Header("Cookie"), "");

    // Verified now: no prompt, no request, and the same outcome.
    result = Check("0011D0001");
    EXPECT_EQ(result.outcome, Outcome::Verified);
    // Nothing was sent this time; the result still reports 200, so callers can treat both ways
    // alike.
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(m_Seen.size(), 2u);
    EXPECT_EQ(StorePins().size(), 2u);
}

TEST_F(TradingPinCheckTest, TheAccountPickedInThePromptIsTheOneChecked)
{
    // The check starts for 0011D0001, and the script changes the picker before OK. The request,
    // the result and the flag must all follow the picker.
    AnswerWith(wxID_OK, "246810", "0011S0002");
    const TradingPinCheck::Result result = Check("0011D0001");
    EXPECT_EQ(result.outcome, Outcome::Verified);
    EXPECT_EQ(result.account, "0011S0002");
    EXPECT_EQ(m_Engine.GetPinValid("0011S0002"), 1);
    EXPECT_EQ(m_Engine.GetPinValid("0011D0001"), 0);

    // No account known: the first account's flag decides, and the picker comes first.
    AnswerWith(wxID_CANCEL);
    // 0011S0002 is verified by now, but the first account, 0011D0001, is not. Its flag of 0 is
    // what brings the prompt up.
    EXPECT_EQ(Check("").outcome, Outcome::Cancelled);
    ASSERT_EQ(m_Seen.size(), 2u);
    EXPECT_EQ(m_Seen[1].account, "");
    EXPECT_FALSE(m_Seen[1].pinFocused);
}

TEST_F(TradingPinCheckTest, RepliesThatDecideNothing)
{
    struct Case
    {
        int status;
        const char* body;
        Outcome outcome;
        const char* message;
    };
    // A 200 whose text is neither true nor false is undecided and passes the text on. With 500 or
    // 400 the status decides, so even the body true is a failure, and the message stays empty.
    const Case cases[] = {
        {200, "PIN locked", Outcome::Undecided, "PIN locked"},
        {500, "true", Outcome::Failed, ""},
        {400, "Bad Request", Outcome::Failed, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        // The simulator gives this reply in place of its own judgement, so even the right PIN does
        // not verify the account.
        m_Sim.NextReply("storePin", c.status, c.body);
        AnswerWith(wxID_OK, "246810");
        const TradingPinCheck::Result result = Check("0011D0001");
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(m_Engine.GetPinValid("0011D0001"), 0);
    }

    // A transfer that fails, to a host whose name holds "true".
    m_Engine.SetServerSettings("true.localhost", "9016", "1", "/tk2/tickoraData", "/tk2/oltOrder",
                               "/tk2/orderStatus", "", "");
    AnswerWith(wxID_OK, "246810");
    const TradingPinCheck::Result failed = Check("0011D0001");
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    // HTTP statuses start at 100, so a lower number marks a transfer that brought no reply.
    EXPECT_LT(failed.status, 100);
    // The message names the host, and with it the word true. The flag must stay 0 all the same:
    // the text of a failure is not an answer.
    EXPECT_THAT(failed.message, ::testing::HasSubstr("true.localhost"));
    EXPECT_EQ(m_Engine.GetPinValid("0011D0001"), 0);
}

TEST_F(TradingPinCheckTest, CancelDropsTheActionAndAWatchedVerificationGoesOn)
{
    // A PIN is typed before Cancel on purpose, to show that it is not sent.
    AnswerWith(wxID_CANCEL, "246810");
    EXPECT_EQ(Check("0011D0001").outcome, Outcome::Cancelled);

    AnswerWith(wxID_YES);
    const TradingPinCheck::Result watched = Check("0011S0002");
    EXPECT_EQ(watched.outcome, Outcome::Verified);
    EXPECT_EQ(watched.account, "0011S0002");
    // As with an account verified beforehand, the result says 200 though no request was made.
    EXPECT_EQ(watched.status, 200);
    EXPECT_TRUE(StorePins().empty()) << "neither sent a PIN";
}

TEST_F(TradingPinCheckTest, AlwaysAskPromptsAVerifiedAccountWithoutWatching)
{
    m_Engine.SetPinValid("0011D0001", 1);
    m_Capture.OnDialog(
        [this](wxDialog& dialog)
        {
            auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
            prompt.Show();
            PumpEvents();
            prompt.m_PinText->SetValue("000000");
            PressEnterIn(prompt.m_PinText);
            // An empty entry is enough here, since this test just counts the prompts.
            m_Seen.push_back({});
            return prompt.GetReturnCode();
        });
    const TradingPinCheck::Result result = Check("0011D0001", TradingPinCheck::Mode::AlwaysAsk);
    // The flag is 1 from the start. A watching prompt would have ended with YES, so the Invalid
    // below shows that the typed PIN was checked.
    EXPECT_EQ(m_Seen.size(), 1u);
    EXPECT_EQ(result.outcome, Outcome::Invalid);
    EXPECT_EQ(m_Engine.GetPinValid("0011D0001"), 1) << "the answer is the caller's alone";
}

TEST_F(TradingPinCheckTest, ACheckThatIsOutRefusesAnother)
{
    // Set before Verify, so that the request cannot be answered before the second check is tried.
    m_Sim.HoldNext("storePin");
    AnswerWith(wxID_OK, "246810");
    std::vector<Outcome> outcomes;
    ASSERT_TRUE(m_Check->Verify("0011D0001",
                                [&](const TradingPinCheck::Result& r) { outcomes.push_back(r.outcome); }));
    EXPECT_TRUE(m_Check->IsBusy());
    // Once the simulator holds the request, the first check is certainly out and the refusal below
    // does not depend on timing.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("storePin") == 1; }));
    // A refused check returns false, asks nothing and never calls back: the test ends with one
    // outcome and one prompt.
    EXPECT_FALSE(m_Check->Verify("0011S0002",
                                 [&](const TradingPinCheck::Result& r) { outcomes.push_back(r.outcome); }));
    m_Sim.Release("storePin");
    ASSERT_TRUE(PumpUntil([&] { return !outcomes.empty(); }));
    EXPECT_THAT(outcomes, ElementsAre(Outcome::Verified));
    EXPECT_EQ(m_Seen.size(), 1u);
}

TEST_F(TradingPinCheckTest, ALaterCheckMayTakeTheWaitingOnesPlaceAndGetItsReply)
{
    // With this setting a check made while another is out is not refused outright: it is asked,
    // and on OK it waits for the reply already under way.
    m_Check->SetWhileOut(PinCheckWhileOut::KeepReplyOut);
    m_Sim.HoldNext("storePin");
    AnswerWith(wxID_OK, "246810");
    std::vector<std::string> results;
    // Makes a callback that notes who was called, for which account and with which outcome as a
    // number, so one list shows both the order and the receiver.
    const auto note = [&results](const char* who)
    {
        return [&results, who](const TradingPinCheck::Result& r)
        {
            results.push_back(std::string(who) + " " + r.account + " " +
                              std::to_string(static_cast<int>(r.outcome)));
        };
    };
    ASSERT_TRUE(m_Check->Verify("0011D0001", note("first")));
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("storePin") == 1; }));
    // A fresh check is still refused; a cancelled one leaves the waiting one.
    EXPECT_FALSE(m_Check->Verify("0011D0001", note("fresh"), TradingPinCheck::Mode::AlwaysAsk));
    AnswerWith(wxID_CANCEL);
    // Verify returns true because the prompt was shown. The cancelled check gets its own result
    // and leaves the first one waiting.
    ASSERT_TRUE(m_Check->Verify("0011D0001", note("cancelled")));
    AnswerWith(wxID_OK, "135790");
    // 135790 is not the PIN the simulator holds the reply for. The later check is verified by the
    // answer to 246810, since it takes over the first check's reply.
    ASSERT_TRUE(m_Check->Verify("0011D0001", note("later")));
    // The first, the cancelled and the later check make three. The fresh one was refused before
    // any prompt.
    EXPECT_EQ(m_Seen.size(), 3u) << "each is asked";
    m_Sim.Release("storePin");
    // Two results for three accepted checks: the first is never called back, because the later one
    // took its place.
    ASSERT_TRUE(PumpUntil([&] { return results.size() == 2; }));
    const std::string verified = std::to_string(static_cast<int>(Outcome::Verified));
    const std::string cancelled = std::to_string(static_cast<int>(Outcome::Cancelled));
    EXPECT_THAT(results, ElementsAre("cancelled 0011D0001 " + cancelled, "later 0011D0001 " + verified));
    EXPECT_EQ(StorePins().size(), 1u) << "the later PIN is never sent";
    EXPECT_FALSE(m_Check->IsBusy());
}
} // namespace input_pin_test

namespace account_pin_gate_test
{
using input_pin_test::TradingPinCheckTest;
using ::testing::ElementsAre;

/// A gate as an account window holds one, noting what it shows and runs.
class AccountPinGateTest : public TradingPinCheckTest
{
protected:
    // Builds a new gate in place of any earlier one. Its callbacks write to the fixture's lists:
    // the account shown, the action with " typed" added when a PIN was entered, and a count of
    // calls after a message.
    void MakeGate(const AccountPinPolicy& policy)
    {
        m_Gate = std::make_unique<AccountPinGate>(
            m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(), policy,
            [this](const std::string& account) { m_Shown.push_back(account); },
            [this](const std::string& account, bool pinTyped)
            { m_Actions.push_back(account + (pinTyped ? " typed" : "")); },
            [this] { ++m_AfterMessage; });
    }

    // The gate is released by hand because members go in reverse order: the lists its callbacks
    // write to would be gone before it. It must also go before the base fixture destroys the
    // frame.
    ~AccountPinGateTest() override { m_Gate.reset(); }

    /// Selects `account` and waits until the gate has nothing out.
    void Select(const std::string& account)
    {
        m_Gate->SelectAccount(account);
        // Returns at once when the account is verified or the prompt was cancelled; otherwise the
        // pumping brings in the reply.
        EXPECT_TRUE(PumpUntil([&] { return !m_Gate->IsChecking(); }));
    }

    /// Sends `pin` for 0011D0001; the simulator holds the reply until released.
    bool SendHeld(const std::string& pin)
    {
        // Held before the account is selected, so that the reply cannot slip through. The caller
        // has to release it, or the gate goes on checking.
        m_Sim.HoldNext("storePin");
        AnswerWith(wxID_OK, pin);
        m_Gate->SelectAccount("0011D0001");
        return PumpUntil([&] { return m_Sim.Held("storePin") == 1; });
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        // Text and caption are joined with a bar, so that one comparison covers both.
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text + " | " + message.caption);
        return texts;
    }

    std::unique_ptr<AccountPinGate> m_Gate;
    std::vector<std::string> m_Shown;
    std::vector<std::string> m_Actions;
    int m_AfterMessage = 0;
};

TEST_F(AccountPinGateTest, AVerifiedAccountActsAtOnceAndTheCurrentAccountStays)
{
    MakeGate(AccountPinPolicy::Default());
    // The current account differs from the first one, which tells apart whose flag is read and
    // which account is acted on.
    m_Engine.GetAccounts().SetCurrentAccount("0011S0002");
    m_Engine.SetPinValid("0011D0001", 1);
    Select("0011D0001");
    // No account given: the first account's flag, and the current account.
    Select("");
    // The empty selection reads the flag of 0011D0001, which is 1, and acts on the current
    // 0011S0002, although that one was never verified.
    EXPECT_THAT(m_Actions, ElementsAre("0011D0001", "0011S0002"));
    EXPECT_THAT(m_Shown, ElementsAre("0011D0001", "0011S0002"));
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), "0011S0002");
    EXPECT_TRUE(m_Seen.empty());
    EXPECT_TRUE(StorePins().empty());
}

TEST_F(AccountPinGateTest, AnUnverifiedAccountSendsOneCheckThenActs)
{
    MakeGate(AccountPinPolicy::OrderList());
    AnswerWith(wxID_OK, "246810");
    Select("0011S0002");
    ASSERT_EQ(m_Seen.size(), 1u);
    EXPECT_EQ(m_Seen[0].pickerText, "0011S0002");
    EXPECT_TRUE(m_Seen[0].pinFocused);
    EXPECT_EQ(StorePins().size(), 1u);
    EXPECT_THAT(m_Shown, ElementsAre("0011S0002", "0011S0002")) << "at OK, then with the action";
    EXPECT_THAT(m_Actions, ElementsAre("0011S0002 typed"));
    // A PIN confirmed in the prompt makes the account current, unlike an account that was verified
    // beforehand.
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), "0011S0002");
    EXPECT_EQ(m_Gate->GetAccount(), "0011S0002");
    EXPECT_TRUE(Messages().empty());

    // Verified now: at once, with no prompt and no request.
    Select("0011S0002");
    EXPECT_EQ(StorePins().size(), 1u);
    // The second entry has no " typed": no PIN was entered for it.
    EXPECT_THAT(m_Actions, ElementsAre("0011S0002 typed", "0011S0002"));
}

TEST_F(AccountPinGateTest, AVerificationElsewhereActsAndCancelDoesNothing)
{
    MakeGate(AccountPinPolicy::Default());
    AnswerWith(wxID_CANCEL, "246810");
    Select("0011D0001");
    EXPECT_TRUE(m_Actions.empty());
    EXPECT_TRUE(m_Shown.empty());
    // After Cancel the gate remembers no account, as if nothing had been selected.
    EXPECT_EQ(m_Gate->GetAccount(), "");

    AnswerWith(wxID_YES);
    Select("0011D0001");
    // Verified from elsewhere, so the action runs without " typed", yet the account becomes
    // current as after OK.
    EXPECT_THAT(m_Actions, ElementsAre("0011D0001"));
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), "0011D0001");
    EXPECT_TRUE(StorePins().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AccountPinGateTest, ThePortfolioChecksTheRememberedAccountAgainOnCancel)
{
    MakeGate(AccountPinPolicy::Portfolio());
    m_Engine.SetPinValid("0011D0001", 1);
    Select("0011D0001");
    AnswerWith(wxID_CANCEL);
    Select("0011S0002");
    // The second action comes from the cancelled prompt: the gate goes back to 0011D0001, whose
    // flag is still 1, and acts on it again.
    EXPECT_THAT(m_Actions, ElementsAre("0011D0001", "0011D0001"));
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), "0011D0001");

    // Its PIN logged out meanwhile: the re-check says so.
    m_Engine.SetPinValid("0011D0001", 0);
    AnswerWith(wxID_CANCEL);
    Select("0011S0002");
    EXPECT_THAT(Messages(), ElementsAre("Invalid Pin | Pin Status"));
    // The callback after a message runs once, for the one message shown.
    EXPECT_EQ(m_AfterMessage, 1);
    // The re-check reads the flag and sends no PIN, so it can say Invalid Pin without a request.
    EXPECT_TRUE(StorePins().empty());
}

TEST_F(AccountPinGateTest, WhatAFailedCheckSays)
{
    struct Case
    {
        AccountPinPolicy policy;
        int status;
        const char* reply;
        const char* message;
    };
    // The same undecided reply appears under Error or Pin Status depending on the policy. A
    // failure without a message of its own, such as the 500, gets a text made from its status.
    const Case cases[] = {
        {AccountPinPolicy::Default(), 200, "false", "Invalid Pin | Pin Status"},
        {AccountPinPolicy::Default(), 200, "PIN locked", "PIN locked | Error"},
        {AccountPinPolicy::ProfitAndLoss(), 200, "PIN locked", "PIN locked | Pin Status"},
        {AccountPinPolicy::Default(), 500, "true", "The server answered with status 500. | Error"},
    };
    int shown = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // A new gate for each case, so no account is remembered from the one before. The captured
        // messages and the counter do carry over, which is why they are compared with shown.
        MakeGate(c.policy);
        m_Sim.NextReply("storePin", c.status, c.reply);
        AnswerWith(wxID_OK, "246810");
        Select("0011D0001");
        ++shown;
        // An assertion, because back() on an empty list is undefined.
        ASSERT_EQ(Messages().size(), static_cast<size_t>(shown));
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(m_AfterMessage, shown);
        EXPECT_EQ(m_Gate->GetAccount(), "0011D0001") << "the account confirmed stays remembered";
    }
    EXPECT_TRUE(m_Actions.empty());
    EXPECT_EQ(m_Engine.GetPinValid("0011D0001"), 0);
}

TEST_F(AccountPinGateTest, OkWhileACheckIsOutKeepsItsReplyForTheOrderList)
{
    MakeGate(AccountPinPolicy::OrderList());
    ASSERT_TRUE(SendHeld("246810"));
    // A second answer is scripted while the first request is held: the user is asked again, but
    // the gate stays on the reply already under way.
    AnswerWith(wxID_OK, "135790");
    m_Gate->SelectAccount("0011D0001");
    EXPECT_TRUE(m_Gate->IsChecking());
    m_Sim.Release("storePin");
    ASSERT_TRUE(PumpUntil([&] { return !m_Gate->IsChecking(); }));
    EXPECT_EQ(m_Seen.size(), 2u);
    EXPECT_EQ(StorePins().size(), 1u) << "the second PIN is never sent";
    // Two OKs make one action, and it rests on the first PIN's reply.
    EXPECT_THAT(m_Actions, ElementsAre("0011D0001 typed"));
}

TEST_F(AccountPinGateTest, OkWhileACheckIsOutSendsTheNewPinElsewhere)
{
    MakeGate(AccountPinPolicy::Default());
    // The wrong PIN goes out first and is held, so its reply is still open when the right one is
    // sent.
    ASSERT_TRUE(SendHeld("000000"));
    AnswerWith(wxID_OK, "246810");
    // Select returns although the first reply is still held: under this policy the gate waits for
    // the newer request alone.
    Select("0011D0001");
    m_Sim.Release("storePin");
    const auto sent = StorePins();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, "request=storePin&brokerAccountId=0011D0001&pin=246810");
    // One action, from the second PIN. Had the first reply counted as well, an Invalid Pin message
    // would have been noted.
    EXPECT_THAT(m_Actions, ElementsAre("0011D0001 typed"));
    EXPECT_TRUE(Messages().empty()) << "the wrong PIN's reply is dropped";
}
} // namespace account_pin_gate_test
