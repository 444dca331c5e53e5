#pragma once

#include "ui/DialogBase.h"

class wxBitmapToggleButton;
class wxButton;
class wxRadioButton;
class wxSimplebook;
class wxStaticText;
class wxTextCtrl;

/// Layout of the forgotten-password wizard: a book of four pages without
/// tabs above "Submit" and "Close". Every event goes to a virtual handler
/// that by default skips it.
///
/// Pages: 0 user id; 1 the one-time-code channel; 2 the code (at most six
/// characters, with a hidden line under it for a refused code); 3 the new
/// password and its confirmation, masked, each with an eye toggle.
class PasswordResetDlg2UI : public DialogBase
{
public:
    enum Page
    {
        UserIdPage = 0,
        MethodPage = 1,
        OtpPage = 2,
        NewPasswordPage = 3,
    };

    PasswordResetDlg2UI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Reset Password",
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~PasswordResetDlg2UI() override;

protected:
    virtual void OnUserIdEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOtpEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewPasswordEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewPasswordEyeToggle(wxCommandEvent& event) { event.Skip(); }
    virtual void OnConfirmPasswordEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnConfirmPasswordEyeToggle(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSubmitClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCloseClick(wxCommandEvent& event) { event.Skip(); }

    wxSimplebook* m_Pages = nullptr;
    wxTextCtrl* m_UserIdText = nullptr;
    wxRadioButton* m_WhatsAppRadio = nullptr;
    wxRadioButton* m_SmsRadio = nullptr;
    wxTextCtrl* m_OtpText = nullptr;
    wxStaticText* m_WrongOtpText = nullptr;
    wxTextCtrl* m_NewPasswordText = nullptr;
    wxBitmapToggleButton* m_NewPasswordEye = nullptr;
    wxTextCtrl* m_ConfirmPasswordText = nullptr;
    wxBitmapToggleButton* m_ConfirmPasswordEye = nullptr;
    wxButton* m_SubmitButton = nullptr;
    wxButton* m_CloseButton = nullptr;

private:
    void BindHandlers(bool bind);
};
