// The chart host's research lists: how a reply's lines merge into a
// research table, and the four requests as the simulated broker receives
// and answers them.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/TIKOProClass.h"
#include "engine/TableSchemas.h"
#include "engine/research/Research.h"
#include "engine/research/ResearchFeed.h"
#include "engine/servers/Servers.h"
#include "tables/DataTable.h"
#include "tests/support/ExchangeToday.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

namespace research_feed_test
{
namespace Col = ResearchColumn;
// Has no slash at the end, so the links expected below show that the join adds it.
constexpr const char* kBase = "https://chart.example";

// One row copied into plain values, so that a test can compare them after the table's lock is
// gone.
struct Article
{
    int id = 0;
    std::string date; ///< "YYYY-MM-DD HH:MM", or "" for no date
    std::string title;
    std::string notes;
    std::string links;
};

// Copies the rows in table order. The lock is held for the whole loop because each row is reached
// through a pointer into the table. A date cell without a valid date leaves the text empty, which
// keeps "no date" apart from midnight.
std::vector<Article> Articles(const DataTable& table)
{
    std::vector<Article> found;
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow& row = *table.GetRow(i);
        Article article;
        row.GetInt(Col::Id, article.id);
        wxDateTime date;
        row.GetDateTime(Col::Date, date);
        if (date.IsValid())
            article.date = date.Format("%Y-%m-%d %H:%M").ToStdString();
        row.GetString(Col::Title, article.title);
        row.GetString(Col::Notes, article.notes);
        row.GetString(Col::Links, article.links);
        found.push_back(article);
    }
    return found;
}

// The result points into the caller's vector and lives no longer than it does. Calls that pass a
// fresh Articles(...) may therefore only compare the result with nullptr in the same statement; to
// read a field, keep the vector in a variable first.
const Article* Find(const std::vector<Article>& articles, int id)
{
    for (const Article& article : articles)
        if (article.id == id)
            return &article;
    return nullptr;
}

class ResearchMergeTest : public ::testing::Test
{
protected:
    // The columns must be declared before the first merge, which writes into them.
    ResearchMergeTest() { TableSchemas::DeclareResearch(m_Table); }

    // Gives 1 when the reply was read to its end, even if it held no article, and -1 when a line
    // was not JSON.
    int Merge(const std::string& reply) { return ResearchFeed::MergeReply(reply, kBase, m_Table); }

    DataTable m_Table;
};

TEST_F(ResearchMergeTest, AnArticleBecomesARowDatedItsDayAtMidnight)
{
    // The unknown member "extra" is ignored, and the newline that closes the reply does not count
    // as another, empty line.
    EXPECT_EQ(Merge(R"({"result":[{"id":7,"article_date":"2026-03-12T16:45:00+07:00","title":"IHSG",)"
                    R"("notes":"<p>up</p>","filename":"/files/a.pdf","extra":1}]})"
                    "\n"),
              1);
    const std::vector<Article> rows = Articles(m_Table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 7);
    // 16:45 and the +07:00 offset are both dropped, so the day is the one written in the reply and
    // is not moved to another time zone.
    EXPECT_EQ(rows[0].date, "2026-03-12 00:00") << "only the day, local midnight";
    EXPECT_EQ(rows[0].title, "IHSG");
    EXPECT_EQ(rows[0].notes, "<p>up</p>");
    EXPECT_EQ(rows[0].links, "https://chart.example/files/a.pdf");
}

TEST_F(ResearchMergeTest, EmptyOrShapelessRepliesChangeNothing)
{
    // The version is compared at the end to show that these replies do not even count as a change,
    // which an unchanged row count alone would not prove.
    const int version = m_Table.GetVersion();
    // In turn: no text, an array at the top, an object without "result", a "result" that is no
    // array, and one whose entries are no objects. The last four are valid JSON, so they give 1
    // and not the -1 of a broken line.
    for (const std::string reply :
         {"", "[1,2]", R"({"status":"ok"})", R"({"result":{"id":1}})", R"({"result":[1,"x"]})"})
    {
        EXPECT_EQ(Merge(reply), 1) << reply;
        EXPECT_EQ(m_Table.GetRowCount(), 0) << reply;
    }
    EXPECT_EQ(m_Table.GetVersion(), version);
}

TEST_F(ResearchMergeTest, ARepeatedIdKeepsTheLaterValues)
{
    // Both entries have id 3, so the second updates the row of the first. It brings no notes and
    // no filename, and the "a" and the link already stored are blanked, not kept.
    EXPECT_EQ(Merge(R"({"result":[{"id":3,"title":"first","notes":"a","filename":"/a"},)"
                    R"({"id":3,"title":"second"}]})"),
              1);
    const std::vector<Article> rows = Articles(m_Table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, "second");
    EXPECT_EQ(rows[0].notes, "") << "texts are written also when absent";
    EXPECT_EQ(rows[0].links, "");
}

