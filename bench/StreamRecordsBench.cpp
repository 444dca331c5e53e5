// What the engine thread does with a busy market's quotes and trades: scan
// the received bytes into frames, check and inflate each record and write it
// into the quote table and the running trade (StreamReceiver and the
// handlers), on one core. The raw inflate of the same payloads runs beside
// it, zlib's and the receiver's own, so the share of everything else can be
// read off one run:
//   records per second = BM_QuotesAndTradesIntoTheTables items/s
//   zlib yardstick     = that / BM_RawInflateOfTheSameRecords items/s
//   inflate share      = that / BM_ReceiverInflateOfTheSameRecords items/s
// BM_StreamGuard gives the last ratio the other way up (the receiver's
// inflate items/s over bytes -> tables items/s) as its guard_ratio.
#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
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

/// An engine with the reference lists loaded, subscribed to the running
/// trade and every quote, and the receiver that feeds it.
struct IntoTheTables
{
    std::unique_ptr<BenchEngine> Engine = std::make_unique<BenchEngine>();
    StreamReceiver Receiver{[this](std::uint8_t type, std::span<const std::uint8_t> record)
                            {
                                Engine->DispatchRecord(type, record);
                            }};

    IntoTheTables()
    {
        LoadReferenceLists([this](std::uint8_t type, std::span<const std::uint8_t> record)
                           { Engine->DispatchRecord(type, record); },
                           Engine->GetReference());
        Engine->SetSyariahAccountFlag(true);
        Engine->SubscribeRunningTrade();
        Engine->SubscribeAllQuotes();
    }

    /// Skips the benchmark with an error unless the records reached both tables.
    void Check(benchmark::State& state) const
    {
        if (Engine->GetMarket().GetStockQuoteTable().Table.GetRowCount() == 0 ||
            Engine->GetMarket().GetRunningTradeTable().Table.GetRowCount() != 250)
            state.SkipWithError("the records did not reach the tables");
    }
};

/// The receiver's inflate of every payload of the mix into `record`; the
/// bytes inflated.
std::size_t InflateAll(BinaryPackets::Inflater& inflater,
                       std::array<std::uint8_t, StreamReceiver::RecordBufferSize>& record, const Mix& mix)
{
    std::size_t inflated = 0;
    for (const Bytes& payload : mix.Payloads)
        inflated +=
            static_cast<std::size_t>(inflater.Inflate(record.data(), StreamReceiver::RecordBufferSize,
                                                      payload.data(), static_cast<int>(payload.size())));
    return inflated;
}

void BM_QuotesAndTradesIntoTheTables(benchmark::State& state)
{
    const Mix& mix = QuotesAndTrades();
    IntoTheTables tables;
    for (auto _ : state)
        tables.Receiver.Receive(mix.Wire.data(), mix.Wire.size(), {});
    tables.Check(state);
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
        inflated += InflateAll(inflater, record, mix);
    benchmark::DoNotOptimize(inflated);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.Payloads.size()));
}
BENCHMARK(BM_ReceiverInflateOfTheSameRecords)->Unit(benchmark::kMillisecond);

/// This thread's processor time so far, in nanoseconds.
std::int64_t ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The two benchmarks above, run one after the other, meet whatever load a
// shared machine has at two different moments, and their ratio swings with
// it. Here each iteration takes the session into the tables and then
// inflates the same records alone, back to back on this thread's processor
// time, so both halves of a ratio meet the same moment; guard_ratio is the
// median of the iterations' ratios (bytes -> tables time over inflate time,
// which is inflate items/s over bytes -> tables items/s).
void BM_StreamGuard(benchmark::State& state)
{
    const Mix& mix = QuotesAndTrades();
    IntoTheTables tables;
    BinaryPackets::Inflater inflater;
    std::array<std::uint8_t, StreamReceiver::RecordBufferSize> record{};
    std::size_t inflated = 0;
    std::vector<double> ratios;
    for (auto _ : state)
    {
        const std::int64_t start = ThreadCpuNanoseconds();
        tables.Receiver.Receive(mix.Wire.data(), mix.Wire.size(), {});
        const std::int64_t intoTables = ThreadCpuNanoseconds();
        inflated += InflateAll(inflater, record, mix);
        const std::int64_t end = ThreadCpuNanoseconds();
        if (end > intoTables)
            ratios.push_back(static_cast<double>(intoTables - start) / static_cast<double>(end - intoTables));
    }
    benchmark::DoNotOptimize(inflated);
    tables.Check(state);
    if (ratios.empty())
        return;
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    state.counters["guard_ratio"] = *middle;
}
BENCHMARK(BM_StreamGuard)->Unit(benchmark::kMillisecond);
} // namespace
