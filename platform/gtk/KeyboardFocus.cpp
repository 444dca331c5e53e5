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

void TakeKeyboardIfNowhere(wxWindow& window)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    if (top == nullptr || HasKeyboardFocusWithin(*top))
        return;
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow& target = focus != nullptr && (focus == &window || window.IsDescendant(focus)) ? *focus : window;
    target.SetFocus();
    // wx hands the focus of a widget that cannot take it itself (a choice
    // list's box) to a child by GTK's focus chain, which skips children not
    // mapped yet; the widget's own grab gives it to its button at once.
    if (!HasKeyboardFocusWithin(*top) && target.GetHandle() != nullptr)
        gtk_widget_grab_focus(target.GetHandle());
}
