#pragma once

#include <mutex>
#include <string>

#include "engine/servers/ServerSettings.h"
#include "transport/HttpTransport.h"

/// Where the session's requests go and how they travel: the server settings
/// and the transfer settings (trust store, time-out), under one lock so that
/// a request worker copies a consistent whole while the settings dialog may
/// change them. Any thread.
class Servers
{
public:
    /// The transfer settings start with a connection cache of their own, so
    /// that the session's requests to a host share its live connections.
    Servers();

    /// Replaces the eight configured server texts at once.
    void Set(const std::string& server, const std::string& port, const std::string& securePort,
             const std::string& dataURL, const std::string& orderURL, const std::string& statusURL,
             const std::string& dataServer, const std::string& dataPath);
    ServerSettings Get() const;
    /// Replaces the port of the requests addressed without one (empty: 443).
    void SetDefaultHttpsPort(const std::string& port);
    /// Replaces the address of the login-banner list.
    void SetBannerListUrl(const std::string& url);
    /// Replaces the chart host's base address; trailing "/" are dropped, and
    /// an empty text gives the built-in chart host.
    void SetChartBase(const std::string& base);
    /// Replaces the financial-report service's base address; trailing "/"
    /// are dropped, and an empty text gives the built-in one.
    void SetFinanceReportBase(const std::string& base);
    /// Replaces the company profile service's address; an empty text gives
    /// the built-in one.
    void SetCompanyProfileUrl(const std::string& url);
    /// Replaces the corporate actions' base address; trailing "/" are
    /// dropped, and an empty text gives the built-in one.
    void SetCorpActionBase(const std::string& base);
    /// Replaces the tax-report service's full address; an empty text gives the built-in one.
    void SetTaxReportUrl(const std::string& url);
    /// Replaces the trust store and time-out of every later transfer; the
    /// connection cache stays unless `settings` bring another.
    void SetTransfer(const TransferSettings& settings);
    /// A copy for a request: owners put it into their workers with the cookies.
    TransferSettings GetTransfer() const;

private:
    mutable std::mutex m_Lock;
    ServerSettings m_Servers;
    TransferSettings m_Transfer;
};
