/*
 * Fetches one kind of corporate-action list over HTTP, turns its JSON items into typed cells and
 * adds them to a table. Load runs the chain: Path picks the request, Read parses the body and
 * Items finds the array in it, ReadItem hands an item to the builder for its kind, and Commit
 * writes the finished records. The builders lean on small readers that turn a missing or mistyped
 * field into a blank value, so a bad field other than the id does not drop the item. The table's
 * lock is taken only after parsing is over.
 */
#include "engine/research/CorporateActions.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <wx/string.h>

#include "engine/servers/Servers.h"
#include "tables/DataTable.h"
#include "transport/HttpTransport.h"
#include "transport/ParseISODateTime.h"

namespace
{
using Json = rapidjson::Value;
using CorporateActions::Record;

// The result points into the parsed document and lives no longer than it. `item` must be a JSON
// object. A JSON null under `key` still gives a non-null pointer, so callers have to test the type
// as well.
const Json* Member(const Json& item, const char* key)
{
    const auto found = item.FindMember(key);
    return found == item.MemberEnd() ? nullptr : &found->value;
}

// A present but empty string still counts: the result is null only for a missing key or another
// JSON type. Warrant relies on this to tell an absent date from an unreadable one.
const Json* StringMember(const Json& item, const char* key)
{
    const Json* value = Member(item, key);
    return value != nullptr && value->IsString() ? value : nullptr;
}

// Copies by length rather than up to a terminator, so a string with a NUL character inside is kept
// whole.
std::string Text(const Json& item, const char* key)
{
    const Json* value = StringMember(item, key);
    return value == nullptr ? std::string() : std::string(value->GetString(), value->GetStringLength());
}

/// The date under `key`; invalid when missing, of another type or unreadable.
wxDateTime Date(const Json& item, const char* key)
{
    const Json* value = StringMember(item, key);
    return value == nullptr
               ? wxDateTime()
               : ParseISODateTime(wxString::FromUTF8(value->GetString(), value->GetStringLength()));
}

/// Any JSON number under `key`, else 0.
double Number(const Json& item, const char* key)
{
    const Json* value = Member(item, key);
    return value != nullptr && value->IsNumber() ? value->GetDouble() : 0.0;
}

/// A JSON integer within 32 bits under `key` (1250.0 is none).
std::optional<int> Int32(const Json& item, const char* key)
{
    const Json* value = Member(item, key);
    if (value == nullptr || !value->IsInt())
        return std::nullopt;
    return value->GetInt();
}

// Invalid dates are caught here because wxDateTime::Format needs a valid one.
std::string Day(const wxDateTime& date)
{
    return date.IsValid() ? date.Format("%Y-%m-%d").utf8_string() : std::string();
}

/// "old : new", both grouped, when both are JSON integers; else empty.
std::string Ratio(const Json& item, const std::locale& numbers)
{
    const Json* oldRatio = Member(item, "old_ratio");
    const Json* newRatio = Member(item, "new_ratio");
    if (oldRatio == nullptr || newRatio == nullptr || !oldRatio->IsInt64() || !newRatio->IsInt64())
        return {};
    // The L option applies the locale's grouping: 1000 and 1 give "1,000 : 1" where commas group
    // thousands, and "1000 : 1" in the classic locale.
    return fmt::format(numbers, "{:L} : {:L}", oldRatio->GetInt64(), newRatio->GetInt64());
}

// Commit goes by position alone, so a cell moved here would land in another column. A missing or
// non-boolean "isExtraordinary" counts as an ordinary meeting.
Record Rups(int id, const Json& item)
{
    const Json* extraordinary = Member(item, "isExtraordinary");
    const bool isExtraordinary =
        extraordinary != nullptr && extraordinary->IsBool() && extraordinary->GetBool();
    return {id,
            Date(item, "record_date"),
            Date(item, "date"),
            Text(item, "code"),
            Text(item, "place"),
            std::string(isExtraordinary ? "RUPS Luar Biasa" : "RUPS Tahunan"),
            std::string(isExtraordinary ? "Extraordinary" : "Ordinary")};
}

Record Warrant(int id, const Json& item)
{
    // The two halves are independent: both dates give "2024-01-02 > 2024-06-30", a start alone
    // "2024-01-02", a maturity alone " > 2024-06-30".
    std::string period;
    if (StringMember(item, "trading_start") != nullptr)
        period = Day(Date(item, "trading_start"));
    if (StringMember(item, "maturity_date") != nullptr)
        period += " > " + Day(Date(item, "maturity_date"));
    // The price is an int cell: a JSON 1250 is kept, while 1250.5 or a missing price becomes 0.
    return {id,
            Date(item, "trading_start"),
            Date(item, "maturity_date"),
            Date(item, "ex_date"),
            Text(item, "code"),
            Text(item, "type"),
            Text(item, "description"),
            period,
            Int32(item, "price").value_or(0)};
}

// Unlike a warrant's, this period needs both ends. If either key is missing or not a string, the
// issued date stays blank too, even when the start is good.
Record Rights(int id, const Json& item, const std::locale& numbers)
{
    wxDateTime issued;
    std::string period;
    if (StringMember(item, "trading_start") != nullptr && StringMember(item, "trading_end") != nullptr)
    {
        issued = Date(item, "trading_start");
        const wxDateTime end = Date(item, "trading_end");
        // A readable start with an unreadable end still fills the issued date; just the period
        // stays empty.
        if (issued.IsValid() && end.IsValid())
            period = Day(issued) + " > " + Day(end);
    }
    // The cast makes the price a float cell, where StockDividend passes its price as a double.
    return {id,
            issued,
            Date(item, "cum_date"),
            Date(item, "ex_date"),
            Date(item, "rec_date"),
            Text(item, "code"),
            period,
            Text(item, "description"),
            Ratio(item, numbers),
            static_cast<float>(Number(item, "price"))};
}

// The record date is under "record_date" here, while rights and stock dividends read "rec_date".
Record CashDividend(int id, const Json& item)
{
    return {id,
            Date(item, "cum_date"),
            Date(item, "ex_date"),
            Date(item, "record_date"),
            Date(item, "distribution_date"),
            Text(item, "code"),
            Number(item, "proceed_instrument")};
}

Record StockDividend(int id, const Json& item, const std::locale& numbers)
{
    return {id,
            Date(item, "cum_date"),
            Date(item, "ex_date"),
            Date(item, "rec_date"),
            Date(item, "pay_date"),
            Text(item, "code"),
            Ratio(item, numbers),
            Number(item, "price")};
}

/// Splits and reverse splits: the host's record date is the issued date;
/// the record date and both prices stay blank.
Record Split(int id, const Json& item, const std::locale& numbers)
{
    // The empty wxDateTime and the zeros hold their columns' places; without the date, the cells
    // after it would shift left. The F suffix matters, since a plain 0.0 would make a double cell.
    return {id,           Date(item, "rec_date"), Date(item, "cum_date"), Date(item, "ex_date"),
            wxDateTime(), Text(item, "code"),     Ratio(item, numbers),   0.0F,
            0.0F};
}

// Both split kinds leave the switch and share the builder after it. With no default label, a
// compiler can warn about a kind added to the enum but not handled here.
Record ReadItem(CorpActionKind kind, int id, const Json& item, const std::locale& numbers)
{
    switch (kind)
    {
    case CorpActionKind::Rups:
        return Rups(id, item);
    case CorpActionKind::Warrants:
        return Warrant(id, item);
    case CorpActionKind::Rights:
        return Rights(id, item, numbers);
    case CorpActionKind::CashDividend:
        return CashDividend(id, item);
    case CorpActionKind::StockDividend:
        return StockDividend(id, item, numbers);
    case CorpActionKind::ReverseSplit:
    case CorpActionKind::StockSplit:
        break;
    }
    return Split(id, item, numbers);
}

/// The items of a reply, or null with the result the reply ends with.
const Json* Items(CorpActionKind kind, const rapidjson::Document& document, int& result)
{
    if (kind == CorpActionKind::Rups)
    {
        // A meeting list the host does not call a success holds nothing, and is no failure.
        result = 1;
        if (!document.IsObject())
            return nullptr;
        const Json* status = StringMember(document, "status");
        const Json* data = Member(document, "data");
        if (status == nullptr ||
            std::string_view(status->GetString(), status->GetStringLength()) != "success" ||
            data == nullptr || !data->IsArray())
            return nullptr;
        return data;
    }
    // Set ahead of the shape checks so that the null returns below mean failure; Read puts 1 in
    // its place once an array is found.
    result = -1;
    if (kind == CorpActionKind::CashDividend)
    {
        const Json* data = document.IsObject() ? Member(document, "data") : nullptr;
        return data != nullptr && data->IsArray() ? data : nullptr;
    }
    // The array is the document itself here, so the pointer is good only while the caller's
    // document lives.
    return document.IsArray() ? &document : nullptr;
}
} // namespace

