/*
 * Simulates a stock exchange that moves one step per Tick(): prices walk at random, trades eat
 * into the order books, and advertisements, ETF values, indices, rates, notices and headlines
 * follow. Tick() and the queries take m_Mutex, and the queries return copies as records; the
 * private helpers expect the mutex to be held already and must not lock it again. Trades of all
 * boards draw their numbers from one rising sequence, so a client can ask for what came after the
 * last number it saw. The regular board's state sits directly in a stock, that of the cash ("TN")
 * and negotiated ("NG") boards in its Boards.
 */
#include "sim/SimMarket.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "sim/SimClock.h"

namespace
{
// Levels kept filled on each side of the regular book. Prices that fall outside stay in the maps
// and run empty, so a book can list more levels than this.
constexpr int BookDepth = 5;
// Kept per stock, over all its boards. A client that falls further behind than this misses the
// trades in between.
constexpr std::size_t TradesKept = 500;
constexpr std::size_t AdvertsKept = 8;
/// The exchange rejects prices more than this far from the previous price.
constexpr double PriceBand = 0.07;
// Listings below this price are refused, price moves below it are dropped, and bid levels end
// here.
constexpr int LowestPrice = 50;
constexpr int SharesPerLot = 100;
// Notices alternate between a suspension and its lifting, so a suspension lasts this many ticks.
constexpr int TicksBetweenNotices = 20;
/// How long an order that left its queue (traded out, withdrawn) is still listed there.
constexpr int GoneOrderTicks = 5;
constexpr std::int64_t FirstOrderNumber = 1'000'000'000;
// Orders and advertisements share m_OrderSeq; the separate starting points keep their numbers in
// different ranges.
constexpr std::int64_t FirstAdvertNumber = 2'000'000'000;
constexpr std::int64_t EtfUnitSize = 100'000;
constexpr std::int64_t EtfCashPerUnit = 1'500'000;
constexpr int EtfRungs = 5;
constexpr double EtfSpreadPercent = 0.2;
// One list for all stocks and boards together, unlike TradesKept.
constexpr std::size_t RunningTradesKept = 1000;
/// How likely a stock's live advertisement is taken on a tick.
constexpr double NegotiatedDealChance = 0.03;
/// The cash market: levels on each side, and how likely a trade is on a tick.
constexpr int CashBookDepth = 3;
constexpr double CashTradeChance = 0.3;
/// A world index moves this much at most on a tick, a rate this much.
constexpr double WorldIndexMove = 0.0008;
constexpr double RateMove = 0.0003;
/// Half the spread between a rate's bid and ask.
constexpr double RateHalfSpread = 0.0005;
constexpr std::size_t HeadlinesAtStart = 3;
constexpr double HeadlineChance = 0.05;

std::tm LocalNow()
{
    const std::tm local = SimExchangeNow();
    return local;
}

// Adds one trade to a side. The value is in money, not lots: 3 lots at 1,250 add 3 * 100 * 1,250 =
// 375,000.
void AddSide(SummaryRecord::Side& side, double lots, int price)
{
    side.Frequency += 1;
    side.Volume += lots;
    side.Value += lots * SharesPerLot * price;
}

/// A buyer's or seller's side of a trade in a broker's summary row.
void AddToSummary(SummaryRecord& row, const TradeRecord& trade, bool buying)
{
    row.BrokerCode = buying ? trade.Buyer : trade.Seller;
    row.Board = trade.Board;
    // Any investor type other than 'D' is counted as foreign.
    const bool domestic = (buying ? trade.BuyerType : trade.SellerType) == 'D';
    SummaryRecord::Side& side = buying ? (domestic ? row.DomesticBuy : row.ForeignBuy)
                                       : (domestic ? row.DomesticSell : row.ForeignSell);
    AddSide(side, trade.Volume, static_cast<int>(trade.Price));
}

std::string DateAndTime()
{
    const std::tm local = LocalNow();
    char text[24];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

/// The records numbered above `after` (by `number`), in their order.
template <typename Records, typename Number>
auto NumberedAfter(const Records& records, std::int64_t after, Number number)
{
    std::vector<typename Records::value_type> later;
    for (const auto& record : records)
        if (number(record) > after)
            later.push_back(record);
    return later;
}

std::int64_t TradeNumber(const TradeRecord& trade)
{
    return trade.TradeNumber;
}

/// Two decimals, as the exchange publishes its index levels.
float Published(double level)
{
    // For example 7123.456 becomes 712345.6, rounds to 712346 and is published as 7123.46.
    return static_cast<float>(std::round(level * 100) / 100);
}

void Add(QuoteRecord::Side& total, const SummaryRecord::Side& side)
{
    total.Volume += side.Volume;
    total.Value += side.Value;
    total.Frequency += side.Frequency;
}

/// The best price of one side of a book with orders at it, and the lots
/// there; 0 and 0 when no level has orders.
template <typename Book>
std::pair<int, double> Best(const Book& book, bool highest)
{
    // Taking the iterators as arguments lets one loop walk the book in either direction. The maps
    // are sorted by price, so the first level with open lots is the best one, and emptied levels
    // before it are passed over.
    const auto pick = [](auto first, auto last) -> std::pair<int, double>
    {
        for (auto it = first; it != last; ++it)
        {
            double lots = 0;
            for (const auto& order : it->second)
                lots += static_cast<double>(order.Open());
            if (lots > 0)
                return {it->first, lots};
        }
        return {0, 0.0};
    };
    // The best bid is the highest price, the best offer the lowest.
    return highest ? pick(book.rbegin(), book.rend()) : pick(book.begin(), book.end());
}
} // namespace

// All levels start at the previous close, so MoveTo() has a real high and low to compare with from
// its first call.
SimMarket::Moving::Moving(double previous)
    : Previous(previous), Open(previous), High(previous), Low(previous), Last(previous)
{
}

void SimMarket::Moving::MoveTo(double value)
{
    Last = value;
    High = std::max(High, value);
    Low = std::min(Low, value);
}

// Builds the stocks first, since the indices are weighed by them, and fills books, advertisements
// and the first headlines so that queries have data before the first tick. The cash board has its
// own generator, seeded one higher, so its draws do not shift the sequence the rest of the market
// gets from m_Random. Invalid listings throw std::invalid_argument.
SimMarket::SimMarket(const std::vector<Listing>& stocks, PriceSteps priceStep,
                     std::vector<std::string> brokers, std::vector<std::string> etfs, std::uint32_t seed,
                     MarketWide wide)
    : m_Random(seed), m_CashRandom(seed + 1), m_PriceStep(std::move(priceStep)), m_Brokers(std::move(brokers))
{
    // Two brokers are the least a trade needs: sellers are drawn from one broker fewer than there
    // are, and MaybeNegotiatedDeal() draws until it meets a second one.
    if (stocks.empty() || m_Brokers.size() < 2)
        throw std::invalid_argument("the market needs stocks and at least two brokers");
    for (const Listing& listing : stocks)
    {
        // A start off the price steps would put the whole book off them, as its levels are reached
        // by stepping from the last price.
        if (listing.Previous < LowestPrice || listing.Previous % m_PriceStep(listing.Previous) != 0)
            throw std::invalid_argument("price of " + listing.Code + " is below " +
                                        std::to_string(LowestPrice) + " or off the steps");
        Stock& stock = m_Stocks[listing.Code];
        stock.Code = listing.Code;
        stock.Previous = listing.Previous;
        stock.Last = listing.Previous;
        stock.TotalShares = listing.TotalShares;
        for (const std::string& board : listing.Boards)
        {
            // Once a board has matched, the flag stays set for the boards that follow in the list.
            stock.Cash = stock.Cash || board == "TN";
            stock.NegotiatedListed = stock.NegotiatedListed || board == "NG";
        }
        // Needs the flags from the loop above and the last price set before it.
        if (stock.Cash)
            RefreshCashBook(stock);
        RefreshBook(stock);
        // RefreshAdverts() adds one for certain while there are fewer than two, so two calls leave
        // each stock with two advertisements.
        for (int i = 0; i < 2; ++i)
            RefreshAdverts(stock);
    }
    for (const std::string& code : etfs)
        m_Etfs.push_back({code, static_cast<double>(Random(400, 1200))});

    for (IndexListing& listing : wide.Indices)
    {
        Index index{listing.Code, Moving(listing.Previous), std::move(listing.Members), 0};
        // An index listed without members covers the whole market, which is why the stocks must be
        // in place by now.
        if (index.Members.empty())
            for (const auto& [code, stock] : m_Stocks)
                index.Members.push_back(code);
        // The members' worth at their previous prices; MoveMarketWide() measures each later value
        // against it.
        index.BaseValue = MemberValue(index, false);
        m_Indices.push_back(std::move(index));
    }
    for (const WorldIndexListing& listing : wide.WorldIndices)
        m_WorldIndices.push_back({listing, Moving(listing.Previous), 0, DateAndTime()});
    for (const RateListing& listing : wide.Rates)
        m_Rates.push_back({listing, listing.Rate});
    // Must come before the loop below, since PublishHeadline() reads from m_Headlines.
    m_Headlines = std::move(wide.Headlines);
    for (std::size_t i = 0; i < HeadlinesAtStart && i < m_Headlines.size(); ++i)
        PublishHeadline();
}

// Both ends are included, and low must not exceed high. Index draws therefore pass size - 1.
int SimMarket::Random(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_Random);
}

