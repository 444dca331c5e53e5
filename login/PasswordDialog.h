#pragma once

#include <wx/timer.h>

#include "login/PasswordDialogUI.h"
#include "transport/OwnedRequest.h"

/// The change of the login password: old password, new password and its
/// confirmation, checked here (PasswordChange::Check), then sent as
/// "changePwd2" to the trading server's data service for the logged-in user.
///
/// Ends with wxID_OK once the server said the password was changed, with
/// wxID_CANCEL on "Cancel" or the close box. A forced dialog (the prompts
/// after a login that asks for a new password) shows no close box.
/// It needs the engine (TIKOProClass::Get()) for the server, the user, the
/// cookies and the transfer settings. GUI thread only.
class PasswordDialog : public PasswordDialogUI
{
public:
    PasswordDialog(wxWindow* parent, bool forced, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    /// Stops the poll timer; a request still out is cancelled and joined.
    ~PasswordDialog() override;

private:
    void OnEyeToggle(wxCommandEvent& event) override;
    void OnSubmitClick(wxCommandEvent& event) override;
    void OnClearClick(wxCommandEvent& event) override;
    void OnCancelClick(wxCommandEvent& event) override;
    void OnReplyTimer(wxTimerEvent& event);

    void ApplyTheme();

    OwnedRequest<thread_wrapper::jsonrequest_thread> m_Request;
    wxTimer m_ReplyTimer{this, 3000};
};
