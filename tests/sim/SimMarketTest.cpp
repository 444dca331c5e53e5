/*
 * Ticks a simulated exchange and checks that its feeds agree with each other, mostly by
 * recomputing one feed's totals from another. The day's trades are the common ground: trade books,
 * broker summaries, quotes and index volumes must all add up to them, board by board. Order books
 * are checked against the order queues and the last prices behind them. A test ticks the market
 * first and then reads it, with the same listings and price steps in most cases. Later tests build
 * their own markets to add indices, rates, headlines or further boards.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "sim/SimMarket.h"

namespace
{
// Each price lies on its own step, as the constructor demands: 10025 is 401 steps of 25, 4640 is
// 464 of 10 and 1505 is 301 of 5. GOTO at 199 and EMTK at 500 sit at the edge of a band, where a
// small move changes the step.
const std::vector<SimMarket::Listing> Stocks = {
    {"BBCA", 10025}, {"BBRI", 4640}, {"ANTM", 1505}, {"BUKA", 128}, {"EMTK", 500}, {"GOTO", 199},
};

/// The exchange's bands.
int PriceStep(int price)
{
    // The first bound above the price decides, so a bound itself belongs to the next band: 199
    // moves by 1, 200 by 2, 500 by 5, 2000 by 10 and 5000 by 25.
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

    // The cast drops any fraction, so comparing back rejects a price such as 1505.5 before the
    // remainder is looked at. The step is that of the price's own band: 1505 passes with 5, 1507
    // does not.
    bool OnTheGrid(float price) const
    {
        const int rupiah = static_cast<int>(price);
        return static_cast<float>(rupiah) == price && rupiah % PriceStep(rupiah) == 0;
    }

    // GoogleTest builds a new fixture for each test, so every test starts from a market that has
    // not ticked yet.
    SimMarket m_Market{Stocks, PriceStep, {"CC", "YP", "ZP", "AK", "BK"}, {"XIJI", "XISR"}, 7};
};
} // namespace

TEST(SimMarketListingTest, ListingsMustBeOnTheSteps)
{
    // In this band the step is 25 and 10010 leaves a remainder of 10. The accepted listing at the
    // end differs from this one only in its price.
    EXPECT_THROW(SimMarket({{"BBCA", 10010}}, PriceStep, {"CC", "YP"}, {}, 1), std::invalid_argument);
    // 40 is a multiple of its step of 1 and two brokers are given, so this refusal has nothing to
    // do with the grid or the broker count.
    EXPECT_THROW(SimMarket({{"XXXX", 40}}, PriceStep, {"CC", "YP"}, {}, 1), std::invalid_argument);
    // A trade needs a buyer and a different seller, so one broker is not enough.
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
        // A structured binding must name every member of the listing, so shares and boards appear
        // here unused. A member added to Listing has to be added to each of these loops or they
        // stop compiling.
        for (const auto& [code, previous, shares, boards] : Stocks)
        {
            SCOPED_TRACE(code);
            float bestBid = 0;
            // This start value lies above any price in the test, so the first offer replaces it,
            // as the first bid replaces 0.
            float bestOffer = 1e9f;
            int bidLevels = 0;
            int offerLevels = 0;
            for (const BookLevelRecord& level : m_Market.OrderBook(code, "RG"))
            {
                ASSERT_TRUE(OnTheGrid(level.Price)) << level.Price;
                EXPECT_EQ(level.Code, code);
                EXPECT_EQ(level.Board, "RG");
                // A level that has been emptied is still sent, with no volume and no orders. It
                // must be skipped, or it would count towards the five levels and could pass for
                // the best price.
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
            // After each tick the last price is the best bid, so the offers start above it.
            EXPECT_EQ(bestBid, static_cast<float>(m_Market.LastPrice(code)));
            // A price stays within 7 percent of the previous close. For BBCA that is 701.75 either
            // way, which on steps of 25 allows 9325 to 10725.
            EXPECT_LE(std::abs(m_Market.LastPrice(code) - previous), previous * 0.07);
            // The first tick sets the mark for each stock. One stock leaving its mark once is
            // enough, since a quiet stock may stand still.
            if (tick == 0)
                firstBestBid[code] = bestBid;
            else if (bestBid != firstBestBid[code])
                moved = true;
        }
    }
    EXPECT_TRUE(moved);
    // These listings name no further boards, so there is no cash book. Neither that nor an unknown
    // stock is an error; both give an empty list.
    EXPECT_TRUE(m_Market.OrderBook("BBCA", "TN").empty());
    EXPECT_TRUE(m_Market.OrderBook("XXXX", "RG").empty());
}

TEST_F(SimMarketTest, TradesAddUpInTheTradeBookAndTheSummaries)
{
    Run(40);
    // The second argument is the number of the last trade already known, so 0 asks for the whole
    // day.
    const std::vector<TradeRecord> trades = m_Market.Trades("BBRI", 0);
    ASSERT_FALSE(trades.empty());
    double traded = 0;
    for (const TradeRecord& t : trades)
    {
        // The books and summaries are the regular board's; a negotiated deal is not in them.
        if (t.Board == "RG")
            traded += t.Volume;
        EXPECT_NE(t.Buyer, t.Seller);
        EXPECT_TRUE(OnTheGrid(t.Price));
        // The previous price stays the listing's 4640 however far the day's trading moves.
        EXPECT_EQ(t.Previous, 4640.0f);
    }
    EXPECT_TRUE(std::is_sorted(trades.begin(), trades.end(),
                               [](const TradeRecord& a, const TradeRecord& b)
                               { return a.TradeNumber < b.TradeNumber; }));
    // The given number is excluded, so a caller that passes the last trade it has seen gets no
    // trade twice.
    EXPECT_EQ(m_Market.Trades("BBRI", trades.back().TradeNumber).size(), 0u);

    double booked = 0;
    // The trade book sorts the same trades by price level, so its lots must come to the same
    // total.
    for (const BookLevelRecord& level : m_Market.TradeBook("BBRI", "RG"))
        booked += level.Volume;
    EXPECT_EQ(booked, traded);

    double bought = 0;
    double sold = 0;
    double boughtValue = 0;
    for (const SummaryRecord& row : m_Market.StockSummary("BBRI", "RG"))
    {
        // A trade is bought once and sold once, each time by a domestic or a foreign investor.
        // Adding the two kinds gives the full traded volume on either side, not half of it.
        bought += row.DomesticBuy.Volume + row.ForeignBuy.Volume;
        sold += row.DomesticSell.Volume + row.ForeignSell.Volume;
        boughtValue += row.DomesticBuy.Value + row.ForeignBuy.Value;
    }
    EXPECT_EQ(bought, traded);
    EXPECT_EQ(sold, traded);
    double value = 0;
    // Volumes are in lots of 100 shares while prices are per share: 2 lots at 4640 are worth
    // 928000.
    for (const TradeRecord& t : trades)
        if (t.Board == "RG")
            value += t.Volume * 100 * t.Price;
    EXPECT_EQ(boughtValue, value);

    // A broker's own trades and its summary across stocks.
    const std::string broker = trades.front().Buyer;
    // The broker is taken from a trade that happened, so its list of buys has at least that one to
    // show.
    const auto buys = m_Market.BrokerBuys(broker, 0);
    // all_of also holds for an empty list, which is why the buys are checked for being non-empty
    // as well. The sells are not, as a broker may only have bought.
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
    // Emptied levels are visited too: they have a frequency of 0, so no order of theirs may still
    // be queued.
    for (const BookLevelRecord& level : m_Market.OrderBook("ANTM", "RG"))
    {
        const auto orders = m_Market.OrderQueue("ANTM", "RG", level.Side, level.Price);
        // Orders that left the queue are listed a while but make up nothing of the level.
        int queued = 0;
        double shares = 0;
        for (const OrderQueueRecord& order : orders)
        {
            if (order.Status == 'Q')
            {
                ++queued;
                shares += order.RemainingVolume;
            }
            // This holds for orders that have left the queue as well as for those still in it.
            EXPECT_EQ(order.RemainingVolume, order.OrderVolume - order.TradedVolume);
            // The order number leads back to the key of the queue it stands in, built from the
            // stock, board, side and price asked for above.
            EXPECT_EQ(m_Market.OrderDetail(static_cast<std::uint64_t>(order.OrderNumber)),
                      OrderQueueRecord::TopicKey("ANTM", "RG", level.Side, level.Price));
        }
        ASSERT_EQ(queued, level.Frequency);
        // The queue counts shares and the book counts lots, so a level of 3 lots needs 300
        // remaining shares.
        EXPECT_EQ(shares, level.Volume * 100);
    }
    // A number that belongs to no order gives an empty result.
    EXPECT_FALSE(m_Market.OrderDetail(1));
}

TEST_F(SimMarketTest, OrdersLeavingTheQueueAreListedAWhileAsTradedOutOrWithdrawn)
{
    // Every order seen leaving, by number: its status and the tick it was first seen so.
    std::map<std::int64_t, std::pair<char, int>> gone;
    // Holds the orders listed in the current tick only, so it is cleared before each new look at
    // the book.
    std::set<std::int64_t> listed;
    for (int tick = 0; tick < 60; ++tick)
    {
        m_Market.Tick();
        listed.clear();
        for (const BookLevelRecord& level : m_Market.OrderBook("ANTM", "RG"))
            for (const OrderQueueRecord& order : m_Market.OrderQueue("ANTM", "RG", level.Side, level.Price))
            {
                listed.insert(order.OrderNumber);
                ASSERT_TRUE(order.Status == 'Q' || order.Status == 'D' || order.Status == 'C')
                    << order.Status;
                // An order that traded out has nothing left. A withdrawn one may have traded in
                // part, so no volume is demanded of it here.
                if (order.Status == 'D')
                {
                    EXPECT_EQ(order.TradedVolume, order.OrderVolume) << "traded out";
                }
                // emplace leaves an existing entry alone, so the status and tick stay those of the
                // first sighting. An order first seen gone at tick 12 may be listed up to tick 22
                // and must be missing from tick 23 on.
                if (order.Status != 'Q')
                    gone.emplace(order.OrderNumber, std::pair{order.Status, tick});
            }
        // An order that left stays with the status it left with, then goes.
        for (const auto& [number, left] : gone)
            EXPECT_TRUE(tick - left.second <= 10 || listed.count(number) == 0) << number;
    }
    // Both ways of leaving must have occurred in the 60 ticks, otherwise the checks above would
    // have held without being put to use.
    std::set<char> seen;
    for (const auto& [number, left] : gone)
        seen.insert(left.first);
    EXPECT_EQ(seen, (std::set<char>{'C', 'D'}));
}

TEST_F(SimMarketTest, NegotiatedEtfAndNoticeFeeds)
{
    Run(40);
    const SimMarket::Negotiated book = m_Market.NegotiatedBook("BBCA");
    // Either side may be empty at a given moment, so the advertisements are counted together.
    EXPECT_GE(book.Bids.size() + book.Offers.size(), 1u);
    for (const auto* side : {&book.Bids, &book.Offers})
        for (const NegotiatedOrderRecord& advert : *side)
        {
            EXPECT_EQ(advert.Board, "NG");
            EXPECT_TRUE(OnTheGrid(advert.Price));
        }

    const auto ladder = m_Market.EtfNav("XIJI");
    // The size is asserted before the rows are indexed. The row at index 2 is the one for 3 units.
    ASSERT_EQ(ladder.size(), 5u);
    EXPECT_EQ(ladder[2].Unit, 3);
    EXPECT_LT(ladder[0].SellNav, ladder[0].BuyNav);
    EXPECT_TRUE(m_Market.EtfNav("XXXX").empty());

    // The three orders form a chain: each later one carries the id of the one before it as its
    // reference, and the traded volume is read from the last.
    const auto orders = m_Market.EtfOrders("C001");
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[1].Reference, orders[0].OrderId);
    EXPECT_EQ(orders[2].Reference, orders[1].OrderId);
    EXPECT_EQ(orders[2].TradedVolume, 400'000); // filled after 40 ticks
    EXPECT_EQ(orders[0].Status, 2);

    const auto notice = m_Market.LastNotice();
    // The notice is optional, so it is dereferenced only after this check.
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Number, 2);
    EXPECT_EQ(notice->Kind, 'j');
}

TEST_F(SimMarketTest, PlacedEtfOrdersJoinTheirCustomersTreesOpenUntilWithdrawn)
{
    // The market asks this function for the placed orders of one customer. It has to answer for
    // every customer, with an empty list for one who has placed none.
    m_Market.SetPlacedEtfOrders(
        [](const std::string& customer)
        {
            std::vector<SimMarket::PlacedEtfOrder> placed;
            if (customer == "C001")
            {
                // The checks below read these fields back: the id E1, the ETF, side 1, 3 units and
                // a NAV of 512.5. The flag after the NAV marks a withdrawn order and the name
                // after it is the user.
                placed.push_back({"E1", "XIJI", 1, 3, 512.5, false, "demo08", 20261219, 93015});
                placed.push_back({"E2", "XIJI", 0, 2, 0, true, "demo08", 20261219, 93016});
            }
            return placed;
        });
    Run(40);
    const auto orders = m_Market.EtfOrders("C001");
    // Three demo orders and three for each of the two placed orders make nine: E1 fills indices 3
    // to 5 and E2 indices 6 to 8.
    ASSERT_EQ(orders.size(), 9u) << "the demo tree, then each placed order's";
    const EtfOrderRecord& primary = orders[3];
    EXPECT_EQ(primary.OrderId, "E1");
    EXPECT_EQ(primary.OrderType, 2);
    // A placed order stays open after the same 40 ticks that fill the demo tree.
    EXPECT_EQ(primary.Status, 1) << "open, nothing traded";
    EXPECT_EQ(primary.Side, 1);
    EXPECT_EQ(primary.OrderedUnits, 3);
    EXPECT_EQ(primary.TradedVolume, 0);
    EXPECT_EQ(primary.LastNav, 512.5);
    EXPECT_EQ(primary.EtfCode, "XIJI");
    // Within a tree the types run 2, 0, 1, and each order refers to the one before it, so the
    // order of the rows matters to these checks.
    EXPECT_EQ(orders[4].OrderType, 0);
    EXPECT_EQ(orders[4].Reference, "E1");
    EXPECT_EQ(orders[5].OrderType, 1);
    EXPECT_EQ(orders[5].Reference, orders[4].OrderId);
    // Withdrawing marks all three orders of the tree, not just its first.
    for (int i = 6; i < 9; ++i)
        EXPECT_EQ(orders[static_cast<std::size_t>(i)].Status, 5) << "a withdrawn tree";
    EXPECT_EQ(orders[6].WithdrawnBy, "demo08");
    EXPECT_EQ(m_Market.EtfOrders("C002").size(), 3u) << "another customer sees only its demo tree";
}

TEST_F(SimMarketTest, QuotesFollowTheDaysTradesAndTheBook)
{
    // An empty code and board ask for everything. There is one row per stock even before the first
    // tick, since these listings have only the regular board.
    EXPECT_EQ(m_Market.Quotes("", "").size(), Stocks.size());
    EXPECT_TRUE(m_Market.Quotes("BBCA", "TN").empty());
    EXPECT_TRUE(m_Market.Quotes("XXXX", "RG").empty());
    Run(30);
    for (const auto& [code, previous, shares, boards] : Stocks)
    {
        SCOPED_TRACE(code);
        const std::vector<QuoteRecord> quotes = m_Market.Quotes(code, "RG");
        ASSERT_EQ(quotes.size(), 1u);
        const QuoteRecord& q = quotes[0];
        EXPECT_EQ(q.Board, "RG");
        EXPECT_EQ(q.Previous, static_cast<float>(previous));
        std::vector<TradeRecord> trades = m_Market.Trades(code, 0);
        // Negotiated deals appear among a stock's trades but not in its regular quote. Left in,
        // they would upset the open, the last price and the count below.
        std::erase_if(trades, [](const TradeRecord& t) { return t.Board != "RG"; });
        // Without a trade the last price is 0 and not the previous close.
        if (trades.empty())
        {
            EXPECT_EQ(q.Last, 0.0f);
            EXPECT_EQ(q.Frequency, 0);
        }
        else
        {
            // Trades come in the order of their numbers, so the first makes the open and the last
            // makes the last price and volume.
            EXPECT_EQ(q.Open, trades.front().Price);
            EXPECT_EQ(q.Last, trades.back().Price);
            EXPECT_EQ(q.LastVolume, trades.back().Volume);
            const auto [low, high] = std::minmax_element(
                trades.begin(), trades.end(), [](const auto& a, const auto& b) { return a.Price < b.Price; });
            EXPECT_EQ(q.High, high->Price);
            EXPECT_EQ(q.Low, low->Price);
            EXPECT_EQ(q.Frequency, static_cast<int>(trades.size()));
            // The sum starts from 0.0 because accumulate keeps its running total in the type of
            // the start value; a plain 0 would cut each step to an int.
            EXPECT_EQ(q.Volume,
                      std::accumulate(trades.begin(), trades.end(), 0.0,
                                      [](double sum, const TradeRecord& t) { return sum + t.Volume; }));
        }
        // These sums hold for a stock without trades too, where both sides are 0.
        EXPECT_EQ(q.DomesticBuy.Volume + q.ForeignBuy.Volume, q.Volume);
        EXPECT_EQ(q.DomesticSell.Volume + q.ForeignSell.Volume, q.Volume);
        EXPECT_EQ(q.DomesticBuy.Frequency + q.ForeignBuy.Frequency, q.Frequency);

        // The best bid and offer are the book's.
        float bestBid = 0;
        float bestOffer = 1e9f;
        // The conditional on the left picks the variable to assign and the one on the right its
        // new value, both by the same side, so the two have to stay in step.
        for (const BookLevelRecord& level : m_Market.OrderBook(code, "RG"))
            if (level.Volume > 0)
                (level.Side == 'B' ? bestBid : bestOffer) =
                    level.Side == 'B' ? std::max(bestBid, level.Price) : std::min(bestOffer, level.Price);
        EXPECT_EQ(q.BestBidPrice, bestBid);
        EXPECT_EQ(q.BestOfferPrice, bestOffer);
        EXPECT_GT(q.BestBidVolume, 0);

        // at throws on an empty list, which fails the test instead of reading past the end.
        const IndicativePriceRecord indicative = m_Market.IndicativePrices(code, "RG").at(0);
        EXPECT_EQ(indicative.BidPrice, bestBid);
        EXPECT_EQ(indicative.BidVolume, q.BestBidVolume * 100) << "in shares";
        // Only what both sides can fill counts: 30 lots bid against 50 offered give 3000 shares.
        EXPECT_EQ(indicative.EquilibriumVolume, std::min(q.BestBidVolume, q.BestOfferVolume) * 100);
    }
}

TEST(SimMarketWideTest, IndicesFollowTheirMembersByMarketValue)
{
    SimMarket::MarketWide wide;
    // COMPOSITE names no members, yet its volume is expected below to cover at least the two
    // banks, so an empty member list does not mean an empty index.
    wide.Indices = {{"COMPOSITE", 7000, {}}, {"BANKS", 1400.5, {"BBCA", "BBRI"}}};
    // The third value is the number of shares, which weighs a stock in its index. GOTO is not in
    // BANKS, so its moves must leave that index alone.
    SimMarket market{
        {{"BBCA", 10025, 123'000'000'000}, {"BBRI", 4640, 151'000'000'000}, {"GOTO", 199, 1'000'000}},
        PriceStep,
        {"CC", "YP"},
        {},
        3,
        wide};
    // The record is returned by value, since the list it comes from may be a temporary.
    // ADD_FAILURE is used because the ASSERT macros cannot leave a function that returns a value.
    const auto level = [&](const std::string& code)
    {
        for (const IndexRecord& index : market.Indices())
            if (index.Code == code)
                return index;
        ADD_FAILURE() << code;
        return IndexRecord{};
    };
    // 1400.5 is exact as a float, so it can be compared without a tolerance.
    EXPECT_EQ(level("BANKS").Last, 1400.5f) << "unmoved before the first tick";

    bool moved = false;
    for (int tick = 0; tick < 40; ++tick)
    {
        market.Tick();
        const double value = 123e9 * market.LastPrice("BBCA") + 151e9 * market.LastPrice("BBRI");
        const IndexRecord banks = level("BANKS");
        // The index moves as its members' market value does against their value at the previous
        // close. If only BBCA rose one step to 10050, the value would grow by about 0.159 percent
        // and the index would stand near 1402.73.
        EXPECT_NEAR(banks.Last, 1400.5 * value / (123e9 * 10025 + 151e9 * 4640), 0.01);
        EXPECT_EQ(banks.Previous, 1400.5f);
        EXPECT_EQ(banks.Open, 1400.5f);
        EXPECT_LE(banks.Low, banks.Last);
        EXPECT_GE(banks.High, banks.Last);
        moved = moved || banks.Last != 1400.5f;
        // The index volume is the sum of its members' regular board volumes.
        const double traded = market.Quotes("BBCA", "RG")[0].Volume + market.Quotes("BBRI", "RG")[0].Volume;
        EXPECT_EQ(banks.Volume, traded);
        EXPECT_GE(level("COMPOSITE").Volume, traded);
    }
    EXPECT_TRUE(moved);
}

TEST(SimMarketWideTest, RunningTradeBrokersAndNegotiatedDeals)
{
    SimMarket market{Stocks, PriceStep, {"CC", "YP", "ZP"}, {}, 5};
    for (int tick = 0; tick < 150; ++tick)
        market.Tick();
    const std::vector<TradeRecord> trades = market.RunningTrades(0);
    ASSERT_FALSE(trades.empty());
    EXPECT_TRUE(std::is_sorted(trades.begin(), trades.end(),
                               [](const TradeRecord& a, const TradeRecord& b)
                               { return a.TradeNumber < b.TradeNumber; }));
    // The running trade covers the whole market but keeps a limited tail of it, so its first entry
    // need not be the day's first trade.
    EXPECT_LE(trades.size(), 1000u);
    EXPECT_EQ(market.RunningTrades(trades.back().TradeNumber).size(), 0u);
    const auto deal =
        std::find_if(trades.begin(), trades.end(), [](const TradeRecord& t) { return t.Board == "NG"; });
    ASSERT_NE(deal, trades.end()) << "now and then an advertisement is taken";
    EXPECT_EQ(deal->TradeType, 'N');
    EXPECT_NE(deal->Buyer, deal->Seller);
    // The number passed is excluded, so one less than the deal's number makes the deal itself the
    // first trade returned.
    const auto inTimeAndSales = market.Trades(deal->Code, deal->TradeNumber - 1);
    ASSERT_FALSE(inTimeAndSales.empty());
    EXPECT_EQ(inTimeAndSales.front().Board, "NG");

    // The running trade keeps the day's last 1000: each broker's activity is
    // counted over the whole day, so compare it with the stocks' summaries.
    for (const BrokerQuoteRecord& activity : market.BrokerQuotes())
    {
        SCOPED_TRACE(activity.Broker + " " + activity.Board);
        ASSERT_TRUE(activity.Board == "RG" || activity.Board == "NG");
        if (activity.Board == "RG")
        {
            double bought = 0;
            for (const auto& [code, previous, shares, boards] : Stocks)
                for (const SummaryRecord& row : market.StockSummary(code, "RG"))
                    if (row.BrokerCode == activity.Broker)
                        bought += row.DomesticBuy.Volume + row.ForeignBuy.Volume;
            EXPECT_EQ(activity.BuyVolume, bought);
        }
        else
        {
            // This total reaches back only as far as the running trade does, so it equals the
            // day's count only while no negotiated deal has dropped out of it. Mind that before
            // raising the number of ticks.
            double bought = 0;
            for (const TradeRecord& t : trades)
                if (t.Board == "NG" && t.Buyer == activity.Broker)
                    bought += t.Volume;
            EXPECT_EQ(activity.BuyVolume, bought);
        }
    }
}

TEST(SimMarketWideTest, WorldIndicesRatesAndHeadlines)
{
    SimMarket::MarketWide wide;
    wide.WorldIndices = {{"NIKKEI225", "ASIA", 38229.11}, {"DJIA", "AMERICA", 39512.84}};
    wide.Rates = {{"USD", "IDR", 16125}, {"EURUSD", "USD", 1.0821}};
    wide.Headlines = {{"IDX", "one"}, {"IDX", "two"}, {"OJK", "three"}, {"BI", "four"}};
    SimMarket market{Stocks, PriceStep, {"CC", "YP"}, {}, 9, wide};

    const auto news = market.News(0);
    // Three of the four headlines are out before any tick, numbered from 1; the fourth is left for
    // the ticks to bring.
    ASSERT_EQ(news.size(), 3u) << "the first headlines are there at the start";
    EXPECT_EQ(news[0].Sequence, 1);
    EXPECT_EQ(news[2].Title, "three");
    EXPECT_EQ(news[2].Source, "OJK");

    double lastNikkei = 38229.11;
    for (int tick = 0; tick < 200; ++tick)
    {
        market.Tick();
        const WorldIndexRecord nikkei = market.WorldIndices().at(0);
        EXPECT_EQ(nikkei.Region, "ASIA");
        // One tick moves the index by at most 0.08 percent, about 30.58 points at 38229.11; the
        // 0.01 leaves room for rounding. The bound is taken from the tick before, so the index may
        // drift further over the day.
        EXPECT_NEAR(nikkei.Last, lastNikkei, lastNikkei * 0.0008 + 0.01);
        lastNikkei = nikkei.Last;
        for (const CurrencyRecord& rate : market.Rates())
        {
            EXPECT_LT(rate.Bid, rate.Last);
            EXPECT_GT(rate.Ask, rate.Last);
        }
    }
    EXPECT_EQ(market.Rates().at(1).Base, "USD");
    // News also excludes the number it is given, so this starts at the fourth headline.
    const auto later = market.News(3);
    ASSERT_FALSE(later.empty()) << "now and then another headline";
    for (std::size_t i = 0; i < later.size(); ++i)
    {
        // The first new item has sequence 4 and title index 3, "four"; the next has sequence 5 and
        // index 4 % 4 = 0, "one" again. Sequences go on counting while titles repeat.
        EXPECT_EQ(later[i].Sequence, static_cast<int>(4 + i));
        EXPECT_EQ(later[i].Title, wide.Headlines[(3 + i) % 4].Title) << "in turn, starting over";
    }
}

namespace sim_market_boards_test
{
// The same bands as PriceStep above, so a change to one belongs in both.
int BoardsPriceStep(int price)
{
    return price < 200 ? 1 : price < 500 ? 2 : price < 2000 ? 5 : price < 5000 ? 10 : 25;
}

// TLKM trades on the cash market and shows its negotiated deals among all quotes; ANTM on neither.
SimMarket BoardsMarket()
{
    // The regular board is not named because each stock has it anyway; Boards lists only the
    // additional ones.
    SimMarket::Listing tlkm{"TLKM", 3130, 0};
    tlkm.Boards = {"TN", "NG"};
    return SimMarket({tlkm, {"ANTM", 1505, 0}}, BoardsPriceStep, {"CC", "YP", "ZP", "AK", "BK"}, {}, 11);
}

/// The lots of a board's trades in the day's trades of a stock.
double TradedOn(const SimMarket& market, const std::string& code, const std::string& board)
{
    // Without a trade the sum stays 0, and the loop that waits for the first trades relies on
    // that.
    double lots = 0;
    for (const TradeRecord& t : market.Trades(code, 0))
        if (t.Board == board)
            lots += t.Volume;
    return lots;
}

TEST(SimMarketBoardsTest, TheCashMarketAndTheNegotiatedDealsKeepTheirOwnBooks)
{
    SimMarket market = BoardsMarket();
    EXPECT_FALSE(market.OrderBook("TLKM", "TN").empty()) << "the cash market's book is open from the start";
    EXPECT_TRUE(market.OrderBook("ANTM", "TN").empty());
    EXPECT_TRUE(market.TradeBook("ANTM", "TN").empty());
    // Run until both stocks have had a negotiated deal and TLKM a cash trade.
    for (int i = 0; i < 2000 && (TradedOn(market, "TLKM", "TN") == 0 || TradedOn(market, "TLKM", "NG") == 0 ||
                                 TradedOn(market, "ANTM", "NG") == 0);
         ++i)
        market.Tick();

    for (const char* code : {"TLKM", "ANTM"})
        for (const char* board : {"TN", "NG"})
        {
            const double traded = TradedOn(market, code, board);
            // The comparison goes through std::string because comparing the char pointers would
            // compare addresses and not text.
            if (std::string(code) == "ANTM" && std::string(board) == "TN")
            {
                EXPECT_EQ(traded, 0.0);
                continue;
            }
            // The wait above gives up after 2000 ticks, so a board that never traded fails here.
            ASSERT_GT(traded, 0.0) << code << "." << board;
            double booked = 0;
            for (const BookLevelRecord& level : market.TradeBook(code, board))
            {
                EXPECT_EQ(level.Board, board);
                booked += level.Volume;
            }
            EXPECT_EQ(booked, traded) << code << "." << board;
            double bought = 0;
            double sold = 0;
            for (const SummaryRecord& row : market.StockSummary(code, board))
            {
                bought += row.DomesticBuy.Volume + row.ForeignBuy.Volume;
                sold += row.DomesticSell.Volume + row.ForeignSell.Volume;
            }
            EXPECT_EQ(bought, traded) << code << "." << board;
            EXPECT_EQ(sold, traded) << code << "." << board;
            // Asked for by name, ANTM's negotiated quote exists although its listing does not name
            // that board; the request for all quotes further down leaves it out.
            const std::vector<QuoteRecord> quote = market.Quotes(code, board);
            ASSERT_EQ(quote.size(), 1U) << code << "." << board;
            EXPECT_EQ(quote[0].Board, board);
            EXPECT_EQ(quote[0].Volume, traded);
        }
    EXPECT_TRUE(market.Quotes("ANTM", "TN").empty());

    // The cash book never crosses: levels that left it are sent empty, not dropped.
    float bestBid = 0;
    float bestOffer = 1e9F;
    std::size_t emptied = 0;
    for (const BookLevelRecord& level : market.OrderBook("TLKM", "TN"))
    {
        if (level.Volume == 0)
            ++emptied;
        else if (level.Side == 'B')
            bestBid = std::max(bestBid, level.Price);
        else
            bestOffer = std::min(bestOffer, level.Price);
    }
    EXPECT_LT(bestBid, bestOffer);
    EXPECT_GT(emptied, 0U);

    // All quotes: each stock on the regular board, TLKM also on the boards it is listed on.
    std::vector<std::string> keys;
    for (const QuoteRecord& q : market.Quotes("", ""))
        keys.push_back(q.Code + "." + q.Board);
    // ANTM comes before TLKM although it was listed second. Within TLKM the regular board leads
    // and the others follow in the order its listing names them.
    EXPECT_EQ(keys, (std::vector<std::string>{"ANTM.RG", "TLKM.RG", "TLKM.TN", "TLKM.NG"}));
}
} // namespace sim_market_boards_test
