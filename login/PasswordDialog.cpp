/*
 * Lets the user change a password: checks the three fields, sends one request and ends the dialog
 * when the reply reports a change. A click on Submit leads to Submit(), which either shows the
 * first problem and moves the focus to its field or starts m_Request; the reply then arrives in
 * OnReply. The submit button is disabled from the start of the request until its reply has been
 * reported. The layout and the event bindings come from the base class.
 */
#include "login/PasswordDialog.h"

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "engine/session/Session.h"
#include "login/PasswordEye.h"
#include "login/core/DataServiceRequest.h"
#include "login/core/PasswordChange.h"
#include "platform/gtk/WindowCloseBox.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"

namespace
{
constexpr int PasswordPollMilliseconds = 100;

const wxColour DialogBackground(85, 85, 85);
const wxColour DialogText(240, 240, 240);
const wxColour ButtonFace(0, 0, 0);
const wxColour ButtonFocusFace(40, 40, 40);

// The result is UTF-8, so its length counts bytes, not characters: "é" takes two.
std::string Utf8(const wxTextCtrl* field)
{
    return field->GetValue().utf8_string();
}

void ShowMessage(wxWindow* parent, const std::string& text)
{
    ModalPrompt::ShowMessage(wxString::FromUTF8(text), wxMessageBoxCaptionStr, wxOK | wxCENTRE, parent);
}
} // namespace

// `forced` only takes wxCLOSE_BOX out of the style; the Cancel button works either way. The call
// queued at the end belongs to this dialog's event handler and is dropped if the dialog is
// destroyed before the event loop gets to it.
PasswordDialog::PasswordDialog(wxWindow* parent, const Servers& servers, const Session& session, bool forced,
                               wxWindowID id, const wxPoint& pos, const wxSize& size)
    : PasswordDialogUI(parent, id, "Password Change", pos, size,
                       forced ? wxCAPTION | wxSYSTEM_MENU : wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_Servers(servers), m_Session(session), m_Request(PasswordPollMilliseconds)
{
    ApplyTheme();
    // A forced dialog is made without the close box: the toolkit hands the
    // window manager the style's close box when it realises the window,
    // over a change made before. The change once the event loop runs keeps
    // the style and the window in step after that.
    CallAfter([this, forced] { SetCloseBoxShown(*this, !forced); });
}

// Runs after the base constructor has made the children. wxWidgets hands a parent's colours down
// only when a child is created, so labels and buttons are coloured one by one; the text fields
// keep their own colours.
void PasswordDialog::ApplyTheme()
{
    SetBackgroundColour(DialogBackground);
    SetForegroundColour(DialogText);
    for (wxStaticText* label : {m_OldPasswordLabel, m_NewPasswordLabel, m_ConfirmLabel})
    {
        label->SetBackgroundColour(DialogBackground);
        label->SetForegroundColour(DialogText);
    }
    for (CustomButton* button : {m_SubmitButton, m_ClearButton, m_CancelButton})
    {
        button->SetBackgroundColour(ButtonFace);
        button->SetForegroundColour(DialogText);
        button->FaceColour = ButtonFace;
        button->TextColour = DialogText;
        button->FocusFaceColour = ButtonFocusFace;
    }
}

void PasswordDialog::OnSubmitClick(wxCommandEvent& /*event*/)
{
    Submit();
}

void PasswordDialog::Submit()
{
    const std::string oldPassword = Utf8(m_OldPasswordText);
    const std::string newPassword = Utf8(m_NewPasswordText);
    // The check comes before the busy test, so bad input is reported even while a request is out.
    const PasswordChange::Problem problem =
        PasswordChange::Check(oldPassword, newPassword, Utf8(m_ConfirmText));
    if (!problem.Ok())
    {
        // The message is modal: the focus is set only after it closes, so that the user lands in
        // the field to correct.
        ShowMessage(this, problem.message);
        switch (problem.focus)
        {
        case PasswordChange::Field::Old:
            m_OldPasswordText->SetFocus();
            break;
        case PasswordChange::Field::New:
            m_NewPasswordText->SetFocus();
            break;
        case PasswordChange::Field::Confirm:
            m_ConfirmText->SetFocus();
            break;
        case PasswordChange::Field::None:
            break;
        }
        return;
    }
    // Backs up the disabled button: preparing m_Request again while it runs would disturb the
    // request in flight.
    if (m_Request.IsBusy())
        return;

    // Fills the request between Prepare and Start. The body is built from the strings read above,
    // so later edits in the fields do not alter what is sent.
    PrepareDataServiceRequest(m_Request.Prepare(), m_Servers, m_Session, "changePwd2",
                              PasswordChange::RequestBody(m_Session.GetUserId(), oldPassword, newPassword));
    m_Request.Start([this](int status, const std::string& body) { OnReply(status, body); });
    m_SubmitButton->Disable();
}

void PasswordDialog::OnReply(int status, const std::string& body)
{
    const PasswordChange::Outcome outcome = PasswordChange::ReadReply(status, body);
    for (const std::string& message : outcome.messages)
        ShowMessage(this, message);
    // Enabled after the messages and for either outcome, so a refused change can be corrected and
    // sent again.
    m_SubmitButton->Enable();
    if (outcome.changed)
        EndWith(wxID_OK);
}

// Empties the fields only; a request already out goes on and still ends in OnReply.
void PasswordDialog::OnClearClick(wxCommandEvent& /*event*/)
{
    for (wxTextCtrl* field : {m_OldPasswordText, m_NewPasswordText, m_ConfirmText})
        field->Clear();
}

void PasswordDialog::OnCancelClick(wxCommandEvent& /*event*/)
{
    Dismiss();
}

void PasswordDialog::OnEyeToggle(wxCommandEvent& /*event*/)
{
    PasswordEye::Apply(*m_Eye, {m_OldPasswordText, m_NewPasswordText, m_ConfirmText});
}
