// Arbitrary reply bytes through the financial statement model's readers, as
// a broken or hostile report service would send them, then the statement
// rows built from what they kept, plus the model's own promises: no row is
// wider than its table, every item code is kept once, and every display row
// comes from the layout.
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <set>
#include <string>

#include "panels/research/core/FinancialStatementModel.h"
#include "tables/DataTable.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckTables(FinancialStatementModel& model)
{
    for (DataTable* table : {&model.GetValueTable(), model.GetDisplayTable().get()})
    {
        DataTable::ScopedLock lock(*table);
        std::set<std::string> keys;
        for (int i = 0; i < table->GetRowCount(); ++i)
        {
            const DataRow* row = table->GetRow(i);
            Check(row->GetCellCount() <= table->GetColumnCount());
            std::string key;
            row->GetString(StatementColumn::Item, key);
            Check(!key.empty() && keys.insert(key).second);
        }
    }
    Check(model.GetDisplayTable()->GetRowCount() <= 59);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const std::locale& numbers = std::locale::classic();

    FinancialStatementModel report(StatementValues::Numbers, 60, numbers);
    const StatementReading reading = report.ReadReport(reply, "BBCA");
    Check(reading.periods >= 0 && reading.periods <= 60);
    report.BuildTable("Period", "Period", report.ReportColumns(reading.periods));
    CheckTables(report);

    FinancialStatementModel compare(StatementValues::Texts, 5, numbers);
    for (int page = 0; page < 5; ++page)
        compare.ReadPage(reply, page, "BBCA");
    compare.BuildTable("STOCK", "Stock", compare.CompareColumns());
    CheckTables(compare);
    return 0;
}
