// The personal watch lists: their file format, the merge of local files and
// server lists, loading, saving and deleting against the simulated broker,
// and the names that never reach a path.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/watchlists/WatchLists.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/TempWorkDir.h"

namespace watch_lists_test
{
using Codes = std::vector<std::string>;

TEST(WatchListFileTest, CodesOfAFile)
{
    struct Case
    {
        const char* name;
        std::string text;
        Codes codes;
    };
    // Only empty pieces are dropped; a blank stays part of its code, and a repeated code is kept
    // here, so "AAAA,,AAAA" gives two entries. Carriage returns, line feeds and commas all part
    // the codes, and a leading byte-order mark must not end up in the first one.
    const Case cases[] = {
        {"two lines", "AAAA,BBBB\r\nCCCC\r\n", {"AAAA", "BBBB", "CCCC"}},
        {"empty pieces", "AAAA,,AAAA", {"AAAA", "AAAA"}},
        {"a blank is kept", " BBBB", {" BBBB"}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "AAAA,BBBB\r\n",
         {"AAAA", "BBBB"}},
        {"LF and CR ends", "AAAA\nBBBB\rCCCC", {"AAAA", "BBBB", "CCCC"}},
        {"empty lines", "\r\n\r\n\n", {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WatchLists::ReadCodes(c.text), c.codes) << c.name;
    // The writer adds one line end and nothing else. Empty text therefore becomes a lone line end,
    // which ReadCodes turns back into no codes.
    EXPECT_EQ(WatchLists::FileText("AAAA,BBBB"), "AAAA,BBBB\r\n");
    EXPECT_EQ(WatchLists::FileText(""), "\r\n");
}

TEST(WatchListFileTest, NamesThatStayInTheFolder)
{
    for (const char* good : {"LQ", "my.list", "Bank & Telco", "LQ 45"})
        EXPECT_TRUE(WatchLists::IsValidName(good)) << good;
    // A single dot inside a name passes, as "my.list" shows above, but a leading dot, two dots in
    // a row, either slash, a control character and the empty name are refused.
    for (const char* bad : {"", "../x", "a/b", "a\\b", "..", ".hidden", "a..b", "tab\there", "\x7F"})
        EXPECT_FALSE(WatchLists::IsValidName(bad)) << bad;
}

TEST(WatchListFileTest, RequestBodiesAreEncoded)
{
    EXPECT_EQ(WatchLists::ListBody(), "request=personalStockQuoteList");
    // An unencoded "&" would start a new form field and cut the name to "A". A blank is sent as
    // %20, not as a plus sign, and the commas of a code list as %2C.
    EXPECT_EQ(WatchLists::LoadBody("A&B"), "request=personalStockQuoteLoad&workspaceName=A%26B");
    EXPECT_EQ(WatchLists::DeleteBody("LQ 45"), "request=personalStockQuoteDelete&workspaceName=LQ%2045");
    EXPECT_EQ(WatchLists::SaveBody("LQ", "AAAA,BBBB"),
              "request=personalStockQuoteSave&workspaceName=LQ&stockCodeList=AAAA%2CBBBB&default=false");
}

TEST(WatchListFileTest, TheServersNamesAndStocks)
{
    TempWorkDir dir;
    WatchLists lists;
    EXPECT_EQ(lists.MergeServerNames("false\r\n"), -1);
    EXPECT_EQ(lists.MergeServerNames(""), -1);
    // Lines that are arrays with an unusable name, arrays without a name, or no arrays at all are
    // passed over without failing the merge: five lines in, "A" and "B" out, result 1.
    EXPECT_EQ(lists.MergeServerNames("[1,\"A\"]\n[2,\"../../etc/x\"]\n[3]\n{\"x\":1}\n[4,\"B\"]\n"), 1);
    EXPECT_EQ(lists.GetNames(), (Codes{"A", "B"}));
    // A line that is not JSON ends the merge with -1, but names read before it stay: "C" is added
    // and "D" is not.
    EXPECT_EQ(lists.MergeServerNames("[5,\"C\"]\n<html>\n[6,\"D\"]"), -1);
    EXPECT_EQ(lists.GetNames(), (Codes{"A", "B", "C"}));

    // A reply fills the list it names, whichever was asked for.
    lists.ReadServerStocks("{\"workspaceName\":\"B\",\"stockList\":\"BBCA,TLKM,BBCA\"}\n"
                           "{\"workspaceName\":\"Z\",\"stockList\":\"ASII\"}\n"
                           "{\"workspaceName\":\"A\"}\n"
                           "false\n"
                           "{\"workspaceName\":\"A\",\"stockList\":\"ASII\"}\n");
    // Unlike ReadCodes, the server's stocks lose their repeats: the second BBCA is dropped and the
    // first keeps its place.
    EXPECT_EQ(lists.GetCodes("B"), (Codes{"BBCA", "TLKM"}));
    // The list exists but holds no codes, because its first line has no stockList and the line
    // that gives ASII comes after "false". An unknown name such as "Z" yields no value instead,
    // and a reply does not create a list for it.
    EXPECT_EQ(lists.GetCodes("A"), Codes{});
    EXPECT_FALSE(lists.GetCodes("Z"));
}

/// demo01 (server lists "Banks" and "Telco") in a fresh working directory.
class WatchListsSimTest : public LoginSimFixture
{
protected:
    // The members are built before this body runs, so "PQList" is created inside the temporary
    // working directory. EXPECT is used because the ASSERT macros return from the function, which
    // a constructor does not allow.
    WatchListsSimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        std::filesystem::create_directories("PQList");
    }

    // Puts a list file in place without going through the engine; binary mode keeps the line ends
    // exactly as given.
    static void WriteFile(const std::string& name, const std::string& text)
    {
        std::ofstream(std::filesystem::path("PQList") / (name + ".lst"), std::ios::binary) << text;
    }

    // Returns no value when the file cannot be opened, so a deleted list can be told from an empty
    // one.
    static std::optional<std::string> FileText(const std::string& name)
    {
        std::ifstream in(std::filesystem::path("PQList") / (name + ".lst"), std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The count runs over the whole test and is not reset between steps, so the checks compare
    // running totals.
    int Requests(const std::string& name) const
    {
        int count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.name == name ? 1 : 0;
        return count;
    }

    WatchLists& Lists() { return m_Engine.GetWatchLists(); }

    TempWorkDir m_WorkDir;
};

TEST_F(WatchListsSimTest, LocalFilesFirstThenTheServersNamesOnce)
{
    WriteFile("Telco", "TLKM\r\n");
    WriteFile("Alpha", "ASII\r\n");
    // A folder whose name ends in .lst must not be taken for a list. The local names come out
    // sorted although Telco was written first, and Telco, known on both sides, keeps its local
    // place.
    std::filesystem::create_directories("PQList/folder.lst");
    EXPECT_EQ(m_Engine.LoadPersonalQuoteLists(), 1);
    EXPECT_EQ(Lists().GetNames(), (Codes{"Alpha", "Telco", "Banks"}));
    // A second merge adds nothing.
    EXPECT_EQ(m_Engine.LoadPersonalQuoteLists(), 1);
    EXPECT_EQ(Lists().GetNames().size(), 3u);
}

TEST_F(WatchListsSimTest, AUserWithoutServerListsKeepsTheLocalOnes)
{
    WatchListsSimTest::WriteFile("Mine", "BBCA");
    login3thread worker;
    // This second login replaces the demo01 login made by the fixture. The -1 below reports the
    // server's part only; the local names are still loaded.
    ASSERT_EQ(Attempt(worker, "demo02", "Tickora#02"), 1);
    EXPECT_EQ(m_Engine.LoadPersonalQuoteLists(), -1);
    EXPECT_EQ(Lists().GetNames(), Codes{"Mine"});
}

TEST_F(WatchListsSimTest, LoadingFromTheFileOrTheServersCopy)
{
    WriteFile("Banks", "\r\n\r\n");
    WriteFile("Mine", "AAAA,BBBB\r\nCCCC\r\n");
    ASSERT_EQ(m_Engine.LoadPersonalQuoteLists(), 1);

    // Here -1 does not mean that loading failed: the codes came from the file, and no request was
    // sent. A result of 1 stands for the server's copy.
    EXPECT_EQ(m_Engine.LoadPersonalQuoteStocks("Mine"), -1);
    EXPECT_EQ(Lists().GetCodes("Mine"), (Codes{"AAAA", "BBBB", "CCCC"}));
    EXPECT_EQ(Requests("personalStockQuoteLoad"), 0);

    // A file without a code, and a list the server alone knows, open with the server's copy.
    EXPECT_EQ(m_Engine.LoadPersonalQuoteStocks("Banks"), 1);
    EXPECT_EQ(Lists().GetCodes("Banks"), (Codes{"BBCA", "BBRI", "BMRI", "BBNI"}));
    EXPECT_EQ(m_Engine.LoadPersonalQuoteStocks("Telco"), 1);
    EXPECT_EQ(Lists().GetCodes("Telco"), (Codes{"TLKM", "EXCL", "ISAT"}));
    EXPECT_EQ(Requests("personalStockQuoteLoad"), 2);

    // A name nobody knows asks nothing.
    EXPECT_EQ(m_Engine.LoadPersonalQuoteStocks("Nobody"), -1);
    EXPECT_EQ(Requests("personalStockQuoteLoad"), 2);
}

TEST_F(WatchListsSimTest, SavingWritesTheFileAndTheServersCopyOnRequest)
{
    m_Engine.SavePersonalQuoteList("LQ", "BBCA,TLKM");
    EXPECT_EQ(FileText("LQ"), "BBCA,TLKM\r\n");
    m_Engine.SavePersonalQuoteList("Empty", "");
    EXPECT_EQ(FileText("Empty"), "\r\n");
    // A saved list joins the names at once, at the end rather than in sorted order.
    EXPECT_EQ(Lists().GetNames(), (Codes{"LQ", "Empty"}));

    EXPECT_TRUE(Lists().SaveOnServer(m_Engine.GetServers(), m_Engine.GetSession(), "LQ", "BBCA,TLKM"));
    // With the file gone, the load has to ask the server, so the result 1 and the codes prove what
    // SaveOnServer stored.
    std::filesystem::remove("PQList/LQ.lst");
    EXPECT_EQ(m_Engine.LoadPersonalQuoteStocks("LQ"), 1);
    EXPECT_EQ(Lists().GetCodes("LQ"), (Codes{"BBCA", "TLKM"}));
}

TEST_F(WatchListsSimTest, DeletingTheFileOrTheServersCopy)
{
    WriteFile("Banks", "BBCA\r\n");
    ASSERT_EQ(m_Engine.LoadPersonalQuoteLists(), 1);
    // The local file goes and the server keeps its copy, which the next merge brings back.
    EXPECT_EQ(m_Engine.DeletePersonalQuoteList("Banks"), -1);
    EXPECT_FALSE(FileText("Banks"));
    EXPECT_EQ(Requests("personalStockQuoteDelete"), 0);
    EXPECT_EQ(Lists().GetNames(), Codes{"Telco"});
    ASSERT_EQ(m_Engine.LoadPersonalQuoteLists(), 1);
    EXPECT_EQ(Lists().GetNames(), (Codes{"Telco", "Banks"}));

    // Telco has no local file, so the same call now deletes the server's copy, and the next merge
    // no longer brings it back.
    EXPECT_EQ(m_Engine.DeletePersonalQuoteList("Telco"), 1);
    EXPECT_EQ(Requests("personalStockQuoteDelete"), 1);
    ASSERT_EQ(m_Engine.LoadPersonalQuoteLists(), 1);
    EXPECT_EQ(Lists().GetNames(), Codes{"Banks"});
}

TEST_F(WatchListsSimTest, NamesThatWouldLeaveTheFolderTouchNothing)
{
    // The folder stands beside PQList, so "../outside/y" would resolve to a real place if it were
    // joined to the path. Without it, a write could fail for lack of a folder and the test would
    // prove nothing.
    std::filesystem::create_directories("outside");
    std::ofstream("outside/x.lst") << "BBCA\r\n";
    m_Engine.SavePersonalQuoteList("../outside/y", "TLKM");
    EXPECT_FALSE(std::filesystem::exists("outside/y.lst"));
    EXPECT_EQ(m_Engine.LoadPersonalQuoteStocks("../outside/x"), -1);
    EXPECT_EQ(m_Engine.DeletePersonalQuoteList("../outside/x"), -1);
    EXPECT_TRUE(std::filesystem::exists("outside/x.lst"));
    EXPECT_EQ(Requests("personalStockQuoteDelete") + Requests("personalStockQuoteLoad"), 0);
    EXPECT_TRUE(Lists().GetNames().empty());
}
} // namespace watch_lists_test
