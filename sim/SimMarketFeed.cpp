#include "sim/SimMarketFeed.h"

#include <algorithm>

#include "sim/SimMarket.h"
#include "stream/OrderDetailRecord.h"

namespace
{
using Record = SimStreamServer::Record;

// Subscribe types the feed answers. The negotiated book is subscribed as
// three types at once and a broker's trades as two: the first of each
// stands for the topic.
constexpr std::uint8_t OrderBook = 39;
constexpr std::uint8_t TradeBook = 40;
constexpr std::uint8_t StockSummary = 41;
constexpr std::uint8_t BrokerSummary = 42;
constexpr std::uint8_t TimeAndSales = 43;
constexpr std::uint8_t BrokerTrades = 44;
constexpr std::uint8_t NegotiatedBook = 46;
constexpr std::uint8_t OrderDetail = 54;
constexpr std::uint8_t OrderQueue = 71;
constexpr std::uint8_t EtfNav = 29;
constexpr std::uint8_t EtfOrders = 30;
// The market-wide feeds, and the quotes (every stock's for an empty code).
constexpr std::uint8_t News = 20;
constexpr std::uint8_t Quotes = 36;
constexpr std::uint8_t Indices = 37;
constexpr std::uint8_t BrokerQuotes = 38;
constexpr std::uint8_t RunningTrade = 52;
constexpr std::uint8_t WorldIndices = 62;
constexpr std::uint8_t Currencies = 63;
constexpr std::uint8_t Answered[] = {OrderBook,    TradeBook,      StockSummary, BrokerSummary, TimeAndSales,
                                     BrokerTrades, NegotiatedBook, OrderDetail,  OrderQueue,    EtfNav,
                                     EtfOrders,    News,           Quotes,       Indices,       BrokerQuotes,
                                     RunningTrade, WorldIndices,   Currencies};
/// A new subscriber of the running trade sees as many trades as its ring holds.
constexpr std::size_t RunningTradeLines = 250;

std::string BoardText(std::uint8_t board)
{
    switch (board)
    {
    case 1:
        return "RG";
    case 2:
        return "TN";
    case 3:
        return "NG";
    default:
        return "";
    }
}

/// A subscription's first answer is deflated like the request; what follows
/// travels plain where the record has a plain form (`deflate` for the
/// records that have none).
template <typename Layout>
void Add(std::vector<Record>& out, const std::vector<Layout>& records, std::uint8_t deflatedType,
         std::uint8_t plainType, bool deflate)
{
    for (const Layout& r : records)
        out.push_back({deflate ? deflatedType : plainType, r.ToBytes(), deflate});
}
} // namespace

bool SimMarketFeed::Topic::operator==(const Topic& other) const
{
    return Type == other.Type && Code == other.Code && Board == other.Board && Broker == other.Broker &&
           Side == other.Side && Price == other.Price;
}

SimMarketFeed::SimMarketFeed(SimMarket& market, SimStreamServer& server) : m_Market(market), m_Server(server)
{
    for (const std::uint8_t type : Answered)
        m_Server.SetAnswer(type, [this](std::uint8_t t, const SubscriptionRecord& request)
                           { return Answer(t, request); });
}

SimMarketFeed::~SimMarketFeed()
{
    Stop();
}

void SimMarketFeed::Start(std::chrono::milliseconds interval)
{
    Stop();
    m_Stopping = false;
    m_Timer = std::thread(
        [this, interval]
        {
            std::unique_lock<std::mutex> lock(m_TimerLock);
            while (!m_TimerWake.wait_for(lock, interval, [this] { return m_Stopping; }))
            {
                lock.unlock();
                Tick();
                lock.lock();
            }
        });
}

void SimMarketFeed::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_TimerLock);
        m_Stopping = true;
    }
    m_TimerWake.notify_all();
    if (m_Timer.joinable())
        m_Timer.join();
}

std::size_t SimMarketFeed::TopicCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Topics.size();
}

void SimMarketFeed::Tick()
{
    m_Market.Tick();
    std::vector<Record> out;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        for (Topic& topic : m_Topics)
        {
            std::vector<Record> records = Records(topic, false);
            out.insert(out.end(), records.begin(), records.end());
        }
        if (const auto notice = m_Market.LastNotice(); notice && notice->Number > m_LastNotice)
        {
            m_LastNotice = notice->Number;
            out.push_back({ExchangeNoticeRecord::Type, notice->ToBytes(), false});
        }
    }
    // Published without the feed's lock: the server calls Answer under its own.
    m_Server.Publish(out);
}

std::vector<Record> SimMarketFeed::Answer(std::uint8_t type, const SubscriptionRecord& request)
{
    if (type == OrderDetail)
    {
        OrderDetailRecord detail;
        const auto text = m_Market.OrderDetail(request.GetOrderNumber());
        if (!text)
            return {};
        detail.SetOrderNumber(request.GetOrderNumber());
        detail.Text = *text;
        return {{OrderDetailRecord::DeflatedType, detail.ToBytes(), true}};
    }

    Topic topic;
    topic.Type = type;
    topic.Board = BoardText(request.Board);
    if (type == BrokerSummary || type == BrokerTrades)
        topic.Broker = request.BrokerCode;
    else
        topic.Code = request.StockCode;
    if (type == NegotiatedBook)
        topic.Board = "NG";
    if (type == OrderQueue)
    {
        topic.Side = static_cast<char>(request.Side);
        topic.Price = request.Price;
    }

    std::lock_guard<std::mutex> lock(m_Lock);
    const auto known = std::find(m_Topics.begin(), m_Topics.end(), topic);
    if (request.Action == 0)
    {
        if (known != m_Topics.end())
            m_Topics.erase(known);
        return {};
    }
    // A repeated subscribe (a reconnect) starts the topic's trades over.
    Topic& held = known != m_Topics.end() ? *known : m_Topics.emplace_back(topic);
    held.LastTrade = 0;
    held.LastSale = 0;
    return Records(held, true);
}

