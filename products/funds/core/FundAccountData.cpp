/*
 * Declares the columns of the fund account tables and fills them from JSON replies. A reader first
 * lets ProductReplies::Open judge and parse the reply and hands back any result it gives, then
 * checks the document's shape, takes the table's lock and walks the array. Elements that pass the
 * reader's own tests go to FundAccountInsert, which skips a key already present or begins a row,
 * has it filled by column key and commits it. Copied members use one spelling for the JSON member
 * and the column, so each table must have been declared with the column list that matches its
 * reader.
 */
#include "products/funds/core/FundAccountData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <rapidjson/document.h>
#include <wx/datetime.h>

#include "products/core/JsonMembers.h"
#include "products/funds/core/FundProductList.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"

namespace
{
namespace FundAccountType = ColumnType;

constexpr const char* kFundAccountMessage = "Message";
constexpr int kFundAccountWidth = 40;
/// The narrow columns: declared with their flag and show-zero bytes set.
constexpr int kFundAccountNarrow = 30;

// One column as data. A list entry may stop after the key; one that needs a width but no label
// must spell out nullptr, as "Beli" does.
struct FundAccountColumn
{
    short type;
    // Names the column and, for members copied unchanged, the JSON member as well, so renaming it
    // means changing the key lists and writers below too.
    const char* key;
    /// nullptr: the key.
    const char* label = nullptr;
    // Also acts as a switch: a column given exactly kFundAccountNarrow gets its flag and show-zero
    // bytes set, whatever its type.
    int width = kFundAccountWidth;
};

// "fundId" has to stay first, because FundAccountDeclare makes column 0 the key, and it has to
// stay an integer, because ReadPortfolio looks rows up with FindRowByInt.
constexpr FundAccountColumn kPortfolioColumns[] = {
    {FundAccountType::Int, "fundId"},
    {FundAccountType::Text, "fundSInvestCode"},
    {FundAccountType::Text, "fundName"},
    {FundAccountType::Text, "fundType"},
    {FundAccountType::Int, "imId"},
    {FundAccountType::Text, "imName"},
    {FundAccountType::Double, "avgPrice"},
    {FundAccountType::Double, "marketPrice"},
    {FundAccountType::DateTime, "marketPriceDate"},
    {FundAccountType::Double, "free"},
    {FundAccountType::Double, "custody"},
    {FundAccountType::Double, "profitLoss"},
    {FundAccountType::Double, "runningNominal"},
    {FundAccountType::Double, "runningUnit"},
    {FundAccountType::Double, "unrealized"},
    {FundAccountType::Double, "gain"},
    {FundAccountType::Double, "gainpct"},
    {FundAccountType::Bool, "Beli", nullptr, kFundAccountNarrow},
    {FundAccountType::Bool, "Jual", nullptr, kFundAccountNarrow},
    {FundAccountType::Double, "marketvalue"},
    {FundAccountType::Double, "averagevalue"},
    {FundAccountType::Double, "buy"},
    {FundAccountType::Double, "bid"},
    {FundAccountType::Double, "sell"},
    {FundAccountType::Double, "offer"},
};

// "trxId" stays first as the text key that FindRow searches. The reply's "trxTime" feeds two
// columns, the text "trxTime" and the date column at the end.
constexpr FundAccountColumn kOrderColumns[] = {
    {FundAccountType::Text, "trxId"},
    {FundAccountType::Int, "userId"},
    {FundAccountType::Text, "trxTime"},
    {FundAccountType::Text, "fundName"},
    {FundAccountType::Text, "imName"},
    {FundAccountType::Text, "trxType"},
    {FundAccountType::Double, "trxEstNav"},
    {FundAccountType::Double, "trxUnit"},
    {FundAccountType::Double, "grossAmount"},
    {FundAccountType::Double, "currNAV"},
    {FundAccountType::Text, "status"},
    {FundAccountType::Text, "fundType"},
    {FundAccountType::Date, FundAccountData::kOrderDateKey},
};

// "cashT0" and "custId" come from the top of the reply and not from the bank element, so they are
// the same in all rows of one reply. Two columns are labelled "Name"; only their keys tell them
// apart.
constexpr FundAccountColumn kBankSaldoColumns[] = {
    {FundAccountType::Text, "AccountNo", "Acc No", 80},
    {FundAccountType::Text, "UnderName", "Name", 80},
    {FundAccountType::Text, "BankName", "Bank Name", 80},
    {FundAccountType::Text, "DefaultAccount", "Default", kFundAccountNarrow},
    {FundAccountType::Text, "AccountStatus", "Status", kFundAccountNarrow},
    {FundAccountType::Text, "AccountType", "Type", kFundAccountNarrow},
    {FundAccountType::Double, "cashT0", "Balance", kFundAccountNarrow},
    {FundAccountType::Text, "custId", "Name", 80},
};

// These keys differ in case from the ones above, and "defaultAccount" is a flag here while
// "DefaultAccount" is text there, so the two lists cannot stand in for each other.
constexpr FundAccountColumn kRedeemAccountColumns[] = {
    {FundAccountType::Text, "accountNo", "Acc No", 80},
    {FundAccountType::Text, "accountName", "Name", 80},
    {FundAccountType::Text, "bankName", "Bank Name", 80},
    {FundAccountType::Bool, "defaultAccount", "Default", kFundAccountNarrow},
    {FundAccountType::Text, "status", "Status", kFundAccountNarrow},
};

// Members copied as they are. "fundType" is left out because it arrives as an integer and is
// written as a name.
constexpr const char* kPortfolioTexts[] = {"fundSInvestCode", "fundName", "imName"};
// "gain", "gainpct", "marketvalue" and "averagevalue" are missing here because
// FundAccountWriteHolding works them out.
constexpr const char* kPortfolioNumbers[] = {
    "avgPrice",    "marketPrice", "free", "custody", "profitLoss", "runningNominal",
    "runningUnit", "unrealized",  "buy",  "bid",     "sell",       "offer"};
constexpr const char* kBankSaldoTexts[] = {"AccountNo",      "UnderName",     "BankName",
                                           "DefaultAccount", "AccountStatus", "AccountType"};
constexpr const char* kRedeemAccountTexts[] = {"accountNo", "accountName", "bankName", "status"};
// "trxTime", "trxType" and "fundType" need converting, so FundAccountWriteOrder writes them one by
// one.
constexpr const char* kOrderTexts[] = {"trxId", "fundName", "imName", "status"};
constexpr const char* kOrderNumbers[] = {"trxEstNav", "trxUnit", "grossAmount", "currNAV"};

// Shared by the four declaring functions. The order of the list is the order of the columns, and
// its first entry becomes the key.
void FundAccountDeclare(DataTable& table, std::span<const FundAccountColumn> columns)
{
    table.Reset();
    for (const FundAccountColumn& column : columns)
    {
        // One test sets both bytes: "DefaultAccount" with width 30 passes 1 and 1, "AccountNo"
        // with width 80 passes 0 and 0.
        const std::uint8_t narrow = column.width == kFundAccountNarrow ? 1 : 0;
        table.AddColumn(column.type, column.key, column.label != nullptr ? column.label : column.key, 0,
                        narrow, narrow, column.width);
    }
    table.SetKeyColumn(0);
}

/// The elements of `list` that are objects, each with its reader.
template <typename Visit>
void FundAccountForEachObject(const rapidjson::Value& list, Visit&& visit)
{
    // GetArray requires an array, so callers check the kind first. The reader handed to `visit` is
    // a temporary that lasts only for that call and must not be kept.
    for (const rapidjson::Value& value : list.GetArray())
        if (value.IsObject())
            visit(JsonMembers(value));
}

/// The integer member, or `absent` when it does not count.
int FundAccountInt(const JsonMembers& members, const char* key, int absent)
{
    // Asking HasInt first keeps a real 0 apart from a missing member: with `absent` -1, "imId": 0
    // gives 0 and no "imId" gives -1.
    return members.HasInt(key) ? members.Int(key) : absent;
}

/// The name of the integer "fundType"; empty when it does not count.
std::string FundAccountTypeText(const JsonMembers& members)
{
    // Without the test a holding with no type could be shown under the name of whatever number
    // stands in for it.
    return members.HasInt("fundType") ? FundProductList::TypeText(members.Int("fundType")) : std::string();
}

/// "data" of an object reply when it is an array; nullptr otherwise.
const rapidjson::Value* FundAccountDataArray(const rapidjson::Document& document)
{
    // The pointer leads into `document`, which must therefore outlive the walk over the array.
    return document.IsObject() ? JsonMembers(document).Array("data") : nullptr;
}

// `fundId` is passed in and not read again, so the row is stored under the very value the caller
// checked for duplicates.
void FundAccountWriteHolding(DataRow& row, int fundId, const JsonMembers& holding)
{
    row.SetIntByKey("fundId", fundId);
    row.SetIntByKey("imId", FundAccountInt(holding, "imId", -1));
    row.SetStringByKey("fundType", FundAccountTypeText(holding));
    for (const char* key : kPortfolioTexts)
        row.SetStringByKey(key, holding.Text(key));
    row.SetDateTimeByKey("marketPriceDate", holding.DateTime("marketPriceDate"));
    for (const char* key : kPortfolioNumbers)
        row.SetDoubleByKey(key, holding.Number(key));
    // Worked through: 1000 units at an average of 1500 and a market price of 1650, with 1500000
    // invested and 150000 unrealized, give gain 150000, gainpct 10, marketvalue 1650000 and
    // averagevalue 1500000.
    const double unrealized = holding.Number("unrealized");
    const double invested = holding.Number("runningNominal");
    const double units = holding.Number("runningUnit");
    row.SetDoubleByKey("gain", unrealized);
    // The test avoids a division by zero and also gives 0 for a negative nominal.
    row.SetDoubleByKey("gainpct", invested > 0 ? unrealized / invested * 100 : 0.0);
    row.SetDoubleByKey("marketvalue", units * holding.Number("marketPrice"));
    row.SetDoubleByKey("averagevalue", units * holding.Number("avgPrice"));
    row.SetBoolByKey("Beli", true);
    row.SetBoolByKey("Jual", true);
    // Both cells take their colour from the amount, not the percentage: with nothing invested and
    // 5000 unrealized, gainpct is 0 yet still green.
    const int colour = FundAccountData::GainColour(unrealized);
    row.SetTextColourByKey("gain", colour);
    row.SetTextColourByKey("gainpct", colour);
}

void FundAccountWriteOrder(DataRow& row, const JsonMembers& order)
{
    for (const char* key : kOrderTexts)
        row.SetStringByKey(key, order.Text(key));
    for (const char* key : kOrderNumbers)
        row.SetDoubleByKey(key, order.Number(key));
    row.SetIntByKey("userId", order.Int("userId"));
    // Read once and written twice, because the shown text does not sort by time: as text "05 Mar"
    // comes before "06 Jan" of the same year.
    const wxDateTime when = order.DateTime("trxTime");
    row.SetDateTimeByKey(FundAccountData::kOrderDateKey, when);
    row.SetStringByKey("trxTime", when.IsValid() ? when.Format("%d %b %Y").utf8_string() : std::string());
    // HasInt is asked first so that an order without a type stays empty and is not taken for type
    // 0, a subscription.
    const std::string type = !order.HasInt("trxType")    ? std::string()
                             : order.Int("trxType") == 0 ? "Subscription"
                                                         : "Redemption";
    row.SetStringByKey("trxType", type);
    row.SetStringByKey("fundType", FundAccountTypeText(order));
    row.SetTextColourByKey("status", FundAccountData::StatusColour(order.Text("status")));
}

/// A new row written by `write`, unless `present`: the first of a key wins.
/// Under the table's lock.
template <typename Write>
void FundAccountInsert(DataTable& table, bool present, Write&& write)
{
    // Leaving before BeginRow means a skipped element never starts a row. Callers also pass true
    // for an empty text key.
    if (present)
        return;
    // `write` must set the key column itself. Committing before the next element is visited lets
    // that element's lookup find this row, so a key repeated within one reply is kept once.
    write(*table.BeginRow());
    table.CommitRow();
}

// The day's orders and the history share this path and differ only in the parse message given as
// `format`.
ProductReply FundAccountReadOrders(int code, const std::string& reply, DataTable& orders, const char* format)
{
    rapidjson::Document document;
    if (auto unread = ProductReplies::Open(code, reply, document, format, kFundAccountMessage))
        return *unread;
    const rapidjson::Value* data = FundAccountDataArray(document);
    if (data == nullptr)
        return ProductReplies::Read(false);
    // Taken after parsing, so other threads do not wait for that, and held over the whole walk, so
    // no other holder of the lock can add a row between a lookup and its insert.
    DataTable::ScopedLock lock(orders);
    FundAccountForEachObject(*data,
                             [&](const JsonMembers& order)
                             {
                                 const std::string id = order.Text("trxId");
                                 FundAccountInsert(orders, id.empty() || orders.FindRow(id) != nullptr,
                                                   [&](DataRow& row) { FundAccountWriteOrder(row, order); });
                             });
    return ProductReplies::Read(true);
}
} // namespace

