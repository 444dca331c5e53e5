// The start-up loaders against the simulated broker: what each request sends,
// what its reply fills, and how a broken reply ends a load.
#include <gmock/gmock.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/ServerSettings.h"
#include "engine/session/Session.h"
#include "engine/stream/StreamConnection.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
namespace S = StockListColumn;
namespace B = BrokerListColumn;

constexpr const char* kDataPath = "/tk2/tickoraData";
constexpr const char* kStatusPath = "/tk2/orderStatus";

// Holds one engine wired to the simulator that the base fixture provides as m_Sim. A test queues
// replies on m_Sim, calls a loader on m_Engine and reads the result through m_Ref, so a reply
// passes through the real transport and parsing before it is checked.
class ReferenceLoadersTest : public SimBrokerTest
{
protected:
    ReferenceLoadersTest()
    {
        // The simulator's port goes in twice, as the configured secure port and as the default
        // HTTPS port, because the engine keeps the two apart and builds addresses from either one.
        // With only one set, a request built from the other would miss the simulator.
        const std::string port = std::to_string(m_Sim.HttpsPort());
        m_Engine.SetServerSettings("127.0.0.1", "80", port, kDataPath, "/tk2/oltOrder", kStatusPath, "", "");
        m_Engine.SetDefaultHttpsPort(port);
        TransferSettings transfer;
        // Makes the simulator's certificate verifiable. Without its CA file the HTTPS transfers
        // would end before a reply is read.
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(transfer);
        // The sectors have to be in place before stocks are loaded, because a stock row is
        // expected to carry its sector's colour.
        m_Engine.InitSectorList();
    }

    /// Logs demo01 in and gives the engine the session's cookies.
    void LogIn()
    {
        // The login goes straight through PerformTransfer instead of an engine call. Only the
        // captured cookies reach the engine, which is all a loader needs to act within a session.
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url(std::string(kDataPath) + "?request=login3");
        login.body = R"({"user":"demo01","password":"Tickora#01"})";
        login.captureCookies = true;
        const HttpReply reply = PerformTransfer(login, m_Engine.GetTransferSettings());
        // A failed assertion returns from this helper only. The calling test then goes on without
        // a session.
        ASSERT_EQ(reply.status, 200);
        m_Engine.GetSession().Begin(m_Engine.GetUserId(), reply.cookies, m_Engine.GetSessionId());
    }

    /// The code a picker finds for a typed name: the stock database at the
    /// overlap measure, from 0.8 down in steps of 0.1 while nothing is found.
    std::string FindStock(const std::string& typed)
    {
        // One copy of the names serves all thresholds, so every round looks up the same map.
        const ReferenceData::NameMap names = m_Ref.GetStockNames();
        // Six rounds run: 0.8, 0.7, 0.6, 0.5, 0.4 and 0.3. The bound lies midway between 0.3 and
        // 0.2, so the rounding error that builds up from subtracting 0.1 cannot add or drop a
        // round.
        for (double threshold = 0.8; threshold > 0.25; threshold -= 0.1)
        {
            for (const std::string& text :
                 m_Ref.GetStockSearchDb().Retrieve(typed, SearchDatabase::Overlap, threshold))
            {
                // A text that was found but has no code in the map is passed over, and the search
                // goes on with the next text and then with the next lower threshold. The first
                // text that has a code wins.
                const auto code = names.find(text);
                if (code != names.end())
                    return code->second;
            }
        }
        return "<none>";
    }

    // The lock is held until the text has been copied out, because the row pointer refers into the
    // table. A missing row gives "<no row>", which a test can tell from an empty cell.
    std::string Cell(const DataTable& table, const std::string& key, int column)
    {
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRow(key);
        return row ? row->GetCell(column).ToString() : "<no row>";
    }

    // Gives -1 when the row is missing. The colours compared through it are not negative, so a
    // missing row cannot pass for one.
    int IntCell(const DataTable& table, const std::string& key, int column)
    {
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRow(key);
        return row ? row->GetCell(column).ToInt() : -1;
    }