std::vector<Record> SimMarketFeed::Records(Topic& topic, bool whole)
{
    std::vector<Record> out;
    switch (topic.Type)
    {
    case OrderBook:
        Add(out, m_Market.OrderBook(topic.Code, topic.Board), BookLevelRecord::OrderBookDeflatedType,
            BookLevelRecord::OrderBookType, whole);
        break;
    case TradeBook:
        Add(out, m_Market.TradeBook(topic.Code, topic.Board), BookLevelRecord::TradeBookDeflatedType,
            BookLevelRecord::TradeBookType, whole);
        break;
    case StockSummary:
        Add(out, m_Market.StockSummary(topic.Code, topic.Board), SummaryRecord::StockSummaryDeflatedType,
            SummaryRecord::StockSummaryType, whole);
        break;
    case BrokerSummary:
        Add(out, m_Market.BrokerSummary(topic.Broker, topic.Board), SummaryRecord::BrokerSummaryDeflatedType,
            SummaryRecord::BrokerSummaryType, whole);
        break;
    case TimeAndSales:
    {
        const std::vector<TradeRecord> trades = m_Market.Trades(topic.Code, topic.LastTrade);
        if (!trades.empty())
            topic.LastTrade = trades.back().TradeNumber;
        Add(out, trades, TradeRecord::TimeAndSalesDeflatedType, TradeRecord::TimeAndSalesType, whole);
        break;
    }
    case BrokerTrades:
    {
        const std::vector<TradeRecord> buys = m_Market.BrokerBuys(topic.Broker, topic.LastTrade);
        const std::vector<TradeRecord> sells = m_Market.BrokerSells(topic.Broker, topic.LastSale);
        if (!buys.empty())
            topic.LastTrade = buys.back().TradeNumber;
        if (!sells.empty())
            topic.LastSale = sells.back().TradeNumber;
        Add(out, buys, TradeRecord::BrokerBuyDeflatedType, TradeRecord::BrokerBuyType, whole);
        Add(out, sells, TradeRecord::BrokerSellDeflatedType, TradeRecord::BrokerSellType, whole);
        break;
    }
    case NegotiatedBook:
    {
        const SimMarket::Negotiated book = m_Market.NegotiatedBook(topic.Code);
        Add(out, book.Bids, NegotiatedOrderRecord::BidDeflatedType, NegotiatedOrderRecord::BidType, whole);
        Add(out, book.Offers, NegotiatedOrderRecord::OfferDeflatedType, NegotiatedOrderRecord::OfferType,
            whole);
        Add(out, book.Removals, NegotiatedRemovalRecord::DeflatedType, NegotiatedRemovalRecord::Type, whole);
        break;
    }
    case OrderQueue:
        for (const OrderQueueRecord& order :
             m_Market.OrderQueue(topic.Code, topic.Board, topic.Side, topic.Price))
        {
            const std::uint8_t type = whole ? OrderQueueRecord::DeflatedType : OrderQueueRecord::Type;
            out.push_back({type, order.ToBytes(type), whole});
        }
        break;
    // The ETF records have no deflated form.
    case EtfNav:
        Add(out, m_Market.EtfNav(topic.Code), EtfNavRecord::Type, EtfNavRecord::Type, false);
        break;
    case EtfOrders:
        Add(out, m_Market.EtfOrders(topic.Code), EtfOrderRecord::Type, EtfOrderRecord::Type, false);
        break;
    case Quotes:
        // Always deflated: only that form carries the market capitalisation.
        Add(out, m_Market.Quotes(topic.Code, topic.Board), QuoteRecord::DeflatedType, QuoteRecord::Type,
            true);
        // The indicative prices have no plain form.
        Add(out, m_Market.IndicativePrices(topic.Code, topic.Board), IndicativePriceRecord::DeflatedType,
            IndicativePriceRecord::DeflatedType, true);
        break;
    case Indices:
        Add(out, m_Market.Indices(), IndexRecord::DeflatedType, IndexRecord::Type, whole);
        break;
    case BrokerQuotes:
        Add(out, m_Market.BrokerQuotes(), BrokerQuoteRecord::DeflatedType, BrokerQuoteRecord::Type, whole);
        break;
    case WorldIndices:
        Add(out, m_Market.WorldIndices(), WorldIndexRecord::DeflatedType, WorldIndexRecord::Type, whole);
        break;
    case Currencies:
        Add(out, m_Market.Rates(), CurrencyRecord::DeflatedType, CurrencyRecord::Type, whole);
        break;
    case RunningTrade:
    {
        std::vector<TradeRecord> trades = m_Market.RunningTrades(topic.LastTrade);
        if (whole && trades.size() > RunningTradeLines)
            trades.erase(trades.begin(), trades.end() - RunningTradeLines);
        if (!trades.empty())
            topic.LastTrade = trades.back().TradeNumber;
        Add(out, trades, TradeRecord::RunningTradeDeflatedType, TradeRecord::RunningTradeType, whole);
        break;
    }
    // Headlines have no deflated form.
    case News:
    {
        const std::vector<NewsRecord> news = m_Market.News(static_cast<std::int32_t>(topic.LastTrade));
        if (!news.empty())
            topic.LastTrade = news.back().Sequence;
        Add(out, news, NewsRecord::Type, NewsRecord::Type, false);
        break;
    }
    default:
        break;
    }
    return out;
}
