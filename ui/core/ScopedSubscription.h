#pragma once

#include <string>

#include "stream/StreamTopic.h"
#include "tables/BrokerDetailTopic.h"
#include "tables/TopicTable.h"

class Subscriptions;

/// One subscriber's hold on a stream topic: subscribed when made, released
/// (the Subscriptions concern's Unsubscribe of the same topic and key) when
/// it goes or is Reset(). Panels keep theirs as members, so a closing panel
/// can never leave a subscription behind nor drop one it does not hold.
///
/// Movable, not copyable: a moved-from hold holds nothing. A keyed topic's
/// table (GetTable) is shared by every subscriber; a grid binds its row view
/// to it, and the row view's own reference keeps it readable past the
/// release. A key its topic's form does not read holds nothing and sends
/// nothing. GUI thread, like the concern's subscribers; the concern outlives
/// every hold on it.
class ScopedSubscription
{
public:
    /// Holds nothing.
    ScopedSubscription() = default;
    ~ScopedSubscription();
    ScopedSubscription(ScopedSubscription&& other) noexcept;
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept;
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    /// A market-wide feed (running trade, all quotes, indices, ...).
    static ScopedSubscription Feed(Subscriptions& subscriptions, StreamTopicId feed);
    /// A keyed topic ("TB.BBCA.RG", ...), with its table.
    static ScopedSubscription Topic(Subscriptions& subscriptions, StreamTopicId topic,
                                    const std::string& key);
    /// One-stock quotes: a ","-separated list of "SQ." keys, counted per key.
    static ScopedSubscription Quotes(Subscriptions& subscriptions, const std::string& keys);
    /// A broker's buys and sells.
    static ScopedSubscription BrokerDetail(Subscriptions& subscriptions, const std::string& broker);

    /// Releases now; then holds nothing.
    void Reset();
    bool IsHeld() const { return m_Kind != Kind::None; }
    /// The keyed topic's table; null for the other kinds.
    const TopicTablePtr& GetTable() const { return m_Table; }
    /// The broker's topic; null for the other kinds.
    const BrokerDetailTopicPtr& GetBrokerDetail() const { return m_BrokerDetail; }
    const std::string& GetKey() const { return m_Key; }

private:
    enum class Kind
    {
        None,
        Feed,
        Topic,
        Quotes,
        BrokerDetail,
    };

    ScopedSubscription(Subscriptions& subscriptions, Kind kind, StreamTopicId topic, std::string key);

    Subscriptions* m_Subscriptions = nullptr;
    Kind m_Kind = Kind::None;
    StreamTopicId m_Topic{};
    std::string m_Key;
    TopicTablePtr m_Table;
    BrokerDetailTopicPtr m_BrokerDetail;
};
