#include "ui/CustomRowHeaderRenderer.h"

#include <wx/dc.h>

#include "ui/GridCellPainting.h"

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
    GridCellPainting::DrawLabelText(grid, dc, value, rect, horizAlign, vertAlign, m_Text, m_Texts.get());
}
