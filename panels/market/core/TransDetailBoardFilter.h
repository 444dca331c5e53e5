#pragma once

#include "ui/core/CustomGridFilter.h"

/// The board filter of a stock's trade list, on its "Mkt" column: "All"
/// passes every trade, any other value only the trades whose cell text
/// equals it exactly ("RG", "NG", "TN"). A row or table that cannot be read,
/// and a row without that cell, pass only "All". Threads as CustomGridFilter.
class TransDetailBoardFilter : public CustomGridFilter
{
public:
    /// "RG".
    TransDetailBoardFilter();

    bool IsChanged() override { return IsTextChanged(); }
    bool Match(const GridRowView& rows, int dataRow, int viewColumn) override;
    bool MatchRow(const GridRowView& rows, const DataRow& row, int dataRow, int viewColumn) override;
    /// True for "All" on a column bound to a data column.
    bool KeepsEveryRow(const GridRowView& rows, int viewColumn) const override;
    void Apply() override { ApplyText(); }
};
