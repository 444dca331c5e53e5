/*
 * Pins the exact bytes of the subscription, short and login records and the conversions that fill
 * the subscription record. The layout tests fill a record, write it with ToBytes and compare the
 * whole array with one built by hand over zeroes, so unused bytes must be zero too. The same bytes
 * then pass through FromBytes, which shows where a text that fills its field ends. The other tests
 * cover board text to byte, an order number spread over two parameters, and dotted keys turned
 * into a record or refused. The tests share no state and can run in any order.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "stream/LoginRecord.h"
#include "stream/ShortRecord.h"
#include "stream/SubscriptionRecord.h"
#include "stream/WireFormat.h"

TEST(OutgoingRecordTest, SubscriptionRecordLayout)
{
    SubscriptionRecord record;
    record.Action = 1;
    record.Board = SubscriptionRecord::BoardByte("TN");
    record.StockCode = "BBCA";
    record.BrokerCode = "YP";
    record.Side = 'O';
    record.Price = 1250.0f;
    record.Param1 = -2;
    record.Param2 = 7;
    const auto bytes = record.ToBytes();

    // Everything not set below must come out as zero, including bytes 50 to 161 and the gap at 163
    // that puts the price on a multiple of four.
    std::array<std::uint8_t, 176> expected{};
    expected[0] = 1;
    expected[1] = 2;
    std::memcpy(&expected[2], "BBCA", 4);
    std::memcpy(&expected[34], "YP", 2);
    expected[162] = 'O';
    const float price = 1250.0f;
    std::memcpy(&expected[164], &price, 4);
    // The parameters are little-endian two's complement, low byte first: -2 is FE FF FF FF and 7
    // is 07 00 00 00.
    const std::uint8_t params[] = {0xFE, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0};
    std::memcpy(&expected[168], params, 8);
    EXPECT_EQ(bytes, expected);

    const SubscriptionRecord back = SubscriptionRecord::FromBytes(bytes.data());
    EXPECT_EQ(back.StockCode, "BBCA");
    EXPECT_EQ(back.BrokerCode, "YP");
    EXPECT_EQ(back.Price, 1250.0f);
    EXPECT_EQ(back.Param1, -2);
}

TEST(OutgoingRecordTest, LongCodesAreCutWithoutTerminator)
{
    SubscriptionRecord record;
    record.StockCode = std::string(40, 'S');
    record.BrokerCode = std::string(20, 'B');
    const auto bytes = record.ToBytes();
    // The 40 letters are cut to the 32 bytes at 2 to 33, and the 20 letters below to the 16 bytes
    // at 34 to 49.
    for (int i = 2; i < 34; ++i)
        EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 'S') << i;
    for (int i = 34; i < 50; ++i)
        EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 'B') << i;
    EXPECT_EQ(bytes[50], 0);
    // With no NUL between the two codes, the reader has to stop at the field width; otherwise the
    // B bytes would be joined to the stock code.
    EXPECT_EQ(SubscriptionRecord::FromBytes(bytes.data()).StockCode, std::string(32, 'S'));
}

// The match is on the whole text and its case; whatever does not match becomes 0 instead of an
// error.
TEST(OutgoingRecordTest, BoardTextsMapExactly)
{
    EXPECT_EQ(SubscriptionRecord::BoardByte("RG"), 1);
    EXPECT_EQ(SubscriptionRecord::BoardByte("TN"), 2);
    EXPECT_EQ(SubscriptionRecord::BoardByte("NG"), 3);
    EXPECT_EQ(SubscriptionRecord::BoardByte("rg"), 0);
    EXPECT_EQ(SubscriptionRecord::BoardByte("RG "), 0);
    EXPECT_EQ(SubscriptionRecord::BoardByte(""), 0);
}

TEST(OutgoingRecordTest, OrderNumberFillsBothParameters)
{
    SubscriptionRecord record;
    record.Action = 1;
    // The low 32 bits go to the first parameter at 168 and the high 32 bits to the second at 172,
    // so this number is written as 2, then 1.
    record.SetOrderNumber(0x0000000100000002ull);
    const auto bytes = record.ToBytes();
    const std::uint8_t expected[] = {2, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&bytes[168], expected, 8), 0);
    EXPECT_EQ(SubscriptionRecord::FromBytes(bytes.data()).GetOrderNumber(), 0x0000000100000002ull);
    record.SetOrderNumber(0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(SubscriptionRecord::FromBytes(record.ToBytes().data()).GetOrderNumber(), 0xFFFFFFFFFFFFFFFFull);
}

TEST(OutgoingRecordTest, OrderTrackingKeys)
{
    struct Case
    {
        // The fields after sent are compared only for keys that give a record; in the refused rows
        // they are placeholders.
        const char* key;
        bool sent;
        const char* code;
        std::uint8_t board;
        std::uint8_t side;
        float price;
    };
    // An unknown board or side still gives a record, with 0 in that byte, while a missing or
    // unreadable price gives none. Text after the price digits is ignored, yet 1e60 is refused and
    // not read as 1.
    const Case cases[] = {
        {"BBCA.RG.B.1250", true, "BBCA", 1, 'B', 1250.0f},
        {"BBCA.NG.O.9875", true, "BBCA", 3, 'O', 9875.0f},
        {"BBCA.rg.X.1250", true, "BBCA", 0, 0, 1250.0f},
        {"BBCA.RG.B. 1250xyz", true, "BBCA", 1, 'B', 1250.0f},
        {"BBCA.RG.B.1250.5", true, "BBCA", 1, 'B', 1250.0f}, // the fraction is a fifth part
        {"BBCA.RG.B", false, "", 0, 0, 0},
        {"BBCA.RG.B.", false, "", 0, 0, 0},
        {"BBCA.RG.B.abc", false, "", 0, 0, 0},
        {"BBCA.RG.B.1e60", false, "", 0, 0, 0},
        {"BBCA.RG.B.nan", false, "", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const auto record = SubscriptionRecord::FromOrderTrackingKey(c.key, 1);
        ASSERT_EQ(record.has_value(), c.sent) << c.key;
        if (!record)
            continue;
        EXPECT_EQ(record->Action, 1);
        EXPECT_EQ(record->StockCode, c.code) << c.key;
        EXPECT_EQ(record->Board, c.board) << c.key;
        EXPECT_EQ(record->Side, c.side) << c.key;
        EXPECT_EQ(record->Price, c.price) << c.key;
        EXPECT_EQ(record->Param1, 0);
        EXPECT_EQ(record->Param2, 0);
    }
}

TEST(OutgoingRecordTest, TopicKeySplitting)
{
    using Parts = std::vector<std::string>;
    // An empty part between dots is kept, but nothing is added after a final dot, so a lone dot
    // gives one empty part and an empty key gives none.
    EXPECT_EQ(SplitTopicKey("TB.AAAA.RG"), (Parts{"TB", "AAAA", "RG"}));
    EXPECT_EQ(SplitTopicKey("TB.AAAA."), (Parts{"TB", "AAAA"}));
    EXPECT_EQ(SplitTopicKey("TB..RG"), (Parts{"TB", "", "RG"}));
    EXPECT_EQ(SplitTopicKey("."), (Parts{""}));
    EXPECT_EQ(SplitTopicKey(""), Parts{});
}

TEST(OutgoingRecordTest, ShortRecordLayout)
{
    ShortRecord record;
    record.Action = 1;
    record.Code = "XIIT-ETF-CODE-LONGER";
    const auto bytes = record.ToBytes();
    std::array<std::uint8_t, 56> expected{};
    expected[0] = 1;
    // The 20-letter code is cut to 16 bytes, 2 to 17; the remaining 38 bytes of the record stay
    // zero.
    std::memcpy(&expected[2], "XIIT-ETF-CODE-LO", 16);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(ShortRecord::FromBytes(bytes.data()).Code, "XIIT-ETF-CODE-LO");
}

TEST(OutgoingRecordTest, LoginRecordLayout)
{
    // A 32-byte session id fills its field without a terminating NUL, and the
    // user id field starts right after it would have ended.
    const std::string session(32, 'S');
    const LoginRecord record{"budi", session};
    const auto bytes = record.ToBytes();

    std::array<std::uint8_t, 176> expected{};
    expected[0] = 1;
    std::memcpy(&expected[82], "budi", 4);
    std::memcpy(&expected[114], session.data(), 32);
    // The test sets no version, so these bytes come from the record's own default. They start
    // right behind the session id's last byte, 145.
    std::memcpy(&expected[146], "3.4.0.28", 8);
    EXPECT_EQ(bytes, expected);

    const LoginRecord back = LoginRecord::FromBytes(bytes.data());
    EXPECT_EQ(back.UserId, "budi");
    EXPECT_EQ(back.SessionId, session);
    EXPECT_EQ(back.Version, "3.4.0.28");
    EXPECT_EQ(LoginRecord::FromBytes(LoginRecord{std::string(40, 'U'), "x"}.ToBytes().data()).UserId,
              std::string(32, 'U'));
}
