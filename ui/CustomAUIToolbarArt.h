#pragma once

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/brush.h>
#include <wx/pen.h>

/// The toolbar look of the skins: a gradient background from the base
/// colour, rounded tool buttons filled by state, white labels. Geometry and
/// every element not drawn here are wx's generic toolbar art. GUI thread only.
class CustomAUIToolbarArt : public wxAuiGenericToolBarArt
{
public:
    /// Base (128,128,128), highlight (64,64,64), dark press on.
    CustomAUIToolbarArt();
    /// With dark press on, hovered, pressed and checked tools take the
    /// pressed brush instead of the highlight brush.
    CustomAUIToolbarArt(const wxColour& base, const wxColour& highlight, bool darkPress);
    ~CustomAUIToolbarArt() override;

    /// A new art with the default colours, not a copy: the toolbar's owner
    /// applies its skin again after cloning.
    wxAuiToolBarArt* Clone() override;
    /// Keeps the skin's colours when the desktop theme changes.
    void UpdateColoursFromSystem() override;

    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawLabel(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override;

    const wxColour& GetBaseColour() const { return m_baseColour; }
    const wxColour& GetHighlightColour() const { return m_highlightColour; }
    bool IsDarkPress() const { return m_DarkPress; }

    /// The text colour of disabled tools: (153,153,153).
    static wxColour DisabledTextColour();
    /// The corner radius of tool backgrounds.
    static constexpr double CornerRadius = 4.0;

private:
    bool m_DarkPress;
    wxPen m_HighlightPen;
    wxBrush m_HighlightBrush;
    wxBrush m_PressedBrush;
    wxBrush m_NormalBrush;
};
