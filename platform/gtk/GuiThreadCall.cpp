#include "platform/gtk/GuiThreadCall.h"

#include <atomic>
#include <utility>

#include <glib.h>

namespace
{
/// The call on its way to the GUI thread. GLib hands it over under its own
/// lock, which the thread sanitizer cannot see (GLib is not instrumented):
/// the flag, set once the call is made and read before it runs or goes,
/// shows the sanitizer the order GLib's lock already gives.
struct HandedCall
{
    explicit HandedCall(std::function<void()> c) : call(std::move(c)) {}
    std::function<void()> call;
    std::atomic<bool> handed{false};
};

HandedCall& Received(gpointer data)
{
    auto& handed = *static_cast<HandedCall*>(data);
    static_cast<void>(handed.handed.load(std::memory_order_acquire));
    return handed;
}

gboolean RunGuiThreadCall(gpointer data)
{
    Received(data).call();
    return G_SOURCE_REMOVE;
}

void DeleteGuiThreadCall(gpointer data)
{
    delete &Received(data);
}
} // namespace

void CallOnGuiThread(std::function<void()> call)
{
    auto* handed = new HandedCall(std::move(call));
    handed->handed.store(true, std::memory_order_release);
    // The default priority is the one the display's events and the timers
    // run at; GTK repaints at a lower one and wx hands out queued events
    // lower still. Adding a source wakes the loop from any thread.
    g_idle_add_full(G_PRIORITY_DEFAULT, RunGuiThreadCall, handed, DeleteGuiThreadCall);
}
