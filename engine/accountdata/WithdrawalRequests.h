#pragma once

#include <atomic>
#include <string>

#include "tables/TopicTable.h"

class AccountData;
class DataTable;
class Servers;
class Session;

/// The cash-withdrawal requests of the trading server's status path: the
/// customer's registered bank accounts ("viewBankAccount"), the withdrawable
/// cash by pay day ("wdInfo"), a new request ("wdSubmitNew"), its cancel
/// ("wdCancel") and the account's requests ("wdList"); and the readers of
/// their replies.
///
/// A failed transfer or a status other than 200 is never read: -1 (the
/// request list: its table unchanged). Rows are built and committed in one
/// hold of their table's lock, so any thread may fetch while others read.
/// The fetches block for the transfer (callers' worker threads); `stop`,
/// when given, ends the transfer once set.
namespace WithdrawalRequests
{
/// What a new request carries besides the account.
struct Withdrawal
{
    /// "%Y-%m-%d".
    std::string payDate;
    /// Whole rupiah as decimal text.
    std::string amount;
    std::string bankAccount;
    /// The investor (fund) account.
    std::string rdnAccount;
    /// The amount in words.
    std::string inWords;
};

std::string ViewBankAccountBody(const std::string& account);
std::string WdInfoBody(const std::string& account);
/// `clientIp` is the stream's local address, `userId` the session's user.
std::string WdSubmitNewBody(const std::string& account, const Withdrawal& withdrawal,
                            const std::string& clientIp, const std::string& userId);
/// `userId` is the user who entered the request.
std::string WdCancelBody(const std::string& account, const std::string& requestId,
                         const std::string& clientIp, const std::string& userId);
std::string WdListBody(const std::string& account);

/// Empties `banks`, then adds one row per line that is an array of at least
/// six values (a non-text value reads as empty; DEFAULT that is not whole
/// decimal text reads 0); the first row of an account number stays. -1 at
/// the first line that is not JSON, else 1.
int ReadBankAccountLines(const std::string& reply, DataTable& banks);
/// Empties `cash`, then takes the first element of each line's "recs"
/// ("ti", "ddate", "value", all whole numbers) as a row DAY, DATE (digits),
/// VALUE. -1 at a line that is not JSON, an object without "recs" or a first
/// element of another shape, keeping the rows before it; else 1.
int ReadWdInfoLines(const std::string& reply, DataTable& cash);
/// The "msg" of the last line into `message`; -1 at a line that is not an
/// object with a text "msg". `message` is emptied first.
int ReadMessageLines(const std::string& reply, std::string& message);
/// Upserts the elements of each line's "list" whose "id" is a whole number
/// above 0 into `requests`; never removes a row. Stops at a line that is not
/// an object with "list" (blank lines are passed over): false, the reply is
/// no request list; true when it read to its end (an empty reply lists none).
bool ReadWdListLines(const std::string& reply, DataTable& requests);

/// The account's request table, made with its columns on first use; one per
/// account even when two threads ask at once.
TopicTablePtr FindOrCreateWdList(AccountData& data, const std::string& account);

int LoadBankAccList(const Servers& servers, const Session& session, DataTable& banks,
                    const std::string& account, const std::atomic<bool>* stop = nullptr);
int LoadWdInfo(const Servers& servers, const Session& session, DataTable& cash, const std::string& account,
               const std::atomic<bool>* stop = nullptr);
/// The reply's message goes into the account data's submit reply, emptied
/// before the request: a failed one leaves it empty.
int ProcessCashWithdraw(const Servers& servers, const Session& session, AccountData& data,
                        const std::string& account, const Withdrawal& withdrawal, const std::string& clientIp,
                        const std::atomic<bool>* stop = nullptr);
/// As ProcessCashWithdraw, into the cancel reply.
int ProcessWDCancel(const Servers& servers, const Session& session, AccountData& data,
                    const std::string& account, const std::string& requestId, const std::string& userId,
                    const std::string& clientIp, const std::atomic<bool>* stop = nullptr);
/// The account's request table after reading the reply (never null); a
/// failed fetch leaves it as it was and says why in the data's list
/// failure (AccountData::FetchedList::Withdrawals).
TopicTablePtr LoadWdList(const Servers& servers, const Session& session, AccountData& data,
                         const std::string& account, const std::atomic<bool>* stop = nullptr);
} // namespace WithdrawalRequests
