// The brokers' ranking of a past day merged into the broker quote table:
// the reply's shapes, the totals over the boards, names and colours, a merge
// while the stream writes the same table, and the chart host asked without cookies.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/market/BrokerRankHistory.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamColour.h"
#include "engine/stream/StreamRecordHandlers.h"
#include "stream/BrokerQuoteRecord.h"
#include "tests/engine/stream/RecordTestFixture.h"
#include "tests/login/core/LoginSimFixture.h"

namespace broker_rank_history_test
{
namespace Col = BrokerQuoteColumn;

/// One element: bfreq/bvol/bval and sfreq/svol/sval, totals their sums.
std::string Element(const std::string& code, const std::string& board, int bfreq, double bvol, double bval,
                    int sfreq, double svol, double sval)
{
    // The doubled braces are fmt's way to write a single one. The first element of the merge test,
    // with buys 30, 1000, 9e8 and sells 45, 1500, 1.2e9, gets the totals 75, 2500 and 2.1e9. Code
    // and board go in unescaped, so they must hold no quotes.
    return fmt::format(R"({{"broker_code":"{}","board":"{}","tfreq":{},"tvol":{},"tval":{},"bfreq":{},)"
                       R"("bvol":{},"bval":{},"sfreq":{},"svol":{},"sval":{}}})",
                       code, board, bfreq + sfreq, bvol + svol, bval + sval, bfreq, bvol, bval, sfreq, svol,
                       sval);
}

std::string Line(const std::vector<std::string>& elements)
{
    // One line of a reply is one object with a "result" array. The comma goes before each element
    // but the first, so the array stays valid JSON.
    std::string line = R"({"result":[)";
    for (std::size_t i = 0; i < elements.size(); ++i)
        line += (i ? "," : "") + elements[i];
    return line + "]}";
}

class BrokerRankHistoryTest : public RecordTestFixture
{
protected:
    DataTable& Table() { return m_Engine.GetMarket().GetBrokerQuoteTable().Table; }
    int Read(const std::string& reply)
    {
        // The table is the one the stream handler writes too. The reference cache supplies the
        // names and colours of new rows. The result is 1 for a reply read to its end and -1
        // otherwise.
        return BrokerRankHistory::ReadReply(reply, Table(), m_Engine.GetReference().GetCache());
    }
    void NameBroker(const std::string& code, const std::string& name)
    {
        // The broker must have been listed before, as the row that FindRow gives is used directly.
        // The cell is changed in place without a commit, so the version is raised by hand to mark
        // the change.
        DataTable& brokers = m_Engine.GetReference().GetBrokerListTable();
        DataTable::ScopedLock lock(brokers);
        brokers.FindRow(code)->SetString(BrokerListColumn::Name, name);
        brokers.IncrementVersion();
    }
};

TEST_F(BrokerRankHistoryTest, BoardsMergeIntoOneRowWhoseTotalsAreTheirSums)
{
    ListBroker("YP", 0x3366FF);
    NameBroker("YP", "Mirae Asset Sekuritas Indonesia");
    // Leading text up to the first "{" is not part of the reply.
    ASSERT_EQ(Read(")]}'\n" + Line({Element("YP", "RG", 30, 1000, 9e8, 45, 1500, 1.2e9)})), 1);
    // The row is taken afresh after each merge, since the one held here is a copy from before it.
    DataRow row = RowByKey(Table(), "YP");
    EXPECT_EQ(Text(row, Col::Name), "Mirae Asset Sekuritas Indonesia");
    EXPECT_EQ(row.GetTextColour(Col::Code), 0x3366FF);
    EXPECT_EQ(row.GetTextColour(Col::Name), 0x3366FF);
    // 30 buys and 45 sells make 75. The net volume is buying less selling, 1000 - 1500 = -500. A
    // board the reply does not name stays at 0.
    EXPECT_EQ(Int(row, Col::Regular + Col::TotalFrequency), 75);
    EXPECT_EQ(Double(row, Col::Regular + Col::NetVolume), -500);
    EXPECT_EQ(Double(row, Col::Negotiated + Col::TotalVolume), 0);
    // Some columns of a group hold whole numbers and others doubles. Adding both readings lets one
    // loop compare them without knowing which is which.
    for (int offset = 0; offset < Col::GroupSize; ++offset)
        EXPECT_EQ(Double(row, Col::Total + offset) + Int(row, Col::Total + offset),
                  Double(row, Col::Regular + offset) + Int(row, Col::Regular + offset))
            << "totals are the RG figures, offset " << offset;

    // The NG element of a second line adds its board; upper-case codes only,
    // and blanks around the code and board do not count.
    ASSERT_EQ(Read(Line({Element(" YP ", " NG ", 2, 800, 7e8, 0, 0, 0)}) + "\n"), 1);
    row = RowByKey(Table(), "YP");
    // The totals now cover RG and NG: frequency 75 + 2 = 77, volume 2500 + 800 = 3300, value 2.1e9
    // + 7e8 = 2.8e9, buys 30 + 2 = 32, and net volume -500 + 800 = 300, which turns the net from a
    // loss to a gain and so to green.
    EXPECT_EQ(Int(row, Col::Total + Col::TotalFrequency), 77);
    EXPECT_EQ(Double(row, Col::Total + Col::TotalVolume), 3300);
    EXPECT_EQ(Double(row, Col::Total + Col::TotalValue), 2.8e9);
    EXPECT_EQ(Int(row, Col::Total + Col::BuyFrequency), 32);
    EXPECT_EQ(Double(row, Col::Total + Col::NetVolume), 300);
    EXPECT_EQ(row.GetTextColour(Col::Total + Col::NetVolume), StreamColour::Green);
    EXPECT_EQ(Double(row, Col::Negotiated + Col::NetValue), 7e8);

    // "rg" is no board: the groups stay, the totals are summed again, the version moves.
    const int version = Table().GetVersion();
    ASSERT_EQ(Read(Line({Element("YP", "rg", 9, 9, 9, 9, 9, 9)})), 1);
    EXPECT_EQ(Table().GetVersion(), version + 1);
    row = RowByKey(Table(), "YP");
    // Had "rg" been taken for RG, its 9 + 9 would have replaced the 75 here.
    EXPECT_EQ(Int(row, Col::Regular + Col::TotalFrequency), 75);
    EXPECT_EQ(Int(row, Col::Total + Col::TotalFrequency), 77);
    // The code with blanks around it was trimmed before the lookup, so it found the same row and
    // made no second one.
    EXPECT_EQ(Table().GetRowCount(), 1);
}

TEST_F(BrokerRankHistoryTest, NetsAreColouredByBuyingAgainstSelling)
{
    // Each broker trades on one board only, so the total's net volume equals that board's and must
    // have the same colour.
    ASSERT_EQ(
        Read(Line({Element("AA", "RG", 1, 200, 500, 1, 100, 900), Element("BB", "TN", 1, 100, 5, 1, 100, 5),
                   Element("CC", "NG", 1, 100, 5, 1, 300, 1)})),
        1);
    // Volume and value are coloured apart. AA nets 200 - 100 = 100 in volume, green, but 500 - 900
    // = -400 in value, red. BB nets 0 in both, yellow. CC is the reverse of AA, with -200 and 4.
    const struct
    {
        const char* code;
        int group;
        int volume;
        int value;
    } cases[] = {
        {"AA", Col::Regular, StreamColour::Green, StreamColour::Red},
        {"BB", Col::Cash, StreamColour::Yellow, StreamColour::Yellow},
        {"CC", Col::Negotiated, StreamColour::Red, StreamColour::Green},
    };
    for (const auto& c : cases)
    {
        const DataRow row = RowByKey(Table(), c.code);
        EXPECT_EQ(row.GetTextColour(c.group + Col::NetVolume), c.volume) << c.code;
        EXPECT_EQ(row.GetTextColour(c.group + Col::NetValue), c.value) << c.code;
        EXPECT_EQ(row.GetTextColour(Col::Total + Col::NetVolume), c.volume) << c.code;
    }
}

TEST_F(BrokerRankHistoryTest, NameAndColourComeFromTheBrokerListOnlyForANewRow)
{
    ListBroker("WH", 0);
    NameBroker("WH", "Wanteg Sekuritas");
    // One broker is in the list and the other is not. Both get a row, so being unlisted does not
    // keep a broker out of the ranking.
    ASSERT_EQ(Read(Line({Element("WH", "RG", 1, 1, 1, 1, 1, 1), Element("ZZ", "RG", 1, 1, 1, 1, 1, 1)})), 1);
    const DataRow listed = RowByKey(Table(), "WH");
    EXPECT_EQ(Text(listed, Col::Name), "Wanteg Sekuritas");
    EXPECT_EQ(listed.GetTextColour(Col::Code), StreamColour::White) << "colour 0 shows white";
    // The default colour marks a broker the list does not know, which differs from the white of a
    // listed broker whose colour is 0.
    const DataRow unlisted = RowByKey(Table(), "ZZ");
    EXPECT_EQ(Text(unlisted, Col::Name), "");
    EXPECT_EQ(unlisted.GetTextColour(Col::Code), StreamColour::Default);

    // A row already there keeps its name, whatever the list says now.
    NameBroker("WH", "Another Name");
    // Another board for WH adds figures to its row. The changed list name must not reach it, as
    // the name is written only when the row is made.
    ASSERT_EQ(Read(Line({Element("WH", "NG", 1, 1, 1, 1, 1, 1)})), 1);
    EXPECT_EQ(Text(RowByKey(Table(), "WH"), Col::Name), "Wanteg Sekuritas");
}

TEST_F(BrokerRankHistoryTest, WhatTheReplyHoldsDecidesTheResult)
{
    const std::string good = Line({Element("AA", "RG", 1, 1, 1, 1, 1, 1)});
    // The result and the rows are checked apart, because they do not go together. A broken line
    // gives -1 yet leaves the rows of the lines before it, and a reply of well-formed but useless
    // elements gives 1 with no rows.
    const struct
    {
        const char* name;
        std::string reply;
        int result;
        int rows;
    } cases[] = {
        {"empty", "", -1, 0},
        {"no brace", "Service Unavailable", -1, 0},
        {"a broken third line keeps the first two",
         good + "\n" + Line({Element("BB", "RG", 1, 1, 1, 1, 1, 1)}) + "\n{\"result\":[", -1, 2},
        {"lines without a result, not an object, or a result that is no array",
         "{\"other\":1}\n[1,2]\n{\"result\":{\"broker_code\":\"AA\"}}\n" + good, 1, 1},
        {"an empty or blank code inserts nothing",
         Line({Element("", "RG", 1, 1, 1, 1, 1, 1), Element("  ", "RG", 1, 1, 1, 1, 1, 1)}), 1, 0},
        {"elements that are no object or whose code is no text",
         R"({"result":[7,"AA",{"broker_code":12,"board":"RG"}]})", 1, 0},
    };
    for (const auto& c : cases)
    {
        // Without this the rows of the case before would be counted again.
        Table().Clear();
        EXPECT_EQ(Read(c.reply), c.result) << c.name;
        EXPECT_EQ(Table().GetRowCount(), c.rows) << c.name;
    }

    // Missing or mistyped figures count 0; the ones present are still written.
    Table().Clear();
    // A frequency of 2.5 is no whole number and a volume of "9" is a text, so both count 0. The
    // net volume is then 0 - 40 = -40, which shows that the good figures beside them are still
    // used.
    ASSERT_EQ(
        Read(R"({"result":[{"broker_code":"AA","board":"RG","bfreq":2.5,"bvol":"9","svol":40,"sfreq":3}]})"),
        1);
    const DataRow row = RowByKey(Table(), "AA");
    EXPECT_EQ(Int(row, Col::Regular + Col::BuyFrequency), 0);
    EXPECT_EQ(Double(row, Col::Regular + Col::BuyVolume), 0);
    EXPECT_EQ(Int(row, Col::Regular + Col::SellFrequency), 3);
    EXPECT_EQ(Double(row, Col::Regular + Col::NetVolume), -40);
}

TEST_F(BrokerRankHistoryTest, AMergeWhileTheStreamWritesTheSameRows)
{
    // Run under the thread sanitizer too: both writers take the table's lock
    // from lookup to commit, and the merge never asks the cache under it.
    ListBroker("YP", 0x3366FF);
    std::vector<std::string> elements;
    for (const char* code : {"YP", "CC", "ZZ", "AK"})
        elements.push_back(Element(code, "NG", 1, 10, 10, 1, 5, 5));
    const std::string reply = Line(elements);
    // This is the handler the stream itself uses for broker quotes, found by record type, so the
    // test covers the real writer.
    const StreamRecordHandler handler = FindRecordHandler(BrokerQuoteRecord::Type);
    ASSERT_NE(handler, nullptr);
    // Odd turns write YP and even turns CC, 150 records each, on the RG board. The merge writes
    // the same two rows on NG, so the two threads share rows but not groups.
    std::thread stream(
        [&]
        {
            for (int i = 0; i < 300; ++i)
                handler(m_Engine.GetRecordHandlers(), BrokerQuoteRecord::Type,
                        BrokerQuoteRecord{i % 2 ? "YP" : "CC", "RG", 100, 1e6, 2, 50, 5e5, 1}.ToBytes());
        });
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(Read(reply), 1);
    // The stream must have ended before the figures are checked, or the last record might still be
    // on its way.
    stream.join();
    // YP, CC, ZZ and AK, each once: neither writer may add a second row for a code the other has
    // just added.
    EXPECT_EQ(Table().GetRowCount(), 4);
    const DataRow row = RowByKey(Table(), "YP");
    // The figures do not depend on how the threads took turns, since each writer replaces its
    // board's figures and the totals are summed from the groups. Had the 300 merges added up, the
    // sum would be far above 5.
    EXPECT_EQ(Int(row, Col::Total + Col::TotalFrequency), 3 + 2)
        << "RG 3 from the stream, NG 2 from the ranking";
    // RG gives 100 + 50 = 150 and NG 10 + 5 = 15.
    EXPECT_EQ(Double(row, Col::Total + Col::TotalVolume), 150 + 15);
}

/// The engine pointed at the simulator, logged in, the chart host on the simulator too.
class BrokerRankHistorySimTest : public LoginSimFixture
{
protected:
    // The login matters although the ranking needs none: only with a session open does the check
    // for an absent cookie prove anything.
    BrokerRankHistorySimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        m_Engine.GetServers().SetChartBase("https://127.0.0.1:" + std::to_string(m_Sim.HttpsPort()));
    }

