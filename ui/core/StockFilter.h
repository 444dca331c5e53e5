#pragma once

#include <string_view>

#include "ui/core/CustomGridFilter.h"

/// Keeps the rows whose cell contains the filter text, ignoring letter case
/// (the stock column of the corporate-action pages). An empty text keeps every row.
class StockFilter : public CustomGridFilter
{
public:
    bool IsChanged() override { return IsTextChanged(); }
    bool Match(const GridRowView& rows, int dataRow, int viewColumn) override;
    bool MatchRow(const GridRowView& rows, const DataRow& row, int dataRow, int viewColumn) override;
    bool TestsCellText() const override { return true; }
    bool MatchText(std::string_view text) override;
    bool KeepsEveryRow(const GridRowView& rows, int viewColumn) const override
    {
        return KeepsEveryRow(rows, viewColumn, GetRebuildText());
    }
    void Apply() override { ApplyText(); }

    /// The test itself, shared with StockOwnerFilter: false for a row or
    /// column the view cannot read; true for an empty `text`; otherwise
    /// whether the cell's text contains `text`, both lower-cased byte by byte
    /// (compared in place: no lowered copies).
    static bool CellContains(const GridRowView& rows, int dataRow, int viewColumn, std::string_view text);
    /// Whether `text` contains `part`, both lower-cased byte by byte.
    static bool ContainsText(std::string_view text, std::string_view part);
    /// CellContains for a row in hand (under its table's lock).
    static bool RowCellContains(const GridRowView& rows, const DataRow& row, int viewColumn,
                                std::string_view text);
    /// Whether CellContains with `text` holds for every row of the view's
    /// table: an empty text on a column bound to a data column.
    static bool KeepsEveryRow(const GridRowView& rows, int viewColumn, std::string_view text);
};
