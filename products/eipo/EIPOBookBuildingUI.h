#pragma once

#include "products/eipo/EIPOIssuerPane.h"
#include "products/eipo/EIPOOrderForm.h"
#include "ui/DialogBase.h"

class wxButton;
class wxChoice;
class wxStaticText;

/// Layout of "Book Building": the issuer's header, then the order column
/// (the account, "Book Price", "Volume (Lot)", "All Limit" and the room
/// beside it, "Total (Rp)", the declarations and the acknowledgement) beside
/// the issuer pane, two to one, and "Submit" across the bottom. The
/// handlers' default bodies skip. Always without a parent, id any and the
/// default dialog style.
class EIPOBookBuildingUI : public DialogBase
{
public:
    EIPOBookBuildingUI(wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);
    ~EIPOBookBuildingUI() override;

    EIPOOrderForm m_Form{this, EIPOOrderForm::BookBuildingNotes};
    EIPOIssuerPane m_Issuer;
    wxChoice* m_BookPrice = nullptr;
    wxButton* m_AllLimitButton = nullptr;
    wxStaticText* m_LimitText = nullptr;
    wxButton* m_SubmitButton = nullptr;

protected:
    virtual void OnPriceKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnVolumeKillFocus(wxFocusEvent& event) { event.Skip(); }
    /// The choice's selection: GTK does not report a choice's focus loss reliably.
    virtual void OnPriceChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAllLimit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAffiliatedHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBeneficialOwnerHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEmployeeHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTermsAndConditions(wxCommandEvent& event) { event.Skip(); }
    virtual void OnProspectusDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnSummaryProspectusDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnAdditionalInfoDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnFinalInfoDClick(wxMouseEvent& event) { event.Skip(); }
    virtual void OnSubmit(wxCommandEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
    template <class Layout>
    friend void LinkEIPOOrderHandlers(Layout* dialog, bool bind);
};
