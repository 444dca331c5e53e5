/*
 * Turns the exchange's wall-clock seconds into wxDateTime values by passing calendar fields
 * instead of an instant, so the computer's zone does not shift them.
 */
#include "ui/core/ExchangeDateTime.h"

#include "platform/ExchangeClock.h"

wxDateTime WallClockDateTime(std::chrono::sys_seconds wall)
{
    // floor rounds towards the past, so a time before 1970 also gets its own day and a time of day
    // that is not negative.
    const auto day = std::chrono::floor<std::chrono::days>(wall);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss<std::chrono::seconds> clock(wall - day);
    // wxDateTime counts months from 0 and chrono from 1: December, 12, is passed as 11.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(static_cast<unsigned>(date.day())),
                      static_cast<wxDateTime::Month>(static_cast<unsigned>(date.month()) - 1),
                      static_cast<int>(date.year()),
                      static_cast<wxDateTime::wxDateTime_t>(clock.hours().count()),
                      static_cast<wxDateTime::wxDateTime_t>(clock.minutes().count()),
                      static_cast<wxDateTime::wxDateTime_t>(clock.seconds().count()));
}

wxDateTime ExchangeNow()
{
    return WallClockDateTime(ExchangeWallClockNow());
}

wxDateTime ExchangeToday()
{
    return ExchangeNow().ResetTime();
}
