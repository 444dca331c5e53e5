/*
 * Runs the second-factor step of a login as a conversation between dialog pages and server
 * requests. Run fills the dialog from the session, picks the first page and shows it modally. A
 * click sends a request through Start, and the reply handler named there decides what follows: a
 * message, another page, or controls enabled again. A successful send leads to ShowOtpPage, which
 * records the delivery method that Submit and "Resend" then use. An accepted code ends the dialog
 * with wxID_OK. Submitting is locked while a code is being checked, and "Resend" waits for the
 * countdown.
 */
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

#include "engine/session/Session.h"
#include "login/core/DataServiceRequest.h"
#include "ui/ModalPrompt.h"
#include "ui/core/WebLink.h"

namespace
{
// These values are positions in m_Book, so they must match the order in which MFADialogUI adds its
// pages. Reordering one side alone would open the wrong page.
enum Page
{
    RegisterPage = 0,
    MethodPage = 1,
    OtpPage = 2,
};

// Over the code dialog itself: a box over the login dialog brings that one
// to the front, and on a screen without a window manager nothing puts the
// code dialog back above it once the box is gone.
void Message(wxWindow* dialog, const char* text)
{
    ModalPrompt::ShowMessage(wxString::FromUTF8(text), wxMessageBoxCaptionStr, wxOK | wxCENTRE, dialog);
    dialog->Raise();
}

void Message(wxWindow* dialog, const std::string& text)
{
    Message(dialog, text.c_str());
}

/// Replaces the whole content of `control` with the styled runs.
void WriteRich(wxRichTextCtrl& control, const MFAFlow::RichText& text, wxTextAttrAlignment alignment)
{
    control.Clear();
    // Text written by the program is not an edit of the user's, so none of it should land in the
    // control's undo history.
    control.BeginSuppressUndo();
    control.BeginParagraphSpacing(0, 0);
    control.BeginAlignment(alignment);
    for (const MFAFlow::TextRun& run : text)
    {
        // The control keeps its styles on a stack. Each Begin call needs its End call under the
        // same condition and in reverse order, or one run's style would leak into the next.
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
    // Closes the alignment and the paragraph spacing, which stay open across all runs.
    control.EndAllStyles();
    control.EndSuppressUndo();
}
} // namespace

MFADialog::MFADialog(wxWindow* parent, const Servers& servers, const Session& session,
                     const MFAFlow::HelpContacts& help)
    : MFADialogUI(parent), m_Servers(servers), m_Session(session)
{
    // All three delivery rows start hidden and disabled, and SetAvailableMethods brings back those
    // the server offers. Picture and button are separate windows without a common panel, so both
    // have to be hidden.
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

int MFADialog::Run(wxWindow* parent, const Servers& servers, const Session& session,
                   const MFAFlow::HelpContacts& help)
{
    const Session::Device device = session.GetDevice();
    const Session::SecondFactor secondFactor = session.GetSecondFactor();
    MFADialog dialog(parent, servers, session, help);
    dialog.SetDevice(wxString::FromUTF8(device.m_DeviceModel), wxString::FromUTF8(device.m_OsVersion),
                     wxString::FromUTF8(device.m_DeviceGivenName));
    dialog.SetAvailableMethods(secondFactor.m_AvailableMethods);
    dialog.SetReason(wxString::FromUTF8(secondFactor.m_TwoFactorReason));
    // Must come after SetAvailableMethods, which itself moves to the method page when it finds an
    // offer. A device that still has to be registered would otherwise skip page 0.
    dialog.SelectPage(session.GetState() == SessionState::SecondFactorDevice ? RegisterPage : MethodPage);
    return dialog.ShowPrompt();
}

void MFADialog::SetDevice(const wxString& model, const wxString& osVersion, const wxString& name)
{
    m_DeviceModelLabel->SetLabel(model);
    m_OsVersionLabel->SetLabel(osVersion);
    m_DeviceNameLabel->SetLabel(name);
    Layout();
}

// Turns the server's reason code into page text through MFAFlow::ReasonFor. Without a matching
// page the title keeps its first wording and the trust panel stays as it was, which is hidden
// after construction.
void MFADialog::SetReason(const wxString& reason)
{
    const std::optional<MFAFlow::ReasonPage> page = MFAFlow::ReasonFor(reason.utf8_string());
    // Without a reason to tell, the reason box would stand as an empty white area.
    m_ReasonText->Show(page.has_value());
    if (!page)
    {
        Layout();
        Fit();
        return;
    }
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
    // GetCachedSize is filled by the LayoutContent call above, so the two must stay in this order.
    // The difference between outer and client height adds the border.
    const int needed = buffer.GetCachedSize().y + buffer.GetTopMargin() + buffer.GetBottomMargin() +
                       m_ReasonText->GetSize().y - m_ReasonText->GetClientSize().y;
    const int others = GetSize().y - m_ReasonText->GetSize().y;
    const int display = wxDisplay(this).GetClientArea().height;
    // Example at normal scaling: with a 700 high display area, a 600 high dialog and a 200 high
    // box, the others take 400 and leave 300. A text needing 450 gets 300 and scrolls, one needing
    // 250 gets 250, and one needing 20 gets the floor of 40.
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
    // Lets other handlers of the show event run as well.
    event.Skip();
}

// Shows the delivery rows named in the JSON text. An unreadable text gives a message and leaves
// rows and page untouched; a readable one without any offer changes no page either, so callers
// that need the method page select it themselves.
void MFADialog::SetAvailableMethods(const std::string& methods)
{
    m_Methods = methods;
    const MFAFlow::Offer offer = MFAFlow::ParseMethods(methods);
    if (!offer.parsed)
    {
        Message(this, MFAFlow::kParseFailed);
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
    // This row bypasses showRow because its button must stay disabled.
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
    // ChangeSelection, unlike SetSelection, sends no page-changing events.
    m_Book->ChangeSelection(static_cast<size_t>(page));
    m_ResendButton->Disable();
}

// Opens the code page after a successful send. `seconds` is the wait before "Resend" becomes
// available.
void MFADialog::ShowOtpPage(int method, const std::string& phone, std::int64_t seconds)
{
    m_Book->ChangeSelection(OtpPage);
    // Comes after the page change, since a field on a hidden page cannot take the focus.
    m_OtpField->SetFocus();
    // From here on Submit validates with, and "Resend" sends through, the method that delivered
    // this code.
    m_Method = static_cast<MFAFlow::Method>(method);
    WriteRich(*m_CodeSentText, MFAFlow::CodeSentText(phone), wxTEXT_ALIGNMENT_CENTRE);
    m_Countdown.Start(seconds);
    // One tick a second. Starting a running wxTimer restarts it, so a resend does not leave two
    // countdowns going.
    m_CountdownTimer.Start(1000);
    m_ResendButton->Disable();
    Layout();
    Refresh();
}

// Blocks both ways of submitting, the button and Enter in the code field. m_EnterBound keeps
// repeated calls harmless: a second lock has no binding to remove, and a second unlock would
// otherwise make one Enter submit twice.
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

// Common path of all requests here. The busy test comes before Prepare, so a call still out is not
// overwritten. The reply reaches `onReply` with the transfer status and the body.
bool MFADialog::Start(Request& worker, const char* request, const std::string& body, ReplyHandler onReply)
{
    if (worker.IsBusy())
        return false;
    PrepareDataServiceRequest(worker.Prepare(), m_Servers, m_Session, request, body);
    // A worker that could not start reports a failed transfer, read like any other.
    worker.Start([this, onReply](int status, const std::string& reply) { (this->*onReply)(status, reply); });
    return true;
}

std::string MFADialog::TokenBody() const
{
    return MFAFlow::TokenBody(m_Session.GetSecondFactor().m_AuthChallengeToken);
}

// With the trust box ticked, the page changes only when OnRegisterReply has read the answer; a
// further click while that request is out does nothing. Otherwise the user goes straight to the
// choice of method.
void MFADialog::OnNextClick(wxCommandEvent&)
{
    if (m_TrustCheck->IsShown() && m_TrustCheck->IsChecked())
        Start(m_RegisterWorker, "registerTrustedDevice", TokenBody(), &MFADialog::OnRegisterReply);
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
    // The buttons are disabled only if the request really went out. Both go, so that a second code
    // cannot be asked for through the other method meanwhile; OnSendReply enables them again when
    // the outcome says so.
    if (Start(sms ? m_SmsSendWorker : m_WhatsAppSendWorker, sms ? "sendTwoFASMS" : "sendTwoFAWA", TokenBody(),
              sms ? &MFADialog::OnSmsSendReply : &MFADialog::OnWhatsAppSendReply))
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

// Checks the typed code with the service that delivered it. An empty field is reported without a
// request, and before any code has been sent m_Method is None, so nothing happens.
void MFADialog::Submit()
{
    const std::string otp = m_OtpField->GetValue().utf8_string();
    if (otp.empty())
    {
        Message(this, MFAFlow::kEnterOtp);
        return;
    }
    Request* worker = nullptr;
    const char* request = nullptr;
    if (m_Method == MFAFlow::Method::Sms)
    {
        worker = &m_SmsValidateWorker;
        request = "validateTwoFASMS";
    }
    else if (m_Method == MFAFlow::Method::WhatsApp)
    {
        worker = &m_WhatsAppValidateWorker;
        request = "validateTwoFAWA";
    }
    // Has to precede LockSubmit: if Start refused a busy worker after the lock, no new call would
    // go out to answer for it. Start's result can therefore be ignored below.
    if (worker == nullptr || worker->IsBusy())
        return;
    LockSubmit();
    Start(*worker, request, MFAFlow::OtpBody(m_Session.GetSecondFactor().m_AuthChallengeToken, otp),
          &MFADialog::OnValidateReply);
}

void MFADialog::OnCancelClick(wxCommandEvent&)
{
    Dismiss();
}

void MFADialog::OnRegisterReply(int /*status*/, const std::string& body)
{
    const MFAFlow::RegisterOutcome outcome = MFAFlow::ReadRegisterReply(body);
    if (!outcome.message.empty())
        Message(this, outcome.message);
    if (outcome.methods)
    {
        // An empty or unreadable list leaves the page alone, so the method page is selected
        // explicitly afterwards.
        SetAvailableMethods(*outcome.methods);
        SelectPage(MethodPage);
    }
}

void MFADialog::OnSmsSendReply(int /*status*/, const std::string& body)
{
    OnSendReply(MFAFlow::Method::Sms, body);
}

void MFADialog::OnWhatsAppSendReply(int /*status*/, const std::string& body)
{
    OnSendReply(MFAFlow::Method::WhatsApp, body);
}

// Shared end of both send requests. The outcome's parts are independent: one reply may show a
// message, open the code page and enable the controls. The message comes first, so the code field
// gets the focus after the box has closed.
void MFADialog::OnSendReply(MFAFlow::Method method, const std::string& body)
{
    const MFAFlow::SendOutcome outcome = MFAFlow::ReadSendReply(body, method);
    if (!outcome.message.empty())
        Message(this, outcome.message);
    if (outcome.showOtpPage)
        ShowOtpPage(static_cast<int>(method), outcome.phone, outcome.wait);
    if (outcome.reenable)
    {
        EnableMethods(true);
        // A fresh code must be submittable even if an earlier check left submitting locked.
        UnlockSubmit();
    }
}

// Here the transfer status counts as well as the body. After a refusal, submitting stays locked
// while the message is up, and is released only if the outcome allows another try.
void MFADialog::OnValidateReply(int status, const std::string& body)
{
    const MFAFlow::ValidateOutcome outcome = MFAFlow::ReadValidateReply(status, body);
    if (outcome.accepted)
    {
        EndWith(wxID_OK);
        return;
    }
    Message(this, outcome.message);
    if (outcome.unlock)
        UnlockSubmit();
}

// Runs once a second while the countdown lasts. A tick without a label leaves the shown time as it
// is; the final one enables "Resend" and stops the timer.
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
