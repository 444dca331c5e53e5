// The start-up reference data: sectors, stock, one-day, broker and
// ETF lists, and the stream-server choice.
#include "engine/reference/ReferenceLoader.h"

#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

#include <wx/log.h>
#include <wx/translation.h>

#include "engine/DeploymentHosts.h"
#include "engine/reference/ReferenceData.h"
#include "engine/reference/ReferenceListParser.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/stream/StreamConnection.h"
#include "transport/HttpTransport.h"

namespace
{
// The name is kept as untranslated source text and looked up when InitSectorList runs, which lets
// the table be a compile-time constant.
struct BuiltInSector
{
    const char* Name;
    int Colour; ///< 0x00BBGGRR
};

// The position is the sector number that stock rows refer to, so the order must not change: MINING
// is 2 and TRADE is 9. In 0xFF9933 blue is FF, green 99 and red 33.
constexpr std::array<BuiltInSector, 10> BuiltInSectors = {{
    {"ALL SECTORS", 0xFFFFFF},
    {"AGRI", 0xFBFEFA},
    {"MINING", 0xB7B7B7},
    {"BASIC-IND, MANUFACTUR", 0xFCB7B7},
    {"MISC-IND", 0xFCB7FA},
    {"CONSUMER", 0xFDFA9B},
    {"PROPERTY", 0xC8C8C7},
    {"INFRASTRUC", 0x8DFB82},
    {"FINANCE", 0xA3AEFC},
    {"TRADE", 0xFF9933},
}};

// wxGetTranslation returns the source text itself when no translation is found, so a name is still
// shown then.
std::string Translated(const char* text)
{
    return wxGetTranslation(text).utf8_string();
}

/// The body of a reply the loaders may read: a completed transfer with
/// status 200. An error page or a failed transfer must not replace good
/// reference data (or the search databases) with nothing.
std::optional<std::string> ReadableBody(HttpReply reply)
{
    if (!reply.completed || reply.status != 200)
        return std::nullopt;
    // The reply was taken by value, so its body can be moved out instead of copying a possibly
    // large list.
    return std::move(reply.body);
}

/// A form POST of "request=<name>" to one of the trading server's service paths.
std::optional<std::string> PostRequest(const Servers& config, std::string ServerSettings::*path,
                                       const char* name, const std::atomic<bool>* stop,
                                       const CookieList& cookies = {})
{
    // One copy of the settings supplies both the address and the path, so the two belong together
    // even if the settings change meanwhile. `path` selects which service path member to use.
    const ServerSettings servers = config.Get();
    return ReadableBody(HttpPost(servers.SecureUrl(servers.*path), std::string("request=") + name, cookies,
                                 config.GetTransfer(), stop));
}
} // namespace

int ReferenceLoader::InitStockList(const std::atomic<bool>* stop)
{
    const auto reply = PostRequest(m_Servers, &ServerSettings::m_DataURL, "stockInit", stop);
    if (!reply)
        return -1;
    // The colours are copied out before parsing, so the sector lock is not held while table locks
    // are taken. Stocks get colours only for sectors set by now, so InitSectorList should run
    // first.
    SectorColourMap colours;
    for (const auto& [number, sector] : m_Reference.GetSectors())
        colours[number] = sector.Colour;
    // Starting from the current map keeps known names, and the code stored first for a key
    // remains.
    NameToCodeMap names = m_Reference.GetStockNames();
    const int result = ReferenceListParser::LoadStockList(*reply, m_Reference.GetStockListTable(),
                                                          m_Reference.GetStockSearchDb(), names, colours);
    // Put back even when the result is -1, because the rows of the lines before the bad one stay
    // in the table and their names should be found as well.
    m_Reference.SetStockNames(std::move(names));
    return result;
}

