// The grid's own share of a refresh on the GUI thread, apart from any board's
// columns and handlers (the quote board's is StockQuoteGuiBench's): a
// 1,000-row table of six quote columns shown by a CustomGrid, refreshed every 500 ms while a writer thread
// changes quotes in place as the stream does. Timed per refresh on the GUI thread only: the commit, the
// row-count messages, the repaint of the visible rows and the cell reads' waits on the table lock. The
// rebuild runs on the grid's worker and is not counted, nor are the refreshes before the board runs as it
// does (kWarmUpRefreshes). Run on a display: xvfb-run -a tickora_gui_bench.
#include <atomic>
#include <chrono>
#include <locale>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/CustomPanel.h"
#include "ui/ThemeDefaultsCached.h"

namespace
{
using Clock = std::chrono::steady_clock;

enum Column
{
    Code,
    Last,
    Change,
    Volume,
    Value,
    Freq
};

std::string CodeOf(int i)
{
    std::string code;
    for (int k = 0; k < 4; ++k, i /= 26)
        code += static_cast<char>('A' + i % 26);
    return code;
}

std::shared_ptr<DataTable> MakeQuoteBoard(int rows)
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Text, "CODE", "Code", false, 60);
    table->AddColumn(ColumnType::Float, "LAST", "Last", false, 60);
    table->AddColumn(ColumnType::Float, "CHG", "Chg", false, 60);
    table->AddColumn(ColumnType::Double, "VOLUME", "Volume", false, 80);
    table->AddColumn(ColumnType::Double, "VALUE", "Value", false, 80);
    table->AddColumn(ColumnType::Int, "FREQ", "Freq", false, 50);
    table->SetKeyColumn(Code);
    std::mt19937 random(42);
    for (int i = 0; i < rows; ++i)
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetString(Code, CodeOf(i * 7 + 3));
        row->SetFloat(Last, static_cast<float>(50 + random() % 20000));
        row->SetFloat(Change, static_cast<float>(static_cast<int>(random() % 801) - 400));
        row->SetDouble(Volume, static_cast<double>(random() % 50000000));
        row->SetDouble(Value, static_cast<double>(random() % 900000000) * 100.0);
        row->SetInt(Freq, static_cast<int>(random() % 5000));
        table->CommitRow();
    }
    return table;
}

/// Changes one quote in place every `period`, with its change mark, as the
/// stream's quote handler does.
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
                          row->SetFloat(Last, static_cast<float>(50 + random() % 20000));
                          int freq = 0;
                          row->GetInt(Freq, freq);
                          row->SetInt(Freq, freq + 1);
                          row->SetHighlight(Last);
                          table.IncrementVersion();
                      }
                      ++m_Writes;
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
    long Writes() const { return m_Writes.load(); }

private:
    std::atomic<bool> m_Stop{false};
    std::atomic<long> m_Writes{0};
    std::thread m_Thread;
};

void BM_SixColumnGridRefreshGuiThread(benchmark::State& state)
{
    constexpr int kRows = 1000;
    const auto period = std::chrono::microseconds(state.range(0));
    // With two frozen columns and the summary bar, whose overlays paint too.
    const bool overlays = state.range(1) != 0;
    auto data = MakeQuoteBoard(kRows);

    // A top-level window as the program's main window is.
    auto* frame = new ThemeDefaultsCached<wxFrame>(nullptr, wxID_ANY, "Quote board", wxDefaultPosition,
                                                   wxSize(760, 620));
    // On a panel filling the frame, as a board lies on its panel in the workspace.
    auto* panel = new CustomPanel(frame);
    auto* grid = new CustomGrid(panel, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND);
    panel->SetSizer(sizer);
    auto* table = new CustomGridTableDT(std::locale::classic(), 2000);
    GridRowView& rows = table->GetRowView();
    auto add = [&](const char* label, int column, int width, int precision, int summary)
    {
        rows.AddColumn(label, true, width, column, column == Code ? wxALIGN_LEFT : wxALIGN_RIGHT,
                       wxALIGN_CENTRE, 0xC0C0C0, 0, true, precision, false, false, RendererKind::Default, 0,
                       overlays ? summary : SummaryType::None, nullptr, nullptr, true);
    };
    add("Code", Code, 70, 0, SummaryType::Count);
    add("Last", Last, 80, 0, SummaryType::None);
    add("Chg", Change, 70, 0, SummaryType::None);
    add("Volume", Volume, 120, 1, SummaryType::SumInMillions);
    add("Value", Value, 150, 0, SummaryType::CompactSum);
    add("Freq", Freq, 80, 0, SummaryType::Sum);
    rows.SetDataTable(data);
    grid->SetTable(table, true);
    grid->ApplyTheme("Dark");
    grid->SetSort(1, false);
    if (overlays)
    {
        grid->FixCol = 2;
        grid->SetShowSummary(true);
        grid->RefreshWithOverlays();
    }
    frame->Show();
    for (int i = 0; i < 10; ++i)
        Pump();

    QuoteWriter writer(*data, kRows, period);
    double gui = 0.0;
    double commit = 0.0;
    std::vector<double> cpuPerRefresh;
    // One refresh as the panel's timer starts it, 500 ms after the last, while the writer writes.
    const auto refresh = [&](bool measured)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!grid->StartRefresh())
            return false;
        // The worker's rebuild is not the GUI thread's cost: wait for its event.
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
            commit += std::chrono::duration<double>(committed - start).count();
            state.SetIterationTime(spent.count());
            gui += spent.count();
        }
        Pump();
        return true;
    };
    for (int i = 0; i < kWarmUpRefreshes; ++i)
        refresh(false);
    const long writesBefore = writer.Writes();
    for (auto _ : state)
    {
        if (!refresh(true))
        {
            state.SkipWithError("a refresh was still in flight");
            break;
        }
    }
    state.counters["rows_shown"] = grid->GetNumberRows();
    state.counters["writes_per_refresh"] =
        static_cast<double>(writer.Writes() - writesBefore) / static_cast<double>(state.iterations());
    state.counters["gui_ms_mean"] = gui * 1000.0 / static_cast<double>(state.iterations());
    state.counters["gui_cpu_ms_mean"] = Mean(cpuPerRefresh) * 1000.0;
    state.counters["gui_cpu_ms_median"] = Median(cpuPerRefresh) * 1000.0;
    state.counters["commit_ms_mean"] = commit * 1000.0 / static_cast<double>(state.iterations());
    frame->Destroy();
    Pump();
}
// 2,000 and 10,000 quote changes a second; plain, then with two frozen
// columns and the summary bar.
BENCHMARK(BM_SixColumnGridRefreshGuiThread)
    ->Args({500, 0})
    ->Args({100, 0})
    ->Args({500, 1})
    ->Args({100, 1})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
} // namespace
