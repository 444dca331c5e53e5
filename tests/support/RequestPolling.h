#pragma once

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "transport/thread_request.h"

/// The owner's side of a background request, as a window's timer does it:
/// Start, poll until done (a generous limit; a hang fails the test), then
/// TryFinish so the request is idle again. For test targets that link the engine.
inline void RunToDone(thread_wrapper::thread_request& request)
{
    ASSERT_TRUE(request.Start());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (request.GetState() == thread_wrapper::thread_request::Running &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(request.GetState(), thread_wrapper::thread_request::Done);
    ASSERT_TRUE(request.TryFinish());
}
