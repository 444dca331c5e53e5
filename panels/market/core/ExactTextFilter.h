#pragma once

#include <string>

#include "ui/core/CustomGridFilter.h"

/// A filter on one text column: "All" passes every row, any other value only
/// the rows whose cell text equals it exactly (no trimming, case counts). A
/// row or table that cannot be read, and a row without that cell, pass only
/// "All". Threads as CustomGridFilter.
class ExactTextFilter : public CustomGridFilter
{
public:
    /// The value that passes every row.
    static constexpr const char* Every = "All";

    /// Starts with `initial` as its value.
    explicit ExactTextFilter(const std::string& initial);

    bool IsChanged() override { return IsTextChanged(); }
    bool Match(const GridRowView& rows, int dataRow, int viewColumn) override;
    bool MatchRow(const GridRowView& rows, const DataRow& row, int dataRow, int viewColumn) override;
    /// True for "All" on a column bound to a data column.
    bool KeepsEveryRow(const GridRowView& rows, int viewColumn) const override;
    void Apply() override { ApplyText(); }
};
