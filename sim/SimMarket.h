#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stream/BookLevelRecord.h"
#include "stream/BrokerQuoteRecord.h"
#include "stream/CurrencyRecord.h"
#include "stream/EtfNavRecord.h"
#include "stream/EtfOrderRecord.h"
#include "stream/ExchangeNoticeRecord.h"
#include "stream/IndexRecord.h"
#include "stream/IndicativePriceRecord.h"
#include "stream/NegotiatedOrderRecord.h"
#include "stream/NegotiatedRemovalRecord.h"
#include "stream/NewsRecord.h"
#include "stream/OrderQueueRecord.h"
#include "stream/QuoteRecord.h"
#include "stream/SummaryRecord.h"
#include "stream/TradeRecord.h"
#include "stream/WorldIndexRecord.h"

/// The simulated exchange's trading day, as the stream server shows it.
///
/// Each tick moves every stock's price by at most one step of the exchange's
/// bands (within 7 % of its previous price) and makes a few trades at it
/// between the listed brokers. Each stock keeps an order book on its regular
/// board -- five bid levels from the last price down and five offer levels
/// above it, each a queue of single orders -- a book of what traded at each
/// price, the day's trades, each broker's buying and selling, and a few
/// advertisements on the negotiated board. ETFs have a net-asset-value
/// ladder that follows a moving price, and every customer a small tree of
/// ETF orders that fills over the day. Now and then the exchange suspends a
/// stock and activates it again.
///
/// Beside the stocks the market has its indices, which follow their members'
/// prices weighted by market value, other markets' indices and exchange
/// rates, which wander a little on every tick, and a list of news headlines,
/// of which one is published now and then. Now and then a negotiated
/// advertisement is taken by another broker: a trade on the negotiated board.
///
/// Volumes are lots of 100 shares (the order queue counts shares), values
/// rupiah. Deterministic for one seed. Every call is thread-safe.
class SimMarket
{
public:
    struct Listing
    {
        std::string Code;
        int Previous = 0; ///< rupiah
        /// Weighs the stock in its indices by market value (1 share when 0).
        std::int64_t TotalShares = 0;
        /// The boards it is listed on besides "RG": "TN" opens its cash market,
        /// "NG" shows its negotiated deals among all quotes.
        std::vector<std::string> Boards = {};
    };
    /// The exchange's price step at a price in rupiah (at least 1).
    using PriceSteps = std::function<int(int price)>;

    struct IndexListing
    {
        std::string Code;
        double Previous = 0;
        /// Stock codes; none for every stock.
        std::vector<std::string> Members;
    };
    struct WorldIndexListing
    {
        std::string Code;
        std::string Region;
        double Previous = 0;
    };
    struct RateListing
    {
        std::string Code;
        std::string Base; ///< the currency the rate is in
        double Rate = 0;
    };
    struct Headline
    {
        std::string Source;
        std::string Title;
    };
    /// The market-wide picture beside the stocks; every part may be empty.
    struct MarketWide
    {
        std::vector<IndexListing> Indices;
        std::vector<WorldIndexListing> WorldIndices;
        std::vector<RateListing> Rates;
        /// Published in turn, the first few at once, starting over at the end.
        std::vector<Headline> Headlines;
    };

    /// Throws std::invalid_argument with no stock, fewer than two brokers or
    /// a previous price below 50 or off the steps.
    SimMarket(const std::vector<Listing>& stocks, PriceSteps priceStep, std::vector<std::string> brokers,
              std::vector<std::string> etfs, std::uint32_t seed, MarketWide wide = {});

    /// The next moment of the day.
    void Tick();

    std::vector<std::string> StockCodes() const;
    int LastPrice(const std::string& code) const;

    // What a subscriber of each topic is sent; nothing for a code the market
    // does not list. Books and summaries are sent whole: a level or a row
    // that emptied is sent with zeros, so that a subscriber never keeps it.

    // Boards: "RG" for every stock, "TN" (the cash market) for a stock listed
    // there, "NG" (the negotiated deals) for every stock.

    /// Levels on "RG" and "TN" (where listed): bids 'B' and offers 'O'.
    std::vector<BookLevelRecord> OrderBook(const std::string& code, const std::string& board) const;
    /// Lots and trades per price on one board.
    std::vector<BookLevelRecord> TradeBook(const std::string& code, const std::string& board) const;
    /// One row per broker that traded the stock on the board.
    std::vector<SummaryRecord> StockSummary(const std::string& code, const std::string& board) const;
    /// One row per stock the broker traded.
    std::vector<SummaryRecord> BrokerSummary(const std::string& broker, const std::string& board) const;
    /// The stock's trades numbered above `after`, oldest first (the day's
    /// last 500 at most).
    std::vector<TradeRecord> Trades(const std::string& code, std::int64_t after) const;
    /// The broker's trades numbered above `after`: those it bought, those it sold.
    std::vector<TradeRecord> BrokerBuys(const std::string& broker, std::int64_t after) const;
    std::vector<TradeRecord> BrokerSells(const std::string& broker, std::int64_t after) const;
    /// The orders at one price and side ('B' or 'O') in arrival order: those
    /// queued ("Q"), and for a few ticks those traded out ("D") or withdrawn ("C").
    std::vector<OrderQueueRecord> OrderQueue(const std::string& code, const std::string& board, char side,
                                             float price) const;

