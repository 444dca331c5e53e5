#pragma once

#include "products/eipo/EIPOAmendRows.h"
#include "ui/DialogBase.h"

class wxButton;
class wxChoice;
class wxStaticText;

/// Layout of the book-building "Amend": "Code", "Company Name", "Account",
/// "Old Price(Rp)", "Old Vol(Lot)", "New Price(Rp)" (a choice), "New Vol
/// (Lot)" with "All Limit" and the amount available, "Total", then "Submit"
/// and "Close". The handlers' default bodies skip. Always id any and the
/// default dialog style.
class EIPOAmendBookBuildingUI : public DialogBase
{
public:
    EIPOAmendBookBuildingUI(wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxDEFAULT_DIALOG_STYLE);
    ~EIPOAmendBookBuildingUI() override;

    EIPOAmendRows m_Rows{this, 3};
    wxStaticText* m_Code = nullptr;
    wxStaticText* m_CompanyName = nullptr;
    wxStaticText* m_AccountValue = nullptr;
    wxStaticText* m_OldPrice = nullptr;
    wxStaticText* m_OldVolume = nullptr;
    wxChoice* m_PriceChoice = nullptr;
    wxButton* m_AllLimitButton = nullptr;
    wxStaticText* m_LimitText = nullptr;
    wxStaticText* m_Total = nullptr;

protected:
    virtual void OnPriceKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnPriceChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVolumeKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnAllLimit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSubmit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClose(wxCommandEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
