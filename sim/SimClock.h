#pragma once
// The one clock of the simulated broker: the exchange's, Jakarta time
// (UTC+7, no daylight saving), whatever zone the machine runs in. Every time
// the broker writes (order stamps, lists of the day, its own log) and every
// "today" it counts from is read here.
#include <chrono>
#include <ctime>

/// Jakarta's distance from UTC.
inline constexpr std::chrono::hours kSimExchangeOffset{7};

/// `at` as the exchange's calendar and time of day.
inline std::tm SimExchangeTime(std::chrono::system_clock::time_point at)
{
    const std::time_t shifted = std::chrono::system_clock::to_time_t(at + kSimExchangeOffset);
    std::tm parts{};
    gmtime_r(&shifted, &parts);
    return parts;
}

/// Now, as the exchange's calendar and time of day.
inline std::tm SimExchangeNow()
{
    return SimExchangeTime(std::chrono::system_clock::now());
}
