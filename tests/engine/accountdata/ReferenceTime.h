#pragma once

#include <ctime>

/// Local 2024-01-05 09:30:15: the moment the order tests stamp their references with.
inline std::time_t FifthOfJanuary()
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 30;
    local.tm_sec = 15;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
