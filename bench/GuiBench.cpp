#include "bench/GuiBench.h"

#include <algorithm>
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
