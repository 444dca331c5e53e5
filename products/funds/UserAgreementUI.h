#pragma once

#include "ui/DialogBase.h"

class wxButton;
class wxCheckBox;
class wxStaticText;

/// Layout of the fund user agreement: the notice that a form follows, the
/// consent box (clear) and, below, "Lanjutkan" across the dialog. There is
/// no cancel button: the close box (and Esc) end the dialog with
/// wxID_CANCEL, as in every dialog, and "Lanjutkan" carries no standard id,
/// so Enter ends nothing. The box and the button reach virtual handlers
/// that skip; the destructor unbinds them. GUI thread only.
class UserAgreementUI : public DialogBase
{
public:
    UserAgreementUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);
    ~UserAgreementUI() override;

    wxStaticText* m_introText = nullptr;
    wxCheckBox* m_agreeCheck = nullptr;
    wxButton* m_continueButton = nullptr;

protected:
    virtual void OnAgreeCheck(wxCommandEvent& event) { event.Skip(); }
    virtual void OnContinueClick(wxCommandEvent& event) { event.Skip(); }
};