    /// A "stockInit" line of a regular-board stock.
    static std::string StockLine(const std::string& code, const std::string& board = "RG")
    {
        // StockLine("AAAA") gives {"data":["AAAA","RG","Saham AAAA
        // Tbk.",1000,8,"BANK",false,false,100,1000000,null]}. No line break is added, so a caller
        // joins lines itself and can end a reply without one.
        return R"({"data":[")" + code + R"(",")" + board + R"(","Saham )" + code +
               R"( Tbk.",1000,8,"BANK",false,false,100,1000000,null]})";
    }

    // Declared before the engine, so it is set up first and removed last. The loaders work with
    // relative paths such as "banner", which have to fall inside this folder.
    TempWorkDir m_WorkDir;
    TIKOProClass m_Engine;
    // Refers into m_Engine and therefore has to be declared after it.
    ReferenceData& m_Ref = m_Engine.GetReference();
};
} // namespace

// The order of the calls matters: the ETF request needs the session from LogIn, and the one-day
// load copies rows that InitStockList must already have filled.
TEST_F(ReferenceLoadersTest, StartUpLoadFillsEveryListFromTheBroker)
{
    LogIn();
    EXPECT_EQ(m_Engine.InitStockList(), 1);
    EXPECT_EQ(m_Engine.InitBrokerList(), 1);
    EXPECT_EQ(m_Engine.InitETFList2(), 1);
    EXPECT_EQ(m_Engine.InitStockListOneDay(), 1);

    // Every stock once, from its regular-board line; the other boards' lines add nothing.
    EXPECT_EQ(m_Ref.GetStockListTable().GetRowCount(), 44);
    {
        // The braces limit the lock to the time the row pointer is in use.
        DataTable::ScopedLock lock(m_Ref.GetStockListTable());
        const DataRow* bbca = m_Ref.GetStockListTable().FindRow("BBCA");
        ASSERT_NE(bbca, nullptr);
        EXPECT_EQ(bbca->GetCell(S::Name).ToString(), "Bank Central Asia Tbk.");
        EXPECT_EQ(bbca->GetCell(S::Previous), CellValue(10025.0f));
        EXPECT_EQ(bbca->GetCell(S::Sector), CellValue(short(8)));
        EXPECT_EQ(bbca->GetCell(S::SubSector).ToString(), "BANK");
        EXPECT_EQ(bbca->GetCell(S::Colour), CellValue(0xA3AEFC)) << "the FINANCE sector's colour";
        EXPECT_EQ(bbca->GetCell(S::Lq45), CellValue(short(1)));
        EXPECT_EQ(bbca->GetCell(S::Syariah), CellValue(short(0)));
        EXPECT_EQ(bbca->GetCell(S::SharesLot), CellValue(100));
        // The count is beyond the range of a 32-bit integer, so it is expected as a double.
        EXPECT_EQ(bbca->GetCell(S::TotalShares), CellValue(123275050000.0));
        EXPECT_EQ(bbca->GetCell(S::Remarks).ToString(), "");
        EXPECT_EQ(bbca->GetCell(S::Remarks2).ToString(), "-");
    }

    EXPECT_EQ(m_Ref.GetOneDayStockListTable().GetRowCount(), 11);
    EXPECT_EQ(Cell(m_Ref.GetOneDayStockListTable(), "TLKM", S::Name), "Telkom Indonesia (Persero) Tbk.");
    EXPECT_EQ(Cell(m_Ref.GetOneDayStockListTable(), "AALI", S::Name), "<no row>");

    EXPECT_EQ(m_Ref.GetBrokerListTable().GetRowCount(), 27);
    // Three brokers with three different colours: a loader that gave all rows one fixed colour
    // would fail here.
    EXPECT_EQ(IntCell(m_Ref.GetBrokerListTable(), "CC", B::Colour), 0x00FFFF);
    EXPECT_EQ(IntCell(m_Ref.GetBrokerListTable(), "AK", B::Colour), 0x7FFF00);
    EXPECT_EQ(IntCell(m_Ref.GetBrokerListTable(), "LG", B::Colour), 0xFF00FF);
    EXPECT_EQ(m_Ref.GetEtfListTable().GetRowCount(), 4);
    EXPECT_EQ(Cell(m_Ref.GetEtfListTable(), "XIIT", 1), "Reksa Dana Indeks Premier ETF IDX30");

    // A misspelt stock name and a partial broker name, as the pickers search.
    EXPECT_EQ(FindStock("BANKSENTRALASIA"), "BBCA");
    EXPECT_EQ(FindStock("TELKOMINDONESA"), "TLKM");
    EXPECT_EQ(m_Ref.GetStockSearchDb().Retrieve("UNTR", SearchDatabase::Exact, 1),
              std::vector<std::string>{"UNTR"})
        << "codes are search texts too";
    const auto mandiri = m_Ref.GetBrokerSearchDb().Retrieve("MANDIRI", SearchDatabase::Overlap, 0.6);
    // Asserted, not just expected, because front() below must not be called on an empty result.
    ASSERT_EQ(mandiri, std::vector<std::string>{"MANDIRISEKURITAS"});
    // A hit is the name in its search form, capitals without spaces, and that same form is the key
    // that leads to the broker's code.
    EXPECT_EQ(m_Ref.GetBrokerNames().at(mandiri.front()), "CC");
}

