// One stock's trade list over 20,000 trades while the stream keeps adding
// trades: the GUI thread's cost of a refresh (the commit, the row-count
// messages and the repaint of the visible rows) and, apart, the time the
// grid's worker takes to rebuild the rows with the board filter. Run on a
// display: xvfb-run -a tickora_trade_gui_bench.
#include <cstdint>
#include <locale>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "bench/TradeRefreshBench.h"
#include "engine/TIKOProClass.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/TransDetail.h"
#include "panels/market/core/TransDetailBoardFilter.h"
#include "ui/CustomGrid.h"
#include "ui/ThemeDefaultsCached.h"

namespace
{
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

    MeasureTradeRefreshes(
        state, *grid, [&table](std::int64_t trade) { AppendTrade(table, trade); }, kTrades);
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
