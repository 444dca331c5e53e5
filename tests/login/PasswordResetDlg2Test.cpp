// The forgotten-password wizard against the simulated broker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/simplebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "platform/gtk/PasswordVisibility.h"
#include "tests/login/PasswordDialogTestSupport.h"
#include "tests/support/GuiTestHelpers.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// Holds one wizard per test, opened with Show rather than as a modal dialog, so the test body
// keeps control. It drives the controls directly and pumps events itself to let replies from the
// simulator take effect.
class PasswordResetTest : public PasswordDialogsTest
{
protected:
    // The base class is constructed first, so m_Engine already exists when the wizard takes its
    // servers and session.
    PasswordResetTest() : m_Wizard(new Wizard(nullptr, m_Engine->GetServers(), m_Engine->GetSession()))
    {
        m_Wizard->Show();
        PumpEvents();
    }

    ~PasswordResetTest() override
    {
        // wxWidgets defers the deletion of a top-level window to the event loop, hence the pump.
        // It runs before the base destructor, while what the base holds, the engine among it, is
        // still there for the wizard.
        m_Wizard->Destroy();
        PumpEvents();
    }

    /// Waits for the page, or for the wizard to close.
    bool WaitForPage(int page)
    {
        // A wizard that closes early ends the wait at once instead of running into the timeout.
        // The second comparison then decides the result: closed on MethodPage while OtpPage was
        // wanted gives false.
        return PumpUntil([&] { return m_Wizard->Page() == page || !m_Wizard->IsShown(); }) &&
               m_Wizard->Page() == page;
    }

    /// Walks the wizard to the code page for demo01 by SMS.
    void ToCodePage()
    {
        // The ASSERT macros return from the enclosing function, so this helper has to be void. A
        // failure in it leaves the helper, not the calling test.
        m_Wizard->m_UserIdText->SetValue("demo01");
        Click(m_Wizard->m_SubmitButton);
        ASSERT_TRUE(WaitForPage(Wizard::MethodPage));
        // Setting a radio button from code sends no event, so the choice takes effect because the
        // wizard reads the button when Submit is clicked.
        m_Wizard->m_SmsRadio->SetValue(true);
        Click(m_Wizard->m_SubmitButton);
        ASSERT_TRUE(WaitForPage(Wizard::OtpPage));
    }

    // Not a smart pointer: wxWidgets windows end through Destroy, which the fixture's destructor
    // calls.
    Wizard* m_Wizard;
};
} // namespace

