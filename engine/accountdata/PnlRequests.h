#pragma once

#include <atomic>
#include <string>

#include "engine/requests/Replies.h"
#include "transport/HttpTransport.h"

class Servers;
class Session;

/// An account's realised profit and loss over a period ("pnl", "pnlPerStock")
/// and its in/out journal ("pnlJournal", "pnlJournalPerStock"): JSON POSTs to
/// the status path with the request and the account in the query. The
/// replies are not read here; a window parses the reply its own request got.
namespace PnlRequests
{
/// The request of a page: the journal or the profit and loss, of one stock or of all.
Replies::Kind KindOf(bool journal, bool perStock);
/// "pnl", "pnlJournal", "pnlPerStock" or "pnlJournalPerStock"; "" for any other kind.
const char* Name(Replies::Kind kind);
/// Whether the kind asks about one stock (its body names "SharesCode").
bool IsPerStock(Replies::Kind kind);

/// The query: "?request=<name>&brokerAccountId=<account>", the account percent-encoded.
std::string Query(Replies::Kind kind, const std::string& account);
/// {"CustomerNo":account[,"SharesCode":stock],"StartDate":start,"EndDate":end}
/// without white space; "SharesCode" only for a per-stock kind. The dates
/// go as the caller writes them (year-month-day).
std::string Body(Replies::Kind kind, const std::string& account, const std::string& stock,
                 const std::string& start, const std::string& end);

/// Sends the request with a copy of the session's cookies taken now and keeps
/// what came back in `replies` under `kind`: the body of a completed
/// transfer, else the transfer's error text. Returns the transfer's outcome,
/// for the caller to read its own reply. Blocks for the transfer (a worker
/// thread); `stop`, when given, ends it once set.
HttpReply Request(const Servers& servers, const Session& session, Replies& replies, Replies::Kind kind,
                  const std::string& account, const std::string& stock, const std::string& start,
                  const std::string& end, const std::atomic<bool>* stop = nullptr);
} // namespace PnlRequests
