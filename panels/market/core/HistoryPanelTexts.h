#pragma once

#include <string>
#include <string_view>

/// The saved state texts, export files and sheet names of the price-history
/// and date-range summary windows. Pure functions; any thread.
namespace HistoryPanelTexts
{
/// stock + "." + board + "." + start + "." + end (dates YYYYMMDD).
struct PriceHistoryState
{
    std::string stock;
    std::string board;
    std::string start;
    std::string end;
};
std::string FormatPriceHistoryState(const PriceHistoryState& state);
/// The first four pieces between "."; missing pieces are empty, further ones ignored.
PriceHistoryState ParsePriceHistoryState(std::string_view text);

/// Code and board of "ABCD.RG": the text before the first "." and after it
/// (the whole text and "" without one).
struct CodeBoard
{
    std::string code;
    std::string board;
};
CodeBoard ParseCodeBoard(std::string_view text);

/// "PriceHistory_YYYY_MM_DD.xlsx".
std::string PriceHistoryExportName(int year, int month, int day);
/// "<code>_Stock_Summary.xlsx".
std::string StockSummaryExportName(std::string_view code);
/// "<code>_YYYYMMDD-YYYYMMDD": the format's 31 characters hold the two
/// dates whole, so a longer code is cut to fit.
std::string StockSummarySheetName(std::string_view code, int startYear, int startMonth, int startDay,
                                  int endYear, int endMonth, int endDay);
} // namespace HistoryPanelTexts
