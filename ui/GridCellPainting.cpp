#include "ui/GridCellPainting.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/grid.h>

#include "platform/gtk/CairoFill.h"
#include "platform/gtk/CellTextCache.h"
#include "platform/gtk/CellTextLayout.h"
#include "ui/CustomGrid.h"
#include "ui/core/CellTextFit.h"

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
    // Every cell of a repaint is filled: without a border, the context's
    // cairo does it without the wxDC's brush, pen and path.
    if (border.IsOk() && border.GetStyle() == wxPENSTYLE_TRANSPARENT && FillOnCairo(dc, rect, back))
        return;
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

DrawnGridText Describe(DrawnGridText::Part part, const wxDC& dc, int row, int col, const wxRect& box,
                       const FittedDraw& draw, const wxString& whole)
{
    const auto device = [&dc](const wxRect& rect)
    {
        return wxRect(dc.LogicalToDeviceX(rect.x), dc.LogicalToDeviceY(rect.y), rect.width, rect.height);
    };
    DrawnGridText result;
    result.part = part;
    result.window = dc.GetWindow();
    result.row = row;
    result.col = col;
    result.box = device(box);
    result.drawn = device(draw.drawn);
    result.text = draw.shown;
    result.whole = whole;
    return result;
}

FittedDraw DrawFittedText(wxDC& dc, const wxRect& inner, const wxString& text, const wxFont& font,
                          const wxColour& colour, int horizontal, int vertical, CellTextCache* cache)
{
    // Where the context draws through cairo, the text is laid out once, then
    // measured and drawn from that layout: text layout is most of what
    // painting a row costs, and the wxDC would lay it out three times.
    const CellTextLayout layout(dc, text, font, cache);
    const bool laidOut = layout.IsOk();
    if (!laidOut)
    {
        // Drawn now: over the fills a batch has taken so far.
        if (cache != nullptr)
            cache->FlushFills(CairoContextOf(dc));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(colour);
        // The cells of a column share one font: setting it again would make
        // the drawing context build its native font anew for every cell.
        if (!dc.GetFont().IsSameAs(font))
            dc.SetFont(font);
    }
    const wxSize extent = laidOut ? layout.GetExtent() : dc.GetTextExtent(text);
    // Places and draws a text `size` wide and high, laid out in `laid` (or
    // through the wxDC); returns where it went.
    const auto place = [&](const CellTextLayout& laid, const wxString& shown, const wxSize& size)
    {
        int x = inner.x;
        if (size.x <= inner.width)
        {
            if (horizontal & wxALIGN_RIGHT)
                x = inner.GetRight() + 1 - size.x;
            else if (horizontal & wxALIGN_CENTRE_HORIZONTAL)
                x = inner.x + (inner.width - size.x) / 2;
        }
        int y = inner.y;
        if (vertical & wxALIGN_BOTTOM)
            y = inner.GetBottom() + 1 - size.y;
        else if (vertical & wxALIGN_CENTRE_VERTICAL)
            y = inner.y + (inner.height - size.y) / 2;
        // A text inside its rectangle needs no clipping, which costs a wxDC a
        // clip and its reset (with pen and brush made anew) per cell.
        const bool fits = size.x <= inner.width && size.y <= inner.height;
        if (laid.IsOk())
            laid.Draw(x, y, colour, fits ? nullptr : &inner);
        else if (fits)
            dc.DrawText(shown, x, y);
        else
        {
            wxDCClipper clip(dc, inner);
            dc.DrawText(shown, x, y);
        }
        return wxRect(wxPoint(x, y), size);
    };
    if (extent.x <= inner.width)
        return {place(layout, text, extent), text, extent.x};
    // Too wide: a figure cut at a group boundary would still look whole, a
    // text cut mid-letter reads as another word.
    const auto measure = [&](const wxString& part)
    {
        if (!laidOut)
            return dc.GetTextExtent(part).x;
        const CellTextLayout measured(dc, part, font, cache);
        return measured.GetExtent().x;
    };
    const FittedText fitted = FitTextToRoom(text, extent.x, inner.width, measure);
    const CellTextLayout shown(dc, fitted.text, font, cache);
    const wxSize shownExtent = laidOut ? shown.GetExtent() : dc.GetTextExtent(fitted.text);
    return {place(shown, fitted.text, shownExtent), fitted.text, extent.x};
}

