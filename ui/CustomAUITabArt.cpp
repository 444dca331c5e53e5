#include "ui/CustomAUITabArt.h"

CustomAUITabArt::CustomAUITabArt() : CustomAUITabArt(wxColour(128, 128, 128)) {}

CustomAUITabArt::CustomAUITabArt(const wxColour& colour)
{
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
