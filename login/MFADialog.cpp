#include "login/MFADialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/simplebook.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/session/Session.h"
#include "login/core/DataServiceRequest.h"
#include "ui/ModalPrompt.h"
#include "ui/RequestReply.h"
#include "ui/core/WebLink.h"

namespace
{
enum Page
{
    RegisterPage = 0,
    MethodPage = 1,
    OtpPage = 2,
};

void Message(const char* text)
{
    ModalPrompt::ShowMessage(wxString::FromUTF8(text), wxMessageBoxCaptionStr);
}

void Message(const std::string& text)
{
    Message(text.c_str());
}

/// Replaces the whole content of `control` with the styled runs.
void WriteRich(wxRichTextCtrl& control, const MFAFlow::RichText& text, wxTextAttrAlignment alignment)
{
    control.Clear();
    control.BeginSuppressUndo();
    control.BeginParagraphSpacing(0, 0);
    control.BeginAlignment(alignment);
    for (const MFAFlow::TextRun& run : text)
    {
        control.BeginFontSize(run.points);
        if (run.bold)
            control.BeginBold();
        if (run.italic)
            control.BeginItalic();
        if (!run.link.empty())
        {
            control.BeginTextColour(*wxBLUE);
            control.BeginUnderline();
            control.BeginURL(wxString::FromUTF8(run.link));
        }
        // Each line break starts a new paragraph, which keeps the alignment;
        // the control drops empty paragraphs, so a blank line holds a space.
        wxString chunk = wxString::FromUTF8(run.text);
        chunk.Replace("\n\n", "\n \n");
        control.WriteText(chunk);
        if (!run.link.empty())
        {
            control.EndURL();
            control.EndUnderline();
            control.EndTextColour();
        }
        if (run.italic)
            control.EndItalic();
        if (run.bold)
            control.EndBold();
        control.EndFontSize();
    }
    control.EndAllStyles();
    control.EndSuppressUndo();
}
} // namespace

MFADialog::MFADialog(wxWindow* parent, TIKOProClass& engine, const MFAFlow::HelpContacts& help)
    : MFADialogUI(parent), m_Engine(engine)
{
    for (wxWindow* window :
         {static_cast<wxWindow*>(m_SmsBitmap), static_cast<wxWindow*>(m_SmsButton),
          static_cast<wxWindow*>(m_WhatsAppBitmap), static_cast<wxWindow*>(m_WhatsAppButton),
          static_cast<wxWindow*>(m_AuthenticatorAppBitmap), static_cast<wxWindow*>(m_AuthenticatorAppButton)})
        window->Hide();
    m_SmsButton->Disable();
    m_WhatsAppButton->Disable();
    m_AuthenticatorAppButton->Disable();
    // No request exists for an authenticator's codes: when the server offers
    // one the row says so instead of being a button that does nothing.
    m_AuthenticatorAppButton->SetToolTip(_("Authenticator apps are not offered here yet: please use SMS or "
                                           "WhatsApp."));
    m_TrustPanel->Hide();
    WriteRich(*m_HelpText, MFAFlow::HelpText(help.dataUpdateUrl, help.servicePhone),
              wxTEXT_ALIGNMENT_JUSTIFIED);
    Layout();
    Fit();
    FitReasonText();
    Bind(wxEVT_SHOW, &MFADialog::OnShow, this);
}

MFADialog::~MFADialog()
{
    for (wxTimer* timer : {&m_RegisterTimer, &m_CountdownTimer, &m_SmsSendTimer, &m_WhatsAppSendTimer,
                           &m_WhatsAppValidateTimer, &m_SmsValidateTimer})
        timer->Stop();
    // The workers' owners (OwnedRequest) cancel and join a running transfer.
}

int MFADialog::Run(wxWindow* parent, TIKOProClass& engine, const MFAFlow::HelpContacts& help)
{
    const Session& session = engine.GetSession();
    const Session::Device device = session.GetDevice();
    const Session::SecondFactor secondFactor = session.GetSecondFactor();
    MFADialog dialog(parent, engine, help);
    dialog.SetDevice(wxString::FromUTF8(device.m_DeviceModel), wxString::FromUTF8(device.m_OsVersion),
                     wxString::FromUTF8(device.m_DeviceGivenName));
    dialog.SetAvailableMethods(secondFactor.m_AvailableMethods);
    dialog.SetReason(wxString::FromUTF8(secondFactor.m_TwoFactorReason));
    dialog.SelectPage(session.GetState() == SessionState::SecondFactorDevice ? RegisterPage : MethodPage);
    return ModalPrompt::ShowModal(dialog);
}

void MFADialog::SetDevice(const wxString& model, const wxString& osVersion, const wxString& name)
{
    m_DeviceModelLabel->SetLabel(model);
    m_OsVersionLabel->SetLabel(osVersion);
    m_DeviceNameLabel->SetLabel(name);
    Layout();
}

