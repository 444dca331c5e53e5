#pragma once

#include "products/eipo/EIPOIssuerPane.h"
#include "products/eipo/EIPOOrderForm.h"
#include "ui/DialogBase.h"

class wxButton;
class wxStaticText;

/// Layout of "Offering": the issuer's header, then the order column (the
/// account, the fixed "Offer Price", "Volume (Lots)", "Total (Rp)", the
/// declarations and the acknowledgement) beside the issuer pane, two to
/// one, and "Submit" across the bottom. The handlers' default bodies skip.
/// Always without a parent, id any and the default dialog style.
class EIPOOfferingUI : public DialogBase
{
public:
    EIPOOfferingUI(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);
    ~EIPOOfferingUI() override;

    EIPOOrderForm m_Form{this, EIPOOrderForm::OfferingNotes};
    EIPOIssuerPane m_Issuer;
    wxStaticText* m_OfferPrice = nullptr;
    wxButton* m_SubmitButton = nullptr;

protected:
    virtual void OnVolumeKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnAffiliatedHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBeneficialOwnerHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEmployeeHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTermsAndConditions(wxCommandEvent& event) { event.Skip(); }
    virtual void OnProspectusDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnSummaryProspectusDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnAdditionalInfoDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnFinalInfoDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnSubmit(wxCommandEvent& event) { event.Skip(); }

    template <class Layout>
    friend void LinkEIPOOrderHandlers(Layout* dialog, bool bind);
};