TEST_F(ReferenceLoadersTest, EachRequestIsSentAsTheBrokerExpects)
{
    LogIn();
    m_Engine.InitStockList();
    m_Engine.InitBrokerList();
    m_Engine.InitETFList2();
    m_Engine.InitStockListOneDay();
    m_Engine.ChoosingAppropriateStreamingServer("9016");

    const std::vector<SimRequest> received = m_Sim.Received();
    // Six requests are the login and the five loader calls above. The loop below reads received[1]
    // to received[5], so a shorter list has to stop the test here.
    ASSERT_EQ(received.size(), 6u);
    struct Expected
    {
        const char* method;
        const char* path;
        const char* query;
        const char* body;
        bool cookie;
    };
    // The rows follow the order of the calls above. Only the ETF request carries the session
    // cookie, and only the one-day request is a GET, with its name in the query and no body.
    const Expected expected[] = {
        {"POST", kDataPath, "", "request=stockInit", false},
        {"POST", kDataPath, "", "request=brokerInit", false},
        {"POST", kStatusPath, "", "request=etfInitList", true},
        {"GET", kDataPath, "request=stockInitOneDay", "", false},
        {"POST", kDataPath, "", "request=serverList", false},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        // Skips the login, which is received[0].
        const SimRequest& r = received[i + 1];
        EXPECT_EQ(r.method, expected[i].method) << i;
        EXPECT_EQ(r.path, expected[i].path) << i;
        EXPECT_EQ(r.query, expected[i].query) << i;
        EXPECT_EQ(r.body, expected[i].body) << i;
        EXPECT_EQ(r.Header("Cookie").find("JSESSIONID=") != std::string::npos, expected[i].cookie) << i;
    }
}

// The three replies build on each other, since a load adds rows without clearing the table. The
// row count goes from 1 (AAAA) to 2 (DDDD joins it) and stays 2 after the empty reply.
TEST_F(ReferenceLoadersTest, BrokenStockRepliesEndTheLoadAsTheFormatSays)
{
    // A line that is not JSON ends the load as read; an unknown board is dropped.
    m_Sim.NextReply("stockInit", 200,
                    StockLine("AAAA") + "\n" + StockLine("BBBB", "NG") + "\n<html>Bad Gateway</html>\n" +
                        StockLine("CCCC") + "\n");
    // The load counts as complete although it stopped early. BBBB is dropped for its board and
    // CCCC comes after the broken line, which leaves AAAA alone.
    EXPECT_EQ(m_Engine.InitStockList(), 1);
    EXPECT_EQ(m_Ref.GetStockListTable().GetRowCount(), 1);
    EXPECT_EQ(Cell(m_Ref.GetStockListTable(), "AAAA", S::Name), "Saham AAAA Tbk.");
    EXPECT_EQ(FindStock("SAHAMAAAATBK."), "AAAA");

    // A line without "data" ends it with the rows before it kept; the pickers
    // go on searching the last complete database.
    m_Sim.NextReply("stockInit", 200,
                    StockLine("DDDD") + "\n{\"status\":\"maintenance\"}\n" + StockLine("EEEE"));
    // Unlike a line that is not JSON, valid JSON without "data" fails the load. DDDD was stored
    // before that line and stays; EEEE after it is never read.
    EXPECT_EQ(m_Engine.InitStockList(), -1);
    EXPECT_EQ(m_Ref.GetStockListTable().GetRowCount(), 2);
    EXPECT_TRUE(m_Ref.GetStockSearchDb().IsOpen());
    EXPECT_EQ(FindStock("SAHAMAAAATBK."), "AAAA");
    EXPECT_TRUE(m_Ref.GetStockSearchDb().Retrieve("SAHAMDDDDTBK.", SearchDatabase::Exact, 1).empty())
        << "the broken reply's names are not searched";

    // An empty reply writes an empty database and changes no row.
    m_Sim.NextReply("stockInit", 200, "");
    // An empty body with status 200 is a successful load of nothing. It therefore replaces the
    // search texts, while the two rows stay in the table.
    EXPECT_EQ(m_Engine.InitStockList(), 1);
    EXPECT_TRUE(m_Ref.GetStockSearchDb().IsOpen());
    EXPECT_EQ(FindStock("SAHAMAAAATBK."), "<none>");
    EXPECT_EQ(m_Ref.GetStockListTable().GetRowCount(), 2);
}

