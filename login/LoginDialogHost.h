#pragma once

class AppConfig;
class TIKOProClass;
class wxWindow;

/// What the login dialog needs of the application that shows it: the
/// settings it edits, the engine it logs in, and the steps that follow a
/// successful login. The application object implements it; tests give a
/// stand-in. GUI thread only.
class LoginDialogHost
{
public:
    virtual ~LoginDialogHost() = default;

    /// The program's settings (server, default user, idle PIN logout, ...).
    virtual AppConfig& GetConfig() = 0;
    /// The engine the dialog logs in; lives longer than the dialog.
    virtual TIKOProClass& GetEngine() = 0;
    /// Writes the settings file.
    virtual void WriteConfig() = 0;
    /// Shows the connection settings modally over `parent`; true when the
    /// user kept changes (the server choice may then have moved).
    virtual bool ShowConnectionSettings(wxWindow* parent) = 0;
    /// After every successful login, before the dialog ends: the account
    /// list, the reference loaders and the engine thread.
    virtual void InitAfterLogin() = 0;
    /// After the first successful login only, after InitAfterLogin: the main
    /// window and the promotional dialog.
    virtual void CreateMainForm() = 0;
};
