// The quote board's cost per refresh, as a user sees it: a StockQuote
// panel (its 41 columns, six filters and summary row) over the engine's
// stock-quote table, filled and then changed by the engine's own quote
// handler from full quote records (every column a quote writes, with its
// change marks and reference facts) of 1,000 listed stocks on three boards,
// at the stream's rate, from a thread that plays the engine thread's part.
//
// Per refresh, on the GUI thread: the commit, the row-count messages and the
// repaint of the visible rows, as thread CPU time (the headline: the mean
// over every measured refresh, the median beside it) and as wall time until
// the display server has drawn it; the refreshes before the board runs as it
// does (kWarmUpRefreshes) are left out. On the grid's worker: the rebuild,
// from StartRefresh until its result waits for the GUI thread, and how long
// it held the quote table's lock (in all, and its longest single stretch,
// which one quote may have to wait for). The writer's side: how long each
// quote took in the engine's handler while the board ran (its 99th percentile
// and its longest, lock waits and the update of the board's copy of the
// table included), and apart from that how long it waited for the quote
// table's lock (wait_us_*: from the table's own count of a take that found
// the lock held, so neither the handler's work nor the machine's taking the
// writer off its core while it works is counted; waited_us_p99 is over the
// writes that waited at all; the board reads the table's readers' copy,
// whose lock the writer only ever tries);
// BM_StockQuoteWriterWithoutABoard gives the same writer's figures with no
// board, which is what the machine and the handler cost alone. Run on a
// display: xvfb-run -a tickora_market_gui_bench.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <locale>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/BenchEngine.h"
#include "bench/GuiBench.h"
#include "bench/MarketMix.h"
#include "engine/market/MarketData.h"
#include "panels/market/StockQuote.h"
#include "panels/market/StockQuoteGridTableDT.h"
#include "stream/QuoteRecord.h"
#include "ui/CustomGrid.h"
#include "ui/ThemeDefaultsCached.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int BoardStocks = 1000;

/// Sends one full quote through the engine's quote handler every `period`,
/// as the engine thread does for each quote the stream brings: a random
/// stock (the busy ones more often) on a random board, one trade further.
class QuoteWriter final : public DataTable::LockWaitObserver
{
public:
    QuoteWriter(BenchEngine& engine, std::chrono::microseconds period)
        : m_Table(engine.GetMarket().GetStockQuoteTable().Table),
          m_Thread(
              [this, &engine, period]
              {
                  m_Id = std::this_thread::get_id();
                  m_Table.SetLockWaitObserver(this);
                  std::mt19937 rng(9);
                  std::vector<int> trades(BoardStocks * std::size(MarketMix::Boards), 1);
                  auto next = Clock::now();
                  while (!m_Stop)
                  {
                      const double u = std::uniform_real_distribution<double>(0, 1)(rng);
                      const int stock = static_cast<int>(u * u * BoardStocks);
                      const std::size_t board = rng() % std::size(MarketMix::Boards);
                      int& count =
                          trades[static_cast<std::size_t>(stock) * std::size(MarketMix::Boards) + board];
                      const MarketMix::Bytes record =
                          MarketMix::MovedQuote(stock, MarketMix::Boards[board], rng, ++count).ToBytes();
                      m_Waited = {};
                      const auto start = Clock::now();
                      engine.DispatchRecord(QuoteRecord::DeflatedType, record);
                      if (m_Timing)
                      {
                          m_Spans.push_back(std::chrono::duration<double>(Clock::now() - start).count());
                          m_Starts.push_back(start);
                          m_Waits.push_back(std::chrono::duration<double>(m_Waited).count());
                      }
                      ++m_Writes;
                      next += period;
                      std::this_thread::sleep_until(next);
                  }
                  m_Table.SetLockWaitObserver(nullptr);
              })
    {
    }
    ~QuoteWriter() { Stop(); }
    /// Any thread that had to wait for the quote table's lock; only the
    /// writer's own waits are noted.
    void Waited(std::chrono::steady_clock::duration waited) override
    {
        if (std::this_thread::get_id() == m_Id)
            m_Waited += waited;
    }
    long Writes() const { return m_Writes.load(); }
    /// Each write's time in the handler is noted from now on.
    void StartTiming()
    {
        m_Spans.reserve(1u << 20);
        m_Starts.reserve(1u << 20);
        m_Waits.reserve(1u << 20);
        m_Timing = true;
    }
    /// After Stop(): when each noted write began.
    const std::vector<Clock::time_point>& Starts() const { return m_Starts; }
    /// After Stop(): how long each noted write waited for the table's lock.
    const std::vector<double>& Waits() const { return m_Waits; }
    /// Ends the writes; the seconds each noted write took in the handler.
    const std::vector<double>& Stop()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        return m_Spans;
    }

private:
    DataTable& m_Table;
    std::thread::id m_Id;                           // the writer's, set before its first write
    std::chrono::steady_clock::duration m_Waited{}; // the current write's, by the writer only
    std::vector<double> m_Waits;
    std::atomic<bool> m_Timing{false};
    std::vector<double> m_Spans; // the writer's own until Stop()
    std::vector<Clock::time_point> m_Starts;
    std::atomic<bool> m_Stop{false};
    std::atomic<long> m_Writes{0};
    std::thread m_Thread;
};

