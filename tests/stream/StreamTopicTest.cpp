// The topic table: how keys read and are written back, and what a request
// looks like on the wire for each send form.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stream/FrameScanner.h"
#include "stream/ShortRecord.h"
#include "stream/StreamRecordKind.h"
#include "stream/StreamTopic.h"
#include "stream/SubscriptionRecord.h"
#include "tests/stream/StreamTestUtil.h"

namespace
{
using Id = StreamTopicId;

/// The frames of a request as the server reads them: type and payload.
struct Sent
{
    std::uint8_t Type = 0;
    Bytes Payload;
};

std::vector<Sent> Scan(const std::vector<Bytes>& frames)
{
    std::vector<Sent> sent;
    FrameScanner scanner;
    for (const Bytes& frame : frames)
        scanner.Feed(frame.data(), frame.size(),
                     [&](const StreamFrame& f) {
                         sent.push_back({f.Type, Bytes(f.Payload, f.Payload + f.Length)});
                     });
    return sent;
}

SubscriptionRecord Inflated(const Bytes& payload)
{
    std::uint8_t record[1024];
    EXPECT_EQ(BinaryPackets::Inflate(record, sizeof record, payload.data(), static_cast<int>(payload.size())),
              SubscriptionRecord::Size);
    return SubscriptionRecord::FromBytes(record);
}
} // namespace

TEST(StreamTopicTest, KeysReadAsTheirFormSaysAndWriteBackTheSame)
{
    struct Case
    {
        Id topic;
        const char* key;
        bool valid;
        const char* code;
        const char* board;
        const char* broker;
        const char* text;
        const char* written; ///< the key its record's fields make; empty: not made from fields
    };
    const Case cases[] = {
        {Id::TradeBook, "TB.BBCA.RG", true, "BBCA", "RG", "", "", "TB.BBCA.RG"},
        {Id::TradeBook, "TB.BBCA.RG.extra", true, "BBCA", "RG", "", "", "TB.BBCA.RG"},
        {Id::TradeBook, "TB.BBCA", false, "", "", "", "", ""},
        {Id::TradeBook, "OB.BBCA.RG", false, "", "", "", "", ""},
        {Id::Quote, "SQ.BBCA..", true, "BBCA", "", "", "", "SQ.BBCA."},
        {Id::NegotiatedBook, "OBNG.BBCA", true, "BBCA", "NG", "", "", "OBNG.BBCA"},
        {Id::NegotiatedBook, "OB.BBCA", false, "", "", "", "", ""},
        {Id::BrokerSummary, "BRSM.YP.TN", true, "", "TN", "YP", "", "BRSM.YP.TN"},
        {Id::TimeAndSales, "T.GOTO", true, "GOTO", "", "", "", "T.GOTO"},
        {Id::TimeAndSales, "T", false, "", "", "", "", ""},
        {Id::BrokerDetail, "YP", true, "", "", "YP", "", "YP"},
        {Id::OrderTracking, "BBCA.RG.B.1250", true, "", "", "", "BBCA.RG.B.1250", ""},
        {Id::EtfOrders, "C001", true, "C001", "", "", "", "C001"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        const StreamTopic& topic = StreamTopicOf(c.topic);
        const auto key = ParseStreamTopicKey(topic, c.key);
        ASSERT_EQ(key.has_value(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(key->Code, c.code);
        EXPECT_EQ(key->Board, c.board);
        EXPECT_EQ(key->Broker, c.broker);
        EXPECT_EQ(key->Text, c.text);
        // The handlers find the topic by the key its record's fields make.
        if (*c.written)
        {
            EXPECT_EQ(StreamTopicKeyText(topic, key->Broker.empty() ? key->Code : key->Broker, key->Board),
                      c.written);
        }
    }
}

TEST(StreamTopicTest, RequestsGoOutOnTheirTypesInTheirForm)
{
    StreamTopicKey book;
    book.Code = "BBCA";
    // A temporary moved in: g++ 12 at -O3 warns falsely (-Wmaybe-uninitialized) on the literal.
    book.Board = std::string("NG");
    // An order book on the negotiated board is asked for as the negotiated market's three feeds.
    std::vector<Sent> sent = Scan(EncodeStreamRequest(StreamTopicOf(Id::OrderBook), 1, book));
    ASSERT_EQ(sent.size(), 3u);
    const std::uint8_t negotiated[] = {46, 47, 48};
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].Type, negotiated[i]);
        const SubscriptionRecord record = Inflated(sent[i].Payload);
        EXPECT_EQ(record.Action, 1);
        EXPECT_EQ(record.StockCode, "BBCA");
        EXPECT_EQ(record.Board, 3);
    }
    book.Board = "RG";
    sent = Scan(EncodeStreamRequest(StreamTopicOf(Id::OrderBook), 0, book));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Type, 39);
    EXPECT_EQ(Inflated(sent[0].Payload).Action, 0);

    // Short records travel plain with their code.
    StreamTopicKey etf;
    etf.Code = "XIJI";
    sent = Scan(EncodeStreamRequest(StreamTopicOf(Id::EtfNav), 1, etf));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Type, 29);
    ASSERT_EQ(sent[0].Payload.size(), static_cast<std::size_t>(ShortRecord::Size));
    EXPECT_EQ(ShortRecord::FromBytes(sent[0].Payload.data()).Code, "XIJI");

    // A queue key without a price is never sent; a pushed topic is never asked for.
    StreamTopicKey queue;
    queue.Text = "BBCA.RG.B";
    EXPECT_TRUE(EncodeStreamRequest(StreamTopicOf(Id::OrderTracking), 1, queue).empty());
    EXPECT_TRUE(EncodeStreamRequest(StreamTopicOf(Id::ExchangeNotice), 1, {}).empty());
}

