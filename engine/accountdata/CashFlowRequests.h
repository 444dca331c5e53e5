#pragma once

#include <atomic>
#include <string>

class Accounts;
class DataTable;
class Servers;
class Session;
namespace thread_wrapper
{
class postrequest_thread;
} // namespace thread_wrapper

/// One account's cash movements ("viewCashFlow"), the cash, limit and fees
/// an order dialog works with ("viewTransactionLimit2") and whether the
/// server is in its daily consolidation ("isConsolidate"), all on the
/// trading server's status path; and the readers of their replies.
///
/// A failed transfer or a status other than 200 is never read: -1. Each row
/// is built and committed in one hold of its table's lock, so any thread may
/// fetch while others read. The fetches block for the transfer (callers'
/// worker threads); `stop`, when given, ends the transfer once set.
namespace CashFlowRequests
{
std::string ViewCashFlowBody(const std::string& account);
std::string ViewTransactionLimit2Body(const std::string& account, const std::string& stock);
/// The account goes in the field "id".
std::string IsConsolidateBody(const std::string& account);

/// Reads a viewCashFlow reply (one array [due date, description, amount,
/// balance] per line, the amounts whole rupiah) into `cashFlow`, rows
/// numbered 1, 2, 3... AMOUNT and BALANCE are coloured each by its own sign.
/// The table is emptied at the first good line, and by an empty reply: the
/// movements of an account read before never stand under this one. -1 at
/// the first line that is not such an array (a fraction included), keeping
/// the rows before it; a reply refused at its first line leaves the table.
int ReadCashFlowLines(const std::string& reply, DataTable& cashFlow);

/// Adds the rows of a viewTransactionLimit2 reply (one object of the numbers
/// "CashT2", "TL", "FeeBuy", "FeeSell", "CashT0" per line; the fees are
/// factors of the value) to `transactionLimit`; a line lacking one, holding a
/// non-number or not an object is skipped, and the first of a "CashT2" keeps
/// its row. -1 at the first line that is not JSON, else 1.
int ReadTransactionLimitLines(const std::string& reply, DataTable& transactionLimit);
/// Empties `transactionLimit`, then reads `reply` into it.
int ProcessTransactionLimit2(const std::string& reply, DataTable& transactionLimit);

/// 1 when a reply's text holds the character "1" (the daily consolidation), else 0.
int ReadConsolidateReply(const std::string& reply);

/// "viewCashFlow" into `cashFlow`, read as ReadCashFlowLines; a failed
/// transfer leaves the table as it was. A window reading its own `cashFlow`
/// passes the engine's as `shared`, which is read from the same reply.
/// `failure`, when given, gets why a -1 came (FetchFailure's words).
int ViewCashFlow(const Servers& servers, const Session& session, DataTable& cashFlow,
                 const std::string& account, const std::atomic<bool>* stop = nullptr,
                 DataTable* shared = nullptr, std::string* failure = nullptr);
/// "viewTransactionLimit2" into `transactionLimit`, emptied before the request.
int ViewTransactionLimit2(const Servers& servers, const Session& session, DataTable& transactionLimit,
                          const std::string& account, const std::string& stock,
                          const std::atomic<bool>* stop = nullptr);
/// Readies a form worker for "viewTransactionLimit2" of `account` and
/// `stock`: the status path's URL, the transfer settings, a copy of the
/// session's cookie lines and the body (every value percent-encoded). Its
/// owner reads the reply with ProcessTransactionLimit2 after a status 200.
/// The run wipes the body: prepare it before each start. The owner's thread.
void PrepareTransactionLimit2(thread_wrapper::postrequest_thread& worker, const Servers& servers,
                              const Session& session, const std::string& account, const std::string& stock);
/// "isConsolidate": sets the accounts' consolidation flag from the reply
/// (ReadConsolidateReply) and gives 1; a failed transfer or another status
/// gives -1 and the flag 0, whatever its error text holds.
int IsConsolidate(const Servers& servers, const Session& session, Accounts& accounts,
                  const std::string& account, const std::atomic<bool>* stop = nullptr);
} // namespace CashFlowRequests
