/*
 * Creates the ladder's row view, hands it to the base table and keeps a typed reference to it.
 */
#include "panels/market/OrderBookGridTableDT.h"

#include <memory>

OrderBookGridTableDT::OrderBookGridTableDT(const std::locale& numbers)
    : LadderGridTableDT(numbers, std::make_unique<OrderBookLadder>()),
      m_Ladder(static_cast<OrderBookLadder&>(GetRowView()))
{
}
