// Reference-counted subscriptions: ten panels on one stock cost one
// subscription on the server, and the last one out frees it. Everything here
// runs under the subscription lock, which is taken before the send lock (a
// first subscriber sends while it holds it) or one table's lock (a last
// subscriber empties its table).
#include "engine/subscriptions/Subscriptions.h"

#include <chrono>
#include <limits>

#include "engine/market/MarketData.h"
#include "engine/stream/StopSignal.h"
#include "engine/subscriptions/EngineTopic.h"
#include "engine/subscriptions/StreamRequestSender.h"

namespace
{
constexpr std::uint8_t On = 1;
constexpr std::uint8_t Off = 0;

// The pause between two resubscribed records, so a reconnect does not hit
// the server with the whole registry in one burst.
constexpr std::chrono::milliseconds ResubscribePacing(50);

std::shared_ptr<TopicTable> NewTopic(const std::string& key, void (*declare)(DataTable&))
{
    auto topic = std::make_shared<TopicTable>();
    topic->Key = key;
    declare(topic->Table);
    topic->Table.SetKeyColumn(0);
    // Written by the stream, read by windows through its readers' copy.
    topic->Table.KeepReadersCopy();
    return topic;
}

void ClearTables(TopicTable& topic)
{
    topic.Table.Clear();
}

void ClearTables(BrokerDetailTopic& topic)
{
    topic.BuyTable.Clear();
    topic.SellTable.Clear();
}

// Drops the references from the last topic to the first; a reader that
// still holds a topic keeps it alive until it lets go.
template <typename TopicPtr>
void ClearTopics(std::vector<TopicPtr>& topics)
{
    while (!topics.empty())
        topics.pop_back();
}

template <typename Topic>
Topic* FindIn(const std::vector<std::shared_ptr<Topic>>& topics, const std::string& key)
{
    for (const std::shared_ptr<Topic>& topic : topics)
        if (topic->Key == key)
            return topic.get();
    return nullptr;
}

/// The first subscriber creates the topic (create()), appends it and calls
/// onFirst() to send and register; later ones only count.
template <typename Topic, typename Create, typename OnFirst>
std::shared_ptr<Topic> SubscribeTopic(std::vector<std::shared_ptr<Topic>>& topics, const std::string& key,
                                      Create create, OnFirst onFirst)
{
    for (const std::shared_ptr<Topic>& topic : topics)
        if (topic->Key == key)
        {
            ++topic->RefCount;
            return topic;
        }
    std::shared_ptr<Topic> topic = create();
    topics.push_back(topic);
    onFirst();
    topic->RefCount = 1;
    return topic;
}

/// The last subscriber calls onLast() to send and unregister, then the topic
/// leaves its list (the others keep their order) and its tables are emptied;
/// a reader still holding it keeps it alive, empty, until it lets go.
template <typename Topic, typename OnLast>
void UnsubscribeTopic(std::vector<std::shared_ptr<Topic>>& topics, const std::string& key, OnLast onLast)
{
    for (auto it = topics.begin(); it != topics.end(); ++it)
    {
        Topic& topic = **it;
        if (topic.Key != key)
            continue;
        if (topic.RefCount < 1)
            return;
        if (--topic.RefCount > 0)
            return;
        onLast();
        const std::shared_ptr<Topic> last = *it;
        topics.erase(it);
        ClearTables(*last);
        return;
    }
}

/// The items of a ","-separated list, empty ones skipped.
std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= list.size())
    {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        if (comma > start)
            items.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

std::size_t Index(StreamTopicId topic)
{
    return static_cast<std::size_t>(topic);
}

/// The field a registry entry of the topic is keyed by.
const std::string& MainField(const StreamTopic& topic, const StreamRequest& request)
{
    switch (topic.Key)
    {
    case StreamKeyForm::BrokerBoard:
    case StreamKeyForm::Broker:
        return request.Broker;
    case StreamKeyForm::OrderQueue:
        return request.Key;
    default:
        return request.Code;
    }
}
} // namespace

Subscriptions::Subscriptions(StreamConnection& stream, MarketData& market)
    : m_Stream(stream), m_Market(market)
{
}

StreamRequest Subscriptions::RequestOf(StreamTopicId topic, const StreamTopicKey& key)
{
    StreamRequest request;
    request.Topic = topic;
    request.Type = StreamTopicOf(topic).SubscribeType;
    request.Code = key.Code;
    request.Board = key.Board;
    request.Broker = key.Broker;
    request.Key = key.Text;
    return request;
}

void Subscriptions::Register(StreamRequest request)
{
    auto& requests = m_StreamRequests;
    // The sequence starts at a random number and only grows. At the end of
    // the int range the live entries are renumbered from 1 in their order,
    // rather than overflowing into numbers that would sort first.
    if (m_RequestSeq == std::numeric_limits<int>::max())
    {
        std::map<int, StreamRequest> renumbered;
        int sequence = 0;
        for (auto& entry : requests)
            renumbered.emplace(++sequence, std::move(entry.second));
        requests = std::move(renumbered);
        m_RequestSeq = sequence;
    }
    requests[++m_RequestSeq] = std::move(request);
}

