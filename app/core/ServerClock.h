#pragma once

#include <chrono>
#include <string>

/// The program's exchange clock: the exchange's wall-clock time (Jakarta,
/// UTC+7 all year) as the trading server last gave it, advanced one second
/// per heartbeat tick whatever the computer's clock does (no time zone, no
/// daylight saving: a wall-clock time counted in seconds). Before the server
/// gives its time, and when it does not, the computer's clock read in the
/// exchange's zone, whatever zone the computer is set to. Every time the
/// program writes for the customer is read here. GUI thread only.
class ServerClock
{
public:
    using Seconds = std::chrono::sys_seconds;

    /// Starts at the exchange's time by the computer's clock.
    ServerClock();
    /// Starts at `wallClock`, as the exchange's time.
    explicit ServerClock(Seconds wallClock) : m_Time(wallClock), m_FromServer(true) {}

    /// The exchange's wall-clock time at the instant `at`: Jakarta's calendar
    /// and time of day, counted as if they were UTC.
    static Seconds ExchangeWallClock(std::chrono::system_clock::time_point at);

    /// One heartbeat tick.
    void Advance() { m_Time += std::chrono::seconds(1); }
    /// A server-time reply: "%Y-%m-%d %H:%M:%S", optionally followed by "."
    /// and a fraction, which is dropped. False, and the clock unchanged, for
    /// an empty text or one that is not such a date and time.
    bool SetFromReply(const std::string& reply);
    /// Back to the exchange's time by the computer's clock (the server did
    /// not answer, or the session ended): no longer the server's.
    void SetFromComputerClock();
    /// True once a server-time reply set the clock, until SetFromComputerClock.
    bool IsFromServer() const { return m_FromServer; }

    /// "05 Mar 2024", `separator`, "09:15:02": English month abbreviations
    /// whatever the locale, as the exchange writes them.
    std::string Format(const std::string& separator = " ") const;
    /// "09:15:02": the time of day, as a status line tells when something happened.
    std::string FormatTimeOfDay() const;
    Seconds Get() const { return m_Time; }

private:
    Seconds m_Time;
    bool m_FromServer = false;
};