bool SimMarket::Chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_Random);
}

std::string SimMarket::Now() const
{
    const std::tm local = LocalNow();
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// Moves the whole market one step. For each stock the price moves first, trades happen at the new
// price, and the book is then rebuilt around it; a different order would leave the book centred on
// an old price.
void SimMarket::Tick()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Counted first, because orders leaving a queue in this tick are stamped with this number and
    // aged by it.
    ++m_Ticks;
    for (auto& [code, stock] : m_Stocks)
    {
        MovePrice(stock);
        for (int n = Random(0, 2); n > 0; --n)
            Trade(stock);
        RefreshBook(stock);
        RefreshAdverts(stock);
        MaybeNegotiatedDeal(stock);
        if (stock.Cash)
            CashMarket(stock);
    }
    // Each step multiplies the last value by up to 0.2 percent more or less, so the changes build
    // up without a band.
    for (Etf& etf : m_Etfs)
        etf.Nav *= 1.0 + std::uniform_real_distribution<double>(-0.002, 0.002)(m_Random);
    if (m_Ticks % TicksBetweenNotices == 0)
        MaybeNotice();
    // After the stocks, so that the indices show this tick's prices.
    MoveMarketWide();
    if (Chance(HeadlineChance))
        PublishHeadline();
}

// Fills in what all boards have in common. Buyer, seller, their types and the trade type are left
// to the caller, and the trade counts nowhere until RecordTrade().
TradeRecord SimMarket::NewTrade(const Stock& stock, const std::string& board, int price, double lots)
{
    TradeRecord trade;
    trade.TradeNumber = ++m_TradeSeq;
    trade.TradeTime = Now();
    trade.Board = board;
    trade.Code = stock.Code;
    trade.Previous = static_cast<float>(stock.Previous);
    trade.Price = static_cast<float>(price);
    trade.Volume = lots;
    return trade;
}

// Puts a trade of any board into both the stock's list and the market's. Each drops its oldest
// entry on its own, so a quiet stock's list can reach further back than the running trades.
void SimMarket::RecordTrade(Stock& stock, const TradeRecord& trade)
{
    stock.Trades.push_back(trade);
    if (stock.Trades.size() > TradesKept)
        stock.Trades.pop_front();
    m_RunningTrades.push_back(trade);
    if (m_RunningTrades.size() > RunningTradesKept)
        m_RunningTrades.pop_front();
}

// Turns one live advertisement, now and then, into a trade of its full size at its advertised
// price. The deal counts on the "NG" board and in m_Negotiated; the stock's last price and its
// regular day totals stay as they were.
void SimMarket::MaybeNegotiatedDeal(Stock& stock)
{
    // The pointers stay valid because nothing here adds or erases advertisements.
    std::vector<Advert*> live;
    for (Advert& advert : stock.Adverts)
        if (advert.Live)
            live.push_back(&advert);
    if (live.empty() || !Chance(NegotiatedDealChance))
        return;
    Advert& advert = *live[static_cast<std::size_t>(Random(0, static_cast<int>(live.size()) - 1))];
    // Starting with the advertiser itself forces at least one draw; the loop goes on until another
    // broker comes up.
    std::string counterparty = advert.Broker;
    while (counterparty == advert.Broker)
        counterparty = m_Brokers[static_cast<std::size_t>(Random(0, static_cast<int>(m_Brokers.size()) - 1))];

    TradeRecord trade = NewTrade(stock, "NG", advert.Price, advert.Lots);
    // A bid's broker buys from the one who takes it; an offer's sells.
    trade.Buyer = advert.Side == 'B' ? advert.Broker : counterparty;
    trade.Seller = advert.Side == 'B' ? counterparty : advert.Broker;
    trade.BuyerType = Chance(0.5) ? 'D' : 'F';
    trade.SellerType = Chance(0.5) ? 'D' : 'F';
    trade.TradeType = 'N';
    RecordTrade(stock, trade);
    // The first deal creates the board's entry; until then BoardOf() answers with an empty board.
    RecordOnBoard(stock.Boards["NG"], trade);
    // Totals over all stocks, from which BrokerQuotes() makes its "NG" rows.
    AddToSummary(m_Negotiated[trade.Buyer], trade, true);
    AddToSummary(m_Negotiated[trade.Seller], trade, false);
    // A taken advertisement is not live any more, so NegotiatedBook() reports it as a removal and
    // it cannot be dealt twice.
    advert.Live = false;
}

