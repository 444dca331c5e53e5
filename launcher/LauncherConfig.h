#pragma once

#include <wx/string.h>

/// The launcher's share of the settings file it shares with the trading
/// program: 21 keys, each a member named after it with the launcher's own
/// default. Only the connection and update keys are used; the others are
/// carried so that a write puts back what the trading program stored. Every
/// other line of the file stays as it was (ConfigFile).
///
/// Read fills every member (a missing file, or a key missing or not of its
/// type, gives the default); Write writes all 21 keys in file order and
/// replaces the file atomically. Not thread-safe: the GUI thread owns it.
class LauncherConfig
{
public:
    /// The file in the working directory both programs read.
    static constexpr const char* kFileName = "Tickora.ini";

    LauncherConfig();

    void Read(const wxString& fileName = kFileName);
    /// False when the file could not be written; the members keep their values.
    bool Write(const wxString& fileName = kFileName) const;

    /// The update server a run asks: "UpdateServer", or "Server" while it is empty.
    wxString UpdateServerToUse() const;

    // "/Positions/"
    int m_Status = 0;
    int m_PosX = 0;
    int m_PosY = 0;
    int m_SizeX = 1024;
    int m_SizeY = 768;
    // "/Display/"
    wxString m_Skin;
    wxString m_DefaultWorkspace;
    // "/Connection/"
    wxString m_DefaultUser;
    wxString m_Server;
    wxString m_Port;
    wxString m_SecurePort;
    wxString m_DataURL;
    wxString m_OrderURL;
    wxString m_StatusURL;
    wxString m_UpdateURL;
    wxString m_UpdateServer;
    wxString m_StreamServer;
    wxString m_StreamPort;
    // "/Shortcut/": key codes (F2, F4)
    int m_ShortcutBuy = 341;
    int m_ShortcutSell = 343;
    // "/ConditionalOrder/"
    int m_CondOrderActiveDef = 0;
};
