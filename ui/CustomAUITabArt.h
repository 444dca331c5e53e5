#pragma once

#include <wx/aui/tabart.h>

/// The flat grey tab look of the default skin: tabs and strip in one base
/// colour, the active tab in that colour made lighter. Everything else is
/// wx's generic tab art. GUI thread only.
class CustomAUITabArt : public wxAuiGenericTabArt
{
public:
    /// Base colour (128,128,128).
    CustomAUITabArt();
    /// Base colour `colour`; the active tab in it at lightness 150.
    explicit CustomAUITabArt(const wxColour& colour);
    ~CustomAUITabArt() override;

    /// A copy of this art, colours included.
    wxAuiTabArt* Clone() override;
    /// Keeps the skin's colours when the desktop theme changes.
    void UpdateColoursFromSystem() override;
};
