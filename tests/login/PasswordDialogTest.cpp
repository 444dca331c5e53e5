// The change of password and the prompts that open it, against the simulated broker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "login/PasswordPrompt.h"
#include "platform/gtk/PasswordVisibility.h"
#include "platform/gtk/WindowCloseBox.h"
#include "tests/login/PasswordDialogTestSupport.h"
#include "tests/login/WindowManagerHints.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"

using ::testing::ElementsAre;

namespace
{
// Logs demo01 in and opens a voluntary change for each test. Its Submit goes through the real
// keyboard, unlike the plain button event that Click sends, so it also covers focus and key
// handling.
class ChangePasswordTest : public PasswordDialogsTest
{
protected:
    ChangePasswordTest()
    {
        EXPECT_EQ(LogIn("demo01", "Tickora#01"), 1);
        // The last argument is false for a voluntary change; the test of the forced one passes
        // true.
        m_Dialog = new ChangeDialog(nullptr, m_Engine->GetServers(), m_Engine->GetSession(), false);
        m_Dialog->Show();
        PumpEvents();
    }

    ~ChangePasswordTest() override
    {
        // Deletion is deferred until events are pumped, and it has to happen before the base
        // fixture releases the engine.
        m_Dialog->Destroy();
        PumpEvents();
    }

    /// Submits with Enter on the focused Submit button, as a keyboard user would.
    void Submit()
    {
        CustomButton* submit = m_Dialog->m_SubmitButton;
        submit->SetFocus();
        // The key goes to whatever holds the focus, so it is sent only once Submit really has it.
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(submit); }));
        // Without a window manager the keyboard follows the pointer.
        wxUIActionSimulator keys;
        keys.MouseMove(m_Dialog->GetScreenRect().GetPosition() + wxPoint(4, 4));
        PumpEvents(1);
        // Counting the button's events shows when the key has arrived; returning earlier would let
        // a test check the dialog before anything was submitted.
        int clicks = 0;
        auto count = [&](wxCommandEvent& event)
        {
            ++clicks;
            // A handler bound later is called first, and without Skip the event would stop here
            // and never reach the dialog's own handling.
            event.Skip();
        };
        submit->Bind(wxEVT_BUTTON, count);
        keys.Char(WXK_RETURN);
        ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }));
        // The handler refers to locals of this method, so it must not outlive the call. Unbind
        // finds it by the same named object that was bound, which is why the lambda is kept in a
        // variable.
        submit->Unbind(wxEVT_BUTTON, count);
    }

    // The count is the total since the test began, not the number of new messages, so a second
    // submit waits for 2.
    bool WaitForMessages(std::size_t count)
    {
        return PumpUntil([&] { return m_Capture.Messages().size() >= count; });
    }

    ChangeDialog* m_Dialog;
};
} // namespace

TEST_F(ChangePasswordTest, AcceptedChangeEndsWithOk)
{
    EXPECT_EQ(m_Dialog->GetTitle(), "Password Change");
    m_Dialog->Fill("Tickora#01", "Ganti#2025", "Ganti#2025");
    // Held: the reply is told the moment it is in, so only while it is out
    // does Submit stand disabled.
    m_Sim.HoldNext("changePwd2");
    Submit();
    // Waits until the simulator is holding the request, because only then is the disabled button a
    // settled state to check.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("changePwd2") == 1; }));
    EXPECT_FALSE(m_Dialog->m_SubmitButton->IsEnabled());
    m_Sim.Release("changePwd2");
    ASSERT_TRUE(PumpUntil([&] { return !m_Dialog->IsShown(); }));
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_OK);
    EXPECT_THAT(Messages(), ElementsAre("Password Changed"));
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message") << "the toolkit's default caption";

    const auto sent = Requests("changePwd2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/tk2/tickoraData");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    // Compared as text, so the order of the members counts as well as their values.
    EXPECT_EQ(sent[0].body,
              R"({"userId":"demo01","plainOldPassword":"Tickora#01","plainNewPassword":"Ganti#2025"})");
    // Proves the change at the simulator with a login of its own, which does not go through the
    // engine's session.
    EXPECT_TRUE(CanLogIn("demo01", "Ganti#2025"));
}

