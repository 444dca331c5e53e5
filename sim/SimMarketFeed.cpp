#include "sim/SimMarketFeed.h"

#include <algorithm>
#include <cstdio>

#include "sim/SimMarket.h"
#include "stream/OrderDetailRecord.h"
#include "stream/StreamTopic.h"

namespace
{
using Record = SimStreamServer::Record;
using Id = StreamTopicId;

/// A new subscriber of the running trade sees as many trades as its ring holds.
constexpr std::size_t RunningTradeLines = 250;

/// The topics the feed answers: every feed, keyed topic and lookup that goes
/// out on a frame type (the lists are the broker's, the keep-alive the server's).
bool Answers(const StreamTopic& topic)
{
    return topic.Send != StreamSendForm::None &&
           (topic.Kind == StreamTopicKind::Feed || topic.Kind == StreamTopicKind::Keyed ||
            topic.Kind == StreamTopicKind::Lookup);
}

/// The request types the feed answers. A topic asked for on several types at
/// once (the negotiated book, a broker's trades) is answered on the first;
/// the rest ask for nothing more.
std::vector<std::uint8_t> AnsweredTypes()
{
    std::vector<std::uint8_t> types;
    for (const StreamTopic& topic : StreamTopics())
        if (Answers(topic))
            types.push_back(topic.SendTypes[0]);
    return types;
}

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

/// The bytes of a record in the form of `type` (the order queue's and the
/// stock list's forms differ in size).
template <typename Layout>
std::vector<std::uint8_t> BytesOf(const Layout& record, std::uint8_t type)
{
    if constexpr (requires { record.ToBytes(type); })
        return record.ToBytes(type);
    else
    {
        const auto bytes = record.ToBytes();
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
}

/// Adds records in one of the topic's record forms: a subscription's first
/// answer is deflated like the request; what follows travels plain where
/// the form has a plain twin, and a form that carries more deflated always
/// travels deflated.
template <typename Layout>
void Add(std::vector<Record>& out, const std::vector<Layout>& records, Id topic, std::size_t form, bool whole)
{
    const StreamRecordForm& f = StreamTopicOf(topic).Records[form];
    const bool deflate = f.DeflatedType != 0 && (whole || f.DeflatedOnly || f.PlainType == 0);
    const std::uint8_t type = deflate ? f.DeflatedType : f.PlainType;
    for (const Layout& r : records)
        out.push_back({type, BytesOf(r, type), deflate});
}
} // namespace

bool SimMarketFeed::Topic::operator==(const Topic& other) const
{
    return Id == other.Id && Code == other.Code && Board == other.Board && Broker == other.Broker &&
           Side == other.Side && Price == other.Price;
}

SimMarketFeed::SimMarketFeed(SimMarket& market, SimStreamServer& server) : m_Market(market), m_Server(server)
{
    for (const std::uint8_t type : AnsweredTypes())
        m_Server.SetAnswer(type, [this](std::uint8_t t, const SubscriptionRecord& request)
                           { return Answer(t, request); });
}

SimMarketFeed::~SimMarketFeed()
{
    // The server answers under its lock on its own thread and may outlive
    // the feed (declared before it, it goes after): once these are gone, no
    // subscription reaches a feed being destroyed.
    for (const std::uint8_t type : AnsweredTypes())
        m_Server.SetAnswer(type, nullptr);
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

std::vector<SimMarketFeed::HeldTopic> SimMarketFeed::HeldTopics() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    std::vector<HeldTopic> held;
    held.reserve(m_Topics.size());
    for (const Topic& topic : m_Topics)
    {
        const StreamTopic& description = StreamTopicOf(topic.Id);
        HeldTopic out;
        out.Type = description.SendTypes[0];
        // One stock's quote is asked for on the all-quotes feed's type, with a code.
        if (topic.Id == Id::AllQuotes && !topic.Code.empty())
            out.Key = StreamTopicKeyText(StreamTopicOf(Id::Quote), topic.Code, topic.Board);
        else if (description.Key == StreamKeyForm::OrderQueue)
        {
            char price[64];
            std::snprintf(price, sizeof price, "%0.0f", static_cast<double>(topic.Price));
            out.Key.append(topic.Code).append(1, '.').append(topic.Board).append(1, '.');
            out.Key.append(1, topic.Side).append(1, '.').append(price);
        }
        else if (description.Key != StreamKeyForm::None)
            out.Key = StreamTopicKeyText(description, topic.Broker.empty() ? topic.Code : topic.Broker,
                                         topic.Board);
        held.push_back(std::move(out));
    }
    return held;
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
            Add(out, std::vector<ExchangeNoticeRecord>{*notice}, Id::ExchangeNotice, 0, false);
        }
    }
    // Published without the feed's lock: the server calls Answer under its own.
    m_Server.Publish(out);
}

