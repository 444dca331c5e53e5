/*
 * Leads a user through the reset of a forgotten password on four pages: user id, delivery method,
 * OTP and new password. Each page has a method that checks its input and calls StartStep, which
 * sends the request and names the handler for the reply; on success the handler shows the next
 * page or ends the dialog. The session token kept from the first reply goes into the three later
 * requests. StartStep disables the submit button, and ShowPage enables it for the page it opens.
 */
#include "login/PasswordResetDlg2.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/simplebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "login/PasswordEye.h"
#include "login/core/DataServiceRequest.h"
#include "login/core/PasswordReset.h"
#include "ui/ModalPrompt.h"

namespace
{
std::string FieldUtf8(const wxTextCtrl* field)
{
    return field->GetValue().utf8_string();
}
} // namespace

PasswordResetDlg2::PasswordResetDlg2(wxWindow* parent, const Servers& servers, const Session& session)
    : PasswordResetDlg2UI(parent), m_Servers(servers), m_Session(session)
{
}

void PasswordResetDlg2::RequestAvailableMethods()
{
    m_UserId = FieldUtf8(m_UserIdText);
    if (m_UserId.empty())
    {
        ShowNotice("Mohon masukan User Online Trading Anda", "Error");
        return;
    }
    StartStep(m_MethodsStep, &PasswordResetDlg2::OnMethodsReply, "forgotPassAvailableMethods",
              PasswordReset::MethodsBody(m_UserId));
}

void PasswordResetDlg2::SendOtp()
{
    // The later steps are tied together by the token, so without one there is nothing to continue
    // and the user has to start over.
    if (m_SessionToken.empty())
    {
        ShowNotice("Session Token is missing, Close this Dialog to Start Again", "Error");
        return;
    }
    // The label of the chosen radio button is itself the value sent, so rewording or translating a
    // label also changes the request.
    std::string method;
    if (m_WhatsAppRadio->GetValue())
        method = m_WhatsAppRadio->GetLabel().utf8_string();
    else if (m_SmsRadio->GetValue())
        method = m_SmsRadio->GetLabel().utf8_string();
    else
    {
        ShowNotice("No Methods Available, Close this Dialog to Start Again", "Error");
        return;
    }
    StartStep(m_SendOtpStep, &PasswordResetDlg2::OnSendOtpReply, "forgotPassSendOTP",
              PasswordReset::SendOtpBody(m_SessionToken, method));
}

void PasswordResetDlg2::ValidateOtp()
{
    const std::string otp = FieldUtf8(m_OtpText);
    if (otp.empty())
    {
        ShowNotice("Please Fill the required OTP", "Information");
        return;
    }
    // The old verdict is hidden only once a new request has started. If the step is still busy,
    // StartStep returns false and the verdict stays.
    if (StartStep(m_ValidateOtpStep, &PasswordResetDlg2::OnValidateOtpReply, "forgotPassValidateOTP",
                  PasswordReset::ValidateOtpBody(m_SessionToken, otp)))
    {
        // The verdict on an earlier code no longer applies.
        m_WrongOtpText->Hide();
        m_OtpText->GetParent()->Layout();
    }
}

void PasswordResetDlg2::SetNewPassword()
{
    const std::string password = FieldUtf8(m_NewPasswordText);
    const std::string confirmation = FieldUtf8(m_ConfirmPasswordText);
    // One notice covers an empty field and a mismatch. The comparison is exact, so "Abc1" and
    // "abc1" are refused.
    if (password.empty() || confirmation.empty() || password != confirmation)
    {
        ShowNotice("Please Fill The Password Appropriately", "Information");
        return;
    }
    StartStep(m_NewPasswordStep, &PasswordResetDlg2::OnNewPasswordReply, "forgotPassSetNewPassword",
              PasswordReset::NewPasswordBody(m_SessionToken, password, confirmation));
}

// Starts one step and returns true only if its request went out. Each step has its own Request, so
// the busy test concerns that step alone. The request must be prepared and filled before Start;
// `onReply` is a member pointer, kept in the callback and called on this dialog with the status
// and the reply.
bool PasswordResetDlg2::StartStep(Request& step, ReplyHandler onReply, const char* requestName,
                                  std::string body)
{
    if (step.IsBusy())
    {
        ShowNotice("Request In Progress, please wait...", "Information");
        return false;
    }
    PrepareDataServiceRequest(step.Prepare(), m_Servers, m_Session, requestName, std::move(body));
    step.Start([this, onReply](int status, const std::string& reply) { (this->*onReply)(status, reply); });
    m_SubmitButton->Disable();
    return true;
}

void PasswordResetDlg2::OnMethodsReply(int status, const std::string& body)
{
    const PasswordReset::MethodsOutcome outcome = PasswordReset::ReadMethodsReply(status, body);
    // Stored before the method page opens, because SendOtp reads it. A reply without a token
    // leaves the earlier value in place.
    if (outcome.hasSessionToken)
        m_SessionToken = outcome.sessionToken;
    if (outcome.showMethods)
    {
        if (outcome.whatsApp)
            m_WhatsAppRadio->Enable();
        if (outcome.sms)
            m_SmsRadio->Enable();
        // The radio buttons are enabled first, so the page appears with the offered methods ready.
        // The notices, which are modal, then come up over the new page.
        ShowPage(MethodPage, m_SubmitButton);
    }
    for (const PasswordReset::Notice& notice : outcome.notices)
        ShowNotice(notice.text, notice.caption);
    // Comes last so that the notices are read before the dialog goes. The code is wxID_CANCEL
    // because no password has been changed.
    if (outcome.close)
        EndWith(wxID_CANCEL);
}

