/*
 * Passes the filter's own rebuild text to StockFilter's static tests, so a change to those tests
 * changes this filter too.
 */
#include "ui/core/StockOwnerFilter.h"

#include "ui/core/StockFilter.h"

bool StockOwnerFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    return StockFilter::CellContains(rows, dataRow, viewColumn, GetRebuildText());
}

bool StockOwnerFilter::MatchRow(const GridRowView& rows, const DataRow& row, int /*dataRow*/, int viewColumn)
{
    // Takes no lock itself; the caller must already hold the table's.
    return StockFilter::RowCellContains(rows, row, viewColumn, GetRebuildText());
}

bool StockOwnerFilter::KeepsEveryRow(const GridRowView& rows, int viewColumn) const
{
    return StockFilter::KeepsEveryRow(rows, viewColumn, GetRebuildText());
}

bool StockOwnerFilter::MatchText(std::string_view text)
{
    return StockFilter::ContainsText(text, GetRebuildText());
}
