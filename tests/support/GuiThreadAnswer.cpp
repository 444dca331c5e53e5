/*
 * Measures how much processor time the GUI thread spends between timer ticks and before it runs a
 * posted call. Each tick compares a fresh reading with the one in m_Last, while a posted call
 * writes its span into the shared m_Posted, which the next tick or Stop folds into the figure that
 * callers read.
 */
#include "tests/support/GuiThreadAnswer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <time.h>
#include <wx/app.h>

namespace
{
/// The calling thread's processor time so far.
GuiThreadAnswer::Duration ThreadWorkSoFar()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
} // namespace

GuiThreadAnswer::GuiThreadAnswer(std::function<void(GuiThreadAnswer&)> onTick,
                                 std::chrono::milliseconds period)
    : m_OnTick(std::move(onTick)), m_Last(ThreadWorkSoFar()), m_Posted(std::make_shared<Duration>())
{
    m_Timer.Bind(wxEVT_TIMER, &GuiThreadAnswer::OnTick, this);
    m_Timer.Start(static_cast<int>(period.count()));
}

GuiThreadAnswer::~GuiThreadAnswer()
{
    Stop();
    m_Timer.Unbind(wxEVT_TIMER, &GuiThreadAnswer::OnTick, this);
}

void GuiThreadAnswer::Stop()
{
    m_Timer.Stop();
    // Takes in a call that ran since the last tick.
    m_LongestPosted = std::max(m_LongestPosted, *m_Posted);
}

void GuiThreadAnswer::Post()
{
    // The call runs on this same thread, so the two readings are one clock.
    wxTheApp->CallAfter([posted = m_Posted, at = ThreadWorkSoFar()]
                        { *posted = std::max(*posted, ThreadWorkSoFar() - at); });
}

void GuiThreadAnswer::OnTick(wxTimerEvent& /*event*/)
{
    const Duration now = ThreadWorkSoFar();
    m_LongestTick = std::max(m_LongestTick, now - m_Last);
    // Set before the hook runs, so the hook's own work counts towards the next span.
    m_Last = now;
    m_LongestPosted = std::max(m_LongestPosted, *m_Posted);
    if (m_OnTick)
        m_OnTick(*this);
}