// No login is needed, because the stock and broker requests are sent without a cookie.
TEST_F(ReferenceLoadersTest, FailedTransferOrErrorStatusKeepsTheListsAndTheirSearch)
{
    ASSERT_EQ(m_Engine.InitStockList(), 1);
    ASSERT_EQ(m_Engine.InitBrokerList(), 1);
    // Taken after the good load. The same version at the end shows that the failed loads did not
    // touch the table.
    const int stockVersion = m_Ref.GetStockListTable().GetVersion();

    m_Sim.CloseNext("stockInit");
    EXPECT_EQ(m_Engine.InitStockList(), -1);
    m_Sim.NextReply("stockInit", 500, "<html>Internal Server Error</html>");
    EXPECT_EQ(m_Engine.InitStockList(), -1);
    // The status decides before the body does: an empty body with status 200 is a successful stock
    // load, while here 502 makes it a failure.
    m_Sim.NextReply("brokerInit", 502, "");
    EXPECT_EQ(m_Engine.InitBrokerList(), -1);

    EXPECT_EQ(m_Ref.GetStockListTable().GetVersion(), stockVersion);
    EXPECT_EQ(FindStock("BANKSENTRALASIA"), "BBCA") << "the last good database stays open";
    EXPECT_FALSE(m_Ref.GetBrokerSearchDb().Retrieve("TRIMEGAH", SearchDatabase::Overlap, 0.6).empty());
}

TEST_F(ReferenceLoadersTest, BrokerReplyEndsAtALineWithoutData)
{
    m_Sim.NextReply("brokerInit", 200,
                    "{\"data\":[\"CC\",\"Mandiri Sekuritas\",1]}\n[\"not an object\"]\n{\"error\":\"x\"}\n"
                    "{\"data\":[\"YP\",\"Mirae Asset Sekuritas Indonesia\",2]}\n");
    // A broker load that meets a line without "data" still returns 1, where the stock load returns
    // -1. YP follows the bad lines, so it gets neither a row nor a search text.
    EXPECT_EQ(m_Engine.InitBrokerList(), 1);
    EXPECT_EQ(m_Ref.GetBrokerListTable().GetRowCount(), 1);
    EXPECT_TRUE(m_Ref.GetBrokerSearchDb().Retrieve("MIRAE", SearchDatabase::Overlap, 0.6).empty());
}

TEST_F(ReferenceLoadersTest, EtfListNeedsTheSession)
{
    EXPECT_EQ(m_Engine.InitETFList2(), -1) << "no session: the broker answers 401";
    EXPECT_EQ(m_Ref.GetEtfListTable().GetRowCount(), 0);
    LogIn();
    // With the session in place the request itself succeeds, so the failure comes from the shape
    // of the body alone.
    m_Sim.NextReply("etfInitList", 200, R"({"ETFId":"XIIT"})");
    EXPECT_EQ(m_Engine.InitETFList2(), -1) << "not an array";
    EXPECT_EQ(m_Ref.GetEtfListTable().GetRowCount(), 0);
}

// In the first line "BBCA.X" counts as BBCA, ZZZZ is not in the stock list and BBRI is on another
// board, which leaves one row. The second line adds ASII and then fails at TLKM, so the third line
// with UNVR is not read and two rows remain.
TEST_F(ReferenceLoadersTest, OneDayListCopiesOnlyListedRegularStocks)
{
    ASSERT_EQ(m_Engine.InitStockList(), 1);
    m_Sim.NextReply("stockInitOneDay", 200,
                    R"([{"id":"BBCA.X","board":"RG"},{"id":"ZZZZ","board":"RG"},{"id":"BBRI","board":"TN"}])"
                    "\n"
                    R"([{"id":"ASII","board":"RG"},{"id":"TLKM"}])"
                    "\n"
                    R"([{"id":"UNVR","board":"RG"}])");
    EXPECT_EQ(m_Engine.InitStockListOneDay(), -1) << "an element without a board";
    EXPECT_EQ(m_Ref.GetOneDayStockListTable().GetRowCount(), 2);
    EXPECT_EQ(Cell(m_Ref.GetOneDayStockListTable(), "BBCA", S::Name), "Bank Central Asia Tbk.");
    EXPECT_EQ(Cell(m_Ref.GetOneDayStockListTable(), "ASII", S::Name), "Astra International Tbk.");
}

