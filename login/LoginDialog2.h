#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "engine/requests/login3thread.h"
#include "login/LoginDialog3UI.h"
#include "transport/OwnedRequest.h"

class KXLogTarget;
class LoginDialogHost;
class WaitDlgUI;
class wxLog;

/// The login dialog: the first window of the program and its only way into a
/// session. It takes the user name and password, lets the user pick a
/// built-in trading server, sends "login3" on its worker (polled every
/// 100 ms, a waiting box shown meanwhile) and acts on the session state the
/// engine reads from the reply: it runs the application's steps after a
/// login, or opens the password prompts, the second-factor dialog or the
/// server's message. It also rotates the login banners, opens the
/// connection settings and the password reset, puts a staged launcher in
/// place once, and routes the log into a hidden box while it exists.
///
/// It talks to the application only through `host`, which outlives it. The
/// application builds it once and shows it modally for the first login and
/// again after a session expired. ShowModal() ends with wxID_OK after a
/// successful login and with 16 (wxCANCEL) after "Cancel". GUI thread only.
class LoginDialog2 : public LoginDialog3UI
{
public:
    /// `parent` and `id` are not used: the dialog has no parent.
    LoginDialog2(LoginDialogHost& host, wxWindow* parent, wxWindowID id);
    /// Cancels a login still out and joins its worker (no wait for the
    /// transfer's time-out), and gives the log back to the previous target.
    ~LoginDialog2() override;

    /// The command-line login: fills both fields and logs in 500 ms later,
    /// as "Login" would.
    void StartAutoLogin(const wxString& user, const wxString& password);
    /// For a login after the session expired: the user name stays as it is
    /// and "Login" has the focus.
    void PrepareRelogin();
    /// True once the last login attempt succeeded; cleared by every attempt.
    bool LoginSucceeded() const { return m_LoginSucceeded; }
    /// True while a successful login runs the application's steps (loading,
    /// main window, promotional dialog); the dialog then ends by itself.
    bool IsFinishingLogin() const { return m_FinishingLogin; }

protected:
    void OnEraseBackground(wxEraseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnPaint(wxPaintEvent& event) override;
    void OnBannerLeftUp(wxMouseEvent& event) override;
    void OnPasswordEnter(wxCommandEvent& event) override;
    void OnShowPasswordToggle(wxCommandEvent& event) override;
    void OnLoginClick(wxCommandEvent& event) override;
    void OnCancelClick(wxCommandEvent& event) override;
    void OnSettingsClick(wxCommandEvent& event) override;
    void OnForgotPasswordClick(wxCommandEvent& event) override;
    void OnBannerTimer(wxTimerEvent& event) override;
    void OnLauncherTimer(wxTimerEvent& event) override;
    void OnLoginPollTimer(wxTimerEvent& event) override;
    void OnAutoLoginTimer(wxTimerEvent& event) override;

private:
    /// "Login", Enter and the automatic login: the fields stay disabled
    /// until the attempt is over.
    void Login();
    void DoLogin();
    void OnLoginReply();
    void RunSuccessSteps();
    /// A reply to a login the user gave up must not log anybody in.
    void AbandonLogin();
    /// The poll's and the reply's step for an abandoned login: the worker
    /// becomes idle and nothing else happens. False when none was abandoned.
    bool FinishAbandonedLogin();
    void EnableLoginInput(bool enable);
    void DeriveServerIndex();
    void LoadBannerPicture(const wxString& file, wxImageResizeQuality quality);
    /// Shows a prompt for a new password; its code, OK once the password was
    /// changed, which also empties the password field.
    template <typename Prompt>
    int ShowPasswordPrompt(const wxString& title);
    void OnClose(wxCloseEvent& event);

    LoginDialogHost& m_Host;
    KXLogTarget* m_LogTarget = nullptr;
    wxLog* m_PreviousLogTarget = nullptr;
    WaitDlgUI* m_WaitDlg = nullptr;
    OwnedRequest<thread_wrapper::login3thread> m_LoginWorker;

    /// 0 to 6 a built-in trading host, 7 the configured host as it is.
    int m_ServerIndex = 0;
    /// Position of the banner shown, in the order of the engine's map; -1 none yet.
    int m_BannerIndex = -1;
    bool m_CreateMainForm = true;
    bool m_LoginSucceeded = false;
    bool m_FinishingLogin = false;
    /// Set when the user cancels while a login is out; its reply is dropped.
    bool m_LoginAbandoned = false;

    /// "login-00.png"; not Ok when it could not be read.
    wxImage m_Background;
    /// The background at the left part's size, made when first painted.
    wxBitmap m_BackgroundBitmap;
    /// The right column's face: a solid fill inside a thick frame.
    wxBitmap m_PanelBitmap;
};
