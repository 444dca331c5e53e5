#pragma once

#include "ui/DialogBase.h"

class CustomButton;
class TIKOProAccountCombo;
class wxStaticText;
class wxTextCtrl;

/// Layout of the change of the trading PIN: the account picker (1000) and
/// three masked fields with their labels, then the buttons "Submit" (1001),
/// "Clear" (1002) and "Cancel" (1003), a third of the width each: without a
/// window manager there is no close box to cancel with. Every event goes to
/// a virtual handler that by default skips it.
class PINDialogUI : public DialogBase
{
public:
    enum
    {
        ID_ACCOUNT = 1000,
        ID_SUBMIT = 1001,
        ID_CLEAR = 1002,
        ID_CANCEL = 1003,
    };

    PINDialogUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~PINDialogUI() override;

protected:
    virtual void OnSubmitClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_AccountLabel = nullptr;
    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxStaticText* m_OldPinLabel = nullptr;
    wxTextCtrl* m_OldPinText = nullptr;
    wxStaticText* m_NewPinLabel = nullptr;
    wxTextCtrl* m_NewPinText = nullptr;
    wxStaticText* m_ConfirmLabel = nullptr;
    wxTextCtrl* m_ConfirmText = nullptr;
    CustomButton* m_SubmitButton = nullptr;
    CustomButton* m_ClearButton = nullptr;
    CustomButton* m_CancelButton = nullptr;

private:
    void BindHandlers(bool bind);
};