TEST_F(ResearchMergeTest, IdsThatAreNoIntegerAllLandInRowZeroTheLastWinning)
{
    // A missing id, 2.5, the text "4" and 9999999999, which is above the int maximum of
    // 2147483647, all become id 0. The four articles so share one row, and each overwrites the one
    // before.
    EXPECT_EQ(Merge(R"({"result":[{"title":"none"},{"id":2.5,"title":"fraction"},{"id":"4","title":"text"},)"
                    R"({"id":9999999999,"title":"too big"}]})"),
              1);
    const std::vector<Article> rows = Articles(m_Table);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 0);
    EXPECT_EQ(rows[0].title, "too big");
}

TEST_F(ResearchMergeTest, ABrokenLineEndsTheReadingAndKeepsTheLinesBefore)
{
    // The third line breaks off inside a key. Lines one and two are already merged by then, so -1
    // does not mean that the table is unchanged.
    const std::string reply = R"({"result":[{"id":1,"title":"one"}]})"
                              "\n"
                              R"({"result":[{"id":2,"title":"two"}]})"
                              "\n"
                              R"({"result":[{"id":3,"ti)"
                              "\n"
                              R"({"result":[{"id":4,"title":"four"}]})";
    EXPECT_EQ(Merge(reply), -1);
    const std::vector<Article> rows = Articles(m_Table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(Find(rows, 1), nullptr);
    EXPECT_NE(Find(rows, 2), nullptr);
    EXPECT_EQ(Find(rows, 4), nullptr) << "nothing after the broken line is read";
    // An empty line between two documents is a line that is not JSON.
    EXPECT_EQ(Merge(R"({"result":[{"id":5}]})"
                    "\n\n"
                    R"({"result":[{"id":6}]})"),
              -1);
    // Article 5 stands before the empty line and is kept, 6 stands after it and is not read. The
    // empty line matters only because another document follows; a newline at the very end was fine
    // above.
    EXPECT_NE(Find(Articles(m_Table), 5), nullptr);
    EXPECT_EQ(Find(Articles(m_Table), 6), nullptr);
}

