#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "tables/DataTable.h"
#include "transport/thread_request.h"

class Servers;

/// "priceHistory": one stock's daily prices on one board over a date range,
/// a form POST to the trading server's data path without the session's
/// cookies. The reply is one JSON array per line: date ("05 Mar 2026"),
/// open, high, low, previous close, close, frequency, volume, value.
namespace PriceHistoryRequest
{
/// Columns of a price-history table, by position.
enum Column
{
    Date,
    Prev,
    Open,
    High,
    Low,
    Close,
    Change,
    ChangePercent,
    Volume,
    Frequency,
    Value,
};

/// "request=priceHistory&stockCode=..&boardCode=..&startDate=..&endDate=..",
/// every value percent-encoded; the dates as the caller gives them (YYYYMMDD).
std::string Body(const std::string& stock, const std::string& board, const std::string& start,
                 const std::string& end);

/// "05 Mar 2026" as "2026-03-05": a day of one or two digits, an English
/// month abbreviation whatever the user's locale, a four-digit year, each
/// separated by one blank, and a day the month has. Empty otherwise.
std::string ReadDate(std::string_view text);

/// Adds the reply's days to `table` (a price-history table; the caller
/// clears it first and holds no lock of it). The first row of a date stays.
/// Lines of another shape, and days whose date does not read, are left out;
/// a line that is not JSON ends the reading with -1, the rows before it
/// kept. 1 otherwise, also for an empty reply.
int ReadReply(const std::string& reply, DataTable& table);

/// Clears `table`, asks the server and reads a status-200 reply into it. A
/// failed transfer or another status is -1 with the table empty. Blocks for
/// the transfer: worker threads only; `stop`, when given, ends it once set.
int Load(const Servers& servers, DataTable& table, const std::string& stock, const std::string& board,
         const std::string& start, const std::string& end, const std::atomic<bool>* stop = nullptr);

/// Readies `worker` for one load: the data path's URL, the transfer
/// settings and the body; no cookies. The owner's thread.
void Prepare(thread_wrapper::postrequest_thread& worker, const Servers& servers, const std::string& stock,
             const std::string& board, const std::string& start, const std::string& end);
} // namespace PriceHistoryRequest

/// A price-history load for a window: the transfer and the reading both run
/// on the worker, into a table of the worker's own, so that two windows
/// loading at once never mix their rows. m_Result is ReadReply's answer for
/// a status-200 reply, else -1 with the table empty; the owner reads m_Days
/// (under its lock) once the run is done, and the next Prepare clears it.
class pricehistorythread : public thread_wrapper::postrequest_thread
{
public:
    pricehistorythread();

    DataTable m_Days;
    int m_Result = 0;

protected:
    void Run() override;
};
