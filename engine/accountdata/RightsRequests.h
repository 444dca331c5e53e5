#pragma once

#include <atomic>
#include <string>

#include "tables/TopicTable.h"

class AccountData;
class DataTable;
class Servers;
class Session;

/// Column positions of an account's rights request table, as TableSchemas declares them.
namespace RightsListColumn
{
enum : int
{
    Id = 0,
    RightId,
    Share,
    Status,
    Value,
    SStatus,
    TransferId,
    CustId,
    SourceId,
    ServerId,
    Withdraw,
};
} // namespace RightsListColumn

/// Column positions of the exercisable instruments' table.
namespace RightsAvailableColumn
{
enum : int
{
    RightId = 0,
    StockId,
    StartDate,
    EndDate,
    Action,
    ExPrice,
    Status,
    SStatus,
    Fee,
    Desc,
};
} // namespace RightsAvailableColumn

/// The exercise of rights, warrants and PUPS on the trading server's status
/// path: each account's exercise requests ("rightsList") in one table per
/// account in AccountData's rights list (Key = the account id), the
/// instruments exercisable now ("rightsAvailable"), and the bodies and
/// verdicts of a new request ("rightsNew") and a withdrawal ("rightsCancel"),
/// which go out as orders (engine/requests/RightsOrderRequest.h).
///
/// Form values are percent-encoded. Replies carry one JSON value per line.
/// Each row is written and committed in one hold of its table's lock.
namespace RightsRequests
{
std::string ListBody(const std::string& account);
std::string AvailableBody(const std::string& account);
/// The quantity in plain digits; "sourceId" is always 5.
std::string NewBody(const std::string& account, const std::string& userId, const std::string& rightId,
                    int quantity, const std::string& startDate);
std::string CancelBody(const std::string& account, int requestId);

/// The account's request table, found or made with its columns under the
/// lists' lock (one per account, whichever thread asks first). Any thread.
TopicTablePtr FindOrCreateTable(AccountData& data, const std::string& account);

/// Merges a rightsList reply into `table`: each line an object whose
/// "items" array holds request objects; items with an id of 0 or less (or
/// none) are skipped, a known id is overwritten in place, WITHDRAW is set
/// exactly for status 1, and no row is ever removed. A line that is not
/// JSON or has no "items" array stops the reading: -1; 1 at the end.
int MergeList(DataTable& table, const std::string& reply);

/// Empties `table`, then reads a rightsAvailable reply into it: lines
/// without an "actions" array are skipped, elements without a non-empty
/// "rightId" too; a repeated id overwrites the earlier row; the dates are
/// read by wxDateTime::ParseDate; the fee fraction is stored in percent.
/// 255 at a line that is not JSON (the rows before it kept), else 1.
int ReadAvailable(const std::string& reply, DataTable& table);

/// The verdict of a rightsNew or rightsCancel reply: the last object
/// line's string "msg", "Error" for an object without one; a line that is
/// not JSON ends the reading. "Error" when no object line was read, so an
/// earlier request's verdict never stands for this one.
std::string ReadVerdict(const std::string& reply);

/// Fetches the account's requests into its table (made even when the
/// transfer fails) and returns it, never null. `result`, when given, gets 1
/// for a reply read to the end, -1 for a failed transfer, a status other
/// than 200 or a line that stopped the merge. Blocks: workers only; `stop`,
/// when given, ends the transfer once set. `failure`, when given, gets why a
/// -1 came (FetchFailure's words), or "".
TopicTablePtr LoadList(const Servers& servers, const Session& session, AccountData& data,
                       const std::string& account, int* result = nullptr,
                       const std::atomic<bool>* stop = nullptr, std::string* failure = nullptr);

/// Fetches the exercisable instruments into `table` (emptied first, so a
/// failure leaves it empty): ReadAvailable's result, 255 for a failed
/// transfer or a status other than 200. Blocks as LoadList; `failure` as
/// LoadList's.
int LoadAvailable(const Servers& servers, const Session& session, DataTable& table,
                  const std::string& account, const std::atomic<bool>* stop = nullptr,
                  std::string* failure = nullptr);
} // namespace RightsRequests
