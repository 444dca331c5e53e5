/*
 * Ties one subscription on a Subscriptions object to the lifetime of a movable C++ object. Each
 * static factory subscribes first, then wraps the result in a hold that keeps the topic and key
 * the matching unsubscribe will need. Unsubscribing happens in Reset() alone; the destructor and
 * move assignment both go through it. A kind of None marks a hold as empty.
 */
#include "ui/core/ScopedSubscription.h"

#include <utility>

#include "engine/subscriptions/Subscriptions.h"

ScopedSubscription::ScopedSubscription(Subscriptions& subscriptions, Kind kind, StreamTopicId topic,
                                       std::string key)
    : m_Subscriptions(&subscriptions), m_Kind(kind), m_Topic(topic), m_Key(std::move(key))
{
}

ScopedSubscription::~ScopedSubscription()
{
    Reset();
}

// The source is left with kind None and a null pointer, so its own Reset() unsubscribes nothing
// and the subscription is released once, by the new object.
ScopedSubscription::ScopedSubscription(ScopedSubscription&& other) noexcept
    : m_Subscriptions(std::exchange(other.m_Subscriptions, nullptr)),
      m_Kind(std::exchange(other.m_Kind, Kind::None)), m_Topic(other.m_Topic), m_Key(std::move(other.m_Key)),
      m_Table(std::move(other.m_Table)), m_BrokerDetail(std::move(other.m_BrokerDetail))
{
}

ScopedSubscription& ScopedSubscription::operator=(ScopedSubscription&& other) noexcept
{
    if (this != &other)
    {
        // The old subscription must go before the fields are overwritten, because Reset() needs
        // its topic and key. The self check above keeps a self-move from dropping the hold.
        Reset();
        m_Subscriptions = std::exchange(other.m_Subscriptions, nullptr);
        m_Kind = std::exchange(other.m_Kind, Kind::None);
        m_Topic = other.m_Topic;
        m_Key = std::move(other.m_Key);
        m_Table = std::move(other.m_Table);
        m_BrokerDetail = std::move(other.m_BrokerDetail);
    }
    return *this;
}

ScopedSubscription ScopedSubscription::Feed(Subscriptions& subscriptions, StreamTopicId feed)
{
    subscriptions.SubscribeFeed(feed);
    return ScopedSubscription(subscriptions, Kind::Feed, feed, {});
}

ScopedSubscription ScopedSubscription::Topic(Subscriptions& subscriptions, StreamTopicId topic,
                                             const std::string& key)
{
    TopicTablePtr table = subscriptions.Subscribe(topic, key);
    // Null: a key its form does not read, which counted and sent nothing.
    if (!table)
        return {};
    ScopedSubscription held(subscriptions, Kind::Topic, topic, key);
    held.m_Table = std::move(table);
    return held;
}

ScopedSubscription ScopedSubscription::Quotes(Subscriptions& subscriptions, const std::string& keys)
{
    subscriptions.SubscribeQuotes(keys);
    // The whole list is stored as one key, so the release passes back the same string that was
    // subscribed.
    return ScopedSubscription(subscriptions, Kind::Quotes, StreamTopicId::Quote, keys);
}

ScopedSubscription ScopedSubscription::BrokerDetail(Subscriptions& subscriptions, const std::string& broker)
{
    BrokerDetailTopicPtr detail = subscriptions.SubscribeBrokerDetail(broker);
    if (!detail)
        return {};
    ScopedSubscription held(subscriptions, Kind::BrokerDetail, StreamTopicId::BrokerDetail, broker);
    held.m_BrokerDetail = std::move(detail);
    return held;
}

void ScopedSubscription::Reset()
{
    // Kind and pointer are taken out first, so a second Reset() finds None and does nothing.
    const Kind kind = std::exchange(m_Kind, Kind::None);
    Subscriptions* const subscriptions = std::exchange(m_Subscriptions, nullptr);
    // This hold's references go first: the last unsubscribe empties the topic.
    m_Table.reset();
    m_BrokerDetail.reset();
    switch (kind)
    {
    case Kind::None:
        break;
    case Kind::Feed:
        subscriptions->UnsubscribeFeed(m_Topic);
        break;
    case Kind::Topic:
        subscriptions->Unsubscribe(m_Topic, m_Key);
        break;
    case Kind::Quotes:
        subscriptions->UnsubscribeQuotes(m_Key);
        break;
    case Kind::BrokerDetail:
        subscriptions->UnsubscribeBrokerDetail(m_Key);
        break;
    }
    // Cleared last, since the unsubscribe calls above read it.
    m_Key.clear();
}
