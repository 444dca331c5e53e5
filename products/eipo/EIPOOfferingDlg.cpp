/*
 * Runs the order dialog for a fixed-price offering, joining the window layout to the order logic
 * of EIPOOrderEntry. SetIpo leads to ShowIpo, which writes the price into a label; the total, the
 * input check and Submit then parse the price back from that label.
 */
#include "products/eipo/EIPOOfferingDlg.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "ui/core/NumberText.h"
#include "ui/core/WebLink.h"

namespace
{
constexpr int kOfferingLogoSize = 128;
}

EIPOOfferingDlg::EIPOOfferingDlg(const std::locale& numbers, wxWindow* parent, wxWindowID id,
                                 const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : EIPOOfferingUI(parent, id, title, pos, size, style), EIPOOrderEntry(numbers)
{
    // EIPOOfferingUI is the first base, so the volume control already exists when the number field
    // takes it.
    ReadVolumeOf(m_Form, "Volume (Lots)");
    SetSendButtons({m_SubmitButton});
}

void EIPOOfferingDlg::ShowIpo(const EIPOIssuer& issuer)
{
    // Set before ShowIssuer, which fits the dialog to its contents, so a long price gets its room.
    m_OfferPrice->SetLabelText(wxString::FromUTF8(issuer.priceText));
    ShowIssuer(*this, m_Form, m_Issuer, issuer, kOfferingLogoSize);
}

double EIPOOfferingDlg::OfferPrice() const
{
    return ParseNumber(m_OfferPrice->GetLabelText().utf8_string(), m_Numbers);
}

void EIPOOfferingDlg::UpdateTotal()
{
    m_Form.UpdateTotal(OfferPrice(), m_Numbers);
}

bool EIPOOfferingDlg::CheckInput()
{
    return EIPOOrderEntry::CheckInput(m_Form, OfferPrice(), false);
}

void EIPOOfferingDlg::OnVolumeKillFocus(wxFocusEvent& event)
{
    UpdateTotal();
    // Skipping lets the text control finish its own focus handling.
    event.Skip();
}

void EIPOOfferingDlg::OnAffiliatedHelp(wxCommandEvent& /*event*/)
{
    m_Form.ShowHelp(EIPOOrderForm::Affiliated);
}

void EIPOOfferingDlg::OnBeneficialOwnerHelp(wxCommandEvent& /*event*/)
{
    m_Form.ShowHelp(EIPOOrderForm::BeneficialOwner);
}

void EIPOOfferingDlg::OnEmployeeHelp(wxCommandEvent& /*event*/)
{
    m_Form.ShowHelp(EIPOOrderForm::Employee);
}

void EIPOOfferingDlg::OnTermsAndConditions(wxCommandEvent& /*event*/)
{
    OpenTerms(this);
}

void EIPOOfferingDlg::OnProspectusDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_ProspectusLink);
}

void EIPOOfferingDlg::OnSummaryProspectusDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_SummaryProspectusLink);
}

void EIPOOfferingDlg::OnAdditionalInfoDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_AdditionalInfoLink);
}

void EIPOOfferingDlg::OnFinalInfoDClick(wxMouseEvent& /*event*/)
{
    OpenWebLink(m_FinalInfoLink);
}

void EIPOOfferingDlg::OnSubmit(wxCommandEvent& /*event*/)
{
    // Reaches the base's own check, not CheckInput above, so a rule added there would not apply on
    // Submit.
    Submit(*this, m_Form, OfferPrice(), false);
}
