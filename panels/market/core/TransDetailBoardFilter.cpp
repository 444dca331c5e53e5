/*
 * Decides which trades stay in a list by comparing one cell's whole text with the filter text,
 * unless that text is "All". Match locks the table, looks the row up and hands it to MatchRow,
 * which takes no lock itself. KeepsEveryRow answers for the whole view without looking at a row.
 */
#include "panels/market/core/TransDetailBoardFilter.h"

#include <string>

#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr const char* kEveryBoard = "All";
} // namespace

TransDetailBoardFilter::TransDetailBoardFilter()
{
    SetFilterValue("RG");
}

bool TransDetailBoardFilter::KeepsEveryRow(const GridRowView& rows, int viewColumn) const
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    return GetRebuildText() == kEveryBoard && rows.GetDataTable() != nullptr && column != nullptr &&
           column->dataColumn != -1;
}

bool TransDetailBoardFilter::Match(const GridRowView& rows, int dataRow, int viewColumn)
{
    const DataTable* table = rows.GetDataTable();
    if (table == nullptr || dataRow < 0)
        return false;
    DataTable::ScopedLock lock(*table);
    const DataRow* row = table->GetRow(dataRow);
    return row != nullptr && MatchRow(rows, *row, dataRow, viewColumn);
}

bool TransDetailBoardFilter::MatchRow(const GridRowView& rows, const DataRow& row, int /*dataRow*/,
                                      int viewColumn)
{
    const GridColumn* column = rows.GetColumn(viewColumn);
    if (column == nullptr)
        return false;
    // Tested before the cell bounds, so "All" also passes a row too short to hold the board
    // column.
    if (GetRebuildText() == kEveryBoard)
        return true;
    if (column->dataColumn < 0 || column->dataColumn >= row.GetCellCount())
        return false;
    // A text cell is compared in place; other cells are first turned into text.
    if (const std::string* text = row.GetCell(column->dataColumn).GetText())
        return *text == GetRebuildText();
    std::string converted;
    row.GetString(column->dataColumn, converted);
    return converted == GetRebuildText();
}
