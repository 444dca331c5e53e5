#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "transport/RequestJoiner.h"
#include "transport/thread_request.h"

/// How a window (or a test) owns a request worker: declare an
/// `OwnedRequest<thread_wrapper::storepinthread>` member, reach the worker
/// through `->`, `*` or Get(), and follow the owner protocol of
/// thread_request. Windows usually hold it through PolledRequest (ui/).
///
/// Destroying the owner ends the worker before the worker's own destructor
/// runs, so a running body never reads a field of a class that is already
/// gone and no worker class needs a destructor of its own:
///  - a worker whose transfer may be cut short is cancelled and joined at once;
///  - a running worker that OutlivesOwner() (an order, which the server may
///    already hold) is not cancelled: it is handed to the RequestJoiner the
///    owner was given (the engine's, GetRequestJoiner()), finishes within its
///    time-out and is joined there. An owner given no joiner waits for that
///    run to end instead, so owners of such kinds pass one.
///
/// Movable (the worker stays where it is, so a running body is not
/// disturbed; the joiner goes with it); a moved-from owner holds nothing and
/// may only be destroyed or assigned to. Owner's thread only.
template <class Worker>
class OwnedRequest final
{
    static_assert(std::is_base_of_v<thread_wrapper::thread_request, Worker>,
                  "OwnedRequest holds request workers");

public:
    OwnedRequest() : m_Worker(std::make_unique<Worker>()) {}
    /// A worker whose run, when it must outlive this owner, goes to `joiner`
    /// (which outlives every owner it is given to).
    explicit OwnedRequest(RequestJoiner& joiner) : m_Worker(std::make_unique<Worker>()), m_Joiner(&joiner) {}
    ~OwnedRequest() { Release(); }

    OwnedRequest(const OwnedRequest&) = delete;
    OwnedRequest& operator=(const OwnedRequest&) = delete;
    OwnedRequest(OwnedRequest&& other) noexcept = default;
    /// Takes over a worker of a derived kind, e.g. to hold it through its base.
    template <class Derived>
    requires std::is_convertible_v<Derived*, Worker*> OwnedRequest(OwnedRequest<Derived>&& other)
    noexcept : m_Worker(std::move(other.m_Worker)), m_Joiner(other.m_Joiner) {}
    /// Ends the current worker as the destructor would, then takes `other`'s.
    OwnedRequest& operator=(OwnedRequest&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_Worker = std::move(other.m_Worker);
            m_Joiner = other.m_Joiner;
        }
        return *this;
    }

    /// The joiner given at construction, or null.
    RequestJoiner* GetJoiner() const { return m_Joiner; }

    Worker& Get() { return *m_Worker; }
    const Worker& Get() const { return *m_Worker; }
    Worker& operator*() { return *m_Worker; }
    const Worker& operator*() const { return *m_Worker; }
    Worker* operator->() { return m_Worker.get(); }
    const Worker* operator->() const { return m_Worker.get(); }

private:
    template <class>
    friend class OwnedRequest;

    void Release() noexcept
    {
        if (!m_Worker)
            return;
        if (m_Worker->OutlivesOwner() && m_Worker->GetState() == thread_wrapper::thread_request::Running)
        {
            if (m_Joiner)
            {
                m_Joiner->Adopt(std::move(m_Worker));
                return;
            }
            // Nobody to hand it to: its run ends within the transfer's
            // time-out, uncancelled, and only then may its fields go.
            m_Worker->JoinThread();
        }
        m_Worker->Join();
        m_Worker.reset();
    }

    std::unique_ptr<Worker> m_Worker;
    RequestJoiner* m_Joiner = nullptr;
};
