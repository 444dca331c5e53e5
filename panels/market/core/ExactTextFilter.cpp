/*
 * Decides whether a grid row passes a filter that wants one exact cell text or "All". Match finds
 * and locks the row, then leaves the decision to MatchRow, which can also be called directly with
 * a row already at hand. KeepsEveryRow answers for a whole column, without looking at rows.
 */
#include "panels/market/core/ExactTextFilter.h"

#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

ExactTextFilter::ExactTextFilter(const std::string& initial)
{
    SetFilterValue(wxString::FromUTF8(initial));
}

bool ExactTextFilter::KeepsEveryRow(const GridRowView& rows, int viewColumn) const
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    return GetRebuildText() == Every && rows.GetDataTable() != nullptr && column != nullptr &&
           column->dataColumn != -1;
}

bool ExactTextFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr || dataRow < 0)
        return false;
    // Held until MatchRow has returned, since the row and the text view it compares belong to the
    // table.
    DataTable::ScopedLock lock(*table);
    const DataRow* row = table->GetRow(dataRow);
    return row != nullptr && MatchRow(rows, *row, dataRow, viewColumn);
}

bool ExactTextFilter::MatchRow(const GridRowView& rows, const DataRow& row, int /*dataRow*/, int viewColumn)
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    if (column == nullptr)
        return false;
    // Tested before the data column, so "All" also passes rows on a column bound to no data or
    // beyond the row's cells.
    if (GetRebuildText() == Every)
        return true;
    if (column->dataColumn < 0 || column->dataColumn >= row.GetCellCount())
        return false;
    // A text cell is compared through a view, without a copy; another cell is converted to text
    // first.
    if (const std::optional<std::string_view> text = row.GetCell(column->dataColumn).GetText())
        return *text == GetRebuildText();
    std::string converted;
    row.GetString(column->dataColumn, converted);
    return converted == GetRebuildText();
}
