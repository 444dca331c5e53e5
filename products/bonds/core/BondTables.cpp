/*
 * Turns the bond service's replies into table rows, customer values and the messages the user is
 * shown. Two static column lists define the product and order tables, which must be declared
 * before a list is read, because rows are written by column key. The list readers let
 * ProductReplies judge the run's code and text, check the JSON's shape, and only then lock a table
 * and pass the elements to Store. Store updates or inserts but removes nothing, so a row missing
 * from a newer reply stays. Order names are looked up in the product table, so orders read before
 * their products get empty names until the order list is read again.
 */
#include "products/bonds/core/BondTables.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <wx/datetime.h>

#include "products/core/JsonMembers.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{
namespace T = ColumnType;

constexpr int kColumnWidth = 40;
constexpr const char* kMessage = "Message";

/// The five coupon columns of range n, in table order, with the entry's member for each.
constexpr std::pair<const char*, const char*> kCouponColumns[] = {
    {"coupon_bid_range_start_", "range_start"}, {"coupon_bid_range_end_", "range_end"},
    {"minimum_volume_", "minimum_volume"},      {"maximum_volume_", "maximum_volume"},
    {"multiple_volume_", "multiple_volume"},
};

// Each key names both the table column and the reply's member. These texts are declared by hand in
// ProductColumns, so a key added here needs a column there too.
constexpr const char* kProductTexts[] = {
    "name", "code", "bond_type", "issuer", "interest_frequency", "day_count_basis", "rating"};
constexpr const char* kProductNumbers[] = {"minimum_buy_volume", "maximum_buy_volume", "multiple_buy_volume"};
constexpr const char* kProductFlags[] = {"tradable", "sharia"};
// Drives both the declaration and the writing of these columns, so the order here is also their
// order in the table.
constexpr const char* kProductDates[] = {"bookbuilding_start_date", "bookbuilding_end_date",
                                         "offering_start_date", "offering_end_date", "distribution_date"};
/// Columns no reply fills: they stay empty.
constexpr const char* kUnfilledTexts[] = {"currency", "prospectus_file_url"};
constexpr const char* kUnfilledDates[] = {"maturity_date", "created_at"};

using Columns = std::vector<std::pair<short, std::string>>;

