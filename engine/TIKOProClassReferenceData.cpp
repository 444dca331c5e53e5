// The engine's start-up reference data: sectors, stock, one-day, broker and
// ETF lists, and the stream-server choice.
#include <array>
#include <filesystem>
#include <system_error>

#include <wx/translation.h>

#include "ReferenceListParser.h"
#include "TIKOProClass.h"

namespace
{
// One row of the fixed sector table. A row's position in the array is its sector number, so rows
// must not be reordered or inserted in the middle.
struct BuiltInSector
{
    // The untranslated text, which is also the lookup key in the translation catalogue; rewording
    // it here loses its translation until the catalogue follows.
    const char* Name;
    int Colour; ///< 0x00BBGGRR
};

// Colours put blue in the high byte. TRADE, 0xFF9933, is blue 0xFF, green 0x99 and red 0x33. Row 0
// stands for all sectors, so the real ones are numbered 1 to 9.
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

// Text without a catalogue entry comes back as it was, so the result is never lost; it is
// converted to UTF-8 for the engine's std::string tables.
std::string Translated(const char* text)
{
    return wxGetTranslation(text).utf8_string();
}

/// A reply the loaders may read: an error page or a failed transfer must not
/// replace good reference data (or the search databases) with nothing.
bool IsReadable(const HttpReply& reply)
{
    // Both tests are needed: a transfer can break off after a 200 status has arrived. Other
    // success codes, such as 204, are refused as well.
    return reply.completed && reply.status == 200;
}
} // namespace

int TIKOProClass::InitStockList()
{
    const ServerSettings servers = GetServerSettings();
    const HttpReply reply =
        HttpPost(servers.SecureUrl(servers.m_DataURL), "request=stockInit", {}, GetTransferSettings());
    // Leaving before the parser is called keeps the table, search database and name map as they
    // were.
    if (!IsReadable(reply))
        return -1;
    // The colours are copied so that the sector lock is released before parsing starts. Sectors
    // not yet set up give an empty map, so InitSectorList has to come first if stocks are to get
    // their colours.
    SectorColourMap colours;
    {
        std::lock_guard<std::mutex> lock(m_Reference.m_SectorLock);
        for (const auto& [number, sector] : m_Reference.m_Sectors)
            colours[number] = sector.Colour;
    }
    return ReferenceListParser::LoadStockList(reply.body, m_Reference.m_StockListTable,
                                              m_Reference.m_StockSearchDb, m_Reference.m_StockNameToCode,
                                              colours);
}

int TIKOProClass::InitStockListOneDay()
{
    const ServerSettings servers = GetServerSettings();
    // The request name is in the query string because this is a GET, where InitStockList posts it
    // as the body. The parser is also handed the main stock table and name map that InitStockList
    // loads.
    const HttpReply reply = HttpGet(servers.DefaultPortUrl(servers.m_DataURL + "?request=stockInitOneDay"),
                                    {}, GetTransferSettings());
    if (!IsReadable(reply))
        return -1;
    return ReferenceListParser::LoadOneDayStockList(reply.body, m_Reference.m_StockListTable,
                                                    m_Reference.m_OneDayStockListTable,
                                                    m_Reference.m_StockNameToCode);
}

int TIKOProClass::InitBrokerList()
{
    const ServerSettings servers = GetServerSettings();
    const HttpReply reply =
        HttpPost(servers.SecureUrl(servers.m_DataURL), "request=brokerInit", {}, GetTransferSettings());
    if (!IsReadable(reply))
        return -1;
    // Table, search database and name map are passed together so that one reply feeds all three;
    // the sector colours play no part.
    return ReferenceListParser::LoadBrokerList(reply.body, m_Reference.m_BrokerListTable,
                                               m_Reference.m_BrokerSearchDb, m_Reference.m_BrokerNameToCode);
}

int TIKOProClass::InitETFList2()
{
    const ServerSettings servers = GetServerSettings();
    // Goes to the status address and is the one load here that sends the session cookies, so it
    // depends on the session at the time of the call.
    const HttpReply reply = HttpPost(servers.SecureUrl(servers.m_StatusURL), "request=etfInitList",
                                     GetSessionCookies(), GetTransferSettings());
    if (!IsReadable(reply))
        return -1;
    return ReferenceListParser::LoadEtfList(reply.body, m_Reference.m_EtfListTable);
}

int TIKOProClass::ChoosingAppropriateStreamingServer(const std::string& configuredPort)
{
    const ServerSettings servers = GetServerSettings();
    const HttpReply reply =
        HttpPost(servers.SecureUrl(servers.m_DataURL), "request=serverList", {}, GetTransferSettings());
    if (!IsReadable(reply))
        return -1;
    // The parser writes its choice straight into the stream's server and port. An unreadable reply
    // returns above, so the earlier choice then stands.
    return ReferenceListParser::ChooseStreamServer(reply.body, configuredPort,
                                                   DeploymentHosts::MainStreamHost, "9016",
                                                   m_Stream.m_StreamServer, m_Stream.m_StreamPort);
}

std::string TIKOProClass::DownloadBannerList() const
{
    std::error_code ec;
    // The error_code overload does not throw, and an existing folder is no error. The path is
    // relative to the working directory, and the download goes ahead whatever happens here.
    std::filesystem::create_directories("banner", ec);
    const ServerSettings servers = GetServerSettings();
    const HttpReply reply = HttpGet(servers.m_BannerListUrl, {}, GetTransferSettings());
    // A failed download and an empty list look the same to the caller: both are an empty string.
    return IsReadable(reply) ? reply.body : std::string();
}

void TIKOProClass::InitSectorList()
{
    const std::string allSubSectors = Translated("ALL SUBSECTORS");
    // Taken once for the whole loop, so InitStockList, which reads the sectors under the same
    // lock, cannot see a half-filled set.
    std::lock_guard<std::mutex> lock(m_Reference.m_SectorLock);
    for (int n = 0; n < static_cast<int>(BuiltInSectors.size()); ++n)
    {
        const std::string name = Translated(BuiltInSectors[static_cast<std::size_t>(n)].Name);
        // Assigning by key makes a repeated call harmless: it overwrites the ten entries and
        // leaves those under other numbers alone.
        m_Reference.m_Sectors[n] = {name, BuiltInSectors[static_cast<std::size_t>(n)].Colour};
        // Subsector keys run in tens, with the tens as the sector and 0 as its catch-all row. For
        // n = 9 the sector key is 9 and the subsector key 90.
        m_Reference.m_SubSectors[10 * n] = {name, allSubSectors};
    }
}