void MFADialog::SetReason(const wxString& reason)
{
    const std::optional<MFAFlow::ReasonPage> page = MFAFlow::ReasonFor(reason.utf8_string());
    if (!page)
        return;
    m_TrustPanel->Show(page->showTrustBox);
    m_RegisterTitle->SetLabel("Device Wajib Terverifikasi");
    WriteRich(*m_ReasonText, page->text, wxTEXT_ALIGNMENT_JUSTIFIED);
    FitReasonText();
}

void MFADialog::FitReasonText()
{
    // The box keeps its width; its text is laid out at that width to learn
    // the height it needs, margins and border included.
    m_ReasonText->LayoutContent();
    const wxRichTextBuffer& buffer = m_ReasonText->GetBuffer();
    const int needed = buffer.GetCachedSize().y + buffer.GetTopMargin() + buffer.GetBottomMargin() +
                       m_ReasonText->GetSize().y - m_ReasonText->GetClientSize().y;
    const int others = GetSize().y - m_ReasonText->GetSize().y;
    const int display = wxDisplay(this).GetClientArea().height;
    const int height = std::max(std::min(needed, display - others), m_ReasonText->FromDIP(40));
    m_ReasonText->SetMinSize(wxSize(m_ReasonText->GetMinSize().x, height));
    Layout();
    Fit();
}

void MFADialog::OnShow(wxShowEvent& event)
{
    // Static boxes and labels know their true height only once the dialog
    // is on the screen; measured before, the page came out a few pixels
    // short and took them from the reason text.
    if (event.IsShown())
        FitReasonText();
    event.Skip();
}

void MFADialog::SetAvailableMethods(const std::string& methods)
{
    m_Methods = methods;
    const MFAFlow::Offer offer = MFAFlow::ParseMethods(methods);
    if (!offer.parsed)
    {
        Message(MFAFlow::kParseFailed);
        return;
    }
    // Rows already shown stay shown: a later list only adds.
    const auto showRow = [](bool offered, wxStaticBitmap* bitmap, wxButton* button)
    {
        if (!offered)
            return;
        bitmap->Show();
        button->Show();
        button->Enable();
    };
    showRow(offer.sms, m_SmsBitmap, m_SmsButton);
    showRow(offer.whatsApp, m_WhatsAppBitmap, m_WhatsAppButton);
    if (offer.authenticator)
    {
        m_AuthenticatorAppBitmap->Show();
        m_AuthenticatorAppButton->Show();
    }
    Layout();
    if (offer.Any())
        SelectPage(MethodPage);
}

void MFADialog::SelectPage(int page)
{
    m_Book->ChangeSelection(static_cast<size_t>(page));
    m_ResendButton->Disable();
}

void MFADialog::ShowOtpPage(int method, const std::string& phone, std::int64_t seconds)
{
    m_Book->ChangeSelection(OtpPage);
    m_OtpField->SetFocus();
    m_Method = static_cast<MFAFlow::Method>(method);
    WriteRich(*m_CodeSentText, MFAFlow::CodeSentText(phone), wxTEXT_ALIGNMENT_CENTRE);
    m_Countdown.Start(seconds);
    m_CountdownTimer.Start(1000);
    m_ResendButton->Disable();
    Layout();
    Refresh();
}

void MFADialog::LockSubmit()
{
    m_SubmitButton->Disable();
    if (m_EnterBound)
        BindOtpEnter(false);
    m_EnterBound = false;
}

void MFADialog::UnlockSubmit()
{
    m_SubmitButton->Enable();
    if (!m_EnterBound)
        BindOtpEnter(true);
    m_EnterBound = true;
}

bool MFADialog::Start(Worker& worker, wxTimer& timer, const char* request, const std::string& body)
{
    if (worker.GetState() != Worker::Idle)
        return false;
    PrepareDataServiceRequest(worker, m_Engine, request, body);
    if (!worker.Start() && worker.GetState() == Worker::Idle)
        return false;
    // A worker that could not start reports done with an error text; the
    // poll reads it like any failed transfer.
    timer.Start(100);
    return true;
}

void MFADialog::OnNextClick(wxCommandEvent&)
{
    if (m_TrustCheck->IsShown() && m_TrustCheck->IsChecked())
        Start(*m_RegisterWorker, m_RegisterTimer, "registerTrustedDevice",
              MFAFlow::TokenBody(m_Engine.GetSession().GetSecondFactor().m_AuthChallengeToken));
    else
        SelectPage(MethodPage);
}

void MFADialog::OnHelpTextUrl(wxTextUrlEvent& event)
{
    OpenWebLink(event.GetString().utf8_string());
}

void MFADialog::Send(MFAFlow::Method method)
{
    const bool sms = method == MFAFlow::Method::Sms;
    if (Start(sms ? *m_SmsSendWorker : *m_WhatsAppSendWorker, sms ? m_SmsSendTimer : m_WhatsAppSendTimer,
              sms ? "sendTwoFASMS" : "sendTwoFAWA",
              MFAFlow::TokenBody(m_Engine.GetSession().GetSecondFactor().m_AuthChallengeToken)))
        EnableMethods(false);
}

