/*
 * Ties the continue button to the consent box: each tick or untick switches the button, and the
 * click tests the box once more before ending.
 */
#include "products/funds/UserAgreement.h"

#include <wx/button.h>
#include <wx/checkbox.h>

UserAgreement::UserAgreement(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
    : UserAgreementUI(parent, wxID_ANY, title, pos, size)
{
    m_continueButton->Enable(false);
}

void UserAgreement::OnAgreeCheck(wxCommandEvent& event)
{
    m_continueButton->Enable(event.IsChecked());
}

void UserAgreement::OnContinueClick(wxCommandEvent& /*event*/)
{
    if (m_agreeCheck->IsChecked())
        EndWith(wxID_OK);
}
