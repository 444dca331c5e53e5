// What the engine thread does with a busy market's quotes and trades: scan
// the received bytes into frames, check and inflate each record and write it
// into the quote table and the running trade (StreamReceiver and the
// handlers), on one core. The raw inflate of the same payloads runs beside
// it, zlib's and the receiver's own, so the share of everything else can be
// read off one run:
//   records per second = BM_QuotesAndTradesIntoTheTables items/s
//   zlib yardstick     = that / BM_RawInflateOfTheSameRecords items/s
//   inflate share      = that / BM_ReceiverInflateOfTheSameRecords items/s
#include <array>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "bench/MarketMix.h"
#include "bench/RawInflate.h"
#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "stream/BinaryPackets.h"
#include "stream/StreamReceiver.h"

namespace
{
using namespace MarketMix;

void BM_QuotesAndTradesIntoTheTables(benchmark::State& state)
{
    const Mix& mix = QuotesAndTrades();
    auto engine = std::make_unique<BenchEngine>();
    LoadReferenceLists([&](std::uint8_t type, std::span<const std::uint8_t> record)
                       { engine->DispatchRecord(type, record); },
                       engine->GetReference());
    engine->SetSyariahAccountFlag(true);
    engine->SubscribeRunningTrade();
    engine->SubscribeAllQuotes();
    StreamReceiver receiver([&](std::uint8_t type, std::span<const std::uint8_t> record)
                            { engine->DispatchRecord(type, record); });
    for (auto _ : state)
        receiver.Receive(mix.Wire.data(), mix.Wire.size(), {});
    if (engine->GetMarket().GetStockQuoteTable().Table.GetRowCount() == 0 ||
        engine->GetMarket().GetRunningTradeTable().Table.GetRowCount() != 250)
        state.SkipWithError("the records did not reach the tables");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.Payloads.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mix.Wire.size()));
}
BENCHMARK(BM_QuotesAndTradesIntoTheTables)->Unit(benchmark::kMillisecond);

void BM_RawInflateOfTheSameRecords(benchmark::State& state)
{
    const Mix& mix = QuotesAndTrades();
    std::size_t inflated = 0;
    for (auto _ : state)
        inflated += InflateEach(mix.Payloads);
    benchmark::DoNotOptimize(inflated);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.Payloads.size()));
}
BENCHMARK(BM_RawInflateOfTheSameRecords)->Unit(benchmark::kMillisecond);

void BM_ReceiverInflateOfTheSameRecords(benchmark::State& state)
{
    const Mix& mix = QuotesAndTrades();
    BinaryPackets::Inflater inflater;
    std::array<std::uint8_t, StreamReceiver::RecordBufferSize> record{};
    std::size_t inflated = 0;
    for (auto _ : state)
        for (const Bytes& payload : mix.Payloads)
            inflated +=
                static_cast<std::size_t>(inflater.Inflate(record.data(), StreamReceiver::RecordBufferSize,
                                                          payload.data(), static_cast<int>(payload.size())));
    benchmark::DoNotOptimize(inflated);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.Payloads.size()));
}
BENCHMARK(BM_ReceiverInflateOfTheSameRecords)->Unit(benchmark::kMillisecond);
} // namespace
