#include "bench/GuiBench.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <numeric>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/window.h>

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Mean(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}

void PaintNow(wxWindow& topLevel)
{
    GdkWindow* window = gtk_widget_get_window(topLevel.GetHandle());
    if (window == nullptr)
        return;
    // The frame clock's paint does this for every window of the frame; GTK
    // has no other call that does it on demand.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(window, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gdk_display_flush(gdk_window_get_display(window));
}

void WaitForDisplay(wxWindow& topLevel)
{
    if (GdkWindow* window = gtk_widget_get_window(topLevel.GetHandle()))
        gdk_display_sync(gdk_window_get_display(window));
}

void Pump()
{
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    // As the event loop does between two events: the idle handlers run
    // again while one of them asks for more (bounded, should one always ask).
    for (int round = 0; round < 10000 && wxTheApp->ProcessIdle(); ++round)
    {
    }
}

void ShowSettled(wxWindow& frame)
{
    frame.Show();
    for (int i = 0; i < 10; ++i)
        Pump();
}

void DestroySettled(wxWindow& frame)
{
    frame.Destroy();
    Pump();
}

namespace
{
struct GapsProbe
{
    EventLoopGaps* active = nullptr;
    GPollFunc previous = nullptr;
};

GapsProbe& Probe()
{
    static GapsProbe probe;
    return probe;
}

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

gint PollThrough(GPollFD* fds, guint count, gint timeout)
{
    GapsProbe& probe = Probe();
    probe.active->BeforePoll();
    const gint ready = probe.previous(fds, count, timeout);
    probe.active->AfterPoll();
    return ready;
}
} // namespace

EventLoopGaps::EventLoopGaps()
{
    Probe().previous = g_main_context_get_poll_func(nullptr);
    Probe().active = this;
    g_main_context_set_poll_func(nullptr, &PollThrough);
    Reset();
}

EventLoopGaps::~EventLoopGaps()
{
    g_main_context_set_poll_func(nullptr, Probe().previous);
    Probe().active = nullptr;
}

void EventLoopGaps::Reset()
{
    m_LastPoll = Now();
    m_Longest = 0.0;
}

void EventLoopGaps::BeforePoll()
{
    m_Longest = std::max(m_Longest, Now() - m_LastPoll);
}

void EventLoopGaps::AfterPoll()
{
    ++m_Polls;
    m_LastPoll = Now();
}

void RunInLoop(const std::function<void()>& work)
{
    bool ran = false;
    wxTheApp->CallAfter(
        [&work, &ran]
        {
            work();
            ran = true;
        });
    RunLoopUntil([&ran] { return ran; });
}

void RunLoopUntil(const std::function<bool()>& done)
{
    // A beat that ends the loop's wait now and then: a condition that comes
    // true without an event (a worker that ends) is seen.
    const guint beat = g_timeout_add(
        5, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done())
        wxTheApp->Dispatch();
    g_source_remove(beat);
}
