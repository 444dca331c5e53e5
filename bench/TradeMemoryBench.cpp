// What a stock's day of trades costs in memory: trades of one busy stock
// come through the engine's time-and-sales handler into the stock's topic,
// as the stream brings them, while a window shows it (the table's readers'
// copy, which the trade list reads). Counted from the C library's own
// account of the heap in use (mallinfo2), so every allocation's overhead,
// the indexes and the copy are in it:
//   bytes_per_trade     the heap the trades added, over the trades
//   packed_per_trade    of which the rows' own packed bytes
//   day_mb              the heap the trades added, in MB (the argument is
//                       the day's trade count)
// and the same with the topic freed again (freed_mb: what is left of it).
#include <malloc.h>

#include <cstdint>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "bench/MarketMix.h"
#include "engine/subscriptions/Subscriptions.h"
#include "stream/StreamTopic.h"
#include "stream/TradeRecord.h"
#include "tables/TopicTable.h"

namespace
{
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

/// The stock's trade `n` of the day: a time, the regular board mostly, a
/// price around the last, lots, two brokers of a hundred and their sides.
TradeRecord TradeOfTheDay(std::int64_t n, std::mt19937& rng)
{
    const int seconds = 9 * 3600 + static_cast<int>(n % 23400);
    std::string time = std::to_string(seconds / 3600);
    time.insert(0, 2 - time.size(), '0');
    for (const int part : {seconds / 60 % 60, seconds % 60})
    {
        time.append(1, ':');
        if (part < 10)
            time.append(1, '0');
        time.append(std::to_string(part));
    }
    const float previous = 5375;
    const float price = previous + static_cast<float>(25 * (static_cast<int>(rng() % 9) - 4));
    return TradeRecord{n,
                       time,
                       rng() % 20 == 0 ? "NG" : "RG",
                       "BBRI",
                       previous,
                       price,
                       static_cast<double>(1 + rng() % 500),
                       MarketMix::BrokerCode(static_cast<int>(rng() % MarketMix::Brokers)),
                       rng() % 3 ? 'D' : 'F',
                       MarketMix::BrokerCode(static_cast<int>(rng() % MarketMix::Brokers)),
                       rng() % 3 ? 'D' : 'F',
                       'R'};
}

void BM_TimeAndSalesBytesPerTrade(benchmark::State& state)
{
    const auto trades = static_cast<std::int64_t>(state.range(0));
    double added = 0;
    double packed = 0;
    double left = 0;
    for (auto _ : state)
    {
        BenchEngine engine;
        const MarketMix::Dispatch dispatch = [&](std::uint8_t type, std::span<const std::uint8_t> record)
        {
            engine.DispatchRecord(type, record);
        };
        MarketMix::LoadReferenceLists(dispatch, engine.GetReference());
        std::mt19937 rng(7);
        // The records are made before the heap is counted.
        std::vector<std::vector<std::uint8_t>> records;
        records.reserve(static_cast<std::size_t>(trades));
        for (std::int64_t n = 1; n <= trades; ++n)
            records.push_back(TradeOfTheDay(n, rng).ToBytes());

        const std::size_t before = HeapInUse();
        {
            TopicTablePtr topic = engine.GetSubscriptions().Subscribe(StreamTopicId::TimeAndSales, "T.BBRI");
            // A window shows the list: it reads the table's copy.
            DataTable& shown = topic->Table.ReadersCopy();
            for (const auto& record : records)
                engine.DispatchRecord(TradeRecord::TimeAndSalesDeflatedType, record);
            added = static_cast<double>(HeapInUse() - before);
            DataTable::ScopedLock lock(shown);
            packed = static_cast<double>(shown.GetPackedBytes());
            if (shown.GetRowCount() != trades)
                state.SkipWithError("the trades did not reach the list");
            engine.GetSubscriptions().Unsubscribe(StreamTopicId::TimeAndSales, "T.BBRI");
        }
        left = static_cast<double>(HeapInUse()) - static_cast<double>(before);
    }
    state.counters["bytes_per_trade"] = added / static_cast<double>(trades);
    state.counters["packed_per_trade"] = packed / static_cast<double>(trades);
    state.counters["day_mb"] = added / 1e6;
    state.counters["freed_mb"] = left / 1e6;
}
// A busy stock's day: the most traded stocks of the exchange trade some
// 50,000 to 100,000 times a day.
BENCHMARK(BM_TimeAndSalesBytesPerTrade)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
