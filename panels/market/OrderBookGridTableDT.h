#pragma once

#include <locale>

#include "panels/market/LadderGridTableDT.h"
#include "panels/market/core/OrderBookLadder.h"

/// The order-book ladder's grid table over its OrderBookLadder; the key is
/// "OB." + code + "." + board, or empty. The Bid and Offer cells take the
/// level's price colours. GUI thread only, as every grid table.
class OrderBookGridTableDT : public LadderGridTableDT
{
public:
    explicit OrderBookGridTableDT(const std::locale& numbers);

    OrderBookLadder& GetLadder() { return m_Ladder; }
    const OrderBookLadder& GetLadder() const { return m_Ladder; }

    /// The data cell behind a grid position as a double; unchanged for an
    /// empty position or a column above 5.
    void GetCellPrice(int row, int col, double* price) const { m_Ladder.GetCellPrice(row, col, price); }

private:
    OrderBookLadder& m_Ladder;
};
