#pragma once

#include <array>
#include <string>

#include "login/PasswordResetDlg2UI.h"
#include "transport/thread_request.h"
#include "ui/PolledRequest.h"

class Servers;
class Session;

/// The forgotten-password wizard: user id, then the one-time-code channel,
/// then the code, then the new password, each step one JSON request to the
/// trading server's data service ("forgotPassAvailableMethods",
/// "forgotPassSendOTP", "forgotPassValidateOTP", "forgotPassSetNewPassword").
/// A step's reply moves the wizard one page on; there is no way back.
///
/// Each step has its own request, polled every second. `servers` and
/// `session` (its cookie lines) outlive the dialog. Ends with wxID_OK after
/// the password was set, wxID_CANCEL otherwise (Close, Esc, the close box).
/// GUI thread only.
class PasswordResetDlg2 : public PasswordResetDlg2UI
{
public:
    PasswordResetDlg2(wxWindow* parent, const Servers& servers, const Session& session);

    /// Step 1: sends the user id.
    void RequestAvailableMethods();
    /// Step 2: asks for the code over the chosen channel.
    void SendOtp();
    /// Step 3: sends the code.
    void ValidateOtp();
    /// Step 4: sends the new password twice.
    void SetNewPassword();

private:
    using Request = PolledRequest<thread_wrapper::jsonrequest_thread>;
    /// What a step does with its reply: the HTTP status (below 100: no reply) and the body.
    using ReplyHandler = void (PasswordResetDlg2::*)(int status, const std::string& body);

    void OnUserIdEnter(wxCommandEvent& event) override;
    void OnOtpEnter(wxCommandEvent& event) override;
    void OnNewPasswordEnter(wxCommandEvent& event) override;
    void OnNewPasswordEyeToggle(wxCommandEvent& event) override;
    void OnConfirmPasswordEnter(wxCommandEvent& event) override;
    void OnConfirmPasswordEyeToggle(wxCommandEvent& event) override;
    void OnSubmitClick(wxCommandEvent& event) override;
    void OnCloseClick(wxCommandEvent& event) override;

    void OnMethodsReply(int status, const std::string& body);
    void OnSendOtpReply(int status, const std::string& body);
    void OnValidateOtpReply(int status, const std::string& body);
    void OnNewPasswordReply(int status, const std::string& body);

    /// Sends a step's request unless its previous one is still out.
    /// false when nothing was sent.
    bool StartStep(Request& step, ReplyHandler onReply, const char* requestName, std::string body);
    void ShowPage(Page page, wxWindow* focus);
    void ShowNotice(const std::string& text, const std::string& caption = "");

    const Servers& m_Servers;
    const Session& m_Session;
    std::string m_UserId;
    std::string m_SessionToken;
    Request m_MethodsStep{PollMilliseconds};
    Request m_SendOtpStep{PollMilliseconds};
    Request m_ValidateOtpStep{PollMilliseconds};
    Request m_NewPasswordStep{PollMilliseconds};

    static constexpr int PollMilliseconds = 1000;
};
