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

    // Restored of the whole extent, not the complete book's extent plus sash.
    EXPECT_EQ(PaneSashPosition(50, 305), 152);
    EXPECT_EQ(SashPositionOfPercent(50, 305, 5), 155);
    EXPECT_EQ(PaneSashPosition(1, 400), 4);
    EXPECT_EQ(PaneSashPosition(99, 400), 396);
    for (const int outside : {-1, 0, 100, 250})
        EXPECT_EQ(PaneSashPosition(outside, 400), -1) << outside;
}
} // namespace transaction_details_state_test