// Goes through the four pages once, first by what the user sees, then by the requests that the
// simulator recorded.
TEST_F(PasswordResetTest, WalksItsPagesToANewPassword)
{
    EXPECT_EQ(m_Wizard->GetTitle(), "Reset Password");
    EXPECT_EQ(m_Wizard->Page(), Wizard::UserIdPage);
    m_Wizard->m_UserIdText->SetValue("demo01");
    PressEnter(m_Wizard->m_UserIdText);
    // Has to be checked before the wait for the method page, because the button is enabled again
    // there.
    EXPECT_FALSE(m_Wizard->m_SubmitButton->IsEnabled()) << "no second request while one is out";

    ASSERT_TRUE(WaitForPage(Wizard::MethodPage));
    EXPECT_TRUE(m_Wizard->m_SubmitButton->IsEnabled());
    EXPECT_TRUE(m_Wizard->m_WhatsAppRadio->IsEnabled());
    EXPECT_TRUE(m_Wizard->m_SmsRadio->IsEnabled());
    // WhatsApp is preselected, so choosing SMS below shows that the request follows the user's
    // choice and not the default.
    EXPECT_TRUE(m_Wizard->m_WhatsAppRadio->GetValue());
    EXPECT_TRUE(IsFocusInWindow(m_Wizard->m_SubmitButton));

    m_Wizard->m_SmsRadio->SetValue(true);
    Click(m_Wizard->m_SubmitButton);
    ASSERT_TRUE(WaitForPage(Wizard::OtpPage));
    EXPECT_TRUE(IsFocusInWindow(m_Wizard->m_OtpText));

    m_Wizard->m_OtpText->SetValue("482913");
    Click(m_Wizard->m_SubmitButton);
    ASSERT_TRUE(WaitForPage(Wizard::NewPasswordPage));
    EXPECT_TRUE(IsFocusInWindow(m_Wizard->m_NewPasswordText));
    // Both password fields are still empty here. Had this Enter submitted them, the first
    // forgotPassSetNewPassword request examined below would not hold the new password.
    PressEnter(m_Wizard->m_NewPasswordText);
    EXPECT_TRUE(IsFocusInWindow(m_Wizard->m_ConfirmPasswordText)) << "Enter moves on to the confirmation";

    m_Wizard->m_NewPasswordText->SetValue("Baru#2025x");
    m_Wizard->m_ConfirmPasswordText->SetValue("Baru#2025x");
    PressEnter(m_Wizard->m_ConfirmPasswordText);
    ASSERT_TRUE(PumpUntil([&] { return !m_Wizard->IsShown(); }));
    EXPECT_EQ(m_Wizard->GetReturnCode(), wxID_OK);
    EXPECT_THAT(Messages(), ElementsAre("Password has successfully changed"));
    // The new password is accepted and the old one refused, so the change reached the server and
    // is not just a message on the screen.
    EXPECT_TRUE(CanLogIn("demo01", "Baru#2025x"));
    EXPECT_FALSE(CanLogIn("demo01", "Tickora#01"));

    // Each step went to the data service with its ordered body; steps 2 to 4
    // carry the token that step 1 handed out.
    const auto first = Requests("forgotPassAvailableMethods");
    // Stops the test before first[0] is read from an empty list, and also rules out a repeated
    // request.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].path, "/tk2/tickoraData");
    EXPECT_EQ(first[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(first[0].body, R"({"userId":"demo01","sourceId":"5","version":"3.4.0.28"})");
    const auto send = Requests("forgotPassSendOTP");
    ASSERT_EQ(send.size(), 1u);
    EXPECT_THAT(send[0].body, HasSubstr(R"("method":"SMS","sourceId":"5","version":"3.4.0.28"})"));
    // The opening text {"sessionToken":" is 17 characters long, so the token starts at index 17
    // and runs to the next quote. With a token ABC that quote is at 20, and 20 - 17 gives the
    // length 3.
    const std::string token = send[0].body.substr(17, send[0].body.find('"', 17) - 17);
    // Searching backwards from position 0 can match at the start alone, so this is a starts-with
    // test. It confirms the 17 characters that the line above skipped.
    EXPECT_EQ(send[0].body.rfind(R"({"sessionToken":")", 0), 0u);
    // The token is issued at run time, so the expected body is put together from the one seen in
    // the send request. If no request was recorded, at(0) throws and the test fails.
    EXPECT_EQ(Requests("forgotPassValidateOTP").at(0).body,
              R"({"sessionToken":")" + token + R"(","otp":"482913","sourceId":"5","version":"3.4.0.28"})");
    EXPECT_EQ(
        Requests("forgotPassSetNewPassword").at(0).body,
        R"({"sessionToken":")" + token +
            R"(","newPassword":"Baru#2025x","confirmPassword":"Baru#2025x","sourceId":"5","version":"3.4.0.28"})");
}

// A refused code is reported in a label on the page itself. No message box appears and the wizard
// stays open for another try.
TEST_F(PasswordResetTest, WrongCodeShowsTheServersMessageAndEnterTriesAgain)
{
    ToCodePage();
    EXPECT_FALSE(m_Wizard->m_WrongOtpText->IsShown());
    m_Wizard->m_OtpText->SetValue("000000");
    PressEnter(m_Wizard->m_OtpText);
    // The label was hidden before the code was sent, so its appearance marks the arrival of the
    // server's answer.
    ASSERT_TRUE(PumpUntil([&] { return m_Wizard->m_WrongOtpText->IsShown(); }));
    EXPECT_EQ(m_Wizard->m_WrongOtpText->GetLabel(), "Kode OTP salah, silakan periksa kembali");
    EXPECT_EQ(m_Wizard->Page(), Wizard::OtpPage);
    EXPECT_TRUE(Messages().empty());

    m_Wizard->m_OtpText->SetValue("482913");
    PressEnter(m_Wizard->m_OtpText);
    EXPECT_FALSE(m_Wizard->m_WrongOtpText->IsShown()) << "the old verdict goes with a new code";
    ASSERT_TRUE(WaitForPage(Wizard::NewPasswordPage));
}

// Two refusals in turn: the wizard itself catches entries that differ, and the server judges a
// password that was entered the same way twice.
TEST_F(PasswordResetTest, RefusedPasswordShowsTheRulesItBreaks)
{
    ToCodePage();
    m_Wizard->m_OtpText->SetValue("482913");
    Click(m_Wizard->m_SubmitButton);
    ASSERT_TRUE(WaitForPage(Wizard::NewPasswordPage));

    // The entries differ just in the case of the first letter, so the comparison has to be
    // case-sensitive to catch them.
    m_Wizard->m_NewPasswordText->SetValue("baru2025");
    m_Wizard->m_ConfirmPasswordText->SetValue("Baru2025");
    Click(m_Wizard->m_SubmitButton);
    EXPECT_THAT(Messages(), ElementsAre("Please Fill The Password Appropriately"));
    EXPECT_EQ(m_Capture.Messages().back().caption, "Information");
    // No request went out, which places this check in the wizard.
    EXPECT_TRUE(Requests("forgotPassSetNewPassword").empty());

    // With equal entries the request is sent. The password baru2025 has lower-case letters and
    // digits but no capital and no special character, so exactly those two rules carry a star in
    // the message.
    m_Wizard->m_ConfirmPasswordText->SetValue("baru2025");
    Click(m_Wizard->m_SubmitButton);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 2; }));
    EXPECT_EQ(Messages()[1], "Password does not meet requirements\r\nThe Password:\r\n[ ] Is Too Short\r\n"
                             "[ ] Requires Number\r\n[*] Requires Special Char\r\n[*] Requires Uppercase\r\n"
                             "[ ] Requires Lowercase\r\n[ ] Is Too Common\r\n[ ] Has Been Used Before\r\n");
    EXPECT_TRUE(m_Wizard->m_SubmitButton->IsEnabled()) << "another password may be tried";
    EXPECT_TRUE(m_Wizard->IsShown());
    // The old password still logs in, so the refusal changed nothing on the server.
    EXPECT_TRUE(CanLogIn("demo01", "Tickora#01"));
}

