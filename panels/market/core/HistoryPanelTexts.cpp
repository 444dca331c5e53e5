/*
 * Formats and parses the state texts of the history windows and builds their export file and sheet
 * names. FormatPriceHistoryState and ParsePriceHistoryState are a pair: four fields joined by dots
 * come back as the same four, provided that none of them holds a dot itself.
 */
#include "panels/market/core/HistoryPanelTexts.h"

#include <array>

#include <fmt/format.h>

namespace
{
/// The longest sheet name a workbook accepts.
constexpr std::size_t kSheetNameLimit = 31;
} // namespace

std::string HistoryPanelTexts::FormatPriceHistoryState(const PriceHistoryState& state)
{
    return state.stock + "." + state.board + "." + state.start + "." + state.end;
}

HistoryPanelTexts::PriceHistoryState HistoryPanelTexts::ParsePriceHistoryState(std::string_view text)
{
    std::array<std::string, 4> pieces;
    std::size_t piece = 0;
    std::size_t start = 0;
    // The start may equal the text's size, so that "ABCD." still gives an empty second piece. A
    // fifth piece is never read, because the array is full after four.
    while (piece < pieces.size() && start <= text.size())
    {
        const std::size_t dot = text.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
        pieces[piece++] = std::string(text.substr(start, end - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return PriceHistoryState{pieces[0], pieces[1], pieces[2], pieces[3]};
}

HistoryPanelTexts::CodeBoard HistoryPanelTexts::ParseCodeBoard(std::string_view text)
{
    // Split at the first dot alone, so "ABCD.RG.X" gives the board "RG.X".
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return CodeBoard{std::string(text), {}};
    return CodeBoard{std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

std::string HistoryPanelTexts::PriceHistoryExportName(int year, int month, int day)
{
    return fmt::format("PriceHistory_{:04}_{:02}_{:02}.xlsx", year, month, day);
}

std::string HistoryPanelTexts::StockSummaryExportName(std::string_view code)
{
    return fmt::format("{}_Stock_Summary.xlsx", code);
}

std::string HistoryPanelTexts::StockSummarySheetName(std::string_view code, int startYear, int startMonth,
                                                     int startDay, int endYear, int endMonth, int endDay)
{
    const std::string dates = fmt::format("_{:04}{:02}{:02}-{:04}{:02}{:02}", startYear, startMonth, startDay,
                                          endYear, endMonth, endDay);
    // With four-digit years the dates take 18 characters, which leaves 13 for the code. The size
    // test keeps the unsigned subtraction from wrapping should the dates alone fill the limit.
    const std::size_t room = dates.size() < kSheetNameLimit ? kSheetNameLimit - dates.size() : 0;
    return std::string(code.substr(0, room)) + dates;
}
