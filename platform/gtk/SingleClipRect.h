#pragma once

#include <optional>

#include <wx/gdicmn.h>

class wxDC;

/// The rectangle `dc` is clipped to, in its logical coordinates, when its
/// drawing goes through cairo and the clip is exactly one pixel-aligned
/// rectangle (a window's paint clipped to one updated rectangle); nothing
/// otherwise (a clip of several rectangles, none, another kind of context).
std::optional<wxRect> SingleClipRect(wxDC& dc);
