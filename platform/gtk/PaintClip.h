#pragma once

#include <optional>
#include <vector>

#include <wx/gdicmn.h>

class wxDC;

/// How much of a rectangle drawing into a context reaches now.
enum class ClipCover
{
    Unknown, ///< the context cannot tell (not drawn through cairo, or a clip of another shape)
    None,    ///< no pixel of it: drawing there changes nothing
    Part,    ///< some of it
    Whole,   ///< every pixel of it
};

/// What of `rect` (the context's logical coordinates, unscaled) drawing into
/// `dc` reaches at this moment. While a window paints, the context's clip is
/// the exact region being repainted, where the window's update region (its
/// bounding box on GTK) may claim more. GUI thread.
ClipCover GetClipCover(const wxDC& dc, const wxRect& rect);

/// The rectangles (not overlapping; logical coordinates, widened to whole
/// pixels) that drawing into `dc` reaches now. False when the context cannot
/// tell. GUI thread.
bool GetClipRectangles(const wxDC& dc, std::vector<wxRect>& rectangles);

/// The rectangle `dc` is clipped to, in its logical coordinates, when its
/// drawing goes through cairo and the clip is exactly one pixel-aligned
/// rectangle (a window's paint clipped to one updated rectangle); nothing
/// otherwise (a clip of several rectangles, none, another kind of context).
std::optional<wxRect> SingleClipRect(const wxDC& dc);
