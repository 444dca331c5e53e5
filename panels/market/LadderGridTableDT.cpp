/*
 * Answers the grid's questions about size, text and colour straight from a two-sided ladder,
 * keeping no cell data of its own.
 */
#include "panels/market/LadderGridTableDT.h"

#include <utility>

#include <wx/colour.h>

// The base takes ownership and the parameter is empty after the move, so the reference is fetched
// back from GetRowView. The cast holds only while that row view is the ladder passed in.
LadderGridTableDT::LadderGridTableDT(const std::locale& numbers, std::unique_ptr<TwoSidedLadder> ladder)
    : CustomGridTableDT(numbers, std::move(ladder)), m_Ladder(static_cast<TwoSidedLadder&>(GetRowView()))
{
}

int LadderGridTableDT::GetNumberRows()
{
    return m_Ladder.GetLadderRowCount();
}

int LadderGridTableDT::GetNumberCols()
{
    return m_Ladder.GetColumnCount();
}

bool LadderGridTableDT::IsEmptyCell(int row, int /*col*/)
{
    // With 10 ladder rows, row 9 counts as filled even if its text is blank, and row 10 is empty.
    return row >= m_Ladder.GetLadderRowCount();
}

wxString LadderGridTableDT::GetValue(int row, int col)
{
    return wxString::FromUTF8(m_Ladder.GetLadderCellText(row, col));
}

void LadderGridTableDT::SetValue(int /*row*/, int /*col*/, const wxString& /*value*/) {}

wxGridCellAttr* LadderGridTableDT::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    if (row < 0 || row >= m_Ladder.GetLadderRowCount() || col < 0 || col >= m_Ladder.GetColumnCount())
        return nullptr;
    const std::optional<GridCellStyle> style = m_Ladder.GetLadderCellStyle(row, col);
    if (!style)
        return wxGridTableBase::GetAttr(row, col, kind);
    // A copy, so that one row's colours never become the column's.
    return AttrInLook(row, col, kind, *style);
}
