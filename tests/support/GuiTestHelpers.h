#pragma once

#include <string>

#include <wx/image.h>

class wxWindow;

/// Lets pending paint, size and idle events run (a few passes of the event loop).
void PumpEvents(int passes = 5);
/// Captures what a shown window looks like on the display.
wxImage CaptureWindow(wxWindow* window);
/// Saves a capture as PNG under the build's screens/ folder; returns the path.
std::string SaveScreenshot(wxWindow* window, const std::string& name);
