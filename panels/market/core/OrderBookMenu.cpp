/*
 * Turns a right click on the ladder into a cell, and that cell into the key of the order queue
 * behind it. LadderCellAtClick supplies the cell that OrderQueueParamAt takes, and both answer
 * nothing when there is no usable position or price.
 */
#include "panels/market/core/OrderBookMenu.h"

#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/OrderBookLadder.h"

std::optional<LadderMenuCell> LadderCellAtClick(int x, int y, int scrollX, int scrollY, int rowLabelWidth,
                                                int colLabelHeight, const std::function<int(int)>& colAt,
                                                const std::function<int(int)>& rowAt)
{
    const int col = colAt(x + scrollX - rowLabelWidth);
    const int row = rowAt(y + scrollY - colLabelHeight);
    if (col < OrderBookLadder::kBidFrequencyColumn || col > OrderBookLadder::kOfferFrequencyColumn || row < 0)
        return std::nullopt;
    return LadderMenuCell{row, col, col <= OrderBookLadder::kBidColumn};
}

std::optional<std::string> OrderQueueParamAt(std::string_view key, const OrderBookLadder& ladder,
                                             const LadderMenuCell& cell)
{
    double price = 0;
    // Whichever of a side's three columns was clicked, the price comes from that side's price
    // column: a click on column 0 reads column 2.
    ladder.GetCellPrice(cell.row, cell.bidSide ? OrderBookLadder::kBidColumn : OrderBookLadder::kOfferColumn,
                        &price);
    // Still 0 when GetCellPrice found an empty position; written this way round, the test turns
    // away a NaN too.
    if (!(price > 0))
        return std::nullopt;
    return OrderQueueKey(CodeOfKey(key), BoardOfKey(key), cell.bidSide ? "B" : "O", price);
}
