#pragma once

#include <cstdint>
#include <span>

class MarketData;
class ReferenceData;
class Subscriptions;

/// The handlers of order books, trade books, the negotiated market's
/// advertisements and the queue of orders at one price: one table per
/// subscribed stock (or price). Engine thread.
class BookRecords
{
public:
    BookRecords(Subscriptions& subscriptions, MarketData& market, ReferenceData& reference)
        : m_Subscriptions(subscriptions), m_Market(market), m_Reference(reference)
    {
    }

    /// An order-book price level (5, 39) of "OB." code "." board.
    void OrderBook(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A trade-book price level (6, 40) of "TB." code "." board.
    void TradeBook(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A negotiated-market bid (12, 46) or offer (13, 47) of "OBNG." code.
    void NegotiatedOrder(std::uint8_t type, std::span<const std::uint8_t> record);
    /// The withdrawal of one side of a negotiated advertisement (14, 48).
    void NegotiatedRemoval(std::uint8_t type, std::span<const std::uint8_t> record);
    /// An order queued at one price (15, 71) of code "." board "." side "." price.
    void OrderQueue(std::uint8_t type, std::span<const std::uint8_t> record);

private:
    Subscriptions& m_Subscriptions;
    MarketData& m_Market;
    ReferenceData& m_Reference;
};
