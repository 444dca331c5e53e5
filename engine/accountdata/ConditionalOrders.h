#pragma once

#include <atomic>
#include <string>

class AccountData;
class DataTable;
class Servers;
class Session;
struct HttpReply;

/// Column positions of the conditional-order table, as TableSchemas declares them.
namespace ConditionalOrderColumn
{
enum : int
{
    Id = 0,
    TimeCreated,
    TimeExecuted,
    Stock,
    Board,
    BuySell,
    Price,
    Volume,
    Condition,
    PriceCondition,
    VolumeCondition,
    TimeCondition,
    Status,
    RefId,
    Active,
    Description,
    Check,
};
} // namespace ConditionalOrderColumn

/// The orders the trading server holds until their condition is met: the
/// list ("viewOrderConditional", to the status path) and the three commands
/// ("orderConditional", "setActiveConditional", "deleteConditional", to the
/// order path). Form POSTs with the session's cookie lines, every value
/// percent-encoded.
///
/// A condition is a string of digits. A price condition ("0...") reads the
/// reference (1: 0 last done, 1 best bid, 2 best offer price), the comparison
/// (2: 0 >=, 1 <=, 2 =) and, when position 3 is "1", a volume condition
/// (4: 0 best bid, 1 best offer volume; 5: 0 >=, 1 <=). A time condition
/// ("1...") reads the execution price (1: 0 the order's own, 1 the best
/// price, 2 and 3 one or two levels below).
///
/// The blocking forms wait for the transfer: a worker's thread (a window's
/// StepSequence), never a window's handler. `stop`, when given, ends the
/// transfer once set.
namespace ConditionalOrders
{
/// A new conditional order, as the conditional-order dialog fills it. Times
/// are local, "%m-%d-%Y %H:%M:%S".
struct NewOrder
{
    std::string account;
    std::string stockCode;
    std::string boardCode;
    std::string volume;
    std::string price;
    /// "0" buy, "1" sell.
    std::string bs;
    std::string condition;
    std::string priceCondition;
    std::string volCondition;
    std::string timeCondition;
    std::string status;
    /// "1" or "0".
    std::string active;
    std::string expDate;
};

std::string ViewBody(const std::string& account);
std::string OrderBody(const NewOrder& order);
std::string SetActiveBody(const std::string& account, const std::string& id, const std::string& active);
std::string DeleteBody(const std::string& account, const std::string& id);

/// The condition in words ("Best Bid Price <= 1500", "At 12-15-2026 09:30:00
/// Buy price 1500"). The number texts are the thresholds and the order's
/// price in decimal; side is "Buy" or "Sell". Empty for a code whose first
/// digit is neither 0 nor 1, and for one shorter than the positions its kind
/// reads or holding a non-digit there.
std::string BuildConditionText(const std::string& condition, const std::string& priceConditionText,
                               const std::string& volConditionText, const std::string& timeCondition,
                               const std::string& priceText, const std::string& side);

/// Reads a list reply (one JSON array of at least 16 elements per line;
/// other lines are skipped) and then, in one hold of the table's lock,
/// empties `table` and fills it; the first row of an ID wins. A line that is
/// not JSON ends the reading with -1, keeping the lines before it; else 1.
int ProcessCondorderList(DataTable& table, const std::string& reply);

/// What a command's reply says: `result` 1 when it was done, else -1 with
/// `text` what the customer is told of the failure (the transfer's error, the
/// status, or the reply's first line; empty for an empty reply).
struct CommandOutcome
{
    int result = -1;
    std::string text;
};
/// Done (1) only for a completed transfer of status 200 whose reply is "1"
/// (line ends after it aside); anything else ("10", "0", an error page,
/// another status, a failed transfer) is a failure with its text.
CommandOutcome ReadCommandOutcome(const HttpReply& reply);
/// ReadCommandOutcome's result alone.
int ReadCommandReply(const HttpReply& reply);

/// Fetches the account's list into the account data's conditional-order
/// table: ProcessCondorderList's result, or -1 with the table emptied when
/// the transfer failed or its status was not 200.
int ViewOrderConditional(const Servers& servers, const Session& session, AccountData& data,
                         const std::string& account, const std::atomic<bool>* stop = nullptr);
/// The three commands; ReadCommandOutcome of their replies.
CommandOutcome OrderConditional(const Servers& servers, const Session& session, const NewOrder& order,
                                const std::atomic<bool>* stop = nullptr);
CommandOutcome SetActiveConditional(const Servers& servers, const Session& session,
                                    const std::string& account, const std::string& id,
                                    const std::string& active, const std::atomic<bool>* stop = nullptr);
CommandOutcome DeleteConditional(const Servers& servers, const Session& session, const std::string& account,
                                 const std::string& id, const std::atomic<bool>* stop = nullptr);
} // namespace ConditionalOrders
