/*
 * Reads the cairo clip of a drawing context as a list of rectangles and answers from it how much
 * of an area is reached, which rectangles are, or whether the clip is a single whole-pixel one.
 * Each query takes a fresh copy and destroys it before returning.
 */
#include "platform/gtk/PaintClip.h"

#include "platform/gtk/CairoFill.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

namespace
{
/// The context's clip as rectangles, or nullptr when it cannot tell. Destroy with
/// cairo_rectangle_list_destroy.
cairo_rectangle_list_t* CopyClip(const wxDC& dc)
{
    cairo_t* cairo = CairoContextOf(dc);
    if (cairo == nullptr)
        return nullptr;
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cairo);
    // A clip that rectangles cannot express comes back as a list with an error status, not as
    // null, and still has to be destroyed.
    if (clip->status != CAIRO_STATUS_SUCCESS)
    {
        cairo_rectangle_list_destroy(clip);
        return nullptr;
    }
    return clip;
}
} // namespace

ClipCover GetClipCover(const wxDC& dc, const wxRect& rect)
{
    cairo_rectangle_list_t* clip = CopyClip(dc);
    if (clip == nullptr)
        return ClipCover::Unknown;
    // The rectangles of a clip region do not overlap: their overlaps with the
    // rectangle add up to the part of it that is reached.
    const double left = rect.x;
    const double top = rect.y;
    const double right = left + rect.width;
    const double bottom = top + rect.height;
    double reached = 0.0;
    for (int i = 0; i < clip->num_rectangles; ++i)
    {
        const cairo_rectangle_t& piece = clip->rectangles[i];
        const double width = std::min(right, piece.x + piece.width) - std::max(left, piece.x);
        const double height = std::min(bottom, piece.y + piece.height) - std::max(top, piece.y);
        // A side without overlap comes out zero or negative. Both are tested because two negatives
        // would multiply to a positive area.
        if (width > 0.0 && height > 0.0)
            reached += width * height;
    }
    cairo_rectangle_list_destroy(clip);
    const double area = static_cast<double>(rect.width) * rect.height;
    // An empty rectangle ends here too, as None.
    if (reached <= 0.0)
        return ClipCover::None;
    // Clip rectangles lie on whole pixels: anything short of the area is a pixel or more missing.
    return reached >= area - 0.5 ? ClipCover::Whole : ClipCover::Part;
}

bool GetClipRectangles(const wxDC& dc, std::vector<wxRect>& rectangles)
{
    // Emptied first, so a false return leaves no old rectangles. True with an empty list means
    // that nothing is reached.
    rectangles.clear();
    cairo_rectangle_list_t* clip = CopyClip(dc);
    if (clip == nullptr)
        return false;
    for (int i = 0; i < clip->num_rectangles; ++i)
    {
        const cairo_rectangle_t& piece = clip->rectangles[i];
        // Rounded outwards so that no partly covered pixel is lost: x 2.5 with width 3 runs from 2
        // to 6.
        const int left = static_cast<int>(std::floor(piece.x));
        const int top = static_cast<int>(std::floor(piece.y));
        const int right = static_cast<int>(std::ceil(piece.x + piece.width));
        const int bottom = static_cast<int>(std::ceil(piece.y + piece.height));
        if (right > left && bottom > top)
            rectangles.emplace_back(left, top, right - left, bottom - top);
    }
    cairo_rectangle_list_destroy(clip);
    return true;
}

std::optional<wxRect> SingleClipRect(const wxDC& dc)
{
    cairo_rectangle_list_t* clip = CopyClip(dc);
    if (clip == nullptr)
        return std::nullopt;
    std::optional<wxRect> single;
    if (clip->num_rectangles == 1)
    {
        const cairo_rectangle_t& one = clip->rectangles[0];
        const wxRect rect(static_cast<int>(one.x), static_cast<int>(one.y), static_cast<int>(one.width),
                          static_cast<int>(one.height));
        // The casts drop fractions, so a piece off the pixel grid differs here: 2.5 became 2, and
        // nothing is returned.
        if (rect.x == one.x && rect.y == one.y && rect.width == one.width && rect.height == one.height)
            single = rect;
    }
    cairo_rectangle_list_destroy(clip);
    return single;
}