TEST(StreamTopicTest, TheTableAgreesWithItself)
{
    std::set<int> shortTypes;
    for (const StreamTopic& topic : StreamTopics())
    {
        SCOPED_TRACE(static_cast<int>(topic.Id));
        // What the terminal asks for and registers is what the server sends.
        const bool registered = topic.Kind == StreamTopicKind::Feed || topic.Kind == StreamTopicKind::Keyed;
        EXPECT_EQ(registered, topic.SubscribeType != 0);
        EXPECT_EQ(topic.Send == StreamSendForm::None, topic.Kind == StreamTopicKind::Pushed);
        if (topic.Send == StreamSendForm::Short)
            shortTypes.insert(topic.SendTypes[0]);
        // Every record form the table names is a kind the receiver checks.
        for (const StreamRecordForm& form : topic.Records)
        {
            for (const std::uint8_t type : {form.PlainType, form.DeflatedType})
                EXPECT_TRUE(type == 0 || FindStreamRecordKind(type) != nullptr) << int(type);
        }
    }
    EXPECT_EQ(shortTypes, (std::set<int>{20, 24, 29, 30}));
    for (int type = 0; type < 256; ++type)
        EXPECT_EQ(IsShortRequestType(static_cast<std::uint8_t>(type)), shortTypes.count(type) == 1) << type;

    // The first type a topic goes out on names it; the others of a group name nothing.
    EXPECT_EQ(FindStreamTopicBySendType(39)->Id, Id::OrderBook);
    EXPECT_EQ(FindStreamTopicBySendType(46)->Id, Id::NegotiatedBook);
    EXPECT_EQ(FindStreamTopicBySendType(36)->Id, Id::AllQuotes);
    EXPECT_EQ(FindStreamTopicBySendType(44)->Id, Id::BrokerDetail);
    EXPECT_EQ(FindStreamTopicBySendType(45), nullptr);
    EXPECT_EQ(FindStreamTopicBySendType(0), nullptr);
}
