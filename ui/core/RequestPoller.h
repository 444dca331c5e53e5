#pragma once

#include <functional>
#include <string>
#include <utility>

#include "transport/OwnedRequest.h"
#include "transport/thread_request.h"

/// What a panel's one timer polls: any RequestPoller, whatever its kind.
class RequestPollerBase
{
public:
    virtual ~RequestPollerBase() = default;

    /// Hands a finished run's reply to its callback, once; true when it did.
    virtual bool Poll() = 0;
    /// A run was started and its reply is neither delivered nor dropped yet.
    virtual bool IsBusy() const = 0;
};

/// The owner's side of a request worker, polled rather than signalled: the
/// headless part of PolledRequest (ui/), which adds the timer.
///
/// It holds the worker through OwnedRequest and runs thread_request's owner
/// protocol for it: Prepare() gives an idle worker to fill in, Start() runs
/// it with a callback, and the Poll() that finds it done calls that callback
/// exactly once with the status and the reply, after the worker is idle again
/// (so the callback may start the next request, or show a message box whose
/// nested event loop polls again). A reply nobody waits for any more is
/// dropped: Cancel(), a Prepare() for the next request while one is out, and
/// the poller's end all drop it, and the run still out is cancelled and
/// joined by the next Prepare() or the destructor. Kinds that OutlivesOwner()
/// (orders) are never cut short: a new request hands the running one to the
/// joiner given at construction and continues on a fresh worker.
///
/// Owner's thread only (the GUI thread in the program).
template <class Worker>
class RequestPoller final : public RequestPollerBase
{
public:
    /// status: the HTTP status, or the kind's failure code after a failed
    /// transfer; body: the reply, or the error text.
    using OnReply = std::function<void(int status, const std::string& body)>;

    RequestPoller() = default;
    /// For kinds that OutlivesOwner(): where their runs go when this poller
    /// goes or starts anew while they run.
    explicit RequestPoller(RequestJoiner& joiner) : m_Request(joiner) {}
    RequestPoller(const RequestPoller&) = delete;
    RequestPoller& operator=(const RequestPoller&) = delete;

    /// The worker, idle, with its previous result cleared (a worker that
    /// cannot start then reports a failed transfer): fill in its inputs, then
    /// Start(). A run still out is dropped and ended first.
    Worker& Prepare()
    {
        Cancel();
        if (m_Request->GetState() == thread_wrapper::thread_request::Running)
        {
            if (m_Request->OutlivesOwner())
                m_Request = m_Request.GetJoiner() ? OwnedRequest<Worker>(*m_Request.GetJoiner())
                                                  : OwnedRequest<Worker>();
            else
                m_Request->CancelAndWait();
        }
        m_Request->TryFinish();
        m_Request->m_Code = 0;
        m_Request->m_Response.clear();
        return *m_Request;
    }

    /// Runs the prepared worker; `onReply` is called by the Poll() that finds
    /// it done. A worker still busy is prepared first (its inputs then are
    /// the ones it had).
    void Start(OnReply onReply)
    {
        if (m_Request->GetState() != thread_wrapper::thread_request::Idle)
            Prepare();
        m_OnReply = std::move(onReply);
        m_Busy = true;
        // Given to each run: Prepare() may have put a fresh worker in place.
        m_Request->SetOnDone(m_OnDone);
        // A worker that cannot start is done at once with its preset result.
        m_Request->Start();
    }

    /// Called on the worker's thread each time a run started from now on
    /// has its result ready (thread_request::SetOnDone), so that the owner
    /// can Poll() at once; it must reach the owner only through something the
    /// owner detaches when it goes.
    void SetOnDone(std::function<void()> onDone) { m_OnDone = std::move(onDone); }

    /// The run's reply has come and waits for Poll().
    bool IsReady() const { return m_Busy && m_Request->IsDone(); }

    bool Poll() override
    {
        if (!IsReady())
            return false;
        m_Busy = false;
        const int status = m_Request->m_Code;
        const std::string body = m_Request->m_Response;
        m_Request->TryFinish();
        // The callback may start the next request, which sets a new one.
        const OnReply onReply = std::exchange(m_OnReply, nullptr);
        if (onReply)
            onReply(status, body);
        return true;
    }

    /// Drops the reply of the run that is out and asks its transfer to stop
    /// (an order's goes on); nothing is called back.
    void Cancel()
    {
        if (!m_Busy)
            return;
        m_Busy = false;
        m_OnReply = nullptr;
        m_Request->Cancel();
    }

    bool IsBusy() const override { return m_Busy; }

    /// The worker, e.g. to read the outputs a kind adds beyond the status
    /// and reply (cookies, a user id) from the callback. Never write its
    /// inputs while IsBusy().
    Worker& Get() { return *m_Request; }
    const Worker& Get() const { return *m_Request; }

private:
    OwnedRequest<Worker> m_Request;
    OnReply m_OnReply;
    std::function<void()> m_OnDone;
    bool m_Busy = false;
};