void Subscriptions::Erase(const StreamRequest& match)
{
    for (auto it = m_StreamRequests.begin(); it != m_StreamRequests.end(); ++it)
    {
        const StreamRequest& r = it->second;
        if (r.Type == match.Type && r.Code == match.Code && r.Board == match.Board &&
            r.Broker == match.Broker && r.Key == match.Key)
        {
            m_StreamRequests.erase(it);
            return;
        }
    }
}

void Subscriptions::SubscribeFeed(StreamTopicId feed)
{
    const EngineTopic& row = EngineTopicOf(feed);
    Guard lock(m_Lock);
    TopicTable& table = (m_Market.*row.Feed.Value)();
    if ((row.Flags & EngineTopicFlag::ResetsRunningTradeFilter) && table.RefCount <= 0)
        m_RunningTradeFilter = 0;
    // A count driven negative restarts at 0, so the next subscriber is the first.
    if (table.RefCount < 0)
        table.RefCount = 0;
    if (table.RefCount++ > 0)
        return;
    SendStreamRequest(m_Stream, feed, On);
    Register(RequestOf(feed, {}));
}

void Subscriptions::UnsubscribeFeed(StreamTopicId feed)
{
    const EngineTopic& row = EngineTopicOf(feed);
    Guard lock(m_Lock);
    TopicTable& table = (m_Market.*row.Feed.Value)();
    if ((row.Flags & EngineTopicFlag::ClearOnLastUnsubscribe) && table.RefCount == 1)
        table.Table.Clear();
    if (table.RefCount < 1 || --table.RefCount > 0)
        return;
    SendStreamRequest(m_Stream, feed, Off);
    Erase(RequestOf(feed, {}));
}

TopicTablePtr Subscriptions::Subscribe(StreamTopicId topic, const std::string& key)
{
    const EngineTopic& row = EngineTopicOf(topic);
    if (row.Holder != TopicHolder::List)
        return nullptr;
    const auto fields = ParseStreamTopicKey(StreamTopicOf(topic), key);
    if (!fields)
        return nullptr;
    Guard lock(m_Lock);
    return SubscribeTopic(
        m_Topics[Index(topic)], key, [&] { return NewTopic(key, row.Declare.Value); },
        [&]
        {
            SendStreamRequest(m_Stream, topic, On, *fields);
            Register(RequestOf(topic, *fields));
        });
}

void Subscriptions::Unsubscribe(StreamTopicId topic, const std::string& key)
{
    if (EngineTopicOf(topic).Holder != TopicHolder::List)
        return;
    const auto fields = ParseStreamTopicKey(StreamTopicOf(topic), key);
    if (!fields)
        return;
    Guard lock(m_Lock);
    UnsubscribeTopic(m_Topics[Index(topic)], key,
                     [&]
                     {
                         SendStreamRequest(m_Stream, topic, Off, *fields);
                         Erase(RequestOf(topic, *fields));
                     });
}

BrokerDetailTopicPtr Subscriptions::SubscribeBrokerDetail(const std::string& broker)
{
    constexpr StreamTopicId topic = StreamTopicId::BrokerDetail;
    const auto fields = ParseStreamTopicKey(StreamTopicOf(topic), broker);
    Guard lock(m_Lock);
    return SubscribeTopic(
        m_BrokerDetailTopics, broker, [&] { return NewBrokerDetailTopic(broker); },
        [&]
        {
            SendStreamRequest(m_Stream, topic, On, *fields);
            Register(RequestOf(topic, *fields));
        });
}

void Subscriptions::UnsubscribeBrokerDetail(const std::string& broker)
{
    constexpr StreamTopicId topic = StreamTopicId::BrokerDetail;
    const auto fields = ParseStreamTopicKey(StreamTopicOf(topic), broker);
    Guard lock(m_Lock);
    UnsubscribeTopic(m_BrokerDetailTopics, broker,
                     [&]
                     {
                         SendStreamRequest(m_Stream, topic, Off, *fields);
                         Erase(RequestOf(topic, *fields));
                     });
}

void Subscriptions::SubscribeQuotes(const std::string& keys)
{
    constexpr StreamTopicId topic = StreamTopicId::Quote;
    Guard lock(m_Lock);
    for (const std::string& item : SplitList(keys))
    {
        int& count = m_QuoteKeyCounts[item];
        if (count < 0)
            count = 0;
        if (count == 0)
            if (const auto fields = ParseStreamTopicKey(StreamTopicOf(topic), item))
            {
                SendStreamRequest(m_Stream, topic, On, *fields);
                Register(RequestOf(topic, *fields));
            }
        ++count;
    }
}

