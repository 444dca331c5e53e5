#pragma once

#include <map>
#include <memory>

#include <wx/animate.h>
#include <wx/app.h>
#include <wx/font.h>

#include "app/MainFormHost.h"
#include "app/core/AppConfig.h"
#include "login/LoginDialogHost.h"

class LoginDialog2;
class MainForm;
class TIKOProClass;

/// The program: start-up up to the login, the loading after each login, the
/// main window after the first, and the shutdown. Reached through wxGetApp().
///
/// It owns the settings, the one engine (published through
/// TIKOProClass::SetGlobal while it lives) and the login dialog, which lives
/// for the whole run. Everything here runs on the GUI thread.
class MainApp : public wxApp, public LoginDialogHost, public MainFormHost
{
public:
    MainApp();
    ~MainApp() override;

    /// Settings, engine, banners, then the login dialog, modally (logging in
    /// by itself when the command line gives a user and a password). False
    /// when the dialog ends without a login: the engine is gone by then.
    bool OnInit() override;
    /// The main loop, while the main window lives.
    int OnRun() override;
    /// Writes the settings, closes what is left, stops and deletes the engine.
    int OnExit() override;

    /// After every successful login, inside the login dialog's action: the
    /// accounts and the start account, the stream server, the reference
    /// lists (each loader on a thread of its own, one after the other), then
    /// the engine thread.
    void InitAfterLogin() override;
    /// After the first successful login only: the splash for syariah users,
    /// the main window, the settings file and the promotional dialog.
    void CreateMainForm() override;

    void ReadConfig();
    void WriteConfig() override;
    bool ShowConnectionSettings(wxWindow* parent) override;
    /// Downloads the banner list and pictures and fills the engine's banner
    /// maps; waits for them (before the login dialog is shown).
    void LoadBanners();

    AppConfig& GetConfig() override { return m_Config; }
    TIKOProClass& GetEngine() override { return *m_Engine; }
    bool IsSyariahUser() const override { return m_IsSyariah; }
    const std::map<int, wxAnimation>& GetTickerAnimations() const override { return m_TickerAnimations; }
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

    AppConfig m_Config;
    std::unique_ptr<TIKOProClass> m_Engine;
};

wxDECLARE_APP(MainApp);
