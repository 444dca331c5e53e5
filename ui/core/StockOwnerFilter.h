/*
 * Declares a one-column text filter that derives from CustomGridFilter directly, not from
 * StockFilter: its text and change state come from that base, while the matching is forwarded to
 * StockFilter's static functions.
 */
#pragma once

#include <string_view>

#include "ui/core/CustomGridFilter.h"

/// The stock filter of the stock-ownership page: the same test as StockFilter.
class StockOwnerFilter : public CustomGridFilter
{
public:
    bool IsChanged() override { return IsTextChanged(); }
    bool Match(const GridRowView& rows, int dataRow, int viewColumn) override;
    bool MatchRow(const GridRowView& rows, const DataRow& row, int dataRow, int viewColumn) override;
    bool TestsCellText() const override { return true; }
    bool MatchText(std::string_view text) override;
    bool KeepsEveryRow(const GridRowView& rows, int viewColumn) const override;
    void Apply() override { ApplyText(); }
};
