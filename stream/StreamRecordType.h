#pragma once

#include <cstdint>

/// Frame types of the records the terminal sends on the stream. The
/// subscription registry stores the type of each subscribe record to resend.
namespace StreamRecordType
{
constexpr std::uint8_t News = 20;
constexpr std::uint8_t KeepAlive = 24;
/// ETF topics: 56-byte records, never deflated.
constexpr std::uint8_t EtfNav = 29;
constexpr std::uint8_t EtfOrders = 30;
constexpr std::uint8_t StockList = 35;
constexpr std::uint8_t Quotes = 36;
constexpr std::uint8_t Indices = 37;
constexpr std::uint8_t BrokerQuotes = 38;
constexpr std::uint8_t OrderBook = 39;
constexpr std::uint8_t TradeBook = 40;
constexpr std::uint8_t StockSummary = 41;
constexpr std::uint8_t BrokerSummary = 42;
constexpr std::uint8_t TimeAndSales = 43;
constexpr std::uint8_t BrokerDetailBuy = 44; ///< also the registry type of a broker-detail subscription
constexpr std::uint8_t BrokerDetailSell = 45;
/// The negotiated market's book comes as three feeds, subscribed in place of OrderBook.
constexpr std::uint8_t NegotiatedBid = 46;
constexpr std::uint8_t NegotiatedOffer = 47;
constexpr std::uint8_t NegotiatedRemoval = 48;
constexpr std::uint8_t RunningTrade = 52;
constexpr std::uint8_t OrderDetail = 54;
constexpr std::uint8_t Remarks = 56;
constexpr std::uint8_t Notations = 57;
constexpr std::uint8_t WorldIndices = 62;
constexpr std::uint8_t Currencies = 63;
constexpr std::uint8_t OrderTracking = 71;
} // namespace StreamRecordType
