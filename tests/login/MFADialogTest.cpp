/*
 * Drives the second-factor dialog the way a user would, against a simulated login server, and
 * checks its pages, labels, buttons, requests and message boxes. Helper functions find controls by
 * type or label and send them events; the fixture adds views of the simulator's request log and a
 * capture of message boxes. Two tests log in first, so that the session holds a challenge, and let
 * MFADialog::Run open the dialog while a callback plays the user. The others build the dialog
 * themselves and set its state through its setters. Replies and countdowns arrive through the
 * event loop, so checks that depend on them go through WaitUntil.
 */
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gdicmn.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/simplebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "login/MFADialog.h"
#include "login/core/MFAFlow.h"
#include "tests/login/PasswordDialogTestSupport.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// Matches on the start of the label and also finds hidden or disabled buttons, which lets tests
// check those states. A missing button is reported with its label, but the test runs on and gets
// null.
wxButton* ButtonOf(wxWindow& dialog, const std::string& labelStart)
{
    wxButton* button =
        Find<wxButton>(&dialog, [&](wxButton& b) { return b.GetLabel().StartsWith(labelStart); });
    EXPECT_NE(button, nullptr) << labelStart;
    return button;
}

/// A click as the user makes it: only on a shown, enabled button.
void Click(wxWindow& dialog, const std::string& labelStart)
{
    // A failed ASSERT leaves only this function, not the calling test, so the caller carries on
    // without the click.
    wxButton* button = ButtonOf(dialog, labelStart);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsShownOnScreen()) << labelStart;
    ASSERT_TRUE(button->IsEnabled()) << labelStart;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // The handler runs inside this call, so a test can check a button's new state directly after
    // Click, without pumping events.
    button->ProcessWindowEvent(click);
}

/// Runs the event loop (timers included) until `done`, at most 15 s.
bool WaitUntil(const std::function<bool()>& done)
{
    // A steady clock keeps the limit independent of changes to the system time. The condition is
    // tested before the deadline, so one that already holds returns true without pumping, and one
    // that turns true in the last round still counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        PumpEvents(1);
    }
    return true;
}

// The index of the current page: 0 shows the reason and the device, 1 the choice of delivery, 2
// the code entry.
int Page(wxWindow& dialog)
{
    return Find<wxSimplebook>(&dialog)->GetSelection();
}

// Rich text controls are passed over because the dialog uses them for its explanations. The field
// is found whichever page is current, and the dialog must have one, since the result is
// dereferenced.
wxTextCtrl& OtpField(wxWindow& dialog)
{
    return *Find<wxTextCtrl>(&dialog,
                             [](wxTextCtrl& t) { return dynamic_cast<wxRichTextCtrl*>(&t) == nullptr; });
}

// Unlike Click, this does not check that the field is shown or enabled. It sends the event
// regardless, so whether anything happens depends on the handler bound at that moment, which the
// locking test relies on.
void PressEnter(wxWindow& dialog)
{
    wxTextCtrl& field = OtpField(dialog);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
    enter.SetEventObject(&field);
    field.ProcessWindowEvent(enter);
}

// The text must match in full. IsShown looks at the label's own flag and not at its parents, so a
// label on a page that is not current can match too.
bool HasLabel(wxWindow& dialog, const std::string& text)
{
    return Find<wxStaticText>(&dialog, [&](wxStaticText& t)
                              { return t.GetLabel() == text && t.IsShown(); }) != nullptr;
}

/// A screenshot in a right-hand corner (top or bottom, one per test), away
/// from the centre where windows of other GUI tests on the display open.
void Shoot(wxDialog& dialog, const std::string& name, bool top)
{
    // With a 1920 by 1080 display and a 500 by 400 dialog, x is 1420 and y is 0 at the top or 680
    // at the bottom.
    const wxSize screen = wxGetDisplaySize();
    dialog.Move(screen.x - dialog.GetSize().x, top ? 0 : screen.y - dialog.GetSize().y);
    dialog.Raise();
    PumpEvents();
    SaveScreenshot(&dialog, name);
}

