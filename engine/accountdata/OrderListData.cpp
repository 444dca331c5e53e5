// The per-account order tables. Replies are read as the trading server
// writes them, and a reply only ever adds orders or updates known ones: an
// order missing from a later reply keeps the values it had.
#include "engine/accountdata/OrderListData.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <rapidjson/document.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/AccountRequest.h"
#include "engine/requests/account_threads.h"
#include "transport/ReplyLines.h"

namespace
{
namespace OrderCol = OrderListColumn;

constexpr int kOrderLineElements = 12;
constexpr int kNoSide = -1;

struct StatusLook
{
    const char* text;
    int colour; ///< 0x00BBGGRR
};

constexpr StatusLook kStatuses[] = {
    {"Reject", 0x6F6F6F},   {"Open", 0xCCCCCC},        {"Match", 0x00FF00},
    {"Amending", 0xCCCCCC}, {"Withdrawing", 0x00FF00}, {"Withdrawn", 0x2525ED},
};
constexpr const char* kSides[] = {"B", "S", "MB", "SS"};
constexpr const char* kValidities[] = {"Day", "Session", "FAK", "FOK"};

/// The "data" array's element at `index`, or nullptr past its end.
const rapidjson::Value* Element(const rapidjson::Value& data, int index)
{
    return index < static_cast<int>(data.Size()) ? &data[static_cast<rapidjson::SizeType>(index)] : nullptr;
}

std::string TextOf(const rapidjson::Value* value)
{
    return value != nullptr && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                                 : std::string();
}

/// An optional text element; a single blank when it is absent.
std::string OptionalTextOf(const rapidjson::Value* value)
{
    return value != nullptr && value->IsString() ? TextOf(value) : std::string(" ");
}

/// A number narrowed to float; beyond float's range it stays at the largest float.
float FloatOf(const rapidjson::Value* value)
{
    if (value == nullptr || !value->IsNumber())
        return 0.0F;
    const double number = value->GetDouble();
    if (number > FLT_MAX)
        return FLT_MAX;
    if (number < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(number);
}

/// A volume truncated toward zero; beyond int's range it stays at its bound.
int TruncatedOf(float number)
{
    if (number >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (number <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(number);
}

/// A JSON integer, or `absent` for anything else.
long long IntegerOf(const rapidjson::Value* value, long long absent)
{
    return value != nullptr && value->IsInt64() ? value->GetInt64() : absent;
}

/// The validity: a text read as std::stoi reads it (text that does not
/// begin with a number, or a number beyond int, counts as 0), an integer as
/// it is, anything else 0.
long long ValidityOf(const rapidjson::Value* value)
{
    if (value != nullptr && value->IsString())
    {
        const std::string text = TextOf(value);
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(text.c_str(), &end, 10);
        if (end == text.c_str() || errno == ERANGE || number < INT_MIN || number > INT_MAX)
            return 0;
        return number;
    }
    return IntegerOf(value, 0);
}

/// The second ":"-separated field of the automatic opposite order.
std::string_view SecondField(std::string_view text)
{
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos)
        return {};
    const std::string_view rest = text.substr(first + 1);
    return rest.substr(0, rest.find(':'));
}

std::string AutoText(const rapidjson::Value* value, long long side)
{
    if (value == nullptr || !value->IsString())
        return " ";
    const std::string text = TextOf(value);
    const std::string_view fractions = SecondField(text);
    if (fractions.empty())
        return text;
    if (side == 1 || side == 3)
        return "Auto Buy " + std::string(fractions) + " Fraction(s) Below";
    if (side == 0 || side == 2)
        return "Auto Sell " + std::string(fractions) + " Fraction(s) Above";
    return text;
}

/// One order line's values, read before the table is locked.
struct OrderLine
{
    std::string id;
    std::string time;
    std::string idxNumber;
    std::string stock;
    long long side = kNoSide;
    float price = 0;
    float volume = 0;
    float balance = 0;
    float traded = 0;
    std::string market;
    long long status = 0;
    std::string user;
    long long validity = 0;
    std::string orderType;
    std::string rejectNote;
    std::string autoText;
    std::string groupId;
};

/// False for a line of another shape.
bool ReadLine(const rapidjson::Document& line, OrderLine& order)
{
    if (!line.IsObject() || !line.HasMember("data") || !line.HasMember("id") || !line["id"].IsString())
        return false;
    const rapidjson::Value& data = line["data"];
    if (!data.IsArray() || data.Size() < kOrderLineElements)
        return false;
    order.id = TextOf(&line["id"]);
    if (order.id.empty())
        return false;
    order.time = TextOf(Element(data, 0));
    order.idxNumber = TextOf(Element(data, 1));
    order.stock = TextOf(Element(data, 2));
    order.side = IntegerOf(Element(data, 3), kNoSide);
    order.price = FloatOf(Element(data, 4));
    order.volume = FloatOf(Element(data, 5));
    order.balance = FloatOf(Element(data, 6));
    order.traded = FloatOf(Element(data, 7));
    order.market = TextOf(Element(data, 8));
    order.status = IntegerOf(Element(data, 9), 0);
    order.user = TextOf(Element(data, 10));
    order.validity = ValidityOf(Element(data, 11));
    order.orderType = OptionalTextOf(Element(data, 12));
    order.rejectNote = OptionalTextOf(Element(data, 13));
    order.autoText = AutoText(Element(data, 14), order.side);
    order.groupId = OptionalTextOf(Element(data, 15));
    return true;
}

/// Writes the order into its row (found, or begun in the buffer) and
/// commits it. The table's lock is held for the whole row.
void StoreLine(DataTable& table, const OrderLine& order)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(order.id);
    if (row == nullptr)
    {
        row = table.BeginRow();
        // The buffer keeps the colours of the row built before it: a new
        // order whose status is unknown must not show that one's.
        row->SetTextColour(OrderCol::Status, -1);
        row->SetString(OrderCol::OrderNumber, order.id);
    }
    row->SetString(OrderCol::Time, order.time);
    row->SetString(OrderCol::IdxNumber, order.idxNumber);
    row->SetString(OrderCol::Stock, order.stock);
    const bool knownSide = order.side >= 0 && order.side <= 3;
    row->SetString(OrderCol::BuySell, knownSide ? kSides[order.side] : "-");
    row->SetFloat(OrderCol::Price, order.price);
    row->SetInt(OrderCol::Volume, TruncatedOf(order.volume));
    row->SetInt(OrderCol::Balance, TruncatedOf(order.balance));
    row->SetInt(OrderCol::Traded, TruncatedOf(order.traded));
    row->SetString(OrderCol::Market, order.market);
    row->SetString(OrderCol::User, order.user);

    // Only an open or matched order carries its value.
    const double value = order.status == 1 || order.status == 2
                             ? static_cast<double>(order.volume) * static_cast<double>(order.price) * 100.0
                             : 0.0;
    if (order.side == 0 || order.side == 2)
    {
        row->SetDouble(OrderCol::BuyValue, value);
        row->SetDouble(OrderCol::SellValue, 0.0);
    }
    else if (order.side == 1 || order.side == 3)
    {
        row->SetDouble(OrderCol::BuyValue, 0.0);
        row->SetDouble(OrderCol::SellValue, value);
    }
    if (order.status >= 0 && order.status < static_cast<long long>(std::size(kStatuses)))
    {
        row->SetString(OrderCol::Status, kStatuses[order.status].text);
        row->SetTextColour(OrderCol::Status, kStatuses[order.status].colour);
    }
    if (order.validity >= 0 && order.validity <= 3)
        row->SetString(OrderCol::Expiry, kValidities[order.validity]);
    row->SetString(OrderCol::OrderType, order.orderType);
    row->SetString(OrderCol::RejectNote, order.rejectNote);
    row->SetBool(OrderCol::Check, false);
    row->SetString(OrderCol::Auto, order.autoText);
    row->SetString(OrderCol::GroupId, order.groupId);
    table.CommitRow();
}
} // namespace

TopicTablePtr OrderListData::FindOrCreateTable(AccountData& data, const std::string& account)
{
    return data.FindOrAddAccountTable(&AccountData::GetOrderListTables, account,
                                      TableSchemas::DeclareOrderList);
}

int OrderListData::ReadOrderList(DataTable& table, const std::string& reply)
{
    ReplyLines lines(reply);
    for (std::string_view text; lines.Next(text);)
    {
        rapidjson::Document line;
        line.Parse(text.data(), text.size());
        if (line.HasParseError())
            return -1;
        OrderLine order;
        if (ReadLine(line, order))
            StoreLine(table, order);
    }
    return 1;
}

int OrderListData::ProcessOrderList(AccountData& data, const std::string& account, const std::string& reply)
{
    return ReadOrderList(FindOrCreateTable(data, account)->Table, reply);
}

void OrderListData::PrepareOrderList(thread_wrapper::orderlistthread& worker, const Servers& servers,
                                     const Session& session, const std::string& account)
{
    AccountRequest::PrepareStatus(worker, servers, session);
    worker.SetAccount(account);
}
