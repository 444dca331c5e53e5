/*
 * Draws a tab strip in three colours set once at construction: normal and active go to the base
 * art, and the strip colour is kept here for the background and for bottom tab bars.
 */
#include "ui/CustomAUIMaterialTabArt.h"

#include <wx/dc.h>

CustomAUIMaterialTabArt::CustomAUIMaterialTabArt(const wxColour& normal, const wxColour& active,
                                                 const wxColour& strip)
    : FlatTabArt(*wxWHITE), m_StripColour(strip)
{
    SetColour(normal);
    SetActiveColour(active);
}

CustomAUIMaterialTabArt::~CustomAUIMaterialTabArt() = default;

wxAuiTabArt* CustomAUIMaterialTabArt::Clone()
{
    return new CustomAUIMaterialTabArt(*this);
}

void CustomAUIMaterialTabArt::UpdateColoursFromSystem()
{
    // The generic art would take the desktop's colours here; the skin's stay.
}

void CustomAUIMaterialTabArt::DrawBackground(wxDC& dc, wxWindow* /*wnd*/, const wxRect& rect)
{
    const bool bottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
    // In a top bar 30 high, the strip fills rows 0 to 26 and the line rows 26 to 29, so no gap
    // shows between them.
    const wxRect strip(rect.x, rect.y, rect.width + 2, bottom ? rect.height : rect.height - 3);
    dc.GradientFillLinear(strip, m_StripColour, m_StripColour, wxSOUTH);

    dc.SetPen(m_borderPen);
    const int width = rect.GetWidth();
    if (bottom)
    {
        dc.SetBrush(wxBrush(m_StripColour));
        // Starting at -1 and 2 wider, the outline's left and right edges fall outside the bar.
        dc.DrawRectangle(-1, 0, width + 2, 4);
    }
    else
    {
        dc.SetBrush(m_baseColourBrush);
        dc.DrawRectangle(-1, rect.GetHeight() - 4, width + 2, 4);
    }
}

wxColour CustomAUIMaterialTabArt::BelowActiveTabColour() const
{
    return m_StripColour;
}