// Keeps the cash board's book in place around the regular last price, with its best bid one step
// below and its best offer one step above.
void SimMarket::RefreshCashBook(Stock& stock)
{
    BoardTrading& cash = stock.Boards["TN"];
    const auto draw = [this](int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_CashRandom);
    };
    // A few orders a step or two around the regular price, refreshed each tick.
    const int bid = StepDown(stock.Last);
    const int offer = StepUp(stock.Last);
    // Steps outwards from the best price and collects the levels that should hold orders. Near
    // LowestPrice the bid side can end up with fewer than CashBookDepth.
    const auto refresh = [&](std::map<int, Level>& side, int from, bool down)
    {
        std::vector<int> wanted;
        for (int price = from; static_cast<int>(wanted.size()) < CashBookDepth && price >= LowestPrice;
             price = down ? StepDown(price) : StepUp(price))
            wanted.push_back(price);
        // A level that left the book stays, empty, so that it is sent with zeros.
        for (auto& [price, level] : side)
        {
            Prune(level);
            if (std::find(wanted.begin(), wanted.end(), price) == wanted.end())
                for (QueuedOrder& order : level)
                    Leave(order, 'C');
        }
        for (const int price : wanted)
        {
            // Indexing creates a level that the book did not have yet.
            Level& level = side[price];
            // A level is refilled when nothing is queued there any more, with one order of up to
            // 60 lots; a partly traded order is left to run out first.
            if (Queued(level) == 0)
                level.push_back({FirstOrderNumber + ++m_OrderSeq, Now(), draw(1, 60), 0});
        }
    };
    refresh(cash.Bids, bid, true);
    refresh(cash.Offers, offer, false);
}

// Refreshes the cash book and, in about three ticks of ten, lets one trade hit its best bid.
// Prices here follow the regular board, but a cash trade never moves stock.Last.
void SimMarket::CashMarket(Stock& stock)
{
    RefreshCashBook(stock);
    BoardTrading& cash = stock.Boards["TN"];
    const auto draw = [this](int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_CashRandom);
    };
    // Walks from the highest bid down, past levels that hold nothing but orders already gone.
    const auto best = std::find_if(cash.Bids.rbegin(), cash.Bids.rend(),
                                   [](const auto& level) { return Queued(level.second) > 0; });
    // The draw comes first in the condition, so it is made whether or not there is a bid to hit.
    if (!std::bernoulli_distribution(CashTradeChance)(m_CashRandom) || best == cash.Bids.rend())
        return;

    // A seller takes the best bid's oldest order.
    QueuedOrder& order = *std::find_if(best->second.begin(), best->second.end(),
                                       [](const QueuedOrder& queued) { return queued.Status == 'Q'; });
    // The trade cannot exceed the order it hits: with 12 lots open and a draw of 20, it is for 12.
    const double lots = static_cast<double>(std::min<std::int64_t>(order.Open(), draw(1, 20)));
    const std::size_t buyer = static_cast<std::size_t>(draw(0, static_cast<int>(m_Brokers.size()) - 1));
    // Drawing from one broker fewer and stepping over the buyer gives a different seller without
    // drawing again. With four brokers and buyer 2, a draw of 1 stays 1 and a draw of 2 becomes 3.
    std::size_t seller = static_cast<std::size_t>(draw(0, static_cast<int>(m_Brokers.size()) - 2));
    if (seller >= buyer)
        ++seller;
    TradeRecord trade = NewTrade(stock, "TN", best->first, lots);
    trade.Buyer = m_Brokers[buyer];
    trade.Seller = m_Brokers[seller];
    // Seven of the ten values, 0 to 6, make the party domestic.
    trade.BuyerType = draw(0, 9) < 7 ? 'D' : 'F';
    trade.SellerType = draw(0, 9) < 7 ? 'D' : 'F';
    trade.TradeType = 'T';
    RecordTrade(stock, trade);
    // The day totals go to the cash board, not to stock.Day, which is for the regular board.
    RecordOnBoard(cash, trade);
    order.TradedLots += static_cast<std::int64_t>(lots);
    if (order.TradedLots >= order.Lots)
        Leave(order, 'D');
}

// Adds a trade to a board's day totals, its volume by price and the rows of both brokers. Trade()
// does the same for the regular board on the stock's own fields, so a change to one is usually
// needed in both.
void SimMarket::RecordOnBoard(BoardTrading& board, const TradeRecord& trade)
{
    const int price = static_cast<int>(trade.Price);
    DayTotals& day = board.Day;
    // Zero stands for no trade yet. The low needs the same test as the open, or the minimum would
    // stay at 0 for the whole day.
    day.Open = day.Open == 0 ? price : day.Open;
    day.High = std::max(day.High, price);
    day.Low = day.Low == 0 ? price : std::min(day.Low, price);
    day.Last = price;
    day.LastLots = trade.Volume;
    day.Lots += trade.Volume;
    day.Value += trade.Volume * SharesPerLot * price;
    day.Frequency += 1;
    TradedAt& traded = board.Traded[price];
    traded.Lots += trade.Volume;
    traded.Frequency += 1;
    // The trade enters two rows, once as the buyer's purchase and once as the seller's sale.
    for (const bool buying : {true, false})
    {
        SummaryRecord& row = board.ByBroker[buying ? trade.Buyer : trade.Seller];
        row.StockCode = trade.Code;
        AddToSummary(row, trade, buying);
    }
}

// Finds the state of the cash or negotiated board. A null result means that the stock does not
// have the board, or that the name is neither of the two; "RG" gives null as well, so callers must
// test for it themselves.
const SimMarket::BoardTrading* SimMarket::BoardOf(const Stock& stock, const std::string& board) const
{
    if (board == "TN" && !stock.Cash)
        return nullptr;
    if (board != "TN" && board != "NG")
        return nullptr;
    // Static, because a pointer to it is returned. It stands in for a board the stock may trade on
    // but has no entry for yet.
    static const BoardTrading untraded;
    const auto it = stock.Boards.find(board);
    return it == stock.Boards.end() ? &untraded : &it->second;
}

// Adds up the members' prices weighted by their share counts, at the last or the previous price. A
// stock without a share count weighs as one share, and codes that are not listed add nothing.
double SimMarket::MemberValue(const Index& index, bool atLast) const
{
    double value = 0;
    for (const std::string& code : index.Members)
        if (const Stock* stock = Find(code))
            value += static_cast<double>(std::max<std::int64_t>(1, stock->TotalShares)) *
                     (atLast ? stock->Last : stock->Previous);
    return value;
}

