#include "ui/GridCellPainting.h"

#include <wx/dc.h>
#include <wx/grid.h>

#include "platform/gtk/CellTextLayout.h"

namespace GridCellPainting
{
wxPen OutlinePen()
{
    return wxPen(wxColour(255, 255, 255), 1, wxPENSTYLE_DOT);
}

bool HasFocus(const wxGrid& grid)
{
    const wxWindow* focus = wxWindow::FindFocus();
    for (; focus != nullptr; focus = focus->GetParent())
    {
        if (focus == &grid)
            return true;
    }
    return false;
}

void Fill(wxDC& dc, const wxRect& rect, const wxColour& back, const wxPen& border)
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    // A drawing context makes a native brush and pen of every one it is
    // given: neighbouring cells mostly share theirs, so only a change is set.
    const wxBrush& brush = dc.GetBrush();
    if (!brush.IsOk() || brush.GetStyle() != wxBRUSHSTYLE_SOLID || brush.GetColour() != back)
        dc.SetBrush(wxBrush(back, wxBRUSHSTYLE_SOLID));
    if (!dc.GetPen().IsOk() || dc.GetPen() != border)
        dc.SetPen(border);
    dc.DrawRectangle(rect);
}

void DrawOutline(const wxGrid& grid, wxDC& dc, const wxRect& rect, const wxPen& pen)
{
    dc.SetPen(pen);
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    // wxDC::DrawLine leaves out its last point: each line runs one pixel further.
    dc.DrawLine(rect.x, rect.y, right + 1, rect.y);
    dc.DrawLine(rect.x, bottom, right + 1, bottom);
    if (rect.x == 0)
        dc.DrawLine(0, rect.y, 0, bottom + 1);
    const int virtualWidth = grid.GetVirtualSize().x;
    const int end = rect.x + rect.width;
    if (end == virtualWidth || end == virtualWidth + 1)
        dc.DrawLine(right, rect.y, right, bottom + 1);
}

void DrawBackground(const wxGrid& grid, const wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                    bool selected, const wxPen& outline)
{
    Fill(dc, rect, attr.GetBackgroundColour(), *wxTRANSPARENT_PEN);
    if (selected && HasFocus(grid))
        DrawOutline(grid, dc, rect, outline);
}

wxRect Inner(const wxRect& rect)
{
    wxRect inner = rect;
    inner.Deflate(1);
    return inner;
}

void DrawText(const wxGrid& /*grid*/, const wxGridCellAttr& attr, wxDC& dc, const wxRect& inner,
              const wxString& text, CellTextCache* cache)
{
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE_VERTICAL;
    attr.GetAlignment(&horizontal, &vertical);
    const wxFont font = attr.GetFont();
    // Where the context draws through cairo, the text is laid out once, then
    // measured and drawn from that layout: text layout is most of what
    // painting a row costs, and the wxDC would lay it out three times.
    const CellTextLayout layout(dc, text, font, cache);
    if (!layout.IsOk())
    {
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(attr.GetTextColour());
        dc.SetTextBackground(attr.GetBackgroundColour());
        // The cells of a column share one font: setting it again would make
        // the drawing context build its native font anew for every cell.
        if (!dc.GetFont().IsSameAs(font))
            dc.SetFont(font);
    }
    const wxSize extent = layout.IsOk() ? layout.GetExtent() : dc.GetTextExtent(text);
    int x = inner.x;
    // Cut on the right, never on the left: the start of a long text is what reads.
    if (extent.x <= inner.width)
    {
        if (horizontal & wxALIGN_RIGHT)
            x = inner.GetRight() + 1 - extent.x;
        else if (horizontal & wxALIGN_CENTRE_HORIZONTAL)
            x = inner.x + (inner.width - extent.x) / 2;
    }
    int y = inner.y;
    if (vertical & wxALIGN_BOTTOM)
        y = inner.GetBottom() + 1 - extent.y;
    else if (vertical & wxALIGN_CENTRE_VERTICAL)
        y = inner.y + (inner.height - extent.y) / 2;
    // A text inside its rectangle needs no clipping, which costs a wxDC a
    // clip and its reset (with pen and brush made anew) per cell.
    const bool fits = extent.x <= inner.width && extent.y <= inner.height;
    if (layout.IsOk())
    {
        layout.Draw(x, y, attr.GetTextColour(), fits ? nullptr : &inner);
        return;
    }
    if (fits)
    {
        dc.DrawText(text, x, y);
        return;
    }
    wxDCClipper clip(dc, inner);
    dc.DrawText(text, x, y);
}
} // namespace GridCellPainting
