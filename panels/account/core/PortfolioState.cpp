#include "panels/account/core/PortfolioState.h"

namespace
{
/// The text between the first "[" at or after `from` and the "]" after it;
/// `from` moves past that "]" (to the end when there is none).
std::string Bracketed(const std::string& text, std::size_t& from)
{
    const std::size_t open = text.find('[', from);
    if (open == std::string::npos)
    {
        from = text.size();
        return std::string();
    }
    const std::size_t close = text.find(']', open + 1);
    from = close == std::string::npos ? text.size() : close + 1;
    return text.substr(open + 1, (close == std::string::npos ? text.size() : close) - open - 1);
}
} // namespace

PortfolioState ReadPortfolioState(const std::string& text)
{
    PortfolioState state;
    std::size_t from = 0;
    state.account = text.substr(0, text.find('['));
    state.portfolioSettings = Bracketed(text, from);
    state.cashSettings = Bracketed(text, from);
    return state;
}

std::string WritePortfolioState(const PortfolioState& state, bool withGrids)
{
    if (!withGrids)
        return state.account;
    return state.account + "[" + state.portfolioSettings + "][" + state.cashSettings + "]";
}
