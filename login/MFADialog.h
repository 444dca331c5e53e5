#pragma once

#include <cstdint>
#include <string>

#include "login/MFADialogUI.h"
#include "login/core/MFAFlow.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"

class Servers;
class Session;

/// The modal second-factor step of the login: why the device must be
/// verified, the optional registration as a trusted device, the choice of SMS
/// or WhatsApp, the code and its check. Ends with wxID_OK once the server has
/// accepted a code, wxID_CANCEL otherwise. Reads the session (the challenge,
/// the device, its cookie lines) and changes none of its fields.
class MFADialog : public MFADialogUI
{
public:
    /// `help`: the data-update page and the customer-service number of the
    /// delivery page's help text (the settings' values). The concerns
    /// outlive the dialog.
    MFADialog(wxWindow* parent, const Servers& servers, const Session& session,
              const MFAFlow::HelpContacts& help = {});

    /// The opener's sequence for session state 8 (page 0) or 9 (page 1):
    /// builds the dialog from the session, shows it modally and returns its
    /// end code.
    static int Run(wxWindow* parent, const Servers& servers, const Session& session,
                   const MFAFlow::HelpContacts& help = {});

    /// The three texts under "Current Device".
    void SetDevice(const wxString& model, const wxString& osVersion, const wxString& name);
    void SetReason(const wxString& reason);
    /// `methods`: the JSON text of the "availableMethods" array.
    void SetAvailableMethods(const std::string& methods);
    void ShowOtpPage(int method, const std::string& phone, std::int64_t seconds);
    /// Selects a page and disables "Resend" (the opener's and "Next"'s move).
    void SelectPage(int page);
    void LockSubmit();
    void UnlockSubmit();

protected:
    void OnNextClick(wxCommandEvent& event) override;
    void OnHelpTextUrl(wxTextUrlEvent& event) override;
    void OnSmsClick(wxCommandEvent& event) override;
    void OnWhatsAppClick(wxCommandEvent& event) override;
    void OnOtpEnter(wxCommandEvent& event) override;
    void OnSubmitClick(wxCommandEvent& event) override;
    void OnResendClick(wxCommandEvent& event) override;
    void OnCancelClick(wxCommandEvent& event) override;
    void OnCountdownTimer(wxTimerEvent& event) override;

private:
    /// One per request, each reused for every call of its request and
    /// polled every 100 ms while out.
    using Request = PolledRequest<thread_wrapper::jsonrequest_thread>;
    using ReplyHandler = void (MFADialog::*)(int status, const std::string& body);

    /// Sends `request` unless its previous call is still out; false then.
    bool Start(Request& worker, const char* request, const std::string& body, ReplyHandler onReply);
    void Send(MFAFlow::Method method);
    void Submit();
    void OnRegisterReply(int status, const std::string& body);
    void OnSmsSendReply(int status, const std::string& body);
    void OnWhatsAppSendReply(int status, const std::string& body);
    void OnSendReply(MFAFlow::Method method, const std::string& body);
    void OnValidateReply(int status, const std::string& body);
    void EnableMethods(bool enable);
    /// Gives the reason text the height it needs at its width, up to what
    /// the display leaves beside the rest of the dialog; a taller text scrolls.
    void FitReasonText();
    void OnShow(wxShowEvent& event);
    /// The body of the requests that carry only the challenge token.
    std::string TokenBody() const;

    const Servers& m_Servers;
    const Session& m_Session;
    Request m_RegisterWorker;
    Request m_SmsSendWorker;
    Request m_SmsValidateWorker;
    Request m_WhatsAppSendWorker;
    Request m_WhatsAppValidateWorker;
    std::string m_Methods;
    MFAFlow::Countdown m_Countdown;
    MFAFlow::Method m_Method = MFAFlow::Method::None;
    bool m_EnterBound = true;
};