TEST_F(ResearchMergeTest, TheFilenameJoinsTheBaseWithOneSlash)
{
    // Covers a name with one leading slash, with none and with two; each ends up with a single
    // slash after the host. The number 7 is no filename and gives an empty link, not the bare
    // base.
    EXPECT_EQ(Merge(R"({"result":[{"id":1,"filename":"/files/a.pdf"},{"id":2,"filename":"a.pdf"},)"
                    R"({"id":3,"filename":7},{"id":4,"filename":"//files/b.pdf"}]})"),
              1);
    const std::vector<Article> rows = Articles(m_Table);
    EXPECT_EQ(Find(rows, 1)->links, "https://chart.example/files/a.pdf");
    EXPECT_EQ(Find(rows, 2)->links, "https://chart.example/a.pdf");
    EXPECT_EQ(Find(rows, 3)->links, "");
    EXPECT_EQ(Find(rows, 4)->links, "https://chart.example/files/b.pdf");
    // Here both parts bring a slash, and still only one remains.
    EXPECT_EQ(ResearchFeed::FileLink("https://chart.example/", "/a.pdf"), "https://chart.example/a.pdf");
}

TEST_F(ResearchMergeTest, AnUnreadableDateKeepsTheOldOneAndANewRowStaysWithout)
{
    // The day is also read when a blank, not a "T", separates it from the time.
    ASSERT_EQ(Merge(R"({"result":[{"id":1,"article_date":"2026-03-12 08:00:00","title":"old"}]})"), 1);
    // Three dates that cannot be read: a word, a day that February does not have, and a number.
    // None of them rejects the article, so row 1 still takes its new title while its date stays.
    EXPECT_EQ(Merge(R"({"result":[{"id":1,"article_date":"sometime","title":"new"},)"
                    R"({"id":2,"article_date":"2026-02-30T00:00:00Z"},{"id":3,"article_date":12}]})"),
              1);
    const std::vector<Article> rows = Articles(m_Table);
    EXPECT_EQ(Find(rows, 1)->date, "2026-03-12 00:00");
    EXPECT_EQ(Find(rows, 1)->title, "new");
    EXPECT_EQ(Find(rows, 2)->date, "");
    EXPECT_EQ(Find(rows, 3)->date, "");
}

TEST_F(ResearchMergeTest, AnArticleALaterReplyLeavesOutStays)
{
    ASSERT_EQ(Merge(R"({"result":[{"id":1,"title":"one"},{"id":2,"title":"two"}]})"), 1);
    // Taken between the two merges, so the later comparison sees only the second one, which adds
    // no row and changes just the title of article 2.
    const int version = m_Table.GetVersion();
    ASSERT_EQ(Merge(R"({"result":[{"id":2,"title":"two again"}]})"), 1);
    const std::vector<Article> rows = Articles(m_Table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Find(rows, 1)->title, "one");
    EXPECT_EQ(Find(rows, 2)->title, "two again");
    EXPECT_GT(m_Table.GetVersion(), version) << "an update in place is seen by the grids";
}

/// An engine whose chart base is the test's own simulator.
class ResearchSimTest : public SimBrokerTest
{
protected:
    ResearchSimTest()
    {
        // The engine gets the simulator's address as chart base and the simulator's CA file, so
        // that the certificate can be verified. Both must be set before the first feed call.
        m_Engine.GetServers().SetChartBase(m_Sim.Url(""));
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(transfer);
    }

    TIKOProClass m_Engine;
};

TEST_F(ResearchSimTest, TheFourListsComeFromTheirPathsWithoutCookies)
{
    struct Case
    {
        // A member pointer lets one loop run all four feeds. The argument is the stop flag, and
        // nullptr means that nothing can stop the transfer.
        int (TIKOProClass::*feed)(const std::atomic<bool>*);
        ResearchKind kind;
        const char* path;
    };
    const Case cases[] = {
        {&TIKOProClass::ProcessDailyTech, ResearchKind::DailyTechnical, "/api/v1/news/dailyTechnical"},
        {&TIKOProClass::ProcessSargaNews, ResearchKind::SargaNews, "/api/v1/news/sargaNews"},
        {&TIKOProClass::ProcessTradingIdea, ResearchKind::TradingIdea, "/api/v1/news/tradingIdea"},
        {&TIKOProClass::ProcessIndepthAnalysis, ResearchKind::InDepth, "/api/v1/news/inDepth"},
    };
    const std::string today = ExchangeToday().Format("%Y-%m-%d 00:00").ToStdString();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ResearchFeed::Path(c.kind), c.path);
        // Clears what earlier rounds left, so that the single request expected below is the one
        // made for this path.
        m_Sim.Reset();
        ASSERT_EQ((m_Engine.*c.feed)(nullptr), 1);
        const std::vector<SimRequest> received = m_Sim.Received();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, "GET");
        EXPECT_EQ(received[0].path, c.path);
        EXPECT_FALSE(received[0].HasHeader("Cookie"));

        const std::vector<Article> rows = Articles(m_Engine.GetResearch().GetTable(c.kind));
        EXPECT_GE(rows.size(), 8u) << "about ten articles, one of them given twice";
        // The dates are compared as text. That gives the order in time because they start with the
        // year and have fixed widths: "2026-03-09 00:00" sorts before "2026-03-12 00:00". The text
        // in today has the same form, so the last check of the round can compare them too.
        std::string newest;
        for (const Article& article : rows)
        {
            EXPECT_NE(article.id, 0);
            EXPECT_FALSE(article.title.empty());
            EXPECT_NE(article.date, "");
            newest = std::max(newest, article.date);
            // Every linked file is served where the host and its name, joined
            // with one "/", point.
            if (article.links.rfind(m_Sim.Url("/"), 0) == 0)
            {
                // This fetch goes past the engine, so it needs the CA file set on its own
                // settings.
                HttpRequest get;
                get.url = article.links;
                TransferSettings transfer;
                transfer.caBundle = m_Sim.CaFile();
                const HttpReply file = PerformTransfer(get, transfer);
                EXPECT_EQ(file.status, 200) << article.links;
                EXPECT_EQ(file.body.rfind("%PDF-", 0), 0u) << article.links;
            }
        }
        EXPECT_LE(newest, today) << "recent dates, none in the future";
    }
}

TEST_F(ResearchSimTest, AFailedTransferOrAnotherStatusLeavesTheTableAsItWas)
{
    // Fills the table first, so that the failures below have rows they could damage.
    ASSERT_EQ(m_Engine.ProcessDailyTech(), 1);
    const std::vector<Article> before = Articles(m_Engine.GetResearch().GetDailyTechnicalTable());
    // The body is a well-formed list with article 1. If the feed merged bodies without looking at
    // the status, that row would appear, and the last check of this test looks for it.
    m_Sim.NextReply("/api/v1/news/dailyTechnical", 500, R"({"result":[{"id":1,"title":"error page"}]})");
    EXPECT_EQ(m_Engine.ProcessDailyTech(), -1);
    m_Sim.FailNextGet("/api/v1/news/dailyTechnical");
    EXPECT_EQ(m_Engine.ProcessDailyTech(), -1);
    // The flag is already set when the call starts, so the feed has to report -1 as for any other
    // failed transfer.
    const std::atomic<bool> stopped{true};
    EXPECT_EQ(m_Engine.ProcessDailyTech(&stopped), -1) << "a stopped transfer";
    EXPECT_EQ(Articles(m_Engine.GetResearch().GetDailyTechnicalTable()).size(), before.size());
    EXPECT_EQ(Find(Articles(m_Engine.GetResearch().GetDailyTechnicalTable()), 1), nullptr);
}
} // namespace research_feed_test