void SimMarket::MoveMarketWide()
{
    // The level is the previous one scaled by the members' worth: from 7,000, a rise of that worth
    // from 200 to 202 gives 7,000 * 202 / 200 = 7,070. An index whose members are all unknown has
    // a base of 0 and is skipped, which avoids dividing by zero.
    for (Index& index : m_Indices)
        if (index.BaseValue > 0)
            index.Value.MoveTo(index.Value.Previous * MemberValue(index, true) / index.BaseValue);
    const std::string now = DateAndTime();
    for (WorldIndex& index : m_WorldIndices)
    {
        // Each step starts from the last value, not the previous close, so the index can drift
        // away over many ticks.
        index.Value.MoveTo(index.Value.Last * (1.0 + std::uniform_real_distribution<double>(
                                                         -WorldIndexMove, WorldIndexMove)(m_Random)));
        index.Volume += Random(1'000, 90'000);
        index.Updated = now;
    }
    for (Rate& rate : m_Rates)
        rate.Last *= 1.0 + std::uniform_real_distribution<double>(-RateMove, RateMove)(m_Random);
}

// Publishes the next prepared headline and starts over at the end of the list: with 8 of them, the
// ninth item repeats the first under sequence number 9. Both the choice and the number come from
// the size of m_News, so removing old items would repeat numbers.
void SimMarket::PublishHeadline()
{
    if (m_Headlines.empty())
        return;
    const Headline& headline = m_Headlines[m_News.size() % m_Headlines.size()];
    m_News.push_back(
        {static_cast<std::int32_t>(m_News.size() + 1), DateAndTime(), headline.Source, headline.Title});
}

void SimMarket::MovePrice(Stock& stock)
{
    // Of four equally likely draws, 0 steps down, 3 steps up, and 1 and 2 leave the price alone.
    const int move = Random(0, 3);
    const int price = move == 0 ? StepDown(stock.Last) : move == 3 ? StepUp(stock.Last) : stock.Last;
    // A step out of bounds is dropped rather than clipped. With a previous price of 1,000 the last
    // price stays between 930 and 1,070.
    if (price >= LowestPrice && std::abs(price - stock.Previous) <= stock.Previous * PriceBand)
        stock.Last = price;
}

// Makes one trade on the regular board at the last price: two different brokers, the trade lists,
// the day totals, the bid queue, the volume by price and both brokers' rows all have to agree on
// it.
void SimMarket::Trade(Stock& stock)
{
    const std::size_t buyerIndex =
        static_cast<std::size_t>(Random(0, static_cast<int>(m_Brokers.size()) - 1));
    // Drawn as in CashMarket(), so that the seller differs from the buyer by index.
    std::size_t sellerIndex = static_cast<std::size_t>(Random(0, static_cast<int>(m_Brokers.size()) - 2));
    if (sellerIndex >= buyerIndex)
        ++sellerIndex;
    const double lots = Random(1, 50);

    TradeRecord trade = NewTrade(stock, "RG", stock.Last, lots);
    trade.Buyer = m_Brokers[buyerIndex];
    trade.BuyerType = Chance(0.7) ? 'D' : 'F';
    trade.Seller = m_Brokers[sellerIndex];
    trade.SellerType = Chance(0.7) ? 'D' : 'F';
    trade.TradeType = 'R';
    RecordTrade(stock, trade);

    DayTotals& day = stock.Day;
    // As in RecordOnBoard(), 0 means that nothing has traded yet.
    day.Open = day.Open == 0 ? stock.Last : day.Open;
    day.High = std::max(day.High, stock.Last);
    day.Low = day.Low == 0 ? stock.Last : std::min(day.Low, stock.Last);
    day.Last = stock.Last;
    day.LastLots = lots;
    day.Lots += lots;
    day.Value += lots * SharesPerLot * stock.Last;
    day.Frequency += 1;

    // The seller hit the bids at the last price, oldest order first.
    double left = lots;
    // MovePrice() may just have raised the price to a level without bids. Indexing then creates an
    // empty one, the trade still counts in full, and lots that find no order are taken from none.
    Level& bids = stock.Bids[stock.Last];
    for (QueuedOrder& order : bids)
    {
        if (left <= 0)
            break;
        // Orders that traded out or were withdrawn stay listed for some ticks and must not trade
        // again.
        if (order.Status != 'Q')
            continue;
        // A trade of 30 lots against orders with 20 and 25 open takes 20 from the first, which
        // then leaves the queue, and 10 from the second.
        const std::int64_t take = std::min<std::int64_t>(order.Open(), static_cast<std::int64_t>(left));
        order.TradedLots += take;
        left -= static_cast<double>(take);
        if (order.TradedLots >= order.Lots)
            Leave(order, 'D');
    }

    TradedAt& traded = stock.Traded[stock.Last];
    traded.Lots += lots;
    traded.Frequency += 1;

    for (const bool buying : {true, false})
    {
        SummaryRecord& row = stock.ByBroker[buying ? trade.Buyer : trade.Seller];
        row.StockCode = stock.Code;
        AddToSummary(row, trade, buying);
    }
}

// Rebuilds the regular book around the last price. The best bid is the last price itself and the
// best offer one step above it: at 1,000 with steps of 5, bids run from 1,000 down to 980 and
// offers from 1,005 up to 1,025.
void SimMarket::RefreshBook(Stock& stock)
{
    std::vector<int> bidPrices;
    std::vector<int> offerPrices;
    // Bids end at LowestPrice even when fewer than BookDepth levels were found; offers have no
    // such limit.
    for (int price = stock.Last; static_cast<int>(bidPrices.size()) < BookDepth && price >= LowestPrice;
         price = StepDown(price))
        bidPrices.push_back(price);
    for (int price = StepUp(stock.Last); static_cast<int>(offerPrices.size()) < BookDepth;
         price = StepUp(price))
        offerPrices.push_back(price);

    // Creates the missing levels first, so that the loops below fill them along with the old ones.
    for (int price : bidPrices)
        stock.Bids[price];
    for (int price : offerPrices)
        stock.Offers[price];
    // Goes over all levels ever opened, not just the wanted ones, so that orders at abandoned
    // prices are withdrawn and later pruned.
    for (auto& [price, level] : stock.Bids)
        RefreshLevel(level, std::find(bidPrices.begin(), bidPrices.end(), price) != bidPrices.end());
    for (auto& [price, level] : stock.Offers)
        RefreshLevel(level, std::find(offerPrices.begin(), offerPrices.end(), price) != offerPrices.end());
}

// Gives a level one tick's worth of change, and must run each tick even for unwanted levels, since
// it also removes orders whose listing time is over.
void SimMarket::RefreshLevel(Level& level, bool wanted)
{
    const auto newOrder = [this]
    {
        return QueuedOrder{FirstOrderNumber + ++m_OrderSeq, Now(), Random(1, 200), 0};
    };
    Prune(level);
    // One branch runs at most. An unwanted level loses all its orders and an empty one gets one to
    // four. Otherwise an order joins with a chance of 30 percent, and failing that the newest
    // queued one is withdrawn with 20 percent, so 0.7 * 0.2 = 14 percent overall. The last case
    // needs two queued orders, so a wanted level is not emptied by it.
    if (!wanted)
        for (QueuedOrder& order : level)
            Leave(order, 'C');
    else if (Queued(level) == 0)
        for (int n = Random(1, 4); n > 0; --n)
            level.push_back(newOrder());
    else if (Chance(0.3))
        level.push_back(newOrder());
    else if (Queued(level) > 1 && Chance(0.2))
        Leave(*std::find_if(level.rbegin(), level.rend(),
                            [](const QueuedOrder& order) { return order.Status == 'Q'; }),
              'C');
}

