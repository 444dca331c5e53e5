/*
 * Does the day arithmetic for held orders on whole chrono days: RangeFor sets up the picker,
 * Picked corrects a choice, and DateNumber packs a day into an integer that IsoDate takes apart
 * again.
 */
#include "orders/core/GtcExpiry.h"

#include <fmt/format.h>

namespace
{
using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::weekday;

/// The first `wanted` strictly after `day`.
sys_days NextWeekDay(sys_days day, weekday wanted)
{
    // Weekday subtraction wraps to 0 to 6 days. A 0 means `day` already is the wanted weekday, and
    // a full week is added to stay strictly after it.
    const days ahead = wanted - weekday(day);
    return day + (ahead == days(0) ? days(7) : ahead);
}
} // namespace

namespace GtcExpiry
{
Range RangeFor(std::chrono::sys_seconds now)
{
    const sys_days first = std::chrono::floor<days>(now) + days(1);
    const weekday day(first);
    // On a Thursday `first` is Friday, `last` the Friday 7 days later and the initial value the
    // Monday 3 days later, so it stays within the range.
    const bool weekend =
        day == std::chrono::Friday || day == std::chrono::Saturday || day == std::chrono::Sunday;
    return {first, NextWeekDay(first, std::chrono::Friday),
            weekend ? NextWeekDay(first, std::chrono::Monday) : first};
}

sys_days Picked(sys_days day)
{
    return weekday(day) == std::chrono::Sunday ? day + days(1) : day;
}

int DateNumber(sys_days day)
{
    const std::chrono::year_month_day date(day);
    // Month 3 and day 7 add 307 to the year times 10000, which keeps each part in its own decimal
    // digits.
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

std::string IsoDate(sys_days day)
{
    const int number = DateNumber(day);
    return fmt::format("{:04}-{:02}-{:02}", number / 10000, number / 100 % 100, number % 100);
}
} // namespace GtcExpiry
