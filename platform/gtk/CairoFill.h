#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

typedef struct _cairo cairo_t;

/// The cairo context `dc` draws through, or nullptr when it draws otherwise.
cairo_t* CairoContextOf(const wxDC& dc);

/// Makes `colour` (with its alpha) `cairo`'s source, as the wxDC's own drawing does.
void SetSourceColour(cairo_t* cairo, const wxColour& colour);

/// Fills `rect` (logical coordinates) in `colour` straight on `dc`'s cairo
/// context: what wxDC::DrawRectangle with a transparent pen and that
/// colour's solid brush draws, without the native brush, pen, graphics path
/// and bounding box the wxDC makes for each fill. False, with nothing drawn,
/// when `dc` does not draw through cairo.
bool FillOnCairo(const wxDC& dc, const wxRect& rect, const wxColour& colour);
