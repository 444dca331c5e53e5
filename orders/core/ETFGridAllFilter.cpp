/*
 * Passes a row unless its cell reads "UNDERLYING"; Match only finds and locks the row through
 * EtfGridCells, which calls back into MatchRow.
 */
#include "orders/core/ETFGridAllFilter.h"

#include "orders/core/EtfGridCells.h"

bool ETFGridAllFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    return EtfGridCells::MatchLocked(*this, rows, dataRow, viewColumn);
}

bool ETFGridAllFilter::MatchRow(const GridRowView& rows, const DataRow& row, int /*dataRow*/, int viewColumn)
{
    const std::optional<std::string> text = EtfGridCells::Text(rows, row, viewColumn);
    return text && *text != "UNDERLYING";
}