std::vector<Record> SimMarketFeed::Answer(std::uint8_t type, const SubscriptionRecord& request)
{
    const StreamTopic* asked = FindStreamTopicBySendType(type);
    if (!asked)
        return {};
    if (asked->Id == Id::OrderDetail)
    {
        OrderDetailRecord detail;
        const auto text = m_Market.OrderDetail(request.GetOrderNumber());
        if (!text)
            return {};
        detail.SetOrderNumber(request.GetOrderNumber());
        detail.Text = *text;
        std::vector<Record> out;
        Add(out, std::vector<OrderDetailRecord>{detail}, Id::OrderDetail, 0, true);
        return out;
    }

    // The fields the topic's key form fills.
    Topic topic;
    topic.Id = asked->Id;
    topic.Board = BoardText(request.Board);
    switch (asked->Key)
    {
    case StreamKeyForm::BrokerBoard:
    case StreamKeyForm::Broker:
        topic.Broker = request.BrokerCode;
        break;
    case StreamKeyForm::OrderQueue:
        topic.Code = request.StockCode;
        topic.Side = static_cast<char>(request.Side);
        topic.Price = request.Price;
        break;
    default:
        topic.Code = request.StockCode;
        break;
    }
    if (*asked->FixedBoard)
        topic.Board = asked->FixedBoard;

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
    switch (topic.Id)
    {
    case Id::OrderBook:
        Add(out, m_Market.OrderBook(topic.Code, topic.Board), topic.Id, 0, whole);
        break;
    case Id::TradeBook:
        Add(out, m_Market.TradeBook(topic.Code, topic.Board), topic.Id, 0, whole);
        break;
    case Id::StockSummary:
        Add(out, m_Market.StockSummary(topic.Code, topic.Board), topic.Id, 0, whole);
        break;
    case Id::BrokerSummary:
        Add(out, m_Market.BrokerSummary(topic.Broker, topic.Board), topic.Id, 0, whole);
        break;
    case Id::TimeAndSales:
    {
        const std::vector<TradeRecord> trades = m_Market.Trades(topic.Code, topic.LastTrade);
        if (!trades.empty())
            topic.LastTrade = trades.back().TradeNumber;
        Add(out, trades, topic.Id, 0, whole);
        break;
    }
    case Id::BrokerDetail:
    {
        const std::vector<TradeRecord> buys = m_Market.BrokerBuys(topic.Broker, topic.LastTrade);
        const std::vector<TradeRecord> sells = m_Market.BrokerSells(topic.Broker, topic.LastSale);
        if (!buys.empty())
            topic.LastTrade = buys.back().TradeNumber;
        if (!sells.empty())
            topic.LastSale = sells.back().TradeNumber;
        Add(out, buys, topic.Id, 0, whole);
        Add(out, sells, topic.Id, 1, whole);
        break;
    }
    case Id::NegotiatedBook:
    {
        const SimMarket::Negotiated book = m_Market.NegotiatedBook(topic.Code);
        Add(out, book.Bids, topic.Id, 0, whole);
        Add(out, book.Offers, topic.Id, 1, whole);
        Add(out, book.Removals, topic.Id, 2, whole);
        break;
    }
    case Id::OrderTracking:
        Add(out, m_Market.OrderQueue(topic.Code, topic.Board, topic.Side, topic.Price), topic.Id, 0, whole);
        break;
    case Id::EtfNav:
        Add(out, m_Market.EtfNav(topic.Code), topic.Id, 0, whole);
        break;
    case Id::EtfOrders:
        Add(out, m_Market.EtfOrders(topic.Code), topic.Id, 0, whole);
        break;
    case Id::AllQuotes:
        // Every stock's quotes for an empty code, with their indicative prices.
        Add(out, m_Market.Quotes(topic.Code, topic.Board), topic.Id, 0, whole);
        Add(out, m_Market.IndicativePrices(topic.Code, topic.Board), topic.Id, 1, whole);
        break;
    case Id::Indices:
        Add(out, m_Market.Indices(), topic.Id, 0, whole);
        break;
    case Id::BrokerQuotes:
        Add(out, m_Market.BrokerQuotes(), topic.Id, 0, whole);
        break;
    case Id::WorldIndices:
        Add(out, m_Market.WorldIndices(), topic.Id, 0, whole);
        break;
    case Id::Currencies:
        Add(out, m_Market.Rates(), topic.Id, 0, whole);
        break;
    case Id::RunningTrade:
    {
        std::vector<TradeRecord> trades = m_Market.RunningTrades(topic.LastTrade);
        if (whole && trades.size() > RunningTradeLines)
            trades.erase(trades.begin(), trades.end() - RunningTradeLines);
        if (!trades.empty())
            topic.LastTrade = trades.back().TradeNumber;
        Add(out, trades, topic.Id, 0, whole);
        break;
    }
    case Id::News:
    {
        const std::vector<NewsRecord> news = m_Market.News(static_cast<std::int32_t>(topic.LastTrade));
        if (!news.empty())
            topic.LastTrade = news.back().Sequence;
        Add(out, news, topic.Id, 0, whole);
        break;
    }
    default:
        break;
    }
    return out;
}
