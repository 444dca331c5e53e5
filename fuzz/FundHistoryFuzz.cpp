// Arbitrary reply bytes through the fund-activity reader, as a broken or
// hostile server would send them, plus its promises: every movement has a
// description, and the table numbers the rows 1, 2, ... in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "panels/account/core/FundHistory.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const std::vector<FundActivity> activity = ReadFundHistory(reply);
    for (const FundActivity& item : activity)
        Check(!item.description.empty());
    DataTable table;
    DeclareFundHistoryTable(table);
    FillFundHistoryTable(table, activity);
    DataTable::ScopedLock lock(table);
    Check(table.GetRowCount() == static_cast<int>(activity.size()));
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        int id = 0;
        table.GetRow(i)->GetInt(FundColumn::Id, id);
        Check(id == i + 1);
    }
    return 0;
}
