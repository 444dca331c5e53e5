#pragma once

#include <wx/font.h>
#include <wx/timer.h>

#include "ui/DialogBase.h"

class CustomButton;
class wxBitmapToggleButton;
class wxGenericStaticBitmap;
class wxSizerItem;
class wxTextCtrl;

/// Layout of the login dialog: borderless, 960 x 600, painted by its owner.
/// The banner picture fills the left part; the right column holds, top to
/// bottom, the header area ("User Login" is painted there), the user-name
/// field, the password field with its eye toggle, the area of the painted
/// idle-logout check box, "Login" and "Cancel", the area of the three painted
/// server choices, "Settings", "Forgot Password", the area of the painted
/// version, and a hidden text box for the log. The painted areas are spacers;
/// their sizer items give their rectangles.
///
/// Every event goes to a virtual handler that by default skips it; the
/// destructor disconnects exactly what the constructor connected. The three
/// timers are owned here and only started by the owner.
class LoginDialog3UI : public DialogBase
{
public:
    enum TimerId
    {
        BannerTimerId = 1000,
        LauncherTimerId = 1001,
        AutoLoginTimerId = 1003,
    };

    LoginDialog3UI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Login to TIKO Pro",
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(960, 600),
                   long style = wxNO_BORDER | wxCLIP_CHILDREN);
    ~LoginDialog3UI() override;

protected:
    /// Tahoma 9 pt, or the system's GUI font at 9 pt where there is no Tahoma.
    static wxFont DialogFont(bool bold);

    virtual void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    virtual void OnLeftUp(wxMouseEvent& event) { event.Skip(); }
    virtual void OnPaint(wxPaintEvent& event) { event.Skip(); }
    virtual void OnBannerLeftUp(wxMouseEvent& event) { event.Skip(); }
    virtual void OnPasswordEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnShowPasswordToggle(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLoginClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSettingsClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnForgotPasswordClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBannerTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnLauncherTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnAutoLoginTimer(wxTimerEvent& event) { event.Skip(); }

    wxGenericStaticBitmap* m_BannerBitmap = nullptr;
    wxTextCtrl* m_UserText = nullptr;
    wxTextCtrl* m_PasswordText = nullptr;
    wxBitmapToggleButton* m_ShowPasswordToggle = nullptr;
    CustomButton* m_LoginButton = nullptr;
    CustomButton* m_CancelButton = nullptr;
    CustomButton* m_SettingsButton = nullptr;
    CustomButton* m_ForgotPasswordButton = nullptr;
    wxTextCtrl* m_LogText = nullptr;

    /// The banner's side and the right column.
    wxSizerItem* m_LeftPart = nullptr;
    wxSizerItem* m_RightColumn = nullptr;
    /// The painted areas.
    wxSizerItem* m_HeaderArea = nullptr;
    wxSizerItem* m_CheckArea = nullptr;
    wxSizerItem* m_ServerArea = nullptr;
    wxSizerItem* m_VersionArea = nullptr;

    wxTimer m_BannerTimer{this, BannerTimerId};
    wxTimer m_LauncherTimer{this, LauncherTimerId};
    wxTimer m_AutoLoginTimer{this, AutoLoginTimerId};

private:
    void BindHandlers(bool bind);
};
