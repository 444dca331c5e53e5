#pragma once

#include "ui/FlatTabArt.h"

/// The grey tab look of the default and dark skins: tabs and strip in one
/// base colour, the active tab in that colour made lighter. On a light base
/// it is wx's generic tab art; on a dark one, where the generic art's glossy
/// highlight leaves a white label nothing to stand out from, the tabs are
/// flat (FlatTabArt) with labels that read on them. GUI thread only.
class CustomAUITabArt : public FlatTabArt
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

    /// The generic art's tab on a light base, a flat one on a dark base.
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;
    /// True when the tabs are drawn flat: the base colour wants a white label.
    bool IsFlat() const;
};
