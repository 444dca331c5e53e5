#pragma once

class wxWindow;

/// True when GTK gives the keys of `window`'s top-level window to `window`
/// or to a widget inside it. wx's own record of the focus may name a window
/// that never got it (one that cannot take the focus, or one hidden since),
/// and then no key reaches the top-level window's handlers at all. GUI thread.
bool HasKeyboardFocusWithin(const wxWindow& window);
