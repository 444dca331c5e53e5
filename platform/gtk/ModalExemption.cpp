/*
 * Works through GTK's window groups, since a grab holds only windows of its own group: one
 * function moves a window into a new group, the other asks the window's group who has the grab.
 */
#include "platform/gtk/ModalExemption.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

void ExemptFromModalGrab(wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || !GTK_IS_WINDOW(widget))
        return;
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(widget));
    // The window holds the group from now on.
    g_object_unref(group);
}

bool TakesInputDespiteModal(const wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || !GTK_IS_WINDOW(widget))
        return false;
    GtkWidget* grab = gtk_window_group_get_current_grab(gtk_window_get_group(GTK_WINDOW(widget)));
    // A grab by the window or a widget inside it does not shut it out.
    return grab == nullptr || grab == widget || gtk_widget_is_ancestor(grab, widget);
}
