#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <wx/timer.h>

/// How late the GUI thread answers while it lives: a timer of `period`
/// notes how long after the tick before each tick came, against the test's
/// steady clock, also inside a modal loop (a message box's). `onTick`, when
/// given, runs at each tick with this object (the test's part: a look at the
/// screen, a call posted with Post, a box ended). GUI thread only.
class GuiThreadAnswer
{
public:
    using Clock = std::chrono::steady_clock;

    explicit GuiThreadAnswer(std::function<void(GuiThreadAnswer&)> onTick = {},
                             std::chrono::milliseconds period = std::chrono::milliseconds(20));
    ~GuiThreadAnswer();
    GuiThreadAnswer(const GuiThreadAnswer&) = delete;
    GuiThreadAnswer& operator=(const GuiThreadAnswer&) = delete;

    /// Posts a call to the GUI thread's queue and notes how late it runs.
    void Post();
    /// Stops the ticks; the figures stay.
    void Stop();

    /// The longest time between two ticks, less the period: what a timer of
    /// the program waited for the GUI thread.
    Clock::duration LongestTickWait() const { return m_LongestTick; }
    /// The longest time a posted call waited in the queue.
    Clock::duration LongestPostedWait() const { return m_LongestPosted; }

private:
    void OnTick(wxTimerEvent& event);

    const std::function<void(GuiThreadAnswer&)> m_OnTick;
    const std::chrono::milliseconds m_Period;
    wxTimer m_Timer;
    Clock::time_point m_Last;
    Clock::duration m_LongestTick{};
    Clock::duration m_LongestPosted{};
    /// Shared with the posted calls, which may run after this object is gone.
    std::shared_ptr<Clock::duration> m_Posted;
};