// Counts the orders still waiting. The level's own size would include those that have left but are
// still listed.
std::size_t SimMarket::Queued(const Level& level)
{
    return static_cast<std::size_t>(std::count_if(
        level.begin(), level.end(), [](const QueuedOrder& order) { return order.Status == 'Q'; }));
}

// Marks an order as gone but leaves it in the level for Prune() to erase. The first reason stands:
// an order that traded out ('D') is not marked withdrawn ('C') when its level is dropped later.
void SimMarket::Leave(QueuedOrder& order, char status) const
{
    if (order.Status != 'Q')
        return;
    order.Status = status;
    order.LeftAt = m_Ticks;
}

// An order that left at tick 10 is still listed at tick 15, as 15 - 10 is not above 5, and is
// erased at tick 16.
void SimMarket::Prune(Level& level) const
{
    std::erase_if(level, [this](const QueuedOrder& order)
                  { return order.Status != 'Q' && m_Ticks - order.LeftAt > GoneOrderTicks; });
}

// Adds an advertisement, withdraws one or leaves the list as it is, at most one of the first two
// per call. New ones go to the end, so the list stays in order of age.
void SimMarket::RefreshAdverts(Stock& stock)
{
    std::vector<Advert>& adverts = stock.Adverts;
    if (adverts.size() < 2 || Chance(0.1))
    {
        // The price lies up to three steps below or above the last price; 0 leaves it at the last
        // price.
        const int steps = Random(-3, 3);
        int price = stock.Last;
        for (int i = 0; i < std::abs(steps); ++i)
            price = steps < 0 ? StepDown(price) : StepUp(price);
        adverts.push_back(
            {FirstAdvertNumber + ++m_OrderSeq, Chance(0.5) ? 'B' : 'O',
             m_Brokers[static_cast<std::size_t>(Random(0, static_cast<int>(m_Brokers.size()) - 1))], price,
             static_cast<double>(Random(10, 500) * 100), true});
    }
    else if (Chance(0.08))
    {
        // The pick can fall on one that is withdrawn already, and then nothing changes.
        adverts[static_cast<std::size_t>(Random(0, static_cast<int>(adverts.size()) - 1))].Live = false;
    }
    // The oldest withdrawn advertisement goes first when the list is full.
    while (adverts.size() > AdvertsKept)
    {
        // Without a withdrawn one, the oldest live advertisement makes room instead.
        const auto withdrawn =
            std::find_if(adverts.begin(), adverts.end(), [](const Advert& a) { return !a.Live; });
        adverts.erase(withdrawn == adverts.end() ? adverts.begin() : withdrawn);
    }
}

// Issues a suspension notice for a random stock or, when one is standing, the notice that lifts
// it. Just the announcement is simulated: Tick() goes on trading the suspended stock.
void SimMarket::MaybeNotice()
{
    ExchangeNoticeRecord notice;
    // Numbers run on from the last notice, which is the one kept, and start at 1.
    notice.Number = m_Notice ? m_Notice->Number + 1 : 1;
    if (m_SuspendedCode.empty())
    {
        auto it = m_Stocks.begin();
        // The constructor refuses an empty market, so the upper end is never negative.
        std::advance(it, Random(0, static_cast<int>(m_Stocks.size()) - 1));
        m_SuspendedCode = it->first;
        notice.Kind = 'i';
        notice.Text = "Penghentian Sementara Perdagangan Efek " + m_SuspendedCode;
    }
    else
    {
        notice.Kind = 'j';
        notice.Text = "Pencabutan Penghentian Sementara Perdagangan Efek " + m_SuspendedCode;
        m_SuspendedCode.clear();
    }
    m_Notice = notice;
}

// The pointer leads into m_Stocks, so the caller must hold m_Mutex for as long as it uses it.
// Unknown codes give null.
const SimMarket::Stock* SimMarket::Find(const std::string& code) const
{
    const auto it = m_Stocks.find(code);
    return it == m_Stocks.end() ? nullptr : &it->second;
}

std::vector<std::string> SimMarket::StockCodes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> codes;
    for (const auto& [code, stock] : m_Stocks)
        codes.push_back(code);
    return codes;
}

// Gives 0 for an unknown code, which no listed stock can have as its price.
int SimMarket::LastPrice(const std::string& code) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const Stock* stock = Find(code);
    return stock ? stock->Last : 0;
}

std::vector<BookLevelRecord> SimMarket::OrderBook(const std::string& code, const std::string& board) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<BookLevelRecord> levels;
    const Stock* stock = Find(code);
    if (!stock)
        return levels;
    // The negotiated board has advertisements instead of an order book, so "NG" ends up with no
    // levels here.
    const BoardTrading* other = board == "TN" ? BoardOf(*stock, board) : nullptr;
    if (board != "RG" && other == nullptr)
        return levels;
    const std::map<int, Level>& bids = other ? other->Bids : stock->Bids;
    const std::map<int, Level>& offers = other ? other->Offers : stock->Offers;
    // Bids come first, then offers, each by rising price, so the best bid is the last of its side.
    // Emptied levels are included, with zeros, to tell the client to clear them.
    for (const auto& [side, book] : {std::pair{'B', &bids}, std::pair{'O', &offers}})
        for (const auto& [price, level] : *book)
        {
            double lots = 0;
            for (const QueuedOrder& order : level)
                lots += static_cast<double>(order.Open());
            levels.push_back({side, board, code, static_cast<float>(price), lots,
                              static_cast<std::int32_t>(Queued(level))});
        }
    return levels;
}

std::vector<BookLevelRecord> SimMarket::TradeBook(const std::string& code, const std::string& board) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<BookLevelRecord> levels;
    const Stock* stock = Find(code);
    const BoardTrading* other = stock ? BoardOf(*stock, board) : nullptr;
    // An unknown stock or a board it does not have gives an empty list, as does a board without
    // trades.
    if (!stock || (board != "RG" && other == nullptr))
        return levels;
    for (const auto& [price, traded] : other ? other->Traded : stock->Traded)
        levels.push_back({'T', board, code, static_cast<float>(price), traded.Lots, traded.Frequency});
    return levels;
}

std::vector<SummaryRecord> SimMarket::StockSummary(const std::string& code, const std::string& board) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<SummaryRecord> rows;
    const Stock* stock = Find(code);
    // Null for the regular board too, which is why the test below looks at the board's name as
    // well.
    const BoardTrading* other = stock ? BoardOf(*stock, board) : nullptr;
    if (!stock || (board != "RG" && other == nullptr))
        return rows;
    for (const auto& [broker, row] : other ? other->ByBroker : stock->ByBroker)
        rows.push_back(row);
    return rows;
}

