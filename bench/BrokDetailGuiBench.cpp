// One broker's buy trades over 32,000 trades while the stream keeps adding
// them: the GUI thread's cost of a refresh of the broker trade panel (the
// commit, the row-count messages and the repaint of the visible rows) and,
// apart, the time the grid's worker takes to rebuild. Run on a display:
// xvfb-run -a tickora_trade_gui_bench --benchmark_filter=BrokDetail.
#include <cstdint>
#include <locale>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "bench/TradeRefreshBench.h"
#include "engine/TIKOProClass.h"
#include "panels/research/BrokDetail.h"
#include "tables/BrokerDetailTopic.h"
#include "ui/CustomGrid.h"
#include "ui/ThemeDefaultsCached.h"

namespace
{
/// Appends trade `number` to a broker's trade table as the stream's handler does.
void AppendBrokerTrade(DataTable& table, std::int64_t number)
{
    static const char* const kStocks[] = {"BBCA", "TLKM", "ANTM", "ASII", "BBRI"};
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetInt64(0, number);
    row->SetString(1, "10:15:" + std::to_string(10 + number % 50));
    row->SetString(2, kStocks[number % 5]);
    row->SetString(3, number % 10 == 0 ? "NG" : "RG");
    row->SetFloat(4, static_cast<float>(1500 + 5 * (number % 7)));
    row->SetDouble(5, static_cast<double>(100 * (1 + number % 500)));
    row->SetDouble(6, static_cast<double>(150000 * (1 + number % 500)));
    row->SetString(7, "CC");
    table.CommitRow();
}

void BM_BrokDetailRefreshGuiThread(benchmark::State& state)
{
    const int kTrades = static_cast<int>(state.range(0));
    TIKOProClass engine;
    auto* frame =
        new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Broker", wxDefaultPosition, wxSize(520, 620));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* side = new BrokDetail(frame, engine.GetSubscriptions(), std::locale::classic());
    frame->GetSizer()->Add(side, 1, wxEXPAND);
    side->SetBroker("YP", 0);
    // The benchmark starts each refresh itself.
    side->m_timer.Stop();
    DataTable& table = side->GetTopic()->BuyTable;
    std::int64_t number = 0;
    while (number < kTrades)
        AppendBrokerTrade(table, ++number);
    frame->Show();
    for (int i = 0; i < 10; ++i)
        Pump();
    CustomGrid* grid = side->GetGrid();

    MeasureTradeRefreshes(
        state, *grid, [&table](std::int64_t trade) { AppendBrokerTrade(table, trade); }, kTrades);
    frame->Destroy();
    Pump();
}
BENCHMARK(BM_BrokDetailRefreshGuiThread)
    ->Arg(32000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
} // namespace
