#pragma once

#include <wx/colour.h>
#include <wx/pen.h>
#include <wx/string.h>

#include "ui/DrawnGridText.h"

class CellTextCache;
class wxDC;
class wxGrid;
class wxGridCellAttr;
class wxFont;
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
/// What a figure's column needs beside the figure: the cell's inset of a
/// pixel each side and one more, as a best fit measures it.
constexpr int kFigureInsets = 3;
/// What DrawFittedText drew.
struct FittedDraw
{
    /// Where the text shown went (logical pixels).
    wxRect drawn;
    /// The text shown: the whole one, or what of it fits (FitTextToRoom).
    wxString shown;
    /// The whole text's width.
    int width = 0;
};
/// `text` into `inner` in `font` and `colour`, aligned as the grid aligns a
/// cell's text; a text too wide for `inner` shows what FitTextToRoom leaves
/// of it instead, never a cut figure. With a `cache`, a text drawn before
/// in the same font is not shaped again.
FittedDraw DrawFittedText(wxDC& dc, const wxRect& inner, const wxString& text, const wxFont& font,
                          const wxColour& colour, int horizontal, int vertical, CellTextCache* cache);
/// `draw`, of a text in `box` (logical pixels of `dc`) meant to show
/// `whole`, as a grid's text probe is told it: in the window's pixels.
DrawnGridText Describe(DrawnGridText::Part part, const wxDC& dc, int row, int col, const wxRect& box,
                       const FittedDraw& draw, const wxString& whole);
/// `text` into `inner` in the attribute's font, colour and alignment, drawn as
/// if unselected (selection never changes colours). A text wider than the
/// rectangle never shows cut: a figure shows its overflow mark, any other
/// text its start and an ellipsis (FitTextToRoom), in the cell's alignment.
/// With a `cache`, a text drawn before in the same font is not shaped again.
/// In a CustomGrid, the cell (`row`, `col`) tells the grid its figure's
/// width (NoteFigureWidth) and the grid's text probe what it drew.
void DrawText(wxGrid& grid, const wxGridCellAttr& attr, wxDC& dc, const wxRect& inner, const wxString& text,
              CellTextCache* cache = nullptr, int row = -1, int col = -1);
/// A label's `text` as wxGrid::DrawTextRectangle draws it horizontally (the
/// same places, clipped to `rect`) in the context's font and `colour`. A
/// label too wide for `rect` shows its start and an ellipsis, left-aligned,
/// clear of the `markWidth` pixels at the right where a sort mark goes.
/// With a `cache`, a one-line text drawn before in the same font is not
/// shaped again.
void DrawLabelText(const wxGrid& grid, wxDC& dc, const wxString& text, const wxRect& rect, int horizontal,
                   int vertical, const wxColour& colour, CellTextCache* cache = nullptr, int markWidth = 0);
/// What wxDC::DrawRectangle draws with a one-pixel solid pen in `frame`
/// with square corners and a solid brush in `back`, drawn as fills where
/// the colours are opaque.
void FillFramed(wxDC& dc, const wxRect& rect, const wxColour& back, const wxColour& frame);
} // namespace GridCellPainting