// The number is not padded: "range_" gives "range_1" up to "range_10". Declaring and writing both
// build their keys here, which keeps the two in step.
std::string Numbered(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

// Built once, on the first call; the static's initialisation is thread-safe. The count is 11
// listed columns + 5 dates + 10 ranges of 5 + 3 texts + 4 last ones = 73.
const Columns& ProductColumns()
{
    static const Columns columns = []
    {
        Columns list = {{T::Int, "product_id"},
                        {T::Text, "name"},
                        {T::Text, "code"},
                        {T::Bool, "tradable"},
                        {T::Text, "bond_type"},
                        {T::Double, "minimum_buy_volume"},
                        {T::Double, "maximum_buy_volume"},
                        {T::Double, "multiple_buy_volume"},
                        {T::Text, "issuer"},
                        {T::Bool, "sharia"},
                        {T::Text, "currency"}};
        for (const char* date : kProductDates)
            list.emplace_back(T::DateTime, date);
        for (int n = 1; n <= BondTables::kRanges; ++n)
            for (const auto& column : kCouponColumns)
                list.emplace_back(T::Double, Numbered(column.first, n));
        for (const char* text : {"interest_frequency", "day_count_basis", "rating"})
            list.emplace_back(T::Text, text);
        list.emplace_back(T::Int, "tenor_years");
        list.emplace_back(T::DateTime, "maturity_date");
        list.emplace_back(T::Text, "prospectus_file_url");
        list.emplace_back(T::DateTime, "created_at");
        return list;
    }();
    return columns;
}

// Built once like the product list: 2 columns, then 10 pairs of range and volume, then 2 more, 24
// in all. The range is a text because it holds both rates already formatted, while the volume
// stays a number.
const Columns& OrderColumns()
{
    static const Columns columns = []
    {
        Columns list = {{T::Text, "order_id"}, {T::Text, "name"}};
        for (int n = 1; n <= BondTables::kRanges; ++n)
        {
            list.emplace_back(T::Text, Numbered("range_", n));
            list.emplace_back(T::Double, Numbered("volume_", n));
        }
        list.emplace_back(T::Text, "status");
        list.emplace_back(T::DateTime, "created_at");
        return list;
    }();
    return columns;
}

// Column 0 becomes the key, so the id has to stay first in both lists: Store's callers look rows
// up by it.
void Declare(DataTable& table, const Columns& columns)
{
    table.Reset();
    for (const auto& [type, key] : columns)
        table.AddColumn(type, key, "", 0, 0, 0, kColumnWidth);
    table.SetKeyColumn(0);
}

/// Entry i of an array member, when it is an object; else a reader of nothing.
JsonMembers Entry(const rapidjson::Value* array, rapidjson::SizeType i, bool& present)
{
    // Static, so that a reader which refers to it is still valid after the return.
    static const rapidjson::Value none(rapidjson::kObjectType);
    // The tests run in this order so that the index is used only on an existing array and within
    // its size. With 3 entries, i = 2 is read and i = 3 gives the empty reader.
    present = array != nullptr && i < array->Size() && (*array)[i].IsObject();
    return JsonMembers(present ? (*array)[i] : none);
}

// Sets all 73 columns, also those the reply lacks. The same function rewrites a known row in
// place, so a column left out here would keep its value from an earlier reply.
void WriteProduct(DataRow& row, int id, const JsonMembers& product)
{
    row.SetIntByKey("product_id", id);
    for (const char* key : kProductTexts)
        row.SetStringByKey(key, product.Text(key));
    for (const char* key : kProductNumbers)
        row.SetDoubleByKey(key, product.Number(key));
    for (const char* key : kProductFlags)
        row.SetBoolByKey(key, product.Bool(key));
    for (const char* key : kProductDates)
        row.SetDateTimeByKey(key, product.DateTime(key));
    row.SetIntByKey("tenor_years", product.Int("tenor_years"));
    for (const char* key : kUnfilledTexts)
        row.SetStringByKey(key, std::string());
    // A default wxDateTime is an invalid date, which stands for "no date" here.
    for (const char* key : kUnfilledDates)
        row.SetDateTimeByKey(key, wxDateTime());
    const rapidjson::Value* coupons = product.Array("coupon_bid");
    for (int n = 1; n <= BondTables::kRanges; ++n)
    {
        bool present = false;
        // A product with fewer than ten coupon ranges still gets all its columns written: past the
        // array's end the empty reader supplies what it gives for an absent member.
        const JsonMembers entry = Entry(coupons, static_cast<rapidjson::SizeType>(n - 1), present);
        for (const auto& [column, member] : kCouponColumns)
            row.SetDoubleByKey(Numbered(column, n), entry.Number(member));
    }
}

// The product's name is passed in because it comes from another table, whose lock must not be held
// while this row is written.
void WriteOrder(DataRow& row, const std::string& id, const std::string& name, const JsonMembers& order,
                const std::locale& locale)
{
    row.SetStringByKey("order_id", id);
    row.SetStringByKey("name", name);
    const rapidjson::Value* bids = order.Array("bid");
    for (int n = 1; n <= BondTables::kRanges; ++n)
    {
        bool present = false;
        const JsonMembers bid = Entry(bids, static_cast<rapidjson::SizeType>(n - 1), present);
        // Only a bid that is there gets a range text; otherwise the column is emptied, so that a
        // line without a bid does not show a formatted range. The volume needs no such case, since
        // it is a plain number.
        row.SetStringByKey(Numbered("range_", n), present
                                                      ? BondTables::RangeText(bid.Number("range_start"),
                                                                              bid.Number("range_end"), locale)
                                                      : std::string());
        row.SetDoubleByKey(Numbered("volume_", n), bid.Number("volume"));
    }
    row.SetStringByKey("status", order.Text("status"));
    row.SetDateTimeByKey("created_at", order.DateTime("created_at"));
}

/// Writes a found row in place and tells its readers, or inserts a new one;
/// under the table's lock.
template <typename Write>
void Store(DataTable& table, DataRow* found, Write&& write)
{
    if (found != nullptr)
    {
        write(*found);
        table.IncrementVersion();
        return;
    }
    // The row is filled, its key included, before CommitRow hands it to the table.
    write(*table.BeginRow());
    table.CommitRow();
}
} // namespace

