#pragma once

#include "ui/FlatTabArt.h"

/// The tab look of the "Material" skin: inactive tabs in the normal colour,
/// the active tab filled with the active colour and white text, the strip
/// behind the tabs in a third colour (the flat tabs of FlatTabArt).
/// GUI thread only.
class CustomAUIMaterialTabArt : public FlatTabArt
{
public:
    CustomAUIMaterialTabArt(const wxColour& normal, const wxColour& active, const wxColour& strip);
    ~CustomAUIMaterialTabArt() override;

    /// A copy of this art, strip colour included.
    wxAuiTabArt* Clone() override;
    /// Keeps the skin's colours when the desktop theme changes.
    void UpdateColoursFromSystem() override;

    /// The strip in the strip colour over a base line in the normal colour.
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;

    const wxColour& GetStripColour() const { return m_StripColour; }

protected:
    /// A tab bar at the bottom shows the strip under its active tab.
    wxColour BelowActiveTabColour() const override;

private:
    wxColour m_StripColour;
};
