#pragma once
// What the simulated broker's made-up figures are drawn from: a hash of a
// text (a code, a board, a date) that every run and request agrees on, and
// the calendar days a request names.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/SimClock.h"

using SimDay = std::chrono::sys_days;

/// Scrambles `value` so that near seeds give unrelated figures.
inline std::uint64_t SimMix(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    return value ^ (value >> 33);
}

/// The seed of `text` under `salt`.
inline std::uint64_t SimHash(const std::string& text, std::uint64_t salt)
{
    std::uint64_t hash = 1469598103934665603ULL ^ salt;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return SimMix(hash);
}

/// The exchange's today (SimClock.h).
inline SimDay SimToday()
{
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now() + kSimExchangeOffset);
}

inline bool SimIsWeekday(SimDay day)
{
    const unsigned weekday = std::chrono::weekday(day).c_encoding();
    return weekday != 0 && weekday != 6;
}

/// "YYYYMMDD" or "YYYY-MM-DD", a day the calendar has; none otherwise.
inline std::optional<SimDay> SimReadDay(const std::string& text)
{
    std::string digits;
    for (const char c : text)
    {
        if (c != '-')
            digits += c;
    }
    if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::chrono::year_month_day date{
        std::chrono::year(std::stoi(digits.substr(0, 4))),
        std::chrono::month(static_cast<unsigned>(std::stoi(digits.substr(4, 2)))),
        std::chrono::day(static_cast<unsigned>(std::stoi(digits.substr(6, 2))))};
    if (!date.ok())
        return std::nullopt;
    return SimDay(date);
}

/// "YYYY-MM-DD" only, the one form the chart host takes; none otherwise.
inline std::optional<SimDay> SimReadIsoDay(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    return SimReadDay(text);
}
