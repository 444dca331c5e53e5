// How long the quote board's rebuild holds the engine's stock-quote table's
// lock, which the stream's quote handler waits for: the board's own 41
// columns with its six filters (as the panel sets them: the regular market)
// and its summary row, over 1,000 listed stocks on three boards whose rows
// the engine's quote handler wrote, with every column a quote writes.
// Per rebuild the view notes its hold in all and its longest stretch; the
// figures are the mean of each, and the longest single stretch of the run,
// which is what one quote may wait for, and that longest stretch over the
// rebuilds the scheduler did not preempt. The board rebuilds every 500 ms, by
// when the stream and the GUI thread have pushed its rows out of the cache:
// each rebuild here starts with the caches filled by other data. A loaded machine may preempt the
// rebuild while it holds the lock: the longest stretch then shows the
// preemption, not the board; the unpreempted figure leaves those rebuilds
// out. BM_LongestStallWithoutALock gives what the machine alone adds.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "bench/MarketMix.h"
#include "engine/market/MarketData.h"
#include "panels/market/core/StockQuoteColumns.h"
#include "panels/market/core/StockQuoteFilters.h"
#include "panels/market/core/StockQuoteState.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr int BoardStocks = 1000;
// More than the last-level cache of the machines the terminal runs on.
constexpr std::size_t EvictedBytes = 64u << 20;

/// How often the scheduler has taken this thread off its core so far.
long InvoluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

/// The mean, median, 99th percentile and longest of the rounds' longest
/// stretches, and how many rounds had one past 20 us.
void ReportLongestStretches(benchmark::State& state, std::vector<double> longest)
{
    std::sort(longest.begin(), longest.end());
    state.counters["longest_us_mean"] =
        std::accumulate(longest.begin(), longest.end(), 0.0) * 1e6 / static_cast<double>(longest.size());
    state.counters["longest_us_median"] = longest[longest.size() / 2] * 1e6;
    state.counters["longest_us_p99"] = longest[longest.size() * 99 / 100] * 1e6;
    state.counters["longest_us_max"] = longest.back() * 1e6;
    state.counters["rounds_over_20us"] =
        static_cast<double>(longest.end() - std::upper_bound(longest.begin(), longest.end(), 20e-6));
}

/// The board's filters with the values a new board starts with.
struct BoardFilters
{
    BoardFilters()
    {
        tradeBoard.SetFilterValue("ALL");
        board.SetFilterValue(*StockQuoteBoardFilterValue(1));
        sector.SetFilterValue("ALL SECTORS");
        subSector.SetFilterValue("ALL SUBSECTORS");
        index.SetFilterValue("ALL");
        notations.SetFilterValue("");
    }
    StockQuoteFilterSet Set() { return {&tradeBoard, &board, &sector, &subSector, &index, &notations}; }

    StockQuoteTradeBoardFilter tradeBoard;
    StockQuoteBoardFilter board;
    StockQuoteSectorFilter sector;
    StockQuoteSubSectorFilter subSector;
    StockQuoteIndexFilter index;
    StockQuoteSpecialNotationsFilter notations;
};

// Arguments: the view column sorted by (1 the code, as the board opens; 16
// the change in percent), 1 ascending or 0 descending.
void BM_StockQuoteBoardRebuildLockHold(benchmark::State& state)
{
    auto engine = std::make_unique<BenchEngine>();
    const MarketMix::Dispatch dispatch = [&](std::uint8_t type, std::span<const std::uint8_t> record)
    {
        engine->DispatchRecord(type, record);
    };
    MarketMix::LoadReferenceLists(dispatch, engine->GetReference(), BoardStocks);
    engine->SubscribeAllQuotes();
    MarketMix::SendFirstQuotes(dispatch, BoardStocks);
    DataTable& quotes = engine->GetMarket().GetStockQuoteTable().Table;

    BoardFilters filters;
    GridRowView rows(2000);
    DeclareStockQuoteColumns(rows, filters.Set());
    rows.SetDataTable(quotes);
    rows.SetViewAttached(true);
    rows.SetSortColumn(static_cast<int>(state.range(0)), state.range(1) != 0);

    std::vector<double> longest;
    double held = 0.0;
    double unpreempted = 0.0;
    int preempted = 0;
    std::vector<std::uint64_t> other(EvictedBytes / sizeof(std::uint64_t), 1);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (std::uint64_t& word : other)
            word += 1;
        benchmark::DoNotOptimize(other.data());
        state.ResumeTiming();
        quotes.IncrementVersion(); // the stream wrote: the rebuild cannot skip
        const long switches = InvoluntarySwitches();
        if (!rows.Rebuild())
            state.SkipWithError("the rebuild was skipped");
        const bool wasPreempted = InvoluntarySwitches() != switches;
        const GridRowView::TableLockHold hold = rows.GetLastLockHold();
        held += hold.totalSeconds;
        longest.push_back(hold.longestSeconds);
        preempted += wasPreempted ? 1 : 0;
        if (!wasPreempted)
            unpreempted = std::max(unpreempted, hold.longestSeconds);
        rows.CommitRows();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["quote_rows"] = quotes.GetRowCount();
    state.counters["shown"] = static_cast<double>(rows.GetShownRows().size());
    state.counters["held_us_mean"] = held * 1e6 / iterations;
    ReportLongestStretches(state, longest);
    state.counters["longest_us_max_unpreempted"] = unpreempted * 1e6;
    state.counters["preempted_rebuilds"] = preempted;
}
BENCHMARK(BM_StockQuoteBoardRebuildLockHold)
    ->Args({1, 1})
    ->Args({16, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The same rounds without a board or a lock: a thread that only reads the
// clock for as long as a rebuild takes, its longest gap between two reads.
// What it shows is the machine's (an interrupt, a virtual machine's stolen
// time), which any single stretch of the rebuild may include as well: on a
// shared or virtual machine the rebuild's longest stretch cannot be told
// below this figure.
void BM_LongestStallWithoutALock(benchmark::State& state)
{
    const auto window = std::chrono::microseconds(state.range(0));
    std::vector<double> longest;
    std::vector<std::uint64_t> other(EvictedBytes / sizeof(std::uint64_t), 1);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (std::uint64_t& word : other)
            word += 1;
        benchmark::DoNotOptimize(other.data());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        double gap = 0.0;
        for (auto now = start; now - start < window; now = std::chrono::steady_clock::now())
        {
            gap = std::max(gap, std::chrono::duration<double>(now - last).count());
            last = now;
        }
        longest.push_back(gap);
    }
    ReportLongestStretches(state, longest);
}
BENCHMARK(BM_LongestStallWithoutALock)->Arg(500)->Iterations(300)->Unit(benchmark::kMicrosecond);
} // namespace
