// The engine thread against the simulated broker's stream server and its
// moving market, over real sockets on 127.0.0.1: subscriptions made through
// the engine fill their tables from what the market publishes.
#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "sim/SimMarket.h"
#include "sim/SimMarketFeed.h"
#include "sim/SimStreamServer.h"
#include "stream/ExchangeNoticeRecord.h"
#include "stream/OrderQueueRecord.h"
#include "stream/StreamRecordType.h"
#include "tests/support/SimStreamChecks.h"
#include "tests/support/StreamLogin.h"
#include "tests/support/WaitFor.h"

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int RowCount(const DataTable& table)
{
    return table.GetRowCount();
}

/// The book's non-empty levels: best bid, best offer and how many of each.
struct BookShape
{
    float BestBid = 0;
    float BestOffer = 0;
    int Bids = 0;
    int Offers = 0;
};

BookShape Shape(DataTable& book)
{
    namespace Col = OrderBookColumn;
    BookShape shape;
    DataTable::ScopedLock lock(book);
    for (int i = 0; i < book.GetRowCount(); ++i)
    {
        const DataRow* row = book.GetRow(i);
        const float price = row->GetCell(Col::Price).ToFloat();
        if (row->GetCell(Col::BidVolume).ToDouble() > 0)
        {
            ++shape.Bids;
            shape.BestBid = std::max(shape.BestBid, price);
        }
        if (row->GetCell(Col::OfferVolume).ToDouble() > 0)
        {
            ++shape.Offers;
            shape.BestOffer = shape.BestOffer == 0 ? price : std::min(shape.BestOffer, price);
        }
    }
    return shape;
}

class MarketFeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const int port = m_Server.Start(0);
        ASSERT_TRUE(StartEngineOnStream(m_Engine, port, "budi.santoso"));
        // The stock list is the last thing a new connection asks for.
        ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::StockList, 0) == 1; }));
    }

    void TearDown() override
    {
        m_Feed.Stop();
        m_Engine.StopThread();
    }

    /// Requests of a type and action the server received.
    int Received(std::uint8_t type, std::uint8_t action) const
    {
        return ReceivedRequests(m_Server, type, action);
    }

    /// Proves that every record the server pushed before now has been handled:
    /// an exchange notice pushed now travels behind them on the one
    /// connection, and the engine keeps the last notice it handled.
    void RecordBarrier() { SettleStream(m_Server, m_Engine, ++m_Barriers); }

    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            m_Feed.Tick();
    }

    SimStreamServer m_Server;
    int m_Barriers = 0;
    SimMarket m_Market{
        {{"BBCA", 10025}, {"ANTM", 1505}, {"GOTO", 199}},
        [](int price) {
            return price < 200 ? 1 : price < 500 ? 2 : price < 2000 ? 5 : price < 5000 ? 10 : 25;
        },
        {"CC", "YP"},
        {"XIJI"},
        11,
        {{{"COMPOSITE", 7234.56, {}}, {"FINANCE", 1402.18, {"BBCA"}}},
         {{"NIKKEI225", "ASIA", 38229.11}},
         {{"USD", "IDR", 16125}, {"SGD", "IDR", 11952.5}},
         {{"IDX", "Perdagangan saham dibuka"}, {"BI", "Suku bunga acuan tetap"}}}};
    SimMarketFeed m_Feed{m_Market, m_Server};
    TIKOProClass m_Engine;
};
} // namespace

TEST_F(MarketFeedTest, OrderBookFollowsTheMarketWhileAnySubscriberHoldsIt)
{
    m_Feed.Start(20ms);
    const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.BBCA.RG");
    ASSERT_TRUE(book);
    ASSERT_TRUE(WaitFor([&] { return Shape(book->Table).Bids == 5 && Shape(book->Table).Offers == 5; }));
    const BookShape first = Shape(book->Table);
    EXPECT_LT(first.BestBid, first.BestOffer);
    EXPECT_EQ(static_cast<int>(first.BestBid) % 25, 0);

    // The price moves: levels the book left stay, emptied, beside new ones.
    ASSERT_TRUE(WaitFor([&] { return RowCount(book->Table) > 10; }));
    ASSERT_TRUE(WaitFor(
        [&]
        {
            const BookShape now = Shape(book->Table);
            return now.Bids == 5 && now.Offers == 5 && now.BestBid < now.BestOffer &&
                   now.BestBid == static_cast<float>(m_Market.LastPrice("BBCA"));
        }));

    // A second subscriber shares the topic; the first one leaving keeps it alive.
    EXPECT_EQ(m_Engine.SubscribeOrderBook("OB.BBCA.RG"), book);
    m_Engine.UnsubscribeOrderBook("OB.BBCA.RG");
    EXPECT_EQ(book->RefCount, 1);
    const int version = book->Table.GetVersion();
    ASSERT_TRUE(WaitFor([&] { return book->Table.GetVersion() > version + 20; }));
    EXPECT_EQ(Received(StreamRecordType::OrderBook, 1), 1);
    EXPECT_EQ(Received(StreamRecordType::OrderBook, 0), 0);

    // The last one frees it, and the server stops publishing it.
    m_Engine.UnsubscribeOrderBook("OB.BBCA.RG");
    EXPECT_TRUE(m_Engine.GetSubscriptions().Topics(StreamTopicId::OrderBook).empty());
    ASSERT_TRUE(WaitFor([&] { return m_Feed.TopicCount() == 0; }));
    EXPECT_EQ(Received(StreamRecordType::OrderBook, 0), 1);
    Ticks(2);
    RecordBarrier();
    EXPECT_EQ(RowCount(book->Table), 0);
}

