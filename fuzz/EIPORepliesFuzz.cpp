// Arbitrary bytes as every reply of the e-IPO service, plus the readers'
// promises: a parse code exactly when the body is no JSON document, one row
// per key in each table, and a limit reply that changes the amounts only
// when it is the account's.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "products/eipo/core/EIPOOrderRules.h"
#include "products/eipo/core/EIPORows.h"
#include "tables/DataTable.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckKeys(const DataTable& table, int keyColumn)
{
    DataTable::ScopedLock lock(table);
    std::set<std::string> keys;
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        Check(row != nullptr);
        std::string key;
        row->GetString(keyColumn, key);
        Check(!key.empty() && keys.insert(key).second);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    DataTable offerings;
    DataTable orders;
    EIPORows::DeclareIpoTable(offerings);
    EIPORows::DeclareOrderTable(orders);
    // Twice, so keys already there are explored too.
    for (int round = 0; round < 2; ++round)
    {
        const EIPORows::ParseError list = EIPORows::ReadIpoList(body, offerings);
        Check(EIPORows::ReadOrderList(body, orders) == list);
        Check(EIPORows::ReadOrderInfo(body, orders) == list);
        EIPORows::OrderReply reply;
        Check(EIPORows::ReadOrderReply(body, reply) == list);
        Check(list == 0 || !reply.isObject);
    }
    CheckKeys(offerings, EIPORows::Code);
    CheckKeys(orders, EIPORows::OrderId);

    double bookLimit = 1;
    double outstanding = 2;
    const EIPOOrderRules::LimitReading limit =
        EIPOOrderRules::ReadCustLimit(200, body, "0011D0001", bookLimit, outstanding);
    if (limit.outcome != EIPOOrderRules::LimitOutcome::Stored)
        Check(bookLimit == 1 && outstanding == 2);
    Check((limit.outcome == EIPOOrderRules::LimitOutcome::Unreadable) == !limit.message.empty() ||
          limit.outcome == EIPOOrderRules::LimitOutcome::OtherAccount);
    EIPOOrderRules::AllLimitLots(bookLimit, outstanding, 100);
    return 0;
}
