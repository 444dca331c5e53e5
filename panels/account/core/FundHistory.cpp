/*
 * Builds the request bodies for fund movements, parses the replies into plain structs and loads
 * those into a table. Reading and filling are separate steps: ReadFundHistory touches no table,
 * and FillFundHistoryTable swaps the rows under a single lock, so whoever takes that lock does not
 * find a half-filled list. The name sent to the broker and the title shown are separate functions
 * because they differ for dividends.
 */
#include "panels/account/core/FundHistory.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{
/// The first year the broker keeps fund movements for.
constexpr int kFirstFundYear = 2025;

void WriteText(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text)
{
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

std::string Text(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    // A missing member and one of another type both come back as empty text, so callers need only
    // test for emptiness.
    if (member == object.MemberEnd() || !member->value.IsString())
        return std::string();
    return std::string(member->value.GetString(), member->value.GetStringLength());
}
} // namespace

const char* FundTransactionType(FundKind kind)
{
    switch (kind)
    {
    case FundKind::Deposit:
        return "Deposit";
    case FundKind::Withdrawal:
        return "Withdrawal";
    case FundKind::Dividend:
        return "Dividen";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

const char* FundPageTitle(FundKind kind)
{
    return kind == FundKind::Dividend ? "Dividend" : FundTransactionType(kind);
}

std::string FundHistoryBody(const std::string& account, const std::string& year, FundKind kind)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("customerNo");
    writer.Int(ParseInt(account));
    writer.Key("transactionDateFrom");
    WriteText(writer, year + "-01-01");
    writer.Key("transactionDateTo");
    WriteText(writer, year + "-12-31");
    writer.Key("transactionType");
    writer.String(FundTransactionType(kind));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::vector<FundActivity> ReadFundHistory(const std::string& reply, bool* read)
{
    std::vector<FundActivity> activity;
    rapidjson::Document json;
    json.Parse(reply.c_str(), reply.size());
    // Set before "message" and "result" are looked at. A JSON object that reports a failure
    // therefore gives no movements but still counts as read, which lets the caller tell it from a
    // reply that is no JSON object.
    if (read != nullptr)
        *read = !json.HasParseError() && json.IsObject();
    if (json.HasParseError() || !json.IsObject())
        return activity;
    const auto message = json.FindMember("message");
    const auto result = json.FindMember("result");
    // The type of "result" has to be settled here, because GetArray below requires an array.
    if (message == json.MemberEnd() || !message->value.IsString() || Text(json, "message") != "OK" ||
        result == json.MemberEnd() || !result->value.IsArray())
        return activity;
    for (const rapidjson::Value& item : result->value.GetArray())
    {
        if (!item.IsObject())
            continue;
        std::string dateText = Text(item, "TransDate");
        FundActivity row;
        row.description = Text(item, "TransDesc");
        if (dateText.empty() || row.description.empty())
            continue;
        // "2025-03-14T10:20:00" becomes "2025-03-14". Without a "T", find returns npos and substr
        // keeps the whole text.
        dateText = dateText.substr(0, dateText.find('T'));
        wxString::const_iterator end;
        const wxString date = wxString::FromUTF8(dateText);
        // ParseFormat can succeed before the end of the text, so the end position is compared too:
        // "2025-03-14 10:20" is refused. The movement itself is kept, with an invalid date.
        if (!row.date.ParseFormat(date, "%Y-%m-%d", &end) || end != date.end())
            row.date = wxDateTime();
        const auto amount = item.FindMember("Amount");
        if (amount != item.MemberEnd() && amount->value.IsNumber())
            row.amount = amount->value.GetDouble();
        activity.push_back(std::move(row));
    }
    return activity;
}

void DeclareFundHistoryTable(DataTable& table)
{
    table.Reset();
    table.AddColumn(ColumnType::Int, "id", "", 0, 0, 0, 40);
    // The broker's time of day, when it sends one, is not the movement's: a day column.
    table.AddColumn(ColumnType::Date, "TransDate", "", 0, 0, 0, 40);
    table.AddColumn(ColumnType::Text, "TransDesc", "", 0, 0, 0, 40);
    table.AddColumn(ColumnType::Double, "Amount", "", 0, 0, 0, 40);
    table.SetKeyColumn(FundColumn::Id);
}

void FillFundHistoryTable(DataTable& table, const std::vector<FundActivity>& activity)
{
    DataTable::ScopedLock lock(table);
    table.Clear();
    // The numbers restart at 1 with each fill, so an id is a place in the current list and does
    // not identify a movement across fills.
    int id = 0;
    for (const FundActivity& item : activity)
    {
        DataRow* row = table.BeginRow();
        row->SetInt(FundColumn::Id, ++id);
        // An invalid date is not written to its cell; the description and amount still appear.
        if (item.date.IsValid())
            row->SetDateTime(FundColumn::Date, item.date);
        row->SetString(FundColumn::Description, item.description);
        row->SetDouble(FundColumn::Amount, item.amount);
        table.CommitRow();
    }
}

std::vector<std::string> FundYears(const wxDateTime& today)
{
    std::vector<std::string> years;
    // The local year decides, so around New Year the list follows the user's clock and not UTC.
    const int current = today.GetYear(wxDateTime::Local);
    for (int year = kFirstFundYear; year <= current; ++year)
        years.push_back(std::to_string(year));
    return years;
}
