// An order list of 2,000 orders: what the GUI thread spends from a
// "viewOrder" reply to the list on screen. The main window reads the reply
// into the engine's table, the panel copies the account's orders into its
// own table, the grid's worker rebuilds the rows (timed apart: it is not the
// GUI thread's) and the GUI thread commits and repaints them. Run on a
// display: xvfb-run -a tickora_order_gui_bench.
#include <chrono>
#include <locale>
#include <optional>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "orders/OrderList.h"
#include "orders/OrderListHost.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/ThemeDefaultsCached.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr const char* kAccount = "0011D0001";

/// The panel's host in a program that fetches nothing.
class NoHost : public OrderListHost
{
public:
    explicit NoHost(RequestJoiner& joiner) : m_Joiner(joiner) {}
    void RefreshOrderList(const std::string&) override {}
    void RefreshTradeList(const std::string&) override {}
    std::string CommandOfKey(const wxKeyEvent&) const override { return {}; }
    void TrackOrder(const std::string&) override {}
    std::optional<AmendedValues> AskAmend(wxWindow&, const AmendOrder&) override { return std::nullopt; }
    RequestJoiner& GetRequestJoiner() override { return m_Joiner; }

private:
    RequestJoiner& m_Joiner;
};

/// A viewOrder reply of `orders` orders of every status, side and validity.
std::string Reply(int orders)
{
    static const char* const kStocks[] = {"BBCA", "BBRI", "TLKM", "ASII", "BMRI", "UNVR", "ICBP"};
    std::string reply;
    for (int i = 0; i < orders; ++i)
        reply += fmt::format(
            R"({{"id":"{}","data":["09:{:02d}:{:02d}","80{:08d}","{}","{}",{},{},{},{},"RG",{},)"
            R"("demo01",{},"Limit"," ","1:{}"," "]}})"
            "\n",
            210000 + i, i / 60 % 60, i % 60, i, kStocks[i % 7], i % 4, 1000 + 5 * (i % 300), 1 + i % 50,
            i % 3 == 0 ? 0 : 1 + i % 50, i % 3 == 0 ? 1 + i % 50 : 0, i % 6, i % 4, i % 5);
    return reply;
}

void BM_OrderListReplyGuiThread(benchmark::State& state)
{
    const int kOrders = static_cast<int>(state.range(0));
    const std::string reply = Reply(kOrders);
    TIKOProClass engine;
    engine.GetAccounts().ReadAccountList(
        "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"x@example.co.id\"]\n");
    NoHost host(engine.GetRequestJoiner());
    auto* frame =
        new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Orders", wxDefaultPosition, wxSize(1180, 620));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* list = new OrderList(frame, host, engine.GetServers(), engine.GetSession(), engine.GetAccounts(),
                               engine.GetAccountData(), engine.GetReference(), std::locale::classic());
    frame->GetSizer()->Add(list, 1, wxEXPAND);
    // The benchmark starts each step itself.
    list->m_RefreshTimer.Stop();
    list->m_AccountCombo->SetText(kAccount);
    frame->Show();
    for (int i = 0; i < 10; ++i)
        Pump();
    CustomGrid* grid = list->GetGrid();

    double gui = 0.0;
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
        gui += spent;
        Pump();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["rows_shown"] = grid->GetNumberRows();
    state.counters["gui_ms_mean"] = gui * 1000.0 / iterations;
    state.counters["gui_cpu_ms_mean"] = cpu * 1000.0 / iterations;
    state.counters["parse_ms_mean"] = parse * 1000.0 / iterations;
    state.counters["reload_ms_mean"] = reload * 1000.0 / iterations;
    state.counters["rebuild_ms_mean"] = rebuild * 1000.0 / iterations;
    state.counters["show_ms_mean"] = show * 1000.0 / iterations;
    frame->Destroy();
    Pump();
}
BENCHMARK(BM_OrderListReplyGuiThread)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
} // namespace
