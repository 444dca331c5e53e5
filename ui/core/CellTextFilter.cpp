/*
 * Judges rows by the text of one column's cell against the text fixed for the current rebuild.
 * Match looks the row up under the table's lock and passes it to MatchRow, which finds the data
 * column and reads the cell; MatchText takes a text already copied out and touches neither table
 * nor lock. KeepsEveryRow asks for the same bound column as MatchRow, because without one no row
 * passes.
 */
#include "ui/core/CellTextFilter.h"

#include <string>

#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

bool CellTextFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr || dataRow < 0)
        return false;
    DataTable::ScopedLock lock(*table);
    const DataRow* row = table->GetRow(dataRow);
    return row != nullptr && MatchRow(rows, *row, dataRow, viewColumn);
}

bool CellTextFilter::MatchRow(const GridRowView& rows, const DataRow& row, int /*dataRow*/, int viewColumn)
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    if (column == nullptr || column->dataColumn < 0)
        return false;
    // Text cells are compared in place: a board tests every row of every rebuild under the table's lock.
    if (const std::optional<std::string_view> text = row.GetCell(column->dataColumn).GetText())
        return m_Passes(GetRebuildText(), *text);
    // A cell that gives no text in place is converted into this string, which has to live until
    // the rule has read its view of it.
    std::string converted;
    row.GetString(column->dataColumn, converted);
    return m_Passes(GetRebuildText(), converted);
}

bool CellTextFilter::KeepsEveryRow(const GridRowView& rows, int viewColumn) const
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    return m_PassesAll(GetRebuildText()) && rows.GetDataTable() != nullptr && column != nullptr &&
           column->dataColumn >= 0;
}

bool CellTextFilter::MatchText(std::string_view text)
{
    return m_Passes(GetRebuildText(), text);
}
