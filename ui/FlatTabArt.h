#pragma once

#include <wx/aui/auibook.h>
#include <wx/aui/tabart.h>

/// Flat tabs: the active tab filled with the active colour, the others with
/// the base colour, each label in one colour that reads on its fill; the
/// geometry, measuring, bitmaps, close buttons and focus rectangle are those
/// of wx's generic tab art, whose glossy highlight they leave out. The base
/// of the skins' tab arts. GUI thread only.
class FlatTabArt : public wxAuiGenericTabArt
{
public:
    /// `activeLabel`: the active tab's label colour.
    explicit FlatTabArt(const wxColour& activeLabel);
    ~FlatTabArt() override;

    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;

    /// The fill of the active tab (the active colour) or of the others (the base colour).
    wxColour TabColour(bool active) const;
    /// The label colour on that fill: the active label as constructed; on the
    /// others black or white, whichever reads on the base colour.
    wxColour LabelColour(bool active) const;

protected:
    /// The line under the active tab of a bar at the bottom: the base colour.
    virtual wxColour BelowActiveTabColour() const;

private:
    wxColour m_ActiveLabel;
};
