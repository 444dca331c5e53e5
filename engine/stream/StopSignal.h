#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class WakeEvent;

/// The request that the engine thread stop: set by the owner of the thread,
/// tested and waited on by the thread itself (and by a resubscription that
/// paces through the registry on it). Any thread.
class StopSignal
{
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    /// Asks for the stop and wakes every waiter at once.
    void Request();
    /// Withdraws the request before a new thread starts.
    void Reset();
    bool IsRequested() const { return m_Requested.load(std::memory_order_acquire); }
    /// Sleeps up to `timeout` or until the stop is requested; true when it was.
    bool WaitFor(std::chrono::milliseconds timeout) const;
    /// Set while the stop is requested: a wait on a socket ends on it too.
    const WakeEvent& GetWakeEvent() const { return *m_Wake; }

private:
    std::atomic<bool> m_Requested{false};
    mutable std::mutex m_Lock;
    mutable std::condition_variable m_Signal;
    std::unique_ptr<WakeEvent> m_Wake;
};