TEST_F(ChangePasswordTest, RefusedChangeShowsTheReasonAndStaysOpen)
{
    // Passes every local check, breaks the server's special-character rule.
    m_Dialog->Fill("Tickora#01", "Ganti2025", "Ganti2025");
    Submit();
    ASSERT_TRUE(WaitForMessages(1));
    // Only the broken rule is starred: "Ganti2025" has a capital, small letters and digits but no
    // special character.
    EXPECT_EQ(Messages()[0], "Password does not meet requirements\r\nThe Password:\r\n[ ] Is Too Short\r\n"
                             "[ ] Requires Number\r\n[*] Requires Special Char\r\n[ ] Requires Uppercase\r\n"
                             "[ ] Requires Lowercase\r\n[ ] Is Too Common\r\n[ ] Has Been Used Before\r\n");
    // The wait ends as soon as the message is recorded; pumping lets the dialog finish with the
    // reply before its state is checked.
    PumpEvents();
    EXPECT_TRUE(m_Dialog->IsShown());
    EXPECT_TRUE(m_Dialog->m_SubmitButton->IsEnabled());
    EXPECT_EQ(m_Dialog->m_NewPasswordText->GetValue(), "Ganti2025") << "the fields keep what was typed";

    // The same dialog is used again, so this also shows that a refusal leaves it fit for another
    // try. Now only the old password is wrong.
    m_Dialog->Fill("Salah#0001", "Ganti#2025", "Ganti#2025");
    Submit();
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ(Messages()[1], "Old password is incorrect\r\n");
    EXPECT_TRUE(CanLogIn("demo01", "Tickora#01"));
}

TEST_F(ChangePasswordTest, OnlyAStatus200ThatSaysSoIsAChange)
{
    struct Case
    {
        int status;
        const char* body;
        const char* message;
    };
    // The 401 row has a body that reports no error, so the status must decide. With status 200, an
    // empty body gives the general message, while text that is not JSON gives the parse error.
    const Case cases[] = {
        {200, "", "Error Changing Password"},
        {500, "", "Error Changing Password"},
        {401, R"({"error":false})", "Error Changing Password"},
        {200, "Internal Server Error", "Change Password v2 parse error: 3"},
    };
    // The capture is never emptied, so the awaited total rises from 1 to 4, one message for each
    // row.
    std::size_t shown = 0;
    for (const Case& c : cases)
    {
        // Queued before the submit, and once per row, since each canned reply serves a single
        // request.
        m_Sim.NextReply("changePwd2", c.status, c.body);
        m_Dialog->Fill("Tickora#01", "Ganti#2025", "Ganti#2025");
        Submit();
        ASSERT_TRUE(WaitForMessages(++shown)) << c.status << " " << c.body;
        EXPECT_EQ(Messages().back(), c.message) << c.status << " " << c.body;
        PumpEvents(1);
        EXPECT_TRUE(m_Dialog->IsShown()) << c.status << " " << c.body;
        EXPECT_TRUE(m_Dialog->m_SubmitButton->IsEnabled());
    }
}

TEST_F(ChangePasswordTest, LocalChecksSendNothingAndFocusTheField)
{
    m_Dialog->Fill("", "Ganti#2025", "Ganti#2025");
    Submit();
    // Here the confirmation, not the new password, repeats the old one, and the message expected
    // is the one about the old password.
    m_Dialog->Fill("Tickora#01", "Ganti#2025", "Tickora#01");
    Submit();
    // Meets the other checks but has no capital letter.
    m_Dialog->Fill("Tickora#01", "ganti#2025", "ganti#2025");
    Submit();
    EXPECT_THAT(Messages(), ElementsAre("Please Insert your old Password",
                                        "New Password can't be the same like Old Password!",
                                        "Password needs to be alphanumeric with minimum 1 capital letter."));
    // Speaks for the last of the three submits only, the one refused for its missing capital.
    EXPECT_TRUE(IsFocusInWindow(m_Dialog->m_NewPasswordText));
    EXPECT_TRUE(Requests("changePwd2").empty());
}

