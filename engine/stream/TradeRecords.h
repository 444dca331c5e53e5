#pragma once

#include <cstdint>
#include <span>

class ReferenceData;
class Subscriptions;

/// The handlers of who traded a stock and with whom: a stock's summary by
/// broker, a broker's summary by stock, a stock's trades one by one, and a
/// broker's own trades. Engine thread.
class TradeRecords
{
public:
    TradeRecords(Subscriptions& subscriptions, ReferenceData& reference)
        : m_Subscriptions(subscriptions), m_Reference(reference)
    {
    }

    /// A stock's summary by broker (7, 41) or a broker's summary by stock (8, 42).
    void Summary(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A trade of "T." code (9, 43); a trade number is stored once.
    void TimeAndSales(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A broker's buy (10, 44) or sell (11, 45) trade, in that broker's topic.
    void BrokerTrade(std::uint8_t type, std::span<const std::uint8_t> record);

private:
    Subscriptions& m_Subscriptions;
    ReferenceData& m_Reference;
};
