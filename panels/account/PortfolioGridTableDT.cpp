/*
 * Answers column 0 with a row number worked out on each read and leaves the other columns to the
 * base table.
 */
#include "panels/account/PortfolioGridTableDT.h"

#include "ui/core/GridRowView.h"

wxString PortfolioGridTableDT::GetValue(int row, int col)
{
    return col == 0 ? RowNumber(*this, row, 1) : CustomGridTableDT::GetValue(row, col);
}

wxString PortfolioGridTableDT::RowNumber(const CustomGridTableDT& table, int row, int keyColumn)
{
    if (table.GetRowView().GetCellText(row, keyColumn).empty())
        return wxString();
    // Rows count from zero, so row 0 shows "1".
    return wxString::Format("%d", row + 1);
}
