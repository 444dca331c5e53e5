#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/subscriptions/StreamRequest.h"
#include "tables/BrokerDetailTopic.h"
#include "tables/TopicTable.h"

/// Live subscriptions: the registry, the counts and the per-topic tables.
/// Everything here is guarded by m_Lock (the subscription lock, taken first).
/// A topic's table is held through std::shared_ptr: a reader keeps its own
/// reference while it reads, so the last unsubscribe may drop the topic.
struct Subscriptions
{
    std::recursive_mutex m_Lock;
    /// The last stream-request sequence number handed out; starts pseudo-random.
    int m_RequestSeq = 0;
    /// Live subscriptions by sequence number, resent in ascending order after a reconnect.
    std::map<int, StreamRequest> m_StreamRequests;
    /// Subscriber count per one-stock quote key ("SQ." code "." board).
    std::map<std::string, int> m_QuoteKeyCounts;
    std::vector<TopicTablePtr> m_TradeBookTopics;
    std::vector<TopicTablePtr> m_OrderBookTopics;
    std::vector<TopicTablePtr> m_NegotiatedBookTopics;
    std::vector<TopicTablePtr> m_StockSummaryTopics;
    std::vector<TopicTablePtr> m_BrokerSummaryTopics;
    std::vector<TopicTablePtr> m_TimeAndSalesTopics;
    std::vector<TopicTablePtr> m_OrderTrackingTopics;
    std::vector<BrokerDetailTopicPtr> m_BrokerDetailTopics;
    /// ETF net asset values and ETF order states.
    std::vector<TopicTablePtr> m_EtfNavTopics;
    std::vector<TopicTablePtr> m_EtfOrderTopics;
    /// One per personal watch list, Key = the list's name.
    std::vector<TopicTablePtr> m_WatchLists;
    /// Running-trade feed filter: 0 every trade, 1 sharia stocks only.
    std::atomic<int> m_RunningTradeFilter{0};
};
