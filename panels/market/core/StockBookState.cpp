#include "panels/market/core/StockBookState.h"

#include <charconv>

#include "panels/market/core/MarketKeys.h"

namespace
{
// A leading decimal number (after blanks, with a sign); 0 when there is none.
int StateLeadingDecimal(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

// The text after the next "[" from `from` up to the following "]"; `from`
// moves past it. Empty, and `from` at the end, when there is no "[".
std::string StateBracketField(std::string_view text, std::size_t& from)
{
    const std::size_t open = text.find('[', from);
    if (open == std::string_view::npos)
    {
        from = text.size();
        return {};
    }
    const std::size_t close = text.find(']', open + 1);
    const std::size_t end = close == std::string_view::npos ? text.size() : close;
    from = close == std::string_view::npos ? text.size() : close + 1;
    return std::string(text.substr(open + 1, end - open - 1));
}

void StateCodeAndBoard(std::string_view head, std::string& code, std::string& board)
{
    code = TextBefore(head, ".");
    board = TextAfter(head, ".");
}
} // namespace

int BoardToggleOfBoard(std::string_view board, bool negotiatedToggle)
{
    if (board.empty() || board == "RG")
        return 1;
    if (negotiatedToggle && board == "NG")
        return 2;
    return 3;
}

std::string BoardOfToggle(int toggle, bool negotiatedToggle)
{
    if (toggle == 2 && negotiatedToggle)
        return "NG";
    if (toggle == 3)
        return "TN";
    return "RG";
}

std::string FormatTradeBookState(const TradeBookState& state)
{
    std::string text = state.code;
    text += '.';
    text += state.board;
    text += '[';
    text += state.settings;
    text += ']';
    return text;
}

TradeBookState ParseTradeBookState(std::string_view text)
{
    TradeBookState state;
    StateCodeAndBoard(TextBefore(text, "["), state.code, state.board);
    std::size_t from = 0;
    state.settings = StateBracketField(text, from);
    return state;
}

std::string FormatCompleteBookState(const CompleteBookState& state)
{
    std::string text = state.code;
    text += '.';
    text += state.board;
    text += '{';
    text += std::to_string(state.outerPercent);
    text += ':';
    text += std::to_string(state.innerPercent);
    text += '}';
    for (const std::string* field :
         {&state.orderBookSettings, &state.tradeBookSettings, &state.summarySettings})
    {
        text += '[';
        text += *field;
        text += ']';
    }
    text += '[';
    text += std::to_string(state.splitFlag);
    text += ']';
    return text;
}

CompleteBookState ParseCompleteBookState(std::string_view text)
{
    CompleteBookState state;
    StateCodeAndBoard(TextBefore(text, "{"), state.code, state.board);
    std::size_t from = text.size();
    if (const std::size_t open = text.find('{'); open != std::string_view::npos)
    {
        const std::size_t close = text.find('}', open + 1);
        const std::string_view sashes =
            text.substr(open + 1, (close == std::string_view::npos ? text.size() : close) - open - 1);
        const std::string outer = TextBefore(sashes, ":");
        const std::string inner = TextAfter(sashes, ":");
        state.outerPercent = outer.empty() ? -1 : StateLeadingDecimal(outer);
        state.innerPercent = inner.empty() ? -1 : StateLeadingDecimal(inner);
        from = close == std::string_view::npos ? text.size() : close + 1;
    }
    state.orderBookSettings = StateBracketField(text, from);
    state.tradeBookSettings = StateBracketField(text, from);
    state.summarySettings = StateBracketField(text, from);
    state.splitFlag = StateLeadingDecimal(StateBracketField(text, from));
    return state;
}

int SashPercent(int position, int extent)
{
    if (extent <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(position) * 100 / extent);
}

int SashPositionOfPercent(int percent, int extent, int sashSize)
{
    if (percent < 1 || percent > 99)
        return -1;
    return static_cast<int>(static_cast<long long>(percent) * (extent + sashSize) / 100);
}
