/*
 * Checks how a "#"-separated broker reply becomes buyer and seller rows, and how those rows reach
 * the grid. Read splits by the sign of the net volume and takes its colours from a lookup the
 * caller passes in. Separate tests cover the number texts, the request path and the saved state,
 * whose Asks decides whether a restored query is complete. The last test carries rows through
 * DeclareTable and Fill into a GridRowView, where two custom summaries compute the averages.
 */
#include "panels/research/core/AccDistRows.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "panels/research/core/AccDistAvgSummary.h"
#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

#include "tests/support/CommaLocale.h"

namespace
{
// Knows a single code. The empty result for the others makes Read fall back to white, 0xFFFFFF.
std::optional<int> ListedColour(std::string_view code)
{
    if (code == "YP")
        return 0x3399FF;
    return std::nullopt;
}

// Writes the figures as JSON strings, which lets a test send "nan", something a JSON number cannot
// hold. Nothing is escaped, so the arguments must not contain quotes.
std::string Record(const std::string& code, const std::string& bvol, const std::string& bval,
                   const std::string& svol, const std::string& sval, const std::string& net)
{
    return "{\"code\":\"" + code + "\",\"buytvol\":\"" + bvol + "\",\"buytval\":\"" + bval +
           "\",\"selltvol\":\"" + svol + "\",\"selltval\":\"" + sval + "\",\"netvol\":\"" + net + "\"}";
}
} // namespace

TEST(AccDistRowsTest, ReadSplitsBuyersFromSellersAfterTheJunkPrefix)
{
    // The text before the first brace is passed over and " YP " is trimmed, so the later "YP"
    // counts as a repeat. CC goes to the sellers because its net is negative.
    const std::string reply =
        ")]}'\n" + Record(" YP ", "1500.7", "3000", "0", "0", "1500.7") + "#" +
        Record("CC", "1500.7", "3001.9", "2000", "5000", "-499.3") + "#" +
        Record("ZZ", "0", "0", "0", "0", "0") + "#" + Record("NN", "1", "1", "1", "1", "nan") + "#" +
        Record("YP", "9", "9", "0", "0", "9") + "#" + Record("", "1", "1", "0", "0", "1");
    const AccDistRows::Reply rows = AccDistRows::Read(reply, ListedColour);
    EXPECT_EQ(rows.error, 0);
    ASSERT_EQ(rows.acc.size(), 2U); // the repeat, the "nan" and the empty code dropped
    EXPECT_EQ(rows.acc[0].code, "YP");
    EXPECT_EQ(rows.acc[0].colour, 0x3399FF);
    EXPECT_DOUBLE_EQ(rows.acc[0].buyVol, 1500.7);
    EXPECT_FLOAT_EQ(rows.acc[0].buyAvg, static_cast<float>(3000 / 1500.7));
    // Nothing was sold, and a zero volume gives an average of 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(rows.acc[0].sellAvg, 0.0f);
    EXPECT_EQ(rows.acc[1].code, "ZZ"); // net 0 accumulates
    EXPECT_EQ(rows.acc[1].colour, 0xFFFFFF);
    ASSERT_EQ(rows.dist.size(), 1U);
    // The seller's buy figures lose their fractions, 1500.7 to 1500 and 3001.9 to 3001, whereas
    // the buyer above keeps 1500.7. The net keeps its fraction on both sides.
    EXPECT_DOUBLE_EQ(rows.dist[0].buyVol, 1500);
    EXPECT_DOUBLE_EQ(rows.dist[0].buyVal, 3001);
    EXPECT_DOUBLE_EQ(rows.dist[0].netVol, -499.3);
    EXPECT_FLOAT_EQ(rows.dist[0].sellAvg, 2.5f);
}

TEST(AccDistRowsTest, ReadStopsAtThePieceThatDoesNotParse)
{
    struct Case
    {
        std::string reply;
        std::size_t acc;
        int error;
    };
    // Text without a brace is no error. An empty piece between two separators stops the reading
    // with 1, so BB is not read, and a cut-off object stops it with 3. AA, read before either, is
    // kept.
    const Case cases[] = {
        {"", 0, 0},
        {"no braces at all", 0, 0},
        {Record("AA", "1", "1", "0", "0", "1") + "##" + Record("BB", "1", "1", "0", "0", "1"), 1, 1},
        {Record("AA", "1", "1", "0", "0", "1") + "#{\"code\":", 1, 3},
    };
    for (const Case& c : cases)
    {
        const AccDistRows::Reply rows = AccDistRows::Read(c.reply, ListedColour);
        EXPECT_EQ(rows.acc.size(), c.acc) << c.reply;
        EXPECT_EQ(rows.error, c.error) << c.reply;
    }
}

TEST(AccDistRowsTest, GridTextsShowLotsAndMillionsInTheLocale)
{
    const std::locale& comma = CommaLocale();
    EXPECT_EQ(AccDistRows::WholeText(comma, 123456, 100), "1,234");
    EXPECT_EQ(AccDistRows::WholeText(comma, 2.5e9, 1000000), "2,500");
    // Cut towards zero: -250 over 100 is -2.5 and shows as -2, where rounding down would give -3.
    EXPECT_EQ(AccDistRows::WholeText(comma, -250, 100), "-2");
    EXPECT_EQ(AccDistRows::WholeText(comma, 199.9, 100), "1");
    EXPECT_EQ(AccDistRows::WholeText(comma, std::nan(""), 100), "0");
    EXPECT_DOUBLE_EQ(AccDistRows::AverageOfWholes(3000, 1500), 2.0);
    EXPECT_DOUBLE_EQ(AccDistRows::AverageOfWholes(3000, 0), 0.0);
}

