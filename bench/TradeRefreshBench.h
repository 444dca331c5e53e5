#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "bench/GuiBench.h"
#include "ui/CustomGrid.h"

/// The trade lists' benchmark loop: while `append` adds trade after trade
/// (numbers from `after` + 1, one every 5 ms, about 200 a second as on a busy
/// stock) on a thread of its own, each iteration starts a refresh of `grid`,
/// waits for its worker and times the GUI thread's part: the commit, the
/// row-count messages and the repaint of the visible rows. The counters
/// rows_shown, gui_ms_mean, gui_cpu_ms_mean, commit_ms_mean and
/// rebuild_ms_mean (the worker's time) are set on `state`. GUI thread.
inline void MeasureTradeRefreshes(benchmark::State& state, CustomGrid& grid,
                                  const std::function<void(std::int64_t)>& append, std::int64_t after)
{
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> stop{false};
    std::thread writer(
        [&]
        {
            std::int64_t next = after;
            while (!stop)
            {
                append(++next);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });

    double gui = 0.0;
    double cpu = 0.0;
    double rebuild = 0.0;
    double commit = 0.0;
    for (auto _ : state)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto asked = Clock::now();
        if (!grid.StartRefresh())
        {
            state.SkipWithError("a refresh was still in flight");
            break;
        }
        while (!wxTheApp->HasPendingEvents())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        rebuild += std::chrono::duration<double>(Clock::now() - asked).count();

        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        wxTheApp->ProcessPendingEvents(); // commit, row-count messages
        commit += std::chrono::duration<double>(Clock::now() - start).count();
        grid.ForceRefresh();
        grid.GetGridWindow()->Update();
        grid.GetGridColLabelWindow()->Update();
        const std::chrono::duration<double> spent = Clock::now() - start;
        cpu += ThreadSeconds() - cpuStart;
        state.SetIterationTime(spent.count());
        gui += spent.count();
        Pump();
    }
    stop = true;
    writer.join();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["rows_shown"] = grid.GetNumberRows();
    state.counters["gui_ms_mean"] = gui * 1000.0 / iterations;
    state.counters["gui_cpu_ms_mean"] = cpu * 1000.0 / iterations;
    state.counters["commit_ms_mean"] = commit * 1000.0 / iterations;
    state.counters["rebuild_ms_mean"] = rebuild * 1000.0 / iterations;
}
