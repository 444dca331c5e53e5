/*
 * Reads a window's Motif hints back from the X server and works out whether they permit closing; a
 * window without readable hints counts as closable.
 */
#include "tests/login/WindowManagerHints.h"

#include <wx/toplevel.h>

// Last: X's names clash with the program's.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

bool HintsAllowClosing(wxTopLevelWindow& window)
{
    GdkWindow* gdk = gtk_widget_get_window(window.GetHandle());
    if (gdk == nullptr)
        return true;
    ::Display* display = GDK_WINDOW_XDISPLAY(gdk);
    const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, GDK_WINDOW_XID(gdk), hints, 0, 5, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr)
        return true;
    // Xlib delivers 32-bit property items as an array of unsigned long, even where long has 64
    // bits.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    constexpr unsigned long FunctionsGiven = 1;
    constexpr unsigned long AllFunctions = 1;
    constexpr unsigned long CloseFunction = 32;
    bool allowed = true;
    if (count >= 2 && (values[0] & FunctionsGiven) != 0)
    {
        // With "all" set, the other bits are the functions taken away.
        const bool all = (values[1] & AllFunctions) != 0;
        const bool close = (values[1] & CloseFunction) != 0;
        // A functions value of 32 allows closing, while 33 means everything except closing. A
        // value of 1 allows it too.
        allowed = all ? !close : close;
    }
    XFree(data);
    return allowed;
}
