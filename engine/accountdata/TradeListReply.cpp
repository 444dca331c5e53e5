/*
 * Reads a trade-list reply into the account's own table and readies the worker that fetches it.
 * ProcessTradeList finds or makes the table, then ReadTradeListLines turns each line into a Trade
 * and WriteTrade stores it under the table's lock. Nothing is cleared: replies are merged by trade
 * number, and rows written before a refused line stay.
 */
#include "engine/accountdata/TradeListReply.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/AccountRequest.h"
#include "engine/requests/account_threads.h"
#include "tables/DataTable.h"

namespace
{
// Named apart from the trade history's columns: in a batched build both
// files share one translation unit.
enum TradeColumn
{
    TradeIdxNumber,
    TradeTime,
    TradeStock,
    TradeBuySell,
    TradePrice,
    TradeVolume,
    TradeBuyValue,
    TradeSellValue,
};

// A double, so that the trade value is not computed in int or float.
constexpr double TradeSharesPerLot = 100;

// The texts are views into the parsed line, so a Trade must be stored before the next line is read
// into the same document.
struct Trade
{
    std::string_view number;
    std::string_view time;
    std::string_view stock;
    float price = 0;
    int lots = 0;
    // -1 lies outside the four known sides, 0 to 3.
    std::int64_t side = -1;
};

std::string_view TradeText(const rapidjson::Value& value)
{
    return {value.GetString(), value.GetStringLength()};
}

/// The line's trade, or nothing for a line of another shape.
std::optional<Trade> ReadTrade(const rapidjson::Value& line)
{
    if (!line.IsObject())
        return std::nullopt;
    const auto data = line.FindMember("data");
    if (data == line.MemberEnd() || !data->value.IsArray() || data->value.Size() < 6)
        return std::nullopt;
    const rapidjson::Value& d = data->value;
    // The types are tested first because the getters below require them. The side is taken as a
    // 64-bit number, so an odd large value is still read and left to WriteTrade's range test.
    if (!d[0].IsString() || !d[1].IsString() || !d[2].IsString() || !d[5].IsInt64())
        return std::nullopt;
    const std::optional<float> price = AccountRequest::ToFloat(d[3]);
    const std::optional<int> lots = AccountRequest::TruncateToInt(d[4]);
    if (!price || !lots)
        return std::nullopt;
    return Trade{TradeText(d[0]), TradeText(d[1]), TradeText(d[2]), *price, *lots, d[5].GetInt64()};
}

// Locks for one trade only, unlike the history's refill. Lookup and commit share the hold, so two
// threads cannot both add the same number.
void WriteTrade(DataTable& table, const Trade& trade)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(trade.number);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(TradeIdxNumber, trade.number);
    }
    row->SetString(TradeTime, trade.time);
    row->SetString(TradeStock, trade.stock);
    row->SetFloat(TradePrice, trade.price);
    row->SetInt(TradeVolume, trade.lots);
    // Price per share times lots times 100: 1250 with 3 lots gives 375000.
    const double value = static_cast<double>(trade.price) * trade.lots * TradeSharesPerLot;
    static constexpr const char* Sides[] = {"B", "S", "MB", "SS"};
    // Guards the index into Sides. For another number the side and both value cells are not
    // written, while time, code, price and lots are.
    if (trade.side >= 0 && trade.side <= 3)
    {
        // 0 and 2 ("B", "MB") count as buys: the value goes to one column and 0 to the other, so
        // an overwritten row keeps no amount on the wrong side.
        const bool buy = trade.side == 0 || trade.side == 2;
        row->SetString(TradeBuySell, Sides[trade.side]);
        row->SetDouble(TradeBuyValue, buy ? value : 0);
        row->SetDouble(TradeSellValue, buy ? 0 : value);
    }
    table.CommitRow();
}
} // namespace

TopicTablePtr TradeListReply::TradeListTable(AccountData& data, const std::string& account)
{
    return data.FindOrAddAccountTable(&AccountData::GetTradeListTables, account,
                                      TableSchemas::DeclareTradeList);
}

bool TradeListReply::ReadTradeListLines(const std::string& reply, DataTable& table)
{
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        if (AccountRequest::IsBlank(line))
            continue;
        if (line.HasParseError())
            return false;
        const std::optional<Trade> trade = ReadTrade(line);
        // A line of the wrong shape ends the reading, whereas a well-formed trade with an empty
        // number is only skipped.
        if (!trade)
            return false;
        if (trade->number.empty())
            continue;
        WriteTrade(table, *trade);
    }
    return true;
}

bool TradeListReply::ProcessTradeList(AccountData& data, const std::string& account, const std::string& reply)
{
    // The lists' lock is let go before the table's is taken.
    const TopicTablePtr topic = TradeListTable(data, account);
    // `topic` keeps the table alive while the lines are written.
    return ReadTradeListLines(reply, topic->Table);
}

void TradeListReply::PrepareTradeList(thread_wrapper::tradelistthread& worker, const Servers& servers,
                                      const Session& session, const std::string& account)
{
    AccountRequest::PrepareStatus(worker, servers, session);
    // The account is kept with the worker, presumably needed again as ProcessTradeList takes it to
    // choose the table.
    worker.SetAccount(account);
}
