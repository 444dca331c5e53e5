/*
 * Turns off GTK's overlay scrolling for a window whose handle is a GtkScrolledWindow; others stay
 * as they are.
 */
#include "platform/gtk/ScrollBars.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void ShowScrollBarsBesideContent(wxWindow& scrolled)
{
    GtkWidget* widget = scrolled.GetHandle();
    if (widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}
