#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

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

/// One trading day as a reply line gives it.
struct PriceDay
{
    /// "2026-03-05"; empty when the line's date did not read.
    std::string date;
    float prev = 0;
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    /// close - prev and that in percent of prev, when both are above 0; else 0.
    float change = 0;
    float percent = 0;
    double volume = 0;
    int frequency = 0;
    double value = 0;
};

/// "request=priceHistory&stockCode=..&boardCode=..&startDate=..&endDate=..",
/// every value percent-encoded; the dates as the caller gives them (YYYYMMDD).
std::string Body(const std::string& stock, const std::string& board, const std::string& start,
                 const std::string& end);

/// "05 Mar 2026" as "2026-03-05": a day of one or two digits, an English
/// month abbreviation whatever the user's locale, a four-digit year, each
/// separated by one blank, and a day the month has. Empty otherwise.
std::string ReadDate(std::string_view text);

/// The reply's days, in its order. Lines of another shape are left out; a
/// line that is not JSON ends the reading with -1, the days before it kept.
/// 1 otherwise, also for an empty reply.
int ReadReply(const std::string& reply, std::vector<PriceDay>& days);

/// Commits `days` to `table` (a price-history table the caller holds no lock
/// of), in one hold of its lock, with their colours: open, high and low each
/// against the previous close, close, change and percent by the close. The
/// first row of a date stays; a day without a date adds nothing.
void AddDays(DataTable& table, const std::vector<PriceDay>& days);

/// ReadReply, then AddDays.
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
/// on the worker, into days of the worker's own, so that two windows loading
/// at once never mix their rows. m_Result is ReadReply's answer for a
/// status-200 reply, else -1 without days; the owner reads m_Days once the
/// run is done (each run starts them anew).
class pricehistorythread : public thread_wrapper::postrequest_thread
{
public:
    std::vector<PriceHistoryRequest::PriceDay> m_Days;
    int m_Result = 0;

protected:
    void Run() override;
};
