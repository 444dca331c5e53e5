/*
 * Checks how a broker summary reply becomes table rows per stock. Read yields either stocks or the
 * notes of a refusal, and Fill sums domestic and foreign figures, derives averages and nets, and
 * colours the nets by sign. Stock colours come from a lookup passed to Fill; StockNotationColour,
 * tested apart, finds one through two reference tables. The saved state text is parsed and
 * composed again in the last test.
 */
#include "panels/research/core/BrokerSummaryRows.h"

#include <gtest/gtest.h>

#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "stream/RemarkKey.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/panels/research/core/RowColour.h"

namespace
{
// Gives -1 for a missing row or column, so the cells expected to be 0 below have to exist.
double Cell(const DataTable& table, const std::string& stock, const std::string& key)
{
    const DataRow* row = table.FindRow(stock);
    const int column = table.GetSchema().GetIndex(key);
    return row == nullptr || column < 0 ? -1.0 : row->GetCell(column).ToDouble();
}

} // namespace

TEST(BrokerSummaryRowsTest, RepliesWithoutRowsAndRefusals)
{
    struct Case
    {
        int status;
        const char* body;
        // Set only for a refusal: status 200, a JSON object, a "result" that is present but
        // neither true nor null, and "notes" that are text. Each failing case below breaks one of
        // these or has no object at all.
        std::optional<std::string> notes;
    };
    const Case cases[] = {
        {200, "", std::nullopt},
        {500, R"({"result":false,"notes":"x"})", std::nullopt},
        {200, "not json", std::nullopt},
        {200, "[1]", std::nullopt},
        {200, R"({"result":null,"notes":"x"})", std::nullopt},
        {200, R"({"result":true,"data":[]})", std::nullopt},
        {200, R"({"result":false,"notes":"Broker not found"})", "Broker not found"},
        {200, R"({"result":"no","notes":"Date range cannot be more than 180 days"})",
         "Date range cannot be more than 180 days"},
        {200, R"({"result":false,"notes":7})", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const BrokerSummaryRows::Reply reply = BrokerSummaryRows::Read(c.status, c.body);
        EXPECT_TRUE(reply.stocks.empty()) << c.body;
        EXPECT_EQ(reply.notes, c.notes) << c.body;
    }
}

TEST(BrokerSummaryRowsTest, RowsSumAverageAndColourTheirNets)
{
    // Whole numbers and decimals are mixed on purpose, and the second and last elements name the
    // same stock.
    const std::string body =
        R"({"result":true,"data":[)"
        R"({"stock":"BBCA","board":"RG","dbuy_vol":1500,"dbuy_val":15000.0,"dbuy_freq":3.0,)"
        R"("fbuy_vol":500.0,"fbuy_val":5000,"fbuy_freq":2,"dsell_vol":0,"dsell_val":20000,)"
        R"("fsell_vol":100.5,"fsell_val":0.0,"fsell_freq":1.5},)"
        R"({"stock":"TLKM","board":"RG","dbuy_vol":-5.0,"dbuy_val":10.0,"dsell_val":10.0},)"
        R"({"stock":"","board":"RG"},{"stock":"ASII"},7,)"
        R"({"stock":"TLKM","board":"RG","dbuy_vol":100.0,"dbuy_val":1000.0}]})";
    const BrokerSummaryRows::Reply reply = BrokerSummaryRows::Read(200, body);
    // BBCA, TLKM, the empty stock and TLKM again. Read keeps the empty stock and the repeat; they
    // are dealt with in Fill.
    ASSERT_EQ(reply.stocks.size(), 4U); // the element without "board" and the number skipped
    EXPECT_EQ(reply.stocks[0].domesticBuy.vol, 1500.0);
    EXPECT_EQ(reply.stocks[0].domesticBuy.freq, 3);
    // A frequency has to be whole: 3.0 is read as 3, but 1.5 gives 0.
    EXPECT_EQ(reply.stocks[0].foreignSell.freq, 0);

    DataTable table;
    BrokerSummaryRows::DeclareTable(table);
    ASSERT_EQ(table.GetColumnCount(), 31);
    BrokerSummaryRows::Fill(reply.stocks, table,
                            [](std::string_view code)
                            { return code == "BBCA" ? std::optional<int>(0x112233) : std::nullopt; });
    EXPECT_EQ(table.GetRowCount(), 2); // the empty stock adds nothing, TLKM once
    // Domestic and foreign together: 1500 + 500 shares and 3 + 2 trades. The average is their
    // joint value over their joint volume, 20000 / 2000 = 10.
    EXPECT_DOUBLE_EQ(Cell(table, "BBCA", "BVOL"), 2000.0);
    EXPECT_DOUBLE_EQ(Cell(table, "BBCA", "BFREQ"), 5.0);
    EXPECT_DOUBLE_EQ(Cell(table, "BBCA", "BAVG"), 10.0);
    // A value of 20000 was sold at volume 0, and the average becomes 0 instead of a division by
    // zero.
    EXPECT_DOUBLE_EQ(Cell(table, "BBCA", "DSAVG"), 0.0); // volume 0
    EXPECT_DOUBLE_EQ(Cell(table, "BBCA", "NVAL"), 0.0);
    // Bought and sold values are both 20000. In these colours red is the low byte, so 0x0000FF is
    // red and 0x00FFFF yellow.
    EXPECT_EQ(RowColour(table, "BBCA", "NVAL"), 0x00FFFF);  // equal: yellow
    EXPECT_EQ(RowColour(table, "BBCA", "NVOL"), 0x00FF00);  // bought more: green
    // Domestic only: 15000 bought less 20000 sold is -5000, although the net over both groups is
    // 0.
    EXPECT_EQ(RowColour(table, "BBCA", "DNVAL"), 0x0000FF); // sold more: red
    EXPECT_EQ(RowColour(table, "BBCA", "STOCK"), 0x112233);
    EXPECT_EQ(RowColour(table, "TLKM", "STOCK"), -1);
    // The repeated stock holds the later element's figures, not their sum.
    EXPECT_DOUBLE_EQ(Cell(table, "TLKM", "DBVOL"), 100.0);
    // The earlier TLKM element had 10 here. The later one lacks the field, so the old figure is
    // replaced by 0 and not left standing.
    EXPECT_DOUBLE_EQ(Cell(table, "TLKM", "DSVAL"), 0.0);

    // The digits are read straight as one number, with no swap of bytes. Empty or non-hexadecimal
    // text gives no colour.
    EXPECT_EQ(BrokerSummaryRows::HexColour("FF9933"), 0xFF9933);
    EXPECT_EQ(BrokerSummaryRows::HexColour(""), std::nullopt);
    EXPECT_EQ(BrokerSummaryRows::HexColour("zz"), std::nullopt);
}

TEST(BrokerSummaryRowsTest, TheNotationColourComesFromTheFifteenthRemarkCharacter)
{
    ReferenceData reference;
    // Takes the lock for a single row, so it is free again before the lookups run.
    const auto list = [&reference](const std::string& code, const std::string& remarks2)
    {
        DataTable& stocks = reference.GetStockListTable();
        DataTable::ScopedLock lock(stocks);
        DataRow* row = stocks.BeginRow();
        row->SetString(StockListColumn::Code, code);
        row->SetString(StockListColumn::Remarks2, remarks2);
        stocks.CommitRow();
    };
    const auto define = [&reference](const std::string& value, const std::string& description)
    {
        DataTable& colours = reference.GetNotationColourTable();
        DataTable::ScopedLock lock(colours);
        DataRow* row = colours.BeginRow();
        // The id joins a position in the remarks with the character found there. Position 14
        // counts from zero and is the fifteenth character.
        row->SetString(NotationColumn::Id, RemarkKey(14, value));
        row->SetString(NotationColumn::Value, value);
        row->SetString(NotationColumn::Description, description);
        colours.CommitRow();
    };
    // Only "8" leads to a colour. "9" has an empty description and "7" one that is not
    // hexadecimal.
    define("8", "FF9933");
    define("9", "");
    define("7", "blue");
    list("BBCA", "--------------8-");
    list("TLKM", "--------------8"); // 15 characters: not long enough
    list("ASII", "--------------9-");
    list("UNVR", "--------------7-");
    // No colour is defined for "5", so the lookup ends at the second table. XXXX, not listed at
    // all, already ends at the first.
    list("GOTO", "--------------5-");
    struct Case
    {
        const char* code;
        std::optional<int> colour;
    };
    for (const Case& c : {Case{"BBCA", 0xFF9933}, Case{"TLKM", std::nullopt}, Case{"ASII", std::nullopt},
                          Case{"UNVR", std::nullopt}, Case{"GOTO", std::nullopt}, Case{"XXXX", std::nullopt}})
        EXPECT_EQ(BrokerSummaryRows::StockNotationColour(reference, c.code), c.colour) << c.code;
}

TEST(BrokerSummaryRowsTest, StateTextsComeBackAsTheyWereWritten)
{
    struct Case
    {
        const char* text;
        BrokerSummaryRows::State state;
        const char* written;
    };
    // Missing parts are written back as empty ones, so "YP" becomes "YP.{}". A dot inside the
    // braces does not separate a board, and the settings end at the first closing brace, which
    // drops "tail}".
    const Case cases[] = {
        {"YP.NG{1;2;3}", {"YP", "NG", "1;2;3"}, "YP.NG{1;2;3}"},
        {".RG{}", {"", "RG", ""}, ".RG{}"},
        {"", {"", "", ""}, ".{}"},
        {"YP", {"YP", "", ""}, "YP.{}"},
        {"YP.TN", {"YP", "TN", ""}, "YP.TN{}"},
        {"YP{a.b}", {"YP", "", "a.b"}, "YP.{a.b}"},
        {"CC.RG{x}tail}", {"CC", "RG", "x"}, "CC.RG{x}"},
    };
    for (const Case& c : cases)
    {
        const BrokerSummaryRows::State state = BrokerSummaryRows::ParseState(c.text);
        EXPECT_EQ(state.broker, c.state.broker) << c.text;
        EXPECT_EQ(state.board, c.state.board) << c.text;
        EXPECT_EQ(state.settings, c.state.settings) << c.text;
        EXPECT_EQ(BrokerSummaryRows::ComposeState(state), c.written) << c.text;
    }
}
