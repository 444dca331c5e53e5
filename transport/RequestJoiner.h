#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "transport/thread_request.h"

/// The owner of last resort for request workers whose transfer must not be
/// cut short (OutlivesOwner()): when the window that owned such a worker goes
/// while it runs, its OwnedRequest hands the worker here instead of
/// cancelling it. The worker then finishes within its transfer time-out,
/// publishes into its own object (it never touches a window) and is joined
/// here. Nothing is detached.
///
/// It outlives the windows that hand workers to it, so the engine owns the
/// program's one (TIKOProClass::GetRequestJoiner(), given to the windows that
/// send orders). The application calls JoinAll() at shutdown after its
/// windows and before the engine thread and the engine (and with it the
/// transfer library) go; tests own their own and join it before their
/// simulator and transfer library go. Any thread.
class RequestJoiner
{
public:
    RequestJoiner() = default;
    /// Joins whatever is still here, as a safety net for a path that skipped JoinAll().
    ~RequestJoiner();
    RequestJoiner(const RequestJoiner&) = delete;
    RequestJoiner& operator=(const RequestJoiner&) = delete;

    /// Takes a worker whose owner is going; workers that have finished since
    /// earlier adoptions are joined and released on the way.
    void Adopt(std::unique_ptr<thread_wrapper::thread_request> worker) noexcept;
    /// Waits until every adopted worker has finished its run, joins and
    /// releases them all, including any adopted meanwhile. Never cancels.
    void JoinAll();

private:
    using Worker = std::unique_ptr<thread_wrapper::thread_request>;

    static void Release(Worker& worker);

    std::mutex m_Mutex;
    std::vector<Worker> m_Workers;
};