    /// The last weekday before today, as "YYYY-MM-DD".
    static std::string LastWeekday()
    {
        using namespace std::chrono;
        // Counted in UTC, starting from yesterday. Run on a Monday, it starts at Sunday and steps
        // back over Saturday to Friday.
        sys_days day = floor<days>(system_clock::now()) - days(1);
        while (weekday(day) == Saturday || weekday(day) == Sunday)
            day -= days(1);
        const year_month_day date(day);
        // The month and day are padded to two digits, as the address needs 2026-03-05 and not
        // 2026-3-5.
        return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                           static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    }

    DataTable& Table() { return m_Engine.GetMarket().GetBrokerQuoteTable().Table; }
};

TEST_F(BrokerRankHistorySimTest, APastDayFillsTheTableWithoutCookies)
{
    ASSERT_EQ(m_Engine.ProcessBrokerRankHistory("/api/v1/broker/ranking?date=" + LastWeekday()), 1);
    EXPECT_GT(Table().GetRowCount(), 10);
    // Without this flag the loop would pass when no request had the path, as none of its checks
    // would run.
    bool asked = false;
    for (const SimRequest& request : m_Sim.Received())
    {
        if (request.path != "/api/v1/broker/ranking")
            continue;
        asked = true;
        EXPECT_FALSE(request.HasHeader("Cookie")) << "the chart host gets no session";
        EXPECT_EQ(request.query, "date=" + LastWeekday());
    }
    EXPECT_TRUE(asked);

    // The same day twice gives the same figures.
    const DataRow first = [&]
    {
        // The lock is held just long enough to copy the row and is released when the lambda
        // returns, before the next call merges into the table.
        DataTable::ScopedLock lock(Table());
        return *Table().GetRow(0);
    }();
    ASSERT_EQ(m_Engine.ProcessBrokerRankHistory("/api/v1/broker/ranking?date=" + LastWeekday()), 1);
    const DataRow again = [&]
    {
        DataTable::ScopedLock lock(Table());
        return *Table().GetRow(0);
    }();
    // A merge replaces a board's figures, so asking twice must not double them.
    EXPECT_EQ(again.GetCell(Col::Total + Col::TotalValue).ToDouble(),
              first.GetCell(Col::Total + Col::TotalValue).ToDouble());
}

