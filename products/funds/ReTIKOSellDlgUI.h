#pragma once

#include "ui/DialogBase.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRichTextCtrl;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

/// Layout of the fund redemption dialog: the logo beside the fund's name
/// (18 pt bold) and manager; the rows "Net Asset Value:", "Unit Dimiliki:",
/// "Unit Dijual:" (the units field, right-aligned), the buttons "25%",
/// "50%", "75%" and "100%", "Total Jual" and "Pilih RDN:" (the destination
/// account); the terms, the agreement box (clear) and "Jual" (disabled)
/// across the dialog. The units field's focus loss, the four buttons, the
/// box and "Jual" reach virtual handlers that skip; the destructor unbinds
/// them. GUI thread only.
class ReTIKOSellDlgUI : public DialogBase
{
public:
    ReTIKOSellDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);
    ~ReTIKOSellDlgUI() override;

    wxBoxSizer* m_mainSizer = nullptr;
    wxStaticBitmap* m_logoBitmap = nullptr;
    wxStaticText* m_fundNameText = nullptr;
    wxStaticText* m_managerText = nullptr;
    wxStaticText* m_navCaption = nullptr;
    wxStaticText* m_navValue = nullptr;
    wxStaticText* m_unitsOwnedCaption = nullptr;
    wxStaticText* m_unitsOwnedValue = nullptr;
    wxStaticText* m_unitsCaption = nullptr;
    wxTextCtrl* m_unitsText = nullptr;
    wxButton* m_percent25Button = nullptr;
    wxButton* m_percent50Button = nullptr;
    wxButton* m_percent75Button = nullptr;
    wxButton* m_percent100Button = nullptr;
    wxStaticText* m_totalCaption = nullptr;
    wxStaticText* m_totalValue = nullptr;
    wxStaticText* m_accountCaption = nullptr;
    wxChoice* m_accountChoice = nullptr;
    wxRichTextCtrl* m_termsText = nullptr;
    wxCheckBox* m_agreeCheck = nullptr;
    wxButton* m_sellButton = nullptr;

protected:
    virtual void OnUnitsKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnPercent25Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPercent50Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPercent75Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPercent100Click(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAgreeCheck(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSellClick(wxCommandEvent& event) { event.Skip(); }
};
