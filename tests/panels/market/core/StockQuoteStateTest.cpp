// The quote board's saved state text, its menu targets and its export name.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/StockQuoteState.h"

namespace stock_quote_state_test
{
// Pairs a saved text with the state that parsing it must give. The parse test hands each pair to
// ExpectState, which the round-trip test also uses, so a field added to the state needs a check
// there to be covered by both.
struct ParseCase
{
    const char* text;
    StockQuoteState want;
};

// Compares field by field with EXPECT, which does not stop at a mismatch, so one run shows all the
// fields that differ.
void ExpectState(const StockQuoteState& got, const StockQuoteState& want, const std::string& text)
{
    // Adds the parsed text to any failure below; the failing line alone is the same for all cases.
    SCOPED_TRACE(text);
    EXPECT_EQ(got.gridSettings, want.gridSettings);
    EXPECT_EQ(got.board, want.board);
    EXPECT_EQ(got.sector, want.sector);
    EXPECT_EQ(got.subSector, want.subSector);
    EXPECT_EQ(got.index, want.index);
    EXPECT_EQ(got.notations, want.notations);
}

// A text that ends early keeps the defaults for what it did not reach: "[grid]2" sets settings and
// board and leaves the sector at "ALL SECTORS". An empty group that is present counts as a value,
// so "[]" after the board gives "", not the default.
TEST(StockQuoteStateTest, TheTextIsTakenApartAsFarAsItGoes)
{
    const StockQuoteState defaults;
    const std::vector<ParseCase> cases = {
        {"", defaults},
        {"[]", defaults},
        {"[grid]2[FINANCE]", {"grid", "2", "FINANCE", "ALL SUBSECTORS", "ALL", "ALL"}},
        {"[grid]2", {"grid", "2", "ALL SECTORS", "ALL SUBSECTORS", "ALL", "ALL"}},
        {"[grid]", {"grid", "1", "ALL SECTORS", "ALL SUBSECTORS", "ALL", "ALL"}},
        {"[g]0[MINING][COAL MINING][LQ45][X E ]", {"g", "0", "MINING", "COAL MINING", "LQ45", "X E "}},
        // Groups that are reached are taken as they are, empty ones included.
        {"[g]3[][][][]", {"g", "3", "", "", "", ""}},
        {"[g]1[AGRI][CROPS]", {"g", "1", "AGRI", "CROPS", "ALL", "ALL"}},
        // No brackets: the settings are the text to the first "]" (none: all of it) and nothing follows.
        {"abc", {"", "1", "ALL SECTORS", "ALL SUBSECTORS", "ALL", "ALL"}},
    };
    for (const ParseCase& c : cases)
        ExpectState(ParseStockQuoteState(c.text), c.want, c.text);
}

TEST(StockQuoteStateTest, AFormattedStateComesBackWhole)
{
    // The values hold characters that must survive both ways: semicolons inside the settings and
    // the trailing blank of "X E ".
    const StockQuoteState state{"1;0;1;5", "2", "FINANCE", "BANK", "IDX30", "X E "};
    const std::string text = FormatStockQuoteState(state);
    // Pins the literal text as well as the round trip, since a formatter and parser changed
    // together would still agree while texts saved earlier no longer parsed.
    EXPECT_EQ(text, "[1;0;1;5]2[FINANCE][BANK][IDX30][X E ]");
    ExpectState(ParseStockQuoteState(text), state, text);
}

TEST(StockQuoteStateTest, BoardFieldsAndBoardFilterValues)
{
    EXPECT_EQ(StockQuoteBoardNumber("2"), 2);
    EXPECT_EQ(StockQuoteBoardNumber("0"), 0);
    // Text without a leading number falls back to 1, the board a state has by default, while "3x"
    // below keeps its leading digits.
    EXPECT_EQ(StockQuoteBoardNumber(""), 1);
    EXPECT_EQ(StockQuoteBoardNumber("RG"), 1);
    EXPECT_EQ(StockQuoteBoardNumber("7"), 7); // kept, though it selects no toggle
    EXPECT_EQ(StockQuoteBoardNumber("3x"), 3);
    EXPECT_EQ(StockQuoteBoardFilterValue(0), "All");
    EXPECT_EQ(StockQuoteBoardFilterValue(1), "RG");
    EXPECT_EQ(StockQuoteBoardFilterValue(2), "NG");
    EXPECT_EQ(StockQuoteBoardFilterValue(3), "TN");
    // Only 0 to 3 have a filter value; numbers on either side give nullopt, which differs from the
    // "All" of 0.
    EXPECT_EQ(StockQuoteBoardFilterValue(4), std::nullopt);
    EXPECT_EQ(StockQuoteBoardFilterValue(-1), std::nullopt);
}

// The target's text is code and board joined by a dot, and there is none if either is empty. Board
// "NG" turns the order book and the complete book into the advertisement opener, but leaves the
// trade book alone.
TEST(StockQuoteStateTest, MenuTargetsOfNegotiatedAndOtherRows)
{
    using Item = StockQuoteMenuItem;
    using Opener = StockQuoteOpener;
    struct Case
    {
        Item item;
        const char* code;
        const char* board;
        std::optional<StockQuoteMenuTarget> want;
    };
    const std::vector<Case> cases = {
        {Item::OrderBook, "BBCA", "RG", StockQuoteMenuTarget{Opener::OrderBook, "BBCA.RG"}},
        {Item::TradeBook, "BBCA", "TN", StockQuoteMenuTarget{Opener::TradeBook, "BBCA.TN"}},
        {Item::CompleteBook, "BBCA", "RG", StockQuoteMenuTarget{Opener::CompleteBook, "BBCA.RG"}},
        {Item::OrderBook, "BBCA", "NG", StockQuoteMenuTarget{Opener::Advertisement, "BBCA.NG"}},
        {Item::TradeBook, "BBCA", "NG", StockQuoteMenuTarget{Opener::TradeBook, "BBCA.NG"}},
        {Item::CompleteBook, "BBCA", "NG", StockQuoteMenuTarget{Opener::Advertisement, "BBCA.NG"}},
        {Item::OrderBook, "BBCA", "ng", StockQuoteMenuTarget{Opener::OrderBook, "BBCA.ng"}}, // exact test
        {Item::OrderBook, "", "RG", std::nullopt},
        {Item::TradeBook, "BBCA", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StockQuoteMenuTargetOf(c.item, c.code, c.board), c.want) << c.code << "." << c.board;
}

TEST(StockQuoteStateTest, ExportNameOfADate)
{
    EXPECT_EQ(StockQuoteExportName(2026, 12, 17), "StockQuote_2026_12_17.xlsx");
    // Month and day are padded to two digits, so 1 and 5 become "01_05" and names sort by date.
    EXPECT_EQ(StockQuoteExportName(2027, 1, 5), "StockQuote_2027_01_05.xlsx");
}
} // namespace stock_quote_state_test
