/*
 * Draws a row label in two parts, the framed box and the text over it, leaving both to the shared
 * cell painting helpers.
 */
#include "ui/CustomRowHeaderRenderer.h"

#include <wx/dc.h>

#include "ui/GridCellPainting.h"

void CustomRowHeaderRenderer::SetColours(const wxColour& background, const wxColour& text)
{
    m_Background = background;
    m_Text = text;
}

void CustomRowHeaderRenderer::DrawBorder(const wxGrid& /*grid*/, wxDC& dc, wxRect& rect) const
{
    GridCellPainting::FillFramed(dc, rect, *wxBLACK, m_Border);
}

void CustomRowHeaderRenderer::DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value,
                                        const wxRect& rect, int horizAlign, int vertAlign,
                                        int /*textOrientation*/) const
{
    // An opaque mode left on the DC would paint a block behind the text.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Without a text cache set, the last argument is null.
    GridCellPainting::DrawLabelText(grid, dc, value, rect, horizAlign, vertAlign, m_Text, m_Texts.get());
}
