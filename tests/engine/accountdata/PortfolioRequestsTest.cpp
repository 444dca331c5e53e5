// The portfolio replies read into the engine's tables: positions, the
// trading limit and the receivable/payable schedule.
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "tests/engine/accountdata/AccountReplyFixtures.h"

namespace portfolio_requests_test
{
using namespace account_reply_fixtures;

// Reads portfolio replies into the tables of an AccountData without a broker, then checks cells by
// row key and column name. Three forms are covered: position lines, one full JSON object that
// fills positions, trading limit and schedule together, and balance lines. The line readers store
// as they go and keep the rows read before they stopped, while the full reply is refused as a
// whole. The tables live through a test, so several checks rest on what an earlier reply left in
// them.
int Col(const DataTable& table, const char* key)
{
    return table.GetSchema().GetIndex(key);
}

class PortfolioRepliesTest : public ::testing::Test
{
protected:
    PortfolioRepliesTest()
    {
        // Month names come from the C library's time locale.
        std::setlocale(LC_TIME, "C");
    }

    // Finds the row by its key and the column by its name, so the checks do not depend on where
    // either stands.
    double Cell(const DataTable& table, const std::string& key, const char* column) const
    {
        return DoubleAt(table, PositionOf(table, key), Col(table, column));
    }

    // Must come before the references below: members are initialised in the order of declaration,
    // and the references are taken from it.
    AccountData m_Data;
    DataTable& m_Portfolio = m_Data.GetPortfolioTable();
    DataTable& m_Limit = m_Data.GetTradingLimitTable();
    DataTable& m_Days = m_Data.GetReceivablePayableTable();
};

TEST_F(PortfolioRepliesTest, APositionLineFillsEveryCellAndColoursByGain)
{
    ASSERT_EQ(PortfolioRequests::ProcessPortFolio(Reply("portfolio-bbca.txt"), m_Portfolio), 1);
    ASSERT_EQ(m_Portfolio.GetRowCount(), 1);
    // Traced for 1000 shares bought at 9000 and now at 9500: the value is 9500 * 1000 = 9500000
    // and the gain 500 * 1000 = 500000. Lots are shares over 100, so 1000 and 800 give 10 and 8.
    const struct
    {
        const char* column;
        double value;
    } expected[] = {
        {"AVG_PRICE", 9000}, {"LAST_PRICE", 9500},  {"TVOLUME", 1000}, {"RVOLUME", 800},
        {"VALUE", 9500000},  {"GAIN_LOSS", 500000}, {"HAIRCUT", 0},    {"TVOLUMELOT", 10},
        {"RVOLUMELOT", 8},   {"HAIRCUTP", 0},       {"OBVOLUME", 0},
    };
    for (const auto& e : expected)
        EXPECT_DOUBLE_EQ(Cell(m_Portfolio, "BBCA", e.column), e.value) << e.column;
    // The gain over the average price: 500 / 9000 is 5.5555 percent.
    EXPECT_NEAR(Cell(m_Portfolio, "BBCA", "GAIN_LOSS_PERCENTAGE"), 5.5555555, 1e-6);
    for (const char* column : {"LAST_PRICE", "GAIN_LOSS", "GAIN_LOSS_PERCENTAGE"})
        EXPECT_EQ(ColourAt(m_Portfolio, 0, Col(m_Portfolio, column)), Green) << column;
    EXPECT_EQ(ColourAt(m_Portfolio, 0, Col(m_Portfolio, "AVG_PRICE")), -1) << "the column's own colour";

    ASSERT_EQ(PortfolioRequests::ProcessPortFolio(Reply("portfolio-average-zero.txt"), m_Portfolio), 1);
    ASSERT_EQ(m_Portfolio.GetRowCount(), 1) << "the table is emptied first";
    // With an average price of 0 there is nothing to divide by, so the percentage is held at 0.
    EXPECT_EQ(Cell(m_Portfolio, "BBCA", "GAIN_LOSS_PERCENTAGE"), 0);
}

TEST_F(PortfolioRepliesTest, WhereAPositionReplyStops)
{
    // A line that is JSON but too short gives -1, while one that is not JSON gives 1. In both
    // cases the position read before it stays. The repeated file has to be last, because the
    // checks after the loop look at its rows.
    const struct
    {
        const char* file;
        int result;
        std::vector<std::string> codes;
    } cases[] = {
        {"portfolio-six-elements.txt", -1, {"TLKM"}},
        {"portfolio-not-json.txt", 1, {"TLKM"}},
        {"portfolio-repeated.txt", 1, {"BBCA", "ASII"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(PortfolioRequests::ProcessPortFolio(Reply(c.file), m_Portfolio), c.result);
        ASSERT_EQ(m_Portfolio.GetRowCount(), static_cast<int>(c.codes.size()));
        for (int i = 0; i < m_Portfolio.GetRowCount(); ++i)
            EXPECT_EQ(TextAt(m_Portfolio, i, 0), c.codes[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Cell(m_Portfolio, "BBCA", "AVG_PRICE"), 9000) << "the first line of a code keeps its row";
    EXPECT_EQ(ColourAt(m_Portfolio, PositionOf(m_Portfolio, "ASII"), Col(m_Portfolio, "GAIN_LOSS")), Yellow);

    // Values of another type end the reply as a short "data" does.
    for (const char* line : {R"({"data":"BBCA"})", R"({"data":["BBCA","9000",9500,1000,0,0,800]})",
                             R"({"data":[7,9000,9500,1000,0,0,800]})", R"({"nodata":[]})"})
    {
        // The reading stops at the first line, and the table was emptied before it, so nothing is
        // left of the reply before.
        EXPECT_EQ(PortfolioRequests::ProcessPortFolio(line, m_Portfolio), -1) << line;
        EXPECT_EQ(m_Portfolio.GetRowCount(), 0);
    }
    // No lines at all is a valid reply and not an error.
    EXPECT_EQ(PortfolioRequests::ProcessPortFolio("", m_Portfolio), 1);
}

TEST_F(PortfolioRepliesTest, AFullReplyFillsThePositionsTheLimitAndTheSchedule)
{
    ASSERT_EQ(PortfolioRequests::ReadPortfolioAI1(Reply("ai1-full.txt"), PortfolioTables::Of(m_Data)), 1);

    // Volume 0 makes no row, the repeated code keeps its first row, a
    // non-object element is passed over.
    ASSERT_EQ(m_Portfolio.GetRowCount(), 2);
    EXPECT_EQ(TextAt(m_Portfolio, 0, 0), "BBCA");
    EXPECT_EQ(TextAt(m_Portfolio, 1, 0), "TLKM");
    // 25 percent: of the position's value of 9500000 that is 2375000, its share of the
    // HAIRCUTVALUE below.
    EXPECT_EQ(Cell(m_Portfolio, "BBCA", "HAIRCUTP"), 25);
    EXPECT_EQ(Cell(m_Portfolio, "BBCA", "OBVOLUME"), 200);
    EXPECT_EQ(Cell(m_Portfolio, "BBCA", "RVOLUMELOT"), 8);
    // A member a position lacks is 0, never the position before's.
    EXPECT_EQ(Cell(m_Portfolio, "TLKM", "AVG_PRICE"), 0);
    EXPECT_EQ(Cell(m_Portfolio, "TLKM", "HAIRCUT"), 0);
    EXPECT_EQ(Cell(m_Portfolio, "TLKM", "GAIN_LOSS_PERCENTAGE"), 0);
    EXPECT_EQ(ColourAt(m_Portfolio, 1, Col(m_Portfolio, "LAST_PRICE")), Red);

    // The single row is keyed by the customer's name.
    ASSERT_EQ(m_Limit.GetRowCount(), 1);
    // Traced: the stock value is 9500000 + 0 + 6000000 + 5 = 15500005, where the last two terms
    // are TLKM and the repeated code. The point value adds the due-date balance of 118000000,
    // which makes 133500005. So the sums cover more elements than the table has rows.
    const struct
    {
        const char* column;
        double value;
    } limit[] = {
        {"TRADINGLIMIT", 250000000},
        {"LIMITRATIO", 0.25},
        {"CASHBALANCE", 120000000},
        {"DUEDATEBALANCE", 118000000},
        {"TODAYTRANSACTION", 4500000},
        // Every object element counts, those without a row too.
        {"STOCKVALUE", 9500 * 1000 + 70 * 0 + 3000 * 2000 + 1 * 5},
        {"POINTVALUE", 15500005 + 118000000},
        {"HAIRCUTVALUE", 2375000 + 50000},
    };
    for (const auto& e : limit)
        EXPECT_DOUBLE_EQ(Cell(m_Limit, "BUDI SANTOSO", e.column), e.value) << e.column;

    ASSERT_EQ(m_Days.GetRowCount(), 3) << "no T2Date, no day 2";
    // Dates come as numbers and are shown as text, 20260102 as "02 Jan 2026". The third row
    // carries day 3, so a row's position is not its day. A net of 0 still makes a row.
    const struct
    {
        int day;
        const char* date;
        double value;
    } days[] = {{0, "02 Jan 2026", 1000000}, {1, "05 Jan 2026", -2500000}, {3, "07 Jan 2026", 0}};
    for (int i = 0; i < 3; ++i)
    {
        DataTable::ScopedLock lock(m_Days);
        // Starts at -1 so that a failed read cannot pass for day 0.
        int day = -1;
        m_Days.GetRow(i)->GetInt(0, day);
        EXPECT_EQ(day, days[i].day);
        EXPECT_EQ(TextAt(m_Days, i, 1), days[i].date);
        EXPECT_EQ(DoubleAt(m_Days, i, 2), days[i].value);
    }
}

TEST_F(PortfolioRepliesTest, ARefusedFullReplyWritesNothing)
{
    // One member of the wrong type refuses the reply even when the name before it is good, be it
    // in the limit, in a position or in the schedule. An isError that is true or a text refuses it
    // as well, and so does an empty reply.
    const std::string cases[] = {
        Reply("ai1-error.txt"),
        "",
        R"(["an","array"])",
        R"({"isError":true,"Name":"X"})",
        R"({"isError":"0","Name":"X"})",
        R"({"Name":"X","portfStock":{"stockCode":"BBCA"}})",
        R"({"Name":"X","OLT_TL":"250000000"})",
        R"({"Name":7})",
        R"({"Name":"X","portfStock":[{"stockCode":"BBCA","volume":"1000"}]})",
        R"({"Name":"X","ARAP":{"T0Date":20260102,"T0Net":"1000"}})",
    };
    for (const std::string& reply : cases)
    {
        SCOPED_TRACE(reply);
        // Filled again for each case, so the two rows found afterwards show that the refused reply
        // changed nothing there.
        ASSERT_EQ(PortfolioRequests::ReadPortfolioAI1(Reply("ai1-full.txt"), PortfolioTables::Of(m_Data)), 1);
        EXPECT_EQ(PortfolioRequests::ReadPortfolioAI1(reply, PortfolioTables::Of(m_Data)), -1);
        EXPECT_EQ(m_Portfolio.GetRowCount(), 2) << "the rows before stay until the next fetch empties them";
    }
}

TEST_F(PortfolioRepliesTest, AFullReplyWithoutANameOrWithOddDatesStillFillsTheRest)
{
    ASSERT_EQ(PortfolioRequests::ReadPortfolioAI1(Reply("ai1-no-name.txt"), PortfolioTables::Of(m_Data)), 1);
    EXPECT_EQ(m_Portfolio.GetRowCount(), 1);
    EXPECT_EQ(m_Days.GetRowCount(), 1);
    // The limit row needs the name as its key, so without one it is left out while the positions
    // and the schedule are still stored.
    EXPECT_EQ(m_Limit.GetRowCount(), 0);

    // Each date must read back whole as yyyymmdd.
    const struct
    {
        const char* arap;
        int rows;
    } dates[] = {
        {R"({"T0Date":20260230})", 0},  {R"({"T0Date":2026010})", 0},    {R"({"T0Date":202601050})", 0},
        {R"({"T0Date":-20260105})", 0}, {R"({"T0Date":"20260105"})", 0}, {R"({"T0Date":20260105.0})", 0},
        {R"({"T0Date":0})", 0},
    };
    for (const auto& d : dates)
    {
        std::string reply = R"({"Name":"X","ARAP":)";
        reply.append(d.arap).append("}");
        ASSERT_EQ(PortfolioRequests::ReadPortfolioAI1(reply, PortfolioTables::Of(m_Data)), 1) << d.arap;
        // The first read of this test left one day here, so 0 rows also show that a successful
        // reply replaces the schedule even when it brings no day.
        EXPECT_EQ(m_Days.GetRowCount(), d.rows) << d.arap;
    }
}

TEST_F(PortfolioRepliesTest, BalanceLines)
{
    EXPECT_EQ(PortfolioRequests::ReadBalanceLines(Reply("balance-lines.txt"), m_Limit), 1);
    // The result is still 1 although the reading ended early, so it does not prove that the whole
    // reply was read.
    ASSERT_EQ(m_Limit.GetRowCount(), 2) << "a text limit ends the reading; the name's first row stays";
    EXPECT_EQ(Cell(m_Limit, "BUDI SANTOSO", "TRADINGLIMIT"), 1);
    EXPECT_EQ(Cell(m_Limit, "BUDI SANTOSO", "STOCKVALUE"), 6);
    EXPECT_EQ(Cell(m_Limit, "BUDI SANTOSO", "POINTVALUE"), 10);
    // The haircut is an optional ninth element: 0 when a line ends before it, as here, and taken
    // from the line for the other customer.
    EXPECT_EQ(Cell(m_Limit, "BUDI SANTOSO", "HAIRCUTVALUE"), 0);
    EXPECT_EQ(Cell(m_Limit, "SITI RAHAYU", "HAIRCUTVALUE"), 9);

    // A name that is not a text ends the reading with 1, like the text limit above; a wrong type
    // in a later number gives -1. The line after either is not read. The eighth element may be any
    // text, but a ninth has to be a number, so "9" in quotes fails. Rows before a broken line
    // stay, as the second case shows.
    const struct
    {
        const char* reply;
        int result;
        int rows;
    } cases[] = {
        {"[\"X\",1,2,3,4,5]\n[\"Y\",1,2,3,4,5,6]", -1, 0},
        {"[\"X\",1,2,3,4,5,6]\n{broken", -1, 1},
        {"[7,1,2,3,4,5,6]\n[\"Y\",1,2,3,4,5,6]", 1, 0},
        {"[\"X\",1,\"2\",3,4,5,6]", -1, 0},
        {"[\"X\",1,2,3,4,5,6,\"unused\",\"9\"]", -1, 0},
        {"[\"X\",1,2,3,4,5,6,\"unused\"]", 1, 1},
        {"", 1, 0},
    };
    for (const auto& c : cases)
    {
        // Emptied here so that the count belongs to this case alone.
        m_Limit.Clear();
        EXPECT_EQ(PortfolioRequests::ReadBalanceLines(c.reply, m_Limit), c.result) << c.reply;
        EXPECT_EQ(m_Limit.GetRowCount(), c.rows) << c.reply;
    }
}

// Covers the characters that would break a form body: & becomes %26, = becomes %3D and a space
// %20, so an account such as "A&b=c" stays one value.
TEST(PortfolioBodies, TheAccountIsEncoded)
{
    EXPECT_EQ(PortfolioRequests::ViewPortfolioBody("0011D0001"),
              "request=viewPortfolio&brokerAccountId=0011D0001");
    EXPECT_EQ(PortfolioRequests::ViewPortfolioAI1Body("A&b=c"),
              "request=viewPortfolioAI1&brokerAccountId=A%26b%3Dc");
    EXPECT_EQ(PortfolioRequests::ViewPortfolioBalanceBody("0 1"),
              "request=viewPortfolioBalance&brokerAccountId=0%201");
}
} // namespace portfolio_requests_test