// The actionType number is not the enum's value: StockDividend asks for 6, ReverseSplit for 3 and
// StockSplit for 4. The leading slash is part of the path because Load appends it to the base as
// it is.
std::string_view CorporateActions::Path(CorpActionKind kind)
{
    switch (kind)
    {
    case CorpActionKind::Rups:
        return "/announcement?page=1&limit=5000";
    case CorpActionKind::Warrants:
        return "/type?actionType=1&page=1&limit=5000";
    case CorpActionKind::Rights:
        return "/type?actionType=2&page=1&limit=5000";
    case CorpActionKind::CashDividend:
        return "/dividend?page=1&limit=5000";
    case CorpActionKind::StockDividend:
        return "/type?actionType=6&page=1&limit=5000";
    case CorpActionKind::ReverseSplit:
        return "/type?actionType=3&page=1&limit=5000";
    case CorpActionKind::StockSplit:
        break;
    }
    return "/type?actionType=4&page=1&limit=5000";
}

CorporateActions::Reply CorporateActions::Read(CorpActionKind kind, std::string_view body,
                                               const std::locale& numbers)
{
    Reply reply;
    // A Reply starts at -1, so an empty body or a parse error is a failure even for RUPS, whose
    // milder result is set only in Items.
    if (body.empty())
        return reply;
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    if (document.HasParseError())
        return reply;
    const Json* items = Items(kind, document, reply.result);
    if (items == nullptr)
        return reply;
    reply.result = 1;
    for (const Json& item : items->GetArray())
    {
        if (!item.IsObject())
            continue;
        // This tests whether an id was read, not its value, so an id of 0 is accepted.
        if (const std::optional<int> id = Int32(item, "id"))
            reply.records.push_back(ReadItem(kind, *id, item, numbers));
    }
    return reply;
}

