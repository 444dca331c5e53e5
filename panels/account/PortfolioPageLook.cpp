/*
 * Turns a skin name into window colours through PortfolioLookOf; ApplyToGridPage builds on Apply
 * and themes the grid as well.
 */
#include "panels/account/PortfolioPageLook.h"

#include <wx/window.h>

#include "panels/account/core/PortfolioHeader.h"
#include "ui/UltimateGrid.h"

void PortfolioPageLook::Apply(wxWindow& window, const std::string& skin)
{
    const PortfolioLook look = PortfolioLookOf(skin);
    window.SetBackgroundColour(Colour(look.background));
    window.SetForegroundColour(Colour(look.foreground));
}

void PortfolioPageLook::ApplyToGridPage(wxWindow& page, UltimateGrid& grid, const std::string& skin)
{
    Apply(page, skin);
    grid.ApplyTheme(skin);
    // Apply does not repaint, so its callers refresh once all colours are set.
    page.Refresh();
}
