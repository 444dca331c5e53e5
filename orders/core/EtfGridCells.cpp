/*
 * Finds the data cell behind a view column, and runs a filter on one row of the bound table.
 */
#include "orders/core/EtfGridCells.h"

#include "tables/DataTable.h"
#include "ui/core/CustomGridFilter.h"
#include "ui/core/GridRowView.h"

namespace EtfGridCells
{
std::optional<std::string> Text(const GridRowView& rows, const DataRow& row, int viewColumn)
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    if (column == nullptr || column->dataColumn < 0 || column->dataColumn >= row.GetCellCount())
        return std::nullopt;
    std::string text;
    row.GetString(column->dataColumn, text);
    return text;
}

bool MatchLocked(CustomGridFilter& filter, const GridRowView& rows, int dataRow, int viewColumn)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr || dataRow < 0)
        return false;
    // Taken before GetRow and held until MatchRow returns, so the row cannot be changed by another
    // holder of the lock during the comparison.
    DataTable::ScopedLock lock(*table);
    const DataRow* row = table->GetRow(dataRow);
    return row != nullptr && filter.MatchRow(rows, *row, dataRow, viewColumn);
}
} // namespace EtfGridCells
