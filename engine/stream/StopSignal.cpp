#include "engine/stream/StopSignal.h"

#include "platform/WakeEvent.h"

StopSignal::StopSignal() : m_Wake(std::make_unique<WakeEvent>()) {}

StopSignal::~StopSignal() = default;

void StopSignal::Reset()
{
    m_Requested.store(false, std::memory_order_release);
    m_Wake->Clear();
}

void StopSignal::Request()
{
    {
        // Set under the lock: a waiter between its test and its sleep would miss the wake-up.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Requested.store(true, std::memory_order_release);
    }
    m_Signal.notify_all();
    m_Wake->Set();
}

bool StopSignal::WaitFor(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_Lock);
    return m_Signal.wait_for(lock, timeout, [this] { return IsRequested(); });
}
