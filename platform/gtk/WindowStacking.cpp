/*
 * Walks the screen's window stack from the bottom and picks out the given windows whose GdkWindow
 * matches, skipping null entries and duplicates.
 */
#include "platform/gtk/WindowStacking.h"

#include <algorithm>

#include <wx/window.h>

#include <gtk/gtk.h>

std::vector<const wxWindow*> StackedBottomToTop(const std::vector<const wxWindow*>& windows)
{
    std::vector<const wxWindow*> stacked;
    GdkScreen* screen = gdk_screen_get_default();
    if (screen == nullptr)
        return stacked;
    // The caller owns this list and a reference on each entry, hence the unref in the loop and the
    // free after it.
    GList* stack = gdk_screen_get_window_stack(screen);
    for (GList* at = stack; at != nullptr; at = at->next)
    {
        auto* gdk = static_cast<GdkWindow*>(at->data);
        for (const wxWindow* window : windows)
        {
            GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
            if (widget != nullptr && gtk_widget_get_window(widget) == gdk &&
                std::find(stacked.begin(), stacked.end(), window) == stacked.end())
                stacked.push_back(window);
        }
        g_object_unref(gdk);
    }
    g_list_free(stack);
    return stacked;
}
