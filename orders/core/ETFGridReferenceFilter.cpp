/*
 * Passes rows whose cell equals the rebuild text; Match reaches MatchRow through EtfGridCells,
 * under the table's lock.
 */
#include "orders/core/ETFGridReferenceFilter.h"

#include "orders/core/EtfGridCells.h"

bool ETFGridReferenceFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    return EtfGridCells::MatchLocked(*this, rows, dataRow, viewColumn);
}

bool ETFGridReferenceFilter::MatchRow(const GridRowView& rows, const DataRow& row, int /*dataRow*/,
                                      int viewColumn)
{
    // Otherwise an empty rebuild text would match every row with an empty cell.
    if (GetRebuildText().empty())
        return false;
    const std::optional<std::string> text = EtfGridCells::Text(rows, row, viewColumn);
    return text && *text == GetRebuildText();
}
