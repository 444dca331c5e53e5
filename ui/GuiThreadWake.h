#pragma once

#include <functional>
#include <memory>

/// Brings a worker's "look now" to the GUI thread: the function that
/// Waker() hands out may be called from any thread, any number of times,
/// also after this object has gone; each call runs `onWake` once on the
/// GUI thread as soon as its loop is done with the event in hand, ahead of
/// repaints and idle work (CallOnGuiThread), and only while this object
/// still lives (a call still pending when it goes does nothing). PolledRequest
/// uses it so a quick reply does not wait for the next poll, nor for the
/// screen to be repainted first.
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
    std::shared_ptr<Link> m_Link;
};
