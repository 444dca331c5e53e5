#pragma once

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/grid.h>
#include <wx/pen.h>

/// The corner between the labels: a rounded box (radius 4) framed in the
/// border pen; its label is the toolkit's. GUI thread only.
class CustomCornerHeaderRenderer : public wxGridCornerHeaderRenderer
{
public:
    /// White text on (64,64,64), a black border, until SetColours.
    CustomCornerHeaderRenderer() = default;

    /// Also frames the corner in the text colour.
    void SetColours(const wxColour& background, const wxColour& text);
    const wxColour& GetBackgroundColour() const { return m_Background; }
    const wxColour& GetTextColour() const { return m_Text; }

    /// Draws the box and leaves the text colour set for the label.
    void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override;

private:
    wxColour m_Text{255, 255, 255};
    wxColour m_Background{64, 64, 64};
    wxPen m_BorderPen{wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID};
    wxBrush m_BackgroundBrush{m_Background, wxBRUSHSTYLE_SOLID};
};
