#pragma once

#include "ui/DialogBase.h"

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

/// Layout of the exercise form (the class name is spelled so): the account,
/// the instrument and its price, the holding, the quantity with "Max", the
/// fee and total, the terms, the agreement box and Submit (disabled) and
/// Cancel. Handlers skip; the quantity's focus loss, "Max", the box,
/// Submit and Cancel reach them. The subclass gives the title.
class RighsRequestDlgUI : public DialogBase
{
public:
    RighsRequestDlgUI(wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    ~RighsRequestDlgUI() override;

    /// The terms, two paragraphs, as the form shows them.
    static const char* const TermsText;

    wxStaticText* m_AccountText = nullptr;
    wxStaticText* m_RightsText = nullptr;
    wxStaticText* m_ExPriceText = nullptr;
    wxStaticText* m_AvailableText = nullptr;
    wxTextCtrl* m_QtyCtrl = nullptr;
    wxButton* m_MaxButton = nullptr;
    wxStaticText* m_FeeText = nullptr;
    wxStaticText* m_TotalText = nullptr;
    wxTextCtrl* m_TermsCtrl = nullptr;
    wxCheckBox* m_AgreeBox = nullptr;
    wxButton* m_SubmitButton = nullptr;
    wxButton* m_CancelButton = nullptr;

protected:
    virtual void OnQtyKillFocus(wxFocusEvent& event) { event.Skip(); }
    virtual void OnMax(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAgree(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSubmit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClose(wxCommandEvent& event) { event.Skip(); }
};
