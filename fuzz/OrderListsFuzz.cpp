// Arbitrary reply bytes through the two order-list readers, as a broken
// gateway or a damaged reply meets them, plus what must hold whatever they
// read: no row without its key, and a reply read twice changes nothing more
// (known orders are updated in place; a conditional list is refilled whole).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/ConditionalOrders.h"
#include "engine/accountdata/OrderListData.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadOrders(const std::string& reply)
{
    DataTable table;
    TableSchemas::DeclareOrderList(table);
    const int first = OrderListData::ReadOrderList(table, reply);
    const int rows = table.GetRowCount();
    Check(OrderListData::ReadOrderList(table, reply) == first);
    Check(table.GetRowCount() == rows);
    DataTable::ScopedLock lock(table);
    for (int position = 0; position < rows; ++position)
    {
        std::string key;
        table.GetRow(position)->GetString(OrderListColumn::OrderNumber, key);
        Check(!key.empty());
    }
}

void ReadConditionalOrders(const std::string& reply)
{
    static AccountData data;
    DataTable& table = data.GetConditionalOrderTable();
    const int first = ConditionalOrders::ProcessCondorderList(table, reply);
    const int rows = table.GetRowCount();
    Check(ConditionalOrders::ProcessCondorderList(table, reply) == first);
    Check(table.GetRowCount() == rows);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    ReadOrders(reply);
    ReadConditionalOrders(reply);
    // Each line's condition code also goes through the description on its own.
    ConditionalOrders::BuildConditionText(reply.substr(0, reply.find('\n')), "1", "2", "t", "3", "Buy");
    return 0;
}
