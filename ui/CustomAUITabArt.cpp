/*
 * Derives a whole tab look from one colour and picks between two drawing styles by how dark it is.
 * The label colour is judged once, on the lighter active fill, while the style is judged on the
 * base colour at each draw.
 */
#include "ui/CustomAUITabArt.h"

#include "ui/core/TabTextColour.h"

namespace
{
bool WantsBlackLabel(const wxColour& fill)
{
    return TabTextIsBlack(fill.Red(), fill.Green(), fill.Blue(), fill.Alpha());
}
} // namespace

CustomAUITabArt::CustomAUITabArt() : CustomAUITabArt(wxColour(128, 128, 128)) {}

CustomAUITabArt::CustomAUITabArt(const wxColour& colour)
    : FlatTabArt(WantsBlackLabel(colour.ChangeLightness(150)) ? *wxBLACK : *wxWHITE)
{
    // Lightness 150 goes halfway to white, so a base of 128 gives an active tab of about 191 per
    // channel.
    SetColour(colour);
    SetActiveColour(colour.ChangeLightness(150));
}

CustomAUITabArt::~CustomAUITabArt() = default;

wxAuiTabArt* CustomAUITabArt::Clone()
{
    return new CustomAUITabArt(*this);
}

void CustomAUITabArt::UpdateColoursFromSystem()
{
    // The generic art would take the desktop's colours here; the skin's stay.
}

bool CustomAUITabArt::IsFlat() const
{
    return !WantsBlackLabel(m_baseColour);
}

// The light case names the generic art directly, which skips FlatTabArt's own drawing.
void CustomAUITabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                              int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    if (IsFlat())
        FlatTabArt::DrawTab(dc, wnd, page, inRect, closeButtonState, outTabRect, outButtonRect, xExtent);
    else
        wxAuiGenericTabArt::DrawTab(dc, wnd, page, inRect, closeButtonState, outTabRect, outButtonRect,
                                    xExtent);
}