TEST(AccDistRowsTest, PathEncodesItsValuesAndPutsFdBeforeBoard)
{
    AccDistRows::State query;
    query.code = "AB&C";
    query.start = "2024-01-02";
    query.end = "2024-01-05";
    query.fd = 2;
    query.board = 3;
    // An unencoded "&" would start a new parameter. Below, an fd or board of 0 leaves its
    // parameter out, while an empty stock is still written.
    EXPECT_EQ(AccDistRows::Path(query), "/bdrD?stock=AB%26C&start=2024-01-02&end=2024-01-05&fd=D&board=TN");
    query.code = "ABCD";
    query.fd = 0;
    query.board = 1;
    EXPECT_EQ(AccDistRows::Path(query), "/bdrD?stock=ABCD&start=2024-01-02&end=2024-01-05&board=RG");
    query.code.clear();
    query.board = 0;
    EXPECT_EQ(AccDistRows::Path(query), "/bdrD?stock=&start=2024-01-02&end=2024-01-05");
}

TEST(AccDistRowsTest, StateRoundTripsAndRestoresOnlyAFullQuery)
{
    AccDistRows::State state{"ABCD", 2, 1, "2024-01-02", "2024-01-05", "a;b", "c"};
    const std::string text = AccDistRows::Compose(state);
    // Board 2 is written as NG and fd 1 as F. The brackets keep the two settings texts apart, so
    // the semicolon in "a;b" survives.
    EXPECT_EQ(text, "ABCD.NG.F.2024-01-02.2024-01-05[a;b][c]");
    const AccDistRows::State back = AccDistRows::Parse(text);
    EXPECT_EQ(back.code, "ABCD");
    EXPECT_EQ(back.board, 2);
    EXPECT_EQ(back.fd, 1);
    EXPECT_EQ(back.start, "2024-01-02");
    EXPECT_EQ(back.end, "2024-01-05");
    EXPECT_EQ(back.left, "a;b");
    EXPECT_EQ(back.right, "c");
    EXPECT_TRUE(AccDistRows::Asks(back));

    const AccDistRows::State empty = AccDistRows::Parse("");
    EXPECT_EQ(empty.board, 1);
    EXPECT_EQ(empty.fd, 0);
    EXPECT_FALSE(AccDistRows::Asks(empty));
    // The unknown board falls back to 1 and the code is kept, but without dates there is nothing
    // to ask for.
    const AccDistRows::State noStart = AccDistRows::Parse("ABCD.XX.Q..[][]");
    EXPECT_EQ(noStart.code, "ABCD");
    EXPECT_EQ(noStart.board, 1);
    EXPECT_FALSE(AccDistRows::Asks(noStart));
    // Well formed, yet February 2024 has 29 days, so the calendar is checked as well as the shape.
    EXPECT_FALSE(AccDistRows::Asks(AccDistRows::Parse("ABCD.RG..2024-02-30.2024-03-01[][]")));
    EXPECT_EQ(AccDistRows::NormalDate("2024-1-2"), "2024-01-02");
    EXPECT_FALSE(AccDistRows::NormalDate("2024-01-02x"));
}

TEST(AccDistRowsTest, TheTableKeepsTheFirstRowOfABrokerAndTheAveragesSumWholeParts)
{
    auto table = std::make_shared<DataTable>();
    AccDistRows::DeclareTable(*table, "Top Acc");
    EXPECT_EQ(table->GetSchema().GetColumnCount(), 8);
    AccDistRows::Broker first{"YP", 0x3399FF, 100.9, 300.9, 3.0f, 0, 0, 0, 100.9};
    AccDistRows::Broker repeat{"YP", 0xFFFFFF, 999, 999, 1.0f, 0, 0, 0, 999};
    AccDistRows::Broker second{"CC", 0xFFFFFF, 100, 100, 1.0f, 0, 0, 0, 100};
    // The repeated YP is dropped whole: neither its white colour nor its 999 reaches the table or
    // the averages.
    AccDistRows::Fill({first, repeat, second}, *table);
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->GetRow(0)->GetTextColour(0), 0x3399FF);

    // Declared before the view, which is given pointers to them, so they outlive it.
    AccDistBuyAvgSummary buy;
    AccDistSellAvgSummary sell;
    GridRowView rows;
    for (int column = 0; column < 7; ++column)
    {
        GridColumn record;
        record.dataColumn = column;
        record.summaryType = column == 3 || column == 6 ? SummaryType::Custom : SummaryType::None;
        // The cast gives both branches one pointer type. Columns other than 3 also get the sell
        // summary, but their type of None leaves it unused.
        record.customSummary = column == 3 ? static_cast<CustomGridSummary*>(&buy) : &sell;
        rows.AddColumn(record);
    }
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    ASSERT_TRUE(rows.Rebuild());
    rows.CommitRows();
    // Each row is cut before adding. Summing 300.9 and 100 over 100.9 and 100 would give about
    // 1.996 instead of 2.
    EXPECT_DOUBLE_EQ(rows.GetSummaryValue(3), 400.0 / 200.0); // 300 + 100 over 100 + 100
    EXPECT_DOUBLE_EQ(rows.GetSummaryValue(6), 0.0);           // nothing sold
}
