#pragma once

#include <functional>
#include <optional>
#include <string>

class DataTable;

/// "stockSummary": every broker's buying and selling of one stock on one
/// board over a range of days, asked with a JSON body and answered with
/// {"result": true, "data": [{"broker", "board", "dbuy_val", ...}]} or a
/// "notes" text. Figures are shares and money as the server gives them.
namespace DateRangeSummary
{
/// {"code":..,"board":..,"startdate":..,"enddate":..}, compact, in that
/// order; the dates as the caller gives them (ISO, 2026-03-05).
std::string Body(const std::string& code, const std::string& board, const std::string& startDate,
                 const std::string& endDate);

/// The broker list's colour of a broker code (0x00BBGGRR); none when the
/// list does not know it.
using BrokerColour = std::function<std::optional<int>(const std::string& code)>;

/// What a reply said besides its rows.
struct Outcome
{
    /// "result" was true and "data" an array: the rows were read.
    bool read = false;
    /// The server's message when the result was not true and "notes" a text.
    std::optional<std::string> notes;
};

/// Writes the reply's brokers into `summary` (the summary grid's 31-column
/// table: Code, then ten figures each of all, domestic and foreign
/// investors), which the caller has emptied and holds no lock of. Only a
/// status-200 reply that is a JSON object is read. A value or volume counts
/// only as a number written with a fraction or an exponent, a frequency only
/// as a whole number; anything else counts 0. A broker named twice keeps the
/// figures of its last element; a new row's code takes the broker's colour,
/// white for 0 or a broker the list does not know.
Outcome Read(int status, const std::string& reply, DataTable& summary, const BrokerColour& colourOf);
} // namespace DateRangeSummary
