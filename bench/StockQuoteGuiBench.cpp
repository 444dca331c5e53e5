// The quote board's cost per refresh: a StockQuote panel over the engine's
// stock-quote table holding every fixture stock of the simulated broker plus
// 1,000 synthetic ones, on all three boards, while a writer thread changes
// quotes in place (with their change marks) at the stream's rate.
//
// Per refresh, on the GUI thread: the commit, the row-count messages and the
// repaint of the visible rows (timed, and as thread CPU time), once the board
// runs as it does (after kWarmUpRefreshes). On the grid's
// worker: the rebuild, from StartRefresh until its result waits for the GUI
// thread (filters, sort by code, the summary row's sums). Run on a display:
// xvfb-run -a tickora_market_gui_bench.
#include <atomic>
#include <chrono>
#include <fstream>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "panels/market/StockQuote.h"
#include "panels/market/StockQuoteGridTableDT.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/ThemeDefaultsCached.h"

namespace
{
using Clock = std::chrono::steady_clock;
namespace Q = QuoteColumn;

std::vector<std::string> FixtureCodes()
{
    std::ifstream in(std::string(TICKORA_SIM_DATA_DIR) + "/stocks.json");
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<std::string> codes;
    if (doc.IsObject() && doc.HasMember("stocks"))
        for (const rapidjson::Value& stock : doc["stocks"].GetArray())
            codes.emplace_back(stock["code"].GetString());
    return codes;
}

std::string SyntheticCode(int i)
{
    std::string code = "X";
    for (int k = 0; k < 3; ++k, i /= 26)
        code += static_cast<char>('A' + i % 26);
    return code;
}

/// One row per code and board, every column the board shows filled.
int FillQuotes(DataTable& quotes, const std::vector<std::string>& codes)
{
    std::mt19937 random(42);
    const char* sectors[] = {"FINANCE", "MINING", "AGRI", "INFRASTRUC"};
    int count = 0;
    for (const std::string& code : codes)
        for (const char* board : {"RG", "TN", "NG"})
        {
            DataTable::ScopedLock lock(quotes);
            DataRow* row = quotes.BeginRow();
            row->SetString(Q::Id, code + "." + board);
            row->SetString(Q::Code, code);
            row->SetString(Q::Board, board);
            row->SetString(Q::Name, code + " Tbk.");
            const auto previous = static_cast<float>(50 + random() % 20000);
            for (int column :
                 {Q::Previous, Q::Open, Q::Close, Q::High, Q::Low, Q::BestBidPrice, Q::BestOfferPrice})
                row->SetFloat(column, previous);
            for (int column = Q::BestBidVolume; column <= Q::ForeignNetValue; ++column)
                if (quotes.GetSchema().GetType(column) == ColumnType::Double)
                    row->SetDouble(column, static_cast<double>(random() % 5000000));
                else if (quotes.GetSchema().GetType(column) == ColumnType::Int)
                    row->SetInt(column, static_cast<int>(random() % 5000));
            row->SetString(Q::Sector, sectors[random() % 4]);
            row->SetString(Q::Index, random() % 2 ? "LQ45#IDX80#" : "IDX80#");
            row->SetString(Q::WatchList, "------------");
            row->SetDouble(Q::MarketCap, static_cast<double>(random() % 900000) * 1e6);
            row->SetString(Q::TradeBoard, "Main Board");
            quotes.CommitRow();
            ++count;
        }
    return count;
}

/// Changes one quote in place every `period`, with its change marks, as the stream's quote handler does.
class QuoteWriter
{
public:
    QuoteWriter(DataTable& table, int rows, std::chrono::microseconds period)
        : m_Thread(
              [this, &table, rows, period]
              {
                  std::mt19937 random(9);
                  auto next = Clock::now();
                  while (!m_Stop)
                  {
                      {
                          DataTable::ScopedLock lock(table);
                          DataRow* row = table.GetRow(static_cast<int>(random() % rows));
                          row->SetFloat(Q::Close, static_cast<float>(50 + random() % 20000));
                          int frequency = 0;
                          row->GetInt(Q::Frequency, frequency);
                          row->SetInt(Q::Frequency, frequency + 1);
                          row->SetHighlight(Q::Close);
                          row->SetHighlight(Q::BestBidPrice);
                          table.IncrementVersion();
                      }
                      next += period;
                      std::this_thread::sleep_until(next);
                  }
              })
    {
    }
    ~QuoteWriter()
    {
        m_Stop = true;
        m_Thread.join();
    }

private:
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

void BM_StockQuoteBoardRefresh(benchmark::State& state)
{
    const auto period = std::chrono::microseconds(state.range(0));
    TIKOProClass engine;
    std::vector<std::string> codes = FixtureCodes();
    for (int i = 0; i < 1000; ++i)
        codes.push_back(SyntheticCode(i));
    DataTable& quotes = engine.GetMarket().GetStockQuoteTable().Table;
    const int rows = FillQuotes(quotes, codes);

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

    QuoteWriter writer(quotes, rows, period);
    double gui = 0.0;
    std::vector<double> cpuPerRefresh;
    double rebuild = 0.0;
    double commit = 0.0;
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
        const std::chrono::duration<double> spent = Clock::now() - start;
        if (measured)
        {
            cpuPerRefresh.push_back(ThreadSeconds() - cpuStart);
            rebuild += std::chrono::duration<double>(start - started).count();
            commit += std::chrono::duration<double>(committed - start).count();
            state.SetIterationTime(spent.count());
            gui += spent.count();
        }
        // The change marks, cleared as the panel's timer clears them.
        quotes.ClearHighlights();
        Pump();
        return true;
    };
    // The board as it runs, not as it opens: the first refresh after showing
    // paints every cell, the second reads every cell to find it as painted.
    for (int i = 0; i < kWarmUpRefreshes; ++i)
        refresh(false);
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
    state.counters["gui_ms_mean"] = gui * 1000.0 / iterations;
    state.counters["gui_cpu_ms_mean"] = Mean(cpuPerRefresh) * 1000.0;
    state.counters["gui_cpu_ms_median"] = Median(cpuPerRefresh) * 1000.0;
    state.counters["commit_ms_mean"] = commit * 1000.0 / iterations;
    state.counters["worker_rebuild_ms_mean"] = rebuild * 1000.0 / iterations;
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
} // namespace
