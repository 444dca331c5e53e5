// The quote board's 41 columns against the board's column table as the
// product defines it: label, data column, width, alignment, colour, first
// sort, what sorting does with zero rows, decimals, summary, filter and
// visibility, read back from the row view they are declared on.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "engine/stream/MarketColumns.h"
#include "panels/market/core/StockQuoteColumns.h"
#include "panels/market/core/StockQuoteFilters.h"
#include "ui/core/GridRowView.h"

namespace stock_quote_columns_test
{
/// One line of the product's table; colours as (red, green, blue).
struct Expected
{
    const char* label;
    // Position in the quote table, or -1 for the row number column, which reads no data.
    int dataColumn;
    int width;
    char align; // 'L' or 'R'
    int red, green, blue;
    // Direction of the first sort. Text columns and the row number start ascending, all the other
    // number columns descending, so the largest figures come first.
    bool ascending;
    // Whether rows with a zero stay in the sort. It is false for market cap, frequencies, volumes
    // and values, but true for the net columns, where zero lies between negative and positive
    // figures.
    bool kept;
    // Both -1 and 0 are compared as a precision of 0, so the distinction is kept for the reader of
    // the table and is not tested.
    int decimals; // -1: "-"
    bool sum;
    // A class name that the test turns into the address of its own filter object.
    const char* filter; // "" for none
    // 'Y' and 'H' both expect a visible column in the row view; only 'N' expects a hidden one.
    // What sets 'H' apart is checked on its own after the loop.
    char shown;         // 'Y' yes, 'H' hidden at start, 'N' no
};

// clang-format off
const std::vector<Expected> kTable = {
    {"No.", -1, 50, 'R', 204, 204, 204, true, true, 0, false, "", 'Y'},
    {"Code", 1, 50, 'L', 204, 204, 204, true, true, -1, false, "", 'Y'},
    {"Name", 38, 200, 'L', 204, 204, 204, true, true, -1, false, "", 'Y'},
    {"Mkt", 2, 40, 'L', 204, 204, 204, true, true, -1, false, "StockQuoteBoardFilter", 'Y'},
    {"Special Notations", 40, 10, 'L', 204, 204, 204, true, true, -1, false, "StockQuoteSpecialNotationsFilter", 'Y'},
    {"Mkt Cap", 43, 120, 'R', 238, 130, 238, false, false, 0, true, "", 'Y'},
    {"Prev", 4, 80, 'R', 255, 255, 0, false, true, 0, false, "", 'Y'},
    {"Open", 5, 80, 'R', 255, 255, 0, false, true, 0, false, "", 'Y'},
    {"Last", 6, 80, 'R', 255, 255, 0, false, true, 0, false, "", 'Y'},
    {"High", 7, 80, 'R', 255, 255, 0, false, true, 0, false, "", 'Y'},
    {"Low", 8, 80, 'R', 255, 255, 0, false, true, 0, false, "", 'Y'},
    {"BVol", 9, 100, 'R', 204, 204, 204, false, true, 0, false, "", 'Y'},
    {"Bid", 10, 80, 'R', 255, 255, 0, false, true, 0, false, "", 'Y'},
    {"Offer", 11, 80, 'R', 255, 255, 0, false, true, 0, false, "", 'Y'},
    {"OVol", 12, 100, 'R', 204, 204, 204, false, true, 0, false, "", 'Y'},
    {"+/-", 13, 80, 'R', 255, 255, 0, false, true, 0, false, "", 'Y'},
    {"(%)", 14, 60, 'R', 255, 255, 0, false, true, 2, false, "", 'Y'},
    {"L Vol", 15, 60, 'R', 204, 204, 204, false, true, 0, false, "", 'Y'},
    {"Freq", 16, 80, 'R', 51, 153, 255, false, false, -1, true, "", 'Y'},
    {"Vol", 17, 80, 'R', 204, 204, 204, false, false, 0, true, "", 'Y'},
    {"Val", 18, 100, 'R', 238, 130, 238, false, false, 0, true, "", 'Y'},
    {"Dom B Freq", 19, 60, 'R', 51, 153, 255, false, false, -1, true, "", 'Y'},
    {"Dom B Vol", 20, 80, 'R', 204, 204, 204, false, false, 0, true, "", 'Y'},
    {"Dom B Val", 21, 100, 'R', 238, 130, 238, false, false, 0, true, "", 'Y'},
    {"Dom S Freq", 22, 60, 'R', 51, 153, 255, false, false, -1, true, "", 'Y'},
    {"Dom S Vol", 23, 80, 'R', 204, 204, 204, false, false, 0, true, "", 'Y'},
    {"Dom S Val", 24, 100, 'R', 238, 130, 238, false, false, 0, true, "", 'Y'},
    {"Dom N Vol", 25, 80, 'R', 255, 255, 0, false, true, 0, true, "", 'Y'},
    {"Dom N Val", 26, 100, 'R', 255, 255, 0, false, true, 0, true, "", 'Y'},
    {"Fgn B Freq", 27, 60, 'R', 51, 153, 255, false, false, -1, true, "", 'Y'},
    {"Fgn B Vol", 28, 80, 'R', 204, 204, 204, false, false, 0, true, "", 'Y'},
    {"Fgn B Val", 29, 100, 'R', 238, 130, 238, false, false, 0, true, "", 'Y'},
    {"Fgn S Freq", 30, 60, 'R', 51, 153, 255, false, false, -1, true, "", 'Y'},
    {"Fgn S Vol", 31, 80, 'R', 204, 204, 204, false, false, 0, true, "", 'Y'},
    {"Fgn S Val", 32, 100, 'R', 238, 130, 238, false, false, 0, true, "", 'Y'},
    {"Fgn N Vol", 33, 80, 'R', 255, 255, 0, false, true, 0, true, "", 'Y'},
    {"Fgn N Val", 34, 100, 'R', 255, 255, 0, false, true, 0, true, "", 'Y'},
    {"Sector", 36, 120, 'L', 204, 204, 204, true, true, -1, false, "StockQuoteSectorFilter", 'Y'},
    {"Subsector", 37, 120, 'L', 204, 204, 204, true, true, -1, false, "StockQuoteSubSectorFilter", 'H'},
    {"Index", 39, 10, 'L', 204, 204, 204, true, true, -1, false, "StockQuoteIndexFilter", 'N'},
    {"Board", 48, 10, 'L', 204, 204, 204, true, true, -1, false, "StockQuoteTradeBoardFilter", 'N'},
};
// clang-format on

TEST(StockQuoteColumnsTest, TheFortyOneColumnsAreTheBoardsTable)
{
    // The filters are declared before the row view because its columns keep pointers to them.
    // Locals are destroyed in reverse order, so the view goes first. Note the pairing: "Mkt" uses
    // the board filter and "Board" the trade board filter.
    StockQuoteTradeBoardFilter tradeBoard;
    StockQuoteBoardFilter board;
    StockQuoteSectorFilter sector;
    StockQuoteSubSectorFilter subSector;
    StockQuoteIndexFilter index;
    StockQuoteSpecialNotationsFilter notations;
    // Pairs each name used in kTable with one object, so the check below is on identity: a column
    // holding another filter of the right kind would still fail.
    const std::vector<std::pair<std::string, const CustomGridFilter*>> filters = {
        {"StockQuoteTradeBoardFilter", &tradeBoard}, {"StockQuoteBoardFilter", &board},
        {"StockQuoteSectorFilter", &sector},         {"StockQuoteSubSectorFilter", &subSector},
        {"StockQuoteIndexFilter", &index},           {"StockQuoteSpecialNotationsFilter", &notations}};
    GridRowView rows;
    // The order of these pointers is part of the interface: trade board, board, sector,
    // sub-sector, index, notations. A swap here would put a filter on the wrong column.
    DeclareStockQuoteColumns(rows, {&tradeBoard, &board, &sector, &subSector, &index, &notations});

    // Both counts are asserted and not merely expected, because the loop dereferences GetColumn(i)
    // and indexes kTable without a check; a shorter list must stop the test here.
    ASSERT_EQ(rows.GetColumnCount(), 41);
    ASSERT_EQ(kTable.size(), 41u);
    // The data columns are the engine's quote-table positions the product names.
    EXPECT_EQ(QuoteColumn::TradeBoard, 48);
    // These two pin the engine's constants to the literal numbers in kTable. If a quote-table
    // column moves, the constants, the table and the writers of those rows have to move together.
    EXPECT_EQ(QuoteColumn::MarketCap, 43);
    for (int i = 0; i < 41; ++i)
    {
        // Row i of kTable is compared with view column i, so the order of the columns is tested as
        // well as their contents.
        const Expected& want = kTable[static_cast<std::size_t>(i)];
        const GridColumn& got = *rows.GetColumn(i);
        SCOPED_TRACE(want.label);
        EXPECT_EQ(got.label, want.label);
        EXPECT_EQ(got.dataColumn, want.dataColumn);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.horizontalAlign, want.align == 'R' ? wxALIGN_RIGHT : wxALIGN_LEFT);
        EXPECT_EQ(got.verticalAlign, wxALIGN_CENTRE_VERTICAL);
        // Red goes in the lowest byte and blue in the third, the reverse of the usual hex
        // notation: (51, 153, 255) becomes 0xFF9933, and yellow (255, 255, 0) becomes 0x00FFFF.
        EXPECT_EQ(got.textColour, want.red | (want.green << 8) | (want.blue << 16));
        EXPECT_EQ(got.backColour, 0);
        EXPECT_EQ(got.defaultAscending, want.ascending);
        EXPECT_EQ(got.includeEmptyInSort, want.kept);
        EXPECT_EQ(got.precision, want.decimals < 0 ? 0 : want.decimals);
        EXPECT_TRUE(got.showZero);
        EXPECT_EQ(got.summaryType, want.sum ? SummaryType::Sum : SummaryType::None);
        EXPECT_TRUE(got.sortable);
        EXPECT_EQ(got.visible, want.shown != 'N');
        // Starts as null, and an empty name matches no pair, so columns listed without a filter
        // must really have none.
        const CustomGridFilter* expectedFilter = nullptr;
        for (const auto& [name, filter] : filters)
            if (name == want.filter)
                expectedFilter = filter;
        EXPECT_EQ(got.filter, expectedFilter);
    }
    // The sub-sector column is declared visible and only marked as hidden by the panel. Declaring
    // the columns does not hide it; that step is left to the panel, which a caller using the row
    // view alone has to know.
    EXPECT_EQ(StockQuoteColumnEntrys()[StockQuoteViewColumn::SubSector].shown,
              StockQuoteColumnShown::HiddenByPanel);
}
} // namespace stock_quote_columns_test
