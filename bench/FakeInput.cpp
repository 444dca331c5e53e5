/*
 * Moves and clicks the pointer by XTest requests, flushed at the end of each call so that they do
 * not wait in Xlib's buffer.
 */
#include "bench/FakeInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

namespace
{
Display* XDisplay()
{
    return GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
}
} // namespace

void FakeInput::MoveTo(int x, int y)
{
    // Screen -1 is the one the pointer is on.
    XTestFakeMotionEvent(XDisplay(), -1, x, y, CurrentTime);
    XFlush(XDisplay());
}

void FakeInput::Click(unsigned button)
{
    XTestFakeButtonEvent(XDisplay(), button, True, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), button, False, CurrentTime);
    XFlush(XDisplay());
}
