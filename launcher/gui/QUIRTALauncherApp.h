#pragma once

#include <wx/app.h>

#include "launcher/LauncherConfig.h"

class QUIRTALauncherDialog;

/// The launcher program's application object: it shows the launcher dialog
/// modally and ends when the dialog closes, without entering a main loop.
/// Holds the launcher's keys of the settings file (LauncherConfig).
class QUIRTALauncherApp : public wxApp
{
public:
    /// Registers the image handlers, shows the dialog, destroys it and
    /// returns false: the program ends without a main loop.
    bool OnInit() override;

    /// Reads the launcher's keys of "Tickora.ini" in the working directory.
    void ReadConfig() { m_config.Read(); }
    /// Writes them back; the rest of the file stays.
    void WriteConfig() const { m_config.Write(); }
    LauncherConfig& GetConfig() { return m_config; }

private:
    LauncherConfig m_config;
    /// The dialog while OnInit shows it.
    QUIRTALauncherDialog* m_dialog = nullptr;
};