void FundAccountData::DeclarePortfolioTable(DataTable& table)
{
    FundAccountDeclare(table, kPortfolioColumns);
}

void FundAccountData::DeclareOrderTable(DataTable& table)
{
    FundAccountDeclare(table, kOrderColumns);
}

void FundAccountData::DeclareBankSaldoTable(DataTable& table)
{
    FundAccountDeclare(table, kBankSaldoColumns);
}

void FundAccountData::DeclareRedeemAccountTable(DataTable& table)
{
    FundAccountDeclare(table, kRedeemAccountColumns);
}

ProductReply FundAccountData::ReadPortfolio(int code, const std::string& reply, DataTable& holdings)
{
    rapidjson::Document document;
    if (auto unread =
            ProductReplies::Open(code, reply, document, "Process retiko Portfolio: %d", kFundAccountMessage))
        return *unread;
    // Here the array is the document itself, not a "data" member as in the order and redemption
    // replies.
    if (!document.IsArray())
        return ProductReplies::Read(false);
    DataTable::ScopedLock lock(holdings);
    FundAccountForEachObject(document,
                             [&](const JsonMembers& holding)
                             {
                                 // Tested before the duplicate check, so a holding with custody 0
                                 // does not use up its key: a later element with the same "fundId"
                                 // and custody 12.5 still gets the row.
                                 if (!(holding.Number("custody") > 0))
                                     return;
                                 // A missing id becomes the ordinary key -1, so the first such
                                 // holding gets a row and further ones count as duplicates of it.
                                 const int fundId = FundAccountInt(holding, "fundId", -1);
                                 FundAccountInsert(holdings, holdings.FindRowByInt(fundId) != nullptr,
                                                   [&](DataRow& row)
                                                   { FundAccountWriteHolding(row, fundId, holding); });
                             });
    return ProductReplies::Read(true);
}

