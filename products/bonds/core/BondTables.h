#pragma once

#include <cstdint>
#include <locale>
#include <string>

#include "products/core/ProductReply.h"

class DataTable;

/// The bond panel's tables and what each reply of the bond service makes of
/// them and of the customer's values, without a window.
///
/// Each reader takes the run's code and reply as the request left them: a
/// failed transfer or a status other than 200 is never read
/// (ProductReplies::Unread), a reply that is not one JSON document is
/// reported with RapidJSON's code in the service's own message, and valid
/// JSON of another shape changes nothing and shows nothing. Rows are written
/// in one hold of their table's lock, never two tables' locks at once. Any
/// thread.
namespace BondTables
{
/// The coupon ranges of a product and the bids of an order: entries 1 to 10.
inline constexpr int kRanges = 10;

/// The product table (key product_id, an int): 73 columns of width 40,
/// product_id, name, code, tradable, bond_type, the three buy volumes,
/// issuer, sharia, currency, the five dates, for n = 1..10 the five
/// "coupon_bid_..._n"/"..._volume_n" columns, interest_frequency,
/// day_count_basis, rating, tenor_years, maturity_date,
/// prospectus_file_url, created_at.
void DeclareProductTable(DataTable& table);
/// The order table (key order_id, a text): order_id, name, for n = 1..10
/// "range_n" (text) and "volume_n", status, created_at.
void DeclareOrderTable(DataTable& table);

/// "listProduct": an array of products. Elements that are no object or
/// whose integer "product_id" is absent or not above 0 are skipped; a known
/// id is rewritten in place, its absent members as empty values.
ProductReply ReadProductList(int code, const std::string& reply, DataTable& products);
/// "listOrder": an array of orders with a non-empty "order_id"; each row's
/// name is the product's of that "product_id" in `products` (empty when it
/// is not there); "range_n" is written with `locale`'s number marks.
ProductReply ReadOrderList(int code, const std::string& reply, DataTable& products, DataTable& orders,
                           const std::locale& locale);

/// "wdInfo3": the "value" (a 64-bit integer) of the last "recs" entry whose
/// integer "ti" is 0 goes into `balance`; nothing else changes it.
ProductReply ReadWdInfo(int code, const std::string& reply, std::int64_t& balance);

/// The customer's values the order dialog shows.
struct CustomerInfo
{
    std::string name;
    /// The securities account number ("sreNumber01").
    std::string sre;
    std::string sid;
};
/// "getCustInfo": an array whose first element, an object, replaces each
/// of the three values it holds as a string; the others stay.
ProductReply ReadCustInfo(int code, const std::string& reply, CustomerInfo& customer);

/// The fund account (RDN) among the customer's bank accounts (a table of
/// TableSchemas::DeclareBankAccountList): BANK_NAME + " " + ACCOUNT_NO of the
/// last row whose ACCOUNT_TYPE is exactly "I"; "" when there is none.
std::string FundAccountText(const DataTable& banks);

/// "submitOrder": an object with a string "order_id" is the order placed
/// ("OrderID Anda " + id under "Berhasil", the id into `orderId`); an empty
/// body the order refused ("Order Gagal dilakukan" under "Gagal"); any other
/// JSON shows nothing. `orderId` is emptied first.
ProductReply ReadSubmitOrder(int code, const std::string& reply, std::string& orderId);
/// "cancelOrder", not JSON: an empty body is the order cancelled ("Order
/// telah dibatalkan"), any other text the server's answer, shown as it is,
/// under "Message" both.
ProductReply ReadCancelOrder(int code, const std::string& reply);

/// The order-list text of a bid's coupon range: "6.25% - 7.00%".
std::string RangeText(double start, double end, const std::locale& locale);
} // namespace BondTables