// Gives one row for each stock the broker has traded on the regular board. The rows of other
// boards are not offered here.
std::vector<SummaryRecord> SimMarket::BrokerSummary(const std::string& broker, const std::string& board) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<SummaryRecord> rows;
    if (board != "RG")
        return rows;
    for (const auto& [code, stock] : m_Stocks)
        if (const auto it = stock.ByBroker.find(broker); it != stock.ByBroker.end())
            rows.push_back(it->second);
    return rows;
}

// Returns the kept trades of all the stock's boards numbered above `after`, oldest first. Numbers
// skip between trades because other stocks draw from the same sequence.
std::vector<TradeRecord> SimMarket::Trades(const std::string& code, std::int64_t after) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const Stock* stock = Find(code);
    return stock ? NumberedAfter(stock->Trades, after, TradeNumber) : std::vector<TradeRecord>();
}

std::vector<TradeRecord> SimMarket::BrokerBuys(const std::string& broker, std::int64_t after) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<TradeRecord> trades;
    for (const auto& [code, stock] : m_Stocks)
        for (const TradeRecord& trade : stock.Trades)
            if (trade.TradeNumber > after && trade.Buyer == broker)
                trades.push_back(trade);
    // Trades were gathered stock by stock; sorting by number puts them back in the order in which
    // they happened, so the last one is the right `after` for the next call.
    std::sort(trades.begin(), trades.end(),
              [](const TradeRecord& a, const TradeRecord& b) { return a.TradeNumber < b.TradeNumber; });
    return trades;
}

std::vector<TradeRecord> SimMarket::BrokerSells(const std::string& broker, std::int64_t after) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<TradeRecord> trades;
    for (const auto& [code, stock] : m_Stocks)
        for (const TradeRecord& trade : stock.Trades)
            if (trade.TradeNumber > after && trade.Seller == broker)
                trades.push_back(trade);
    // The same merge across stocks as in BrokerBuys().
    std::sort(trades.begin(), trades.end(),
              [](const TradeRecord& a, const TradeRecord& b) { return a.TradeNumber < b.TradeNumber; });
    return trades;
}

// Lists the orders at one price of the regular book, including those that left in the last few
// ticks, with their status. Other boards, unknown sides and prices without a level give an empty
// list.
std::vector<OrderQueueRecord> SimMarket::OrderQueue(const std::string& code, const std::string& board,
                                                    char side, float price) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<OrderQueueRecord> orders;
    const Stock* stock = Find(code);
    if (!stock || board != "RG" || (side != 'B' && side != 'O'))
        return orders;
    const std::map<int, Level>& book = side == 'B' ? stock->Bids : stock->Offers;
    // Levels are keyed by whole prices, so the float is rounded rather than cut: 1249.99 finds the
    // level 1,250.
    const auto level = book.find(static_cast<int>(std::lround(price)));
    if (level == book.end())
        return orders;
    for (const QueuedOrder& order : level->second)
    {
        // Queues count lots, the record counts shares: 20 lots with 5 traded give 2,000, 500 and
        // 1,500 remaining.
        const double shares = static_cast<double>(order.Lots * SharesPerLot);
        const double traded = static_cast<double>(order.TradedLots * SharesPerLot);
        orders.push_back({code, board, order.Time, static_cast<float>(level->first), side, order.Number,
                          shares, traded, shares - traded, order.Status});
    }
    return orders;
}

SimMarket::Negotiated SimMarket::NegotiatedBook(const std::string& code) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Negotiated book;
    const Stock* stock = Find(code);
    if (!stock)
        return book;
    for (const Advert& advert : stock->Adverts)
    {
        // Advertisements that were withdrawn or taken are reported as removals on each call until
        // RefreshAdverts() drops them.
        if (!advert.Live)
            book.Removals.push_back({advert.Number, code, "NG", advert.Side});
        else
            (advert.Side == 'B' ? book.Bids : book.Offers)
                .push_back({advert.Number, "NG", code, advert.Broker, static_cast<float>(advert.Price),
                            advert.Lots});
    }
    return book;
}

// Finds the regular book's queue that holds an order and returns its topic key, or nothing. It
// searches all levels of all stocks while holding the mutex; orders on the cash board are not
// looked at.
std::optional<std::string> SimMarket::OrderDetail(std::uint64_t orderNumber) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& [code, stock] : m_Stocks)
        for (const auto& [side, book] : {std::pair{'B', &stock.Bids}, std::pair{'O', &stock.Offers}})
            for (const auto& [price, level] : *book)
                for (const QueuedOrder& order : level)
                    if (static_cast<std::uint64_t>(order.Number) == orderNumber)
                        return OrderQueueRecord::TopicKey(code, "RG", side, static_cast<float>(price));
    return std::nullopt;
}

std::vector<EtfNavRecord> SimMarket::EtfNav(const std::string& etf) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<EtfNavRecord> rungs;
    const auto it = std::find_if(m_Etfs.begin(), m_Etfs.end(), [&](const Etf& e) { return e.Code == etf; });
    if (it == m_Etfs.end())
        return rungs;
    const double nav = std::round(it->Nav * 100) / 100;
    // Multiplying by 100 plus the percentage applies the spread and shifts two decimals in one go.
    // A value of 1,000 gives 100,200 / 100 = 1,002.00 here and 998.00 on the selling side.
    const double buyNav = std::round(nav * (100 + EtfSpreadPercent)) / 100;
    const double sellNav = std::round(nav * (100 - EtfSpreadPercent)) / 100;
    // Each rung is for one creation unit more. At 1,000 a share, rung 3 has 300,000 shares worth
    // 300,000,000 and a cash part of 4,500,000.
    for (int unit = 1; unit <= EtfRungs; ++unit)
    {
        const std::int64_t units = EtfUnitSize * unit;
        const auto value = [units](double perUnit)
        {
            return static_cast<std::int64_t>(std::llround(perUnit * static_cast<double>(units)));
        };
        rungs.push_back({etf, static_cast<std::int32_t>(EtfUnitSize), EtfCashPerUnit * unit, unit, units,
                         value(nav), value(buyNav), value(sellNav), nav, buyNav, sellNav, EtfSpreadPercent,
                         EtfSpreadPercent});
    }
    return rungs;
}