void CorporateActions::Commit(DataTable& table, const std::vector<Record>& records)
{
    for (const Record& record : records)
    {
        // One hold per row: two loads of a kind never mix in the row buffer,
        // and no reader sees a half-written row.
        DataTable::ScopedLock lock(table);
        DataRow* row = table.BeginRow();
        // The column is the cell's position, from 0 for the id, and the type the cell holds picks
        // the setter.
        int column = 0;
        for (const Cell& cell : record)
        {
            // The final else takes what is left of Cell's types, which is wxDateTime; a type added
            // to Cell needs a branch of its own or it would end up there. Blank dates are passed
            // on as invalid values, not skipped.
            std::visit(
                [&](const auto& value)
                {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, int>)
                        row->SetInt(column, value);
                    else if constexpr (std::is_same_v<T, float>)
                        row->SetFloat(column, value);
                    else if constexpr (std::is_same_v<T, double>)
                        row->SetDouble(column, value);
                    else if constexpr (std::is_same_v<T, std::string>)
                        row->SetString(column, value);
                    else
                        row->SetDateTime(column, value);
                },
                cell);
            ++column;
        }
        table.CommitRow();
    }
}

int CorporateActions::Load(const Servers& servers, CorpActionKind kind, DataTable& table,
                           const std::locale& numbers, const std::atomic<bool>* stop)
{
    std::string url = servers.Get().m_CorpActionBase;
    url += Path(kind);
    // The session's cookies belong to the trading server, never the report host.
    const HttpReply reply = HttpGet(url, {}, servers.GetTransfer(), stop);
    if (!reply.completed || reply.status != 200)
        return -1;
    const Reply read = Read(kind, reply.body, numbers);
    // A failed read leaves no records, so this adds nothing and the -1 passes through.
    Commit(table, read.records);
    return read.result;
}
