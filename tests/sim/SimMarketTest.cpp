#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

#include <gtest/gtest.h>

#include "SimMarket.h"

namespace
{
const std::vector<SimMarket::Listing> Stocks = {
    {"BBCA", 10025}, {"BBRI", 4640}, {"ANTM", 1505}, {"BUKA", 128}, {"EMTK", 500}, {"GOTO", 199},
};

/// The exchange's bands.
int PriceStep(int price)
{
    return price < 200 ? 1 : price < 500 ? 2 : price < 2000 ? 5 : price < 5000 ? 10 : 25;
}

class SimMarketTest : public ::testing::Test
{
protected:
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            m_Market.Tick();
    }

    bool OnTheGrid(float price) const
    {
        const int rupiah = static_cast<int>(price);
        return static_cast<float>(rupiah) == price && rupiah % PriceStep(rupiah) == 0;
    }

    SimMarket m_Market{Stocks, PriceStep, {"CC", "YP", "ZP", "AK", "BK"}, {"XIJI", "XISR"}, 7};
};
} // namespace

TEST(SimMarketListingTest, ListingsMustBeOnTheSteps)
{
    EXPECT_THROW(SimMarket({{"BBCA", 10010}}, PriceStep, {"CC", "YP"}, {}, 1), std::invalid_argument);
    EXPECT_THROW(SimMarket({{"XXXX", 40}}, PriceStep, {"CC", "YP"}, {}, 1), std::invalid_argument);
    EXPECT_THROW(SimMarket({{"BBCA", 10025}}, PriceStep, {"CC"}, {}, 1), std::invalid_argument);
    EXPECT_NO_THROW(SimMarket({{"BBCA", 10025}}, PriceStep, {"CC", "YP"}, {}, 1));
}

