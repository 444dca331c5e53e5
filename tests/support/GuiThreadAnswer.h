#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <wx/timer.h>

/// How long the GUI thread keeps busy before it answers while it lives: a
/// timer of `period` notes how much processor time the GUI thread spent
/// between two ticks, also inside a modal loop (a message box's). Processor
/// time, not the wall clock: on a loaded machine the thread also waits for
/// a core and for the X server, which is not the program's doing, while a
/// stretch of work the thread does before it gets back to its events is.
/// `onTick`, when given, runs at each tick with this object (the test's
/// part: a look at the screen, a call posted with Post, a box ended). GUI
/// thread only.
class GuiThreadAnswer
{
public:
    using Duration = std::chrono::nanoseconds;

    explicit GuiThreadAnswer(std::function<void(GuiThreadAnswer&)> onTick = {},
                             std::chrono::milliseconds period = std::chrono::milliseconds(20));
    ~GuiThreadAnswer();
    GuiThreadAnswer(const GuiThreadAnswer&) = delete;
    GuiThreadAnswer& operator=(const GuiThreadAnswer&) = delete;

    /// Posts a call to the GUI thread's queue and notes how much the thread
    /// worked before it ran the call.
    void Post();
    /// Stops the ticks; the figures stay.
    void Stop();

    /// The most processor time the GUI thread spent between two ticks: how
    /// long a timer of the program waits for it on an idle machine.
    Duration LongestWorkBetweenTicks() const { return m_LongestTick; }
    /// The most processor time the GUI thread spent between a posted call's
    /// post and its run.
    Duration LongestWorkBeforePosted() const { return m_LongestPosted; }

private:
    void OnTick(wxTimerEvent& event);

    const std::function<void(GuiThreadAnswer&)> m_OnTick;
    wxTimer m_Timer;
    Duration m_Last;
    Duration m_LongestTick{};
    Duration m_LongestPosted{};
    /// Shared with the posted calls, which may run after this object is gone.
    std::shared_ptr<Duration> m_Posted;
};
