/*
 * Builds the agreement dialog from a notice, a consent box and a continue button, then sizes and
 * centres it and binds the two controls to virtual handlers. A derived class decides what a tick
 * or a click does.
 */
#include "products/funds/UserAgreementUI.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kUserAgreementBorder = 5;
} // namespace

UserAgreementUI::UserAgreementUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    m_introText =
        new wxStaticText(this, wxID_ANY,
                         wxString::FromUTF8("Sebelum melanjutkan ke halaman reksadana, silahkan Anda\n"
                                            "lengkapi formulir di halaman berikutnya\n"));
    // A width of -1 turns wrapping off, so the notice breaks only at its own line ends.
    m_introText->Wrap(-1);
    inner->Add(m_introText, 0, wxALL, kUserAgreementBorder);
    m_agreeCheck =
        new wxCheckBox(this, wxID_ANY,
                       wxString::FromUTF8("Saya menyetujui syarat dan ketentuan yang berlaku terkait\n"
                                          "transaksi reksadana"));
    inner->Add(m_agreeCheck, 0, wxALL, kUserAgreementBorder);
    // Spare height goes to the text and the box, which keeps the button at the bottom.
    outer->Add(inner, 1, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_continueButton = new wxButton(this, wxID_ANY, wxString::FromUTF8("Lanjutkan"));
    buttons->Add(m_continueButton, 1, wxALL, kUserAgreementBorder);
    outer->Add(buttons, 0, wxEXPAND, 0);
    SetSizer(outer);
    Layout();
    outer->Fit(this);
    Centre(wxBOTH);

    m_agreeCheck->Bind(wxEVT_CHECKBOX, &UserAgreementUI::OnAgreeCheck, this);
    m_continueButton->Bind(wxEVT_BUTTON, &UserAgreementUI::OnContinueClick, this);
}

UserAgreementUI::~UserAgreementUI()
{
    // The controls outlive this body, so the pointers are still valid, and no event can reach the
    // handlers afterwards.
    m_agreeCheck->Unbind(wxEVT_CHECKBOX, &UserAgreementUI::OnAgreeCheck, this);
    m_continueButton->Unbind(wxEVT_BUTTON, &UserAgreementUI::OnContinueClick, this);
}
