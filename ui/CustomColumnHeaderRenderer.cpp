/*
 * Paints a column label in two steps that share the colours held here: DrawBorder fills the whole
 * box, then DrawLabel puts the text and any sort triangle over it, so the fill has to come first.
 * SetColours only stores; the grid needs a repaint to show them.
 */
#include "ui/CustomColumnHeaderRenderer.h"

#include <wx/dc.h>

#include "ui/GridCellPainting.h"

CustomColumnHeaderRenderer::CustomColumnHeaderRenderer(int sortMark) : m_SortMark(sortMark) {}

void CustomColumnHeaderRenderer::SetColours(const wxColour& background, const wxColour& text)
{
    m_Background = background;
    m_Text = text;
}

void CustomColumnHeaderRenderer::DrawBorder(const wxGrid& /*grid*/, wxDC& dc, wxRect& rect) const
{
    GridCellPainting::FillFramed(dc, rect, m_Background, m_Border);
}

void CustomColumnHeaderRenderer::DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value,
                                           const wxRect& rect, int horizAlign, int vertAlign,
                                           int /*textOrientation*/) const
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Tested against both constants because Descending is 0: a plain non-zero test would drop its
    // triangle and draw one for None.
    const bool marked = m_SortMark == Ascending || m_SortMark == Descending;
    // The mark's 10 pixels from the right edge, and a pixel between it and a cut label.
    constexpr int kMarkWidth = 11;
    GridCellPainting::DrawLabelText(grid, dc, value, rect, horizAlign, vertAlign, m_Text, m_Texts.get(),
                                    marked ? kMarkWidth : 0);
    if (!marked)
        return;

    const int right = rect.x + rect.width;
    const int top = rect.y + 2;
    // For a rect at x 0, 100 wide, the base runs from x 90 to 96 and the tip sits at 93, five
    // pixels above or below it.
    wxPoint mark[3];
    if (m_SortMark == Ascending)
    {
        mark[0] = wxPoint(right - 7, top);
        mark[1] = wxPoint(right - 4, top + 5);
        mark[2] = wxPoint(right - 10, top + 5);
    }
    else
    {
        mark[0] = wxPoint(right - 10, top);
        mark[1] = wxPoint(right - 4, top);
        mark[2] = wxPoint(right - 7, top + 5);
    }
    dc.SetPen(m_MarkPen);
    dc.SetBrush(m_MarkBrush);
    dc.DrawPolygon(3, mark, 0, 0, wxWINDING_RULE);
}
