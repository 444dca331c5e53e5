#pragma once

#include <wx/string.h>

#include "settings/AppConfig.h"

/// The connection settings as the settings dialog offers them: known servers
/// as numbered choices, anything else as a custom text. Moves values between
/// the settings and the choices; the dialog only shows them.
struct ConnectionChoices
{
    /// "Server" values: 1 "Main", 2 "Backup", 3..7 "Backup 2".."Backup 6", then:
    static constexpr int CustomServer = 8;
    /// "Stream Server" values: 1 "Auto", 2..5 the known stream hosts, then:
    static constexpr int AutoStream = 1;
    static constexpr int CustomStreamServer = 6;
    /// "Stream Channel" values.
    static constexpr int LiveChannel = 1; ///< port "9016"
    static constexpr int MockChannel = 2; ///< port "9017"

    int m_Server = 2;
    wxString m_CustomServer; ///< the host when m_Server is CustomServer
    wxString m_Port;
    wxString m_SecurePort;
    wxString m_PNServer;
    wxString m_DataServer;
    wxString m_DataPath;
    int m_StreamServer = AutoStream;
    wxString m_CustomStreamServer; ///< the host when m_StreamServer is CustomStreamServer
    int m_StreamChannel = LiveChannel;

    /// The choices that show `settings`: a known host becomes its number, any
    /// other host (the main host's alias too) the custom choice with its text.
    /// A stream port other than "9016" or "9017" shows as the live channel.
    static ConnectionChoices FromSettings(const AppConfig::Values& settings);
    /// Stores the choices into `settings`: a custom text equal to the main
    /// host's alias becomes the main host; a custom text is ignored unless its
    /// choice is custom. Texts are taken as entered.
    void ApplyTo(AppConfig::Values& settings) const;

    bool IsCustomServer() const { return m_Server == CustomServer; }
    bool IsCustomStreamServer() const { return m_StreamServer == CustomStreamServer; }
};
