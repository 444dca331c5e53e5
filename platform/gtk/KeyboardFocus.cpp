#include "platform/gtk/KeyboardFocus.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

bool HasKeyboardFocusWithin(const wxWindow& window)
{
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
    if (top == nullptr || top->GetHandle() == nullptr || !GTK_IS_WINDOW(top->GetHandle()))
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    GtkWidget* widget = window.GetHandle();
    return focus != nullptr && widget != nullptr &&
           (focus == widget || gtk_widget_is_ancestor(focus, widget));
}