TEST_F(BrokerRankHistorySimTest, OnlyACompletedStatus200ReplyIsRead)
{
    // A weekend or a day to come has no figures.
    EXPECT_EQ(m_Engine.ProcessBrokerRankHistory("/api/v1/broker/ranking?date=2026-03-07"), 1);
    // A good reply with nothing in it still gives 1, so a caller learns from the row count, not
    // from the result, that the day had no trading.
    EXPECT_EQ(m_Engine.ProcessBrokerRankHistory("/api/v1/broker/ranking?date=2999-01-05"), 1);
    EXPECT_EQ(Table().GetRowCount(), 0);
    // A bad date is a 400 whose body holds a "{": still nothing is read.
    EXPECT_EQ(m_Engine.ProcessBrokerRankHistory("/api/v1/broker/ranking?date=yesterday"), -1);
    EXPECT_EQ(Table().GetRowCount(), 0);
    // The address now points at a port where no answer is expected, to cover a transfer that never
    // completes, next to the one above that completed with the wrong status.
    m_Engine.GetServers().SetChartBase("https://127.0.0.1:1");
    EXPECT_EQ(m_Engine.ProcessBrokerRankHistory("/api/v1/broker/ranking?date=" + LastWeekday()), -1);
    EXPECT_EQ(Table().GetRowCount(), 0);
}
} // namespace broker_rank_history_test
