#pragma once

#include <locale>
#include <string>

#include <wx/string.h>

#include "products/eipo/EIPOOfferingUI.h"
#include "products/eipo/EIPOOrderEntry.h"

/// "Offering": one customer's order for one issuer in its offering, at the
/// fixed offer price. Submit checks the input and asks for the
/// confirmation; it ends with wxID_OK only once the customer sends there,
/// and the caller reads the answers (EIPOOrderEntry) and sends the order
/// (without the price). GUI thread only.
class EIPOOfferingDlg : public EIPOOfferingUI, public EIPOOrderEntry
{
public:
    EIPOOfferingDlg(const std::locale& numbers, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

protected:
    void ShowIpo(const EIPOIssuer& issuer) override;
    void OnVolumeKillFocus(wxFocusEvent& event) override;
    void OnAffiliatedHelp(wxCommandEvent& event) override;
    void OnBeneficialOwnerHelp(wxCommandEvent& event) override;
    void OnEmployeeHelp(wxCommandEvent& event) override;
    void OnTermsAndConditions(wxCommandEvent& event) override;
    void OnProspectusDClick(wxMouseEvent& event) override;
    void OnSummaryProspectusDClick(wxMouseEvent& event) override;
    void OnAdditionalInfoDClick(wxMouseEvent& event) override;
    void OnFinalInfoDClick(wxMouseEvent& event) override;
    void OnSubmit(wxCommandEvent& event) override;

    void UpdateTotal();
    bool CheckInput();

private:
    /// The offer price: the leading number of its text.
    double OfferPrice() const;
};