void DrawText(wxGrid& grid, const wxGridCellAttr& attr, wxDC& dc, const wxRect& inner, const wxString& text,
              CellTextCache* cache, int row, int col)
{
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE_VERTICAL;
    attr.GetAlignment(&horizontal, &vertical);
    // A figure in a cell the view's edge cuts, drawn in the whole cell, would
    // lose its end digits ("549.744.64" of 549.744.642.400): it is fitted into
    // the part in sight, whole there or marked. The grid repaints its cells
    // whole when it scrolls sideways, so no part drawn for another view stays.
    wxRect room = inner;
    if (dc.GetWindow() == grid.GetGridWindow() && ShowsOnlyWhole(text))
    {
        const int left = grid.CalcUnscrolledPosition(wxPoint(0, 0)).x;
        const int right = left + grid.GetGridWindow()->GetClientSize().x - 1;
        if ((inner.x < left || inner.GetRight() > right) && inner.x <= right && inner.GetRight() >= left)
        {
            room.x = std::max(inner.x, left);
            room.SetRight(std::min(inner.GetRight(), right));
        }
    }
    const FittedDraw draw =
        DrawFittedText(dc, room, text, attr.GetFont(), attr.GetTextColour(), horizontal, vertical, cache);
    CustomGrid* owner = col >= 0 ? CustomGrid::Of(grid) : nullptr;
    if (owner == nullptr)
        return;
    // A column fitted to its page keeps its figures' width: the widest in sight is noted.
    if ((owner->FitToPage || owner->WidenForFigures) && ShowsOnlyWhole(text))
        owner->NoteFigureWidth(col, draw.width + kFigureInsets);
    if (owner->HasTextProbe())
        owner->NoteDrawnText(Describe(DrawnGridText::Part::Cell, dc, row, col, inner, draw, text));
}

void DrawLabelText(const wxGrid& grid, wxDC& dc, const wxString& text, const wxRect& rect, int horizontal,
                   int vertical, const wxColour& colour, CellTextCache* cache, int markWidth)
{
    // The grid's own drawing measures a label twice and draws it from a
    // third layout, each shaped anew: for a row of column labels that cost
    // as much as the cells below them. One line in the alignments the grid
    // places exactly as below takes one (kept) layout; anything else is left
    // to the grid.
    const bool oneLine = text.find('\n') == wxString::npos;
    const bool known =
        (horizontal == wxALIGN_LEFT || horizontal == wxALIGN_RIGHT || horizontal == wxALIGN_CENTRE) &&
        (vertical == wxALIGN_TOP || vertical == wxALIGN_BOTTOM || vertical == wxALIGN_CENTRE);
    if (text.empty() || !oneLine || !known)
    {
        dc.SetTextForeground(colour);
        grid.DrawTextRectangle(dc, text, rect, horizontal, vertical, wxHORIZONTAL);
        return;
    }
    const CellTextLayout layout(dc, text, dc.GetFont(), cache);
    if (!layout.IsOk())
    {
        dc.SetTextForeground(colour);
        grid.DrawTextRectangle(dc, text, rect, horizontal, vertical, wxHORIZONTAL);
        return;
    }
    const wxSize extent = layout.GetExtent();
    const auto place = [&](const CellTextLayout& laid, const wxSize& size, int align)
    {
        int y = rect.y + 1;
        if (vertical == wxALIGN_BOTTOM)
            y = rect.y + (rect.height - size.y - 1);
        else if (vertical == wxALIGN_CENTRE)
            y = rect.y + (rect.height - size.y) / 2;
        int x = rect.x + 1;
        if (align == wxALIGN_RIGHT)
            x = rect.x + (rect.width - size.x - 1);
        else if (align == wxALIGN_CENTRE)
            x = rect.x + (rect.width - size.x) / 2;
        laid.Draw(x, y, colour, &rect);
        return wxRect(wxPoint(x, y), size);
    };
    // The grid's own drawing puts a label one pixel inside each side.
    const int room = rect.width - 2;
    FittedDraw draw{wxRect(), text, extent.x};
    if (extent.x <= room)
    {
        draw.drawn = place(layout, extent, horizontal);
    }
    else
    {
        // Centred and clipped, a long label lost both its ends ("ecial
        // Notatio"): its start shows, then an ellipsis clear of the sort mark.
        const wxFont font = dc.GetFont();
        const auto measure = [&](const wxString& part)
        {
            const CellTextLayout measured(dc, part, font, cache);
            return measured.GetExtent().x;
        };
        draw.shown = FitTextToRoom(text, extent.x, std::max(0, room - markWidth), measure).text;
        const CellTextLayout shown(dc, draw.shown, font, cache);
        draw.drawn = place(shown, shown.GetExtent(), wxALIGN_LEFT);
    }
    if (const CustomGrid* owner = CustomGrid::Of(grid); owner != nullptr && owner->HasTextProbe())
        owner->NoteDrawnText(Describe(DrawnGridText::Part::Label, dc, -1, -1, rect, draw, text));
}

void FillFramed(wxDC& dc, const wxRect& rect, const wxColour& back, const wxColour& frame)
{
    // A stroked rectangle is cut into trapezoids on the client for every
    // label drawn; two filled rectangles are not. Only opaque colours give
    // the same pixels both ways, and only a rectangle with an inside.
    constexpr unsigned char Opaque = wxALPHA_OPAQUE;
    if (rect.width < 3 || rect.height < 3 || back.Alpha() != Opaque || frame.Alpha() != Opaque)
    {
        wxPen pen(frame, 1, wxPENSTYLE_SOLID);
        pen.SetJoin(wxJOIN_MITER);
        Fill(dc, rect, back, pen);
        return;
    }
    Fill(dc, rect, frame, *wxTRANSPARENT_PEN);
    if (back != frame)
        Fill(dc, Inner(rect), back, *wxTRANSPARENT_PEN);
}
} // namespace GridCellPainting
