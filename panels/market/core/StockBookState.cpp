#include "panels/market/core/StockBookState.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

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

// Appends each field in brackets, in order.
void AppendBracketFields(std::string& text, std::initializer_list<std::string_view> fields)
{
    for (const std::string_view field : fields)
    {
        text += '[';
        text += field;
        text += ']';
    }
}

void StateCodeAndBoard(std::string_view head, std::string& code, std::string& board)
{
    code = TextBefore(head, ".");
    board = StateBoard(TextAfter(head, "."));
}

// The head and sashes of code.board{P1:P2}...: code and board from the text
// before the first "{", the percentages between it and the next "}" (-1
// where a text is empty). Returns where the bracketed fields begin: after
// that "}", or the end when there is no "{".
std::size_t ParseHeadAndSashes(std::string_view text, std::string& code, std::string& board, int& outer,
                               int& inner)
{
    StateCodeAndBoard(TextBefore(text, "{"), code, board);
    const std::size_t open = text.find('{');
    if (open == std::string_view::npos)
        return text.size();
    const std::size_t close = text.find('}', open + 1);
    const std::string_view sashes =
        text.substr(open + 1, (close == std::string_view::npos ? text.size() : close) - open - 1);
    const std::string outerText = TextBefore(sashes, ":");
    const std::string innerText = TextAfter(sashes, ":");
    outer = outerText.empty() ? -1 : StateLeadingDecimal(outerText);
    inner = innerText.empty() ? -1 : StateLeadingDecimal(innerText);
    return close == std::string_view::npos ? text.size() : close + 1;
}

std::string FormatHeadAndSashes(const std::string& code, const std::string& board, int outer, int inner)
{
    std::string text = code;
    text += '.';
    text += board;
    text += '{';
    text += std::to_string(outer);
    text += ':';
    text += std::to_string(inner);
    text += '}';
    return text;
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

std::string StateBoard(std::string_view board)
{
    // A page written by hand or by another system may give a bare code: the
    // keys would end in "." and no topic of that name is ever sent.
    if (board == "TN" || board == "NG")
        return std::string(board);
    return "RG";
}

std::string FormatTradeBookState(const TradeBookState& state)
{
    std::string text = state.code;
    text += '.';
    text += state.board;
    AppendBracketFields(text, {state.settings});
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
    std::string text = FormatHeadAndSashes(state.code, state.board, state.outerPercent, state.innerPercent);
    AppendBracketFields(text, {state.orderBookSettings, state.tradeBookSettings, state.summarySettings,
                               std::to_string(state.splitFlag)});
    return text;
}

CompleteBookState ParseCompleteBookState(std::string_view text)
{
    CompleteBookState state;
    std::size_t from =
        ParseHeadAndSashes(text, state.code, state.board, state.outerPercent, state.innerPercent);
    state.orderBookSettings = StateBracketField(text, from);
    state.tradeBookSettings = StateBracketField(text, from);
    state.summarySettings = StateBracketField(text, from);
    state.splitFlag = StateLeadingDecimal(StateBracketField(text, from));
    return state;
}

std::string FormatTransactionDetailsState(const TransactionDetailsState& state)
{
    std::string text = FormatHeadAndSashes(state.code, state.board, state.outerPercent, state.innerPercent);
    AppendBracketFields(text, {state.tradeSettings, state.tradeBookSettings, state.summarySettings});
    return text;
}

TransactionDetailsState ParseTransactionDetailsState(std::string_view text)
{
    TransactionDetailsState state;
    std::size_t from =
        ParseHeadAndSashes(text, state.code, state.board, state.outerPercent, state.innerPercent);
    state.tradeSettings = StateBracketField(text, from);
    state.tradeBookSettings = StateBracketField(text, from);
    state.summarySettings = StateBracketField(text, from);
    return state;
}

int PositionSavedAs(int percent, int measure, int position)
{
    // The positions that measure as `percent` (whole percent, rounded down)
    // run from the first at or past percent% of the measure up to the one
    // before the first at or past (percent + 1)%.
    const auto first = [measure](int whole)
    {
        return static_cast<int>((static_cast<long long>(whole) * measure + 99) / 100);
    };
    const int lowest = first(percent);
    const int highest = std::max(lowest, first(percent + 1) - 1);
    return std::clamp(position, lowest, highest);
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
    // Of the extent and the sash, but where the save would read another
    // percentage back: a page saved unchanged is the same page.
    return PositionSavedAs(percent, extent,
                           static_cast<int>(static_cast<long long>(percent) * (extent + sashSize) / 100));
}

int PaneSashPercent(int position, int extent, int sashSize)
{
    // A splitter no larger than its sash has no pane to measure: 0, which a restore ignores.
    if (extent <= sashSize)
        return 0;
    return static_cast<int>(static_cast<long long>(position) * 100 / (extent - sashSize));
}

int PaneSashPosition(int percent, int extent, int sashSize)
{
    if (percent < 1 || percent > 99)
        return -1;
    return PositionSavedAs(percent, extent - sashSize,
                           static_cast<int>(static_cast<long long>(percent) * extent / 100));
}
