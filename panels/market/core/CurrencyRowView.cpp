#include "panels/market/core/CurrencyRowView.h"

#include "engine/stream/MarketColumns.h"

CurrencyRowView::CurrencyRowView(int reserve) : TextFilterRowView("IDR", reserve) {}

void CurrencyRowView::SetBase(const std::string& base)
{
    // The column moves first: a rebuild that sees the new base then already
    // reads the matching rate, should it sort by it.
    if (base == "IDR")
        SetColumnDataIndex(LastColumn, CurrencyColumn::LastIdr);
    else if (base == "USD")
        SetColumnDataIndex(LastColumn, CurrencyColumn::LastUsd);
    SetFilterText(base);
}

bool CurrencyRowView::RowPassesFilters(int /*dataRow*/, const DataRow& row)
{
    std::string base;
    row.GetString(CurrencyColumn::Base, base);
    return base == FilterTextInRebuild();
}
