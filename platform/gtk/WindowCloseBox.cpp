/*
 * Switches the close box of a live window by setting both wx's style bit and GTK's deletable flag,
 * and reports it shown only when both are set.
 */
#include "platform/gtk/WindowCloseBox.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

void SetCloseBoxShown(wxTopLevelWindow& window, bool shown)
{
    // The other style bits pass through unchanged.
    const long style = window.GetWindowStyleFlag();
    window.SetWindowStyleFlag(shown ? style | wxCLOSE_BOX : style & ~wxCLOSE_BOX);
    if (GtkWidget* widget = window.GetHandle(); widget && GTK_IS_WINDOW(widget))
        gtk_window_set_deletable(GTK_WINDOW(widget), shown ? TRUE : FALSE);
}

bool IsCloseBoxShown(const wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    return window.HasFlag(wxCLOSE_BOX) && widget && GTK_IS_WINDOW(widget) &&
           gtk_window_get_deletable(GTK_WINDOW(widget));
}
