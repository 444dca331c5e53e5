#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

#include "engine/TIKOProClass.h"
#include "login/PasswordDialog.h"
#include "login/PasswordResetDlg2.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

class wxBitmapToggleButton;

/// The wizard with its controls open to the tests.
class Wizard : public PasswordResetDlg2
{
public:
    using PasswordResetDlg2::PasswordResetDlg2;
    using PasswordResetDlg2UI::m_CloseButton;
    using PasswordResetDlg2UI::m_ConfirmPasswordEye;
    using PasswordResetDlg2UI::m_ConfirmPasswordText;
    using PasswordResetDlg2UI::m_NewPasswordEye;
    using PasswordResetDlg2UI::m_NewPasswordText;
    using PasswordResetDlg2UI::m_OtpText;
    using PasswordResetDlg2UI::m_Pages;
    using PasswordResetDlg2UI::m_SmsRadio;
    using PasswordResetDlg2UI::m_SubmitButton;
    using PasswordResetDlg2UI::m_UserIdText;
    using PasswordResetDlg2UI::m_WhatsAppRadio;
    using PasswordResetDlg2UI::m_WrongOtpText;

    int Page() const;
};

/// The change of password with its controls open to the tests.
class ChangeDialog : public PasswordDialog
{
public:
    using PasswordDialog::PasswordDialog;
    using PasswordDialogUI::m_CancelButton;
    using PasswordDialogUI::m_ClearButton;
    using PasswordDialogUI::m_ConfirmText;
    using PasswordDialogUI::m_Eye;
    using PasswordDialogUI::m_NewPasswordText;
    using PasswordDialogUI::m_OldPasswordText;
    using PasswordDialogUI::m_SubmitButton;

    void Fill(const char* oldPassword, const char* newPassword, const char* confirmation);
};

/// The password dialogs against the simulated broker: an engine whose
/// concerns the dialogs are given, pointed at the simulator and trusting its
/// CA, and a capture that answers every message box.
class PasswordDialogsTest : public SimBrokerTest
{
protected:
    PasswordDialogsTest();
    ~PasswordDialogsTest() override;

    /// Logs in as the login dialog does: the reply and its cookies go through
    /// the engine's login parser. Returns the session state.
    int LogIn(const std::string& user, const std::string& password);
    /// True when the simulator accepts this password for the user (a login).
    bool CanLogIn(const std::string& user, const std::string& password) const;
    /// The received requests of that name.
    std::vector<SimRequest> Requests(const std::string& name) const;
    /// The texts of the message boxes shown so far.
    std::vector<std::string> Messages() const;

    std::unique_ptr<TIKOProClass> m_Engine;
    MessageBoxCapture m_Capture;
};

/// The first window under `root` (itself included) of type T that `match` accepts.
template <typename T>
T* Find(
    wxWindow* root, const std::function<bool(T&)>& match = [](T&) { return true; })
{
    if (T* window = dynamic_cast<T*>(root); window != nullptr && match(*window))
        return window;
    for (wxWindow* child : root->GetChildren())
    {
        if (T* found = Find<T>(child, match))
            return found;
    }
    return nullptr;
}

/// A click on a control as its owner's handlers see it (a flat button's
/// click goes on to its parent, as the button hands it there).
void Click(wxWindow* control);
/// Enter in a text field that reports it.
void PressEnter(wxWindow* field);
/// Flips an eye toggle as a click would.
void Toggle(wxBitmapToggleButton* eye);