    /// The negotiated board's advertisements of a stock: the live ones, and
    /// the withdrawal of every side withdrawn.
    struct Negotiated
    {
        std::vector<NegotiatedOrderRecord> Bids;
        std::vector<NegotiatedOrderRecord> Offers;
        std::vector<NegotiatedRemovalRecord> Removals;
    };
    Negotiated NegotiatedBook(const std::string& code) const;

    /// The detail text of a queued order's exchange number: its queue's key.
    std::optional<std::string> OrderDetail(std::uint64_t orderNumber) const;

    std::vector<EtfNavRecord> EtfNav(const std::string& etf) const;
    /// The customer's demo tree (a primary order, its batch and the shares
    /// the batch buys) and every order the customer placed, each as a tree
    /// of its own.
    std::vector<EtfOrderRecord> EtfOrders(const std::string& customerId) const;

    /// A primary ETF order the broker took from a customer. The exchange
    /// takes placed orders in at the day's end: until then they and their
    /// batch and shares stay open, nothing traded, unless withdrawn.
    struct PlacedEtfOrder
    {
        std::string Id;
        std::string Etf;
        std::uint8_t Side = 0; ///< 0 creation (buy), 1 redemption (sell)
        std::int64_t Units = 0;
        double NavLimit = 0; ///< 0: none
        bool Withdrawn = false;
        std::string InputUser;
        std::int32_t Date = 0; ///< yyyymmdd
        std::int32_t Time = 0; ///< hhmmss
    };
    /// Where EtfOrders finds a customer's placed orders; called without the
    /// market's lock, from any thread.
    using PlacedEtfOrders = std::function<std::vector<PlacedEtfOrder>(const std::string& customerId)>;
    void SetPlacedEtfOrders(PlacedEtfOrders source);

    /// The last notice of the exchange; none before the first.
    std::optional<ExchangeNoticeRecord> LastNotice() const;

    /// The quotes of one stock on a board ("RG", "TN" where listed, "NG"),
    /// or for an empty code every stock's on "RG" and on each board its
    /// listing names. Prices before the board's first trade are 0 but for
    /// the previous price and the best bid and offer.
    std::vector<QuoteRecord> Quotes(const std::string& code, const std::string& board) const;
    /// The price the regular board would match at now and what is bid and
    /// offered around it, in shares; the same choice of stocks as Quotes.
    std::vector<IndicativePriceRecord> IndicativePrices(const std::string& code,
                                                        const std::string& board) const;
    /// Every stock's trades on every board numbered above `after`, oldest
    /// first (the day's last 1000 at most).
    std::vector<TradeRecord> RunningTrades(std::int64_t after) const;
    std::vector<IndexRecord> Indices() const;
    /// Each broker's buying and selling over every stock, one record per board it traded on.
    std::vector<BrokerQuoteRecord> BrokerQuotes() const;
    std::vector<WorldIndexRecord> WorldIndices() const;
    std::vector<CurrencyRecord> Rates() const;
    /// The headlines published so far numbered above `after`, oldest first.
    std::vector<NewsRecord> News(std::int32_t after) const;

private:
    struct QueuedOrder
    {
        std::int64_t Number = 0;
        std::string Time;
        std::int64_t Lots = 0;
        std::int64_t TradedLots = 0;
        /// 'Q' queued, 'D' traded out, 'C' withdrawn (or amended away).
        char Status = 'Q';
        /// The tick it left the queue: it stays listed a few ticks more.
        int LeftAt = 0;
        /// Lots still waiting at the level; 0 once it left.
        std::int64_t Open() const { return Status == 'Q' ? Lots - TradedLots : 0; }
    };
    using Level = std::vector<QueuedOrder>;
    /// Orders of the level still queued.
    static std::size_t Queued(const Level& level);
    /// The order leaves its queue with `status`, kept listed a while.
    void Leave(QueuedOrder& order, char status) const;
    /// Forgets the orders that left the level long enough ago.
    void Prune(Level& level) const;
    struct Advert
    {
        std::int64_t Number = 0;
        char Side = 'B';
        std::string Broker;
        int Price = 0;
        double Lots = 0;
        bool Live = true;
    };
    struct TradedAt
    {
        double Lots = 0;
        int Frequency = 0;
    };
    /// A day's trading: first, highest, lowest and last trade prices (0
    /// before the first), lots, rupiah and trades.
    struct DayTotals
    {
        int Open = 0;
        int High = 0;
        int Low = 0;
        int Last = 0;
        double LastLots = 0;
        double Lots = 0;
        double Value = 0;
        int Frequency = 0;
    };
    /// A board's trading beside the regular one: the cash market's or the negotiated deals'.
    struct BoardTrading
    {
        DayTotals Day;
        std::map<int, TradedAt> Traded;
        std::map<std::string, SummaryRecord> ByBroker;
        /// The cash market's book; the negotiated board has none.
        std::map<int, Level> Bids;
        std::map<int, Level> Offers;
    };
    struct Stock
    {
        std::string Code;
        /// Listed on the cash market ("TN"); its negotiated deals show among all quotes ("NG").
        bool Cash = false;
        bool NegotiatedListed = false;
        int Previous = 0;
        int Last = 0;
        std::int64_t TotalShares = 0;
        /// The regular board's trading.
        DayTotals Day;
        /// Every price that was ever a level; an emptied level has no orders.
        std::map<int, Level> Bids;
        std::map<int, Level> Offers;
        std::map<int, TradedAt> Traded;
        std::deque<TradeRecord> Trades;
        /// Each broker's trading in the stock.
        std::map<std::string, SummaryRecord> ByBroker;
        std::vector<Advert> Adverts;
        /// "TN" and "NG", once traded or (TN) listed.
        std::map<std::string, BoardTrading> Boards;
    };
    struct Etf
    {
        std::string Code;
        double Nav = 0;
    };
    /// A value that moves through the day from its previous close: an index's.
    struct Moving
    {
        double Previous = 0;
        double Open = 0;
        double High = 0;
        double Low = 0;
        double Last = 0;

