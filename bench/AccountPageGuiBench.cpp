// A saved page with an Order List, a Trade List and a Portfolio of one
// account, each of 2,000 rows: what the customer waits for on the GUI thread
// while their first fill runs, from the three replies' arrival to the three
// lists on screen with their columns fitted, measured as the longest
// stretch in which the event loop looks at no event (a click or a key waits
// that long at worst). The replies are read where the program reads them,
// on the requests' workers (here on the benchmark's thread before the
// stretch is measured, timed apart as "worker_ms"); each reply's handler,
// the rebuilds' starts, their commits, the fits and the paint run from the
// event loop, each piece as its own event; the grids' rebuilds run on their
// own workers. "gui_ms" sums the pieces but the commits. Each iteration builds the
// page anew, so every fill is a first one. Run on a display: xvfb-run -a
// tickora_account_page_gui_bench.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "bench/OrderListBenchParts.h"
#include "engine/TIKOProClass.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "engine/accountdata/TradeListReply.h"
#include "engine/accounts/Accounts.h"
#include "orders/OrderList.h"
#include "panels/account/PortF.h"
#include "panels/account/PortFGrid.h"
#include "panels/account/PortFolio.h"
#include "panels/account/TradeList.h"
#include "panels/account/core/PortfolioFetch.h"
#include "panels/account/core/PortfolioFills.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/ThemeDefaultsCached.h"
#include "ui/UltimateGrid.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr const char* kAccount = "0011D0001";
constexpr const char* const kStocks[] = {"BBCA", "BBRI", "TLKM", "ASII", "BMRI", "UNVR", "ICBP"};

/// A viewTradeDone reply of `count` trades of both sides.
std::string TradesReply(int count)
{
    std::string reply;
    for (int i = 0; i < count; ++i)
        reply += fmt::format(R"({{"data":["TRX{:05d}","{:02d}:{:02d}:{:02d}","{}",{},{},{}]}})"
                             "\n",
                             i, 9 + i / 3600 % 6, i / 60 % 60, i % 60, kStocks[i % 7], 1000 + 5 * (i % 300),
                             1 + i % 50, i % 4);
    return reply;
}

/// A viewPortfolioAI1 reply of `count` holdings of made-up codes, gains and losses of every sign.
std::string PortfolioReply(int count)
{
    std::string stocks;
    for (int i = 0; i < count; ++i)
    {
        const int avg = 1000 + 5 * (i % 700);
        const int last = avg + 5 * (i % 41 - 20);
        const int volume = 100 * (1 + i % 250);
        stocks += fmt::format(
            R"({}{{"stockCode":"S{:04d}","volume":{},"avg":{},"availVolume":{},)"
            R"("openBuyVol":0,"gainLoss":{},"id":{},"haircutVal":0,"lastPrice":{},"haircut":0.25}})",
            i == 0 ? "" : ",", i, volume, avg, volume, (last - avg) * volume, i + 1, last);
    }
    return R"({"isError":0,"ARAP":{"T0Date":20260102,"T0AR":0,"T0AP":0,"T0Net":1000000,"T1Date":20260105,)"
           R"("T1AR":0,"T1AP":2500000,"T1Net":-2500000,"T2AR":0,"T2AP":0,"T2Net":0,"T3Date":20260107,"T3AR":0,)"
           R"("T3AP":0,"T3Net":0},"OLT_TL":250000000,"todayTrx":4500000,"CurrentRatio":0.25,)"
           R"("CurrentCash":120000000,"Name":"BUDI SANTOSO","cashT3":118000000,"portfStock":[)" +
           stocks + "]}\n";
}