TEST_F(SimMarketTest, BooksKeepBidsBelowOffersOnTheStepsAndMove)
{
    std::map<std::string, float> firstBestBid;
    bool moved = false;
    for (int tick = 0; tick < 60; ++tick)
    {
        m_Market.Tick();
        for (const auto& [code, previous] : Stocks)
        {
            SCOPED_TRACE(code);
            float bestBid = 0;
            float bestOffer = 1e9f;
            int bidLevels = 0;
            int offerLevels = 0;
            for (const BookLevelRecord& level : m_Market.OrderBook(code, "RG"))
            {
                ASSERT_TRUE(OnTheGrid(level.Price)) << level.Price;
                EXPECT_EQ(level.Code, code);
                EXPECT_EQ(level.Board, "RG");
                if (level.Volume <= 0)
                {
                    EXPECT_EQ(level.Frequency, 0);
                    continue;
                }
                EXPECT_GT(level.Frequency, 0);
                if (level.Side == 'B')
                {
                    bestBid = std::max(bestBid, level.Price);
                    ++bidLevels;
                }
                else
                {
                    bestOffer = std::min(bestOffer, level.Price);
                    ++offerLevels;
                }
            }
            EXPECT_EQ(bidLevels, 5);
            EXPECT_EQ(offerLevels, 5);
            EXPECT_LT(bestBid, bestOffer);
            EXPECT_EQ(bestBid, static_cast<float>(m_Market.LastPrice(code)));
            EXPECT_LE(std::abs(m_Market.LastPrice(code) - previous), previous * 0.07);
            if (tick == 0)
                firstBestBid[code] = bestBid;
            else if (bestBid != firstBestBid[code])
                moved = true;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(m_Market.OrderBook("BBCA", "TN").empty());
    EXPECT_TRUE(m_Market.OrderBook("XXXX", "RG").empty());
}

TEST_F(SimMarketTest, TradesAddUpInTheTradeBookAndTheSummaries)
{
    Run(40);
    const std::vector<TradeRecord> trades = m_Market.Trades("BBRI", 0);
    ASSERT_FALSE(trades.empty());
    double traded = 0;
    for (const TradeRecord& t : trades)
    {
        traded += t.Volume;
        EXPECT_NE(t.Buyer, t.Seller);
        EXPECT_TRUE(OnTheGrid(t.Price));
        EXPECT_EQ(t.Previous, 4640.0f);
    }
    EXPECT_TRUE(std::is_sorted(trades.begin(), trades.end(),
                               [](const TradeRecord& a, const TradeRecord& b)
                               { return a.TradeNumber < b.TradeNumber; }));
    EXPECT_EQ(m_Market.Trades("BBRI", trades.back().TradeNumber).size(), 0u);

    double booked = 0;
    for (const BookLevelRecord& level : m_Market.TradeBook("BBRI", "RG"))
        booked += level.Volume;
    EXPECT_EQ(booked, traded);

    double bought = 0;
    double sold = 0;
    double boughtValue = 0;
    for (const SummaryRecord& row : m_Market.StockSummary("BBRI", "RG"))
    {
        bought += row.DomesticBuy.Volume + row.ForeignBuy.Volume;
        sold += row.DomesticSell.Volume + row.ForeignSell.Volume;
        boughtValue += row.DomesticBuy.Value + row.ForeignBuy.Value;
    }
    EXPECT_EQ(bought, traded);
    EXPECT_EQ(sold, traded);
    double value = 0;
    for (const TradeRecord& t : trades)
        value += t.Volume * 100 * t.Price;
    EXPECT_EQ(boughtValue, value);

    // A broker's own trades and its summary across stocks.
    const std::string broker = trades.front().Buyer;
    const auto buys = m_Market.BrokerBuys(broker, 0);
    EXPECT_TRUE(
        std::all_of(buys.begin(), buys.end(), [&](const TradeRecord& t) { return t.Buyer == broker; }));
    EXPECT_FALSE(buys.empty());
    const auto sells = m_Market.BrokerSells(broker, 0);
    EXPECT_TRUE(
        std::all_of(sells.begin(), sells.end(), [&](const TradeRecord& t) { return t.Seller == broker; }));
    EXPECT_FALSE(m_Market.BrokerSummary(broker, "RG").empty());
}

TEST_F(SimMarketTest, QueuedOrdersMakeUpTheirLevelAndAreFoundByNumber)
{
    Run(10);
    for (const BookLevelRecord& level : m_Market.OrderBook("ANTM", "RG"))
    {
        const auto orders = m_Market.OrderQueue("ANTM", "RG", level.Side, level.Price);
        ASSERT_EQ(static_cast<int>(orders.size()), level.Frequency);
        double shares = 0;
        for (const OrderQueueRecord& order : orders)
        {
            shares += order.RemainingVolume;
            EXPECT_EQ(order.RemainingVolume, order.OrderVolume - order.TradedVolume);
            EXPECT_EQ(m_Market.OrderDetail(static_cast<std::uint64_t>(order.OrderNumber)),
                      OrderQueueRecord::TopicKey("ANTM", "RG", level.Side, level.Price));
        }
        EXPECT_EQ(shares, level.Volume * 100);
    }
    EXPECT_FALSE(m_Market.OrderDetail(1));
}

TEST_F(SimMarketTest, NegotiatedEtfAndNoticeFeeds)
{
    Run(40);
    const SimMarket::Negotiated book = m_Market.NegotiatedBook("BBCA");
    EXPECT_GE(book.Bids.size() + book.Offers.size(), 1u);
    for (const auto* side : {&book.Bids, &book.Offers})
        for (const NegotiatedOrderRecord& advert : *side)
        {
            EXPECT_EQ(advert.Board, "NG");
            EXPECT_TRUE(OnTheGrid(advert.Price));
        }

    const auto ladder = m_Market.EtfNav("XIJI");
    ASSERT_EQ(ladder.size(), 5u);
    EXPECT_EQ(ladder[2].Unit, 3);
    EXPECT_LT(ladder[0].SellNav, ladder[0].BuyNav);
    EXPECT_TRUE(m_Market.EtfNav("XXXX").empty());

    const auto orders = m_Market.EtfOrders("C001");
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[1].Reference, orders[0].OrderId);
    EXPECT_EQ(orders[2].Reference, orders[1].OrderId);
    EXPECT_EQ(orders[2].TradedVolume, 400'000); // filled after 40 ticks
    EXPECT_EQ(orders[0].Status, 2);

    const auto notice = m_Market.LastNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Number, 2);
    EXPECT_EQ(notice->Kind, 'j');
}