void BondTables::DeclareProductTable(DataTable& table)
{
    Declare(table, ProductColumns());
}

void BondTables::DeclareOrderTable(DataTable& table)
{
    Declare(table, OrderColumns());
}

ProductReply BondTables::ReadProductList(int code, const std::string& reply, DataTable& products)
{
    rapidjson::Document list;
    // A value in `unread` means the reply cannot be used and already says what to report.
    // Otherwise `list` holds the parsed document.
    if (auto unread = ProductReplies::Open(code, reply, list, "Process Primary Bonds List: %d", kMessage))
        return *unread;
    if (!list.IsArray())
        return ProductReplies::Read(false);
    // Taken only after parsing, so a long reply does not hold up the table's readers, and kept for
    // the whole loop, so they do not see half a list.
    DataTable::ScopedLock lock(products);
    for (const rapidjson::Value& value : list.GetArray())
    {
        const JsonMembers product(value);
        const int id = product.Int("product_id");
        if (!value.IsObject() || id <= 0)
            continue;
        // The lookup is made afresh for each element, so an id repeated in one reply updates the
        // row its first element inserted, and the last one wins.
        Store(products, products.FindRowByInt(id), [&](DataRow& row) { WriteProduct(row, id, product); });
    }
    return ProductReplies::Read(true);
}

// Goes through the array twice: first to collect the product names under the product table's lock,
// then to write the orders under their own. With product 7 named "Bond A", names[7] is "Bond A"
// and each order of product 7 gets that text.
ProductReply BondTables::ReadOrderList(int code, const std::string& reply, DataTable& products,
                                       DataTable& orders, const std::locale& locale)
{
    rapidjson::Document list;
    if (auto unread =
            ProductReplies::Open(code, reply, list, "Process Primary Bonds Order List: %d", kMessage))
        return *unread;
    if (!list.IsArray())
        return ProductReplies::Read(false);
    // The names are taken first and the product table let go before the
    // orders are written: never two tables' locks at once.
    std::map<int, std::string> names;
    {
        DataTable::ScopedLock lock(products);
        for (const rapidjson::Value& value : list.GetArray())
        {
            const JsonMembers order(value);
            if (!order.HasInt("product_id"))
                continue;
            const int id = order.Int("product_id");
            std::string name;
            if (const DataRow* row = products.FindRowByInt(id))
                row->GetStringByKey("name", name);
            // A product that is not in the table is entered with an empty name.
            names[id] = std::move(name);
        }
    }
    DataTable::ScopedLock lock(orders);
    for (const rapidjson::Value& value : list.GetArray())
    {
        const JsonMembers order(value);
        const std::string id = order.Text("order_id");
        if (!value.IsObject() || id.empty())
            continue;
        // HasInt is asked first so that an order without a product id is not looked up under the
        // number Int gives for an absent member.
        const auto name = order.HasInt("product_id") ? names.find(order.Int("product_id")) : names.end();
        const std::string text = name != names.end() ? name->second : std::string();
        Store(orders, orders.FindRow(id), [&](DataRow& row) { WriteOrder(row, id, text, order, locale); });
    }
    return ProductReplies::Read(true);
}

