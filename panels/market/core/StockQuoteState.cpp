/*
 * Converts the board's saved state to one bracketed text and back, and maps board numbers and menu
 * choices to the values the panel acts on. The parser cuts one group at a time off the front and
 * stops as soon as nothing remains. Nothing is escaped, so a state reads back unchanged only while
 * no bracketed group contains "]" and the board field contains no "[".
 */
#include "panels/market/core/StockQuoteState.h"

#include <fmt/format.h>

namespace
{
/// The text before the first `c`: the whole text when it does not occur.
std::string_view Before(std::string_view text, char c)
{
    const std::size_t at = text.find(c);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

/// The text after the first `c`: empty when it does not occur.
std::string_view After(std::string_view text, char c)
{
    const std::size_t at = text.find(c);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

/// A bracketed group: the text after the first "[", before the first "]" that follows.
std::string_view Group(std::string_view text)
{
    return Before(After(text, '['), ']');
}
} // namespace

std::string FormatStockQuoteState(const StockQuoteState& state)
{
    std::string text = "[";
    text += state.gridSettings;
    text += "]";
    text += state.board;
    // The order must stay that of ParseStockQuoteState, which knows the groups by position alone.
    for (const std::string* group : {&state.sector, &state.subSector, &state.index, &state.notations})
    {
        text += "[";
        text += *group;
        text += "]";
    }
    return text;
}

StockQuoteState ParseStockQuoteState(std::string_view text)
{
    StockQuoteState state;
    if (text.size() <= 2)
        return state;
    state.gridSettings = Group(text);
    std::string_view rest = After(text, ']');
    if (rest.empty())
        return state;
    // For "[g]2[S][U][I][N]" the rest is now "2[S][U][I][N]", so the board is "2". With nothing
    // before the "[" the board becomes empty instead of keeping its default, and
    // StockQuoteBoardNumber reads that as 1.
    state.board = Before(rest, '[');
    rest = After(rest, '[');
    if (rest.empty())
        return state;
    // The sector's "[" went with the step above, so only its "]" is sought. The later groups still
    // have their "[" and go through Group.
    state.sector = Before(rest, ']');
    rest = After(rest, ']');
    if (rest.empty())
        return state;
    state.subSector = Group(rest);
    rest = After(rest, ']');
    if (rest.empty())
        return state;
    state.index = Group(rest);
    rest = After(rest, ']');
    if (rest.empty())
        return state;
    state.notations = Group(rest);
    return state;
}

int StockQuoteBoardNumber(std::string_view field)
{
    int number = 0;
    std::size_t digits = 0;
    // Saved numbers are small; a long run of digits stops before it overflows.
    while (digits < field.size() && digits < 6 && field[digits] >= '0' && field[digits] <= '9')
        number = number * 10 + (field[digits++] - '0');
    // The digit count tells "0", which selects All, from a field without digits, since both leave
    // the number at 0. "2x" gives 2 and "1234567" gives 123456. Numbers above 3 are returned as
    // they are; StockQuoteBoardFilterValue then has no value for them.
    return digits == 0 ? 1 : number;
}

std::optional<std::string> StockQuoteBoardFilterValue(int index)
{
    switch (index)
    {
    case 0:
        // Must match the pass-all word of StockQuoteBoardFilter exactly; "ALL" would be compared
        // with the cells as a board name.
        return "All";
    case 1:
        return "RG";
    case 2:
        return "NG";
    case 3:
        return "TN";
    default:
        return std::nullopt;
    }
}

std::optional<StockQuoteMenuTarget> StockQuoteMenuTargetOf(StockQuoteMenuItem item, const std::string& code,
                                                           const std::string& board)
{
    if (code.empty() || board.empty())
        return std::nullopt;
    std::string param = code;
    param += '.';
    param += board;
    // For code "ABCD" on "NG" the order book and complete book both give Advertisement with
    // "ABCD.NG", while the trade book keeps its own opener on every board.
    const bool negotiated = board == "NG";
    switch (item)
    {
    case StockQuoteMenuItem::OrderBook:
        return StockQuoteMenuTarget{
            negotiated ? StockQuoteOpener::Advertisement : StockQuoteOpener::OrderBook, param};
    case StockQuoteMenuItem::TradeBook:
        return StockQuoteMenuTarget{StockQuoteOpener::TradeBook, param};
    case StockQuoteMenuItem::CompleteBook:
        return StockQuoteMenuTarget{
            negotiated ? StockQuoteOpener::Advertisement : StockQuoteOpener::CompleteBook, param};
    }
    // Reached only by an item value outside the enumerators.
    return std::nullopt;
}

std::string StockQuoteExportName(int year, int month, int day)
{
    // The zero padding makes names sort by date: 2024, 3, 5 gives "StockQuote_2024_03_05.xlsx".
    return fmt::format("StockQuote_{:04d}_{:02d}_{:02d}.xlsx", year, month, day);
}