TEST_F(ReferenceLoadersTest, StreamServerComesFromTheFirstLineWithTheConfiguredPort)
{
    EXPECT_EQ(m_Engine.ChoosingAppropriateStreamingServer("9017"), 1);
    EXPECT_EQ(m_Engine.GetStream().GetServer().m_Host, "127.0.0.1");
    EXPECT_EQ(m_Engine.GetStream().GetServer().m_Port, "9017");

    // An empty list is a successful choice of the built-in server. It brings its own port, 9016,
    // and the requested 9017 is ignored.
    m_Sim.NextReply("serverList", 200, "");
    EXPECT_EQ(m_Engine.ChoosingAppropriateStreamingServer("9017"), 1);
    EXPECT_EQ(m_Engine.GetStream().GetServer().m_Host, "stream.tickora.example")
        << "the built-in stream host";
    EXPECT_EQ(m_Engine.GetStream().GetServer().m_Port, "9016");

    // The bodies are one that is not JSON, an array that stops before its fourth element, and a
    // full line under an error status. Each has to leave the server chosen before in place.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {200, "<html>maintenance</html>"}, {200, R"(["1","h","x"])"}, {500, R"(["1","h","x",9016])"}})
    {
        m_Sim.NextReply("serverList", status, body);
        EXPECT_EQ(m_Engine.ChoosingAppropriateStreamingServer("9017"), -1) << body;
        EXPECT_EQ(m_Engine.GetStream().GetServer().m_Host, "stream.tickora.example") << body;
    }
    m_Sim.CloseNext("serverList");
    EXPECT_EQ(m_Engine.ChoosingAppropriateStreamingServer("9017"), -1);
    // Still the port from the empty reply. Once a stream host is known, a failed choice changes
    // neither host nor port.
    EXPECT_EQ(m_Engine.GetStream().GetServer().m_Port, "9016");
}

TEST_F(ReferenceLoadersTest, WithoutAnyStreamHostAFailedChoiceFallsBackToTheBuiltInHostAndTheConfiguredPort)
{
    // A fresh engine knows no stream host: a failed choice must not leave it
    // connecting to nothing for the whole session.
    for (const bool closed : {true, false})
    {
        TIKOProClass fresh;
        fresh.SetServerSettings("127.0.0.1", "80", std::to_string(m_Sim.HttpsPort()), kDataPath,
                                "/tk2/oltOrder", kStatusPath, "", "");
        fresh.SetTransferSettings(m_Engine.GetTransferSettings());
        if (closed)
            m_Sim.CloseNext("serverList");
        else
            m_Sim.NextReply("serverList", 502, "<html>Bad Gateway</html>");
        // Keeps wxWidgets log messages silent until the end of this round, since both rounds fail
        // on purpose.
        wxLogNull quiet;
        EXPECT_EQ(fresh.ChoosingAppropriateStreamingServer("9017"), -1);
        EXPECT_EQ(fresh.GetStream().GetServer().m_Host, "stream.tickora.example") << closed;
        // The requested port is used here, unlike after an empty list, which gives 9016.
        EXPECT_EQ(fresh.GetStream().GetServer().m_Port, "9017") << closed;
    }
}

TEST_F(ReferenceLoadersTest, BannerListIsFetchedIntoAFreshBannerFolder)
{
    m_Engine.SetBannerListUrl(m_Sim.Url("/banners/tikopro3desktop.json"));
    m_Sim.NextReply("/banners/tikopro3desktop.json", 200, R"({"loginBanners":[]})");
    EXPECT_EQ(m_Engine.DownloadBannerList(), R"({"loginBanners":[]})");
    // The path is relative to the test's working folder, and the download has to create the folder
    // itself.
    EXPECT_TRUE(std::filesystem::is_directory("banner"));
    m_Sim.NextReply("/banners/tikopro3desktop.json", 404, "Not Found");
    // The error page's text "Not Found" must not be returned as if it were a list.
    EXPECT_THAT(m_Engine.DownloadBannerList(), IsEmpty()) << "404: no list";
    // Shows that the second call went to the server too and was not answered from the first
    // download.
    EXPECT_THAT(m_Sim.Received().back().path, HasSubstr("tikopro3desktop.json"));
}
