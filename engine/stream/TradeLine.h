#pragma once

#include <optional>

class DataRow;
struct TradeRecordView;

/// Writes one trade into a line of the running trade or of a stock's time
/// and sales (the same columns, TradeLineColumn): every cell from the trade
/// time to the stock type, with the colours of a trade line. The line number
/// and the strike-through of the code are the caller's. A broker without a
/// colour (none: not listed) shows the column's colour. Table lock held.
void FillTradeLine(DataRow& row, const TradeRecordView& trade, const std::optional<int>& buyerColour,
                   const std::optional<int>& sellerColour);
