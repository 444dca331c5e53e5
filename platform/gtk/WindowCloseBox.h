#pragma once

class wxTopLevelWindow;

/// Shows or removes the close box in a top-level window's title bar after the
/// window exists, and keeps the window's wxCLOSE_BOX style bit in step. (The
/// toolkit reads the style bit only when it creates the window.) GUI thread.
void SetCloseBoxShown(wxTopLevelWindow& window, bool shown);

/// True while the window asks the window manager for a close box.
bool IsCloseBoxShown(const wxTopLevelWindow& window);
