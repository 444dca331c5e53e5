// The trade-book and complete-book state texts and the complete book's sash
// arithmetic.
#include <string>

#include <gtest/gtest.h>

#include "panels/market/core/StockBookState.h"

namespace stock_book_state_test
{

// Toggles 1, 2 and 3 stand for RG, NG and TN. An empty board picks 1 but an unknown one picks 3.
TEST(StockBookStateTest, BoardTextsPickTheirToggle)
{
    struct Case
    {
        const char* board;
        bool negotiated;
        int toggle;
    };
    // Without the negotiated toggle, NG falls to 3, yet toggle 2 reads back as RG below. The two
    // directions are therefore not inverses when `negotiated` is false.
    for (const Case& c : {Case{"RG", true, 1}, Case{"", true, 1}, Case{"NG", true, 2}, Case{"TN", true, 3},
                          Case{"XX", true, 3}, Case{"NG", false, 3}, Case{"RG", false, 1}})
        EXPECT_EQ(BoardToggleOfBoard(c.board, c.negotiated), c.toggle) << c.board;
    EXPECT_EQ(BoardOfToggle(2, true), "NG");
    EXPECT_EQ(BoardOfToggle(2, false), "RG");
    EXPECT_EQ(BoardOfToggle(3, false), "TN");
    EXPECT_EQ(BoardOfToggle(0, true), "RG");
}

// The text is code, dot, board, then the settings in brackets. The settings are passed through
// unread, so their own commas, bars and colons must survive the trip.
TEST(StockBookStateTest, TradeBookStateRoundTrips)
{
    const std::string text = FormatTradeBookState({"ABCD", "TN", "1,0,1|0:30"});
    EXPECT_EQ(text, "ABCD.TN[1,0,1|0:30]");
    const TradeBookState back = ParseTradeBookState(text);
    EXPECT_EQ(back.code, "ABCD");
    EXPECT_EQ(back.board, "TN");
    EXPECT_EQ(back.settings, "1,0,1|0:30");

    // The dot and the brackets are written even around empty parts.
    EXPECT_EQ(FormatTradeBookState({"", "RG", ""}), ".RG[]");
    const TradeBookState bare = ParseTradeBookState("BBCA.NG");
    EXPECT_EQ(bare.code, "BBCA");
    EXPECT_EQ(bare.board, "NG");
    EXPECT_EQ(bare.settings, "");
}

// A page written by hand gives a bare code: the window shows "RG" pressed,
// and its keys must name that board, or no topic is ever subscribed.
TEST(StockBookStateTest, AnEmptyOrUnknownBoardReadsAsTheRegularBoard)
{
    struct Case
    {
        const char* text;
        const char* board;
    };
    // The three parsers must agree on the board for the same text. The code is cut at the dot, so
    // "BBCA." gives "BBCA" without it.
    for (const Case& c :
         {Case{"BBCA", "RG"}, Case{"BBCA.", "RG"}, Case{"BBCA.XX", "RG"}, Case{"BBCA.rg", "RG"},
          Case{"BBCA.RG", "RG"}, Case{"BBCA.TN", "TN"}, Case{"BBCA.NG", "NG"}})
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseTradeBookState(c.text).board, c.board);
        EXPECT_EQ(ParseCompleteBookState(c.text).board, c.board);
        EXPECT_EQ(ParseTransactionDetailsState(c.text).board, c.board);
        EXPECT_EQ(ParseTradeBookState(c.text).code, "BBCA");
    }
    // Written back, the page names the board it showed.
    EXPECT_EQ(FormatTradeBookState(ParseTradeBookState("BBCA[x]")), "BBCA.RG[x]");
}

// The braces hold the outer percentage and then the inner one, followed by the order book, trade
// book and summary settings and the split flag, each in brackets. The values all differ, so two
// swapped fields would show up.
TEST(StockBookStateTest, CompleteBookStateRoundTrips)
{
    const CompleteBookState state{.code = "TLKM",
                                  .board = "TN",
                                  .outerPercent = 37,
                                  .innerPercent = 50,
                                  .orderBookSettings = "ob",
                                  .tradeBookSettings = "tb",
                                  .summarySettings = "ss",
                                  .splitFlag = 1};
    const std::string text = FormatCompleteBookState(state);
    EXPECT_EQ(text, "TLKM.TN{37:50}[ob][tb][ss][1]");
    const CompleteBookState back = ParseCompleteBookState(text);
    EXPECT_EQ(back.code, "TLKM");
    EXPECT_EQ(back.board, "TN");
    EXPECT_EQ(back.outerPercent, 37);
    EXPECT_EQ(back.innerPercent, 50);
    EXPECT_EQ(back.orderBookSettings, "ob");
    EXPECT_EQ(back.tradeBookSettings, "tb");
    EXPECT_EQ(back.summarySettings, "ss");
    EXPECT_EQ(back.splitFlag, 1);
}

// Percentages that are missing read -1, whether the braces are absent or hold just a colon. The
// split flag defaults to 0 and is otherwise taken as written, here 7, without being limited to 0
// or 1.
TEST(StockBookStateTest, CompleteBookReadsPartialTexts)
{
    const CompleteBookState bare = ParseCompleteBookState("ABCD.RG");
    EXPECT_EQ(bare.code, "ABCD");
    EXPECT_EQ(bare.board, "RG");
    EXPECT_EQ(bare.outerPercent, -1);
    EXPECT_EQ(bare.innerPercent, -1);
    EXPECT_EQ(bare.tradeBookSettings, "");
    EXPECT_EQ(bare.splitFlag, 0);

    const CompleteBookState empty = ParseCompleteBookState(".RG{:}[][][][7]");
    EXPECT_EQ(empty.code, "");
    EXPECT_EQ(empty.outerPercent, -1);
    EXPECT_EQ(empty.innerPercent, -1);
    EXPECT_EQ(empty.splitFlag, 7);
}

// Saving rounds down: 150 of 400 is 37.5 and becomes 37. The restored positions fit percent *
// (extent + 4) / 100, also rounded down: 37 * 404 / 100 = 149.48 gives 149. A restored sash can
// thus sit a little off its old place, but saving 149 gives 37 again, so it does not drift
// further.
TEST(StockBookStateTest, SashPercentagesSaveAndRestore)
{
    EXPECT_EQ(SashPercent(150, 400), 37);
    EXPECT_EQ(SashPositionOfPercent(37, 400, 4), 149);
    // Before the first layout a splitter has no extent: 0, which a restore ignores.
    EXPECT_EQ(SashPercent(150, 0), 0);
    // Only 1 to 99 yield a position; everything else gives -1, meaning leave the sash alone. That
    // covers the -1 which ParseCompleteBookState returns for a missing percentage.
    for (const int ignored : {0, 100, -1, 250})
        EXPECT_EQ(SashPositionOfPercent(ignored, 400, 4), -1) << ignored;
    EXPECT_EQ(SashPositionOfPercent(1, 400, 4), 4);
    EXPECT_EQ(SashPositionOfPercent(99, 400, 4), 399);
}

} // namespace stock_book_state_test
