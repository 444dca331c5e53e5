#pragma once

class wxWindow;

/// True once GTK has mapped `window` on the screen. wx counts a top-level
/// window as shown from Show on, while GTK may still wait for the window
/// manager's frame sizes before it maps it; a move asked for in that time can
/// leave the window never mapped. GUI thread.
bool IsMappedOnScreen(const wxWindow& window);
