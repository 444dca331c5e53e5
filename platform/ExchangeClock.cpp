/*
 * Adds a fixed offset to a system clock instant, with no time zone lookup.
 */
#include "platform/ExchangeClock.h"

namespace
{
constexpr std::chrono::hours kExchangeOffset{7};
} // namespace

std::chrono::sys_seconds ExchangeWallClock(std::chrono::system_clock::time_point at)
{
    // Floor rounds to the earlier second even before 1970, where a plain cast would round towards
    // zero.
    return std::chrono::floor<std::chrono::seconds>(at) + kExchangeOffset;
}

std::chrono::sys_seconds ExchangeWallClockNow()
{
    return ExchangeWallClock(std::chrono::system_clock::now());
}
