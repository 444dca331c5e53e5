#pragma once

#include <vector>

#include "ui/core/StepSequence.h"

class AppConfig;
class Display;
class Servers;
class Session;
class wxWindow;

/// What the login dialog needs of the application that shows it: the
/// settings it edits, the concerns it logs in with, and the steps that
/// follow a successful login. The application object implements it; tests
/// give a stand-in. GUI thread only; everything handed out outlives the dialog.
class LoginDialogHost
{
public:
    virtual ~LoginDialogHost() = default;

    /// The program's settings (server, default user, idle PIN logout, ...).
    virtual AppConfig& GetConfig() = 0;
    /// Where the login goes (the dialog hands it the chosen server) and how.
    virtual Servers& GetServers() = 0;
    /// The session a login reply fills, and the device it describes.
    virtual Session& GetSession() = 0;
    /// The login banners the dialog rotates (filled whenever they arrive).
    virtual const Display& GetDisplay() = 0;
    /// Writes the settings file.
    virtual void WriteConfig() = 0;
    /// Shows the connection settings modally over `parent`; true when the
    /// user kept changes (the server choice may then have moved).
    virtual bool ShowConnectionSettings(wxWindow* parent) = 0;
    /// After every successful login: what is loaded before the program goes
    /// on (the account list, the stream server, the reference lists), as
    /// steps the dialog runs one after another on its worker while its wait
    /// box names each. Built on the GUI thread, run on the worker.
    virtual std::vector<WorkStep> LoadingSteps() = 0;
    /// Once the loading ran to its end, before the dialog ends: the start
    /// account and the engine thread.
    virtual void InitAfterLogin() = 0;
    /// After the first successful login only, after InitAfterLogin: the main
    /// window and the promotional dialog.
    virtual void CreateMainForm() = 0;
};