/// Sorts `seconds`, then gives its 99th percentile and its longest in
/// microseconds (`<name>_p99`, `<name>_max`) and how many took over 100 us.
void ReportSpread(benchmark::State& state, std::vector<double>& seconds, const std::string& name,
                  const std::string& overName)
{
    std::sort(seconds.begin(), seconds.end());
    state.counters[name + "_p99"] = seconds[seconds.size() * 99 / 100] * 1e6;
    state.counters[name + "_max"] = seconds.back() * 1e6;
    state.counters[overName] =
        static_cast<double>(seconds.end() - std::upper_bound(seconds.begin(), seconds.end(), 100e-6));
}

/// The writes' times in the handler.
void ReportWrites(benchmark::State& state, std::vector<double> spans)
{
    if (spans.empty())
        return;
    state.counters["write_us_mean"] = Mean(spans) * 1e6;
    ReportSpread(state, spans, "write_us", "writes_over_100us");
    state.counters["writes_timed"] = static_cast<double>(spans.size());
}

/// The same of the writes' waits for the table's lock (a write that took it
/// at once waited 0), and how many waited at all.
void ReportWaits(benchmark::State& state, std::vector<double> waits)
{
    if (waits.empty())
        return;
    ReportSpread(state, waits, "wait_us", "waits_over_100us");
    const auto firstWait = std::upper_bound(waits.begin(), waits.end(), 0.0);
    state.counters["writes_that_waited"] = static_cast<double>(waits.end() - firstWait);
    // Most writes never wait, which puts the p99 of all at 0: this is the p99
    // of those that did.
    if (firstWait != waits.end())
        state.counters["waited_us_p99"] = firstWait[(waits.end() - firstWait) * 99 / 100] * 1e6;
}

/// What the GUI thread and the grid's worker were doing during a refresh, so
/// that a long write can be laid at the door of the step it overlapped.
enum class Step : std::size_t
{
    Rebuild,
    Commit,
    Paint,
    Display,
    ClearMarks,
    Count
};
struct StepSpan
{
    Step step;
    Clock::time_point begin;
    Clock::time_point end;
};

/// How many writes over 100 us began during each step.
void ReportLongWritesBySteps(benchmark::State& state, const std::vector<double>& spans,
                             const std::vector<Clock::time_point>& starts, const std::vector<StepSpan>& steps)
{
    static constexpr const char* kNames[] = {"long_writes_in_rebuild", "long_writes_in_commit",
                                             "long_writes_in_paint", "long_writes_in_display",
                                             "long_writes_in_clear_marks"};
    std::vector<double> counts(static_cast<std::size_t>(Step::Count) + 1, 0.0);
    for (std::size_t i = 0; i < spans.size() && i < starts.size(); ++i)
    {
        if (spans[i] <= 100e-6)
            continue;
        const Clock::time_point end =
            starts[i] + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(spans[i]));
        auto which = static_cast<std::size_t>(Step::Count);
        for (const StepSpan& step : steps)
        {
            if (starts[i] < step.end && step.begin < end)
            {
                which = static_cast<std::size_t>(step.step);
                break;
            }
        }
        counts[which] += 1.0;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(Step::Count); ++k)
        state.counters[kNames[k]] = counts[k];
    state.counters["long_writes_elsewhere"] = counts.back();
}

/// The reference lists and every stock's first quote on each board, through
/// the engine's handlers, with every quote subscribed.
void FillQuotes(BenchEngine& engine)
{
    const MarketMix::Dispatch dispatch = [&](std::uint8_t type, std::span<const std::uint8_t> record)
    {
        engine.DispatchRecord(type, record);
    };
    MarketMix::LoadReferenceLists(dispatch, engine.GetReference(), BoardStocks);
    engine.SubscribeAllQuotes();
    MarketMix::SendFirstQuotes(dispatch, BoardStocks);
}

