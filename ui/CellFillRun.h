#pragma once

#include <optional>

#include <wx/colour.h>
#include <wx/gdicmn.h>

class CellTextCache;
class wxDC;
class wxGrid;

/// Fills one grid's flat cell backgrounds a row run at a time: most rows are
/// one colour, and each fill costs the drawing context a path, a source and
/// a round to the toolkit whatever its size.
///
/// The grid draws the exposed cells of a repaint from its last one back, so
/// in a row from the right: the first cell drawn of a row fills its colour
/// from the row's start to its own right edge, and each next cell to its
/// left in that colour finds itself filled. That holds only where every
/// pixel of that span is drawn afterwards by cells of this repaint, so only
/// in the grid's own cell window repainting one clip rectangle (all cells
/// meeting it are drawn); elsewhere each cell fills itself. A cell of
/// another colour fills itself over the run. GUI thread only.
class CellFillRun
{
public:
    /// Fills `rect`, the cell of `grid` being drawn on `dc`, in `colour`
    /// (possibly with the cells left of it), unless it was filled so already.
    /// The fill goes into `batch` where a batch taking fills is open on `dc`'s
    /// context (CellTextCache::GatherFill).
    void Fill(const wxGrid& grid, wxDC& dc, const wxRect& rect, const wxColour& colour,
              CellTextCache* batch = nullptr);

    /// Where a run may start in `grid`'s cell window painted through `dc`:
    /// the left of the clip when that is one rectangle, right of the frozen
    /// cells' overlay; nothing when the clip is not one rectangle.
    static std::optional<int> RunLeft(const wxGrid& grid, const wxDC& dc);

private:
    const wxDC* m_Dc = nullptr;
    const void* m_Context = nullptr; // the context's native one: a new paint may reuse the wxDC's address
    wxRect m_Last;                   // the cell last filled or found filled
    int m_Start = 0;                 // the run filled from here to m_Last's right edge, in m_Last's row
    wxColour m_Colour;
};