TEST_F(ChangePasswordTest, ClearEyeAndCancel)
{
    m_Dialog->Fill("a", "b", "c");
    Click(m_Dialog->m_ClearButton);
    for (wxTextCtrl* field :
         {m_Dialog->m_OldPasswordText, m_Dialog->m_NewPasswordText, m_Dialog->m_ConfirmText})
        EXPECT_TRUE(field->IsEmpty());

    // One eye serves all three fields, so a single toggle must reveal each of them.
    Toggle(m_Dialog->m_Eye);
    for (wxTextCtrl* field :
         {m_Dialog->m_OldPasswordText, m_Dialog->m_NewPasswordText, m_Dialog->m_ConfirmText})
        EXPECT_TRUE(IsPasswordShown(*field));

    EXPECT_TRUE(IsCloseBoxShown(*m_Dialog)) << "a voluntary change keeps its close box";
    Click(m_Dialog->m_CancelButton);
    EXPECT_FALSE(m_Dialog->IsShown());
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_CANCEL);
}

// Return in a field is no Submit: the one check that runs is the click's.
TEST_F(ChangePasswordTest, ReturnInTheFieldsSubmitsNothing)
{
    // Typed key by key, lower case: the click's check finds no capital.
    const struct
    {
        wxTextCtrl* field;
        const char* typed;
    } fields[] = {
        {m_Dialog->m_OldPasswordText, "tickora01"},
        {m_Dialog->m_NewPasswordText, "ganti2025"},
        {m_Dialog->m_ConfirmText, "ganti2025"},
    };
    // The fields are filled one after another, so the first two Returns come while the form is
    // still incomplete.
    for (const auto& f : fields)
    {
        // Compares what the typing produced with what was meant, so a lost key is noticed here and
        // not at the check of the messages.
        EXPECT_EQ(CustomerInput::TypeKeys(*f.field, f.typed), f.typed);
        CustomerInput::Press(WXK_RETURN);
        PumpEvents();
        EXPECT_TRUE(m_Dialog->IsShown()) << f.typed;
    }
    CustomerInput::Click(*m_Dialog->m_SubmitButton);
    ASSERT_TRUE(WaitForMessages(1));
    PumpEvents();
    // Exactly one message: a Return that submitted after the first field would have added a
    // complaint of its own.
    EXPECT_THAT(Messages(), ElementsAre("Password needs to be alphanumeric with minimum 1 capital letter."));
    EXPECT_TRUE(Requests("changePwd2").empty());
}

// The window manager reads the hints as the window is mapped: a forced
// dialog has no close box from its first map on, as its openers show it.
TEST_F(ChangePasswordTest, ForcedChangeHasNoCloseBox)
{
    EXPECT_TRUE(HintsAllowClosing(*m_Dialog)) << "a voluntary change keeps its close box";
    // Starts as true so that the test fails if the handler below is never called.
    bool closable = true;
    m_Capture.OnDialog(
        [&closable](wxDialog& change)
        {
            change.Show();
            // Read right after Show and before any event is pumped, to catch the hints as they
            // stand when the window is mapped; a later correction would come too late.
            closable = HintsAllowClosing(change);
            PumpEvents();
            EXPECT_FALSE(IsCloseBoxShown(change));
            EXPECT_FALSE(HintsAllowClosing(change));
            return static_cast<int>(wxID_CANCEL);
        });
    PasswordDialog forced(nullptr, m_Engine->GetServers(), m_Engine->GetSession(), true);
    // Goes to the handler set above instead of a blocking modal loop; the handler's return value
    // stands in for the user's choice.
    ModalPrompt::ShowModal(forced);
    EXPECT_FALSE(closable) << "no close box when the window manager maps it";
    EXPECT_FALSE(forced.HasFlag(wxCLOSE_BOX));
}

namespace
{
/// Clicks the prompt's button with that label.
void ClickLabelled(wxWindow* prompt, const char* label)
{
    // The search is limited to the prompt's own children. The cast gives null both when no label
    // matches and when the match is not a button.
    auto* button = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(label, prompt));
    ASSERT_NE(button, nullptr) << label;
    Click(button);
}

/// The prompt's message text.
wxString PromptMessage(wxWindow* prompt)
{
    // Looks at direct children only and takes the first static text; without one the result is an
    // empty string.
    for (wxWindow* child : prompt->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text->GetLabel();
    return {};
}
} // namespace

