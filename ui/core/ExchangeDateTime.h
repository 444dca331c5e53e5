#pragma once

#include <chrono>

#include <wx/datetime.h>

/// The exchange's wall-clock time `wall` (ExchangeWallClock: Jakarta's
/// calendar and time of day counted as if UTC) as a wxDateTime showing that
/// date and time of day, as the date and time pickers take and give them,
/// whatever zone the computer is set to. Any thread.
wxDateTime WallClockDateTime(std::chrono::sys_seconds wall);
/// The exchange's date and time by the computer's clock, so.
wxDateTime ExchangeNow();
/// ExchangeNow at midnight: the day a file named "today" carries, so an
/// export made at 23:30 in a zone behind Jakarta is named by Jakarta's day.
wxDateTime ExchangeToday();
