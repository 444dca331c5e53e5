#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/subscriptions/StreamRequest.h"
#include "stream/StreamTopic.h"
#include "tables/BrokerDetailTopic.h"
#include "tables/TopicTable.h"

class MarketData;
class StopSignal;
class StreamConnection;

/// Live subscriptions: the registry a reconnect resends, the subscriber
/// counts and the per-topic tables, and the running-trade filter.
///
/// Counted per topic: ten panels on one stock cost one subscription on the
/// server, the first subscriber sends the subscribe record and registers it,
/// the last one sends the unsubscribe record, unregisters it and frees the
/// topic. Bookkeeping never depends on the connection: a subscription made
/// while disconnected goes out with ResubscribeAll.
///
/// Every operation takes the subscription lock itself; it is taken before
/// the send lock (a first subscriber sends while it holds it) or one table's
/// lock (a last subscriber empties its table), never after either. A topic's
/// table is held through std::shared_ptr: a reader keeps its own reference
/// while it reads, so the last unsubscribe may drop the topic. Any thread.
class Subscriptions
{
public:
    /// Proof that the caller holds the subscription lock.
    using Guard = std::unique_lock<std::recursive_mutex>;

    /// Sends through `stream` and counts the feeds in the tables of
    /// `market`; both outlive this.
    Subscriptions(StreamConnection& stream, MarketData& market);
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    /// A market-wide feed, counted in the RefCount of its market table.
    void SubscribeFeed(StreamTopicId feed);
    void UnsubscribeFeed(StreamTopicId feed);

    /// A keyed topic: the key's topic (shared by every subscriber), or null
    /// for a key its form does not read. A subscriber must not use the topic
    /// after its own unsubscribe; the last unsubscribe empties it.
    TopicTablePtr Subscribe(StreamTopicId topic, const std::string& key);
    void Unsubscribe(StreamTopicId topic, const std::string& key);
    /// A broker's trades: two tables, its buys and its sells.
    BrokerDetailTopicPtr SubscribeBrokerDetail(const std::string& broker);
    void UnsubscribeBrokerDetail(const std::string& broker);

    /// One-stock quotes: a ","-separated list of quote keys, counted per key;
    /// their rows land in the shared quote table. An item that is not such a
    /// key is counted, never sent.
    void SubscribeQuotes(const std::string& keys);
    void UnsubscribeQuotes(const std::string& keys);

    /// Sends the subscribe record of every registered subscription again, in
    /// registration order, 50 ms apart, as each topic's resubscribe rule
    /// says. Returns at once, or between two records, once `stop` is
    /// requested. Takes the lock to copy the registry and around each entry
    /// it sends, never across the pauses; an entry unsubscribed meanwhile is
    /// skipped.
    void ResubscribeAll(const StopSignal& stop);

    /// Takes the subscription lock for a record handler.
    [[nodiscard]] Guard Lock() { return Guard(m_Lock); }
    /// The topic of that key, or null when nobody holds it. The topic stays
    /// while `held` does.
    TopicTable* FindTopic(const Guard& held, StreamTopicId topic, const std::string& key);
    BrokerDetailTopic* FindBrokerDetail(const Guard& held, const std::string& broker);

    /// Running-trade filter: 0 every trade, 1 sharia stocks only. The first
    /// running-trade subscriber sets it back to 0.
    int GetRunningTradeFilter() const { return m_RunningTradeFilter.load(); }
    void SetRunningTradeFilter(int filter) { m_RunningTradeFilter.store(filter); }

    /// Drops the topics whose data goes with the market's (the books, the
    /// summaries, time and sales, the brokers' trades, the ETF ladders) and
    /// the watch lists, last first; a reader still holding one keeps it. The
    /// registry stays.
    void ClearMarketTopics();

    /// Puts a topic made elsewhere in its list (nothing here creates broker
    /// summaries or watch lists).
    void Adopt(StreamTopicId topic, TopicTablePtr table);
    void AdoptBrokerDetail(BrokerDetailTopicPtr topic);
    void AdoptWatchList(TopicTablePtr list);

    /// Copies of the state, for tests and diagnostics.
    std::map<int, StreamRequest> Registry() const;
    std::vector<TopicTablePtr> Topics(StreamTopicId topic) const;
    std::vector<BrokerDetailTopicPtr> BrokerDetails() const;
    std::size_t WatchListCount() const;
    /// The subscriber count of a quote key; none when it was never counted
    /// (a count that reaches 0 stays).
    std::optional<int> QuoteKeyCount(const std::string& key) const;
    /// The next registration is numbered `sequence` + 1.
    void SetRequestSequence(int sequence);

private:
    /// The registry entry of a topic's key.
    static StreamRequest RequestOf(StreamTopicId topic, const StreamTopicKey& key);
    /// Registry of subscriptions to resend; lock held.
    void Register(StreamRequest request);
    /// Removes the first registration (lowest sequence) with the same Type,
    /// Code, Board, Broker and Key; lock held.
    void Erase(const StreamRequest& match);
    /// Sends one registry entry's subscribe record(s) as its topic's rule says; lock held.
    void Resubscribe(const StreamRequest& request);

    StreamConnection& m_Stream;
    MarketData& m_Market;

    mutable std::recursive_mutex m_Lock;
    /// The last stream-request sequence number handed out.
    int m_RequestSeq = 0;
    /// Live subscriptions by sequence number, resent in ascending order after a reconnect.
    std::map<int, StreamRequest> m_StreamRequests;
    /// Subscriber count per one-stock quote key.
    std::map<std::string, int> m_QuoteKeyCounts;
    /// The keyed topics' tables, by topic id.
    std::array<std::vector<TopicTablePtr>, StreamTopicCount> m_Topics;
    std::vector<BrokerDetailTopicPtr> m_BrokerDetailTopics;
    /// One per personal watch list, Key = the list's name.
    std::vector<TopicTablePtr> m_WatchLists;
    std::atomic<int> m_RunningTradeFilter{0};
};
