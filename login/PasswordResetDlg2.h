#pragma once

#include <array>
#include <string>

#include <wx/timer.h>

#include "login/PasswordResetDlg2UI.h"
#include "transport/OwnedRequest.h"

/// The forgotten-password wizard: user id, then the one-time-code channel,
/// then the code, then the new password, each step one JSON request to the
/// trading server's data service ("forgotPassAvailableMethods",
/// "forgotPassSendOTP", "forgotPassValidateOTP", "forgotPassSetNewPassword").
/// A step's reply moves the wizard one page on; there is no way back.
///
/// Each step has its own worker and a 1 s poll timer (ids 3000 to 3003).
/// It needs the engine (TIKOProClass::Get()) for the server, the cookies and
/// the transfer settings. Ends with wxID_OK after the password was set,
/// wxID_CANCEL otherwise. GUI thread only.
class PasswordResetDlg2 : public PasswordResetDlg2UI
{
public:
    explicit PasswordResetDlg2(wxWindow* parent);
    /// Stops the timers; a request still out is cancelled and joined.
    ~PasswordResetDlg2() override;

    /// Step 1: sends the user id.
    void RequestAvailableMethods();
    /// Step 2: asks for the code over the chosen channel.
    void SendOtp();
    /// Step 3: sends the code.
    void ValidateOtp();
    /// Step 4: sends the new password twice.
    void SetNewPassword();

private:
    /// What a step does with its reply: the HTTP status (below 100: no reply) and the body.
    using ReplyHandler = void (PasswordResetDlg2::*)(int status, const std::string& body);

    /// One step's request: its worker, its poll timer and its reply handler.
    struct Step
    {
        Step(PasswordResetDlg2* owner, int timerId, ReplyHandler handler)
            : timer(owner, timerId), onReply(handler)
        {
        }

        OwnedRequest<thread_wrapper::jsonrequest_thread> worker;
        wxTimer timer;
        ReplyHandler onReply;
    };

    void OnUserIdEnter(wxCommandEvent& event) override;
    void OnOtpEnter(wxCommandEvent& event) override;
    void OnNewPasswordEnter(wxCommandEvent& event) override;
    void OnNewPasswordEyeToggle(wxCommandEvent& event) override;
    void OnConfirmPasswordEnter(wxCommandEvent& event) override;
    void OnConfirmPasswordEyeToggle(wxCommandEvent& event) override;
    void OnSubmitClick(wxCommandEvent& event) override;
    void OnCloseClick(wxCommandEvent& event) override;

    std::array<Step*, 4> Steps()
    {
        return {&m_MethodsStep, &m_SendOtpStep, &m_ValidateOtpStep, &m_NewPasswordStep};
    }
    /// A step's timer tick: hands the reply on once the worker is done.
    void PollStep(Step& step);

    void OnMethodsReply(int status, const std::string& body);
    void OnSendOtpReply(int status, const std::string& body);
    void OnValidateOtpReply(int status, const std::string& body);
    void OnNewPasswordReply(int status, const std::string& body);

    /// Sends a step's request unless its previous one is still out.
    /// false when nothing was sent.
    bool StartStep(Step& step, const char* requestName, std::string body);
    void ShowPage(Page page, wxWindow* focus);
    void ShowNotice(const std::string& text, const std::string& caption = "");

    std::string m_UserId;
    std::string m_SessionToken;
    Step m_MethodsStep{this, 3000, &PasswordResetDlg2::OnMethodsReply};
    Step m_SendOtpStep{this, 3001, &PasswordResetDlg2::OnSendOtpReply};
    Step m_ValidateOtpStep{this, 3002, &PasswordResetDlg2::OnValidateOtpReply};
    Step m_NewPasswordStep{this, 3003, &PasswordResetDlg2::OnNewPasswordReply};
};
