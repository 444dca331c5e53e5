#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ReferenceData;
struct QuoteRecord;

/// A busy trading session as the stream brings it, shared by the benchmarks
/// of the path from received bytes to the engine's tables.
namespace MarketMix
{
constexpr int Stocks = 900;  // about the exchange's listed stocks
constexpr int Brokers = 100; // and its brokers
constexpr int Records = 20000;

using Bytes = std::vector<std::uint8_t>;
using Dispatch = std::function<void(std::uint8_t, std::span<const std::uint8_t>)>;

/// The code of listed stock `i` (four letters, "AAAA" on).
std::string StockCode(int i);
/// The code of broker `i` (two letters, "AA" on), as the broker list names them.
std::string BrokerCode(int i);

/// The reference lists as the stream's list answers and the start-up
/// loaders leave them, for `stocks` stocks: the definitions and stock-list
/// entries go through `dispatch` (the engine's record dispatch), the rest
/// straight into `reference`.
void LoadReferenceLists(const Dispatch& dispatch, ReferenceData& reference, int stocks = Stocks);

/// The remark and notation definitions of LoadReferenceLists alone, through `dispatch`.
void SendDefinitions(const Dispatch& dispatch);

/// Stock `i`'s entry of the stream's stock list (deflated form, regular
/// board); `generation` changes its name, as a list answered again at login
/// or by "Refresh &List" may.
Bytes StockListEntry(int i, int generation = 0);

/// A quote of stock `i` on `board` with every field a quote carries, as a
/// trade at a random price moves it; `frequency` is its trade count so far.
QuoteRecord MovedQuote(int i, std::string_view board, std::mt19937& rng, int frequency);

struct Mix
{
    Bytes Wire;                  ///< every frame back to back, as received
    std::vector<Bytes> Frames;   ///< the same frames one by one
    std::vector<Bytes> Payloads; ///< the deflated records
};

/// The boards a stock's quotes come on: the regular, cash and negotiated markets.
constexpr const char* Boards[] = {"RG", "TN", "NG"};

/// A first quote of each of `stocks` stocks on every board, through
/// `dispatch`, as the all-quotes feed brings them after login.
void SendFirstQuotes(const Dispatch& dispatch, int stocks);

/// A trading session's quotes and running trades: the few busy stocks trade
/// far more often than the rest; every trade moves its quote. Built once.
const Mix& QuotesAndTrades();
} // namespace MarketMix
