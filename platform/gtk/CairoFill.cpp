/*
 * Fills a rectangle on the cairo context behind a wxDC: FillOnCairo fetches the context, sets the
 * source colour, then fills one path.
 */
#include "platform/gtk/CairoFill.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

cairo_t* CairoContextOf(const wxDC& dc)
{
    const wxGraphicsContext* context = dc.GetGraphicsContext();
    // The cast below holds only for the cairo renderer, whose native context is a cairo_t.
    if (context == nullptr || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t*>(const_cast<wxGraphicsContext*>(context)->GetNativeContext());
}

void SetSourceColour(cairo_t* cairo, const wxColour& colour)
{
    // Cairo takes channels from 0 to 1: 51 becomes 0.2.
    cairo_set_source_rgba(cairo, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
}

bool FillOnCairo(const wxDC& dc, const wxRect& rect, const wxColour& colour)
{
    cairo_t* cairo = CairoContextOf(dc);
    if (cairo == nullptr || !colour.IsOk())
        return false;
    // The wxDC draws nothing of a rectangle without width or height.
    if (rect.width == 0 || rect.height == 0)
        return true;
    SetSourceColour(cairo, colour);
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    // This also clears the path, so the next fill starts empty.
    cairo_fill(cairo);
    return true;
}
