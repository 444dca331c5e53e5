#pragma once

#include <cstdint>
#include <string>

#include "login/MFADialogUI.h"
#include "login/core/MFAFlow.h"
#include "transport/OwnedRequest.h"

class TIKOProClass;

/// The modal second-factor step of the login: why the device must be
/// verified, the optional registration as a trusted device, the choice of SMS
/// or WhatsApp, the code and its check. Ends with wxID_OK once the server has
/// accepted a code, wxID_CANCEL otherwise. Changes no session field of the engine.
class MFADialog : public MFADialogUI
{
public:
    /// `help`: the data-update page and the customer-service number of the
    /// delivery page's help text (the settings' values).
    MFADialog(wxWindow* parent, TIKOProClass& engine, const MFAFlow::HelpContacts& help = {});
    ~MFADialog() override;

    /// The opener's sequence for session state 8 (page 0) or 9 (page 1):
    /// builds the dialog from the engine's session, shows it modally and
    /// returns its end code.
    static int Run(wxWindow* parent, TIKOProClass& engine, const MFAFlow::HelpContacts& help = {});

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
    void OnRegisterTimer(wxTimerEvent& event) override;
    void OnCountdownTimer(wxTimerEvent& event) override;
    void OnSmsSendTimer(wxTimerEvent& event) override;
    void OnWhatsAppSendTimer(wxTimerEvent& event) override;
    void OnWhatsAppValidateTimer(wxTimerEvent& event) override;
    void OnSmsValidateTimer(wxTimerEvent& event) override;

private:
    using Worker = thread_wrapper::jsonrequest_thread;

    /// Starts `request` on its idle worker and the worker's poll timer; false when it was busy.
    bool Start(Worker& worker, wxTimer& timer, const char* request, const std::string& body);
    void Send(MFAFlow::Method method);
    void Submit();
    void HandleSendReply(Worker& worker, wxTimer& timer, MFAFlow::Method method);
    void HandleValidateReply(Worker& worker, wxTimer& timer);
    void EnableMethods(bool enable);
    /// Gives the reason text the height it needs at its width, up to what
    /// the display leaves beside the rest of the dialog; a taller text scrolls.
    void FitReasonText();
    void OnShow(wxShowEvent& event);

    TIKOProClass& m_Engine;
    OwnedRequest<Worker> m_RegisterWorker;
    OwnedRequest<Worker> m_SmsSendWorker;
    OwnedRequest<Worker> m_SmsValidateWorker;
    OwnedRequest<Worker> m_WhatsAppSendWorker;
    OwnedRequest<Worker> m_WhatsAppValidateWorker;
    std::string m_Methods;
    MFAFlow::Countdown m_Countdown;
    MFAFlow::Method m_Method = MFAFlow::Method::None;
    bool m_EnterBound = true;
};
