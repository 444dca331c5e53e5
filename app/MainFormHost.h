#pragma once

#include <map>

#include <wx/animate.h>

class AppConfig;
class LoginDialog2;
class wxFont;
class TIKOProClass;

/// What the main window needs of the application that owns it. The
/// application object implements it; tests give a stand-in. GUI thread only.
class MainFormHost
{
public:
    virtual ~MainFormHost() = default;

    virtual AppConfig& GetConfig() = 0;
    /// Writes the settings file from GetConfig().
    virtual void WriteConfig() = 0;
    /// The grid font every panel takes when it makes its grids.
    virtual void SetGridFont(const wxFont& font) = 0;
    /// The grid font last set; null while none is.
    virtual const wxFont* GetGridFont() const { return nullptr; }
    virtual TIKOProClass& GetEngine() = 0;
    /// The logged-in user's start account is a syariah account.
    virtual bool IsSyariahUser() const = 0;
    /// The logged-in user has a margin account (type "M").
    virtual bool IsMarginUser() const { return false; }
    /// The pictures of the engine's ticker banners, by key; a banner without
    /// a loadable picture has no entry.
    virtual const std::map<int, wxAnimation>& GetTickerAnimations() const = 0;
    /// The login dialog the application keeps for the whole run, shown again
    /// after the session expired; null when there is none (no login then).
    virtual LoginDialog2* GetLoginDialog() = 0;
    /// The main window is being destroyed: the program ends with it.
    virtual void OnMainFormDestroyed() = 0;
};
