// Arbitrary bytes as every reply of the bond service and as the fund
// service's product list, plus the readers' promises: a parse code exactly
// when the body is no JSON document, a status-200 body never reported as a
// failure, products keyed by ids above 0 and orders by non-empty ids, one
// row per key, a cancel or a refused submit always saying something, and
// every fund logo a plain file in the logo folder.
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <set>
#include <string>

#include "products/bonds/core/BondTables.h"
#include "products/funds/core/FundProductList.h"
#include "tables/DataTable.h"
#include "transport/CacheFileName.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRead(const ProductReply& reply)
{
    Check((reply.parseError != 0) == (reply.outcome == ProductReply::Outcome::ParseError));
    Check(reply.outcome != ProductReply::Outcome::Failed && reply.outcome != ProductReply::Outcome::NotSent);
}

template <typename Key>
void CheckKeys(const DataTable& table, Key&& key)
{
    DataTable::ScopedLock lock(table);
    std::set<std::string> keys;
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        Check(row != nullptr);
        Check(keys.insert(key(*row)).second);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    DataTable products;
    DataTable orders;
    BondTables::DeclareProductTable(products);
    BondTables::DeclareOrderTable(orders);
    // Twice, so repeated ids and rows rewritten in place are explored too.
    for (int round = 0; round < 2; ++round)
    {
        CheckRead(BondTables::ReadProductList(200, body, products));
        CheckRead(BondTables::ReadOrderList(200, body, products, orders, std::locale::classic()));
    }
    CheckKeys(products,
              [](const DataRow& row)
              {
                  int id = 0;
                  row.GetIntByKey("product_id", id);
                  Check(id > 0);
                  return std::to_string(id);
              });
    CheckKeys(orders,
              [](const DataRow& row)
              {
                  std::string id;
                  row.GetStringByKey("order_id", id);
                  Check(!id.empty());
                  return id;
              });

    std::int64_t balance = 0;
    CheckRead(BondTables::ReadWdInfo(200, body, balance));
    BondTables::CustomerInfo customer;
    CheckRead(BondTables::ReadCustInfo(200, body, customer));
    std::string orderId;
    const ProductReply submit = BondTables::ReadSubmitOrder(200, body, orderId);
    CheckRead(submit);
    Check(!body.empty() || submit.error);
    Check(orderId.empty() || submit.message == "OrderID Anda " + orderId);
    const ProductReply cancel = BondTables::ReadCancelOrder(200, body);
    Check(!cancel.message.empty() && cancel.error == !body.empty());

    DataTable funds;
    FundProductList::DeclareTable(funds);
    for (int round = 0; round < 2; ++round)
    {
        const FundProductListResult list = FundProductList::Read(200, body, funds);
        CheckRead(list.reply);
        for (const FundLogoDownload& logo : list.logos)
        {
            const std::string folder = std::string(FundProductList::LogoFolder) + "/";
            Check(logo.file.starts_with(folder) && IsCacheFileName(logo.file.substr(folder.size())));
        }
    }
    CheckKeys(funds,
              [](const DataRow& row)
              {
                  int id = 0;
                  row.GetIntByKey("id", id);
                  Check(id > 0);
                  return std::to_string(id);
              });
    return 0;
}
