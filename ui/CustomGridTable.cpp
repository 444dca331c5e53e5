/*
 * Answers the grid's table calls from the row view it owns: counts and column labels come from
 * that view, row labels are plain numbers, each cell reads as empty and edits are dropped.
 */
#include "ui/CustomGridTable.h"

#include <utility>

// Must not be null: the counts and column labels dereference the view unchecked.
CustomGridTable::CustomGridTable(std::unique_ptr<GridRowView> rows) : m_Rows(std::move(rows)) {}

CustomGridTable::~CustomGridTable() = default;

int CustomGridTable::GetNumberRows()
{
    return static_cast<int>(m_Rows->GetShownRows().size());
}

int CustomGridTable::GetNumberCols()
{
    return m_Rows->GetColumnCount();
}

bool CustomGridTable::IsEmptyCell(int /*row*/, int /*col*/)
{
    return true;
}

wxString CustomGridTable::GetValue(int /*row*/, int /*col*/)
{
    return {};
}

void CustomGridTable::SetValue(int /*row*/, int /*col*/, const wxString& /*value*/) {}

wxString CustomGridTable::GetRowLabelValue(int row)
{
    return wxString::Format("%d", row + 1);
}

wxString CustomGridTable::GetColLabelValue(int col)
{
    // A null column gives an empty label.
    const GridColumn* column = m_Rows->GetColumn(col);
    return column ? column->label : wxString();
}

void CustomGridTable::SetSortColumn(int column, bool ascending)
{
    m_Rows->SetSortColumn(column, ascending);
}
