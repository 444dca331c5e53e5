/*
 * Lets the user change an account's PIN. Submit checks the three entries, prepares the request
 * with the chosen account, wipes its PIN copies and hands over to a polled worker, whose answer
 * arrives in OnReply. A failed check keeps the dialog open for correction, while a server answer
 * closes it.
 */
#include "login/PINDialog.h"

#include <initializer_list>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/accounts/Accounts.h"
#include "engine/accounts/PinRequests.h"
#include "login/core/PinChange.h"
#include "transport/WipeSecret.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"

namespace
{
constexpr int PinChangePollMilliseconds = 100;
constexpr int PinChangePopupHeight = 60;

const wxColour PinDialogBackground(85, 85, 85);
const wxColour PinDialogText(240, 240, 240);
const wxColour PinButtonFace(0, 0, 0);
const wxColour PinButtonFocusFace(40, 40, 40);

void ShowPinMessage(wxWindow* parent, const char* text)
{
    ModalPrompt::ShowMessage(text, wxMessageBoxCaptionStr, wxOK | wxCENTRE, parent);
}
} // namespace

PINDialog::PINDialog(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                     wxWindowID id, const wxPoint& pos, const wxSize& size)
    : PINDialogUI(parent, id, _("Change PIN"), pos, size), m_Servers(servers), m_Session(session),
      m_Request(PinChangePollMilliseconds)
{
    m_AccountCombo->SetPopupMaxHeight(PinChangePopupHeight);
    // The picker works on the table inside `accounts` by address, so that object has to outlive
    // the dialog.
    m_AccountCombo->SetDataTable(&accounts.GetAccountTable());
    ApplyTheme();
}

void PINDialog::ApplyTheme()
{
    for (wxWindow* window :
         std::initializer_list<wxWindow*>{this, m_AccountLabel, m_OldPinLabel, m_NewPinLabel, m_ConfirmLabel})
    {
        window->SetBackgroundColour(PinDialogBackground);
        window->SetForegroundColour(PinDialogText);
    }
    for (CustomButton* button : {m_SubmitButton, m_ClearButton, m_CancelButton})
    {
        button->SetBackgroundColour(PinButtonFace);
        button->SetForegroundColour(PinDialogText);
        // The button's own colour fields are set besides the window colours, including a lighter
        // face for focus.
        button->FaceColour = PinButtonFace;
        button->TextColour = PinDialogText;
        button->FocusFaceColour = PinButtonFocusFace;
    }
}

void PINDialog::OnSubmitClick(wxCommandEvent& /*event*/)
{
    Submit();
}

void PINDialog::Submit()
{
    if (m_Request.IsBusy())
        return;
    // Not const, because the PINs inside are overwritten further down.
    PinChange::Checked checked =
        PinChange::Check(m_OldPinText->GetValue().utf8_string(), m_NewPinText->GetValue().utf8_string(),
                         m_ConfirmText->GetValue().utf8_string());
    if (!checked.Ok())
    {
        ShowPinMessage(this, checked.message.c_str());
        // Puts the cursor in the field at fault. The entries stay, so only that one needs
        // retyping.
        switch (checked.focus)
        {
        case PinChange::Field::Old:
            m_OldPinText->SetFocus();
            break;
        case PinChange::Field::New:
            m_NewPinText->SetFocus();
            break;
        case PinChange::Field::Confirm:
            m_ConfirmText->SetFocus();
            break;
        case PinChange::Field::None:
            break;
        }
        return;
    }

    PinRequests::PrepareChangePin(m_Request.Prepare(), m_Servers, m_Session,
                                  m_AccountCombo->GetValue().utf8_string(), checked.oldPin, checked.newPin);
    // Must follow PrepareChangePin, which still reads both PINs. Only the copies in `checked` are
    // wiped here, not the text fields.
    WipeSecret(checked.oldPin);
    WipeSecret(checked.newPin);
    m_Request.Start([this](int status, const std::string& body) { OnReply(status, body); });
    // Never enabled again, since both branches of OnReply end the dialog.
    m_SubmitButton->Disable();
}

// The message comes before EndWith, so the box still has an open dialog as its parent. Success
// needs both status 200 and a reply read as 1.
void PINDialog::OnReply(int status, const std::string& body)
{
    // A failed transfer's error text or a gateway's page may hold "true".
    if (status == 200 && PinRequests::ReadChangePinReply(body) == 1)
    {
        ShowPinMessage(this, "PIN Changed");
        EndWith(wxID_OK);
        return;
    }
    ShowPinMessage(this, "Failed to Change PIN");
    EndWith(wxID_CANCEL);
}

void PINDialog::OnCancelClick(wxCommandEvent& /*event*/)
{
    EndWith(wxID_CANCEL);
}

void PINDialog::OnClearClick(wxCommandEvent& /*event*/)
{
    // Empties the PIN fields only; the chosen account stays selected.
    for (wxTextCtrl* field : {m_OldPinText, m_NewPinText, m_ConfirmText})
        field->Clear();
}
