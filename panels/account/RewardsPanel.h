#pragma once

#include <string>

#include "panels/account/RewardsPanelUI.h"

/// The "Rewards" page of the portfolio panel. No request brings the margin
/// rewards, so nothing fills its lines: it stays blank, in the skin's colours.
/// GUI thread only.
class RewardsPanel : public RewardsPanelUI
{
public:
    using RewardsPanelUI::RewardsPanelUI;

    virtual void ApplyTheme(const std::string& skin);
};
