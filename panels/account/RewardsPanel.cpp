/*
 * Gives the page and its two text lines the skin's colours, then repaints them together.
 */
#include "panels/account/RewardsPanel.h"

#include <wx/stattext.h>

#include "panels/account/PortfolioPageLook.h"

void RewardsPanel::ApplyTheme(const std::string& skin)
{
    PortfolioPageLook::Apply(*this, skin);
    PortfolioPageLook::Apply(*m_RewardsText, skin);
    PortfolioPageLook::Apply(*m_PaidText, skin);
    Refresh();
}
