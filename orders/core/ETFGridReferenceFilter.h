#pragma once

#include "ui/core/CustomGridFilter.h"

/// A filter on an ETF order grid's reference column: the orders whose
/// parent is the order the value names, its text equal byte for byte; an
/// empty value passes nothing. A row that cannot be read, or lacks the
/// column, passes nothing. Threads as CustomGridFilter.
class ETFGridReferenceFilter : public CustomGridFilter
{
public:
    bool IsChanged() override { return IsTextChanged(); }
    bool Match(const GridRowView& rows, int dataRow, int viewColumn) override;
    bool MatchRow(const GridRowView& rows, const DataRow& row, int dataRow, int viewColumn) override;
    void Apply() override { ApplyText(); }
};

/// The batch grid's: the BATCH orders of the PRIMARY order clicked.
class ETFGridBatchFilter final : public ETFGridReferenceFilter
{
};

/// The underlying grid's: the UNDERLYING orders of the BATCH order clicked.
class ETFGridUnderlyingFilter final : public ETFGridReferenceFilter
{
};
