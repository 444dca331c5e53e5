#pragma once

#include <chrono>

// The exchange's wall clock: Jakarta keeps UTC+7 all year, whatever zone
// the computer is set to (a customer abroad, a machine kept on UTC). Every
// time the program shows, checks or sends is read on it.

/// The exchange's wall-clock time at the instant `at`: Jakarta's calendar
/// and time of day, counted as if they were UTC (no zone, no daylight
/// saving). Any thread.
std::chrono::sys_seconds ExchangeWallClock(std::chrono::system_clock::time_point at);
/// ExchangeWallClock of the computer's clock now.
std::chrono::sys_seconds ExchangeWallClockNow();