// Reduces the captured boxes to their texts, oldest first, so that one comparison checks content,
// order and number together.
std::vector<std::string> Texts(const MessageBoxCapture& capture)
{
    std::vector<std::string> texts;
    for (const MessageBoxCapture::Message& message : capture.Messages())
        texts.push_back(message.text);
    return texts;
}

// Joins the simulator and login engine of the base fixture with a message box capture. GoogleTest
// builds a new fixture object for each test.
class MFADialogTest : public LoginSimFixture
{
protected:
    /// Names of the second-factor requests the simulator received, in order.
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> names;
        // Only login3 is filtered out, since a login attempt comes before the dialog. Other
        // requests stay in the list, so an unexpected one makes an ElementsAre check fail.
        for (const SimRequest& request : m_Sim.Received())
            if (request.name != "login3")
                names.push_back(request.name);
        return names;
    }

    // Counts from zero among requests of the same name: nth is lowered only when the name matches.
    // With nth 1 and the log send, validate, validate, the first validate takes nth to 0 and the
    // second is returned. If there is no such request, "(none)" makes the comparison fail
    // readably.
    std::string BodyOf(const std::string& name, std::size_t nth = 0) const
    {
        for (const SimRequest& request : m_Sim.Received())
            if (request.name == name && nth-- == 0)
                return request.body;
        return "(none)";
    }

    MessageBoxCapture m_Capture;
};
} // namespace

// Follows a drifted device from the delivery choice to an accepted code, with one wrong code
// between. Submit sends the wrong code and Enter the right one, so both ways of sending are
// covered.
TEST_F(MFADialogTest, CodeBySmsWrongThenRight)
{
    SetDevice(kSimDriftDevice);
    OwnedRequest<login3thread> login;
    ASSERT_EQ(Attempt(*login, "demo06", "Tickora#06"), 9);
    // Copied before the dialog runs, to compare with the request bodies afterwards.
    const std::string token = m_Engine.GetSession().GetSecondFactor().m_AuthChallengeToken;

    // The callback must be set before Run, because it acts as the user while Run has the dialog
    // open. It shows the dialog itself, and its return value is the dialog's result.
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            dialog.Show();
            PumpEvents();
            EXPECT_EQ(Page(dialog), 1) << "state 9 opens on the delivery choice";
            EXPECT_FALSE(ButtonOf(dialog, "Authenticator App")->IsShown()) << "not offered";
            Shoot(dialog, "mfa-delivery", false);

            Click(dialog, "SMS");
            EXPECT_FALSE(ButtonOf(dialog, "SMS")->IsEnabled()) << "one send at a time";
            EXPECT_FALSE(ButtonOf(dialog, "WhatsApp")->IsEnabled());
            EXPECT_TRUE(WaitUntil([&] { return Page(dialog) == 2; }));
            // The dialog holds more than one rich text control, so this one is picked by its
            // content. If it is missing, the empty string below fails the check instead of
            // crashing the test.
            const wxRichTextCtrl* sent = Find<wxRichTextCtrl>(
                &dialog, [](wxRichTextCtrl& t) { return t.GetValue().Contains("Kode Otentikasi"); });
            EXPECT_THAT(sent != nullptr ? sent->GetValue().utf8_string() : std::string(),
                        HasSubstr("dikirim ke +62812****7731 via SMS/WhatsApp."));
            EXPECT_FALSE(ButtonOf(dialog, "Resend")->IsEnabled());
            EXPECT_TRUE(WaitUntil([&] { return HasLabel(dialog, "00:00:59"); }))
                << "the fixture's wait of 60 s";

            OtpField(dialog).ChangeValue("000000");
            Click(dialog, "Submit");
            EXPECT_FALSE(ButtonOf(dialog, "Submit")->IsEnabled()) << "locked while the code is checked";
            // The box appears only once the simulator's reply has been handled, hence the wait.
            EXPECT_TRUE(WaitUntil([&] { return !m_Capture.Messages().empty(); }));
            EXPECT_THAT(Texts(m_Capture), ElementsAre("Invalid OTP"));
            // Over the code dialog, not over whatever window is on top: the
            // login dialog would come to the front over it.
            EXPECT_EQ(m_Capture.Messages()[0].parent, &dialog);
            EXPECT_TRUE(ButtonOf(dialog, "Submit")->IsEnabled());
            Shoot(dialog, "mfa-verification", false);

            OtpField(dialog).ChangeValue("482913");
            PressEnter(dialog);
            EXPECT_TRUE(WaitUntil([&] { return !dialog.IsShown(); }));
            return dialog.GetReturnCode();
        });
    EXPECT_EQ(MFADialog::Run(nullptr, m_Engine.GetServers(), m_Engine.GetSession()), wxID_OK);
    EXPECT_THAT(Texts(m_Capture), ElementsAre("Invalid OTP"));
    // One send and two checks: the wrong code did not trigger a new send.
    EXPECT_THAT(Requests(), ElementsAre("sendTwoFASMS", "validateTwoFASMS", "validateTwoFASMS"));
    EXPECT_EQ(BodyOf("sendTwoFASMS"), MFAFlow::TokenBody(token));
    EXPECT_EQ(BodyOf("validateTwoFASMS", 1), MFAFlow::OtpBody(token, "482913"));
    EXPECT_EQ(static_cast<int>(m_Engine.GetSession().GetState()), 9) << "the dialog changes no session field";
    EXPECT_EQ(Heartbeat(), "true");
}

