#pragma once

class wxTopLevelWindow;

/// Lets a window opened from a modal dialog take input while that dialog's
/// modal loop runs (the toolkit's modal grab otherwise holds every window of
/// the program but the dialog): the window gets a window group of its own,
/// which the dialog's grab does not reach. GUI thread.
void ExemptFromModalGrab(wxTopLevelWindow& window);

/// True when no modal grab keeps input from the window now.
bool TakesInputDespiteModal(const wxTopLevelWindow& window);