namespace
{
/// One order of an ETF tree, at `nav`, `tradedShares` of `units` creation units traded.
EtfOrderRecord EtfTreeOrder(const std::string& customerId, const std::string& id, std::uint8_t type,
                            const std::string& reference, const std::string& etf, double nav,
                            std::int64_t units, std::int64_t tradedShares, std::uint8_t status)
{
    const std::int64_t shares = units * EtfUnitSize;
    // Whole units only: 150,000 traded shares of 4 units count as 1 unit traded and 3 remaining,
    // while the share fields show 250,000 remaining.
    const std::int64_t tradedUnits = tradedShares / EtfUnitSize;
    EtfOrderRecord r;
    r.CustomerId = customerId;
    r.OrderId = id;
    r.OrderType = type;
    r.Status = status;
    r.SourceId = 5;
    r.Nav = nav;
    r.LastNav = nav;
    r.OrderedUnits = units;
    r.TradedUnits = tradedUnits;
    r.RemainingUnits = units - tradedUnits;
    r.OrderedVolume = shares;
    r.TradedVolume = tradedShares;
    r.RemainingVolume = shares - tradedShares;
    r.DoneVolume = tradedShares;
    r.TradedValue = static_cast<std::int64_t>(std::llround(nav * static_cast<double>(tradedShares)));
    r.DoneValue = r.TradedValue;
    r.Reference = reference;
    r.EtfCode = etf;
    r.Ip = "127.0.0.1";
    return r;
}

/// A primary order `primary`, its batch ("B" + the primary's id without its
/// first letter) and the batch's shares ("U" + the same), all alike but for
/// their type and parent.
void AddEtfTree(std::vector<EtfOrderRecord>& orders, const EtfOrderRecord& primary)
{
    // The id must not be empty, or substr throws std::out_of_range.
    const std::string tail = primary.OrderId.substr(1);
    orders.push_back(primary);
    // The copies take over dates, side and user as well, so the primary must be complete before it
    // is passed in.
    EtfOrderRecord batch = primary;
    batch.OrderId = "B" + tail;
    batch.OrderType = 0;
    batch.Reference = primary.OrderId;
    orders.push_back(batch);
    EtfOrderRecord shares = primary;
    shares.OrderId = "U" + tail;
    shares.OrderType = 1;
    shares.Reference = batch.OrderId;
    orders.push_back(std::move(shares));
}
} // namespace

void SimMarket::SetPlacedEtfOrders(PlacedEtfOrders source)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PlacedEtfOrders = std::move(source);
}

// Returns a customer's ETF order trees: a demo order that fills as the market ticks, followed by
// the orders the customer placed.
std::vector<EtfOrderRecord> SimMarket::EtfOrders(const std::string& customerId) const
{
    PlacedEtfOrders source;
    {
        // The callback is copied under the lock, so SetPlacedEtfOrders() may replace it meanwhile,
        // and called after the lock is released.
        std::lock_guard<std::mutex> lock(m_Mutex);
        source = m_PlacedEtfOrders;
    }
    // Read before the market's lock: the source takes the broker's.
    const std::vector<PlacedEtfOrder> placed =
        source && !customerId.empty() ? source(customerId) : std::vector<PlacedEtfOrder>{};
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<EtfOrderRecord> orders;
    if (customerId.empty() || m_Etfs.empty())
        return orders;
    const std::tm local = LocalNow();
    // Packs the calendar into decimal digits: 7 March 2025 becomes 20250307, and the time 09:05:30
    // becomes 90530 below.
    const std::int32_t date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    const std::int32_t time = local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec;
    // The demo tree: four creation units, filling a little on every tick.
    constexpr std::int64_t Units = 4;
    constexpr std::int64_t Shares = Units * EtfUnitSize;
    // Ten thousand shares fill per tick, so the 400,000 are complete at tick 40 and the cap holds
    // them there.
    const std::int64_t tradedShares = std::min<std::int64_t>(Shares, std::int64_t{m_Ticks} * 10'000);
    const Etf& etf = m_Etfs.front();
    EtfOrderRecord demo =
        EtfTreeOrder(customerId, "P" + customerId, 2, "", etf.Code, std::round(etf.Nav * 100) / 100, Units,
                     tradedShares, tradedShares == Shares ? 2 : 1);
    // Stamped with the time of this call, so the demo order's times move on with each query.
    demo.OrderDate = demo.LastExecDate = date;
    demo.OrderTime = demo.LastExecTime = time;
    demo.InputUser = customerId;
    AddEtfTree(orders, demo);
    for (const PlacedEtfOrder& order : placed)
    {
        const auto listed =
            std::find_if(m_Etfs.begin(), m_Etfs.end(), [&](const Etf& e) { return e.Code == order.Etf; });
        // An ETF that is no longer or never was listed shows a value of 0 instead of dropping the
        // order.
        const double nav = listed == m_Etfs.end() ? 0 : std::round(listed->Nav * 100) / 100;
        // Placed orders never fill here: their traded shares are 0, and the status depends just on
        // whether they were withdrawn.
        EtfOrderRecord primary = EtfTreeOrder(customerId, order.Id, 2, "", order.Etf, nav, order.Units, 0,
                                              order.Withdrawn ? 5 : 1);
        primary.Side = order.Side;
        // Replaces the value set by EtfTreeOrder() with the customer's limit, while Nav keeps the
        // current one.
        primary.LastNav = order.NavLimit;
        primary.OrderDate = primary.LastExecDate = order.Date;
        primary.OrderTime = primary.LastExecTime = order.Time;
        primary.InputUser = order.InputUser;
        if (order.Withdrawn)
            primary.WithdrawnBy = order.InputUser;
        AddEtfTree(orders, primary);
    }
    return orders;
}

std::optional<ExchangeNoticeRecord> SimMarket::LastNotice() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Notice;
}

// An empty code means all stocks, whatever the board; a single stock is covered on the regular
// board alone. The pointers hold while the caller keeps m_Mutex.
std::vector<const SimMarket::Stock*> SimMarket::Covered(const std::string& code,
                                                        const std::string& board) const
{
    std::vector<const Stock*> covered;
    if (code.empty())
    {
        for (const auto& [listed, stock] : m_Stocks)
            covered.push_back(&stock);
    }
    else if (const Stock* stock = Find(code); stock && board == "RG")
        covered.push_back(stock);
    return covered;
}

QuoteRecord SimMarket::QuoteOf(const Stock& stock, const std::string& board) const
{
    // Null means the regular board, either asked for or as the fallback for a board the stock does
    // not have; q.Board then says "RG".
    const BoardTrading* other = board == "RG" ? nullptr : BoardOf(stock, board);
    const DayTotals& day = other ? other->Day : stock.Day;
    QuoteRecord q;
    q.Code = stock.Code;
    q.Board = other ? board : "RG";
    q.Previous = static_cast<float>(stock.Previous);
    q.Open = static_cast<float>(day.Open);
    q.High = static_cast<float>(day.High);
    q.Low = static_cast<float>(day.Low);
    // This is the board's last traded price, 0 before its first trade, and not stock.Last, which
    // moves without trades.
    q.Last = static_cast<float>(day.Last);
    q.Volume = day.Lots;
    q.Value = day.Value;
    q.Frequency = day.Frequency;
    q.LastVolume = day.LastLots;
    // The negotiated board has no queues, so its best prices and volumes come out as 0.
    const auto [bid, bidLots] = Best(other ? other->Bids : stock.Bids, true);
    const auto [offer, offerLots] = Best(other ? other->Offers : stock.Offers, false);
    q.BestBidPrice = static_cast<float>(bid);
    q.BestBidVolume = bidLots;
    q.BestOfferPrice = static_cast<float>(offer);
    q.BestOfferVolume = offerLots;
    // The brokers' rows already split each trade by investor type, so adding them up gives the
    // board's totals; a trade counts once as bought and once as sold.
    for (const auto& [broker, row] : other ? other->ByBroker : stock.ByBroker)
    {
        Add(q.DomesticBuy, row.DomesticBuy);
        Add(q.DomesticSell, row.DomesticSell);
        Add(q.ForeignBuy, row.ForeignBuy);
        Add(q.ForeignSell, row.ForeignSell);
    }
    return q;
}

