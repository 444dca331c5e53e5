#pragma once

#include "ui/core/CustomGridFilter.h"

/// The ETF order list's filter on the order grid's order-type column: every
/// order but the underlying ones ("UNDERLYING" exactly), whatever its value.
/// A row that cannot be read, or lacks the column, passes nothing. Threads
/// as CustomGridFilter.
class ETFGridAllFilter : public CustomGridFilter
{
public:
    bool Match(const GridRowView& rows, int dataRow, int viewColumn) override;
    bool MatchRow(const GridRowView& rows, const DataRow& row, int dataRow, int viewColumn) override;
};
