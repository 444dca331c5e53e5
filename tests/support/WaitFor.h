#pragma once

#include <chrono>
#include <thread>

/// Polls `done` until it holds or `timeout` passes; true when it held. The
/// default is generous: tests run on machines whose every core is busy, and
/// a condition that holds in the end is what they check, not how soon.
template <typename Condition>
bool WaitFor(Condition done, std::chrono::milliseconds timeout = std::chrono::seconds(30),
             std::chrono::microseconds poll = std::chrono::milliseconds(5))
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= until)
            return done();
        std::this_thread::sleep_for(poll);
    }
    return true;
}