std::vector<QuoteRecord> SimMarket::Quotes(const std::string& code, const std::string& board) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<QuoteRecord> quotes;
    // A single stock is quoted on the board asked for, if it has it. With an empty code the board
    // is ignored and each stock gets a quote for each of its boards.
    if (!code.empty())
    {
        const Stock* stock = Find(code);
        if (stock && (board == "RG" || BoardOf(*stock, board) != nullptr))
            quotes.push_back(QuoteOf(*stock, board));
        return quotes;
    }
    for (const Stock* stock : Covered(code, board))
    {
        quotes.push_back(QuoteOf(*stock, "RG"));
        if (stock->Cash)
            quotes.push_back(QuoteOf(*stock, "TN"));
        if (stock->NegotiatedListed)
            quotes.push_back(QuoteOf(*stock, "NG"));
    }
    return quotes;
}

std::vector<IndicativePriceRecord> SimMarket::IndicativePrices(const std::string& code,
                                                               const std::string& board) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<IndicativePriceRecord> prices;
    for (const Stock* stock : Covered(code, board))
    {
        const auto [bid, bidLots] = Best(stock->Bids, true);
        const auto [offer, offerLots] = Best(stock->Offers, false);
        // The matched volume is what the best bid and offer could trade with each other: 120 lots
        // against 80 give 80 * 100 = 8,000 shares.
        prices.push_back({stock->Code, "RG", static_cast<float>(stock->Last),
                          std::min(bidLots, offerLots) * SharesPerLot, static_cast<float>(bid),
                          bidLots * SharesPerLot, static_cast<float>(offer), offerLots * SharesPerLot});
    }
    return prices;
}

std::vector<TradeRecord> SimMarket::RunningTrades(std::int64_t after) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return NumberedAfter(m_RunningTrades, after, TradeNumber);
}

std::vector<IndexRecord> SimMarket::Indices() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<IndexRecord> indices;
    for (const Index& index : m_Indices)
    {
        IndexRecord r{index.Code,
                      Published(index.Value.Previous),
                      Published(index.Value.Open),
                      Published(index.Value.High),
                      Published(index.Value.Low),
                      Published(index.Value.Last),
                      0,
                      0,
                      0};
        // The totals come from the regular board's day alone; cash and negotiated trades are not
        // in them.
        for (const std::string& code : index.Members)
            if (const Stock* stock = Find(code))
            {
                r.Volume += stock->Day.Lots;
                r.Value += stock->Day.Value;
                r.Frequency += stock->Day.Frequency;
            }
        indices.push_back(r);
    }
    return indices;
}

// Gives each broker up to two rows, one for the regular board added up over all stocks and one for
// its negotiated deals. Cash trades appear in neither.
std::vector<BrokerQuoteRecord> SimMarket::BrokerQuotes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto record = [](const std::string& broker, const std::string& board, const SummaryRecord& row)
    {
        return BrokerQuoteRecord{broker,
                                 board,
                                 row.DomesticBuy.Volume + row.ForeignBuy.Volume,
                                 row.DomesticBuy.Value + row.ForeignBuy.Value,
                                 row.DomesticBuy.Frequency + row.ForeignBuy.Frequency,
                                 row.DomesticSell.Volume + row.ForeignSell.Volume,
                                 row.DomesticSell.Value + row.ForeignSell.Value,
                                 row.DomesticSell.Frequency + row.ForeignSell.Frequency};
    };
    std::vector<BrokerQuoteRecord> quotes;
    for (const std::string& broker : m_Brokers)
    {
        SummaryRecord regular;
        for (const auto& [code, stock] : m_Stocks)
            if (const auto it = stock.ByBroker.find(broker); it != stock.ByBroker.end())
            {
                const SummaryRecord& row = it->second;
                // Pairs each total with the matching side of the stock's row, so that one loop
                // body adds all four.
                for (const auto& [total, side] : {std::pair{&regular.DomesticBuy, &row.DomesticBuy},
                                                  std::pair{&regular.ForeignBuy, &row.ForeignBuy},
                                                  std::pair{&regular.DomesticSell, &row.DomesticSell},
                                                  std::pair{&regular.ForeignSell, &row.ForeignSell}})
                {
                    total->Frequency += side->Frequency;
                    total->Volume += side->Volume;
                    total->Value += side->Value;
                }
            }
        const BrokerQuoteRecord onRegular = record(broker, "RG", regular);
        // Brokers that have not traded on the regular board are left out instead of being listed
        // with zeros.
        if (onRegular.BuyFrequency + onRegular.SellFrequency > 0)
            quotes.push_back(onRegular);
        if (const auto it = m_Negotiated.find(broker); it != m_Negotiated.end())
            quotes.push_back(record(broker, "NG", it->second));
    }
    return quotes;
}

std::vector<WorldIndexRecord> SimMarket::WorldIndices() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<WorldIndexRecord> indices;
    for (const WorldIndex& index : m_WorldIndices)
        indices.push_back({index.Listing.Code, index.Listing.Region, index.Updated,
                           Published(index.Value.Previous), Published(index.Value.Open),
                           Published(index.Value.High), Published(index.Value.Low),
                           Published(index.Value.Last), index.Volume});
    return indices;
}

std::vector<CurrencyRecord> SimMarket::Rates() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<CurrencyRecord> rates;
    // Bid and ask lie evenly around the rate: 16,000 is quoted as 15,992 and 16,008.
    for (const Rate& rate : m_Rates)
        rates.push_back({rate.Listing.Code, rate.Listing.Base, static_cast<float>(rate.Last),
                         static_cast<float>(rate.Last * (1 - RateHalfSpread)),
                         static_cast<float>(rate.Last * (1 + RateHalfSpread))});
    return rates;
}

// Sequence numbers start at 1, so an `after` of 0 returns all headlines published so far.
std::vector<NewsRecord> SimMarket::News(std::int32_t after) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return NumberedAfter(m_News, after, [](const NewsRecord& headline) { return headline.Sequence; });
}
