#pragma once

#include <span>

class GridRowView;
class CustomGridFilter;

/// Which of the board's six filters sits on a column.
enum class StockQuoteFilterSlot
{
    None,
    Board,      ///< "Mkt": the board toggles
    Notations,  ///< "Special Notations"
    Sector,     ///< "Sector"
    SubSector,  ///< "Subsector"
    Index,      ///< "Index"
    TradeBoard, ///< "Board": the trading-board picker
};

/// How a column starts out.
enum class StockQuoteColumnShown
{
    Yes,
    HiddenByPanel, ///< added visible; the panel hides it once after building the grid
    No,            ///< added invisible; the column chooser can show it
};

/// One column of the stock quote board, as it is declared. Colours are 0x00BBGGRR.
struct StockQuoteColumnEntry
{
    const char* label;
    int dataColumn; ///< a QuoteColumn position; -1 for the row number
    int width;
    bool rightAligned;
    int textColour;
    bool ascending; ///< direction of the first sort by this column
    bool keepZero;  ///< rows with a zero or empty value stay while sorted by it
    int decimals;   ///< of float and double cells; -1 where the column has none
    bool sum;       ///< feeds the summary row
    StockQuoteFilterSlot filter;
    StockQuoteColumnShown shown;
};

/// The board's 41 columns in view order.
std::span<const StockQuoteColumnEntry> StockQuoteColumnEntrys();

/// The six filters the columns carry, owned by the panel.
struct StockQuoteFilterSet
{
    CustomGridFilter* tradeBoard = nullptr;
    CustomGridFilter* board = nullptr;
    CustomGridFilter* sector = nullptr;
    CustomGridFilter* subSector = nullptr;
    CustomGridFilter* index = nullptr;
    CustomGridFilter* notations = nullptr;
};

/// Adds the 41 columns to `rows`: vertically centred, black background,
/// sortable, zeros shown as numbers; each filter slot gets its filter from `filters`.
void DeclareStockQuoteColumns(GridRowView& rows, const StockQuoteFilterSet& filters);

/// View columns the panel names.
namespace StockQuoteViewColumn
{
constexpr int Code = 1;
constexpr int Market = 3;
constexpr int SubSector = 38;
constexpr int FrozenCount = 5; ///< "No." to "Special Notations"
} // namespace StockQuoteViewColumn
