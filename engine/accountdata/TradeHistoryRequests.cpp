/*
 * Fetches an account's past trades and refills one table with them. ViewHistoryTrade does the
 * transfer without the table's lock, then ReadHistoryLines takes the lock once, clears the table
 * and passes each parsed line to WriteTrade, which checks the whole line before it touches a row.
 * WriteTrade takes no lock of its own and depends on its caller's.
 */
#include "engine/accountdata/TradeHistoryRequests.h"

#include <optional>
#include <string_view>

#include <rapidjson/document.h>
#include <wx/datetime.h>

#include "engine/accountdata/AccountRequest.h"
#include "tables/DataTable.h"

namespace
{
// Positions in the history table, not in the reply's array, whose order differs: the date comes
// first there and the trade number second.
enum HistoryColumn
{
    TradeNumber,
    TransactionDate,
    Stock,
    BuySell,
    Price,
    Volume,
    VolumeLots,
    Fee,
};

// Named apart from the portfolio's: a batched build shares their unit.
constexpr int HistorySharesPerLot = 100;

std::string_view HistoryText(const rapidjson::Value& value)
{
    return {value.GetString(), value.GetStringLength()};
}

/// "B", "S", "MB", "SS" for the exact codes "0" to "3"; empty otherwise.
std::string_view SideText(std::string_view code)
{
    static constexpr std::string_view Sides[] = {"B", "S", "MB", "SS"};
    if (code.size() == 1 && code[0] >= '0' && code[0] <= '3')
        return Sides[code[0] - '0'];
    return {};
}

/// Writes the line's trade; a line of another shape or without a trade number adds nothing.
void WriteTrade(DataTable& table, const rapidjson::Value& line)
{
    if (!line.IsArray() || line.Size() < 7)
        return;
    // Date, trade number, code and side must be texts, since GetString below may be called on
    // strings only.
    for (rapidjson::SizeType i = 0; i <= 3; ++i)
    {
        if (!line[i].IsString())
            return;
    }
    // Both conversions happen before any row is begun, so a refused line leaves no partly filled
    // row.
    const std::optional<float> price = AccountRequest::ToFloat(line[4]);
    const std::optional<float> fee = AccountRequest::ToFloat(line[6]);
    if (!price || !fee || !line[5].IsInt())
        return;
    // A view into the parsed line; it lasts only until the next line is parsed.
    const std::string_view number = HistoryText(line[1]);
    if (number.empty())
        return;

    DataRow* row = table.FindRow(number);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(TradeNumber, number);
    }
    wxDateTime when;
    // Text the parser cannot read leaves the invalid date-time.
    when.ParseDateTime(wxString::FromUTF8(line[0].GetString(), line[0].GetStringLength()));
    row->SetDateTime(TransactionDate, when);
    row->SetString(Stock, HistoryText(line[2]));
    if (const std::string_view side = SideText(HistoryText(line[3])); !side.empty())
        row->SetString(BuySell, side);
    const int shares = line[5].GetInt();
    row->SetFloat(Price, *price);
    row->SetInt(Volume, shares);
    // Integer division drops an odd remainder: 250 shares give 2 lots.
    row->SetInt(VolumeLots, shares / HistorySharesPerLot);
    row->SetFloat(Fee, *fee);
    table.CommitRow();
}
} // namespace

std::string TradeHistoryRequests::ViewHistoryTradeBody(const std::string& account)
{
    return AccountRequest::Body("viewHistoryTrade", account);
}

bool TradeHistoryRequests::ReadHistoryLines(const std::string& reply, DataTable& history)
{
    // Held from Clear to the last row, so the table is not seen empty or half filled.
    DataTable::ScopedLock lock(history);
    history.Clear();
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        if (AccountRequest::IsBlank(line))
            continue;
        if (line.HasParseError())
            return false;
        WriteTrade(history, line);
    }
    return true;
}

int TradeHistoryRequests::ViewHistoryTrade(const Servers& servers, const Session& session, DataTable& history,
                                           const std::string& account, const std::atomic<bool>* stop)
{
    const HttpReply reply = AccountRequest::PostStatus(servers, session, ViewHistoryTradeBody(account), stop);
    if (!AccountRequest::IsReply(reply))
    {
        // Nothing was cleared before the transfer, so the failure path must do it, or the rows of
        // an earlier fetch would remain.
        history.Clear();
        return -1;
    }
    ReadHistoryLines(reply.body, history);
    // Says that a reply came with status 200; whether it read to its end is known only to direct
    // callers of ReadHistoryLines.
    return 1;
}