/// A page of the three windows side by side, their own timers stopped: the
/// benchmark runs each step itself.
struct Page
{
    explicit Page(TIKOProClass& engine) : orderHost(engine.GetRequestJoiner())
    {
        frame = new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Accounts", wxDefaultPosition,
                                                 wxSize(1500, 760));
        frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        orders =
            new OrderList(frame, orderHost, engine.GetServers(), engine.GetSession(), engine.GetAccounts(),
                          engine.GetAccountData(), engine.GetReference(), std::locale::classic());
        trades = new TradeList(
            frame, [](const std::string&) {}, engine.GetServers(), engine.GetSession(), engine.GetAccounts(),
            engine.GetAccountData(), engine.GetReference(), std::locale::classic());
        portfolio = new PortFolio(frame, engine.GetServers(), engine.GetSession(), engine.GetReference(),
                                  engine.GetAccounts(), engine.GetAccountData(), std::locale::classic());
        for (wxWindow* window : {static_cast<wxWindow*>(orders), static_cast<wxWindow*>(trades),
                                 static_cast<wxWindow*>(portfolio)})
            frame->GetSizer()->Add(window, 1, wxEXPAND);
        orders->m_RefreshTimer.Stop();
        trades->m_RefreshTimer.Stop();
        // The list shows the account it fetched, as after its PIN check:
        // the picker's text alone names none.
        orders->RequestOrderList(kAccount);
        ShowSettled(*frame);
    }
    ~Page() { DestroySettled(*frame); }

    std::vector<CustomGrid*> Grids() const
    {
        return {orders->GetGrid(), trades->GetGrid(), portfolio->GetPortfolioPage().m_Grid->GetGrid()};
    }

    NoOrderListHost orderHost;
    wxFrame* frame = nullptr;
    OrderList* orders = nullptr;
    TradeList* trades = nullptr;
    PortFolio* portfolio = nullptr;
};

