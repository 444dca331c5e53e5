#pragma once

#include "login/PasswordDialogUI.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"

class Servers;
class Session;

/// The change of the login password: old password, new password and its
/// confirmation, checked here (PasswordChange::Check), then sent as
/// "changePwd2" to the trading server's data service for the session's user.
///
/// Ends with wxID_OK once the server said the password was changed, with
/// wxID_CANCEL on "Cancel", Esc or the close box. A forced dialog (the
/// prompts after a login that asks for a new password) shows no close box.
/// The fields do not take Enter: only "Submit" sends.
/// `servers` and `session` (the user, the cookies) outlive the dialog. GUI
/// thread only.
class PasswordDialog : public PasswordDialogUI
{
public:
    PasswordDialog(wxWindow* parent, const Servers& servers, const Session& session, bool forced,
                   wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

private:
    void OnEyeToggle(wxCommandEvent& event) override;
    void OnSubmitClick(wxCommandEvent& event) override;
    void OnClearClick(wxCommandEvent& event) override;
    void OnCancelClick(wxCommandEvent& event) override;
    void Submit();
    void OnReply(int status, const std::string& body);

    void ApplyTheme();

    const Servers& m_Servers;
    const Session& m_Session;
    /// A request still out when the dialog goes is cancelled and joined.
    PolledRequest<thread_wrapper::jsonrequest_thread> m_Request;
};
