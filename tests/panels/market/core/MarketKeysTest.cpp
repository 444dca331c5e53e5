// Topic keys and the text rules the stock panels share to take them apart.
#include <string>

#include <gtest/gtest.h>

#include "panels/market/core/MarketKeys.h"

namespace market_keys_test
{

TEST(MarketKeys, TopicKeysJoinPrefixCodeAndBoard)
{
    EXPECT_EQ(QuoteTopicKey("ABCD", "RG"), "SQ.ABCD.RG");
    EXPECT_EQ(OrderBookTopicKey("ABCD", "TN"), "OB.ABCD.TN");
    EXPECT_EQ(TradeBookTopicKey("ABCD", "NG"), "TB.ABCD.NG");
    EXPECT_EQ(StockSummaryTopicKey("ABCD", "RG"), "STSM.ABCD.RG");
    EXPECT_EQ(TradeTopicKey("ABCD"), "T.ABCD");
    EXPECT_EQ(NegotiatedBookTopicKey("ABCD"), "OBNG.ABCD");
}

TEST(MarketKeys, QueueKeyWritesThePriceWithoutDecimalsOrGrouping)
{
    EXPECT_EQ(OrderQueueKey("ABCD", "TN", "B", 980), "ABCD.TN.B.980");
    EXPECT_EQ(OrderQueueKey("ABCD", "RG", "O", 12500.0), "ABCD.RG.O.12500");
    EXPECT_EQ(PriceKeyText(1250.4), "1250");
    EXPECT_EQ(PriceKeyText(1250.6), "1251");
}

struct KeyParts
{
    const char* key;
    const char* rowKey;
    const char* code;
    const char* board;
};

TEST(MarketKeys, KeysSplitAtTheirFirstAndLastDot)
{
    const KeyParts cases[] = {
        {"SQ.ABCD.RG", "ABCD.RG", "ABCD", "RG"},
        // A code holding a dot stays whole: the board is after the last dot.
        {"OB.AB.CD.TN", "AB.CD.TN", "AB.CD", "TN"},
        {"OBNG.ABCD", "ABCD", "", "ABCD"},
        {"ABCD", "", "", ""},
        {"", "", "", ""},
        {"SQ..RG", ".RG", "", "RG"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RowKeyOfTopic(c.key), c.rowKey);
        EXPECT_EQ(CodeOfKey(c.key), c.code);
        EXPECT_EQ(BoardOfKey(c.key), c.board);
    }
}

TEST(MarketKeys, TextRulesForPickerAndStateTexts)
{
    EXPECT_EQ(TextUpToFirstBlank("ABCD  Alpha Bravo Tbk"), "ABCD");
    EXPECT_EQ(TextUpToFirstBlank("ABCD"), "ABCD");
    EXPECT_EQ(TextUpToFirstBlank(" ABCD"), "");

    EXPECT_EQ(TextBefore("ABCD[FixCol=3;]", "["), "ABCD");
    EXPECT_EQ(TextAfter("ABCD[FixCol=3;]", "["), "FixCol=3;]");
    // An absent separator leaves everything before it and nothing after.
    EXPECT_EQ(TextBefore("ABCD.RG", "{"), "ABCD.RG");
    EXPECT_EQ(TextAfter("ABCD.RG", "{"), "");
    EXPECT_EQ(TextAfter("a]b]c", "]"), "b]c");
}

} // namespace market_keys_test
