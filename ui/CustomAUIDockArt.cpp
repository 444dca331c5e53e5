#include "ui/CustomAUIDockArt.h"

CustomAUIDockArt::CustomAUIDockArt() : CustomAUIDockArt(wxColour(128, 128, 128)) {}

CustomAUIDockArt::CustomAUIDockArt(const wxColour& base)
{
    m_baseColour = base;
    m_backgroundBrush = wxBrush(base, wxBRUSHSTYLE_SOLID);
}

CustomAUIDockArt::~CustomAUIDockArt() = default;

wxAuiDockArt* CustomAUIDockArt::Clone()
{
    return new CustomAUIDockArt(*this);
}

void CustomAUIDockArt::UpdateColoursFromSystem()
{
    // The default art would take the desktop's colours here; the skin's stay.
}
