// The quote box's reads of the engine's tables: the quote row's figures and
// colours, the stock list's notation texts and the remark lookup.
#include <string>

#include <gtest/gtest.h>

#include "panels/market/core/SelectedQuoteReading.h"
#include "tables/DataTable.h"

namespace selected_quote_reading_test
{

/// A table with a text key in column 0 and `count` more number columns.
void DeclareKeyed(DataTable& table, int count, short type)
{
    // The key is column 0, so `count` is also the index of the last number column. A test that
    // writes column 48 must pass 48 here.
    table.AddColumn(ColumnType::Text, "ID", "", false, 0);
    for (int c = 1; c <= count; ++c)
        table.AddColumn(type, std::string("C").append(std::to_string(c)), "", false, 0);
    table.SetKeyColumn(0);
}

// Rows are found by the whole key, code and board together, so "ABCD.TN" finds nothing although
// "ABCD.RG" is there. The distinct figures show which column feeds which field: 4 the previous
// close, 6 the close, 13 and 14 the change, 17 the volume, 18 the value and 47 the offer volume.
TEST(SelectedQuoteReading, QuoteRowFiguresAndColours)
{
    DataTable quotes;
    DeclareKeyed(quotes, 48, ColumnType::Double);
    {
        DataTable::ScopedLock lock(quotes);
        DataRow* row = quotes.BeginRow();
        row->SetString(0, "ABCD.RG");
        row->SetDouble(4, 95);
        row->SetDouble(6, 1250);
        row->SetDouble(13, -25);
        row->SetDouble(14, -1.5);
        row->SetDouble(17, 100);
        row->SetDouble(18, 1000000);
        row->SetDouble(47, 321);
        // Only the close gets a colour. The high's then reads -1, which means no entry and is not
        // a colour; 0 would be black.
        row->SetTextColour(6, 0x00FF00);
        quotes.CommitRow();
    }
    EXPECT_FALSE(ReadQuoteFigures(quotes, "ABCD.TN").has_value());
    const auto figures = ReadQuoteFigures(quotes, "ABCD.RG");
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(figures->previous, 95);
    EXPECT_EQ(figures->close, 1250);
    EXPECT_EQ(figures->change, -25);
    EXPECT_EQ(figures->changePercent, -1.5);
    EXPECT_EQ(figures->volume, 100);
    EXPECT_EQ(figures->value, 1000000);
    EXPECT_EQ(figures->offerVolume, 321);
    EXPECT_EQ(figures->closeColour, 0x00FF00);
    EXPECT_EQ(figures->highColour, -1);

    // A row shorter than the columns read: the missing figures read 0.
    DataTable narrow;
    // This table ends at column 6, far short of 47. The row must still be returned, with 0 for
    // figures and -1 for colours beyond its end, instead of being treated as not found.
    DeclareKeyed(narrow, 6, ColumnType::Double);
    {
        DataTable::ScopedLock lock(narrow);
        DataRow* row = narrow.BeginRow();
        row->SetString(0, "ABCD.RG");
        row->SetDouble(6, 1250);
        narrow.CommitRow();
    }
    const auto partial = ReadQuoteFigures(narrow, "ABCD.RG");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->close, 1250);
    EXPECT_EQ(partial->offerVolume, 0);
    EXPECT_EQ(partial->iepColour, -1);
}

// Stocks are keyed by the bare code, unlike quotes. Column 11 holds the notation text and column
// 12 the stock type; a remark's description is in column 3.
TEST(SelectedQuoteReading, StockTextsAndRemarkLookup)
{
    DataTable stocks;
    DeclareKeyed(stocks, 12, ColumnType::Text);
    DataTable remarks;
    DeclareKeyed(remarks, 5, ColumnType::Text);
    {
        DataTable::ScopedLock lock(stocks);
        DataRow* row = stocks.BeginRow();
        row->SetString(0, "ABCD");
        row->SetString(11, "--X-----------------------");
        row->SetString(12, "ORD_CALL");
        stocks.CommitRow();
    }
    {
        DataTable::ScopedLock lock(remarks);
        DataRow* row = remarks.BeginRow();
        row->SetString(0, "02.X");
        row->SetString(3, "Pre-opening");
        remarks.CommitRow();
    }
    EXPECT_FALSE(ReadStockNotationTexts(stocks, "WXYZ").has_value());
    const auto texts = ReadStockNotationTexts(stocks, "ABCD");
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->stockType, "ORD_CALL");

    const RemarkLookup lookup = RemarkTableLookup(remarks);
    EXPECT_EQ(lookup("02.X"), std::optional<std::string>("Pre-opening"));
    // An unknown key must come back as nullopt and not as an empty text, because an empty
    // description still counts as a match when notations are built.
    EXPECT_EQ(lookup("02.Y"), std::nullopt);
    // This runs the whole path: the 'X' at position 2 of the stock's text becomes the key "02.X",
    // its row supplies the note, and "ORD_CALL" adds the auction text in front.
    EXPECT_EQ(BuildQuoteNotations(texts->remarks, texts->stockType, lookup).notes,
              "CALL AUCTION   Pre-opening   ");
}

} // namespace selected_quote_reading_test
