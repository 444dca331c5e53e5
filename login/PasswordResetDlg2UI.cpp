/*
 * Builds the four-page reset wizard and routes its control events to virtual handlers that a
 * derived dialog overrides. The constructor fills one page after another through AddPage, puts the
 * button row under the book, fits the dialog, and only then binds the events. BindHandlers holds
 * the one list of control, event and handler, used both to connect in the constructor and to
 * disconnect in the destructor. Nothing here moves between pages or reads what was typed; that is
 * left to the derived class, which works on the protected control pointers.
 */
#include "login/PasswordResetDlg2UI.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "login/PasswordEye.h"

namespace
{
constexpr int ResetGap = 8;
// Full width of the user id field in pixels. The other fields derive from it in whole numbers: 220
// / 2 = 110 for the code, 220 * 3 / 4 = 165 for each password.
constexpr int ResetFieldWidth = 220;

// Besides returning the page, points the caller's `sizer` at the new page's sizer, so whatever is
// added next lands on that page. Pages are appended, so the order of calls must match the Page
// enum.
wxPanel* AddPage(wxSimplebook* book, wxBoxSizer*& sizer)
{
    auto* page = new wxPanel(book);
    sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    book->AddPage(page, wxEmptyString);
    return page;
}

wxStaticText* AddCentredLabel(wxPanel* page, wxBoxSizer* sizer, const wxString& text)
{
    auto* label = new wxStaticText(page, wxID_ANY, text);
    // No gap below: the control that follows brings its own.
    sizer->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, ResetGap);
    return label;
}
} // namespace