// Only the status decides here; the body is not looked at.
void PasswordResetDlg2::OnSendOtpReply(int status, const std::string& /*body*/)
{
    if (PasswordReset::OtpSent(status))
        ShowPage(OtpPage, m_OtpText);
    else
        ShowNotice("Error When Trying to Send OTP");
}

void PasswordResetDlg2::OnValidateOtpReply(int status, const std::string& body)
{
    const PasswordReset::OtpOutcome outcome = PasswordReset::ReadValidateReply(status, body);
    // A valid code moves on at once, without going through the notices.
    if (outcome.valid)
    {
        ShowPage(NewPasswordPage, m_NewPasswordText);
        return;
    }
    for (const PasswordReset::Notice& notice : outcome.notices)
        ShowNotice(notice.text, notice.caption);
    // A wrong code is reported in the page instead of a message box. The new text can need a
    // different size, so the page is laid out again.
    if (!outcome.wrongCodeText.empty())
    {
        m_WrongOtpText->SetLabel(wxString::FromUTF8(outcome.wrongCodeText));
        m_WrongOtpText->Show();
        m_WrongOtpText->GetParent()->Layout();
    }
}

// Reports first, then acts: a change ends the dialog, and a failure that allows another try
// enables the submit button. With neither, the button stays disabled.
void PasswordResetDlg2::OnNewPasswordReply(int status, const std::string& body)
{
    const PasswordReset::NewPasswordOutcome outcome = PasswordReset::ReadNewPasswordReply(status, body);
    for (const PasswordReset::Notice& notice : outcome.notices)
        ShowNotice(notice.text, notice.caption);
    if (outcome.changed)
        EndWith(wxID_OK);
    else if (outcome.retry)
        m_SubmitButton->Enable();
}

// Switches the page without sending page-change events. The focus comes last because a hidden or
// disabled window cannot take it: the method page passes the submit button itself, which StartStep
// had disabled.
void PasswordResetDlg2::ShowPage(Page page, wxWindow* focus)
{
    m_Pages->ChangeSelection(page);
    Layout();
    m_SubmitButton->Enable();
    focus->SetFocus();
}

// An empty caption selects the standard message box caption.
void PasswordResetDlg2::ShowNotice(const std::string& text, const std::string& caption)
{
    ModalPrompt::ShowMessage(wxString::FromUTF8(text),
                             caption.empty() ? wxString(wxMessageBoxCaptionStr) : wxString::FromUTF8(caption),
                             wxOK | wxCENTRE, this);
}

// The Enter handlers act only while their own page is selected, so an event from a field on
// another page starts nothing.
void PasswordResetDlg2::OnUserIdEnter(wxCommandEvent& /*event*/)
{
    if (m_Pages->GetSelection() == UserIdPage)
        RequestAvailableMethods();
}

void PasswordResetDlg2::OnOtpEnter(wxCommandEvent& /*event*/)
{
    if (m_Pages->GetSelection() == OtpPage)
        ValidateOtp();
}

// Enter in the first password field only moves on to the confirmation; Enter there submits.
void PasswordResetDlg2::OnNewPasswordEnter(wxCommandEvent& /*event*/)
{
    if (m_Pages->GetSelection() == NewPasswordPage)
        m_ConfirmPasswordText->SetFocus();
}

void PasswordResetDlg2::OnConfirmPasswordEnter(wxCommandEvent& /*event*/)
{
    if (m_Pages->GetSelection() == NewPasswordPage)
        SetNewPassword();
}

// Each password field has its own eye here, so one can be revealed while the other stays masked.
void PasswordResetDlg2::OnNewPasswordEyeToggle(wxCommandEvent& /*event*/)
{
    PasswordEye::Apply(*m_NewPasswordEye, {m_NewPasswordText});
}

void PasswordResetDlg2::OnConfirmPasswordEyeToggle(wxCommandEvent& /*event*/)
{
    PasswordEye::Apply(*m_ConfirmPasswordEye, {m_ConfirmPasswordText});
}

// One button serves all pages, so the selected page picks the step. With no page selected the book
// reports wxNOT_FOUND, which falls to the default and does nothing.
void PasswordResetDlg2::OnSubmitClick(wxCommandEvent& /*event*/)
{
    switch (m_Pages->GetSelection())
    {
    case UserIdPage:
        RequestAvailableMethods();
        break;
    case MethodPage:
        SendOtp();
        break;
    case OtpPage:
        ValidateOtp();
        break;
    case NewPasswordPage:
        SetNewPassword();
        break;
    default:
        break;
    }
}

void PasswordResetDlg2::OnCloseClick(wxCommandEvent& /*event*/)
{
    Dismiss();
}
