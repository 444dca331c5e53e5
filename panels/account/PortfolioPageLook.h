#pragma once

#include <string>

#include <wx/colour.h>

class UltimateGrid;
class wxWindow;

/// The colours the portfolio panel and its pages take from a skin
/// (PortfolioLookOf). GUI thread only.
namespace PortfolioPageLook
{
/// A colour in the wx long form 0x00BBGGRR.
inline wxColour Colour(int bgr)
{
    return wxColour(static_cast<unsigned long>(bgr));
}
/// The skin's background and foreground on `window`.
void Apply(wxWindow& window, const std::string& skin);
/// A grid page: the skin's colours on `page` and the skin on its grid, then a repaint.
void ApplyToGridPage(wxWindow& page, UltimateGrid& grid, const std::string& skin);
} // namespace PortfolioPageLook
