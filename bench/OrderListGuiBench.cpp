// An order list of 2,000 orders: what the GUI thread spends from a
// "viewOrder" reply to the list on screen. The main window reads the reply
// into the engine's table, the panel copies the account's orders into its
// own table, the grid's worker rebuilds the rows (timed apart: it is not the
// GUI thread's) and the GUI thread commits and repaints them. Run on a
// display: xvfb-run -a tickora_order_gui_bench. A second benchmark times the
// list's tick every 500 ms while nothing changes.
#include <algorithm>
#include <chrono>
#include <locale>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "bench/OrderListBenchParts.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "orders/OrderList.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/ThemeDefaultsCached.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr const char* kAccount = "0011D0001";

/// The panel on a frame in a program that fetches nothing, its own timers
/// stopped: the benchmark runs each step itself.
struct Panel
{
    Panel() : host(engine.GetRequestJoiner())
    {
        engine.GetAccounts().ReadAccountList(
            "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"x@example.co.id\"]\n");
        frame = new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Orders", wxDefaultPosition,
                                                 wxSize(1180, 620));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        list = new OrderList(frame, host, engine.GetServers(), engine.GetSession(), engine.GetAccounts(),
                             engine.GetAccountData(), engine.GetReference(), std::locale::classic());
        frame->GetSizer()->Add(list, 1, wxEXPAND);
        list->m_RefreshTimer.Stop();
        // The list shows the account it fetched, as after its PIN check.
        list->RequestOrderList(kAccount);
        ShowSettled(*frame);
    }
    ~Panel() { DestroySettled(*frame); }

    CustomGrid& Grid() const { return *list->GetGrid(); }

    TIKOProClass engine;
    NoOrderListHost host;
    wxFrame* frame = nullptr;
    OrderList* list = nullptr;
};

void BM_OrderListReplyGuiThread(benchmark::State& state)
{
    const int kOrders = static_cast<int>(state.range(0));
    const std::string reply = OrderListReply(kOrders);
    Panel bench;
    TIKOProClass& engine = bench.engine;
    OrderList* list = bench.list;
    CustomGrid* grid = &bench.Grid();
    wxFrame* frame = bench.frame;

    std::vector<double> times;
    double cpu = 0.0;
    double parse = 0.0;
    double reload = 0.0;
    double rebuild = 0.0;
    double show = 0.0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        engine.ProcessOrderList(kAccount, reply);
        const auto parsed = Clock::now();
        list->OnOrderListUpdated();
        list->Reload();
        const auto reloaded = Clock::now();
        const double cpuReloaded = ThreadSeconds();
        if (!grid->StartRefresh())
        {
            state.SkipWithError("a refresh was still in flight");
            break;
        }
        while (!wxTheApp->HasPendingEvents())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const auto rebuilt = Clock::now();
        const double cpuRebuilt = ThreadSeconds();
        wxTheApp->ProcessPendingEvents(); // the commit and the row-count messages
        grid->ForceRefresh();
        PaintNow(*frame);
        const auto shown = Clock::now();
        const double spent = std::chrono::duration<double>((reloaded - start) + (shown - rebuilt)).count();
        cpu += (cpuReloaded - cpuStart) + (ThreadSeconds() - cpuRebuilt);
        parse += std::chrono::duration<double>(parsed - start).count();
        reload += std::chrono::duration<double>(reloaded - parsed).count();
        rebuild += std::chrono::duration<double>(rebuilt - reloaded).count();
        show += std::chrono::duration<double>(shown - rebuilt).count();
        state.SetIterationTime(spent);
        times.push_back(spent);
        Pump();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["rows_shown"] = grid->GetNumberRows();
    state.counters["gui_ms_mean"] = Mean(times) * 1000.0;
    state.counters["gui_ms_median"] = Median(times) * 1000.0;
    state.counters["gui_ms_max"] =
        times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()) * 1000.0;
    state.counters["gui_cpu_ms_mean"] = cpu * 1000.0 / iterations;
    state.counters["parse_ms_mean"] = parse * 1000.0 / iterations;
    state.counters["reload_ms_mean"] = reload * 1000.0 / iterations;
    state.counters["rebuild_ms_mean"] = rebuild * 1000.0 / iterations;
    state.counters["show_ms_mean"] = show * 1000.0 / iterations;
}
BENCHMARK(BM_OrderListReplyGuiThread)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

/// The list's tick every 500 ms while nothing changes, 2,000 orders shown:
/// what the GUI thread spends on the tick's handler and the paint it asks
/// for. A rebuild the tick starts runs on the worker, waited for outside
/// the timing; its commit, if any, is timed with the paint.
void BM_OrderListRefreshTick(benchmark::State& state)
{
    const std::string reply = OrderListReply(static_cast<int>(state.range(0)));
    Panel bench;
    bench.engine.ProcessOrderList(kAccount, reply);
    bench.list->OnOrderListUpdated();
    bench.list->Reload();
    CustomGrid& grid = bench.Grid();
    // The reply's rows in, fitted and painted, as after the first ticks.
    for (int i = 0; i < 3; ++i)
    {
        grid.StartRefresh();
        while (grid.IsRefreshBusy() && !wxTheApp->HasPendingEvents())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        Pump();
        bench.list->m_FitTimer.Notify();
        PaintNow(*bench.frame);
    }
    std::vector<double> times;
    double cpu = 0.0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        double cpuStart = ThreadSeconds();
        bench.list->m_RefreshTimer.Notify();
        bench.list->m_RefreshTimer.Stop();
        double spent = std::chrono::duration<double>(Clock::now() - start).count();
        cpu += ThreadSeconds() - cpuStart;
        while (grid.IsRefreshBusy() && !wxTheApp->HasPendingEvents())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        start = Clock::now();
        cpuStart = ThreadSeconds();
        wxTheApp->ProcessPendingEvents();
        PaintNow(*bench.frame);
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        cpu += ThreadSeconds() - cpuStart;
        state.SetIterationTime(spent);
        times.push_back(spent);
        Pump();
    }
    state.counters["rows_shown"] = grid.GetNumberRows();
    state.counters["gui_ms_mean"] = Mean(times) * 1000.0;
    state.counters["gui_ms_median"] = Median(times) * 1000.0;
    state.counters["gui_ms_max"] =
        times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()) * 1000.0;
    state.counters["gui_cpu_ms_mean"] = cpu * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OrderListRefreshTick)->Arg(2000)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
} // namespace
