/*
 * Picks a background and text colour by skin name and sets both on the one window given; callers
 * repaint it themselves.
 */
#include "panels/research/FinancePanelColours.h"

#include <wx/intl.h>
#include <wx/window.h>

void SetFinanceColours(wxWindow& window, const std::string& skin)
{
    // Without a loaded translation _() returns the name itself, so plain "Material" matches.
    if (skin == _("Material"))
    {
        window.SetBackgroundColour(wxColour(0, 0, 0));
        window.SetForegroundColour(wxColour(255, 255, 255));
    }
    else if (skin == _("Dark"))
    {
        window.SetBackgroundColour(wxColour(0, 0, 0));
        window.SetForegroundColour(wxColour(240, 240, 240));
    }
    else
    {
        window.SetBackgroundColour(wxColour(16, 16, 16));
        window.SetForegroundColour(wxColour(192, 192, 192));
    }
}
