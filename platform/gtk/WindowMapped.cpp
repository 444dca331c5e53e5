/*
 * Asks GTK, not wx, whether the window is mapped; false without a widget.
 */
#include "platform/gtk/WindowMapped.h"

#include <wx/window.h>

#include <gtk/gtk.h>

bool IsMappedOnScreen(const wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    return widget != nullptr && gtk_widget_get_mapped(widget);
}
