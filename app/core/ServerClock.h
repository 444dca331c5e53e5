#pragma once

#include <chrono>
#include <string>

/// The clock of the main window's status bar: the exchange's wall-clock time
/// as the trading server last gave it, advanced one second per heartbeat
/// tick whatever the computer's clock does (no time zone, no daylight
/// saving: a wall-clock time counted in seconds). GUI thread only.
class ServerClock
{
public:
    using Seconds = std::chrono::sys_seconds;

    /// Starts at the computer's local wall-clock time.
    ServerClock();
    /// Starts at `wallClock`, as the exchange's time.
    explicit ServerClock(Seconds wallClock) : m_Time(wallClock), m_FromServer(true) {}

    /// One heartbeat tick.
    void Advance() { m_Time += std::chrono::seconds(1); }
    /// A server-time reply: "%Y-%m-%d %H:%M:%S", optionally followed by "."
    /// and a fraction, which is dropped. False, and the clock unchanged, for
    /// an empty text or one that is not such a date and time.
    bool SetFromReply(const std::string& reply);
    /// Back to the computer's local wall-clock time (the server did not
    /// answer, or the session ended): no longer the exchange's time.
    void SetToLocalTime();
    /// True once a server-time reply set the clock, until SetToLocalTime.
    bool IsFromServer() const { return m_FromServer; }

    /// "05 Mar 2024", `separator`, "09:15:02": English month abbreviations
    /// whatever the locale, as the exchange writes them.
    std::string Format(const std::string& separator = " ") const;
    Seconds Get() const { return m_Time; }

private:
    Seconds m_Time;
    bool m_FromServer = false;
};
