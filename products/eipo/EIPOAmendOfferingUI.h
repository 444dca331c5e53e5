#pragma once

#include "products/eipo/EIPOAmendRows.h"
#include "ui/DialogBase.h"

class wxStaticText;

/// Layout of the offering "Amend": "Ticker", "Company Name", "Account",
/// "Price (Rp)", "Old Vol(Lot)", "Vol (Lot)" (the field), "Total", then
/// "Submit" and "Close". The handlers' default bodies skip. Always id any
/// and the default dialog style.
class EIPOAmendOfferingUI : public DialogBase
{
public:
    EIPOAmendOfferingUI(wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);
    ~EIPOAmendOfferingUI() override;

    EIPOAmendRows m_Rows{this, 1};
    wxStaticText* m_Code = nullptr;
    wxStaticText* m_CompanyName = nullptr;
    wxStaticText* m_AccountValue = nullptr;
    wxStaticText* m_PriceValue = nullptr;
    wxStaticText* m_OldVolume = nullptr;
    wxStaticText* m_Total = nullptr;

protected:
    virtual void OnVolumeKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnSubmit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClose(wxCommandEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
