#pragma once

class wxWindow;

/// Gives a window that scrolls (a wxScrolledWindow) bars drawn beside its
/// content, in place of GTK's overlay indicators, which show only while the
/// pointer moves over them: a customer sees at once that the content goes on
/// past the edge. GUI thread only; nothing for a window without GTK's
/// scrolled window behind it.
void ShowScrollBarsBesideContent(wxWindow& scrolled);