TEST_F(MarketFeedTest, EveryPublishedRecordReachesItsTopic)
{
    const TopicTablePtr tradeBook = m_Engine.SubscribeTradeBook("TB.ANTM.RG");
    const TopicTablePtr summary = m_Engine.SubscribeStockSummary("STSM.ANTM.RG");
    const TopicTablePtr trades = m_Engine.SubscribeTimeAndSales("T.ANTM");
    const BrokerDetailTopicPtr broker = m_Engine.SubscribeBrokerDetail("CC");
    const TopicTablePtr negotiated = m_Engine.SubscribeNegotiatedOrderBook("OBNG.GOTO");
    const TopicTablePtr nav = m_Engine.SubscribeEtfNav("XIJI");
    const TopicTablePtr etfOrders = m_Engine.SubscribeEtfOrders("C001");
    const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.GOTO.RG");
    ASSERT_TRUE(WaitFor([&] { return m_Feed.TopicCount() == 8; }));
    Ticks(20);

    ASSERT_TRUE(WaitFor(
        [&] { return RowCount(trades->Table) == static_cast<int>(m_Market.Trades("ANTM", 0).size()); }));
    EXPECT_GT(RowCount(trades->Table), 0);
    EXPECT_TRUE(WaitFor(
        [&]
        { return RowCount(tradeBook->Table) == static_cast<int>(m_Market.TradeBook("ANTM", "RG").size()); }));
    // Both brokers trade every stock, so both have a row.
    EXPECT_TRUE(WaitFor([&] { return RowCount(summary->Table) == 2; }));
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return RowCount(broker->BuyTable) == static_cast<int>(m_Market.BrokerBuys("CC", 0).size()) &&
                   RowCount(broker->SellTable) == static_cast<int>(m_Market.BrokerSells("CC", 0).size());
        }));
    EXPECT_TRUE(WaitFor([&] { return RowCount(negotiated->Table) >= 2; }));
    EXPECT_TRUE(WaitFor([&] { return RowCount(nav->Table) == 5; }));
    EXPECT_TRUE(WaitFor([&] { return RowCount(etfOrders->Table) == 3; }));
    EXPECT_TRUE(
        WaitFor([&] { return ExchangeNoticeRecord::FromBytes(m_Engine.GetExchangeNotice())->Number == 1; }));

    // The queue at GOTO's best bid, and one of its orders looked up by number.
    ASSERT_TRUE(WaitFor(
        [&] { return Shape(book->Table).BestBid == static_cast<float>(m_Market.LastPrice("GOTO")); }));
    const float bestBid = Shape(book->Table).BestBid;
    const std::string queueKey = OrderQueueRecord::TopicKey("GOTO", "RG", 'B', bestBid);
    const TopicTablePtr queue = m_Engine.SubscribeOrderTracking(queueKey);
    ASSERT_TRUE(WaitFor([&] { return RowCount(queue->Table) > 0; }));
    std::int64_t orderNumber = 0;
    {
        DataTable::ScopedLock lock(queue->Table);
        orderNumber = queue->Table.GetRow(0)->GetCell(OrderTrackingColumn::OrderNumber).ToInt64();
    }
    m_Engine.RequestOrderByIdxNumber(static_cast<std::uint64_t>(orderNumber));
    std::string detail;
    ASSERT_TRUE(
        WaitFor([&] { return m_Engine.GetOrderDetail(static_cast<std::uint64_t>(orderNumber), detail); }));
    EXPECT_EQ(detail, queueKey);
}

