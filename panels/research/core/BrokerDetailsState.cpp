/*
 * Splits the panel's saved text into its parts and joins them again. Parse walks from left to
 * right and returns early with what it has when a brace is missing; Compose writes the same
 * layout, so a change to one needs the other.
 */
#include "panels/research/core/BrokerDetailsState.h"

#include <charconv>

namespace
{
/// The text inside the first "[...]" at or after `from`; `from` moves past it.
std::string_view DetailsBracketed(std::string_view text, std::size_t& from)
{
    const std::size_t open = text.find('[', from);
    if (open == std::string_view::npos)
    {
        from = text.size();
        return {};
    }
    const std::size_t close = text.find(']', open + 1);
    from = close == std::string_view::npos ? text.size() : close + 1;
    return text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
}
} // namespace

BrokerDetailsState BrokerDetailsState::Parse(std::string_view text)
{
    BrokerDetailsState state;
    const std::size_t open = text.find('{');
    state.broker = text.substr(0, open);
    if (open == std::string_view::npos)
        return state;
    const std::size_t close = text.find('}', open + 1);
    const std::string_view sash =
        text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    int position = 0;
    // The number must fill the braces: "120" gives 120, while "120px" or nothing leaves the sash
    // unset. Compose writes an unset sash as 0, which reads back as 0 and no longer as none.
    const auto [end, error] = std::from_chars(sash.data(), sash.data() + sash.size(), position);
    if (error == std::errc() && end == sash.data() + sash.size())
        state.sash = position;
    if (close == std::string_view::npos)
        return state;
    // The first call moves `from` past the left grid's bracket, so the order of these two calls
    // matters.
    std::size_t from = close + 1;
    state.left = DetailsBracketed(text, from);
    state.right = DetailsBracketed(text, from);
    return state;
}

std::string BrokerDetailsState::Compose() const
{
    return broker + "{" + std::to_string(sash.value_or(0)) + "}[" + left + "][" + right + "]";
}
