#include "platform/gtk/GuiThreadCall.h"

#include <utility>

#include <glib.h>

namespace
{
gboolean RunGuiThreadCall(gpointer data)
{
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void DeleteGuiThreadCall(gpointer data)
{
    delete static_cast<std::function<void()>*>(data);
}
} // namespace

void CallOnGuiThread(std::function<void()> call)
{
    // The default priority is the one the display's events and the timers
    // run at; GTK repaints at a lower one and wx hands out queued events
    // lower still. Adding a source wakes the loop from any thread.
    g_idle_add_full(G_PRIORITY_DEFAULT, RunGuiThreadCall, new std::function<void()>(std::move(call)),
                    DeleteGuiThreadCall);
}
