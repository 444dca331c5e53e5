#pragma once

#include <atomic>
#include <string>

class AccountData;
class DataTable;
class Servers;
class Session;
namespace thread_wrapper
{
class portfoliothread;
} // namespace thread_wrapper

/// The columns of the portfolio table, in TableSchemas' order.
namespace PortfolioColumn
{
enum : int
{
    StockCode,
    AvgPrice,
    LastPrice,
    TotalVolume,
    /// Shares the account may sell.
    RemainingVolume,
    PositionValue,
    GainLoss,
    GainLossPercentage,
    HaircutAmount,
    TotalLots,
    RemainingLots,
    HaircutPercent,
    OpenBuyVolume,
};
} // namespace PortfolioColumn

/// The three tables a full portfolio fetch fills: the engine's (Of) or a
/// window's own, with the engine's columns.
struct PortfolioTables
{
    DataTable& portfolio;
    DataTable& tradingLimit;
    DataTable& receivablePayable;

    /// The engine's tables of the account data.
    static PortfolioTables Of(AccountData& data);
};

/// One account's holdings and balances from the trading server's status path
/// ("viewPortfolio", "viewPortfolioAI1", "viewPortfolioBalance"), and the
/// readers of their replies. Volumes are in shares (TVOLUMELOT and RVOLUMELOT
/// in lots of 100), money in rupiah.
///
/// Results are 1 when the reply was read and -1 when it was refused; a failed
/// transfer or a status other than 200 is never read and gives -1. Each fetch
/// empties its tables before the request goes out, so a window never shows
/// another account's rows as this one's. Every row is built and committed in
/// one hold of its table's lock, and no two tables' locks are held at once:
/// any thread may fetch while others fetch or read the same tables. The
/// fetches block for the transfer (callers' worker threads); `stop`, when
/// given, ends the transfer once set.
namespace PortfolioRequests
{
std::string ViewPortfolioBody(const std::string& account);
std::string ViewPortfolioAI1Body(const std::string& account);
std::string ViewPortfolioBalanceBody(const std::string& account);

/// Adds the positions of a viewPortfolio reply (one {"data": [code, average,
/// last, volume, gain or loss, haircut value, available volume]} per line)
/// to `portfolio`; a code already there keeps its row. Ends with 1 at the
/// first line that is not JSON, skips a line that is not an object and ends
/// with -1 at a "data" that is not such an array; rows before stay.
int ReadPortfolioLines(const std::string& reply, DataTable& portfolio);
/// Empties `portfolio`, then reads `reply` into it (ReadPortfolioLines).
int ProcessPortFolio(const std::string& reply, DataTable& portfolio);

/// Reads the first line of a viewPortfolioAI1 reply whole before it writes:
/// -1 (tables untouched) when it is not a JSON object, "isError" is not 0,
/// or a member has another type than its number, text, object or array.
/// Then each table is emptied and refilled in one hold of its own lock:
/// the positions with a code and a volume above 0 (the first of a code),
/// the days of the receivable/payable schedule whose "T<n>Date" is a
/// yyyymmdd date (DATE written "%d %b %Y" in the C library's time locale),
/// and the trading-limit row when "Name" is not empty. Its stock and
/// haircut values sum over every position, also those without a row.
int ReadPortfolioAI1(const std::string& reply, const PortfolioTables& tables);

/// Adds the rows of a viewPortfolioBalance reply (one array [name, limit,
/// ratio, cash, due-date balance, today's transactions, stock value, -,
/// haircut value] per line); a name already there keeps its row. -1 at a
/// line that is not JSON, an array under 7 elements or a value that is not
/// a number; 1 at an array whose name or limit is not a number but a text
/// (the server's refusal: no row); a line that is not an array adds nothing.
int ReadBalanceLines(const std::string& reply, DataTable& tradingLimit);

/// "viewPortfolio" into `portfolio` (emptied first), read as ReadPortfolioLines;
/// `shared` (the engine's, for a window reading its own) gets the same rows.
/// `failure`, when given, gets why a -1 came (FetchFailure's words).
int ViewPortfolio(const Servers& servers, const Session& session, DataTable& portfolio,
                  const std::string& account, const std::atomic<bool>* stop = nullptr,
                  DataTable* shared = nullptr, std::string* failure = nullptr);
/// "viewPortfolioAI1": the three tables are emptied first, then filled by
/// ReadPortfolioAI1. A window reading its own `tables` passes the engine's as
/// `shared`, which get the same rows (emptied first as well): other windows
/// read those, and may refill them for another account while this one reads.
/// `failure`, when given, gets why a -1 came (FetchFailure's words).
int ViewPortfolioAI1(const Servers& servers, const Session& session, const PortfolioTables& tables,
                     const std::string& account, const std::atomic<bool>* stop = nullptr,
                     const PortfolioTables* shared = nullptr, std::string* failure = nullptr);
/// "viewPortfolioBalance" into `tradingLimit` (emptied first), read as
/// ReadBalanceLines; `shared` gets the same rows, and `failure` the
/// reason of a -1, as ViewPortfolio's.
int ViewPortfolioBalance(const Servers& servers, const Session& session, DataTable& tradingLimit,
                         const std::string& account, const std::atomic<bool>* stop = nullptr,
                         DataTable* shared = nullptr, std::string* failure = nullptr);

/// Readies a viewPortfolio worker: the status path's URL, the transfer
/// settings, a copy of the session's cookie lines and the body. Its owner
/// reads the reply with ProcessPortFolio after a status 200. The owner's thread.
void PreparePortfolio(thread_wrapper::portfoliothread& worker, const Servers& servers, const Session& session,
                      const std::string& account);
} // namespace PortfolioRequests