ProductReply FundAccountData::ReadBankSaldo(int code, const std::string& reply, DataTable& banks)
{
    rapidjson::Document document;
    if (auto unread =
            ProductReplies::Open(code, reply, document, "Process retiko Bank Saldo: %d", kFundAccountMessage))
        return *unread;
    const JsonMembers top(document);
    const rapidjson::Value* list = top.Find("banks");
    // A missing or null "banks" ends in Read(false), while a value of another kind, such as {},
    // reaches the next test and ends in Read(true). Neither touches the table.
    if (!document.IsObject() || list == nullptr || list->IsNull())
        return ProductReplies::Read(false);
    if (!list->IsArray())
        return ProductReplies::Read(true);
    const double cash = top.Number("cashT0");
    const std::string customer = top.Text("custId");
    DataTable::ScopedLock lock(banks);
    FundAccountForEachObject(*list,
                             [&](const JsonMembers& bank)
                             {
                                 const std::string number = bank.Text("AccountNo");
                                 // This comes before the insert, so an account turned away here
                                 // does not block a later element with the same number that
                                 // qualifies.
                                 if (bank.Text("AccountType") != "I" || bank.Text("AccountStatus") != "A")
                                     return;
                                 FundAccountInsert(banks, number.empty() || banks.FindRow(number) != nullptr,
                                                   [&](DataRow& row)
                                                   {
                                                       for (const char* key : kBankSaldoTexts)
                                                           row.SetStringByKey(key, bank.Text(key));
                                                       row.SetDoubleByKey("cashT0", cash);
                                                       row.SetStringByKey("custId", customer);
                                                   });
                             });
    return ProductReplies::Read(true);
}

