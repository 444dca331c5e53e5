/*
 * Drives the engine's subscribe, unsubscribe and send calls with a socket that records frames in
 * place of a network, then checks the frames, the registry and the topic tables. The first
 * subscriber of a topic registers it and sends its request, later ones raise a count, and the last
 * to leave erases the entry and sends the opposite request. Taking the recorded frames also
 * empties the record, so a check sees what was sent since the one before. Without a socket marked
 * as logged in, subscriptions are registered but not sent.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/stream/StreamConnection.h"
#include "engine/subscriptions/Subscriptions.h"
#include "tests/engine/stream/CapturingSocket.h"

namespace
{
using Frames = std::vector<SentFrame>;

class StreamSubscriptionTest : public ::testing::Test
{
protected:
    // The true marks the socket as logged in; without it the engine sends nothing, as a later test
    // shows. Each call attaches a fresh socket that writes to the same capture, so frames are
    // collected across reconnects.
    void Connect() { m_Engine.GetStream().Attach(std::make_unique<CapturingSocket>(m_Capture), true); }

    Frames Sent() { return m_Capture->Take(); }

    // Copies the entries in the order of their sequence number, which is the order of
    // subscription, so tests can index them.
    std::vector<StreamRequest> Registry()
    {
        std::vector<StreamRequest> requests;
        for (const auto& entry : m_Engine.GetSubscriptions().Registry())
            requests.push_back(entry.second);
        return requests;
    }

    // Reduces the frames to their types and, on the way, checks that each recorded send held a
    // single frame with a correct checksum. The function returns a value, so EXPECT is needed;
    // ASSERT works in void functions alone.
    static std::vector<int> Types(const Frames& frames)
    {
        std::vector<int> types;
        for (const SentFrame& f : frames)
        {
            EXPECT_EQ(f.Frames, 1);
            EXPECT_TRUE(f.CrcOk);
            types.push_back(f.Type);
        }
        return types;
    }

    // The lock spans BeginRow to CommitRow so that the row is filled and committed as one step.
    // The concurrency test calls this from several threads on one table.
    static void AddRow(DataTable& table, const std::string& key)
    {
        DataTable::ScopedLock lock(table);
        table.BeginRow()->SetString(0, key);
        table.CommitRow();
    }

    TIKOProClass m_Engine;
    std::shared_ptr<Capture> m_Capture = std::make_shared<Capture>();
};

using Ints = std::vector<int>;
} // namespace

TEST_F(StreamSubscriptionTest, KeyedTopicIsSharedAndSentOnceEachWay)
{
    Connect();
    const TopicTablePtr first = m_Engine.SubscribeTradeBook("TB.AAAA.RG");
    const TopicTablePtr second = m_Engine.SubscribeTradeBook("TB.AAAA.RG");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->RefCount, 2);
    EXPECT_EQ(first->Table.GetSchema().GetColumn(0)->key, "PRICE");
    EXPECT_EQ(first->Table.GetKeyColumn(), 0);

    Frames sent = Sent();
    ASSERT_EQ(Types(sent), Ints{40});
    EXPECT_EQ(sent[0].RecordSize, 176);
    EXPECT_EQ(sent[0].Record.Action, 1);
    // Boards travel as numbers: in these tests RG is 1, TN is 2 and NG is 3.
    EXPECT_EQ(sent[0].Record.Board, 1);
    EXPECT_EQ(sent[0].Record.StockCode, "AAAA");
    ASSERT_EQ(Registry().size(), 1u);
    EXPECT_EQ(Registry()[0].Type, 40);
    EXPECT_EQ(Registry()[0].Code, "AAAA");
    EXPECT_EQ(Registry()[0].Board, "RG");

    // Gives the table a row so that the clearing by the last unsubscribe can be seen.
    AddRow(first->Table, "1000");
    m_Engine.UnsubscribeTradeBook("TB.AAAA.RG");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(first->RefCount, 1);

    m_Engine.UnsubscribeTradeBook("TB.AAAA.RG");
    sent = Sent();
    ASSERT_EQ(Types(sent), Ints{40});
    EXPECT_EQ(sent[0].Record.Action, 0);
    EXPECT_EQ(sent[0].Record.StockCode, "AAAA");
    EXPECT_TRUE(Registry().empty());
    EXPECT_TRUE(m_Engine.GetSubscriptions().Topics(StreamTopicId::TradeBook).empty());
    EXPECT_EQ(first->Table.GetRowCount(), 0) << "a holder that outlives its unsubscribe sees an empty table";

    // One unsubscribe too many finds no topic and must not send a second frame.
    m_Engine.UnsubscribeTradeBook("TB.AAAA.RG");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StreamSubscriptionTest, MalformedOrUnknownKeysDoNothing)
{
    Connect();
    // Puts one entry in the registry, so that the closing comparison would notice an entry lost as
    // well as one added.
    m_Engine.SubscribeIndices();
    Sent();
    const auto registry = Registry();
    // In turn: board missing, wrong prefix, prefix in lower case, board empty.
    for (const char* key : {"TB.AAAA", "XX.AAAA.RG", "tb.AAAA.RG", "TB.AAAA."})
        EXPECT_EQ(m_Engine.SubscribeTradeBook(key), nullptr) << key;
    EXPECT_EQ(m_Engine.SubscribeOrderBook("OB"), nullptr);
    EXPECT_EQ(m_Engine.SubscribeNegotiatedOrderBook("OB.AAAA"), nullptr);
    EXPECT_EQ(m_Engine.SubscribeStockSummary("STSM.AAAA"), nullptr);
    EXPECT_EQ(m_Engine.SubscribeTimeAndSales("T"), nullptr);
    // None of the topics from here on has a subscriber, so these calls must neither send a frame
    // nor touch the registry.
    m_Engine.UnsubscribeTradeBook("TB.BBBB.RG");
    m_Engine.UnsubscribeOrderBook("OB.AAAA.RG");
    m_Engine.UnsubscribeBrokerSummary("BRSM.YP.RG");
    m_Engine.UnsubscribeBrokerDetail("YP");
    m_Engine.UnsubscribeQuotes("SQ.AAAA.RG");
    m_Engine.UnsubscribeNews();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Registry().size(), registry.size());
    EXPECT_TRUE(m_Engine.GetSubscriptions().Topics(StreamTopicId::TradeBook).empty());
}

TEST_F(StreamSubscriptionTest, NegotiatedBookSendsItsThreeFeeds)
{
    Connect();
    const TopicTablePtr topic = m_Engine.SubscribeNegotiatedOrderBook("OBNG.AAAA");
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->Table.GetSchema().GetColumn(0)->key, "ORDER_ID");
    Frames sent = Sent();
    // For board NG the order book is requested as three record types with the same contents.
    ASSERT_EQ(Types(sent), (Ints{46, 47, 48}));
    for (const SentFrame& f : sent)
    {
        EXPECT_EQ(f.Record.Action, 1);
        EXPECT_EQ(f.Record.Board, 3);
        EXPECT_EQ(f.Record.StockCode, "AAAA");
    }
    // The registry has one entry for the three feeds, with the plain order book's type 39 and
    // board NG; the split into 46, 47 and 48 is made when sending.
    ASSERT_EQ(Registry().size(), 1u);
    EXPECT_EQ(Registry()[0].Type, 39);
    EXPECT_EQ(Registry()[0].Board, "NG");

    m_Engine.UnsubscribeNegotiatedOrderBook("OBNG.AAAA");
    sent = Sent();
    ASSERT_EQ(Types(sent), (Ints{46, 47, 48}));
    EXPECT_EQ(sent[2].Record.Action, 0);
    EXPECT_TRUE(Registry().empty());
}

TEST_F(StreamSubscriptionTest, BrokerDetailSendsBuyThenSellSide)
{
    Connect();
    const BrokerDetailTopicPtr topic = m_Engine.SubscribeBrokerDetail("YP");
    ASSERT_TRUE(topic);
    // The last column names the other party, so its label is the opposite of the table's side.
    EXPECT_EQ(topic->BuyTable.GetSchema().GetColumn(7)->label, "Seller");
    EXPECT_EQ(topic->SellTable.GetSchema().GetColumn(7)->label, "Buyer");
    Frames sent = Sent();
    ASSERT_EQ(Types(sent), (Ints{44, 45}));
    EXPECT_EQ(sent[0].Record.BrokerCode, "YP");
    EXPECT_EQ(sent[0].Record.StockCode, "");

    m_Engine.UnsubscribeBrokerDetail("YP");
    sent = Sent();
    ASSERT_EQ(Types(sent), (Ints{44, 45}));
    for (const SentFrame& f : sent)
    {
        EXPECT_EQ(f.Record.Action, 0);
        EXPECT_EQ(f.Record.BrokerCode, "YP");
    }
    EXPECT_TRUE(Registry().empty());
    EXPECT_TRUE(m_Engine.GetSubscriptions().BrokerDetails().empty());
}

TEST_F(StreamSubscriptionTest, QuoteListsAreCountedPerKey)
{
    Connect();
    // The list holds two full keys, an empty item and one that is not a quote key. Two frames go
    // out; the last item is counted under its text but has nothing to send.
    m_Engine.SubscribeQuotes("SQ.AAAA.RG,SQ.BBBB.TN,,ABC");
    Frames sent = Sent();
    ASSERT_EQ(Types(sent), (Ints{36, 36}));
    EXPECT_EQ(sent[1].Record.StockCode, "BBBB");
    EXPECT_EQ(sent[1].Record.Board, 2);
    EXPECT_EQ(m_Engine.GetSubscriptions().QuoteKeyCount("ABC").value_or(-1), 1) << "counted, never sent";

    // AAAA goes from 1 to 2 and back to 1, so neither step is a first or a last subscriber.
    m_Engine.SubscribeQuotes("SQ.AAAA.RG");
    m_Engine.UnsubscribeQuotes("SQ.AAAA.RG");
    EXPECT_TRUE(Sent().empty());
    // Now AAAA reaches 0 and sends its unsubscribe. ABC loses its one count too, without a frame.
    m_Engine.UnsubscribeQuotes("SQ.AAAA.RG,ABC");
    sent = Sent();
    ASSERT_EQ(Types(sent), Ints{36});
    EXPECT_EQ(sent[0].Record.Action, 0);
    EXPECT_EQ(sent[0].Record.StockCode, "AAAA");
    ASSERT_EQ(Registry().size(), 1u);
    EXPECT_EQ(Registry()[0].Code, "BBBB");
    EXPECT_TRUE(m_Engine.GetSubscriptions().QuoteKeyCount("SQ.AAAA.RG").has_value()) << "a zero count stays";

    // The count stops at 0. At -1, the next subscriber would bring it to 0 and not be taken for
    // the first.
    m_Engine.UnsubscribeQuotes("SQ.AAAA.RG");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_Engine.GetSubscriptions().QuoteKeyCount("SQ.AAAA.RG").value_or(-1), 0);
}

TEST_F(StreamSubscriptionTest, FeedsCountAndTheLastRunningTradeUnsubscribeEmptiesTheTable)
{
    Connect();
    // A filter left from before must not outlive a new subscription: it reads 0 after the two
    // calls below.
    m_Engine.GetSubscriptions().SetRunningTradeFilter(1);
    m_Engine.SubscribeRunningTrade();
    m_Engine.SubscribeRunningTrade(7);
    EXPECT_EQ(m_Engine.GetSubscriptions().GetRunningTradeFilter(), 0);
    EXPECT_EQ(m_Engine.GetMarket().GetRunningTradeTable().RefCount, 2);
    Frames sent = Sent();
    ASSERT_EQ(Types(sent), Ints{52});
    EXPECT_EQ(sent[0].Record.Action, 1);

    AddRow(m_Engine.GetMarket().GetRunningTradeTable().Table, "1");
    m_Engine.UnsubscribeRunningTrade();
    // One subscriber is left, so nothing is sent and the row stays.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_Engine.GetMarket().GetRunningTradeTable().Table.GetRowCount(), 1);
    m_Engine.UnsubscribeRunningTrade();
    EXPECT_EQ(Types(Sent()), Ints{52});
    EXPECT_EQ(m_Engine.GetMarket().GetRunningTradeTable().Table.GetRowCount(), 0);
    EXPECT_TRUE(Registry().empty());

    // A count driven negative restarts at 0: the next subscriber is the first.
    m_Engine.GetMarket().GetIndexTable().RefCount = -3;
    // No last subscriber can be leaving from -3, so nothing is sent. The subscribe that follows
    // must send its frame and bring the count to exactly 1.
    m_Engine.UnsubscribeIndices();
    EXPECT_TRUE(Sent().empty());
    m_Engine.SubscribeIndices();
    EXPECT_EQ(Types(Sent()), Ints{37});
    EXPECT_EQ(m_Engine.GetMarket().GetIndexTable().RefCount, 1);

    // Each feed's last unsubscriber erases only its own registration.
    m_Engine.SubscribeNews();
    m_Engine.SubscribeAllQuotes();
    m_Engine.SubscribeQuotes("SQ.AAAA.RG");
    m_Engine.UnsubscribeAllQuotes();
    const auto registry = Registry();
    // Indices are still subscribed from the step above. The quote for AAAA and the all-quotes feed
    // share type 36, so erasing by type alone would have removed both.
    ASSERT_EQ(registry.size(), 3u);
    EXPECT_EQ(registry[0].Type, 37);
    EXPECT_EQ(registry[1].Type, 20);
    EXPECT_EQ(registry[2].Code, "AAAA");
    const Frames frames = Sent();
    // In order: news on, all quotes on, AAAA on, all quotes off.
    EXPECT_EQ(Types(frames), (Ints{20, 36, 36, 36}));
    EXPECT_TRUE(frames[0].Short);
    EXPECT_EQ(frames[0].ShortRec.Action, 1);
}

// Calls the send functions directly, with no subscription behind them, so no count decides whether
// a frame goes out.
TEST_F(StreamSubscriptionTest, EverySenderWritesItsRecordAndFrameTypes)
{
    Connect();
    struct Case
    {
        const char* name;
        std::function<void(TIKOProClass&)> send;
        Ints types;
        std::uint8_t action;
        const char* code;
        std::uint8_t board;
        const char* broker;
    };
    // Board text is matched in upper case: "rg" in the quote off case gives board 0, the same as
    // an empty board. A quote subscribe with empty code and board ends up with the same fields as
    // the all quotes one.
    const Case cases[] = {
        {"running trade on", [](TIKOProClass& e) { e.SendRunningTradeSubscribe(); }, {52}, 1, "", 0, ""},
        {"running trade off", [](TIKOProClass& e) { e.SendRunningTradeUnsubscribe(); }, {52}, 0, "", 0, ""},
        {"stock list", [](TIKOProClass& e) { e.RequestStockList(); }, {35}, 0, "", 0, ""},
        {"remarks", [](TIKOProClass& e) { e.RequestRemarks(); }, {56}, 0, "", 0, ""},
        {"notations", [](TIKOProClass& e) { e.RequestNotations(); }, {57}, 0, "", 0, ""},
        {"all quotes on", [](TIKOProClass& e) { e.SendAllQuotesSubscribe(); }, {36}, 1, "", 0, ""},
        {"all quotes off", [](TIKOProClass& e) { e.SendAllQuotesUnsubscribe(); }, {36}, 0, "", 0, ""},
        {"quote on", [](TIKOProClass& e) { e.SendQuoteSubscribe("BBCA", "TN"); }, {36}, 1, "BBCA", 2, ""},
        {"quote off", [](TIKOProClass& e) { e.SendQuoteUnsubscribe("BBCA", "rg"); }, {36}, 0, "BBCA", 0, ""},
        {"order book on",
         [](TIKOProClass& e) { e.SendOrderBookSubscribe("BBCA", "RG"); },
         {39},
         1,
         "BBCA",
         1,
         ""},
        {"order book NG off",
         [](TIKOProClass& e) { e.SendOrderBookUnsubscribe("BBCA", "NG"); },
         {46, 47, 48},
         0,
         "BBCA",
         3,
         ""},
        {"trade book on",
         [](TIKOProClass& e) { e.SendTradeBookSubscribe("TLKM", "RG"); },
         {40},
         1,
         "TLKM",
         1,
         ""},
        {"trade book off",
         [](TIKOProClass& e) { e.SendTradeBookUnsubscribe("TLKM", "RG"); },
         {40},
         0,
         "TLKM",
         1,
         ""},
        {"indices on", [](TIKOProClass& e) { e.SendIndicesSubscribe(); }, {37}, 1, "", 0, ""},
        {"indices off", [](TIKOProClass& e) { e.SendIndicesUnsubscribe(); }, {37}, 0, "", 0, ""},
        {"broker quotes on", [](TIKOProClass& e) { e.SendBrokerQuotesSubscribe(); }, {38}, 1, "", 0, ""},
        {"broker quotes off", [](TIKOProClass& e) { e.SendBrokerQuotesUnsubscribe(); }, {38}, 0, "", 0, ""},
        {"world indices on", [](TIKOProClass& e) { e.SendWorldIndicesSubscribe(); }, {62}, 1, "", 0, ""},
        {"world indices off", [](TIKOProClass& e) { e.SendWorldIndicesUnsubscribe(); }, {62}, 0, "", 0, ""},
        {"currencies on", [](TIKOProClass& e) { e.SendCurrenciesSubscribe(); }, {63}, 1, "", 0, ""},
        {"currencies off", [](TIKOProClass& e) { e.SendCurrenciesUnsubscribe(); }, {63}, 0, "", 0, ""},
        {"stock summary on",
         [](TIKOProClass& e) { e.SendStockSummarySubscribe("ASII", "NG"); },
         {41},
         1,
         "ASII",
         3,
         ""},
        {"stock summary off",
         [](TIKOProClass& e) { e.SendStockSummaryUnsubscribe("ASII", "RG"); },
         {41},
         0,
         "ASII",
         1,
         ""},
        {"time and sales off",
         [](TIKOProClass& e) { e.SendTimeAndSalesUnsubscribe("GOTO"); },
         {43},
         0,
         "GOTO",
         0,
         ""},
        {"broker summary on",
         [](TIKOProClass& e) { e.SendBrokerSummarySubscribe("YP", "RG"); },
         {42},
         1,
         "",
         1,
         "YP"},
        {"broker summary off",
         [](TIKOProClass& e) { e.SendBrokerSummaryUnsubscribe("YP", "TN"); },
         {42},
         0,
         "",
         2,
         "YP"},
        {"broker detail on",
         [](TIKOProClass& e) { e.SendBrokerDetailSubscribe("CC"); },
         {44, 45},
         1,
         "",
         0,
         "CC"},
        {"broker detail off",
         [](TIKOProClass& e) { e.SendBrokerDetailUnsubscribe("CC"); },
         {44, 45},
         0,
         "",
         0,
         "CC"},
        {"empty code", [](TIKOProClass& e) { e.SendQuoteSubscribe("", ""); }, {36}, 1, "", 0, ""},
    };
    for (const Case& c : cases)
    {
        c.send(m_Engine);
        const Frames sent = Sent();
        ASSERT_EQ(Types(sent), c.types) << c.name;
        for (const SentFrame& f : sent)
        {
            EXPECT_EQ(f.RecordSize, 176) << c.name;
            EXPECT_EQ(f.Record.Action, c.action) << c.name;
            EXPECT_EQ(f.Record.StockCode, c.code) << c.name;
            EXPECT_EQ(f.Record.Board, c.board) << c.name;
            EXPECT_EQ(f.Record.BrokerCode, c.broker) << c.name;
            // Fields that a call has no value for must go out as zero, not as leftovers of an
            // earlier record.
            EXPECT_EQ(f.Record.Side, 0) << c.name;
            EXPECT_EQ(f.Record.Price, 0.0f) << c.name;
            EXPECT_EQ(f.Record.Param1, 0) << c.name;
            EXPECT_EQ(f.Record.Param2, 0) << c.name;
        }
        // Several frames carry the same record: only the type byte and the end differ.
        for (std::size_t i = 1; i < sent.size(); ++i)
        {
            std::vector<std::uint8_t> a = sent[0].Wire, b = sent[i].Wire;
            // Blanks the type byte at index 2 in both copies, so that the remaining bytes can be
            // compared as a whole.
            a[2] = b[2] = 0;
            EXPECT_EQ(a, b) << c.name;
        }
    }
}

TEST_F(StreamSubscriptionTest, RecordsWithParametersSidesAndPlainRecords)
{
    Connect();
    m_Engine.SendTimeAndSalesSubscribe("GOTO", 5, -6);
    // Both halves of the number are set and differ, so a lost or swapped 32-bit half would show.
    m_Engine.RequestOrderByIdxNumber(0x0000000100000002ull);
    m_Engine.SendOrderTrackingSubscribe("BBCA.RG.B.1250");
    // X is not a known side: the record still goes out, with side 0.
    m_Engine.SendOrderTrackingUnsubscribe("BBCA.NG.X.1250");
    // A key without its price is not sent at all, which is why seven calls give six types.
    m_Engine.SendOrderTrackingSubscribe("BBCA.RG.B");
    m_Engine.SendKeepAlive();
    m_Engine.SendNewsUnsubscribe();
    const Frames sent = Sent();
    ASSERT_EQ(Types(sent), (Ints{43, 54, 71, 71, 24, 20}));

    EXPECT_EQ(sent[0].Record.Param1, 5);
    EXPECT_EQ(sent[0].Record.Param2, -6);
    EXPECT_EQ(sent[1].Record.Action, 1);
    EXPECT_EQ(sent[1].Record.GetOrderNumber(), 0x0000000100000002ull);
    EXPECT_EQ(sent[2].Record.Side, 'B');
    EXPECT_EQ(sent[2].Record.Board, 1);
    EXPECT_EQ(sent[2].Record.Price, 1250.0f);
    EXPECT_EQ(sent[3].Record.Action, 0);
    EXPECT_EQ(sent[3].Record.Side, 0);
    EXPECT_EQ(sent[3].Record.Board, 3);

    // The keep-alive is the worked 64-byte frame; the news record is plain too.
    EXPECT_TRUE(sent[4].Short);
    EXPECT_EQ(sent[4].Wire.size(), 64u);
    EXPECT_EQ(sent[4].ShortRec.Action, 1);
    const std::vector<std::uint8_t> keepAliveCrc = {0xC9, 0xD3, 0x2F, 0x98, 0xEF};
    EXPECT_TRUE(std::equal(keepAliveCrc.begin(), keepAliveCrc.end(), sent[4].Wire.end() - 5));
    EXPECT_TRUE(sent[5].Short);
    EXPECT_EQ(sent[5].ShortRec.Action, 0);
    EXPECT_EQ(sent[5].ShortRec.Code, "");
}

TEST_F(StreamSubscriptionTest, OrderTrackingKeyWithoutPriceIsKeptButNotSent)
{
    Connect();
    const TopicTablePtr topic = m_Engine.SubscribeOrderTracking("BBCA.RG.B");
    ASSERT_TRUE(topic);
    EXPECT_TRUE(Sent().empty());
    // The topic is registered under its full key although no frame was sent, so the unsubscribe
    // can find and erase it.
    ASSERT_EQ(Registry().size(), 1u);
    EXPECT_EQ(Registry()[0].Type, 71);
    EXPECT_EQ(Registry()[0].Key, "BBCA.RG.B");
    m_Engine.UnsubscribeOrderTracking("BBCA.RG.B");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Registry().empty());
}

TEST_F(StreamSubscriptionTest, NothingIsSentWhileDisconnectedAndResubscribeSendsTheRegistryInOrder)
{
    // Subscriptions made before the connect are registered, not sent.
    m_Engine.SubscribeStockSummary("STSM.AAAA.RG");
    m_Engine.SubscribeQuotes("SQ.BBBB.."); // a quote key with an empty board
    const TopicTablePtr tradeBook = m_Engine.SubscribeTradeBook("TB.CCCC.TN");
    m_Engine.SubscribeOrderTracking("DDDD.RG.O.500");
    m_Engine.SubscribeBrokerDetail("YP");
    m_Engine.SubscribeNews();
    m_Engine.SubscribeTimeAndSales("T.EEEE");
    m_Engine.SubscribeNegotiatedOrderBook("OBNG.FFFF");
    m_Engine.SubscribeWorldIndices();
    m_Engine.RequestStockList();
    m_Engine.SendKeepAlive();
    EXPECT_TRUE(Sent().empty());

    // An engine socket that exists but is not yet logged in gets nothing either.
    m_Engine.GetStream().Attach(std::make_unique<CapturingSocket>(m_Capture));
    m_Engine.SendKeepAlive();
    EXPECT_TRUE(Sent().empty());

    Connect();
    const TopicTablePtr summary = m_Engine.GetSubscriptions().Topics(StreamTopicId::StockSummary).at(0);
    AddRow(summary->Table, "YP");
    {
        DataTable::ScopedLock lock(tradeBook->Table);
        tradeBook->Table.BeginRow()->SetFloat(0, 100.0f);
        tradeBook->Table.CommitRow();
    }

    m_Engine.ResubscribeAll();
    const Frames sent = Sent();
    // Nine entries give twelve frames, in the order of subscription. The stock list request and
    // the keep-alive are absent, because they are one-off sends that leave no entry in the
    // registry.
    ASSERT_EQ(Types(sent), (Ints{41, 36, 40, 71, 44, 45, 20, 43, 46, 47, 48, 62}));
    EXPECT_EQ(sent[0].Record.StockCode, "AAAA");
    EXPECT_EQ(sent[1].Record.StockCode, "BBBB");
    EXPECT_EQ(sent[1].Record.Board, 1) << "a quote registered without a board goes out as RG";
    EXPECT_EQ(sent[2].Record.Board, 2);
    EXPECT_EQ(sent[3].Record.Side, 'O');
    EXPECT_EQ(sent[3].Record.Price, 500.0f);
    EXPECT_EQ(sent[4].Record.BrokerCode, "YP");
    EXPECT_EQ(sent[7].Record.StockCode, "EEEE");
    for (const SentFrame& f : sent)
    {
        EXPECT_EQ(f.Short ? f.ShortRec.Action : f.Record.Action, 1);
    }

    // 50 ms between entries; the frames of one entry go out together.
    const std::vector<std::size_t> entryStarts = {0, 1, 2, 3, 4, 6, 7, 8, 11};
    // The broker detail takes frames 4 and 5, so the entry after it starts at 6; the negotiated
    // book takes 8 to 10, so the last entry starts at 11.
    for (std::size_t i = 1; i < entryStarts.size(); ++i)
        EXPECT_GE(sent[entryStarts[i]].Time - sent[entryStarts[i - 1]].Time, std::chrono::milliseconds(50))
            << i;

    EXPECT_EQ(summary->Table.GetRowCount(), 0) << "stock summaries are resent whole";
    EXPECT_EQ(tradeBook->Table.GetRowCount(), 1) << "other topics keep their rows";
    EXPECT_EQ(Registry().size(), 9u) << "the registry itself is unchanged";
}

TEST_F(StreamSubscriptionTest, ResubscribeReturnsAtOnceOnceTheEngineStops)
{
    Connect();
    m_Engine.SubscribeIndices();
    m_Engine.SubscribeCurrencies();
    Sent();
    // The engine has to have been started and then stopped; one that was not started resends, as
    // in the test above.
    ASSERT_TRUE(m_Engine.StartThread());
    m_Engine.StopThread();
    const auto start = std::chrono::steady_clock::now();
    m_Engine.ResubscribeAll();
    EXPECT_TRUE(Sent().empty());
    // With two entries, a resend would include a 50 ms pause, so a shorter time shows that the
    // pause was skipped too.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST_F(StreamSubscriptionTest, ConcurrentSubscribersKeepTheWireInStep)
{
    Connect();
    constexpr int Rounds = 200;
    std::vector<std::thread> threads;
    // Four threads share the same two topics, so the first and the last subscriber keep changing
    // between them while the resubscriber walks the registry.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [this]
            {
                for (int i = 0; i < Rounds; ++i)
                {
                    const TopicTablePtr topic = m_Engine.SubscribeTradeBook("TB.AAAA.RG");
                    m_Engine.SubscribeQuotes("SQ.AAAA.RG");
                    if (topic)
                        AddRow(topic->Table, std::to_string(i));
                    m_Engine.UnsubscribeQuotes("SQ.AAAA.RG");
                    m_Engine.UnsubscribeTradeBook("TB.AAAA.RG");
                }
            });
    std::thread resubscriber(
        [this]
        {
            for (int i = 0; i < 3; ++i)
                m_Engine.ResubscribeAll();
        });
    // The frames are read after all the threads have ended, so the record is complete.
    for (std::thread& t : threads)
        t.join();
    resubscriber.join();

    // Per topic, the subscriber side of the wire alternates: never two
    // subscribes or two unsubscribes in a row, and it ends unsubscribed.
    std::map<int, int> lastAction;
    for (const SentFrame& f : Sent())
    {
        ASSERT_EQ(f.Frames, 1);
        // A repeated subscribe can come from the resubscriber and is passed over, so what the
        // check below catches is two unsubscribes in a row.
        if (f.Record.Action == 1 && lastAction.count(f.Type) && lastAction[f.Type] == 1)
            continue; // a resubscription of a live topic
        // A type's first frame has no predecessor. Without this condition lastAction[f.Type] would
        // create a 0, which reads as an unsubscribe.
        if (lastAction.count(f.Type))
        {
            EXPECT_NE(lastAction[f.Type], f.Record.Action) << int(f.Type);
        }
        lastAction[f.Type] = f.Record.Action;
    }
    // Each round ends with both unsubscribes, and resubscribing adds no subscriber, so the last
    // frame of either type must be an unsubscribe.
    EXPECT_EQ(lastAction[40], 0);
    EXPECT_EQ(lastAction[36], 0);
    EXPECT_TRUE(Registry().empty());
    EXPECT_TRUE(m_Engine.GetSubscriptions().Topics(StreamTopicId::TradeBook).empty());
}

TEST_F(StreamSubscriptionTest, RegistryKeepsItsOrderAtTheEndOfTheSequenceRange)
{
    // Starts so close to the top that three more sequence numbers would run past the largest int.
    m_Engine.GetSubscriptions().SetRequestSequence(std::numeric_limits<int>::max() - 1);
    m_Engine.SubscribeIndices();
    m_Engine.SubscribeNews();
    m_Engine.SubscribeCurrencies();
    const auto registry = Registry();
    ASSERT_EQ(registry.size(), 3u);
    EXPECT_EQ(registry[0].Type, 37);
    EXPECT_EQ(registry[1].Type, 20);
    EXPECT_EQ(registry[2].Type, 63);
    // The last entry has number 3: the entries were numbered afresh from the low end, in their old
    // order, instead of overflowing.
    EXPECT_EQ(m_Engine.GetSubscriptions().Registry().rbegin()->first, 3);
}
