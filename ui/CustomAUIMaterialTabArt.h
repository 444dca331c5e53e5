#pragma once

#include <wx/aui/auibook.h>
#include <wx/aui/tabart.h>

/// The tab look of the "Material" skin: inactive tabs in the normal colour,
/// the active tab filled with the active colour and white text, the strip
/// behind the tabs in a third colour. Geometry, measuring, bitmaps, close
/// buttons and the focus rectangle are those of wx's generic tab art.
/// GUI thread only.
class CustomAUIMaterialTabArt : public wxAuiGenericTabArt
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
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;

    const wxColour& GetStripColour() const { return m_StripColour; }

private:
    wxColour m_StripColour;
};
