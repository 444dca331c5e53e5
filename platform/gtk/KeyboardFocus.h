#pragma once

class wxWindow;

/// True when GTK gives the keys of `window`'s top-level window to `window`
/// or to a widget inside it. wx's own record of the focus may name a window
/// that never got it (one that cannot take the focus, or one hidden since),
/// and then no key reaches the top-level window's handlers at all. GUI thread.
bool HasKeyboardFocusWithin(const wxWindow& window);

/// Where GTK gives the keys of `window`'s top-level window to no widget at
/// all, gives them to wx's focus window when that lies in `window`, else to
/// `window` itself. A choice list given the focus before its window is
/// mapped never gets it from GTK, though wx names it as the focus; this
/// gives it for real. Nothing where some widget has the keys. GUI thread.
void TakeKeyboardIfNowhere(wxWindow& window);

/// From now on, a widget that GTK makes the keyboard focus of a top-level
/// window on the screen before the widget is realized is realized at once.
/// wx gives the focus to a page a notebook has just selected (and to a
/// window shown a moment ago) while GTK realizes it only on its next
/// layout pass, after the events already waiting: a key pressed meanwhile
/// went to the unrealized widget, which GTK refuses with a critical warning
/// on standard error, and the key was lost. Idempotent. GUI thread.
void RealizeKeyboardFocusAtOnce();
