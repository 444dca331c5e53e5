/*
 * Builds and sends the four profit-and-loss and journal requests. A page's two choices become a
 * kind, and the kind decides both the request name in the query and whether the body names a
 * stock. Request joins these parts, blocks for the transfer and stores the outcome under the same
 * kind, without parsing it.
 */
#include "engine/accountdata/PnlRequests.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/requests/JsonTextMember.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"

Replies::Kind PnlRequests::KindOf(bool journal, bool perStock)
{
    if (journal)
        return perStock ? Replies::PnlJournalPerStock : Replies::PnlJournal;
    return perStock ? Replies::PnlPerStock : Replies::Pnl;
}

const char* PnlRequests::Name(Replies::Kind kind)
{
    switch (kind)
    {
    case Replies::Pnl:
        return "pnl";
    case Replies::PnlJournal:
        return "pnlJournal";
    case Replies::PnlPerStock:
        return "pnlPerStock";
    case Replies::PnlJournalPerStock:
        return "pnlJournalPerStock";
    default:
        // An unrelated kind yields an empty name, which Query would send as
        // "?request=&brokerAccountId=...".
        return "";
    }
}

bool PnlRequests::IsPerStock(Replies::Kind kind)
{
    return kind == Replies::PnlPerStock || kind == Replies::PnlJournalPerStock;
}

std::string PnlRequests::Query(Replies::Kind kind, const std::string& account)
{
    return std::string("?request=") + Name(kind) + "&brokerAccountId=" + PercentEncode(account);
}

std::string PnlRequests::Body(Replies::Kind kind, const std::string& account, const std::string& stock,
                              const std::string& start, const std::string& end)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    JsonTextMember(writer, "CustomerNo", account);
    // For the two kinds covering all stocks, the caller's stock is ignored and the member is left
    // out, not sent empty.
    if (IsPerStock(kind))
        JsonTextMember(writer, "SharesCode", stock);
    JsonTextMember(writer, "StartDate", start);
    JsonTextMember(writer, "EndDate", end);
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

HttpReply PnlRequests::Request(const Servers& servers, const Session& session, Replies& replies,
                               Replies::Kind kind, const std::string& account, const std::string& stock,
                               const std::string& start, const std::string& end,
                               const std::atomic<bool>* stop)
{
    // One copy of the settings serves both the base address and the status path, so the two belong
    // to the same state of Servers.
    const ServerSettings settings = servers.Get();
    HttpReply reply = HttpPostJson(settings.SecureUrl(settings.m_StatusURL) + Query(kind, account),
                                   Body(kind, account, stock, start, end), session.GetCookies(),
                                   servers.GetTransfer(), stop);
    // A failed transfer replaces the kind's earlier reply with its error text.
    replies.Set(kind, reply.completed ? reply.body : reply.error);
    return reply;
}
