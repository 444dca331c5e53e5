#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>

#include <wx/string.h>

class Servers;

/// The settings of Tickora.ini, held in one typed member per key.
///
/// The file lives in the working directory and is shared with the launcher,
/// which keeps its own keys in it; lines that this class does not write stay
/// in the file. Read() loads every key once at start-up; from then on the
/// program reads and changes the values here, never the file, and Write()
/// stores them back whole.
///
/// Thread-safe: the values are guarded by a lock, and Get() hands out a copy,
/// so a worker may read settings while the GUI thread changes them. Read() is
/// meant for the GUI thread at start-up; Write() may run on any thread, as
/// ConfigSaver's worker does, and writes one consistent copy of the values.
class AppConfig
{
public:
    /// One member per key, named after it, holding the default until read.
    struct Values
    {
        // "/Positions/": the main window.
        int m_Status = 0; ///< 1 = maximised
        int m_PosX = 0;
        int m_PosY = 0;
        int m_SizeX = 1024; ///< client size, pixels
        int m_SizeY = 768;

        // "/Display/"
        std::string m_Skin = "Material"; ///< "Default", "Dark" or "Material" (UTF-8)
        wxString m_FontName = "Tahoma";  ///< grid font face
        int m_FontSize = 10;             ///< points
        int m_FontWeight = 400;          ///< toolkit weight (400 normal)
        int m_FontStyle = 0; ///< toolkit style: 90 normal, 93 italic, 94 slant; stored as 90 otherwise
        wxString m_DefaultWorkspace; ///< workspace files opened after login, each followed by ";"
        bool m_FloatOrderRelatedMenu = false;

        // "/Connection/"
        wxString m_DefaultUser; ///< user name of the last successful login
        wxString m_Server;      ///< trading server host
        wxString m_Port = "80";
        wxString m_SecurePort = "443";
        wxString m_DataURL = "/tk2/tickoraData";
        wxString m_OrderURL = "/tk2/oltOrder"; ///< always this path after Read()
        wxString m_StatusURL = "/tk2/orderStatus";
        wxString m_UpdateURL = "/tk2/NewUpdater/Tickora"; ///< the launcher's; kept, not used here
        wxString m_UpdateServer;        ///< the launcher's; reset to the built-in update host by Read()
        wxString m_StreamServer;        ///< "Auto" or empty: the trading server chooses
        wxString m_StreamPort = "9016"; ///< "9016" live feed, "9017" mock feed
        wxString m_ChartServer;
        wxString m_FinanceReportServer;
        wxString m_FinanceReportServerBase;
        wxString m_CompanyProfileServer;
        wxString m_CorpActionServer;
        wxString m_TaxReportServer;
        wxString m_PNServer;
        bool m_LogoutAfterIdle = false;
        /// Read from the file but never written: a value there stays as it is.
        wxString m_DataServer;
        wxString m_DataPath = "/api/v1/news";
        /// "CABundle": a PEM file of the authorities every HTTPS transfer
        /// trusts instead of the system's store (empty: the system's). Read
        /// but never written: a test or an administrator puts it in the file.
        wxString m_CaBundle;
        /// "DefaultHttpsPort": the port of the requests that reach the trading
        /// server without one (empty: 443). Read but never written, like "CABundle".
        wxString m_DefaultHttpsPort;
        /// "ChartHost": the chart host, with a port where it needs one (empty:
        /// the built-in host). ChartServer is made from it on every read and
        /// an empty PNServer takes it. Read but never written, like "CABundle".
        wxString m_ChartHost;
        /// "BannerListURL": the address of the banner list (empty: the
        /// engine's built-in one). Read but never written, like "CABundle".
        wxString m_BannerListUrl;
        /// "DataUpdateURL": the customer data-update page the second
        /// factor's help text links to. Read but never written, like "CABundle".
        wxString m_DataUpdateUrl;
        /// "CustomerServicePhone": the broker's customer-service number in
        /// that help text. Read but never written, like "CABundle".
        wxString m_CustomerServicePhone;
        /// "TradingGuidelinesURL" and "UserManualURL": the two documents the
        /// market-order terms link. Read but never written, like "CABundle".
        wxString m_TradingGuidelinesUrl;
        wxString m_UserManualUrl;

        // "/Shortcut/": kept for the launcher; shortcuts live in Keyconfig.conf.
        int m_ShortcutBuy = 341;  ///< toolkit key code of F2
        int m_ShortcutSell = 343; ///< toolkit key code of F4

        // "/ConditionalOrder/"
        int m_CondOrderActiveDef = 0;

        // "/Orders/": from the price m_FractionLimit[i] upwards the price step is
        // m_FractionValue[i], rupiah; an entry with -1 in either is skipped.
        std::array<int, 10> m_FractionLimit = {0, 200, 500, 2000, 5000, -1, -1, -1, -1, -1};
        std::array<int, 10> m_FractionValue = {1, 2, 5, 10, 25, -1, -1, -1, -1, -1};
        std::array<int, 10> m_PresetVol = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}; ///< lots
        int m_DefaultVol = 0; ///< index into m_PresetVol

        /// Every default the built-in hosts give (servers, stream, report services).
        Values();
    };

    /// `fileName` is relative to the working directory.
    explicit AppConfig(wxString fileName = "Tickora.ini");

    /// A copy of every value.
    Values Get() const;
    /// Changes values in place under the lock (one consistent change).
    void Update(const std::function<void(Values&)>& change);

    /// Loads every key; a missing or malformed value takes its default, so this
    /// cannot fail. Retired server names become the main host, OrderURL its
    /// fixed value, ChartServer and an empty PNServer the chart host's, and
    /// an UpdateServer other than the built-in update host is reset and written
    /// to the file at once. First removes the temporary files that saves
    /// killed half-way left beside the file (RemoveStaleStagedFiles).
    void Read();
    /// Writes every key but DataServer and DataPath, keeping the file's other
    /// lines. False when the file could not be written (or exists but could
    /// not be read); the values stay as they are for the run.
    bool Write() const;
    /// The same; on failure `error` says why.
    bool Write(std::error_code& error) const;

    const wxString& GetFileName() const { return m_FileName; }

private:
    const wxString m_FileName;
    mutable std::mutex m_FileLock; ///< serialises file access; taken before m_Lock
    mutable std::mutex m_Lock;
    Values m_Values;
};

/// Hands the trading server, its ports and service paths and the news host of
/// `values` to the engine, which builds every request URL from them (UTF-8),
/// the CA bundle its transfers trust, the banner list's address and the
/// chart host's base address (PNServer) and the financial-report service's
/// base (FinanceReportServerBase), the company profile's address
/// (CompanyProfileServer) and the corporate actions' base (CorpActionServer).
void ApplyServerSettings(const AppConfig::Values& values, Servers& servers);
