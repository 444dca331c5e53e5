#pragma once

class wxTopLevelWindow;

/// Whether the window manager, reading the window's Motif hints now, may
/// give it a close box (no hints: it may). GUI thread.
bool HintsAllowClosing(wxTopLevelWindow& window);
