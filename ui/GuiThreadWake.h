#pragma once

#include <functional>
#include <memory>

#include <wx/event.h>

/// Brings a worker's "look now" to the GUI thread: the function that
/// Waker() hands out may be called from any thread, any number of times,
/// also after this object has gone; each call queues one run of `onWake` on
/// the GUI thread, which happens only while this object still lives (a call
/// still queued when it goes is dropped with it). PolledRequest uses it so a
/// quick reply does not wait for the next poll.
///
/// Construct, use and destroy on the GUI thread.
class GuiThreadWake
{
public:
    explicit GuiThreadWake(std::function<void()> onWake);
    ~GuiThreadWake();
    GuiThreadWake(const GuiThreadWake&) = delete;
    GuiThreadWake& operator=(const GuiThreadWake&) = delete;

    /// For a worker: asks for a run of `onWake` on the GUI thread. Any thread.
    std::function<void()> Waker() const;

private:
    struct Link;

    std::function<void()> m_OnWake;
    wxEvtHandler m_Handler;
    std::shared_ptr<Link> m_Link;
};
