/*
 * Shows raw share volumes as lots and raw values as millions, leaving other columns and cells
 * without a source to the base table.
 */
#include "panels/research/AccDistGridTableDT.h"

#include <string>

#include "panels/research/core/AccDistRows.h"
#include "ui/core/GridRowView.h"

wxString AccDistGridTableDT::GetValue(int row, int col)
{
    long long divisor = 0;
    if (col == 1 || col == 4 || col == 7)
        divisor = 100;
    else if (col == 2 || col == 5)
        divisor = 1000000;
    GridCellSource source;
    if (divisor == 0 || !GetRowView().GetCellSource(row, col, source))
        return CustomGridTableDT::GetValue(row, col);
    // A NetVol of -1250 shares with divisor 100 shows as -12.
    return wxString::FromUTF8(AccDistRows::WholeText(m_Numbers, source.value.ToDouble(), divisor));
}
