#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class ReferenceData;

/// A busy trading session as the stream brings it, shared by the benchmarks
/// of the path from received bytes to the engine's tables.
namespace MarketMix
{
constexpr int Stocks = 900;  // about the exchange's listed stocks
constexpr int Brokers = 100; // and its brokers
constexpr int Records = 20000;

using Bytes = std::vector<std::uint8_t>;
using Dispatch = std::function<void(std::uint8_t, std::span<const std::uint8_t>)>;

/// The reference lists as the stream's list answers and the start-up
/// loaders leave them: the definitions and stock-list entries go through
/// `dispatch` (the engine's record dispatch), the rest straight into `reference`.
void LoadReferenceLists(const Dispatch& dispatch, ReferenceData& reference);

struct Mix
{
    Bytes Wire;                  ///< every frame back to back, as received
    std::vector<Bytes> Frames;   ///< the same frames one by one
    std::vector<Bytes> Payloads; ///< the deflated records
};

/// A trading session's quotes and running trades: the few busy stocks trade
/// far more often than the rest; every trade moves its quote. Built once.
const Mix& QuotesAndTrades();
} // namespace MarketMix