int ReferenceLoader::InitStockListOneDay(const std::atomic<bool>* stop)
{
    // The one request of the list that names no port: it goes to the scheme's default.
    const ServerSettings servers = m_Servers.Get();
    // Unlike the POST loaders, this one sends a GET with the request name in the query string.
    const auto reply =
        ReadableBody(HttpGet(servers.DefaultPortUrl(servers.m_DataURL + "?request=stockInitOneDay"), {},
                             m_Servers.GetTransfer(), stop));
    if (!reply)
        return -1;
    // One-day stocks have no name map of their own; their names join the stock map.
    NameToCodeMap names = m_Reference.GetStockNames();
    const int result = ReferenceListParser::LoadOneDayStockList(*reply, m_Reference.GetStockListTable(),
                                                                m_Reference.GetOneDayStockListTable(), names);
    m_Reference.SetStockNames(std::move(names));
    return result;
}

int ReferenceLoader::InitBrokerList(const std::atomic<bool>* stop)
{
    const auto reply = PostRequest(m_Servers, &ServerSettings::m_DataURL, "brokerInit", stop);
    if (!reply)
        return -1;
    NameToCodeMap names = m_Reference.GetBrokerNames();
    const int result = ReferenceListParser::LoadBrokerList(*reply, m_Reference.GetBrokerListTable(),
                                                           m_Reference.GetBrokerSearchDb(), names);
    // As with the stocks, the names read before a bad line are kept.
    m_Reference.SetBrokerNames(std::move(names));
    return result;
}

int ReferenceLoader::InitETFList2(const std::atomic<bool>* stop)
{
    // Goes to the status path, not the data path, and is the only PostRequest call here that
    // passes the session's cookies.
    const auto reply =
        PostRequest(m_Servers, &ServerSettings::m_StatusURL, "etfInitList", stop, m_Session.GetCookies());
    if (!reply)
        return -1;
    return ReferenceListParser::LoadEtfList(*reply, m_Reference.GetEtfListTable());
}

int ReferenceLoader::ChoosingAppropriateStreamingServer(const std::string& configuredPort,
                                                        const std::atomic<bool>* stop)
{
    // Starts from the endpoint in use, so a failed request or an unusable reply leaves that host
    // and port in place.
    StreamConnection::Endpoint server = m_Stream.GetServer();
    const auto reply = PostRequest(m_Servers, &ServerSettings::m_DataURL, "serverList", stop);
    const int result = reply ? ReferenceListParser::ChooseStreamServer(*reply, configuredPort,
                                                                       DeploymentHosts::MainStreamHost,
                                                                       "9016", server.m_Host, server.m_Port)
                             : -1;
    // With no host at all the engine thread would retry nothing for the
    // whole session; the built-in stream server is the best guess left.
    if (result != 1 && server.m_Host.empty())
    {
        // Reached only when the choice failed and no host was known. An empty configured port
        // becomes "9016", any other is taken as it is.
        server = {DeploymentHosts::MainStreamHost, configuredPort.empty() ? "9016" : configuredPort};
        wxLogWarning("The trading server named no stream server; using %s:%s.", server.m_Host, server.m_Port);
    }
    // Runs in every case; after a failure with a known host it hands back the endpoint read at the
    // top.
    m_Stream.SetServer(server.m_Host, server.m_Port);
    return result;
}

std::string ReferenceLoader::DownloadBannerList(const Servers& servers, const std::atomic<bool>* stop)
{
    // With an error code create_directories reports failure without throwing. The code is not
    // examined, so the list is still fetched when the folder cannot be made.
    std::error_code ec;
    std::filesystem::create_directories("banner", ec);
    return ReadableBody(HttpGet(servers.Get().m_BannerListUrl, {}, servers.GetTransfer(), stop)).value_or("");
}

void ReferenceLoader::InitSectorList()
{
    // Looked up once, since all ten sub-sector entries share this text.
    const std::string allSubSectors = Translated("ALL SUBSECTORS");
    for (int n = 0; n < static_cast<int>(BuiltInSectors.size()); ++n)
    {
        const std::string name = Translated(BuiltInSectors[static_cast<std::size_t>(n)].Name);
        m_Reference.SetSector(n, {name, BuiltInSectors[static_cast<std::size_t>(n)].Colour});
        // Sub-sector numbers go in steps of ten, so sector 3 gets its "ALL SUBSECTORS" entry at
        // 30. It repeats the translated sector name, which has to match the one set above.
        m_Reference.SetSubSector(10 * n, {name, allSubSectors});
    }
}
