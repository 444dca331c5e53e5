#include "panels/account/PortfolioPageLook.h"

#include <wx/window.h>

#include "panels/account/core/PortfolioHeader.h"

void PortfolioPageLook::Apply(wxWindow& window, const std::string& skin)
{
    const PortfolioLook look = PortfolioLookOf(skin);
    window.SetBackgroundColour(Colour(look.background));
    window.SetForegroundColour(Colour(look.foreground));
}
