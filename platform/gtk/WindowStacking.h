#pragma once

#include <vector>

class wxWindow;

/// The top-level windows among `windows` from the bottom of the window
/// manager's stacking order to its top (EWMH _NET_CLIENT_LIST_STACKING), each
/// once. A window the window manager does not list (none runs, or it has not
/// mapped the window yet) is left out. GUI thread.
std::vector<const wxWindow*> StackedBottomToTop(const std::vector<const wxWindow*>& windows);