PasswordResetDlg2UI::PasswordResetDlg2UI(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_Pages = new wxSimplebook(this);
    wxBoxSizer* sizer = nullptr;

    wxPanel* userPage = AddPage(m_Pages, sizer);
    // Stretch spacers above and below the content share the spare height, which keeps a small page
    // centred in a book sized for its largest page.
    sizer->AddStretchSpacer();
    AddCentredLabel(userPage, sizer, "Masukkan UserID Anda");
    // Without wxTE_PROCESS_ENTER the control sends no wxEVT_TEXT_ENTER, and OnUserIdEnter would
    // not run.
    m_UserIdText = new wxTextCtrl(userPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(ResetFieldWidth, -1), wxTE_PROCESS_ENTER);
    sizer->Add(m_UserIdText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, ResetGap);
    sizer->AddStretchSpacer();

    wxPanel* methodPage = AddPage(m_Pages, sizer);
    sizer->AddStretchSpacer();
    AddCentredLabel(methodPage, sizer, "Pilih Metode Verifikasi OTP");
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts the group and the SMS button, created next without it, joins, so choosing
    // one clears the other.
    m_WhatsAppRadio =
        new wxRadioButton(methodPage, wxID_ANY, "WhatsApp", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_SmsRadio = new wxRadioButton(methodPage, wxID_ANY, "SMS");
    m_WhatsAppRadio->SetValue(true);
    // Both channels start disabled, with WhatsApp preselected. This class does not enable them, so
    // a derived dialog has to do so before the user can choose.
    m_WhatsAppRadio->Disable();
    m_SmsRadio->Disable();
    radios->Add(m_WhatsAppRadio, 0, wxRIGHT, 2 * ResetGap);
    radios->Add(m_SmsRadio);
    sizer->Add(radios, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, ResetGap);
    sizer->AddStretchSpacer();

    wxPanel* otpPage = AddPage(m_Pages, sizer);
    sizer->AddStretchSpacer();
    AddCentredLabel(otpPage, sizer, "Masukkan kode OTP yang telah");
    // Second half of the sentence above, added without a border so that the two lines read as one
    // text.
    sizer->Add(new wxStaticText(otpPage, wxID_ANY, "dikirimkan melalui WA / SMS"), 0,
               wxALIGN_CENTER_HORIZONTAL);
    m_OtpText = new wxTextCtrl(otpPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                               wxSize(ResetFieldWidth / 2, -1), wxTE_PROCESS_ENTER | wxTE_CENTRE);
    // Limits the length only; letters can still be typed.
    m_OtpText->SetMaxLength(6);
    sizer->Add(m_OtpText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, ResetGap);
    m_WrongOtpText = new wxStaticText(otpPage, wxID_ANY, "Kode OTP tidak sesuai", wxDefaultPosition,
                                      wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_WrongOtpText->SetForegroundColour(wxColour(200, 0, 0));
    m_WrongOtpText->Hide();
    // The line appears without the dialog growing: its room is kept while hidden.
    sizer->Add(m_WrongOtpText, 0,
               wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM | wxRESERVE_SPACE_EVEN_IF_HIDDEN,
               ResetGap);
    sizer->AddStretchSpacer();

    wxPanel* passwordPage = AddPage(m_Pages, sizer);
    // The grid fills row by row, so each row must be added as label, field, eye. Only column 1,
    // the field, takes up extra width.
    auto* grid = new wxFlexGridSizer(2, 3, ResetGap, ResetGap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(passwordPage, wxID_ANY, "New Password:"), 0, wxALIGN_CENTER_VERTICAL);
    m_NewPasswordText =
        new wxTextCtrl(passwordPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                       wxSize(ResetFieldWidth * 3 / 4, -1), wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    grid->Add(m_NewPasswordText, 1, wxEXPAND);
    m_NewPasswordEye = PasswordEye::CreateToggle(passwordPage);
    grid->Add(m_NewPasswordEye, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(passwordPage, wxID_ANY, "Confirm Password:"), 0, wxALIGN_CENTER_VERTICAL);
    m_ConfirmPasswordText =
        new wxTextCtrl(passwordPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                       wxSize(ResetFieldWidth * 3 / 4, -1), wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    grid->Add(m_ConfirmPasswordText, 1, wxEXPAND);
    m_ConfirmPasswordEye = PasswordEye::CreateToggle(passwordPage);
    grid->Add(m_ConfirmPasswordEye, 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(grid, 0, wxEXPAND | wxALL, ResetGap);
    sizer->AddStretchSpacer();

    main->Add(m_Pages, 1, wxEXPAND | wxALL, ResetGap);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_SubmitButton = new wxButton(this, wxID_ANY, "Submit");
    m_CloseButton = new wxButton(this, wxID_ANY, "Close");
    buttons->Add(m_SubmitButton, 1, wxRIGHT, ResetGap);
    buttons->Add(m_CloseButton, 1);
    main->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, ResetGap);

    // Comes after all pages and buttons exist, since the book asks for the room of its largest
    // page. The fit replaces the `size` passed in.
    SetSizerAndFit(main);
    // Unlike SetSelection, ChangeSelection sends no page-change events.
    m_Pages->ChangeSelection(UserIdPage);
    Centre(wxBOTH);
    // Must stay last: it uses the control pointers set above.
    BindHandlers(true);
}

PasswordResetDlg2UI::~PasswordResetDlg2UI()
{
    // The controls are still alive here, as the base class destroys child windows later. Unbinding
    // now keeps a late event from reaching a handler of an object already partly destroyed.
    BindHandlers(false);
}

void PasswordResetDlg2UI::BindHandlers(bool bind)
{
    // Unbind finds a connection only by the same event type, handler and sink as Bind was given,
    // hence one helper for both. The handlers are virtual, so naming the base method still calls
    // the override.
    const auto connect = [bind](wxWindow* source, const auto& type, auto handler, PasswordResetDlg2UI* sink)
    {
        if (bind)
            source->Bind(type, handler, sink);
        else
            source->Unbind(type, handler, sink);
    };
    connect(m_UserIdText, wxEVT_TEXT_ENTER, &PasswordResetDlg2UI::OnUserIdEnter, this);
    connect(m_OtpText, wxEVT_TEXT_ENTER, &PasswordResetDlg2UI::OnOtpEnter, this);
    connect(m_NewPasswordText, wxEVT_TEXT_ENTER, &PasswordResetDlg2UI::OnNewPasswordEnter, this);
    connect(m_NewPasswordEye, wxEVT_TOGGLEBUTTON, &PasswordResetDlg2UI::OnNewPasswordEyeToggle, this);
    connect(m_ConfirmPasswordText, wxEVT_TEXT_ENTER, &PasswordResetDlg2UI::OnConfirmPasswordEnter, this);
    connect(m_ConfirmPasswordEye, wxEVT_TOGGLEBUTTON, &PasswordResetDlg2UI::OnConfirmPasswordEyeToggle, this);
    connect(m_SubmitButton, wxEVT_BUTTON, &PasswordResetDlg2UI::OnSubmitClick, this);
    connect(m_CloseButton, wxEVT_BUTTON, &PasswordResetDlg2UI::OnCloseClick, this);
}
