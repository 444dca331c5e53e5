#pragma once

#include <chrono>
#include <string>

/// The days of the orders the server holds (GTC and trailing orders), in the exchange's wall-clock days (the
/// server clock's date, no time zone). The server sends a GTC order from the
/// next trading day on and never on a Sunday.
namespace GtcExpiry
{
/// What the expiry picker offers on opening.
struct Range
{
    /// The first day that may be picked: the day after the server's date.
    std::chrono::sys_days first;
    /// The last: the first Friday strictly after `first`.
    std::chrono::sys_days last;
    /// The picker's value: `first`, unless that is a Friday, Saturday or
    /// Sunday, which give the Monday after it.
    std::chrono::sys_days initial;
};

/// The range for the server clock's time `now`.
Range RangeFor(std::chrono::sys_seconds now);
/// A day the user picked: a Sunday becomes the Monday after it, any other day stays.
std::chrono::sys_days Picked(std::chrono::sys_days day);
/// The day as the request's integer yyyymmdd.
int DateNumber(std::chrono::sys_days day);
/// The day as a confirmation shows it: "%Y-%m-%d".
std::string IsoDate(std::chrono::sys_days day);
} // namespace GtcExpiry
