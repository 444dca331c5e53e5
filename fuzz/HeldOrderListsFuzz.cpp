// Arbitrary reply bytes through the GTC and trailing order lists' merges, as
// a broken gateway or a damaged reply meets them, plus what must hold
// whatever they read: no row without its id, a status cell only ever one of
// the words, and a reply merged twice changes nothing more (known orders are
// updated in place, none is added twice).
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/GtcOrders.h"
#include "engine/accountdata/TrailingOrders.h"
#include "tables/DataTable.h"

namespace
{
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void MergeTwice(DataTable& table, int (*merge)(DataTable&, const std::string&), const std::string& reply,
                int statusColumn, const std::set<std::string>& words)
{
    const int first = merge(table, reply);
    const int rows = table.GetRowCount();
    Require(merge(table, reply) == first);
    Require(table.GetRowCount() == rows);
    DataTable::ScopedLock lock(table);
    for (int position = 0; position < rows; ++position)
    {
        const DataRow& row = *table.GetRow(position);
        std::string id;
        row.GetString(0, id);
        Require(!id.empty());
        std::string status;
        row.GetString(statusColumn, status);
        Require(words.count(status) == 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    AccountData account;
    MergeTwice(HeldOrderList::FindOrCreateTable(account, GtcOrders::List, "A")->Table, GtcOrders::MergeList,
               reply, GtcOrderColumn::SubscribeStatus, {"Open", "Match", "Withdrawn", "Unsubscribed"});
    MergeTwice(HeldOrderList::FindOrCreateTable(account, TrailingOrders::List, "A")->Table,
               TrailingOrders::MergeList, reply, TrailingOrderColumn::Status,
               {"", "RMS Rejected", "Open", "Executed", "Withdrawn"});
    return 0;
}
