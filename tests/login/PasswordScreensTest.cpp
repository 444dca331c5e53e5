// Pictures of the password dialogs as the user sees them, for docs/screens/.
// GUI tests take turns on the display, so no other test's window covers them.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/simplebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "login/PasswordPrompt.h"
#include "tests/login/PasswordDialogTestSupport.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomButton.h"

namespace
{
// Brings the window to the front at a fixed place, saves its picture and loads the file again, so
// an image that is missing or cannot be decoded fails the test.
void Shoot(wxWindow* window, const std::string& name)
{
    window->Move(40, 40);
    window->Raise();
    // The move, the raise and the repaint take effect through the event loop, so they need a pump
    // before the picture is taken.
    PumpEvents(10);
    const std::string path = SaveScreenshot(window, name);
    EXPECT_TRUE(wxImage(path, wxBITMAP_TYPE_PNG).IsOk()) << path;
}
} // namespace

// Repeats the way through the wizard for its pictures and stops before the last submit, so the
// password of demo01 is not changed.
TEST_F(PasswordDialogsTest, ScreensOfTheResetWizard)
{
    auto* wizard = new Wizard(nullptr, m_Engine->GetServers(), m_Engine->GetSession());
    wizard->Show();
    const auto onPage = [wizard](int page)
    {
        // Waits for the page alone. Pages change when a server reply is handled, so a picture
        // taken straight after the click could still show the old one.
        return PumpUntil([&] { return wizard->Page() == page; });
    };

    wizard->m_UserIdText->SetValue("demo01");
    Shoot(wizard, "password-reset-1-user-id");

    Click(wizard->m_SubmitButton);
    ASSERT_TRUE(onPage(Wizard::MethodPage));
    Shoot(wizard, "password-reset-2-method");

    wizard->m_SmsRadio->SetValue(true);
    Click(wizard->m_SubmitButton);
    ASSERT_TRUE(onPage(Wizard::OtpPage));
    // A wrong code on purpose: the third picture shows the refusal, and the wait below makes sure
    // that its text is visible.
    wizard->m_OtpText->SetValue("000000");
    PressEnter(wizard->m_OtpText);
    ASSERT_TRUE(PumpUntil([&] { return wizard->m_WrongOtpText->IsShown(); }));
    Shoot(wizard, "password-reset-3-code-refused");

    wizard->m_OtpText->SetValue("482913");
    PressEnter(wizard->m_OtpText);
    ASSERT_TRUE(onPage(Wizard::NewPasswordPage));
    wizard->m_NewPasswordText->SetValue("Baru#2025x");
    wizard->m_ConfirmPasswordText->SetValue("Baru#2025x");
    // Opens one eye, so the picture shows the new password in clear next to the masked
    // confirmation.
    Toggle(wizard->m_NewPasswordEye);
    Shoot(wizard, "password-reset-4-new-password");
    wizard->Destroy();
    PumpEvents();
}

// The change dialog and the three prompts are photographed one after another. Each is destroyed
// before the next one is created.
TEST_F(PasswordDialogsTest, ScreensOfTheChangeOfPasswordAndThePrompts)
{
    auto* change = new ChangeDialog(nullptr, m_Engine->GetServers(), m_Engine->GetSession(), true);
    change->Show();
    // Focus on Submit shows its focus face; the fields, filled afterwards, show no selection.
    change->m_SubmitButton->SetFocus();
    change->m_OldPasswordText->SetValue("Tickora#01");
    change->m_NewPasswordText->SetValue("Ganti#2025");
    change->m_ConfirmText->SetValue("Ganti#2025");
    Shoot(change, "password-change");
    // Deletion waits for the event loop. The pumps in the following Shoot calls, and the last one
    // in this test, give it the chance to happen.
    change->Destroy();

    auto* almost = new PasswordAlmostExpiredDlg(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                                "Password Hampir Kadaluarsa");
    almost->Show();
    Shoot(almost, "password-prompt-almost-expired");
    almost->Destroy();
    auto* expired = new PasswordExpiredDlg(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                           "Password Kadaluarsa");
    expired->Show();
    Shoot(expired, "password-prompt-expired");
    expired->Destroy();
    auto* newUser = new NewUserPasswordPrompt(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                              "Selamat Datang di TIKO");
    newUser->Show();
    Shoot(newUser, "password-prompt-new-user");
    newUser->Destroy();
    PumpEvents();
}
