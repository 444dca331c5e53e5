#pragma once

#include <wx/string.h>

class LauncherConfig;

/// What the launcher's connection settings dialog shows, as values: the
/// dialog moves them between its properties and the configuration through
/// Load and Store, which hold the rules. Nothing is validated: what the user
/// typed is stored as typed.
struct LauncherSettingsForm
{
    /// "Server": 1 to 5 the built-in trading hosts, 6 "Custom".
    static constexpr int kCustomServer = 6;
    /// "Stream Server": 1 "Auto", 2 "IP Address".
    static constexpr int kAutoStream = 1;
    static constexpr int kStreamAddress = 2;

    int server = 2;
    wxString customServer;
    bool customServerEnabled = false;
    wxString port;
    wxString sslPort;
    wxString updateServer;
    int streamServer = kAutoStream;
    wxString customStreamServer;
    bool customStreamServerEnabled = false;

    /// The form for `config`: a server that is exactly a built-in host selects
    /// it (the custom text disabled and empty), any other is "Custom" with
    /// the value in the enabled custom text; a stream server that is exactly
    /// "Auto" selects "Auto", any other "IP Address" with its text.
    static LauncherSettingsForm Load(const LauncherConfig& config);
    /// Puts the form's values into `config` (the caller writes the file): a
    /// built-in choice stores its host, any other the custom text, even
    /// empty; the stream choice "Auto" stores "Auto", "IP Address" the custom
    /// text, any other leaves the value.
    void Store(LauncherConfig& config) const;

    /// Whether the custom server text is editable with this "Server" choice.
    static bool EnablesCustomServer(int choice) { return choice == kCustomServer; }
    /// Whether the custom stream text is editable with this "Stream Server" choice.
    static bool EnablesCustomStream(int choice) { return choice == kStreamAddress; }
};
