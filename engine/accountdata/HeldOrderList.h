#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "tables/TopicTable.h"

class AccountData;
class DataRow;
class DataTable;
class Servers;
class Session;
struct ServerSettings;

/// What the lists of orders the trading server holds for later days (GTC
/// and trailing orders) share: the request, the reading of a reply line by
/// line, the members of its objects and the side words.
///
/// A list reply holds one JSON array of order objects per line. Rows are
/// only added or updated in place, never removed: an order missing from a
/// later reply keeps the values it had.
namespace HeldOrderList
{
/// A list's outcome: the account's table (never null) and 1 when the whole
/// reply was read, -1 when the transfer failed, its status was not 200 (the
/// table left as it was) or a line stopped the reading (the rows before it kept).
struct Load
{
    TopicTablePtr table;
    int result = -1;
};

/// The status path with "?request=" + `request` + "&brokerAccountId=" + the encoded account.
std::string Url(const ServerSettings& servers, const char* request, const std::string& account);

/// Calls `store` with each object of each line's array, in order; other
/// elements are skipped. A line that is not JSON or not an array ends the
/// reading: -1, the objects before it stored. 1 when every line was read
/// (an empty reply has none).
int ReadLines(const std::string& reply, const std::function<void(const rapidjson::Value& order)>& store);

/// A member of an order object: absent, or of another JSON type, it is
/// std::nullopt (the texts: empty).
std::string Text(const rapidjson::Value& order, const char* key);
std::optional<int> Int(const rapidjson::Value& order, const char* key);
std::optional<std::int64_t> Int64(const rapidjson::Value& order, const char* key);

/// "B" for side 0, "S" for 1, "MB" for 2 and "SS" for any other.
const char* SideWord(int side);

/// How a status shows: its word and its text colour (0x00BBGGRR).
struct StatusLook
{
    const char* text;
    int colour;
};

/// The row of the order `id` under the table's lock (the caller holds it):
/// the stored one, else a new one begun in the table's buffer with the id in
/// `idColumn` and no text colour in `statusColumn` (the buffer keeps the
/// colours of the row built before it). The caller commits it.
DataRow& RowOf(DataTable& table, const std::string& id, int idColumn, int statusColumn);

/// One kind of held-order list: where AccountData keeps its tables, their
/// columns, the request's name and the merge of its replies.
struct Kind
{
    std::vector<TopicTablePtr>& (AccountData::*list)();
    void (*declare)(DataTable& table);
    const char* request;
    int (*merge)(DataTable& table, const std::string& reply);
};

/// The account's table of that kind: the first whose Key equals the id byte
/// for byte, else a new one with the kind's columns, appended. Takes the
/// lists' lock itself. Any thread.
TopicTablePtr FindOrCreateTable(AccountData& data, const Kind& kind, const std::string& account);

/// The account's table, found or made, and the reply merged into it.
Load Process(AccountData& data, const Kind& kind, const std::string& account, const std::string& reply);

/// The account's table, found or made; then, over a form POST with an empty
/// body to `Url` (cookies of the session; `stop`, when given, ends the
/// transfer once set), a completed status-200 reply merged into it. Blocks:
/// workers only.
Load Fetch(const Servers& servers, const Session& session, AccountData& data, const Kind& kind,
           const std::string& account, const std::atomic<bool>* stop);
} // namespace HeldOrderList