void MFADialog::EnableMethods(bool enable)
{
    m_SmsButton->Enable(enable);
    m_WhatsAppButton->Enable(enable);
}

void MFADialog::OnSmsClick(wxCommandEvent&)
{
    Send(MFAFlow::Method::Sms);
}

void MFADialog::OnWhatsAppClick(wxCommandEvent&)
{
    Send(MFAFlow::Method::WhatsApp);
}

void MFADialog::OnResendClick(wxCommandEvent&)
{
    if (m_Method != MFAFlow::Method::None)
        Send(m_Method);
}

void MFADialog::OnOtpEnter(wxCommandEvent&)
{
    Submit();
}

void MFADialog::OnSubmitClick(wxCommandEvent&)
{
    Submit();
}

void MFADialog::Submit()
{
    const std::string otp = m_OtpField->GetValue().utf8_string();
    if (otp.empty())
    {
        Message(MFAFlow::kEnterOtp);
        return;
    }
    Worker* worker = nullptr;
    wxTimer* timer = nullptr;
    const char* request = nullptr;
    if (m_Method == MFAFlow::Method::Sms)
    {
        worker = &m_SmsValidateWorker.Get();
        timer = &m_SmsValidateTimer;
        request = "validateTwoFASMS";
    }
    else if (m_Method == MFAFlow::Method::WhatsApp)
    {
        worker = &m_WhatsAppValidateWorker.Get();
        timer = &m_WhatsAppValidateTimer;
        request = "validateTwoFAWA";
    }
    if (worker == nullptr || worker->GetState() != Worker::Idle)
        return;
    LockSubmit();
    Start(*worker, *timer, request,
          MFAFlow::OtpBody(m_Engine.GetSession().GetSecondFactor().m_AuthChallengeToken, otp));
}

void MFADialog::OnCancelClick(wxCommandEvent&)
{
    ModalPrompt::EndDialog(*this, wxID_CANCEL);
}

void MFADialog::OnRegisterTimer(wxTimerEvent&)
{
    int status = 0;
    std::string body;
    if (!TakeRequestReply(*m_RegisterWorker, m_RegisterTimer, status, body))
        return;
    const MFAFlow::RegisterOutcome outcome = MFAFlow::ReadRegisterReply(body);
    if (!outcome.message.empty())
        Message(outcome.message);
    if (outcome.methods)
    {
        SetAvailableMethods(*outcome.methods);
        SelectPage(MethodPage);
    }
}

void MFADialog::HandleSendReply(Worker& worker, wxTimer& timer, MFAFlow::Method method)
{
    int status = 0;
    std::string body;
    if (!TakeRequestReply(worker, timer, status, body))
        return;
    const MFAFlow::SendOutcome outcome = MFAFlow::ReadSendReply(body, method);
    if (!outcome.message.empty())
        Message(outcome.message);
    if (outcome.showOtpPage)
        ShowOtpPage(static_cast<int>(method), outcome.phone, outcome.wait);
    if (outcome.reenable)
    {
        EnableMethods(true);
        UnlockSubmit();
    }
}

void MFADialog::OnSmsSendTimer(wxTimerEvent&)
{
    HandleSendReply(*m_SmsSendWorker, m_SmsSendTimer, MFAFlow::Method::Sms);
}

void MFADialog::OnWhatsAppSendTimer(wxTimerEvent&)
{
    HandleSendReply(*m_WhatsAppSendWorker, m_WhatsAppSendTimer, MFAFlow::Method::WhatsApp);
}

void MFADialog::HandleValidateReply(Worker& worker, wxTimer& timer)
{
    int status = 0;
    std::string body;
    if (!TakeRequestReply(worker, timer, status, body))
        return;
    const MFAFlow::ValidateOutcome outcome = MFAFlow::ReadValidateReply(status, body);
    if (outcome.accepted)
    {
        ModalPrompt::EndDialog(*this, wxID_OK);
        return;
    }
    Message(outcome.message);
    if (outcome.unlock)
        UnlockSubmit();
}

void MFADialog::OnSmsValidateTimer(wxTimerEvent&)
{
    HandleValidateReply(*m_SmsValidateWorker, m_SmsValidateTimer);
}

void MFADialog::OnWhatsAppValidateTimer(wxTimerEvent&)
{
    HandleValidateReply(*m_WhatsAppValidateWorker, m_WhatsAppValidateTimer);
}

void MFADialog::OnCountdownTimer(wxTimerEvent&)
{
    const MFAFlow::Countdown::Tick tick = m_Countdown.Next();
    if (tick.label)
        m_CountdownLabel->SetLabel(*tick.label);
    if (tick.finished)
    {
        m_ResendButton->Enable();
        m_CountdownTimer.Stop();
    }
}
