#include "platform/gtk/KeyboardFocus.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
// Run as a top-level window's focus changes: `values` are the window and
// the widget given the focus (none when the focus goes).
gboolean RealizeNewFocus(GSignalInvocationHint* /*hint*/, guint count, const GValue* values,
                         gpointer /*unused*/)
{
    if (count < 2)
        return TRUE;
    auto* window = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    auto* focus = static_cast<GtkWidget*>(g_value_get_object(&values[1]));
    // A window still being built (a dialog before its show) realizes its
    // children with itself; only a window on the screen takes keys now.
    if (window == nullptr || focus == nullptr || !gtk_widget_get_realized(window) ||
        gtk_widget_get_realized(focus) || gtk_widget_get_toplevel(focus) != window)
        return TRUE;
    gtk_widget_realize(focus);
    return TRUE;
}
} // namespace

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

void RealizeKeyboardFocusAtOnce()
{
    // The class is made before the signal can be looked up.
    static const gulong hook = []
    {
        gpointer windowClass = g_type_class_ref(GTK_TYPE_WINDOW);
        const gulong added = g_signal_add_emission_hook(g_signal_lookup("set-focus", GTK_TYPE_WINDOW), 0,
                                                        RealizeNewFocus, nullptr, nullptr);
        g_type_class_unref(windowClass);
        return added;
    }();
    static_cast<void>(hook);
}
