#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/animate.h>
#include <wx/app.h>
#include <wx/font.h>

#include "app/MainFormHost.h"
#include "app/OpenModalDialogs.h"
#include "login/LoginDialogHost.h"
#include "settings/AppConfig.h"
#include "settings/ConfigSaver.h"

class BannerLoader;
class GuiThreadWake;
class LoginDialog2;
class MainForm;
class TIKOProClass;

/// The program: start-up up to the login, the loading after each login, the
/// main window after the first, and the shutdown. Reached through wxGetApp().
///
/// It owns the settings, the one engine (published through
/// TIKOProClass::SetGlobal while it lives), the banner loader and the login
/// dialog, which lives for the whole run. Everything here runs on the GUI
/// thread, which never waits on a transfer: the banners, the loading after a
/// login and the logout at the end run on workers that their owners poll.
class MainApp : public wxApp, public LoginDialogHost, public MainFormHost
{
public:
    MainApp();
    ~MainApp() override;

    /// Settings, engine, the banner load (which goes on on its worker), then
    /// the login dialog, modally (logging in by itself when the command line
    /// gives a user and a password). False when the dialog ends without a
    /// login: the engine is gone by then.
    bool OnInit() override;
    /// The main loop, while the main window lives.
    int OnRun() override;
    /// Saves the settings and waits for the file, closes what is left, joins
    /// what still runs and deletes the engine, in the order written there.
    int OnExit() override;

    /// After every successful login, what the login dialog runs on its
    /// worker before the program goes on (AfterLoginSteps): the accounts,
    /// the stream server, the sectors and the reference lists, in order.
    std::vector<WorkStep> LoadingSteps() override;
    /// Once the loading ran to its end: the start account and its flags,
    /// then the engine thread.
    void InitAfterLogin() override;
    /// After the first successful login only: the splash for syariah users,
    /// the main window and the settings file.
    void CreateMainForm() override;
    /// Once the login dialog is gone: the default pages (their account
    /// windows' PIN prompts), then the promotional dialog.
    void OpenStartPages();

    void ReadConfig();
    /// Asks for the settings file to be saved on its worker and returns at
    /// once; a save asked before that failed is told now, once a run.
    void WriteConfig() override;
    bool ShowConnectionSettings(wxWindow* parent) override;
    /// Starts the banner load on its worker; the banners reach the engine's
    /// maps, the login dialog and the main window whenever they arrive.
    void LoadBanners();

    AppConfig& GetConfig() override { return m_Config; }
    void SetGridFont(const wxFont& font) override { m_GridFont = font; }
    const wxFont* GetGridFont() const override { return m_GridFont.IsOk() ? &m_GridFont : nullptr; }
    TIKOProClass& GetEngine() override { return *m_Engine; }
    Servers& GetServers() override;
    Session& GetSession() override;
    const Display& GetDisplay() override;
    bool IsSyariahUser() const override { return m_IsSyariah; }
    bool IsMarginUser() const override { return m_IsMargin; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_TickerAnimations; }
    LoginDialog2* GetLoginDialog() override { return m_LoginDialog; }
    /// The main window's destructor: the program ends with it; the stream
    /// stops now, the engine goes in OnExit.
    void OnMainFormDestroyed() override;

    /// The grid font the panels share; set by the main window's font command.
    wxFont m_GridFont;
    /// The start account is a syariah account (set by InitAfterLogin).
    bool m_IsSyariah = false;
    /// A margin account came before it.
    bool m_IsMargin = false;
    MainForm* m_MainForm = nullptr;
    LoginDialog2* m_LoginDialog = nullptr;
    /// The pictures of the ticker banners, by their key in the engine's map.
    std::map<int, wxAnimation> m_TickerAnimations;

private:
    /// Stops the engine thread, deletes the engine and withdraws it.
    void DeleteEngine();
    /// SIGTERM or SIGINT: the desktop session or the terminal ends the
    /// program. A login still open ends as abandoned; a main window ends its
    /// session without asking.
    void OnTerminateRequest();
    static void TerminateSignalHandler(int signal);

    /// A save ran: its failure is told once the main window is up.
    void OnConfigSaved();
    /// At the program's end: waits for the saves asked, then tells a failure.
    void FinishConfigSaves();
    /// The failure of the latest save that ran, once a run: on stderr, and
    /// in a message box unless a signal ends the program.
    void TellConfigFailure();

    /// The banners arrived: the windows shown take them up.
    void OnBannersLoaded();

    /// Counts from before the login dialog's loop, so nothing open is missed.
    OpenModalDialogs m_ModalDialogs;
    AppConfig m_Config;
    /// Brings the saver's "a save ran" to the GUI thread.
    std::unique_ptr<GuiThreadWake> m_ConfigSaved;
    /// Writes m_Config's file off the GUI thread.
    ConfigSaver m_ConfigSaver{m_Config};
    /// A settings file that could not be written was reported (once a run).
    bool m_ConfigFailureTold = false;
    /// The end came from a signal: nobody may be there to answer a prompt.
    bool m_Terminating = false;
    std::unique_ptr<TIKOProClass> m_Engine;
    /// Goes before the engine, whose concerns it fills.
    std::unique_ptr<BannerLoader> m_BannerLoader;
};

wxDECLARE_APP(MainApp);