void BM_StockQuoteBoardRefresh(benchmark::State& state)
{
    const auto period = std::chrono::microseconds(state.range(0));
    BenchEngine engine;
    FillQuotes(engine);
    DataTable& quotes = engine.GetMarket().GetStockQuoteTable().Table;
    const int rows = quotes.GetRowCount();

    // A top-level window as the program's main window is, which hosts its boards.
    auto* frame = new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Stock Quote", wxDefaultPosition,
                                                   wxSize(1500, 800));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* board = new StockQuote(frame, engine.GetMarket(), engine.GetReference(), engine.GetAccounts(),
                                 std::locale::classic(), ScopedSubscription(), {});
    frame->GetSizer()->Add(board, 1, wxEXPAND);
    board->ApplyTheme("Dark");
    board->SetParam("");
    frame->Show();
    frame->Layout();
    // The panel's own timers stay out of the measurement: the loop refreshes as they would.
    board->m_RefreshTimer.Stop();
    board->m_ClearMarksTimer.Stop();
    for (int i = 0; i < 10; ++i)
        Pump();
    CustomGrid& grid = *board->GetGrid();

    QuoteWriter writer(engine, period);
    std::vector<double> wallPerRefresh;
    std::vector<double> cpuPerRefresh;
    double rebuild = 0.0;
    double commit = 0.0;
    double held = 0.0;
    std::vector<double> longest;
    std::vector<StepSpan> steps;
    std::vector<double> clearMarks;
    // One refresh as the panel's timer starts it, 500 ms after the last.
    const auto refresh = [&](bool measured)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto started = Clock::now();
        if (!grid.StartRefresh())
            return false;
        while (!wxTheApp->HasPendingEvents())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        wxTheApp->ProcessPendingEvents(); // commit, row messages, ForceRefresh
        const auto committed = Clock::now();
        PaintNow(*frame); // the visible rows and overlays, painted now
        const double cpu = ThreadSeconds() - cpuStart;
        const auto painted = Clock::now();
        WaitForDisplay(*frame); // and drawn by the display server
        const auto displayed = Clock::now();
        const std::chrono::duration<double> spent = displayed - start;
        if (measured)
        {
            cpuPerRefresh.push_back(cpu);
            wallPerRefresh.push_back(spent.count());
            rebuild += std::chrono::duration<double>(start - started).count();
            commit += std::chrono::duration<double>(committed - start).count();
            const GridRowView::TableLockHold hold = board->GetTable()->GetRowView().GetLastLockHold();
            held += hold.totalSeconds;
            longest.push_back(hold.longestSeconds);
            state.SetIterationTime(spent.count());
        }
        // The change marks, cleared as the panel's timer clears them: in
        // the copy the board reads.
        const auto clearing = Clock::now();
        quotes.ReadersCopy().ClearHighlights();
        if (measured)
        {
            clearMarks.push_back(std::chrono::duration<double>(Clock::now() - clearing).count());
            steps.push_back({Step::Rebuild, started, start});
            steps.push_back({Step::Commit, start, committed});
            steps.push_back({Step::Paint, committed, painted});
            steps.push_back({Step::Display, painted, displayed});
            steps.push_back({Step::ClearMarks, clearing, Clock::now()});
        }
        Pump();
        return true;
    };
    // The board as it runs, not as it opens: the first refresh after showing
    // paints every cell, the second reads every cell to find it as painted.
    for (int i = 0; i < kWarmUpRefreshes; ++i)
        refresh(false);
    writer.StartTiming();
    for (auto _ : state)
    {
        if (!refresh(true))
        {
            state.SkipWithError("a refresh was still in flight");
            break;
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["quote_rows"] = rows;
    state.counters["rows_shown"] = static_cast<double>(board->GetTable()->GetRowView().GetShownRows().size());
    ReportWrites(state, writer.Stop());
    ReportWaits(state, writer.Waits());
    ReportLongWritesBySteps(state, writer.Stop(), writer.Starts(), steps);
    state.counters["clear_marks_us_median"] = Median(clearMarks) * 1e6;
    state.counters["writes_per_refresh"] =
        static_cast<double>(writer.Writes()) / (iterations + kWarmUpRefreshes);
    state.counters["gui_ms_mean"] = Mean(wallPerRefresh) * 1000.0;
    state.counters["gui_ms_median"] = Median(wallPerRefresh) * 1000.0;
    state.counters["gui_cpu_ms_mean"] = Mean(cpuPerRefresh) * 1000.0;
    state.counters["gui_cpu_ms_median"] = Median(cpuPerRefresh) * 1000.0;
    state.counters["commit_ms_mean"] = commit * 1000.0 / iterations;
    state.counters["worker_rebuild_ms_mean"] = rebuild * 1000.0 / iterations;
    state.counters["lock_held_us_mean"] = held * 1e6 / iterations;
    // The longest stretch swings with the scheduler, which may preempt the
    // worker while it holds the lock: the median is the usual refresh's.
    state.counters["lock_longest_us_mean"] = Mean(longest) * 1e6;
    state.counters["lock_longest_us_median"] = Median(longest) * 1e6;
    state.counters["lock_longest_us_max"] =
        longest.empty() ? 0.0 : *std::max_element(longest.begin(), longest.end()) * 1e6;
    frame->Destroy();
    Pump();
}
// 2,000 and 10,000 quote changes a second.
BENCHMARK(BM_StockQuoteBoardRefresh)
    ->Arg(500)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The same writer over the same table for as long, with no board open: one
// iteration is the 500 ms between two refreshes.
void BM_StockQuoteWriterWithoutABoard(benchmark::State& state)
{
    BenchEngine engine;
    FillQuotes(engine);
    QuoteWriter writer(engine, std::chrono::microseconds(state.range(0)));
    writer.StartTiming();
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ReportWrites(state, writer.Stop());
    ReportWaits(state, writer.Waits());
}
BENCHMARK(BM_StockQuoteWriterWithoutABoard)->Arg(100)->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace
