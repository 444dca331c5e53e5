/*
 * Paints the grid's corner box with a pen and brush kept between repaints.
 */
#include "ui/CustomCornerHeaderRenderer.h"

#include <wx/dc.h>

void CustomCornerHeaderRenderer::SetColours(const wxColour& background, const wxColour& text)
{
    m_Background = background;
    m_Text = text;
    // Brush and pen hold their own colour, so without rebuilding them DrawBorder would go on
    // painting the old ones.
    m_BackgroundBrush = wxBrush(background, wxBRUSHSTYLE_SOLID);
    m_BorderPen = wxPen(text, 1, wxPENSTYLE_SOLID);
}

void CustomCornerHeaderRenderer::DrawBorder(const wxGrid& /*grid*/, wxDC& dc, wxRect& rect) const
{
    dc.SetPen(m_BorderPen);
    dc.SetBrush(m_BackgroundBrush);
    dc.DrawRoundedRectangle(rect, 4);
    dc.SetTextForeground(m_Text);
}
