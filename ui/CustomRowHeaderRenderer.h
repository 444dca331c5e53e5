#pragma once

#include <memory>
#include <utility>

#include <wx/colour.h>
#include <wx/grid.h>

class CellTextCache;

/// Row labels: a black box with a black border and the label text. Grids hide
/// their row labels, so this draws only where a grid shows them. GUI thread only.
class CustomRowHeaderRenderer : public wxGridRowHeaderRenderer
{
public:
    /// White text on (64,64,64) until SetColours.
    CustomRowHeaderRenderer() = default;

    void SetColours(const wxColour& background, const wxColour& text);
    /// Keeps the labels' shaped texts there from one repaint to the next (may be shared).
    void SetTextCache(std::shared_ptr<CellTextCache> texts) { m_Texts = std::move(texts); }
    const wxColour& GetBackgroundColour() const { return m_Background; }
    const wxColour& GetTextColour() const { return m_Text; }

    void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override;
    void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizAlign,
                   int vertAlign, int textOrientation) const override;

private:
    std::shared_ptr<CellTextCache> m_Texts;
    wxColour m_Text{255, 255, 255};
    wxColour m_Background{64, 64, 64};
    wxColour m_Border{0, 0, 0};
};
