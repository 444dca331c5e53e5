#pragma once

#include <wx/colour.h>
#include <wx/pen.h>
#include <wx/string.h>

class CellTextCache;
class wxDC;
class wxGrid;
class wxGridCellAttr;
class wxRect;

/// Drawing steps the grid's cell renderers share. GUI thread only.
namespace GridCellPainting
{
/// The pen every cell renderer draws the selection outline with: white, 1 pixel, dotted.
wxPen OutlinePen();
/// Whether the keyboard focus is in `grid` (the grid or one of its windows).
bool HasFocus(const wxGrid& grid);
/// Fills `rect` with a solid `back`, its border drawn with `border` (transparent: none).
void Fill(wxDC& dc, const wxRect& rect, const wxColour& back, const wxPen& border);
/// The selected row's outline pieces of one cell: top and bottom edges, the
/// left edge of the first cell (x = 0) and the right edge of the cell that ends
/// the grid's virtual width (or one past it). Together they frame the row.
void DrawOutline(const wxGrid& grid, wxDC& dc, const wxRect& rect, const wxPen& pen);
/// The flat background: filled in the attribute's background colour, and the
/// outline when the cell is selected while the grid has the focus.
void DrawBackground(const wxGrid& grid, const wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                    bool selected, const wxPen& outline);
/// The cell's rectangle less one pixel on every side.
wxRect Inner(const wxRect& rect);
/// `text` into `inner` in the attribute's font, colour and alignment, drawn as
/// if unselected (selection never changes colours). A text wider than the
/// rectangle is left-aligned, so its beginning shows. With a `cache`, a text
/// drawn before in the same font is not shaped again.
void DrawText(const wxGrid& grid, const wxGridCellAttr& attr, wxDC& dc, const wxRect& inner,
              const wxString& text, CellTextCache* cache = nullptr);
/// A label's `text` as wxGrid::DrawTextRectangle draws it horizontally (the
/// same places, clipped to `rect`) in the context's font and `colour`. With a
/// `cache`, a one-line text drawn before in the same font is not shaped again.
void DrawLabelText(const wxGrid& grid, wxDC& dc, const wxString& text, const wxRect& rect, int horizontal,
                   int vertical, const wxColour& colour, CellTextCache* cache = nullptr);
/// What wxDC::DrawRectangle draws with a one-pixel solid pen in `frame`
/// with square corners and a solid brush in `back`, drawn as fills where
/// the colours are opaque.
void FillFramed(wxDC& dc, const wxRect& rect, const wxColour& back, const wxColour& frame);
} // namespace GridCellPainting
