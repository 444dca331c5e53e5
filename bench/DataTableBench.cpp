// Cost of the insert-or-update pattern that every stream record goes through.
#include <benchmark/benchmark.h>

#include "tables/DataTable.h"

// Measures one upsert per iteration. The table starts empty, so the first codes.size() iterations
// insert and later ones update: with 1000 codes, iteration 1001 comes back to C0 and finds its
// row.
static void BM_QuoteUpsert(benchmark::State& state)
{
    DataTable table;
    table.AddColumn(ColumnType::Text, "CODE", "", false, 0);
    table.AddColumn(ColumnType::Float, "LAST", "", false, 0);
    table.SetKeyColumn(0);
    std::vector<std::string> codes;
    for (int i = 0; i < state.range(0); ++i)
        codes.push_back(std::string("C").append(std::to_string(i)));
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::string& code = codes[i++ % codes.size()];
        // Held from the lookup to the commit, so the row pointer is used under the lock it was
        // found under.
        DataTable::ScopedLock lock(table);
        if (DataRow* row = table.FindRow(code))
            row->SetFloat(1, static_cast<float>(i));
        else
        {
            DataRow* fresh = table.BeginRow();
            fresh->SetString(0, code);
            fresh->SetFloat(1, static_cast<float>(i));
        }
        table.CommitRow();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuoteUpsert)->Arg(1000);