void BM_AccountPageFirstFill(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const std::string ordersReply = OrderListReply(rows);
    const std::string tradesReply = TradesReply(rows);
    const std::string portfolioReply = PortfolioReply(rows);
    TIKOProClass engine;
    engine.GetAccounts().ReadAccountList(
        "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"x@example.co.id\"]\n");

    std::vector<double> times;
    std::vector<double> longest;
    std::vector<double> workers;
    EventLoopGaps gaps;
    // What the GUI thread's part is made of, summed over the iterations.
    std::vector<double> orderReply;
    std::vector<double> tradeReply;
    std::vector<double> portfolioShown;
    std::vector<double> commits;
    std::vector<double> orderFit;
    std::vector<double> portfolioFit;
    std::vector<double> paints;
    double cpu = 0.0;
    int shown = 0;
    for (auto _ : state)
    {
        // A page as a saved layout brings it back, before the replies.
        std::optional<Page> page(std::in_place, engine);
        const std::vector<CustomGrid*> grids = page->Grids();

        // The workers' part: each reply read where its request's worker reads it.
        const double workerStart = ThreadSeconds();
        OrderListData::ProcessOrderList(engine.GetAccountData(), kAccount, ordersReply);
        TradeListReply::ProcessTradeList(engine.GetAccountData(), kAccount, tradesReply);
        auto fetched = std::make_shared<FetchedPortfolio>();
        fetched->result = PortfolioRequests::ReadPortfolioAI1(portfolioReply, fetched->Tables());
        const std::atomic<bool> running{false};
        PortfolioFetch::Holdings(fetched, NotationLettersOf(engine.GetReference())).run(running);
        workers.push_back(ThreadSeconds() - workerStart);

        // The GUI thread's part, each piece from the event loop as the
        // program runs it: what each reply's handler does, the commits of the
        // rebuilds they start, the first fits and the paint. The customer
        // waits for the longest stretch the loop looks at no event.
        double spent = 0.0;
        double cpuSpent = 0.0;
        const auto onGuiThread = [&](auto&& work, std::vector<double>& phase)
        {
            RunInLoop(
                [&]
                {
                    const auto start = Clock::now();
                    const double cpuStart = ThreadSeconds();
                    work();
                    const double took = std::chrono::duration<double>(Clock::now() - start).count();
                    spent += took;
                    phase.push_back(took);
                    cpuSpent += ThreadSeconds() - cpuStart;
                });
        };
        gaps.Reset();
        onGuiThread(
            [&]
            {
                page->orders->OnOrderListUpdated();
                page->orders->Reload();
            },
            orderReply);
        onGuiThread(
            [&]
            {
                page->trades->ReloadAccount(kAccount, 0);
                page->trades->Reload();
            },
            tradeReply);
        onGuiThread([&] { page->portfolio->ShowPortfolio(kAccount, fetched); }, portfolioShown);
        // The panels' timers start the rebuilds; each commit comes in the loop.
        const auto allShown = [&]
        {
            return std::all_of(grids.begin(), grids.end(),
                               [rows](const CustomGrid* grid) { return grid->GetNumberRows() >= rows; });
        };
        for (int pass = 0; pass < 5 && !allShown(); ++pass)
        {
            onGuiThread(
                [&]
                {
                    for (CustomGrid* grid : grids)
                        grid->StartRefresh();
                },
                commits);
            RunLoopUntil(
                [&]
                {
                    return std::none_of(grids.begin(), grids.end(),
                                        [](const CustomGrid* grid) { return grid->IsRefreshBusy(); }) &&
                           !wxTheApp->HasPendingEvents();
                });
        }
        onGuiThread([&] { page->orders->m_FitTimer.Notify(); }, orderFit);
        onGuiThread([&] { page->portfolio->RepaintPortfolioGrid(); }, portfolioFit);
        onGuiThread([&] { PaintNow(*page->frame); }, paints);
        // The paint's stretch ends at the loop's next look for events.
        const long polls = gaps.Polls();
        RunLoopUntil([&] { return gaps.Polls() > polls; });
        longest.push_back(gaps.Longest());
        cpu += cpuSpent;
        state.SetIterationTime(longest.back());
        times.push_back(spent);
        shown = grids[0]->GetNumberRows() + grids[1]->GetNumberRows() + grids[2]->GetNumberRows();
        // A list left short timed a fill smaller than the page's.
        if (!allShown())
        {
            state.SkipWithError(fmt::format("the lists show {}, {} and {} rows, not {} each",
                                            grids[0]->GetNumberRows(), grids[1]->GetNumberRows(),
                                            grids[2]->GetNumberRows(), rows)
                                    .c_str());
            break;
        }
        page.reset();
        Pump();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["rows_shown"] = shown;
    state.counters["longest_gap_ms_median"] = Median(longest) * 1000.0;
    state.counters["longest_gap_ms_max"] =
        longest.empty() ? 0.0 : *std::max_element(longest.begin(), longest.end()) * 1000.0;
    state.counters["gui_ms_mean"] = Mean(times) * 1000.0;
    state.counters["gui_ms_median"] = Median(times) * 1000.0;
    state.counters["gui_ms_max"] =
        times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()) * 1000.0;
    state.counters["gui_cpu_ms_mean"] = cpu * 1000.0 / iterations;
    state.counters["worker_ms_mean"] = Mean(workers) * 1000.0;
    const auto perIteration = [iterations](const std::vector<double>& phase)
    {
        double sum = 0.0;
        for (const double each : phase)
            sum += each;
        return sum * 1000.0 / iterations;
    };
    state.counters["orders_reply_ms_mean"] = perIteration(orderReply);
    state.counters["trades_reply_ms_mean"] = perIteration(tradeReply);
    state.counters["portfolio_reply_ms_mean"] = perIteration(portfolioShown);
    // The rebuilds' starts; their commits run in the loop among its other events.
    state.counters["refresh_starts_ms_mean"] = perIteration(commits);
    state.counters["orders_fit_ms_mean"] = perIteration(orderFit);
    state.counters["portfolio_fit_ms_mean"] = perIteration(portfolioFit);
    state.counters["paint_ms_mean"] = perIteration(paints);
}
BENCHMARK(BM_AccountPageFirstFill)->Arg(2000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
} // namespace
