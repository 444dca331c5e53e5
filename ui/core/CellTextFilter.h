#pragma once

#include <string_view>

#include "ui/core/CustomGridFilter.h"

/// A filter that tests the text of the cell its column shows against its
/// value through two rules: `passes` for one cell and `passesAll` for a
/// value that lets every cell through, so a rebuild need not ask per row.
/// The rules are plain functions, tested without a table.
///
/// Match is false when the view has no table, the row is missing or the
/// column shows no data column. Threads as CustomGridFilter.
class CellTextFilter : public CustomGridFilter
{
public:
    /// Whether a row whose cell reads `cell` passes `value`.
    using CellRule = bool (*)(std::string_view value, std::string_view cell);
    /// Whether `value` passes every cell.
    using EveryCellRule = bool (*)(std::string_view value);

    CellTextFilter(CellRule passes, EveryCellRule passesAll) : m_Passes(passes), m_PassesAll(passesAll) {}

    bool IsChanged() override { return IsTextChanged(); }
    bool Match(const GridRowView& rows, int dataRow, int viewColumn) override;
    bool MatchRow(const GridRowView& rows, const DataRow& row, int dataRow, int viewColumn) override;
    bool TestsCellText() const override { return true; }
    bool MatchText(std::string_view text) override;
    /// True for a value that passes every cell, on a column bound to data.
    bool KeepsEveryRow(const GridRowView& rows, int viewColumn) const override;
    void Apply() override { ApplyText(); }

private:
    CellRule m_Passes;
    EveryCellRule m_PassesAll;
};