ProductReply BondTables::ReadWdInfo(int code, const std::string& reply, std::int64_t& balance)
{
    rapidjson::Document info;
    if (auto unread = ProductReplies::Open(code, reply, info, "Process WD Info: %d", kMessage))
        return *unread;
    if (!info.IsObject())
        return ProductReplies::Read(false);
    if (const rapidjson::Value* recs = JsonMembers(info).Array("recs"))
    {
        // The loop does not stop at a match, so the last one wins: entries (ti 0, value 500), (ti
        // 1, value 900), (ti 0, value 700) leave 700. Without a match the caller's balance stays,
        // and the reply still counts as read.
        for (const rapidjson::Value& value : recs->GetArray())
        {
            const JsonMembers rec(value);
            // The presence tests matter: a missing "ti" must not pass for 0, and a "value" that is
            // no 64-bit integer must not overwrite the balance.
            if (rec.HasInt("ti") && rec.Int("ti") == 0 && rec.HasInt64("value"))
                balance = rec.Int64("value");
        }
    }
    return ProductReplies::Read(true);
}

ProductReply BondTables::ReadCustInfo(int code, const std::string& reply, CustomerInfo& customer)
{
    rapidjson::Document info;
    if (auto unread = ProductReplies::Open(code, reply, info, "Process Cust Info: %d", kMessage))
        return *unread;
    // The order matters: info[0] may be touched only once the document is known to be an array
    // that is not empty.
    if (!info.IsArray() || info.Empty() || !info[0].IsObject())
        return ProductReplies::Read(false);
    const JsonMembers first(info[0]);
    const std::pair<const char*, std::string*> fields[] = {
        {"customerName", &customer.name}, {"sreNumber01", &customer.sre}, {"sidNumber", &customer.sid}};
    // An absent key keeps what the caller's struct already held. When the account changes, the
    // caller has to pass a fresh CustomerInfo, or values of the former one can remain.
    for (const auto& [key, field] : fields)
        if (first.HasText(key))
            *field = first.Text(key);
    return ProductReplies::Read(true);
}

// Does not use ProductReplies::Open as the list readers do, because an empty body has a meaning of
// its own here and must be recognised before parsing.
ProductReply BondTables::ReadSubmitOrder(int code, const std::string& reply, std::string& orderId)
{
    orderId.clear();
    if (std::optional<ProductReply> unread = ProductReplies::Unread(code, reply))
        return *unread;
    if (reply.empty())
        return ProductReplies::Shown("Order Gagal dilakukan", "Gagal", true);
    rapidjson::Document document;
    if (const int error = ProductReplies::Parse(reply, document))
        return ProductReplies::NotJson(error, "Process Submit Order: %d", "Error");
    const JsonMembers order(document);
    // JSON without an order id places nothing to show: {} counts as read, [] does not.
    if (!order.HasText("order_id"))
        return ProductReplies::Read(document.IsObject());
    orderId = order.Text("order_id");
    return ProductReplies::Shown("OrderID Anda " + orderId, "Berhasil", false);
}

ProductReply BondTables::ReadCancelOrder(int code, const std::string& reply)
{
    if (std::optional<ProductReply> unread = ProductReplies::Unread(code, reply))
        return *unread;
    // The opposite of submitOrder, where an empty body means that the order was refused.
    if (reply.empty())
        return ProductReplies::Shown("Order telah dibatalkan", kMessage, false);
    return ProductReplies::Shown(reply, kMessage, true);
}

std::string BondTables::FundAccountText(const DataTable& banks)
{
    std::string text;
    // Held through the loop, because the row pointers are used while other threads may change the
    // table.
    DataTable::ScopedLock lock(banks);
    for (int i = 0; i < banks.GetRowCount(); ++i)
    {
        const DataRow* row = banks.GetRow(i);
        std::string type;
        row->GetStringByKey("ACCOUNT_TYPE", type);
        // No early exit after a match: with two "I" rows the later one replaces the text.
        if (type != "I")
            continue;
        std::string bank;
        std::string number;
        row->GetStringByKey("BANK_NAME", bank);
        row->GetStringByKey("ACCOUNT_NO", number);
        text = bank + " " + number;
    }
    return text;
}

// Two decimals in the given locale: 6.25 and 7 give "6.25% - 7.00%", or "6,25% - 7,00%" where the
// decimal mark is a comma. BookBuildingBid::RangeLabel, by contrast, always writes a point.
std::string BondTables::RangeText(double start, double end, const std::locale& locale)
{
    return FormatNumber(locale, 2, start) + "% - " + FormatNumber(locale, 2, end) + "%";
}
