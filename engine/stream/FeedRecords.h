#pragma once

#include <cstdint>
#include <span>

#include "engine/stream/HeldReference.h"
#include "stream/TradeRecord.h"

class Accounts;
class MarketData;
class ReferenceData;
class Subscriptions;

/// The handlers of the market-wide feeds: the running trade, the indices,
/// the brokers' market-wide activity, world indices, exchange rates and news
/// headlines. Each fills one market table that lives as long as the engine,
/// so they need no subscription lock. Engine thread.
class FeedRecords
{
public:
    FeedRecords(MarketData& market, ReferenceData& reference, const Subscriptions& subscriptions,
                const Accounts& accounts)
        : m_Market(market), m_Reference(reference), m_Subscriptions(subscriptions), m_Accounts(accounts),
          m_Held(reference)
    {
    }

    /// A trade of the running trade (1, 52), into its ring of 250 lines.
    void RunningTrade(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A market index (3, 37).
    void Index(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A broker's market-wide activity on one board (4, 38), with its totals over the boards.
    void BrokerQuote(std::uint8_t type, std::span<const std::uint8_t> record);
    /// An index of another market (18, 62).
    void WorldIndex(std::uint8_t type, std::span<const std::uint8_t> record);
    /// An exchange rate (19, 63).
    void Currency(std::uint8_t type, std::span<const std::uint8_t> record);
    /// A news headline (20), kept when its number is above 0.
    void News(std::uint8_t type, std::span<const std::uint8_t> record);

private:
    MarketData& m_Market;
    ReferenceData& m_Reference;
    const Subscriptions& m_Subscriptions;
    const Accounts& m_Accounts;
    HeldReference m_Held;
    /// The running trade being written, read in place of a fresh (zeroed)
    /// view per record; every read fills every field.
    TradeRecordView m_TradeView;
};
