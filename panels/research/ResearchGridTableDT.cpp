/*
 * Overrides both ways a cell becomes text, by its place in the grid and from a source already at
 * hand, so that dates read the same through either.
 */
#include "panels/research/ResearchGridTableDT.h"

#include <wx/datetime.h>

#include "panels/research/core/ResearchRows.h"
#include "tables/ColumnSchema.h"

ResearchGridTableDT::ResearchGridTableDT(const std::locale& numbers, int reserve)
    : CustomGridTableDT(numbers, reserve)
{
}

wxString ResearchGridTableDT::GetValue(int row, int col)
{
    const GridRowView& rows = GetRowView();
    // In a transposed view the grid's rows are the view's columns: the cell at row 2, column 5 has
    // the type of view column 2.
    const int viewColumn = rows.IsTransposed() ? row : col;
    if (rows.GetColumnType(viewColumn) != ColumnType::DateTime)
        return CustomGridTableDT::GetValue(row, col);
    wxDateTime date;
    rows.GetCellValue(row, col, &date);
    return wxString::FromUTF8(ResearchRows::DateText(date));
}

wxString ResearchGridTableDT::ValueOfSource(int row, int col, const GridCellSource& source) const
{
    if (source.type != ColumnType::DateTime)
        return CustomGridTableDT::ValueOfSource(row, col, source);
    return wxString::FromUTF8(ResearchRows::DateText(source.value.ToDateTime()));
}
