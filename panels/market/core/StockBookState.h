#pragma once

#include <string>
#include <string_view>

// The saved state texts of the trade-book, complete-book and transaction-details
// panels, and their sash arithmetic. A state text begins with code + "."
// + board; a bare "ABCD.RG" (as the quote board opens a panel with) is a
// valid state. Pure functions; any thread.

/// The board toggle a board text presses: "RG" or empty 1, "NG" 2 (only
/// where the bar offers it; otherwise 3), anything else 3 ("TN").
int BoardToggleOfBoard(std::string_view board, bool negotiatedToggle);
/// The board a toggle index stands for: 2 "NG" (where offered), 3 "TN", else "RG".
std::string BoardOfToggle(int toggle, bool negotiatedToggle);
/// The board a saved state's board text names: "RG", "TN" and "NG" as they
/// are; an empty or unknown text "RG", the toggle the window then shows
/// pressed, so that a restored window subscribes what it shows.
std::string StateBoard(std::string_view board);

/// Code + "." + board + "[" + the trade book grid's settings + "]". Every
/// parse below reads the board through StateBoard.
struct TradeBookState
{
    std::string code;
    std::string board;
    std::string settings;
};
std::string FormatTradeBookState(const TradeBookState& state);
/// The head is the text before the first "[", the settings what follows up to the next "]".
TradeBookState ParseTradeBookState(std::string_view text);

/// Code + "." + board + "{" P1 ":" P2 "}" + "[" order book "]" + "[" trade
/// book "]" + "[" stock summary "]" + "[" split flag "]". P1 and P2 are the
/// outer and inner sash positions in whole percent of their splitter's extent.
struct CompleteBookState
{
    std::string code;
    std::string board;
    int outerPercent = -1; ///< -1: not given
    int innerPercent = -1;
    std::string orderBookSettings;
    std::string tradeBookSettings;
    std::string summarySettings;
    int splitFlag = 0; ///< as read; only 0 and 1 are applied
};
std::string FormatCompleteBookState(const CompleteBookState& state);
CompleteBookState ParseCompleteBookState(std::string_view text);

/// A sash's place in whole percent of its splitter's extent; 0 while the
/// splitter has no extent (before its first layout), which a restore ignores.
int SashPercent(int position, int extent);
/// Where a saved percentage puts the sash: percent x (extent + sash size) /
/// 100, moved to the nearest position SashPercent reads back as that
/// percentage where it would read another (a small pane); -1 (leave the
/// sash) for a percentage outside 1 to 99.
int SashPositionOfPercent(int percent, int extent, int sashSize);
/// Of the positions a save measuring `measure` pixels reads back as
/// `percent` (position x 100 / measure, rounded down), the one nearest
/// `position`; the lowest where none reads back so (a measure under 100).
int PositionSavedAs(int percent, int measure, int position);

/// Code + "." + board + "{" p1 ":" p2 "}" + "[" trade list "]" + "[" trade
/// book "]" + "[" stock summary "]" (the transaction details). p1 and p2 are
/// the outer and inner sash positions in whole percent of their splitter's
/// extent less its sash. A missing percentage reads as -1; missing
/// settings as empty.
struct TransactionDetailsState
{
    std::string code;
    std::string board = "RG";
    int outerPercent = -1;
    int innerPercent = -1;
    std::string tradeSettings;
    std::string tradeBookSettings;
    std::string summarySettings;
};
std::string FormatTransactionDetailsState(const TransactionDetailsState& state);
TransactionDetailsState ParseTransactionDetailsState(std::string_view text);
/// The transaction details' sash place: position x 100 / (extent - sash
/// size); 0 while the extent does not exceed the sash, which a restore ignores.
int PaneSashPercent(int position, int extent, int sashSize);
/// Where its saved percentage puts that sash: percent x extent / 100, moved
/// to the nearest position PaneSashPercent reads back as that percentage
/// (PositionSavedAs of the extent less the sash); -1 (leave the sash) for a
/// percentage outside 1 to 99.
int PaneSashPosition(int percent, int extent, int sashSize);
