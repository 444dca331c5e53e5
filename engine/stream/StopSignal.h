#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

/// The request that the engine thread stop: set by the owner of the thread,
/// tested and waited on by the thread itself (and by a resubscription that
/// paces through the registry on it). Any thread.
class StopSignal
{
public:
    /// Asks for the stop and wakes every waiter at once.
    void Request();
    /// Withdraws the request before a new thread starts.
    void Reset() { m_Requested.store(false, std::memory_order_release); }
    bool IsRequested() const { return m_Requested.load(std::memory_order_acquire); }
    /// Sleeps up to `timeout` or until the stop is requested; true when it was.
    bool WaitFor(std::chrono::milliseconds timeout) const;

private:
    std::atomic<bool> m_Requested{false};
    mutable std::mutex m_Lock;
    mutable std::condition_variable m_Signal;
};
