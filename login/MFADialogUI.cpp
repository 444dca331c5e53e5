/*
 * Builds the controls of the second-factor dialog and connects their events to virtual handlers.
 * The constructor stacks three pages in a book without tabs, puts "Cancel" below it, and binds the
 * buttons, links, Enter key and countdown timer. The bindings name the base class's methods, but
 * virtual dispatch takes them to a derived class's overrides. The defaults here merely skip the
 * event. MFADialog fills the pages, switches between them and adjusts sizes through the protected
 * members.
 */
#include "login/MFADialogUI.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "login/MFABitmaps.h"

namespace
{
// Makes a bold label in the default face at the given point size. The style centres lines within
// the label; centring the label on the page is left to the caller's sizer flags.
wxStaticText* Heading(wxWindow* parent, const wxString& text, int points)
{
    auto* label =
        new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    label->SetFont(wxFontInfo(points).Bold());
    return label;
}

// Read-only applies to the user: the program can still write into the control. `minimum` is set
// again as the minimum size so that the sizer cannot squeeze the box below it; MFADialog later
// changes that height for the reason text.
wxRichTextCtrl* ReadOnlyText(wxWindow* parent, const wxSize& minimum, long extraStyle)
{
    auto* text = new wxRichTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, minimum,
                                    wxRE_MULTILINE | wxRE_READONLY | wxBORDER_NONE | extraStyle);
    text->SetMinSize(minimum);
    return text;
}

/// A 64 x 64 picture left of a left-aligned button with a two-line label.
void MethodRow(wxWindow* page, wxSizer* sizer, const wxBitmap& picture, const wxString& label,
               wxStaticBitmap*& bitmap, wxButton*& button)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Both windows go back through the reference parameters, because the dialog has to show and
    // hide them one by one.
    bitmap = new wxStaticBitmap(page, wxID_ANY, picture, wxDefaultPosition, wxSize(64, 64));
    button = new wxButton(page, wxID_ANY, label, wxDefaultPosition, wxSize(-1, 64), wxBU_LEFT);
    row->Add(bitmap, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    // The button takes whatever width is left. In a row 500 wide, the picture and its gap use 64 +
    // 10 = 74, which leaves 426.
    row->Add(button, 1, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
}
} // namespace

