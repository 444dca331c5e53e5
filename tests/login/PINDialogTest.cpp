// The change of the trading PIN against the simulated broker.
#include <initializer_list>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "engine/accounts/Accounts.h"
#include "login/PINDialog.h"
#include "tests/login/PasswordDialogTestSupport.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/wxLVComboPopupBase.h"

namespace pin_dialog_test
{
using ::testing::ElementsAre;

/// The dialog with its layout open to the tests.
class ChangePinDialog : public PINDialog
{
public:
    using PINDialog::PINDialog;
    using PINDialogUI::m_AccountCombo;
    using PINDialogUI::m_AccountLabel;
    using PINDialogUI::m_CancelButton;
    using PINDialogUI::m_ClearButton;
    using PINDialogUI::m_ConfirmLabel;
    using PINDialogUI::m_ConfirmText;
    using PINDialogUI::m_NewPinLabel;
    using PINDialogUI::m_NewPinText;
    using PINDialogUI::m_OldPinLabel;
    using PINDialogUI::m_OldPinText;
    using PINDialogUI::m_SubmitButton;

    // Replaces what the three PIN fields hold and leaves the account combo alone, so a test that
    // needs an account sets it separately.
    void Fill(const char* oldPin, const char* newPin, const char* confirmation)
    {
        m_OldPinText->SetValue(oldPin);
        m_NewPinText->SetValue(newPin);
        m_ConfirmText->SetValue(confirmation);
    }
};

/// demo01 logged in with its accounts loaded, and the dialog open.
class PINDialogTest : public PasswordDialogsTest
{
protected:
    // The dialog is handed the engine's servers, session and accounts, so login and account list
    // come first. The checks are EXPECT because a fatal assertion cannot be used in a constructor.
    PINDialogTest()
    {
        EXPECT_EQ(LogIn("demo01", "Tickora#01"), 1);
        EXPECT_EQ(m_Engine->LoadAccList(), 1);
        m_Dialog = new ChangePinDialog(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                       m_Engine->GetAccounts());
        // Every test clicks in it: a click before the window is on the screen is lost.
        EXPECT_TRUE(ShowOnScreen(*m_Dialog));
    }

    ~PINDialogTest() override
    {
        // Destroy only schedules a top-level window for deletion; pumping lets that happen here,
        // while the base fixture's engine is still alive.
        m_Dialog->Destroy();
        PumpEvents();
    }

    void Submit()
    {
        // The click event is handled before Click returns, so the dialog's local checks have
        // already run when pumping starts.
        Click(m_Dialog->m_SubmitButton);
        PumpEvents(1);
    }

    /// The simulator's verdict on a PIN for the first account, without touching the engine's flags.
    bool PinVerifies(const std::string& pin)
    {
        // StorePin delivers its verdict through the very flag read here, so the earlier value is
        // kept to be put back.
        const int before = m_Engine->GetPinValid("0011D0001");
        // The return value is 1 for a wrong PIN too; only the flag read next tells right from
        // wrong.
        EXPECT_EQ(m_Engine->StorePin("0011D0001", pin), 1);
        const bool verified = m_Engine->GetPinValid("0011D0001") == 1;
        m_Engine->SetPinValid("0011D0001", before);
        return verified;
    }

