// The lists of held orders. Each line is parsed whole before its rows touch
// the table, and each row is found (or begun), written and committed in one
// hold of the table's lock, so a grid reading meanwhile never sees half an
// order. A member of another JSON type than expected counts as absent:
// RapidJSON asserts on a read of the wrong type.
#include "engine/accountdata/HeldOrderList.h"

#include <string_view>

#include "engine/accountdata/AccountData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "tables/DataTable.h"
#include "transport/HttpTransport.h"
#include "transport/ReplyLines.h"

namespace
{
// Returns null when the key is absent. The pointer leads into the parsed document and is valid
// only as long as that is. The value must be a JSON object, as FindMember asserts on anything
// else; ReadLines passes on nothing but objects.
const rapidjson::Value* HeldMember(const rapidjson::Value& order, const char* key)
{
    const auto member = order.FindMember(key);
    return member == order.MemberEnd() ? nullptr : &member->value;
}
} // namespace

// Only the account is encoded, so an "&" in it cannot start another parameter. The request name
// goes in as it is and must already be fit for a URL.
std::string HeldOrderList::Url(const ServerSettings& servers, const char* request, const std::string& account)
{
    return servers.SecureUrl(servers.m_StatusURL) + "?request=" + request +
           "&brokerAccountId=" + PercentEncode(account);
}

int HeldOrderList::ReadLines(const std::string& reply,
                             const std::function<void(const rapidjson::Value& order)>& store)
{
    ReplyLines lines(reply);
    for (std::string_view text; lines.Next(text);)
    {
        // A new document for each line: its values die at the end of the pass, so `store` must
        // copy whatever it keeps.
        rapidjson::Document line;
        // The length is passed because a string_view need not end in a null character.
        line.Parse(text.data(), text.size());
        // Stops at once: with a good line, a broken one and another good one, the first is stored,
        // the third is never read and the result is -1.
        if (line.HasParseError() || !line.IsArray())
            return -1;
        for (const rapidjson::Value& element : line.GetArray())
        {
            if (element.IsObject())
                store(element);
        }
    }
    return 1;
}

std::string HeldOrderList::Text(const rapidjson::Value& order, const char* key)
{
    const rapidjson::Value* value = HeldMember(order, key);
    // Built with the explicit length, so a text holding a null character is not cut short there.
    return value != nullptr && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                                 : std::string();
}

std::optional<int> HeldOrderList::Int(const rapidjson::Value& order, const char* key)
{
    const rapidjson::Value* value = HeldMember(order, key);
    // IsInt also checks the range: 3000000000 gives nullopt, not a wrapped negative number.
    if (value == nullptr || !value->IsInt())
        return std::nullopt;
    return value->GetInt();
}

std::optional<std::int64_t> HeldOrderList::Int64(const rapidjson::Value& order, const char* key)
{
    const rapidjson::Value* value = HeldMember(order, key);
    if (value == nullptr || !value->IsInt64())
        return std::nullopt;
    return value->GetInt64();
}

const char* HeldOrderList::SideWord(int side)
{
    switch (side)
    {
    case 0:
        return "B";
    case 1:
        return "S";
    case 2:
        return "MB";
    default:
        return "SS";
    }
}

TopicTablePtr HeldOrderList::FindOrCreateTable(AccountData& data, const Kind& kind,
                                               const std::string& account)
{
    return data.FindOrAddAccountTable(kind.list, account, kind.declare);
}

HeldOrderList::Load HeldOrderList::Process(AccountData& data, const Kind& kind, const std::string& account,
                                           const std::string& reply)
{
    Load load{FindOrCreateTable(data, kind, account), -1};
    // Called without the table's lock, which the merge takes for itself, as StoreGtcLine does for
    // each order.
    load.result = kind.merge(load.table->Table, reply);
    return load;
}

HeldOrderList::Load HeldOrderList::Fetch(const Servers& servers, const Session& session, AccountData& data,
                                         const Kind& kind, const std::string& account,
                                         const std::atomic<bool>* stop)
{
    // The table is obtained before the transfer, so the caller has one to show even when the
    // request fails; the -1 stands unless a merge replaces it.
    Load load{FindOrCreateTable(data, kind, account), -1};
    // The parameters travel in the query; the form body stays empty.
    const HttpReply reply = HttpPost(Url(servers.Get(), kind.request, account), "", session.GetCookies(),
                                     servers.GetTransfer(), stop);
    // Both tests are needed: a completed transfer may still carry an error page, which must not
    // reach the merge.
    if (reply.completed && reply.status == 200)
        load.result = kind.merge(load.table->Table, reply.body);
    return load;
}

DataRow& HeldOrderList::RowOf(DataTable& table, const std::string& id, int idColumn, int statusColumn)
{
    // A stored row comes back with its old cells and colours, so whatever the caller does not
    // write stays. An id repeated in one reply arrives here the second time, and the later values
    // win.
    if (DataRow* stored = table.FindRow(id))
        return *stored;
    DataRow& row = *table.BeginRow();
    // Done before the row is handed out, so a colour the caller sets afterwards is kept.
    row.SetTextColour(statusColumn, -1);
    row.SetString(idColumn, id);
    return row;
}
