// The row view's own cost per refresh, apart from any board's columns: sort,
// filter and summaries over a 1,000-row table of six quote columns, then the
// commit, and how long a rebuild holds the table's lock. What the quote
// board itself costs and holds is StockQuoteBoardBench's (its 41 columns and
// filters over rows the quote handler wrote).
#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "ui/core/GridRowView.h"
#include "ui/core/StockFilter.h"

namespace
{
enum Column
{
    Code,
    Last,
    Change,
    Volume,
    Value,
    Freq
};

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
        std::string code;
        do
        {
            code.clear();
            for (int k = 0; k < 4; ++k)
                code += static_cast<char>('A' + random() % 26);
        } while (table->FindRow(code) != nullptr);
        DataRow* row = table->BeginRow();
        row->SetString(Code, code);
        row->SetFloat(Last, static_cast<float>(50 + random() % 20000));
        row->SetFloat(Change, static_cast<float>(static_cast<int>(random() % 801) - 400));
        row->SetDouble(Volume, static_cast<double>(random() % 50000000));
        row->SetDouble(Value, static_cast<double>(random() % 900000000) * 100.0);
        row->SetInt(Freq, static_cast<int>(random() % 5000));
        table->CommitRow();
    }
    return table;
}

GridColumn Show(int dataColumn, int precision, int summaryType, CustomGridFilter* filter = nullptr)
{
    GridColumn column;
    column.dataColumn = dataColumn;
    column.precision = precision;
    column.summaryType = summaryType;
    column.filter = filter;
    column.sortable = true;
    return column;
}
} // namespace

// Arguments: rows; 1 filters by a letter (keeps about a seventh of the codes),
// 0 filters with an empty text (keeps every row).
static void BM_SixColumnViewRefresh(benchmark::State& state)
{
    auto table = MakeQuoteBoard(static_cast<int>(state.range(0)));
    StockFilter filter;
    filter.SetFilterValue(state.range(1) ? "a" : "");
    GridRowView rows(2000);
    rows.AddColumn(Show(Code, 0, SummaryType::None, &filter));
    rows.AddColumn(Show(Last, 0, SummaryType::Average));
    rows.AddColumn(Show(Change, 0, SummaryType::Maximum));
    rows.AddColumn(Show(Volume, 0, SummaryType::CompactSum));
    rows.AddColumn(Show(Value, 0, SummaryType::SumInMillions));
    rows.AddColumn(Show(Freq, 0, SummaryType::Sum));
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    rows.SetSortColumn(2, false); // by change, descending: a top-gainers board

    std::size_t shown = 0;
    for (auto _ : state)
    {
        table->IncrementVersion(); // the stream wrote: the rebuild cannot skip
        if (!rows.Rebuild())
            state.SkipWithError("the rebuild was skipped");
        rows.CommitRows();
        shown = rows.GetShownRows().size();
    }
    state.counters["shown"] = static_cast<double>(shown);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SixColumnViewRefresh)->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

static void BM_SixColumnViewIdleTick(benchmark::State& state)
{
    auto table = MakeQuoteBoard(1000);
    StockFilter filter;
    filter.SetFilterValue("a");
    GridRowView rows(2000);
    rows.AddColumn(Show(Code, 0, SummaryType::None, &filter));
    rows.AddColumn(Show(Change, 0, SummaryType::Maximum));
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    rows.SetSortColumn(1, false);
    rows.Rebuild();
    for (auto _ : state)
        benchmark::DoNotOptimize(rows.Rebuild()); // nothing changed: the early out
}
BENCHMARK(BM_SixColumnViewIdleTick)->Unit(benchmark::kNanosecond);

// The table lock's hold per rebuild of the board above (rows; 1 filters by a
// letter, 0 keeps every row), as the view notes it: in all per rebuild, and
// its longest stretch (the rows are read in parts), which is what the
// stream's writer may have to wait for.
static void BM_SixColumnViewRebuildLockHold(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto table = MakeQuoteBoard(count);
    StockFilter filter;
    filter.SetFilterValue(state.range(1) ? "a" : "");
    GridRowView rows(2000);
    rows.AddColumn(Show(Code, 0, SummaryType::None, &filter));
    rows.AddColumn(Show(Last, 0, SummaryType::Average));
    rows.AddColumn(Show(Change, 0, SummaryType::Maximum));
    rows.AddColumn(Show(Volume, 0, SummaryType::CompactSum));
    rows.AddColumn(Show(Value, 0, SummaryType::SumInMillions));
    rows.AddColumn(Show(Freq, 0, SummaryType::Sum));
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    rows.SetSortColumn(2, false);

    double held = 0.0;
    double stretch = 0.0;
    double longest = 0.0;
    for (auto _ : state)
    {
        table->IncrementVersion();
        if (!rows.Rebuild())
            state.SkipWithError("the rebuild was skipped");
        const GridRowView::TableLockHold hold = rows.GetLastLockHold();
        held += hold.totalSeconds;
        stretch += hold.longestSeconds;
        longest = std::max(longest, hold.longestSeconds);
        rows.CommitRows();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["lock_held_us"] = held * 1e6 / iterations;
    state.counters["lock_stretch_us"] = stretch * 1e6 / iterations;
    state.counters["lock_stretch_max_us"] = longest * 1e6;
    state.counters["shown"] = static_cast<double>(rows.GetShownRows().size());
}
BENCHMARK(BM_SixColumnViewRebuildLockHold)->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMicrosecond);
