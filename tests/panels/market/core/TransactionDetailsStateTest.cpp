// The transaction details' saved state text and sash arithmetic, headless:
// texts as other systems write them, round trips, and the percentages of a
// splitter too small to measure.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/StockBookState.h"

namespace transaction_details_state_test
{
TEST(TransactionDetailsStateTest, ReadsEachPartOfTheTextAndWritesItBack)
{
    struct Case
    {
        const char* text;
        TransactionDetailsState expected;
        const char* written; ///< what the read state writes back
    };
    const std::vector<Case> cases = {
        {"ANTM.NG{40:62}[a=1][b=2][c=3]", {"ANTM", "NG", 40, 62, "a=1", "b=2", "c=3"}, nullptr},
        // From an opener: a bare code and board; no percentages, no settings.
        {"ANTM.NG", {"ANTM", "NG", -1, -1, "", "", ""}, "ANTM.NG{-1:-1}[][][]"},
        {"BBCA.", {"BBCA", "RG", -1, -1, "", "", ""}, "BBCA.RG{-1:-1}[][][]"},
        {"BBCA.TN{:}", {"BBCA", "TN", -1, -1, "", "", ""}, "BBCA.TN{-1:-1}[][][]"},
        {"BBCA.RG{0:100}[x]", {"BBCA", "RG", 0, 100, "x", "", ""}, "BBCA.RG{0:100}[x][][]"},
        {"", {"", "RG", -1, -1, "", "", ""}, ".RG{-1:-1}[][][]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const TransactionDetailsState read = ParseTransactionDetailsState(c.text);
        EXPECT_EQ(read.code, c.expected.code);
        EXPECT_EQ(read.board, c.expected.board);
        EXPECT_EQ(read.outerPercent, c.expected.outerPercent);
        EXPECT_EQ(read.innerPercent, c.expected.innerPercent);
        EXPECT_EQ(read.tradeSettings, c.expected.tradeSettings);
        EXPECT_EQ(read.tradeBookSettings, c.expected.tradeBookSettings);
        EXPECT_EQ(read.summarySettings, c.expected.summarySettings);
        EXPECT_EQ(FormatTransactionDetailsState(read), c.written ? c.written : c.text);
    }
}

TEST(TransactionDetailsStateTest, SashesAreSavedAsPercentOfThePanesAndRestoredOfTheExtent)
{
    struct Case
    {
        int position;
        int extent;
        int sash;
        int percent;
    };
    const std::vector<Case> saved = {
        {150, 305, 5, 50},
        {99, 405, 5, 24},
        {0, 400, 5, 0},
        // No pane to measure: 0, which a restore leaves alone.
        {0, 5, 5, 0},
        {3, 4, 5, 0},
        {0, 0, 0, 0},
    };
    for (const Case& c : saved)
        EXPECT_EQ(PaneSashPercent(c.position, c.extent, c.sash), c.percent)
            << c.position << " of " << c.extent << " less " << c.sash;

    // Restored of the whole extent, not the complete book's extent plus sash,
    // where that is read back as the same percentage.
    EXPECT_EQ(PaneSashPosition(50, 305, 5), 152);
    EXPECT_EQ(SashPositionOfPercent(50, 305, 5), 155);
    EXPECT_EQ(PaneSashPosition(1, 400, 5), 4);
    // 396 would be saved as 100: the last place that is still 99.
    EXPECT_EQ(PaneSashPosition(99, 400, 5), 394);
    for (const int outside : {-1, 0, 100, 250})
        EXPECT_EQ(PaneSashPosition(outside, 400, 5), -1) << outside;
}

// Opened and saved again without a touch, a page keeps its sashes: every
// percentage a pane of 100 pixels or more is restored to is saved back as
// itself, in both windows' arithmetic.
TEST(TransactionDetailsStateTest, ARestoredSashIsSavedBackAsTheSamePercentage)
{
    for (const int extent : {105, 120, 156, 205, 233, 300, 401, 617, 1080})
        for (int percent = 1; percent <= 99; ++percent)
        {
            const int pane = PaneSashPosition(percent, extent, 5);
            EXPECT_EQ(PaneSashPercent(pane, extent, 5), percent) << percent << " of " << extent;
            const int book = SashPositionOfPercent(percent, extent, 4);
            EXPECT_EQ(SashPercent(book, extent), percent) << percent << " of " << extent;
        }
}
} // namespace transaction_details_state_test
