#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "engine/requests/login3thread.h"
#include "login/LoginDialog3UI.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class KXLogTarget;
class LoginDialogHost;
class WaitDlgUI;
class wxLog;

/// The login dialog: the first window of the program and its only way into a
/// session. It takes the user name and password, lets the user pick a
/// built-in trading server, sends "login3" on its worker (polled every
/// 100 ms, a waiting box shown meanwhile) and acts on the session state read
/// from the reply: it runs the application's steps after a login, or opens
/// the password prompts, the second-factor dialog or the server's message.
/// It also rotates the login banners, opens the connection settings and the
/// password reset, puts a staged launcher in place once, and routes the log
/// into a hidden box while it exists.
///
/// After a successful login the application's loading (LoadingSteps) runs on
/// the dialog's worker while the waiting box names each step; the dialog
/// keeps repainting and "Cancel" stays usable. Only when the loading has run
/// to its end does the application finish (InitAfterLogin, the first time
/// CreateMainForm) and the dialog end. Nothing here waits on a transfer.
///
/// It talks to the application only through `host`, which outlives it. The
/// application builds it once and shows it modally for the first login and
/// again after a session expired. ShowModal() ends with wxID_OK after a
/// successful login and with 16 (wxCANCEL) after "Cancel", Esc or a close
/// from the window manager, which also give up a login or a loading still
/// out (its transfer is cancelled, no later step starts). GUI thread only.
class LoginDialog2 : public LoginDialog3UI
{
public:
    /// `parent` and `id` are not used: the dialog has no parent.
    LoginDialog2(LoginDialogHost& host, wxWindow* parent, wxWindowID id);
    /// Cancels a login or a loading still out and joins its worker (no wait
    /// for the transfer's time-out), and gives the log back to the previous target.
    ~LoginDialog2() override;

    /// The command-line login: fills both fields and logs in 500 ms later,
    /// as "Login" would.
    void StartAutoLogin(const wxString& user, const wxString& password);
    /// For a login after the session expired: the user name stays as it is
    /// and "Login" has the focus.
    void PrepareRelogin();
    /// True once the last login attempt succeeded; cleared by every attempt.
    bool LoginSucceeded() const { return m_LoginSucceeded; }
    /// True while a successful login runs the application's loading; the
    /// dialog then ends by itself, or with "Cancel".
    bool IsFinishingLogin() const { return m_Loading.IsBusy(); }
    /// The banners arrived after the dialog was built: shows the first now
    /// when none is shown yet and the rotation still runs.
    void ShowArrivedBanners();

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
    void OnAutoLoginTimer(wxTimerEvent& event) override;
    /// Esc and a close from the window manager: as "Cancel".
    void OnDismiss() override;
    /// Enter outside the fields and buttons: as "Login".
    void OnAffirm() override;

private:
    /// "Login", Enter and the automatic login: the fields stay disabled
    /// until the attempt is over.
    void Login();
    void DoLogin();
    void OnLoginReply(int status);
    /// Starts the application's loading after a successful login.
    void RunSuccessSteps();
    /// The loading ran to its end: the application finishes and the dialog ends.
    void OnLoadingDone();
    void ShowLoadingStep();
    /// Drops a login or a loading still out: its reply is never acted on.
    void AbandonLogin();
    void EnableLoginInput(bool enable);
    void DeriveServerIndex();
    void LoadBannerPicture(const wxString& file, wxImageResizeQuality quality);
    /// Shows a prompt for a new password; its code, OK once the password was
    /// changed, which also empties the password field.
    template <typename Prompt>
    int ShowPasswordPrompt(const wxString& title);

    LoginDialogHost& m_Host;
    KXLogTarget* m_LogTarget = nullptr;
    wxLog* m_PreviousLogTarget = nullptr;
    WaitDlgUI* m_WaitDlg = nullptr;
    PolledRequest<thread_wrapper::login3thread> m_Login;
    PolledRequest<StepSequence> m_Loading;
    const std::string m_UserAgent;

    /// 0 to 6 a built-in trading host, 7 the configured host as it is.
    int m_ServerIndex = 0;
    /// Position of the banner shown, in the order of the engine's map; -1 none yet.
    int m_BannerIndex = -1;
    bool m_CreateMainForm = true;
    bool m_LoginSucceeded = false;

    /// "login-00.png"; not Ok when it could not be read.
    wxImage m_Background;
    /// The background at the left part's size, made when first painted.
    wxBitmap m_BackgroundBitmap;
    /// The right column's face: a solid fill inside a thick frame.
    wxBitmap m_PanelBitmap;
};
