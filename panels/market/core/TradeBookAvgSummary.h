#pragma once

#include "ui/core/CustomGridSummary.h"

/// The trade book's Price summary: the average price of the shown rows,
/// weighted by their volume.
///
/// Price (data column 0) and volume (data column 1) are read as floats, as
/// the stream writes them, and summed in double: volume x 100 shares and
/// price x volume x 100. A row that lacks a cell counts it as 0. Nothing is
/// written when no row is shown or the shown volumes do not add up above 0,
/// so the summary bar then keeps showing nothing new. Runs on the grid's
/// worker under the table's lock, as every custom summary.
class TradeBookAvgSummary : public CustomGridSummary
{
public:
    void Compute(GridRowView& rows, int column) override;
};