        explicit Moving(double previous = 0);
        void MoveTo(double value);
    };
    struct Index
    {
        std::string Code;
        Moving Value;
        std::vector<std::string> Members;
        /// The members' market value at the previous prices.
        double BaseValue = 0;
    };
    struct WorldIndex
    {
        WorldIndexListing Listing;
        Moving Value;
        double Volume = 0;
        std::string Updated;
    };
    struct Rate
    {
        RateListing Listing;
        double Last = 0;
    };

    int StepUp(int price) const { return price + m_PriceStep(price); }
    int StepDown(int price) const { return price - m_PriceStep(price - 1); }
    int Random(int low, int high);
    bool Chance(double probability);
    std::string Now() const;

    void MovePrice(Stock& stock);
    void Trade(Stock& stock);
    void RefreshBook(Stock& stock);
    void RefreshLevel(Level& level, bool wanted);
    void RefreshAdverts(Stock& stock);
    /// The cash market of a stock listed on it: a small book near the
    /// regular price and now and then a trade at its best bid.
    void CashMarket(Stock& stock);
    void RefreshCashBook(Stock& stock);
    /// Adds a trade on another board to that board's day, prices and brokers.
    static void RecordOnBoard(BoardTrading& board, const TradeRecord& trade);
    /// The board's trading of a stock: "RG" none (it is the stock's own), else null when it has none.
    const BoardTrading* BoardOf(const Stock& stock, const std::string& board) const;
    QuoteRecord QuoteOf(const Stock& stock, const std::string& board) const;
    void MaybeNotice();
    /// Now and then another broker takes one of the stock's live advertisements.
    void MaybeNegotiatedDeal(Stock& stock);
    /// The next trade number in the stock at a price, on a board; the caller names the parties.
    TradeRecord NewTrade(const Stock& stock, const std::string& board, int price, double lots);
    void RecordTrade(Stock& stock, const TradeRecord& trade);
    void MoveMarketWide();
    void PublishHeadline();
    double MemberValue(const Index& index, bool atLast) const;
    const Stock* Find(const std::string& code) const;
    /// The stocks Quotes and IndicativePrices cover.
    std::vector<const Stock*> Covered(const std::string& code, const std::string& board) const;

    mutable std::mutex m_Mutex;
    std::mt19937 m_Random;
    /// The cash market draws its own numbers, so the regular board's day is
    /// the same whichever stocks are listed there.
    std::mt19937 m_CashRandom;
    PriceSteps m_PriceStep;
    std::vector<std::string> m_Brokers;
    std::map<std::string, Stock> m_Stocks;
    std::vector<Etf> m_Etfs;
    PlacedEtfOrders m_PlacedEtfOrders;
    std::int64_t m_TradeSeq = 0;
    std::int64_t m_OrderSeq = 0;
    int m_Ticks = 0;
    std::optional<ExchangeNoticeRecord> m_Notice;
    std::string m_SuspendedCode;
    std::deque<TradeRecord> m_RunningTrades;
    /// Each broker's trading on the negotiated board, kept as a broker summary row.
    std::map<std::string, SummaryRecord> m_Negotiated;
    std::vector<Index> m_Indices;
    std::vector<WorldIndex> m_WorldIndices;
    std::vector<Rate> m_Rates;
    std::vector<Headline> m_Headlines;
    std::vector<NewsRecord> m_News;
};
