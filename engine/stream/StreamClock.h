#pragma once

#include <chrono>

/// The time the engine thread paces its keep-alives by. The program uses the
/// steady clock; tests put a clock of their own in its place so that an
/// interval is checked by the logic, not by how fast a loaded machine runs.
class StreamClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~StreamClock() = default;
    /// Any thread.
    virtual TimePoint Now() const = 0;

    /// The steady clock; lives for the whole process.
    static const StreamClock& Steady();
};
