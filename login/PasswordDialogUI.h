#pragma once

#include "ui/DialogBase.h"

class CustomButton;
class wxBitmapToggleButton;
class wxStaticText;
class wxTextCtrl;

/// Layout of the change-of-password dialog: three masked fields with their
/// labels, one eye toggle beside them for all three, and the buttons
/// "Submit" (1000), "Clear" (1001) and "Cancel" (1002) sharing the width.
/// Every event goes to a virtual handler that by default skips it.
class PasswordDialogUI : public DialogBase
{
public:
    enum
    {
        ID_SUBMIT = 1000,
        ID_CLEAR = 1001,
        ID_CANCEL = 1002,
    };

    PasswordDialogUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Password Change",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~PasswordDialogUI() override;

protected:
    virtual void OnEyeToggle(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSubmitClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_OldPasswordLabel = nullptr;
    wxTextCtrl* m_OldPasswordText = nullptr;
    wxStaticText* m_NewPasswordLabel = nullptr;
    wxTextCtrl* m_NewPasswordText = nullptr;
    wxStaticText* m_ConfirmLabel = nullptr;
    wxTextCtrl* m_ConfirmText = nullptr;
    wxBitmapToggleButton* m_Eye = nullptr;
    CustomButton* m_SubmitButton = nullptr;
    CustomButton* m_ClearButton = nullptr;
    CustomButton* m_CancelButton = nullptr;

private:
    void BindHandlers(bool bind);
};