TEST_F(PasswordDialogsTest, PromptsEndWithTheChangeDialogsCode)
{
    // In spite of its name this records that the dialog opened bears the title "Password Change";
    // whether it is a forced one is not looked at.
    bool changeForced = false;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            changeForced = dialog.GetTitle() == "Password Change";
            return static_cast<int>(wxID_CANCEL);
        });
    {
        PasswordAlmostExpiredDlg prompt(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                        "Password Hampir Kadaluarsa");
        EXPECT_EQ(PromptMessage(&prompt), "Password Anda hampir kadaluarsa, mohon untuk segera\n"
                                          "mengubahnya sebelum Akun anda diblokir!!");
        prompt.Show();
        // The handler answers for the change dialog during the click, so the prompt has already
        // ended on the next line.
        ClickLabelled(&prompt, "Ubah");
        EXPECT_TRUE(changeForced);
        EXPECT_FALSE(prompt.IsShown());
        EXPECT_EQ(prompt.GetReturnCode(), wxID_CANCEL);
    }

    // The same button now has to yield OK; together with the Cancel above this shows that the code
    // is passed on and not fixed.
    m_Capture.OnDialog([](wxDialog&) { return static_cast<int>(wxID_OK); });
    {
        PasswordExpiredDlg prompt(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                  "Password Kadaluarsa");
        EXPECT_EQ(PromptMessage(&prompt), "Password Anda telah kadaluarsa, Anda harus segera mengubahnya\n"
                                          "sebelum bisa masuk ke TIKO!!");
        prompt.Show();
        ClickLabelled(&prompt, "Ubah");
        EXPECT_EQ(prompt.GetReturnCode(), wxID_OK);
    }
    {
        NewUserPasswordPrompt prompt(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                     "Selamat Datang di TIKO");
        EXPECT_EQ(PromptMessage(&prompt),
                  "Selamat Datang di TIKO, Untuk keamanan dan kenyamanan bertransaksi \n"
                  "silakan mengubah Password Anda");
        prompt.Show();
        // The handler would still answer OK, so Cancel here means that this button ends the prompt
        // without opening the change.
        ClickLabelled(&prompt, "Keluar");
        EXPECT_EQ(prompt.GetReturnCode(), wxID_CANCEL);
    }
}

TEST_F(PasswordDialogsTest, ExpiredPasswordIsChangedFromItsPrompt)
{
    // The refused login leaves its session's cookies; the change runs in that session.
    ASSERT_EQ(LogIn("demo04", "Tickora#04"), 6);
    m_Capture.OnDialog(
        [](wxDialog& change)
        {
            // The prompt creates this dialog itself, so the fields are reached through the child
            // list, which follows the order of creation: old, new, confirmation.
            std::vector<wxTextCtrl*> fields;
            for (wxWindow* child : change.GetChildren())
                if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                    fields.push_back(field);
            EXPECT_EQ(fields.size(), 3u);
            // Uses at, so a missing field raises an exception instead of reading past the end.
            fields.at(0)->SetValue("Tickora#04");
            fields.at(1)->SetValue("Dewi#2025");
            fields.at(2)->SetValue("Dewi#2025");
            EXPECT_TRUE(ShowOnScreen(change));
            Click(change.FindWindow(PasswordDialogUI::ID_SUBMIT));
            // The change really goes to the simulator; its own return code is then handed to the
            // prompt.
            EXPECT_TRUE(PumpUntil([&] { return !change.IsShown(); }));
            return change.GetReturnCode();
        });
    PasswordExpiredDlg prompt(nullptr, m_Engine->GetServers(), m_Engine->GetSession(), "Password Kadaluarsa");
    prompt.Show();
    ClickLabelled(&prompt, "Ubah");
    EXPECT_EQ(prompt.GetReturnCode(), wxID_OK);
    EXPECT_THAT(Messages(), ElementsAre("Password Changed"));
    EXPECT_EQ(LogIn("demo04", "Dewi#2025"), 1) << "the next login with the new password goes through";
}

TEST_F(PasswordDialogsTest, PromptRunsModallyAndItsCloseBoxActsLikeItsSecondButton)
{
    PasswordAlmostExpiredDlg prompt(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                    "Password Hampir Kadaluarsa");
    // Queued, so it runs once the modal loop is turning; ShowModal blocks, and nothing after it
    // could close the prompt.
    prompt.CallAfter([&prompt] { prompt.Close(); });
    EXPECT_EQ(prompt.ShowModal(), wxID_CANCEL);

    PasswordExpiredDlg second(nullptr, m_Engine->GetServers(), m_Engine->GetSession(), "Password Kadaluarsa");
    second.CallAfter([&second] { ClickLabelled(&second, "Keluar"); });
    EXPECT_EQ(second.ShowModal(), wxID_CANCEL);
}
