/*
 * Builds the built-in service addresses and holds the session's current server and transfer
 * settings. The static default functions supply both the initial values of ServerSettings and the
 * fallbacks that several setters use for an empty text. Setters write under m_Lock and getters
 * copy a whole structure under it, so a request works on its own copy and a later change reaches
 * only requests that copy afterwards. Get and GetTransfer lock separately, so a change may fall
 * between the two calls.
 */
#include "engine/servers/Servers.h"

#include "engine/DeploymentHosts.h"
#include "transport/HttpConnectionCache.h"

// Out of line and appended piece by piece: g++ 12 wrongly warns that
// "literal" + host + path writes out of bounds once it is inlined.
std::string ServerSettings::DefaultBannerListUrl()
{
    std::string url = "https://";
    url += DeploymentHosts::BannerHost;
    url += "/banners/tikopro3desktop.json";
    return url;
}

std::string ServerSettings::DefaultChartBase()
{
    std::string base = "https://";
    base += DeploymentHosts::ChartHost;
    return base;
}

std::string ServerSettings::DefaultFinanceReportBase()
{
    std::string base = "https://";
    base += DeploymentHosts::ReportHost;
    base += "/api/v1/financereport";
    return base;
}

std::string ServerSettings::DefaultCompanyProfileUrl()
{
    std::string url = "https://";
    url += DeploymentHosts::ReportHost;
    url += "/api/v1/corporate/profile";
    return url;
}

std::string ServerSettings::DefaultCorpActionBase()
{
    std::string base = "https://";
    base += DeploymentHosts::ReportHost;
    base += "/api/v1/corporate/actions";
    return base;
}

std::string ServerSettings::DefaultTaxReportUrl()
{
    std::string url = "https://";
    url += DeploymentHosts::ApiHost;
    url += "/api/v1/TaxReport";
    return url;
}

namespace
{
/// A base address without trailing "/": paths are appended directly, and
/// "https://host/" would give "//api/...".
std::string WithoutTrailingSlashes(std::string base)
{
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}
} // namespace

void Servers::Set(const std::string& server, const std::string& port, const std::string& securePort,
                  const std::string& dataURL, const std::string& orderURL, const std::string& statusURL,
                  const std::string& dataServer, const std::string& dataPath)
{
    // One hold covers all eight texts, so a copy from Get cannot pair the new host with the old
    // port.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Servers.m_Server = server;
    m_Servers.m_Port = port;
    m_Servers.m_SecurePort = securePort;
    m_Servers.m_DataURL = dataURL;
    m_Servers.m_OrderURL = orderURL;
    m_Servers.m_StatusURL = statusURL;
    m_Servers.m_DataServer = dataServer;
    m_Servers.m_DataPath = dataPath;
}

ServerSettings Servers::Get() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Servers;
}

void Servers::SetDefaultHttpsPort(const std::string& port)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Servers.m_DefaultHttpsPort = port;
}

void Servers::SetBannerListUrl(const std::string& url)
{
    // Unlike the setters below, an empty address is stored as it is.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Servers.m_BannerListUrl = url;
}

void Servers::SetChartBase(const std::string& base)
{
    // Trimming comes before the empty test, so "/" also selects the built-in host.
    const std::string trimmed = WithoutTrailingSlashes(base);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Servers.m_ChartBase = trimmed.empty() ? ServerSettings::DefaultChartBase() : trimmed;
}

void Servers::SetFinanceReportBase(const std::string& base)
{
    const std::string trimmed = WithoutTrailingSlashes(base);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Servers.m_FinanceReportBase = trimmed.empty() ? ServerSettings::DefaultFinanceReportBase() : trimmed;
}

void Servers::SetCompanyProfileUrl(const std::string& url)
{
    // This address is kept as given, trailing slashes included; only an empty one is replaced.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Servers.m_CompanyProfileUrl = url.empty() ? ServerSettings::DefaultCompanyProfileUrl() : url;
}

void Servers::SetCorpActionBase(const std::string& base)
{
    const std::string trimmed = WithoutTrailingSlashes(base);
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Servers.m_CorpActionBase = trimmed.empty() ? ServerSettings::DefaultCorpActionBase() : trimmed;
}

void Servers::SetTaxReportUrl(const std::string& url)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Servers.m_TaxReportUrl = url.empty() ? ServerSettings::DefaultTaxReportUrl() : url;
}

Servers::Servers()
{
    m_Transfer.connections = std::make_shared<HttpConnectionCache>();
}

void Servers::SetTransfer(const TransferSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The current cache is saved first because the assignment below overwrites the pointer;
    // without this, settings that carry no cache would drop the session's live connections.
    std::shared_ptr<HttpConnectionCache> connections = m_Transfer.connections;
    m_Transfer = settings;
    if (!m_Transfer.connections)
        m_Transfer.connections = std::move(connections);
}

TransferSettings Servers::GetTransfer() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // The copy shares the connection cache through its shared pointer, while the other settings
    // can be changed in it freely.
    return m_Transfer;
}
