#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/stream/StreamRecordHandlers.h"
#include "stream/StreamTopic.h"

class DataTable;
class MarketData;
struct BrokerDetailTopic;
struct TopicTable;

/// Where the engine counts a topic's subscribers.
enum class TopicHolder : std::uint8_t
{
    None,         ///< nobody subscribes (lists, lookups, pushed records)
    Feed,         ///< the RefCount of a market table that lives as long as the engine
    QuoteKeys,    ///< a count per key; the rows land in the shared quote table
    List,         ///< one TopicTable per key, in the topic's list
    BrokerDetail, ///< one pair of tables per broker
};

/// What the engine adds to a stream topic (bits of EngineTopic::Flags).
namespace EngineTopicFlag
{
/// Dropped with the market data (ClearMarketData).
constexpr std::uint8_t ClearedWithMarketData = 1;
/// The last unsubscriber empties the feed's table.
constexpr std::uint8_t ClearOnLastUnsubscribe = 2;
/// The first subscriber sets the running-trade filter back to every trade.
constexpr std::uint8_t ResetsRunningTradeFilter = 4;
} // namespace EngineTopicFlag

/// A function named in a topic's row, or none (written as nullptr). It
/// says which as a plain flag: the build checks the rows at compile time, and
/// a sanitized build cannot fold a function's address into a constant
/// comparison with null.
template <typename Function>
struct RowField
{
    Function Value = nullptr;
    bool Given = false;

    constexpr RowField() = default;
    constexpr RowField(std::nullptr_t) {} // NOLINT: rows write none as nullptr
    constexpr RowField(Function function) // NOLINT: rows name bare functions
        : Value(function), Given(true)
    {
    }
};

/// The engine's row of a stream topic, keyed by the same id as its
/// StreamTopic: where its subscribers are counted, the columns of a new
/// topic's table, and the handler of each of its record forms (in the order
/// of StreamTopic::Records).
struct EngineTopic
{
    StreamTopicId Id = StreamTopicId::Count;
    TopicHolder Holder = TopicHolder::None;
    /// Feed: the market table that counts the subscribers.
    RowField<TopicTable& (MarketData::*)()> Feed;
    /// List: declares the columns of a new topic's table (its key column is column 0).
    RowField<void (*)(DataTable& table)> Declare;
    std::uint8_t Flags = 0;
    std::array<RowField<StreamRecordHandler>, 3> Handlers{};
};

/// The engine's row of a topic.
const EngineTopic& EngineTopicOf(StreamTopicId id);

/// A broker-detail topic's two tables: its buys (the counterparty a seller)
/// and its sells (a buyer), keyed by trade number.
std::shared_ptr<BrokerDetailTopic> NewBrokerDetailTopic(const std::string& broker);
