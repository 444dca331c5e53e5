#pragma once

#include <functional>
#include <utility>

#include "ui/CallbackTimer.h"
#include "ui/GuiThreadWake.h"
#include "ui/core/RequestPoller.h"

/// How a window sends a background request: one member per request,
///
///     PolledRequest<thread_wrapper::jsonrequest_thread> m_Change;
///     PrepareDataServiceRequest(m_Change.Prepare(), servers, session, "changePwd2", body);
///     m_Change.Start([this](int status, const std::string& body) { ... });
///
/// It owns the worker (RequestPoller, through OwnedRequest) and a timer of
/// its own that polls it while a run is out, every `pollMilliseconds`. A
/// worker that finishes also wakes its poller on the GUI thread at once, so
/// a quick reply does not wait for the next tick; the timer stays as the
/// fallback. The callback runs on the GUI thread exactly once per Start(),
/// after the timer has stopped and the worker is idle again, with the status
/// and the reply.
/// A result nobody waits for any more is dropped (Cancel(), a new Prepare(),
/// the window's going), and its run is cancelled and joined; an order
/// (OutlivesOwner) is handed to the joiner instead and finishes. `onTick`
/// runs at every poll while the run is out (a progress text, a repaint).
///
/// GUI thread only.
template <class Worker>
class PolledRequest
{
public:
    using OnReply = typename RequestPoller<Worker>::OnReply;

    explicit PolledRequest(int pollMilliseconds = 100) : m_PollMilliseconds(pollMilliseconds)
    {
        m_Poller.SetOnDone(m_Wake.Waker());
    }
    /// For kinds that OutlivesOwner(): see RequestPoller.
    PolledRequest(RequestJoiner& joiner, int pollMilliseconds)
        : m_Poller(joiner), m_PollMilliseconds(pollMilliseconds)
    {
        m_Poller.SetOnDone(m_Wake.Waker());
    }
    PolledRequest(const PolledRequest&) = delete;
    PolledRequest& operator=(const PolledRequest&) = delete;

    /// The worker, idle and cleared, for its inputs (RequestPoller::Prepare).
    Worker& Prepare()
    {
        m_Timer.Stop();
        return m_Poller.Prepare();
    }

    /// Runs the prepared worker and polls it until `onReply` has run.
    void Start(OnReply onReply, std::function<void()> onTick = {})
    {
        m_OnTick = std::move(onTick);
        m_Poller.Start(std::move(onReply));
        m_Timer.Start(m_PollMilliseconds);
    }

    /// Drops the reply of the run that is out and cancels its transfer.
    void Cancel()
    {
        m_Timer.Stop();
        m_Poller.Cancel();
    }

    /// A run is out and its callback has not run.
    bool IsBusy() const { return m_Poller.IsBusy(); }
    /// The worker, for the outputs a kind adds (read them in the callback).
    Worker& Get() { return m_Poller.Get(); }
    const Worker& Get() const { return m_Poller.Get(); }

private:
    /// From the timer and from the worker's wake-up alike; a wake-up for a
    /// run already delivered, cancelled or replaced finds nothing new.
    void Tick()
    {
        if (!m_Poller.IsBusy())
        {
            m_Timer.Stop();
            return;
        }
        if (!m_Poller.IsReady())
        {
            if (m_OnTick)
                m_OnTick();
            return;
        }
        // Stopped first: the callback may show a message box, whose event
        // loop would otherwise poll again, or start the next request.
        m_Timer.Stop();
        m_Poller.Poll();
    }

    RequestPoller<Worker> m_Poller;
    std::function<void()> m_OnTick;
    int m_PollMilliseconds;
    CallbackTimer m_Timer{[this]
                          {
                              Tick();
                          }};
    // Last, so it goes first: once the owner's destruction has begun, no
    // wake-up reaches Tick(), even from a run still ending or handed over.
    GuiThreadWake m_Wake{[this]
                         {
                             Tick();
                         }};
};