TEST_F(MarketFeedTest, MarketWideFeedsAndQuotesFillTheEnginesTables)
{
    m_Engine.SubscribeAllQuotes();
    m_Engine.SubscribeIndices();
    m_Engine.SubscribeBrokerQuotes();
    m_Engine.SubscribeWorldIndices();
    m_Engine.SubscribeCurrencies();
    m_Engine.SubscribeNews();
    m_Engine.SubscribeRunningTrade();
    ASSERT_TRUE(WaitFor([&] { return m_Feed.TopicCount() == 7; }));
    // Enough for the running trade's ring to wrap; every trade reaches it.
    Ticks(150);

    MarketData& tables = m_Engine.GetMarket();
    const std::vector<TradeRecord> trades = m_Market.RunningTrades(0);
    ASSERT_GT(trades.size(), 250u);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            DataTable::ScopedLock lock(tables.GetRunningTradeTable().Table);
            return tables.GetRunningTradeTable().Table.GetAppendCount() == static_cast<int>(trades.size());
        }));
    EXPECT_EQ(RowCount(tables.GetRunningTradeTable().Table), 250);
    {
        // The newest trade sits on the line just before the oldest.
        DataTable& ring = tables.GetRunningTradeTable().Table;
        DataTable::ScopedLock lock(ring);
        const short newest = static_cast<short>((ring.GetAppendCount() + 249) % 250);
        EXPECT_EQ(ring.FindRowByShort(newest)->GetCell(TradeLineColumn::TradeTime).ToString(),
                  trades.back().TradeTime);
    }

    for (const std::string& code : m_Market.StockCodes())
    {
        const QuoteRecord quote = m_Market.Quotes(code, "RG").at(0);
        EXPECT_TRUE(WaitFor(
            [&]
            {
                DataTable::ScopedLock lock(tables.GetStockQuoteTable().Table);
                const DataRow* row = tables.GetStockQuoteTable().Table.FindRow(code + ".RG");
                return row && row->GetCell(QuoteColumn::Frequency).ToInt() == quote.Frequency &&
                       row->GetCell(QuoteColumn::Close).ToFloat() == quote.Last;
            }))
            << code;
    }
    EXPECT_TRUE(WaitFor(
        [&]
        {
            const IndexRecord composite = m_Market.Indices().at(0);
            DataTable::ScopedLock lock(tables.GetIndexTable().Table);
            const DataRow* row = tables.GetIndexTable().Table.FindRow("COMPOSITE");
            return RowCount(tables.GetIndexTable().Table) == 2 && row &&
                   row->GetCell(IndexColumn::Close).ToDouble() == composite.Last;
        }));
    EXPECT_TRUE(
        WaitFor([&] { return RowCount(tables.GetBrokerQuoteTable().Table) == 2; })); // both brokers traded
    EXPECT_TRUE(WaitFor([&] { return RowCount(tables.GetWorldIndexTable().Table) == 1; }));
    EXPECT_TRUE(WaitFor([&] { return RowCount(tables.GetCurrencyTable().Table) == 2; }));
    EXPECT_TRUE(WaitFor(
        [&] { return RowCount(tables.GetNewsTable().Table) == static_cast<int>(m_Market.News(0).size()); }));

    // The running trade's last subscriber empties its table; the feed stops it.
    m_Engine.UnsubscribeRunningTrade();
    EXPECT_EQ(RowCount(tables.GetRunningTradeTable().Table), 0);
    ASSERT_TRUE(WaitFor([&] { return m_Feed.TopicCount() == 6; }));
    Ticks(5);
    RecordBarrier();
    EXPECT_EQ(RowCount(tables.GetRunningTradeTable().Table), 0);
}

TEST_F(MarketFeedTest, AFeedGoneBeforeItsServerLeavesTheServerNoAnswerIntoIt)
{
    // A second feed takes over the server's answers and goes while the
    // server runs on, as a feed declared after its server does: the next
    // subscription reaches the server and nothing of the feed that went.
    {
        const SimMarketFeed gone(m_Market, m_Server);
    }
    const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.BBCA.RG");
    ASSERT_TRUE(book);
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::OrderBook, 1) == 1; }));
    RecordBarrier();
    EXPECT_EQ(RowCount(book->Table), 0);
    EXPECT_EQ(m_Feed.TopicCount(), 0);
}

TEST_F(MarketFeedTest, ThePublishedCountHasEveryMarketRecordOncePerConnectionAndNoPushedOne)
{
    ExchangeNoticeRecord notice;
    notice.Number = 7;
    notice.Kind = 'B';
    const std::vector<std::uint8_t> bytes = notice.ToBytes();
    const SimStreamServer::Record record{ExchangeNoticeRecord::Type, bytes, false};
    const std::uint64_t before = m_Server.PublishedRecords();

    m_Server.Publish({record, record, record});
    m_Server.Push(record);
    EXPECT_EQ(m_Server.PublishedRecords(), before + 3);
}
