#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The stock quote board's saved state: "[" grid settings "]" board number
/// "[" sector "]" "[" sub-sector "]" "[" index "]" "[" notations "]". The
/// trading-board picker is not saved. Pure functions.
struct StockQuoteState
{
    std::string gridSettings;
    std::string board = "1"; ///< the board toggle as saved (0 All, 1 RG, 2 NG, 3 TN)
    std::string sector = "ALL SECTORS";
    std::string subSector = "ALL SUBSECTORS";
    std::string index = "ALL";
    std::string notations = "ALL";
};

/// The state text of `state`.
std::string FormatStockQuoteState(const StockQuoteState& state);
/// Takes a state text apart left to right; groups it does not reach keep
/// their defaults, groups it reaches are taken as they are (empty included).
/// A text of 2 characters or fewer gives the defaults.
StockQuoteState ParseStockQuoteState(std::string_view text);
/// The board number a saved board field selects: its leading decimal digits;
/// 1 (the regular board) for a field that does not begin with a digit.
int StockQuoteBoardNumber(std::string_view field);
/// The board filter's value for a toggle index: "All", "RG", "NG", "TN";
/// none outside 0 to 3.
std::optional<std::string> StockQuoteBoardFilterValue(int index);

/// The windows the board's context menu opens.
enum class StockQuoteMenuItem
{
    OrderBook,    ///< "Order Book"
    TradeBook,    ///< "Trade Book"
    CompleteBook, ///< "Complete Book"
};
enum class StockQuoteOpener
{
    OrderBook,
    TradeBook,
    CompleteBook,
    Advertisement,
};
struct StockQuoteMenuTarget
{
    StockQuoteOpener opener;
    std::string param; ///< code + "." + board
    bool operator==(const StockQuoteMenuTarget&) const = default;
};
/// What `item` opens for a row of `code` on `board`: a negotiated-board row
/// ("NG" exactly) opens its advertisements for the order and complete book;
/// none when the code or the board is empty.
std::optional<StockQuoteMenuTarget> StockQuoteMenuTargetOf(StockQuoteMenuItem item, const std::string& code,
                                                           const std::string& board);

/// "StockQuote_YYYY_MM_DD.xlsx" for a local date (month 1 to 12).
std::string StockQuoteExportName(int year, int month, int day);