    // Owned by wxWidgets' window handling: it is released with Destroy in the destructor, not with
    // delete.
    ChangePinDialog* m_Dialog;
};

TEST_F(PINDialogTest, LayoutAndLooks)
{
    EXPECT_EQ(m_Dialog->GetTitle(), "Change PIN");
    EXPECT_TRUE(m_Dialog->HasFlag(wxCLOSE_BOX));
    EXPECT_EQ(m_Dialog->m_AccountCombo->GetId(), 1000);
    // Compares addresses, so the popup has to show the engine's own account table; a copy with
    // equal rows would fail.
    EXPECT_EQ(m_Dialog->m_AccountCombo->GetPopup()->GetDataTable(),
              &m_Engine->GetAccounts().GetAccountTable());
    EXPECT_EQ(m_Dialog->m_AccountCombo->GetValue(), "") << "no account is chosen at first";
    EXPECT_EQ(m_Dialog->m_AccountLabel->GetLabel(), "Account:");
    EXPECT_EQ(m_Dialog->m_OldPinLabel->GetLabel(), "Old PIN:");
    EXPECT_EQ(m_Dialog->m_NewPinLabel->GetLabel(), "New PIN:");
    EXPECT_EQ(m_Dialog->m_ConfirmLabel->GetLabel(), "Confirm:");
    for (wxTextCtrl* field : {m_Dialog->m_OldPinText, m_Dialog->m_NewPinText, m_Dialog->m_ConfirmText})
        EXPECT_TRUE(field->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(m_Dialog->m_SubmitButton->GetId(), 1001);
    EXPECT_EQ(m_Dialog->m_SubmitButton->GetLabel(), "Submit");
    EXPECT_EQ(m_Dialog->m_ClearButton->GetId(), 1002);
    EXPECT_EQ(m_Dialog->m_ClearButton->GetLabel(), "Clear");
    EXPECT_EQ(m_Dialog->m_CancelButton->GetId(), 1003);
    EXPECT_EQ(m_Dialog->m_CancelButton->GetLabel(), "Cancel");
    EXPECT_EQ(m_Dialog->m_SubmitButton->GetSize().x, m_Dialog->m_ClearButton->GetSize().x);
    EXPECT_EQ(m_Dialog->m_SubmitButton->GetSize().x, m_Dialog->m_CancelButton->GetSize().x);
    // The element type is spelled out because the list mixes dialog and label pointers, from which
    // no common type can be deduced.
    for (wxWindow* window : std::initializer_list<wxWindow*>{
             m_Dialog, m_Dialog->m_AccountLabel, m_Dialog->m_OldPinLabel, m_Dialog->m_ConfirmLabel})
    {
        EXPECT_EQ(window->GetBackgroundColour(), wxColour(85, 85, 85));
        EXPECT_EQ(window->GetForegroundColour(), wxColour(240, 240, 240));
    }
    for (CustomButton* button : {m_Dialog->m_SubmitButton, m_Dialog->m_ClearButton, m_Dialog->m_CancelButton})
    {
        EXPECT_EQ(button->FaceColour, wxColour(0, 0, 0));
        EXPECT_EQ(button->TextColour, wxColour(240, 240, 240));
        EXPECT_EQ(button->FocusFaceColour, wxColour(40, 40, 40));
    }
}

TEST_F(PINDialogTest, EachCheckShowsItsMessageAndFocusesItsField)
{
    struct Case
    {
        const char* oldPin;
        const char* newPin;
        const char* confirmation;
        const char* message;
        wxTextCtrl* focus;
    };
    // Rows two and three also hold a mismatch, so they show that empty fields are reported before
    // unequal ones. Row four differs by one trailing blank, so the confirmation is compared
    // exactly. In row five "246810 " counts as the old "246810", so the comparison with the old
    // PIN ignores trailing blanks.
    const Case cases[] = {
        {"", "135790", "135790", "Please Insert your old PIN", m_Dialog->m_OldPinText},
        {"246810", "", "135790", "Please Insert your new PIN!!", m_Dialog->m_NewPinText},
        {"246810", "135790", "", "Please Confirm your new PIN!!", m_Dialog->m_ConfirmText},
        {"246810", "135790 ", "135790", "PIN do not match!!", m_Dialog->m_ConfirmText},
        {"246810", "246810 ", "246810 ", "New PIN cannot be the same as Current PIN!",
         m_Dialog->m_NewPinText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Moves the focus away first; rows three and four both end in the confirmation field, and
        // a leftover focus would pass for a new one.
        m_Dialog->m_SubmitButton->SetFocus();
        m_Dialog->Fill(c.oldPin, c.newPin, c.confirmation);
        // The capture keeps the messages of earlier rows, so each row is measured by the one
        // message it adds.
        const std::size_t shown = m_Capture.Messages().size();
        Submit();
        ASSERT_EQ(m_Capture.Messages().size(), shown + 1);
        EXPECT_EQ(m_Capture.Messages().back().text, c.message);
        EXPECT_EQ(m_Capture.Messages().back().caption, "Message") << "the toolkit's default caption";
        PumpEvents();
        EXPECT_TRUE(IsFocusInWindow(c.focus));
        EXPECT_TRUE(m_Dialog->IsShown());
        EXPECT_EQ(m_Dialog->m_NewPinText->GetValue(), c.newPin) << "the fields keep what was typed";
    }
    // None of the five rows may reach the broker: these checks are all local.
    EXPECT_TRUE(Requests("changePin").empty());
}

TEST_F(PINDialogTest, AChangeTheBrokerAcceptsEndsWithOk)
{
    m_Dialog->m_AccountCombo->SetValue("0011D0001");
    // Trailing blanks are cut from the PINs sent; the confirmation matched them exactly.
    m_Dialog->Fill("246810 ", "864200  ", "864200  ");
    Submit();
    // The dialog closes only when the reply has been handled, so the test waits for that instead
    // of checking at once.
    ASSERT_TRUE(PumpUntil([&] { return !m_Dialog->IsShown(); }));
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_OK);
    EXPECT_THAT(Messages(), ElementsAre("PIN Changed"));

    const auto sent = Requests("changePin");
    // Fatal, because the lines below index the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/tk2/tickoraData");
    EXPECT_EQ(sent[0].body, "request=changePin&brokerAccount=0011D0001&oldPin=246810&newPin=864200");
    // Asked both ways, so that a simulator accepting just any PIN could not pass the test.
    EXPECT_TRUE(PinVerifies("864200"));
    EXPECT_FALSE(PinVerifies("246810"));
}

// Whatever the failure, the dialog closes with it: a new try starts from the menu.
TEST_F(PINDialogTest, AFailedChangeEndsWithCancel)
{
    struct Case
    {
        const char* name;
        int status;
        // Null lets the simulator answer by its own rules, and the status is then unused;
        // otherwise both are queued as the next reply.
        const char* body;
        const char* account;
    };
    // The 500 row carries "true" and the last row carries status 200 with a cut body, so neither a
    // good body nor a good status is enough alone.
    const Case cases[] = {
        {"wrong old PIN", 0, nullptr, "0011D0001"},
        {"no account chosen", 0, nullptr, ""},
        {"gateway error", 500, "true", "0011D0001"},
        {"too short", 200, "tru", "0011D0001"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.body != nullptr)
            m_Sim.NextReply("changePin", c.status, c.body);
        // Each failure closes its dialog, so every row opens a fresh one; the fixture's own dialog
        // stays unused here.
        auto* dialog = new ChangePinDialog(nullptr, m_Engine->GetServers(), m_Engine->GetSession(),
                                           m_Engine->GetAccounts());
        ASSERT_TRUE(ShowOnScreen(*dialog));
        dialog->m_AccountCombo->SetValue(c.account);
        // Only the first row types the wrong "111111": it has no canned reply and does name an
        // account. The others send the right old PIN, so that it cannot be what makes them fail.
        dialog->Fill(c.body == nullptr && std::string(c.account) != "" ? "111111" : "246810", "864200",
                     "864200");
        const std::size_t shown = m_Capture.Messages().size();
        Click(dialog->m_SubmitButton);
        EXPECT_TRUE(PumpUntil([&] { return !dialog->IsShown(); }));
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        ASSERT_EQ(m_Capture.Messages().size(), shown + 1);
        EXPECT_EQ(m_Capture.Messages().back().text, "Failed to Change PIN");
        // Removes this row's dialog before the next one is shown; the pumping carries out the
        // deferred deletion.
        dialog->Destroy();
        PumpEvents();
    }
    const auto sent = Requests("changePin");
    // All four rows reach the broker. The missing account is not caught locally: the second
    // request goes out with an empty brokerAccount.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].body, "request=changePin&brokerAccount=&oldPin=246810&newPin=864200");
    EXPECT_TRUE(PinVerifies("246810")) << "nothing changed";
}

TEST_F(PINDialogTest, ClearEmptiesThePinsAndTheCloseBoxCancels)
{
    m_Dialog->m_AccountCombo->SetValue("0011S0002");
    m_Dialog->Fill("1", "2", "3");
    Click(m_Dialog->m_ClearButton);
    for (wxTextCtrl* field : {m_Dialog->m_OldPinText, m_Dialog->m_NewPinText, m_Dialog->m_ConfirmText})
        EXPECT_TRUE(field->IsEmpty());
    EXPECT_EQ(m_Dialog->m_AccountCombo->GetValue(), "0011S0002") << "the account stays";

    // These values pass every local check, so an Enter that did submit would show up as a
    // changePin request.
    m_Dialog->Fill("246810", "864200", "864200");
    PressEnter(m_Dialog->m_ConfirmText);
    // A dialog can also act on Return through the char hook, ahead of the field's own text-enter
    // event, so that route is tried as well.
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(m_Dialog->m_ConfirmText);
    m_Dialog->GetEventHandler()->ProcessEvent(enter);
    PumpEvents();
    EXPECT_TRUE(m_Dialog->IsShown()) << "Enter does nothing";
    EXPECT_TRUE(Requests("changePin").empty());

    // Close runs the close handler before it returns, so the result can be checked without
    // pumping.
    m_Dialog->Close();
    EXPECT_FALSE(m_Dialog->IsShown());
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_CANCEL);
}

TEST_F(PINDialogTest, CancelClickedEndsTheDialogAndSendsNothing)
{
    // A complete, valid change is typed in, so only the choice of Cancel keeps it from being sent.
    m_Dialog->Fill("246810", "864200", "864200");
    wxUIActionSimulator mouse;
    // Screen coordinates, a few pixels inside the button's top left corner. This test uses the
    // real pointer where the others send the event directly.
    mouse.MouseMove(m_Dialog->m_CancelButton->GetScreenRect().GetPosition() + wxPoint(10, 8));
    // Lets the button see the pointer arrive before the press.
    PumpEvents();
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !m_Dialog->IsShown(); }));
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(Requests("changePin").empty());
}

TEST_F(PINDialogTest, Screenshot)
{
    m_Dialog->m_AccountCombo->SetValue("0011D0001");
    m_Dialog->Fill("246810", "864200", "864200");
    m_Dialog->Move(40, 40);
    m_Dialog->Raise();
    // Gives the moved and filled dialog time to be painted before it is captured.
    PumpEvents(10);
    const std::string path = SaveScreenshot(m_Dialog, "change-pin");
    // Reads the file back, which proves that it was written and decodes as a PNG.
    EXPECT_TRUE(wxImage(path, wxBITMAP_TYPE_PNG).IsOk()) << path;
}
} // namespace pin_dialog_test