// Windows belong to their parent window and sizers to the window they are set on, so nothing
// created here is deleted by hand. The order of the AddPage calls fixes the page numbers that
// MFADialog selects by.
MFADialogUI::MFADialogUI(wxWindow* parent)
    : DialogBase(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_Book = new wxSimplebook(this, wxID_ANY);

    // Page 0: device registration.
    auto* register_page = new wxPanel(m_Book);
    auto* page0 = new wxBoxSizer(wxVERTICAL);
    m_RegisterTitle = Heading(register_page, "Register New Device", 14);
    page0->Add(m_RegisterTitle, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
    m_ReasonText = ReadOnlyText(register_page, wxSize(500, 200), 0);
    // Proportion 1 gives the spare height of the page to this text, while the other rows keep
    // their natural height.
    page0->Add(m_ReasonText, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* device = new wxStaticBoxSizer(wxVERTICAL, register_page, wxEmptyString);
    // Controls inside a wxStaticBoxSizer have the static box as parent, not the page, so that they
    // are its children and not siblings it could cover.
    device->Add(new wxStaticText(device->GetStaticBox(), wxID_ANY, "Current Device"), 0, wxBOTTOM, 4);
    m_DeviceModelLabel = new wxStaticText(device->GetStaticBox(), wxID_ANY, wxEmptyString);
    m_OsVersionLabel = new wxStaticText(device->GetStaticBox(), wxID_ANY, wxEmptyString);
    m_DeviceNameLabel = new wxStaticText(device->GetStaticBox(), wxID_ANY, wxEmptyString);
    device->Add(m_DeviceModelLabel);
    device->Add(m_OsVersionLabel);
    device->Add(m_DeviceNameLabel);
    page0->Add(device, 0, wxEXPAND | wxALL, 8);
    // A panel of its own lets the whole trust box, frame included, be shown or hidden in one call.
    m_TrustPanel = new wxPanel(register_page);
    auto* trust = new wxStaticBoxSizer(wxVERTICAL, m_TrustPanel, "Hanya untuk perangkat pribadi");
    m_TrustCheck = new wxCheckBox(trust->GetStaticBox(), wxID_ANY, "Daftarkan sebagai perangkat tepercaya");
    trust->Add(m_TrustCheck, 0, wxALL, 4);
    m_TrustPanel->SetSizer(trust);
    page0->Add(m_TrustPanel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    m_NextButton = new wxButton(register_page, wxID_ANY, "Next");
    page0->Add(m_NextButton, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    register_page->SetSizer(page0);
    m_Book->AddPage(register_page, wxEmptyString);

    // Page 1: delivery method.
    auto* method_page = new wxPanel(m_Book);
    auto* page1 = new wxBoxSizer(wxVERTICAL);
    page1->Add(Heading(method_page, "Pilih Opsi Pengiriman", 14), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 8);
    page1->Add(Heading(method_page, "Select delivery option", 12), 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM,
               8);
    m_HelpText = ReadOnlyText(method_page, wxSize(500, 150), wxTE_AUTO_URL);
    page1->Add(m_HelpText, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    MethodRow(method_page, page1, SmsBitmap(), "SMS\nSend Code via SMS you your phone number", m_SmsBitmap,
              m_SmsButton);
    MethodRow(method_page, page1, WhatsAppBitmap(), "WhatsApp\nSend Code via WhatsApp to your phone number",
              m_WhatsAppBitmap, m_WhatsAppButton);
    // This button gets no binding further down; MFADialog keeps it disabled and explains why in
    // its tooltip.
    MethodRow(method_page, page1, AuthenticatorAppBitmap(),
              "Authenticator App\nUse Google Authenticator or similar app", m_AuthenticatorAppBitmap,
              m_AuthenticatorAppButton);
    method_page->SetSizer(page1);
    m_Book->AddPage(method_page, wxEmptyString);

    // Page 2: verification.
    auto* otp_page = new wxPanel(m_Book);
    auto* page2 = new wxBoxSizer(wxVERTICAL);
    page2->Add(Heading(otp_page, "Two-Factor Verification", 14), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
    m_CodeSentText = ReadOnlyText(otp_page, wxSize(500, 150), wxTE_AUTO_URL);
    page2->Add(m_CodeSentText, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* entry = new wxStaticBoxSizer(wxVERTICAL, otp_page, wxEmptyString);
    wxWindow* box = entry->GetStaticBox();
    entry->Add(Heading(box, "Masukan 6 Digit Kode Autentikasi", 12), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 4);
    entry->Add(new wxStaticText(box, wxID_ANY, "Enter 6 Digit Autentication Code", wxDefaultPosition,
                                wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
               0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 6);
    // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter could not
    // submit the code.
    m_OtpField =
        new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    entry->Add(m_OtpField, 0, wxEXPAND | wxALL, 4);
    m_SubmitButton = new wxButton(box, wxID_ANY, "Submit");
    entry->Add(m_SubmitButton, 0, wxEXPAND | wxALL, 4);
    auto* resend = new wxBoxSizer(wxHORIZONTAL);
    resend->Add(new wxStaticText(box, wxID_ANY, "Didn't receive code? Resend in"), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Stands until the first countdown tick that carries a label.
    m_CountdownLabel = new wxStaticText(box, wxID_ANY, "00:00:00");
    resend->Add(m_CountdownLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_ResendButton = new wxButton(box, wxID_ANY, "Resend");
    // Starts disabled, since there is nothing to resend before a first code; the end of the
    // countdown enables it.
    m_ResendButton->Disable();
    resend->Add(m_ResendButton, 0, wxALIGN_CENTER_VERTICAL);
    entry->Add(resend, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    page2->Add(entry, 0, wxEXPAND | wxALL, 8);
    otp_page->SetSizer(page2);
    m_Book->AddPage(otp_page, wxEmptyString);

    top->Add(m_Book, 1, wxEXPAND);
    // A child of the dialog and not of a page, so it stays visible whichever page is selected.
    // wxID_CANCEL is also the button id that wxDialog looks for on Esc by default.
    m_CancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    top->Add(m_CancelButton, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Centring needs the final size, so it follows the fit.
    Centre();

    // SetOwner directs the ticks to this dialog and gives the timer a new id, so the binding with
    // GetId below has to come after it.
    m_CountdownTimer.SetOwner(this);

    m_NextButton->Bind(wxEVT_BUTTON, &MFADialogUI::OnNextClick, this);
    m_HelpText->Bind(wxEVT_TEXT_URL, &MFADialogUI::OnHelpTextUrl, this);
    m_SmsButton->Bind(wxEVT_BUTTON, &MFADialogUI::OnSmsClick, this);
    m_WhatsAppButton->Bind(wxEVT_BUTTON, &MFADialogUI::OnWhatsAppClick, this);
    m_CodeSentText->Bind(wxEVT_TEXT_URL, &MFADialogUI::OnCodeSentTextUrl, this);
    // This first binding is why MFADialog's m_EnterBound starts as true. Dropping it here would
    // leave Enter dead until a lock and unlock had passed.
    m_OtpField->Bind(wxEVT_TEXT_ENTER, &MFADialogUI::OnOtpEnter, this);
    m_SubmitButton->Bind(wxEVT_BUTTON, &MFADialogUI::OnSubmitClick, this);
    m_ResendButton->Bind(wxEVT_BUTTON, &MFADialogUI::OnResendClick, this);
    m_CancelButton->Bind(wxEVT_BUTTON, &MFADialogUI::OnCancelClick, this);
    Bind(wxEVT_TIMER, &MFADialogUI::OnCountdownTimer, this, m_CountdownTimer.GetId());
}

MFADialogUI::~MFADialogUI() = default;

// Unbind finds its entry by event type, method and object, so its arguments must stay the same as
// those of the Bind calls. The caller keeps track of the current state; binding twice would run
// the handler twice.
void MFADialogUI::BindOtpEnter(bool bind)
{
    if (bind)
        m_OtpField->Bind(wxEVT_TEXT_ENTER, &MFADialogUI::OnOtpEnter, this);
    else
        m_OtpField->Unbind(wxEVT_TEXT_ENTER, &MFADialogUI::OnOtpEnter, this);
}

// Like the other defaults below, passes the event on so that wxWidgets continues its own
// processing. An override that does not call Skip ends the processing there.
void MFADialogUI::OnNextClick(wxCommandEvent& event)
{
    event.Skip();
}
void MFADialogUI::OnHelpTextUrl(wxTextUrlEvent& event)
{
    event.Skip();
}
void MFADialogUI::OnSmsClick(wxCommandEvent& event)
{
    event.Skip();
}
void MFADialogUI::OnWhatsAppClick(wxCommandEvent& event)
{
    event.Skip();
}
void MFADialogUI::OnCodeSentTextUrl(wxTextUrlEvent& event)
{
    event.Skip();
}
void MFADialogUI::OnOtpEnter(wxCommandEvent& event)
{
    event.Skip();
}
void MFADialogUI::OnSubmitClick(wxCommandEvent& event)
{
    event.Skip();
}
void MFADialogUI::OnResendClick(wxCommandEvent& event)
{
    event.Skip();
}
// Skipping matters here: it leaves a click on "Cancel" to the dialog's standard handling when no
// derived class takes it over.
void MFADialogUI::OnCancelClick(wxCommandEvent& event)
{
    event.Skip();
}
void MFADialogUI::OnCountdownTimer(wxTimerEvent& event)
{
    event.Skip();
}
