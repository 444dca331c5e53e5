#pragma once

#include <string>

/// The trading server and service paths; every HTTPS request URL is
/// "https://" + m_Server + ":" + m_SecurePort + a service path.
struct ServerSettings
{
    std::string m_Server;
    std::string m_Port;       ///< the configured plain port; no request uses it
    std::string m_SecurePort; ///< HTTPS port of the trading server
    std::string m_DataURL;    ///< market-data service path
    std::string m_OrderURL;   ///< order service path
    std::string m_StatusURL;  ///< account and status service path
    std::string m_DataServer; ///< chart and news host; no request uses it
    std::string m_DataPath;   ///< news path; no request uses it

    /// The port of the requests that address the trading server without
    /// one; empty leaves it out of the URL (the scheme's 443). Not one of
    /// the eight configured texts: Servers::Set keeps it.
    std::string m_DefaultHttpsPort;
    /// The address of the login-banner list on the banner storage host.
    std::string m_BannerListUrl = DefaultBannerListUrl();
    /// The chart host's base address, "https://" + host (a port may follow),
    /// without a trailing "/": the research lists and the broker ranking are
    /// its paths appended directly.
    std::string m_ChartBase = DefaultChartBase();
    /// The financial-report service's base address, "https://" + the report
    /// host + "/api/v1/financereport", without a trailing "/".
    std::string m_FinanceReportBase = DefaultFinanceReportBase();
    /// The company profile service's address, "https://" + the report host
    /// + "/api/v1/corporate/profile"; the stock holders are asked on its
    /// scheme and host.
    std::string m_CompanyProfileUrl = DefaultCompanyProfileUrl();
    /// The corporate actions' base address, "https://" + the report host +
    /// "/api/v1/corporate/actions", without a trailing "/".
    std::string m_CorpActionBase = DefaultCorpActionBase();
    /// The tax-report service's full address, "https://" + host + path.
    std::string m_TaxReportUrl = DefaultTaxReportUrl();

    /// The built-in address of the login-banner list.
    static std::string DefaultBannerListUrl();
    /// "https://" + the built-in chart host.
    static std::string DefaultChartBase();
    /// The built-in base address of the financial-report service.
    static std::string DefaultFinanceReportBase();
    /// The built-in address of the company profile service.
    static std::string DefaultCompanyProfileUrl();
    /// The built-in base address of the corporate actions.
    static std::string DefaultCorpActionBase();
    /// The built-in address of the tax-report service.
    static std::string DefaultTaxReportUrl();

    /// "https://" + m_Server + ":" + m_SecurePort + `path`.
    std::string SecureUrl(const std::string& path) const
    {
        return "https://" + m_Server + ":" + m_SecurePort + path;
    }
    /// "https://" + m_Server + `path`, on m_DefaultHttpsPort when one is set.
    std::string DefaultPortUrl(const std::string& path) const
    {
        return "https://" + m_Server + (m_DefaultHttpsPort.empty() ? "" : ":" + m_DefaultHttpsPort) + path;
    }
};
