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

/// Layout of the fund subscription dialog: the logo beside the fund's name
/// (18 pt bold) and manager; the rows "Net Asset Value:", "1 Year Return:",
/// "Total AUM:", "Nominal beli:" (the amount field, right-aligned),
/// "Estimasi Unit:", "RDN:" (the source account) and "Saldo:"; the terms,
/// the agreement box (clear) and "Beli" (disabled). The amount field's focus
/// loss, the box and "Beli" reach virtual handlers that skip; the destructor
/// unbinds them. GUI thread only.
class ReTIKOBuyDlgUI : public DialogBase
{
public:
    ReTIKOBuyDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);
    ~ReTIKOBuyDlgUI() override;

    wxBoxSizer* m_mainSizer = nullptr;
    wxStaticBitmap* m_logoBitmap = nullptr;
    wxStaticText* m_fundNameText = nullptr;
    wxStaticText* m_managerText = nullptr;
    wxStaticText* m_navCaption = nullptr;
    wxStaticText* m_navValue = nullptr;
    wxStaticText* m_returnCaption = nullptr;
    wxStaticText* m_returnValue = nullptr;
    wxStaticText* m_aumCaption = nullptr;
    wxStaticText* m_aumValue = nullptr;
    wxStaticText* m_amountCaption = nullptr;
    wxTextCtrl* m_amountText = nullptr;
    /// Why the amount shown is not the amount typed; hidden while it is.
    wxStaticText* m_amountNote = nullptr;
    wxStaticText* m_unitsCaption = nullptr;
    wxStaticText* m_unitsValue = nullptr;
    wxStaticText* m_accountCaption = nullptr;
    wxChoice* m_accountChoice = nullptr;
    wxStaticText* m_balanceCaption = nullptr;
    wxStaticText* m_balanceValue = nullptr;
    wxRichTextCtrl* m_termsText = nullptr;
    wxCheckBox* m_agreeCheck = nullptr;
    wxButton* m_buyButton = nullptr;

protected:
    virtual void OnAmountKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnAgreeCheck(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBuyClick(wxCommandEvent& event) { event.Skip(); }
};
