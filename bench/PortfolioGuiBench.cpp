// A portfolio of 2,000 holdings: what the GUI thread spends on the panel's
// once-a-second repaint of its "Portfolio" grid while nothing changes (the
// repaint of every second), and on the first repaint after a fill, which
// also fits the widths to the new rows once (CustomGrid::BestFitAll). The
// grid's worker rebuild is not the GUI thread's and is waited for outside
// the timing. Run on a display: xvfb-run -a tickora_portfolio_gui_bench.
#include <algorithm>
#include <chrono>
#include <locale>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "engine/TIKOProClass.h"
#include "panels/account/PortF.h"
#include "panels/account/PortFGrid.h"
#include "panels/account/PortFolio.h"
#include "panels/account/core/PortfolioFills.h"
#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/ThemeDefaultsCached.h"
#include "ui/UltimateGrid.h"

namespace
{
using Clock = std::chrono::steady_clock;

/// `count` holdings of made-up codes, with gains and losses of every sign.
std::vector<Holding> Holdings(int count)
{
    std::vector<Holding> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        Holding h;
        h.code = fmt::format("S{:04d}", i);
        h.avgPrice = 1000 + 5 * (i % 700);
        h.lastPrice = h.avgPrice + 5 * (i % 41 - 20);
        h.volume = 100.0 * (1 + i % 250);
        h.value = h.lastPrice * h.volume;
        h.gainLoss = (h.lastPrice - h.avgPrice) * h.volume;
        h.gainLossPercent = 100.0 * (h.lastPrice - h.avgPrice) / h.avgPrice;
        h.lots = h.volume / 100.0;
        rows.push_back(h);
    }
    return rows;
}

/// The panel on a frame, its own timers stopped: the benchmark runs each repaint.
struct Panel
{
    Panel()
    {
        frame = new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Portfolio", wxDefaultPosition,
                                                 wxSize(1180, 720));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        panel = new PortFolio(frame, engine.GetServers(), engine.GetSession(), engine.GetReference(),
                              engine.GetAccounts(), engine.GetAccountData(), std::locale::classic());
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        ShowSettled(*frame);
    }
    ~Panel() { DestroySettled(*frame); }

    CustomGrid& Grid() const { return *panel->GetPortfolioPage().m_Grid->GetGrid(); }

    /// The rows of a fill, as the portfolio's reply brings them, rebuilt and committed.
    void Fill(const std::vector<Holding>& rows)
    {
        CustomGrid& grid = Grid();
        grid.PauseRefresh();
        FillHoldings(panel->GetHoldingsTable(), rows, [](const std::string&) { return std::string(); });
        grid.ResumeRefresh();
    }

    /// The grid's worker has rebuilt the rows: its commit waits in the queue.
    static void WaitForRebuild(CustomGrid& grid)
    {
        while (grid.IsRefreshBusy() && !wxTheApp->HasPendingEvents())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

    TIKOProClass engine;
    wxFrame* frame = nullptr;
    PortFolio* panel = nullptr;
};

/// One repaint, timed on the GUI thread: the panel's step (with the fit of
/// a fill when `fit`) and the paint it asks for.
double TimedRepaint(Panel& bench, double& cpu, bool fit = false)
{
    const auto start = Clock::now();
    const double cpuStart = ThreadSeconds();
    if (fit)
        bench.Grid().BestFitAll();
    bench.panel->RepaintPortfolioGrid();
    PaintNow(*bench.frame);
    const auto end = Clock::now();
    cpu += ThreadSeconds() - cpuStart;
    return std::chrono::duration<double>(end - start).count();
}

/// Each iteration: `before` untimed, then one timed repaint (fitting when
/// `fit`), then the rebuild it started waited for.
template <class Before>
void RunRepaints(benchmark::State& state, Panel& bench, Before before, bool fit)
{
    CustomGrid& grid = bench.Grid();
    std::vector<double> times;
    double cpu = 0;
    for (auto _ : state)
    {
        before();
        const double spent = TimedRepaint(bench, cpu, fit);
        state.SetIterationTime(spent);
        times.push_back(spent);
        Panel::WaitForRebuild(grid);
        Pump();
    }
    state.counters["rows_shown"] = grid.GetNumberRows();
    state.counters["gui_ms_median"] = Median(times) * 1000.0;
    state.counters["gui_ms_max"] =
        times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()) * 1000.0;
    state.counters["gui_cpu_ms_mean"] = cpu * 1000.0 / static_cast<double>(state.iterations());
}

void BM_PortfolioSteadyRepaint(benchmark::State& state)
{
    Panel bench;
    bench.Fill(Holdings(static_cast<int>(state.range(0))));
    CustomGrid& grid = bench.Grid();
    // The fill's rows in and fitted, as after the first second.
    for (int i = 0; i < 3; ++i)
    {
        bench.panel->RepaintPortfolioGrid();
        Panel::WaitForRebuild(grid);
        Pump();
    }
    // The rebuild each repaint starts runs on the worker; what it commits
    // (nothing changed) is the next second's.
    RunRepaints(
        state, bench, [] {}, false);
}
BENCHMARK(BM_PortfolioSteadyRepaint)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

void BM_PortfolioRepaintAfterFill(benchmark::State& state)
{
    Panel bench;
    const int count = static_cast<int>(state.range(0));
    const std::vector<Holding> first = Holdings(count);
    std::vector<Holding> second = first;
    for (Holding& h : second)
        h.lastPrice += 5;
    int round = 0;
    std::vector<double> fills;
    // A fill (another fetch's prices), its rebuild in: the next repaint fits
    // the widths to it once. The fill is the reply's GUI work too: timed
    // apart, in its own counter.
    RunRepaints(
        state, bench,
        [&]
        {
            const double fillStart = ThreadSeconds();
            bench.Fill(++round % 2 == 0 ? first : second);
            fills.push_back(ThreadSeconds() - fillStart);
            bench.Grid().StartRefresh();
            Panel::WaitForRebuild(bench.Grid());
            Pump();
        },
        true);
    state.counters["fill_cpu_ms_mean"] = Mean(fills) * 1000.0;
}
BENCHMARK(BM_PortfolioRepaintAfterFill)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
} // namespace