// An untrusted device starts in state 8 on the reason page. Ticking the box puts a registration
// request ahead of the usual send and check.
TEST_F(MFADialogTest, UntrustedDeviceTickedIsRegisteredFirst)
{
    SetDevice(kSimUntrustedDevice);
    OwnedRequest<login3thread> login;
    ASSERT_EQ(Attempt(*login, "demo06", "Tickora#06"), 8);

    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            dialog.Show();
            PumpEvents();
            EXPECT_EQ(Page(dialog), 0);
            EXPECT_TRUE(HasLabel(dialog, "Device Wajib Terverifikasi"));
            EXPECT_TRUE(HasLabel(dialog, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"));
            EXPECT_TRUE(HasLabel(dialog, "meja-kerja"));
            wxCheckBox* trust = Find<wxCheckBox>(&dialog);
            EXPECT_TRUE(trust->IsShownOnScreen()) << "offered for an untrusted device";
            Shoot(dialog, "mfa-register", true);
            trust->SetValue(true);
            Click(dialog, "Next");
            EXPECT_EQ(Page(dialog), 0) << "waits for the registration";
            // The page changes only after the registration reply, which needs the event loop.
            EXPECT_TRUE(WaitUntil([&] { return Page(dialog) == 1; }));

            Click(dialog, "WhatsApp");
            EXPECT_TRUE(WaitUntil([&] { return Page(dialog) == 2; }));
            OtpField(dialog).ChangeValue("482913");
            Click(dialog, "Submit");
            EXPECT_TRUE(WaitUntil([&] { return !dialog.IsShown(); }));
            return dialog.GetReturnCode();
        });
    EXPECT_EQ(MFADialog::Run(nullptr, m_Engine.GetServers(), m_Engine.GetSession()), wxID_OK);
    EXPECT_TRUE(m_Capture.Messages().empty());
    // The chosen delivery decides the request names for both steps: WhatsApp uses the WA pair
    // where the other test saw the SMS pair.
    EXPECT_THAT(Requests(), ElementsAre("registerTrustedDevice", "sendTwoFAWA", "validateTwoFAWA"));
    OwnedRequest<login3thread> again;
    EXPECT_EQ(Attempt(*again, "demo06", "Tickora#06"), 1) << "registered as trusted";
}

TEST_F(MFADialogTest, UntickedNextAndTheStateRules)
{
    SetDevice(kSimUntrustedDevice);
    OwnedRequest<login3thread> login;
    ASSERT_EQ(Attempt(*login, "demo06", "Tickora#06"), 8);

    MFADialog dialog(nullptr, m_Engine.GetServers(), m_Engine.GetSession());
    // A list with a known method moves the dialog to page 1, so SelectPage(0) has to come after
    // this call.
    dialog.SetAvailableMethods(m_Engine.GetSession().GetSecondFactor().m_AvailableMethods);
    dialog.SetReason("Untrusted");
    dialog.SelectPage(0);
    dialog.Show();
    PumpEvents();
    Click(dialog, "Next");
    EXPECT_EQ(Page(dialog), 1) << "no registration without the tick";

    // A send refused with a waiting time still leads to the code page; the
    // countdown then allows "Resend" by the same method.
    m_Sim.NextReply("sendTwoFASMS", 429,
                    R"({"error":true,"message":{"message":"Tunggu","retryAfterSeconds":1}})");
    Click(dialog, "SMS");
    // The queued 429 reply carries its text and a wait of one second inside the message object.
    // The text goes to a message box and the second starts the countdown, so Resend comes back
    // shortly after.
    EXPECT_TRUE(WaitUntil([&] { return Page(dialog) == 2; }));
    EXPECT_THAT(Texts(m_Capture), ElementsAre("Tunggu"));
    EXPECT_FALSE(ButtonOf(dialog, "Resend")->IsEnabled());
    EXPECT_TRUE(WaitUntil([&] { return ButtonOf(dialog, "Resend")->IsEnabled(); }));
    EXPECT_TRUE(HasLabel(dialog, "00:00:00"));

    // Enter in an empty field asks for the code and sends nothing.
    PressEnter(dialog);
    EXPECT_EQ(Texts(m_Capture).back(), "Please enter the OTP code");

    // Status 200 with a body that is not JSON takes a different path from the refusal above: there
    // is no waiting time to count down.
    m_Sim.NextReply("sendTwoFASMS", 200, "<html>busy</html>");
    Click(dialog, "Resend");
    EXPECT_TRUE(WaitUntil([&] { return Texts(m_Capture).back() == "Failed to parse response"; }));
    EXPECT_FALSE(ButtonOf(dialog, "SMS")->IsEnabled())
        << "a reply that does not parse leaves the buttons off";
    // Two sends and no check: Resend repeated the SMS request, and Enter in the empty field
    // reached no server.
    EXPECT_THAT(Requests(), ElementsAre("sendTwoFASMS", "sendTwoFASMS"));

    Click(dialog, "Cancel");
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
}

// No login takes place here; the setters alone move the dialog between its pages.
TEST_F(MFADialogTest, PagesWithoutAServer)
{
    MFADialog dialog(nullptr, m_Engine.GetServers(), m_Engine.GetSession());
    dialog.SetReason("New");
    dialog.SetAvailableMethods("");
    dialog.Show();
    PumpEvents();
    EXPECT_THAT(Texts(m_Capture), ElementsAre("Failed to parse response"));
    EXPECT_EQ(Page(dialog), 0);
    EXPECT_TRUE(HasLabel(dialog, "Register New Device")) << "an unknown reason changes nothing";
    EXPECT_FALSE(Find<wxCheckBox>(&dialog)->IsShownOnScreen());
    EXPECT_FALSE(Find<wxRichTextCtrl>(&dialog)->IsShownOnScreen()) << "no empty reason box";

    // The reason is accepted in capitals, whereas the method names below must match in case.
    dialog.SetReason("DRIFT");
    PumpEvents();
    EXPECT_TRUE(HasLabel(dialog, "Device Wajib Terverifikasi"));
    EXPECT_TRUE(Find<wxRichTextCtrl>(&dialog)->IsShownOnScreen()) << "the reason's text";
    EXPECT_FALSE(Find<wxCheckBox>(&dialog)->IsShownOnScreen()) << "only an untrusted device may register";

    // Method names are exact; a later list only adds rows.
    dialog.SetAvailableMethods(R"([{"method":"sms"}])");
    // The lower-case name is not recognised, so the dialog stays on the reason page until a known
    // method arrives.
    EXPECT_EQ(Page(dialog), 0);
    dialog.SetAvailableMethods(R"([{"method":"WhatsApp"}])");
    EXPECT_EQ(Page(dialog), 1);
    dialog.SetAvailableMethods(R"([{"method":"Authenticator"}])");
    PumpEvents();
    EXPECT_FALSE(ButtonOf(dialog, "SMS")->IsShown());
    EXPECT_TRUE(ButtonOf(dialog, "WhatsApp")->IsShownOnScreen());
    EXPECT_TRUE(ButtonOf(dialog, "Authenticator App")->IsShownOnScreen());

    dialog.ShowOtpPage(2, "+62811", 3725);
    EXPECT_EQ(Page(dialog), 2);
    EXPECT_TRUE(HasLabel(dialog, "00:00:00")) << "the label waits for the first tick";
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the first tick takes one off, which gives
    // 01:02:04.
    EXPECT_TRUE(WaitUntil([&] { return HasLabel(dialog, "01:02:04"); }));
}

// Needs no server: the message for an empty field shows how many times Enter was handled.
TEST_F(MFADialogTest, EnterIsLockedWhileACodeIsCheckedAndSubmitsOnceAfter)
{
    MFADialog dialog(nullptr, m_Engine.GetServers(), m_Engine.GetSession());
    dialog.Show();
    dialog.ShowOtpPage(1, "+62811", 60);
    PumpEvents();

    // An empty field answers every Enter that reaches Submit with one message.
    dialog.LockSubmit();
    PressEnter(dialog);
    EXPECT_THAT(Texts(m_Capture), ::testing::IsEmpty()) << "Enter is unbound while locked";
    EXPECT_FALSE(ButtonOf(dialog, "Submit")->IsEnabled());

    dialog.UnlockSubmit();
    PressEnter(dialog);
    EXPECT_THAT(Texts(m_Capture), ElementsAre("Please enter the OTP code")) << "bound once, not twice";

    dialog.LockSubmit();
    // Locks do not add up. If the repeated unlock bound Enter a second time, the next key press
    // would give two messages and the list below would hold three.
    dialog.LockSubmit();
    PressEnter(dialog);
    dialog.UnlockSubmit();
    dialog.UnlockSubmit();
    PressEnter(dialog);
    EXPECT_THAT(Texts(m_Capture), ElementsAre("Please enter the OTP code", "Please enter the OTP code"));
    EXPECT_TRUE(ButtonOf(dialog, "Submit")->IsEnabled());
}

// The method is in the server's list, so its button is visible, but it stays disabled with a
// tooltip that explains why. SMS from the same list remains usable.
TEST_F(MFADialogTest, AnOfferedAuthenticatorAppIsShownAsNotOffered)
{
    MFADialog dialog(nullptr, m_Engine.GetServers(), m_Engine.GetSession());
    dialog.SetAvailableMethods(R"([{"method":"SMS"},{"method":"Authenticator"}])");
    dialog.Show();
    PumpEvents();
    wxButton* authenticator = ButtonOf(dialog, "Authenticator App");
    ASSERT_NE(authenticator, nullptr);
    EXPECT_TRUE(authenticator->IsShownOnScreen()) << "the server offers it";
    EXPECT_FALSE(authenticator->IsEnabled()) << "no request exists for it";
    EXPECT_THAT(authenticator->GetToolTipText().utf8_string(), HasSubstr("not offered"));
    EXPECT_TRUE(ButtonOf(dialog, "SMS")->IsEnabled());
}

TEST_F(MFADialogTest, TheWholeReasonTextIsVisibleForEveryReason)
{
    for (const char* reason : {"Untrusted", "Expired", "Dormant", "Drift", "Unknown"})
    {
        SCOPED_TRACE(reason);
        // A new dialog for each reason, because an unrecognised reason leaves the earlier content
        // in place and would pass on the strength of the previous round.
        MFADialog dialog(nullptr, m_Engine.GetServers(), m_Engine.GetSession());
        dialog.SetDevice("Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz", "6.1.0.13", "meja-kerja");
        dialog.SetReason(reason);
        dialog.SelectPage(0);
        dialog.Show();
        PumpEvents();
        wxRichTextCtrl* text = Find<wxRichTextCtrl>(&dialog);
        ASSERT_NE(text, nullptr);
        // The last line, the daily limit of every known reason, needs no scrolling.
        EXPECT_TRUE(text->IsPositionVisible(text->GetLastPosition()));
        // The content's full height must fit the visible height; otherwise the box would need to
        // scroll.
        EXPECT_LE(text->GetVirtualSize().y, text->GetClientSize().y);
        // The client display area leaves out taskbars and the like, so a dialog that grows to hold
        // a long text must still fit within it.
        EXPECT_TRUE(wxRect(wxGetClientDisplayRect()).Contains(dialog.GetRect()))
            << "the dialog fits on the display";
    }
}