TEST_F(PasswordResetTest, StepOneRefusalsAndInputChecks)
{
    // The user id is still empty. The message is expected right after the click, without waiting
    // for a reply.
    Click(m_Wizard->m_SubmitButton);
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].text, "Mohon masukan User Online Trading Anda");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Error");

    // A second Enter while the first request is out sends nothing.
    m_Sim.DelayNext("forgotPassAvailableMethods", std::chrono::milliseconds(1500));
    // The 1500 ms delay set above keeps the first request out long enough for the second Enter to
    // meet it.
    m_Wizard->m_UserIdText->SetValue("nobody");
    PressEnter(m_Wizard->m_UserIdText);
    PressEnter(m_Wizard->m_UserIdText);
    ASSERT_EQ(m_Capture.Messages().size(), 2u);
    EXPECT_EQ(m_Capture.Messages()[1].text, "Request In Progress, please wait...");
    EXPECT_EQ(m_Capture.Messages()[1].caption, "Information");

    // An unknown user id: the server's words, then the wizard closes.
    ASSERT_TRUE(PumpUntil([&] { return !m_Wizard->IsShown(); }));
    EXPECT_EQ(Messages().back(), "User ID tidak terdaftar");
    EXPECT_EQ(m_Wizard->GetReturnCode(), wxID_CANCEL);
    // Still one request: neither the empty user id nor the second Enter sent another.
    EXPECT_EQ(Requests("forgotPassAvailableMethods").size(), 1u);
}

TEST_F(PasswordResetTest, OnlyTheOfferedChannelsCanBeChosen)
{
    m_Wizard->m_UserIdText->SetValue("demo02");
    Click(m_Wizard->m_SubmitButton);
    ASSERT_TRUE(WaitForPage(Wizard::MethodPage));
    // For demo02 the server does not offer WhatsApp. The wizard disables that button but does not
    // move the selection to SMS.
    EXPECT_FALSE(m_Wizard->m_WhatsAppRadio->IsEnabled());
    EXPECT_TRUE(m_Wizard->m_SmsRadio->IsEnabled());

    // WhatsApp stays chosen, though offered no more: the server refuses it.
    Click(m_Wizard->m_SubmitButton);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_THAT(Messages(), ElementsAre("Error When Trying to Send OTP"));
    EXPECT_THAT(Requests("forgotPassSendOTP").at(0).body, HasSubstr(R"("method":"WhatsApp")"));
    EXPECT_EQ(m_Wizard->Page(), Wizard::MethodPage);
    // Unlike after a refused password, Submit stays disabled after a failed send.
    EXPECT_FALSE(m_Wizard->m_SubmitButton->IsEnabled());
}

// The wizard is still on its first page: the password fields exist from construction, so no walk
// through the server is needed.
TEST_F(PasswordResetTest, EyeTogglesShowTheirOwnFieldOnly)
{
    EXPECT_FALSE(IsPasswordShown(*m_Wizard->m_NewPasswordText));
    Toggle(m_Wizard->m_NewPasswordEye);
    EXPECT_TRUE(IsPasswordShown(*m_Wizard->m_NewPasswordText));
    EXPECT_FALSE(IsPasswordShown(*m_Wizard->m_ConfirmPasswordText));
}

// Closing on the first page, before anything was sent, must still set a return code.
TEST_F(PasswordResetTest, CloseEndsWithCancel)
{
    Click(m_Wizard->m_CloseButton);
    EXPECT_FALSE(m_Wizard->IsShown());
    EXPECT_EQ(m_Wizard->GetReturnCode(), wxID_CANCEL);
}
