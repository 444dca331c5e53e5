/*
 * Keeps the exchange's time as a count of seconds, sets it from a server reply or the computer's
 * clock, and writes it as text. Both sources store wall-clock time as if it were UTC, so the
 * formatting methods split the count into date and time without any zone conversion.
 */
#include "app/core/ServerClock.h"

#include <cstdio>

#include <fmt/format.h>

#include "platform/ExchangeClock.h"

namespace
{
// Abbreviations of the C locale: the status bar shows the exchange's date
// the same way on every desktop.
constexpr const char* MonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

ServerClock::ServerClock() : m_Time(ExchangeWallClock(std::chrono::system_clock::now())) {}

ServerClock::Seconds ServerClock::ExchangeWallClock(std::chrono::system_clock::time_point at)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::ExchangeWallClock(at);
}

void ServerClock::SetFromComputerClock()
{
    m_Time = ExchangeWallClock(std::chrono::system_clock::now());
    m_FromServer = false;
}

bool ServerClock::SetFromReply(const std::string& reply)
{
    const std::string text = reply.substr(0, reply.find('.'));
    if (text.empty())
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n is not counted among the 6 fields; it stores how many characters were read, so a time
    // with trailing text such as "09:15:02x" is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6 ||
        static_cast<std::size_t>(used) != text.size())
        return false;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Runs before the clock is touched, so 2024-02-30 changes nothing. Second 60 passes, and
    // 09:15:60 becomes 09:16:00 in the sum below.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
        return false;
    m_Time = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
             std::chrono::seconds(second);
    m_FromServer = true;
    return true;
}

std::string ServerClock::Format(const std::string& separator) const
{
    const auto days = std::chrono::floor<std::chrono::days>(m_Time);
    const std::chrono::year_month_day date{days};
    std::string text = fmt::format("{:02} {} {:04}", static_cast<unsigned>(date.day()),
                                   MonthAbbreviations[static_cast<unsigned>(date.month()) - 1],
                                   static_cast<int>(date.year()));
    text += separator;
    text += FormatTimeOfDay();
    return text;
}

std::string ServerClock::FormatTimeOfDay() const
{
    // floor rounds down to midnight, so the rest lies between 0 and 86399 seconds even for times
    // before 1970.
    const std::chrono::hh_mm_ss<std::chrono::seconds> time{m_Time -
                                                           std::chrono::floor<std::chrono::days>(m_Time)};
    return fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(),
                       time.seconds().count());
}
