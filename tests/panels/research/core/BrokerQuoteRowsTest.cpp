/*
 * Checks how the ranking's rows are copied from an engine table into plain rows and written to a
 * table of the panel's own. Copy finds its columns by key, so a table with fewer columns can be
 * read too, and Write puts figures and colours back under the same keys. Further tests cover which
 * data column each board shows and how a saved state yields a date to fetch.
 */
#include "panels/research/core/BrokerQuoteRows.h"

#include <gtest/gtest.h>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/panels/research/core/RowColour.h"

namespace
{
// Starts from -1, which comes back when no row has the code, so a missing row cannot pass for an
// expected 0.
double Figure(const DataTable& table, const std::string& code, const std::string& key)
{
    const DataRow* row = table.FindRow(code);
    double value = -1;
    if (row != nullptr)
        row->GetDouble(table.GetSchema().GetIndex(key), value);
    return value;
}

} // namespace

TEST(BrokerQuoteRowsTest, TheCopyTrimsSkipsEmptyCodesAndKeepsColours)
{
    // The engine's table as the feed and the ranking write it: the panel's
    // columns under the same keys.
    DataTable engine;
    BrokerQuoteRows::DeclareTable(engine);
    // Code and name, then four boards of eleven figures: 2 + 4 * 11 = 46.
    ASSERT_EQ(engine.GetColumnCount(), 46);
    const ColumnSchema& schema = engine.GetSchema();
    {
        // The braces end the lock before Copy reads the table.
        DataTable::ScopedLock lock(engine);
        DataRow* row = engine.BeginRow();
        row->SetString(0, " YP ");
        // Only the code and NG_NETT_VAL cells are coloured. The checks on the written table rely
        // on this.
        row->SetTextColour(0, 0x112233);
        row->SetString(1, "  Mirae Asset ");
        row->SetInt(schema.GetIndex("RG_BUY_FREQ"), 12);
        row->SetDouble(schema.GetIndex("NG_NETT_VAL"), -5.5);
        row->SetTextColour(schema.GetIndex("NG_NETT_VAL"), 0x0000FF);
        engine.CommitRow();
        row = engine.BeginRow();
        row->SetString(0, "   ");
        engine.CommitRow();
        row = engine.BeginRow();
        row->SetString(0, "CC");
        row->SetTextColour(0, -1); // the buffer keeps the colours of the row before
        row->SetTextColour(schema.GetIndex("NG_NETT_VAL"), -1);
        engine.CommitRow();
    }
    const std::vector<BrokerQuoteRows::Row> rows = BrokerQuoteRows::Copy(engine);
    ASSERT_EQ(rows.size(), 2u); // the blank code skipped
    EXPECT_EQ(rows[0].code, "YP");
    EXPECT_EQ(rows[0].name, "Mirae Asset");

    DataTable own;
    BrokerQuoteRows::DeclareTable(own);
    BrokerQuoteRows::Write(rows, own);
    EXPECT_EQ(own.GetRowCount(), 2);
    EXPECT_DOUBLE_EQ(Figure(own, "YP", "RG_BUY_FREQ"), 12.0);
    EXPECT_DOUBLE_EQ(Figure(own, "YP", "NG_NETT_VAL"), -5.5);
    // Not set in the engine row, so it arrives as 0.
    EXPECT_DOUBLE_EQ(Figure(own, "YP", "TOTAL_VAL"), 0.0);
    EXPECT_EQ(RowColour(own, "YP", "BROKER_CODE"), 0x112233);
    // The engine's name cell was given no colour of its own; the written name takes the one of the
    // code.
    EXPECT_EQ(RowColour(own, "YP", "BROKER_NAME"), 0x112233);
    EXPECT_EQ(RowColour(own, "YP", "NG_NETT_VAL"), 0x0000FF);
    EXPECT_EQ(RowColour(own, "YP", "NETT_VAL"), -1);
    EXPECT_EQ(RowColour(own, "CC", "BROKER_CODE"), -1);
    EXPECT_EQ(RowColour(own, "CC", "BROKER_NAME"), -1);
    EXPECT_EQ(RowColour(own, "CC", "NG_NETT_VAL"), -1);

    // A table that lacks some keys gives 0 for them.
    DataTable narrow;
    narrow.AddColumn(ColumnType::Text, "BROKER_CODE", "", true, 40);
    narrow.AddColumn(ColumnType::Double, "BUY_VOL", "", true, 80);
    narrow.SetKeyColumn(0);
    {
        DataTable::ScopedLock lock(narrow);
        DataRow* row = narrow.BeginRow();
        row->SetString(0, "KZ");
        // Column 1 holds the name in the full table. Here the copy still puts 300 among the
        // figures and leaves the name empty, because it goes by key and not by position.
        row->SetDouble(1, 300);
        narrow.CommitRow();
    }
    const std::vector<BrokerQuoteRows::Row> few = BrokerQuoteRows::Copy(narrow);
    ASSERT_EQ(few.size(), 1u);
    EXPECT_EQ(few[0].name, "");
    EXPECT_DOUBLE_EQ(few[0].figures[4], 300.0); // BUY_VOL, the fifth figure
    EXPECT_DOUBLE_EQ(few[0].figures[0], 0.0);
}

TEST(BrokerQuoteRowsTest, EachBoardShowsItsBlock)
{
    for (int board = 0; board < 4; ++board)
    {
        // The first grid column has no data column behind it.
        EXPECT_EQ(BrokerQuoteRows::DataColumn(board, 0), -1);
        EXPECT_EQ(BrokerQuoteRows::DataColumn(board, 1), 0);
        EXPECT_EQ(BrokerQuoteRows::DataColumn(board, 2), 1);
        // For board 2 the block runs from 2 + 22 = 24 to 12 + 22 = 34, eleven columns in all.
        EXPECT_EQ(BrokerQuoteRows::DataColumn(board, 3), 2 + 11 * board) << board;   // TOTAL_FREQ
        EXPECT_EQ(BrokerQuoteRows::DataColumn(board, 13), 12 + 11 * board) << board; // NETT_VAL
    }
}

TEST(BrokerQuoteRowsTest, StateTextsFetchOnlyAReadableDate)
{
    struct Case
    {
        const char* text;
        const char* settings;
        const char* date;
        // Empty when the date cannot be read. The state itself keeps the date as written, so
        // "2024-1-2" stays in it and only the fetch uses "2024-01-02".
        std::optional<std::string> fetch;
    };
    const Case cases[] = {
        {"[S].2024-01-05", "S", "2024-01-05", "2024-01-05"},
        {"[S].", "S", "", std::nullopt},
        {"[S].x", "S", "x", std::nullopt},
        {"[a.b;c].2024-1-2", "a.b;c", "2024-1-2", "2024-01-02"},
        {"", "", "", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const BrokerQuoteRows::State state = BrokerQuoteRows::ParseState(c.text);
        EXPECT_EQ(state.settings, c.settings) << c.text;
        EXPECT_EQ(state.date, c.date) << c.text;
        EXPECT_EQ(BrokerQuoteRows::FetchDate(state), c.fetch) << c.text;
    }
    EXPECT_EQ(BrokerQuoteRows::ComposeState({"S", "2024-01-05"}), "[S].2024-01-05");
}
