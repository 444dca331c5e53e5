// One stock's trade list over 20,000 trades while the stream keeps adding
// trades: the GUI thread's cost of a refresh (the commit, the row-count
// messages and the repaint of the visible rows) and, apart, the time the
// grid's worker takes to rebuild the rows with the board filter. Run on a
// display: xvfb-run -a tickora_trade_gui_bench.
#include <atomic>
#include <chrono>
#include <locale>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "engine/TIKOProClass.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/TransDetail.h"
#include "panels/market/core/TransDetailBoardFilter.h"
#include "ui/CustomGrid.h"
#include "ui/ThemeDefaultsCached.h"

namespace
{
using Clock = std::chrono::steady_clock;

/// Appends trade `number` to a time-and-sales table as the stream's handler does.
void AppendTrade(DataTable& table, std::int64_t number)
{
    namespace Col = TradeLineColumn;
    static const char* const kBoards[] = {"RG", "RG", "RG", "RG", "RG", "RG", "RG", "RG", "NG", "TN"};
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetInt64(Col::LineNumber, number);
    row->SetString(Col::TradeTime, "10:15:" + std::to_string(10 + number % 50));
    row->SetString(Col::StockCode, "ANTM");
    row->SetString(Col::BoardCode, kBoards[number % 10]);
    row->SetDouble(Col::Previous, 1505);
    row->SetDouble(Col::Price, static_cast<double>(1500 + 5 * (number % 7)));
    row->SetInt(Col::Volume, static_cast<int>(1 + number % 500));
    row->SetDouble(Col::Change, static_cast<double>(-5 + 5 * (number % 7)));
    row->SetDouble(Col::ChangePercent, 0.33);
    row->SetChar(Col::BuyerType, 'D');
    row->SetString(Col::Buyer, "CC");
    row->SetString(Col::Seller, "YP");
    row->SetChar(Col::SellerType, 'F');
    table.CommitRow();
}

void BM_TradeListRefreshGuiThread(benchmark::State& state)
{
    const int kTrades = static_cast<int>(state.range(0));
    TIKOProClass engine;
    // A top-level window as the program's main window is: it keeps the
    // theme's defaults, which every repaint of a child would otherwise ask for.
    auto* frame =
        new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Trades", wxDefaultPosition, wxSize(760, 620));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* list = new TransDetail(frame, engine.GetSubscriptions(), std::locale::classic());
    frame->GetSizer()->Add(list, 1, wxEXPAND);
    list->SetStock("T.ANTM");
    // The benchmark starts each refresh itself.
    list->m_timer.Stop();
    DataTable& table = engine.GetSubscriptions().Topics(StreamTopicId::TimeAndSales).front()->Table;
    std::int64_t number = 0;
    while (number < kTrades)
        AppendTrade(table, ++number);
    frame->Show();
    for (int i = 0; i < 10; ++i)
        Pump();
    CustomGrid* grid = list->GetGrid();
    // The newest first, as users read it.
    grid->SetSort(1, false);

    // Trades keep coming, about 200 a second, as on a busy stock.
    std::atomic<bool> stop{false};
    std::thread writer(
        [&]
        {
            std::int64_t next = kTrades;
            while (!stop)
            {
                AppendTrade(table, ++next);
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
        if (!grid->StartRefresh())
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
        grid->ForceRefresh();
        grid->GetGridWindow()->Update();
        grid->GetGridColLabelWindow()->Update();
        const std::chrono::duration<double> spent = Clock::now() - start;
        cpu += ThreadSeconds() - cpuStart;
        state.SetIterationTime(spent.count());
        gui += spent.count();
        Pump();
    }
    stop = true;
    writer.join();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["rows_shown"] = grid->GetNumberRows();
    state.counters["gui_ms_mean"] = gui * 1000.0 / iterations;
    state.counters["gui_cpu_ms_mean"] = cpu * 1000.0 / iterations;
    state.counters["commit_ms_mean"] = commit * 1000.0 / iterations;
    state.counters["rebuild_ms_mean"] = rebuild * 1000.0 / iterations;
    frame->Destroy();
    Pump();
}
// 1,000 trades beside the 20,000 the list reserves room for: the part of the cost that grows with the list.
BENCHMARK(BM_TradeListRefreshGuiThread)
    ->Arg(1000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
} // namespace
