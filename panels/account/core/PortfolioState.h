#pragma once

#include <string>

/// The portfolio panel's saved state: "account[portfolio settings][cash
/// settings]", the two settings texts those of the "Portfolio" and the
/// "Cash Detail" grids.
struct PortfolioState
{
    std::string account;
    /// Empty: that grid keeps its settings.
    std::string portfolioSettings;
    std::string cashSettings;

    bool operator==(const PortfolioState&) const = default;
};

/// The account before the first "["; the portfolio settings between that
/// "[" and the "]" after it; the cash settings between the next "[" after
/// that "]" and the "]" after it. A part that is missing is empty.
PortfolioState ReadPortfolioState(const std::string& text);

/// The account, then the two settings in brackets when the grids are there.
std::string WritePortfolioState(const PortfolioState& state, bool withGrids);