void Subscriptions::UnsubscribeQuotes(const std::string& keys)
{
    constexpr StreamTopicId topic = StreamTopicId::Quote;
    Guard lock(m_Lock);
    for (const std::string& item : SplitList(keys))
    {
        // A count that reaches 0 stays in the map.
        int& count = m_QuoteKeyCounts[item];
        if (count < 1)
            continue;
        if (--count > 0)
            continue;
        if (const auto fields = ParseStreamTopicKey(StreamTopicOf(topic), item))
        {
            SendStreamRequest(m_Stream, topic, Off, *fields);
            Erase(RequestOf(topic, *fields));
        }
    }
}

void Subscriptions::ResubscribeAll(const StopSignal& stop)
{
    if (stop.IsRequested())
        return;
    const std::map<int, StreamRequest> requests = Registry();

    // The lock is not held across the pauses, so panels keep subscribing
    // while this paces through the registry. Each entry is sent under it,
    // and only while it is still registered: an unsubscribe made during the
    // pass must not be followed by a stale subscribe that leaves the server
    // sending a topic nobody holds.
    for (const auto& [sequence, request] : requests)
    {
        {
            Guard lock(m_Lock);
            if (m_StreamRequests.count(sequence))
                Resubscribe(request);
        }
        if (stop.WaitFor(ResubscribePacing))
            return;
    }
}

void Subscriptions::Resubscribe(const StreamRequest& request)
{
    if (request.Topic == StreamTopicId::Count)
        return;
    const StreamTopic& topic = StreamTopicOf(request.Topic);
    const std::uint8_t rule = topic.Resubscribe;
    if ((rule & StreamResubscribe::SkipEmptyKey) && MainField(topic, request).empty())
        return;
    if (rule & StreamResubscribe::ClearFirst)
    {
        // The server sends the topic whole after a subscribe, so rows left
        // from before the reconnect would linger beside the fresh ones.
        const std::string key = StreamTopicKeyText(topic, MainField(topic, request), request.Board);
        if (TopicTable* table = FindIn(m_Topics[Index(request.Topic)], key))
            table->Table.Clear();
    }

    StreamTopicKey key;
    key.Code = request.Code;
    key.Board = request.Board;
    key.Broker = request.Broker;
    key.Text = request.Key;
    if (rule & StreamResubscribe::WithParams)
    {
        key.Param1 = request.Param1;
        key.Param2 = request.Param2;
    }
    if ((rule & StreamResubscribe::WholeMarketWithoutCode) && key.Code.empty())
        key.Board.clear();
    else if ((rule & StreamResubscribe::RegularBoardByDefault) && key.Board.empty())
        key.Board = "RG";
    SendStreamRequest(m_Stream, request.Topic, On, key);
}

TopicTable* Subscriptions::FindTopic(const Guard&, StreamTopicId topic, const std::string& key)
{
    return FindIn(m_Topics[Index(topic)], key);
}

BrokerDetailTopic* Subscriptions::FindBrokerDetail(const Guard&, const std::string& broker)
{
    return FindIn(m_BrokerDetailTopics, broker);
}

void Subscriptions::ClearMarketTopics()
{
    Guard lock(m_Lock);
    ClearTopics(m_WatchLists);
    for (const StreamTopic& topic : StreamTopics())
        if (EngineTopicOf(topic.Id).Flags & EngineTopicFlag::ClearedWithMarketData)
            ClearTopics(m_Topics[Index(topic.Id)]);
    ClearTopics(m_BrokerDetailTopics);
}

void Subscriptions::Adopt(StreamTopicId topic, TopicTablePtr table)
{
    Guard lock(m_Lock);
    m_Topics[Index(topic)].push_back(std::move(table));
}

void Subscriptions::AdoptBrokerDetail(BrokerDetailTopicPtr topic)
{
    Guard lock(m_Lock);
    m_BrokerDetailTopics.push_back(std::move(topic));
}

void Subscriptions::AdoptWatchList(TopicTablePtr list)
{
    Guard lock(m_Lock);
    m_WatchLists.push_back(std::move(list));
}

std::map<int, StreamRequest> Subscriptions::Registry() const
{
    Guard lock(m_Lock);
    return m_StreamRequests;
}

std::vector<TopicTablePtr> Subscriptions::Topics(StreamTopicId topic) const
{
    Guard lock(m_Lock);
    return m_Topics[Index(topic)];
}

std::vector<BrokerDetailTopicPtr> Subscriptions::BrokerDetails() const
{
    Guard lock(m_Lock);
    return m_BrokerDetailTopics;
}

std::size_t Subscriptions::WatchListCount() const
{
    Guard lock(m_Lock);
    return m_WatchLists.size();
}

std::optional<int> Subscriptions::QuoteKeyCount(const std::string& key) const
{
    Guard lock(m_Lock);
    const auto found = m_QuoteKeyCounts.find(key);
    if (found == m_QuoteKeyCounts.end())
        return std::nullopt;
    return found->second;
}

void Subscriptions::SetRequestSequence(int sequence)
{
    Guard lock(m_Lock);
    m_RequestSeq = sequence;
}
