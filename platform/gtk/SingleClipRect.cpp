/*
 * Reads the clip straight from the cairo context behind a wxDC and answers it only when it is one
 * rectangle with whole-number edges.
 */
#include "platform/gtk/SingleClipRect.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

std::optional<wxRect> SingleClipRect(wxDC& dc)
{
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (context == nullptr || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return std::nullopt;
    auto* cairo = static_cast<cairo_t*>(context->GetNativeContext());
    if (cairo == nullptr)
        return std::nullopt;
    // In user space, which the context's logical coordinates are; a clip
    // that is no list of rectangles reports an error status.
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cairo);
    std::optional<wxRect> clip;
    if (list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1)
    {
        const cairo_rectangle_t& one = list->rectangles[0];
        const wxRect rect(static_cast<int>(one.x), static_cast<int>(one.y), static_cast<int>(one.width),
                          static_cast<int>(one.height));
        // The casts drop fractions, and comparing back finds them: an x of 10.5 becomes 10,
        // differs, and leaves the answer empty.
        if (rect.x == one.x && rect.y == one.y && rect.width == one.width && rect.height == one.height)
            clip = rect;
    }
    // cairo hands over a list even with an error status, so it is freed whatever the test found.
    cairo_rectangle_list_destroy(list);
    return clip;
}
