// A stock-list answer among live quotes, as at login or after "Refresh
// &List": the 900 entries of the list arrive one by one between the quotes
// of a busy market, all on the engine thread. Each entry changes the stock
// list; the quotes after it must show the change. The figure is the longest
// gap between two quotes written (the stall a quote sees), beside the
// mean gap and the time the whole answer took. Before any quote, every
// stock is quoted once on each board, so the quotes write rows that exist.
#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "bench/MarketMix.h"
#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceData.h"
#include "stream/QuoteRecord.h"
#include "stream/StockListRecord.h"

namespace
{
using Clock = std::chrono::steady_clock;
using MarketMix::Bytes;

constexpr int QuotesPerEntry = 2;

void BM_StockListAnswerAmongLiveQuotes(benchmark::State& state)
{
    auto engine = std::make_unique<BenchEngine>();
    const MarketMix::Dispatch dispatch = [&](std::uint8_t type, std::span<const std::uint8_t> record)
    {
        engine->DispatchRecord(type, record);
    };
    MarketMix::LoadReferenceLists(dispatch, engine->GetReference());
    engine->SubscribeAllQuotes();
    MarketMix::SendFirstQuotes(dispatch, MarketMix::Stocks);

    // The quotes, built before: the busy stocks trade most, as in the mix.
    std::mt19937 rng(11);
    std::vector<Bytes> quotes;
    for (int n = 0; n < MarketMix::Stocks * QuotesPerEntry; ++n)
    {
        const double u = std::uniform_real_distribution<double>(0, 1)(rng);
        const int i = static_cast<int>(u * u * MarketMix::Stocks);
        quotes.push_back(MarketMix::MovedQuote(i, "RG", rng, 2 + n).ToBytes());
    }

    std::vector<double> gaps;
    double answers = 0.0;
    int generation = 0;
    const ReferenceCache& cache = engine->GetReference().GetCache();
    const std::uint64_t buildsBefore = cache.GetBuildCount();
    const std::uint64_t updatesBefore = cache.GetUpdateCount();
    for (auto _ : state)
    {
        // Each answer names the stocks anew, so every entry changes its row.
        ++generation;
        std::vector<Bytes> entries;
        for (int i = 0; i < MarketMix::Stocks; ++i)
            entries.push_back(MarketMix::StockListEntry(i, generation));
        const auto start = Clock::now();
        auto last = start;
        std::size_t next = 0;
        for (const Bytes& entry : entries)
        {
            engine->DispatchRecord(StockListRecord::DeflatedType, entry);
            for (int q = 0; q < QuotesPerEntry; ++q)
            {
                engine->DispatchRecord(QuoteRecord::DeflatedType, quotes[next++ % quotes.size()]);
                const auto now = Clock::now();
                gaps.push_back(std::chrono::duration<double>(now - last).count());
                last = now;
            }
        }
        answers += std::chrono::duration<double>(last - start).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["entries"] = MarketMix::Stocks;
    // The longest gaps on a shared machine are where the scheduler took the
    // core away; the thousandth-longest and the count over 5 ms beside them
    // tell a stall of the engine's own from those.
    std::sort(gaps.begin(), gaps.end());
    state.counters["gap_ms_max"] = gaps.back() * 1e3;
    state.counters["gap_ms_p999"] = gaps[gaps.size() * 999 / 1000] * 1e3;
    state.counters["gaps_over_5ms"] =
        static_cast<double>(gaps.end() - std::upper_bound(gaps.begin(), gaps.end(), 0.005));
    state.counters["gap_us_mean"] =
        std::accumulate(gaps.begin(), gaps.end(), 0.0) * 1e6 / static_cast<double>(gaps.size());
    state.counters["answer_ms_mean"] = answers * 1e3 / iterations;
    state.counters["cache_builds_per_answer"] =
        static_cast<double>(cache.GetBuildCount() - buildsBefore) / iterations;
    state.counters["cache_updates_per_answer"] =
        static_cast<double>(cache.GetUpdateCount() - updatesBefore) / iterations;
}
BENCHMARK(BM_StockListAnswerAmongLiveQuotes)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
