#pragma once

#include <string>

#include "engine/requests/account_threads.h"
#include "login/PINDialogUI.h"
#include "ui/PolledRequest.h"

class Accounts;
class Servers;
class Session;

/// The change of an account's trading PIN: the account chosen in the picker
/// (none at first), the old PIN, the new one and its confirmation, checked
/// here (PinChange::Check), then sent as "changePin" to the trading server's
/// data path on a polled worker.
///
/// The server's answer ends the dialog either way: "PIN Changed" and
/// wxID_OK, or "Failed to Change PIN" and wxID_CANCEL (a refusal, a failed
/// transfer, any status but 200). The close box and Esc cancel; Enter does
/// nothing. `servers`, `session` and `accounts` (the account table, bound to
/// the picker) outlive the dialog. GUI thread only.
class PINDialog : public PINDialogUI
{
public:
    PINDialog(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
              wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

protected:
    void OnSubmitClick(wxCommandEvent& event) override;
    void OnClearClick(wxCommandEvent& event) override;
    /// Ends the dialog with Cancel; a change still out is given up.
    void OnCancelClick(wxCommandEvent& event) override;
    /// Enter does not submit: the PINs are sent only with "Submit".
    void OnAffirm() override {}

private:
    void Submit();
    void OnReply(int status, const std::string& body);
    void ApplyTheme();

    const Servers& m_Servers;
    const Session& m_Session;
    /// A change still out when the dialog goes is cancelled and joined.
    PolledRequest<thread_wrapper::changepinthread> m_Request;
};
