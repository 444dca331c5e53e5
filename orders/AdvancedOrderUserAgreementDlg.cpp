/*
 * Puts the terms to the customer as a yes-or-no question. Ask builds the dialog on the stack,
 * fills the page, centres it and blocks in the modal prompt; a result other than wxID_OK counts as
 * a refusal. Meanwhile the tick box drives the Continue button, and both buttons end the prompt.
 */
#include "orders/AdvancedOrderUserAgreementDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>

#include "orders/core/AdvancedOrderTerms.h"
#include "ui/core/WebLink.h"

namespace
{
constexpr int TermsPoints = 12;
} // namespace

void AdvancedOrderUserAgreementDlg::SetPage(const std::string& page)
{
    // The fonts go in before the page, so the text is laid out with them from the start.
    m_Html->SetStandardFonts(TermsPoints, "Arial");
    m_Html->SetPage(wxString::FromUTF8(page));
    m_Html->Refresh();
}

bool AdvancedOrderUserAgreementDlg::Ask(wxWindow& parent, const std::string& tradingGuidelinesUrl,
                                        const std::string& userManualUrl)
{
    AdvancedOrderUserAgreementDlg prompt(&parent, wxID_ANY, wxEmptyString);
    prompt.SetPage(AdvancedOrderTerms::Page(tradingGuidelinesUrl, userManualUrl));
    prompt.CentreOnParent(wxBOTH);
    return prompt.ShowPrompt() == wxID_OK;
}

void AdvancedOrderUserAgreementDlg::OnHtmlLinkClicked(wxHtmlLinkEvent& event)
{
    // Handled, not skipped: the page itself never follows the link.
    OpenWebLink(event.GetLinkInfo().GetHref().utf8_string());
}

void AdvancedOrderUserAgreementDlg::OnAgreeCheck(wxCommandEvent&)
{
    m_ContinueButton->Enable(m_AgreeCheck->IsChecked());
}

void AdvancedOrderUserAgreementDlg::OnContinueClick(wxCommandEvent&)
{
    // The tick is tested again here, so wxID_OK depends on the box itself and not on the button's
    // state.
    if (m_AgreeCheck->IsChecked())
        EndWith(wxID_OK);
}

void AdvancedOrderUserAgreementDlg::OnCancelClick(wxCommandEvent&)
{
    Dismiss();
}