ProductReply FundAccountData::ReadRedeemAccounts(int code, const std::string& reply, DataTable& accounts)
{
    rapidjson::Document document;
    if (auto unread = ProductReplies::Open(code, reply, document, "Process retiko Bank Redeem: %d",
                                           kFundAccountMessage))
        return *unread;
    const rapidjson::Value* data = FundAccountDataArray(document);
    if (data == nullptr)
        return ProductReplies::Read(false);
    // Unlike ReadBankSaldo, no account is turned away for its status; the status is only stored
    // for display.
    DataTable::ScopedLock lock(accounts);
    FundAccountForEachObject(*data,
                             [&](const JsonMembers& account)
                             {
                                 const std::string number = account.Text("accountNo");
                                 FundAccountInsert(
                                     accounts, number.empty() || accounts.FindRow(number) != nullptr,
                                     [&](DataRow& row)
                                     {
                                         for (const char* key : kRedeemAccountTexts)
                                             row.SetStringByKey(key, account.Text(key));
                                         row.SetBoolByKey("defaultAccount", account.Bool("defaultAccount"));
                                     });
                             });
    return ProductReplies::Read(true);
}

ProductReply FundAccountData::ReadOrderList(int code, const std::string& reply, DataTable& orders)
{
    return FundAccountReadOrders(code, reply, orders, "Process retiko Order List: %d");
}

ProductReply FundAccountData::ReadHistory(int code, const std::string& reply, DataTable& history)
{
    return FundAccountReadOrders(code, reply, history, "Process retiko History List: %d");
}

int FundAccountData::GainColour(double unrealized)
{
    // Both comparisons are strict, so 0.01 is green, -0.01 red, and only what is neither above nor
    // below 0 falls through to yellow.
    return unrealized > 0 ? kGreen : unrealized < 0 ? kRed : kYellow;
}

int FundAccountData::StatusColour(const std::string& status)
{
    // The search finds the word anywhere and runs before the others, so a text holding both
    // "Completed" and "Cancelled" is green.
    if (status.find("Completed") != std::string::npos)
        return kGreen;
    if (status.find("Cancelled") != std::string::npos || status.find("Failed") != std::string::npos)
        return kRed;
    return kYellow;
}
