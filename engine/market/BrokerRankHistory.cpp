/*
 * Fetches a past day's broker ranking and merges it into the broker quote table, one element at a
 * time. Load passes the body of a good reply to ReadReply, which takes one reference snapshot and
 * walks the JSON lines. MergeElement then finds or starts the broker's row, writes one board and
 * sums the totals again. The snapshot is taken before any table lock, and that order has to stay.
 */
#include "engine/market/BrokerRankHistory.h"

#include <memory>
#include <string_view>

#include <rapidjson/document.h>

#include "engine/market/BrokerQuoteRow.h"
#include "engine/reference/ReferenceCache.h"
#include "engine/servers/Servers.h"
#include "engine/stream/FreshRow.h"
#include "engine/stream/MarketColumns.h"
#include "tables/DataTable.h"
#include "transport/HttpTransport.h"
#include "transport/JsonLines.h"

namespace
{
std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // A character other than a blank was found above, so the search from the end finds one too: "
    // AB " has first 1 and last 2, which gives two characters.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// A text member, trimmed; none when absent or of another type.
bool ReadText(const rapidjson::Value& element, const char* key, std::string& text)
{
    const auto member = element.FindMember(key);
    if (member == element.MemberEnd() || !member->value.IsString())
        return false;
    text =
        std::string(TrimBlanks(std::string_view(member->value.GetString(), member->value.GetStringLength())));
    return true;
}

/// A count: 0 unless an integer that fits.
int ReadCount(const rapidjson::Value& element, const char* key)
{
    // A number written as 12.0 is parsed as a double, so IsInt refuses it and the count is 0.
    const auto member = element.FindMember(key);
    return member != element.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}

/// A volume or value: 0 unless a number.
double ReadFigure(const rapidjson::Value& element, const char* key)
{
    const auto member = element.FindMember(key);
    return member != element.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble() : 0.0;
}

BrokerBoardFigures ReadFigures(const rapidjson::Value& element)
{
    // The values are matched by position to the fields of BrokerBoardFigures, so this order has to
    // follow the struct's declaration.
    return {ReadCount(element, "tfreq"), ReadFigure(element, "tvol"), ReadFigure(element, "tval"),
            ReadCount(element, "bfreq"), ReadFigure(element, "bvol"), ReadFigure(element, "bval"),
            ReadCount(element, "sfreq"), ReadFigure(element, "svol"), ReadFigure(element, "sval")};
}

void MergeElement(const rapidjson::Value& element, DataTable& table, const ReferenceSnapshot& reference)
{
    namespace Col = BrokerQuoteColumn;
    std::string code;
    // The code is the row's key, so an element without one is dropped before the lock is taken.
    if (!element.IsObject() || !ReadText(element, "broker_code", code) || code.empty())
        return;
    std::string board;
    // The answer is ignored on purpose: a missing board leaves the text empty, which BoardGroup
    // maps to no group.
    ReadText(element, "board", board);
    const BrokerBoardFigures figures = ReadFigures(element);
    // This points into the snapshot, which ReadReply's shared pointer keeps alive until the last
    // line is merged.
    const BrokerFacts* listing = reference.FindBroker(code);

    // From the lookup to the commit: the engine thread writes the same rows.
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(code);
    if (row == nullptr)
    {
        // Only a new row gets its code and name here; a row that is already there keeps the ones
        // it has.
        row = BeginFreshRow(table);
        row->SetString(Col::Code, code);
        BrokerQuoteRow::NameNewRow(*row, listing);
    }
    if (const auto group = BrokerQuoteRow::BoardGroup(board))
        BrokerQuoteRow::WriteBoard(*row, *group, figures);
    // Totals are set from the row, not added to. RG with 100 and then NG with 50 give 100 and then
    // 150, and a second RG element replaces the first instead of counting twice.
    BrokerQuoteRow::SumTotals(*row);
    table.CommitRow();
}
} // namespace

int BrokerRankHistory::ReadReply(const std::string& reply, DataTable& table, ReferenceCache& cache)
{
    const std::size_t first = reply.find('{');
    if (first == std::string::npos)
        return -1;
    // The names and colours first: the cache must never be asked under a table's lock.
    const std::shared_ptr<const ReferenceSnapshot> reference = cache.Current();
    const bool whole = ForEachJsonLine(reply.substr(first),
                                       [&](const rapidjson::Document& line)
                                       {
                                           if (!line.IsObject())
                                               return;
                                           const auto result = line.FindMember("result");
                                           if (result == line.MemberEnd() || !result->value.IsArray())
                                               return;
                                           // The lock is taken anew for each element, so the live
                                           // feed can write between two of them.
                                           for (const rapidjson::Value& element : result->value.GetArray())
                                               MergeElement(element, table, *reference);
                                       });
    return whole ? 1 : -1;
}

int BrokerRankHistory::Load(const Servers& servers, DataTable& table, ReferenceCache& cache,
                            const std::string& pathAndQuery, const std::atomic<bool>* stop)
{
    // The chart host is another party: the session's cookies stay with the trading server.
    const HttpReply reply =
        HttpGet(servers.Get().m_ChartBase + pathAndQuery, {}, servers.GetTransfer(), stop);
    if (!reply.completed || reply.status != 200)
        return -1;
    return ReadReply(reply.body, table, cache);
}
