#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/stream/BookRecords.h"
#include "engine/stream/FeedRecords.h"
#include "engine/stream/NoticeRecords.h"
#include "engine/stream/QuoteRecords.h"
#include "engine/stream/TradeRecords.h"

class Accounts;
class ExchangeNotices;
class MarketData;
class ReferenceData;
class StreamRecordHandlers;
class Subscriptions;

/// The handler of one incoming record type: the frame's type and one checked
/// record (inflated when it travelled deflated). Engine thread.
using StreamRecordHandler = void (*)(StreamRecordHandlers& handlers, std::uint8_t type,
                                     std::span<const std::uint8_t> record);

/// Every handler of incoming records, each group given only the concerns it
/// writes or reads, and the dispatch of a record to its type's handler (the
/// handlers the topics' engine rows name for their record forms).
///
/// A handler of a topic takes the subscription lock, finds its topic, reads
/// the reference rows it needs, each under its own table's lock, and only
/// then locks the topic's table: never two table locks at once. A record
/// shorter than its layout, for a topic nobody holds, or that fails its
/// checks is dropped without a word. Engine thread.
class StreamRecordHandlers
{
public:
    StreamRecordHandlers(Subscriptions& subscriptions, MarketData& market, ReferenceData& reference,
                         ExchangeNotices& notices, const Accounts& accounts);

    /// Hands the record to its type's handler; a type without one is dropped.
    void Dispatch(std::uint8_t type, std::span<const std::uint8_t> record)
    {
        if (const StreamRecordHandler handler = m_ByType[type])
            handler(*this, type, record);
    }

    BookRecords& Books() { return m_Books; }
    TradeRecords& Trades() { return m_Trades; }
    FeedRecords& Feeds() { return m_Feeds; }
    QuoteRecords& Quotes() { return m_Quotes; }
    NoticeRecords& Notices() { return m_Notices; }

    /// The group of handlers of that class.
    template <typename Group>
    Group& Get()
    {
        if constexpr (std::is_same_v<Group, BookRecords>)
            return m_Books;
        else if constexpr (std::is_same_v<Group, TradeRecords>)
            return m_Trades;
        else if constexpr (std::is_same_v<Group, FeedRecords>)
            return m_Feeds;
        else if constexpr (std::is_same_v<Group, QuoteRecords>)
            return m_Quotes;
        else
        {
            static_assert(std::is_same_v<Group, NoticeRecords>, "not a group of record handlers");
            return m_Notices;
        }
    }

    /// The handler of a type; null for a type the engine does not read.
    StreamRecordHandler Find(std::uint8_t type) const { return m_ByType[type]; }

private:
    BookRecords m_Books;
    TradeRecords m_Trades;
    FeedRecords m_Feeds;
    QuoteRecords m_Quotes;
    NoticeRecords m_Notices;
    /// Handlers by type, for a lookup per received record without a search.
    std::array<StreamRecordHandler, 256> m_ByType{};
};

namespace StreamRecordHandling
{
template <typename Member>
struct GroupOf;
template <typename Group>
struct GroupOf<void (Group::*)(std::uint8_t, std::span<const std::uint8_t>)>
{
    using Type = Group;
};
} // namespace StreamRecordHandling

/// The StreamRecordHandler that calls a handler of a group, e.g.
/// HandleRecord<&BookRecords::OrderBook>: a plain function, no virtual call.
template <auto Member>
void HandleRecord(StreamRecordHandlers& handlers, std::uint8_t type, std::span<const std::uint8_t> record)
{
    using Group = typename StreamRecordHandling::GroupOf<decltype(Member)>::Type;
    (handlers.Get<Group>().*Member)(type, record);
}

/// The engine's handler of an incoming record type, as the topics' rows
/// name it; null for a type it does not read.
StreamRecordHandler FindRecordHandler(std::uint8_t type);
