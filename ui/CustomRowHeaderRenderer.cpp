#include "ui/CustomRowHeaderRenderer.h"

#include <wx/dc.h>

void CustomRowHeaderRenderer::SetColours(const wxColour& background, const wxColour& text)
{
    m_Background = background;
    m_Text = text;
    m_BackgroundBrush = wxBrush(background, wxBRUSHSTYLE_SOLID);
}

void CustomRowHeaderRenderer::DrawBorder(const wxGrid& /*grid*/, wxDC& dc, wxRect& rect) const
{
    dc.SetPen(m_BorderPen);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(rect);
}

void CustomRowHeaderRenderer::DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value,
                                        const wxRect& rect, int horizAlign, int vertAlign,
                                        int /*textOrientation*/) const
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(m_Text);
    grid.DrawTextRectangle(dc, value, rect, horizAlign, vertAlign, wxHORIZONTAL);
}
