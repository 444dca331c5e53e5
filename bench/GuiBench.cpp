#include "bench/GuiBench.h"

#include <ctime>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/window.h>

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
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
