/*
 * Answers the grid's cell queries from the ring, taking row numbers as screen lines and leaving it
 * to the ring which trade stands on each.
 */
#include "panels/market/RunningTradeGridTableDT.h"

#include <memory>
#include <optional>

#include <wx/colour.h>
#include <wx/grid.h>

// The base is built before m_Ring, so the view it was just given already exists when the reference
// is bound to it.
RunningTradeGridTableDT::RunningTradeGridTableDT(const std::locale& numbers)
    : CustomGridTableDT(numbers, std::make_unique<RunningTradeRing>()),
      m_Ring(static_cast<RunningTradeRing&>(GetRowView()))
{
}

int RunningTradeGridTableDT::GetNumberRows()
{
    return m_Ring.GetVisibleRows();
}

int RunningTradeGridTableDT::GetNumberCols()
{
    return m_Ring.GetColumnCount();
}

bool RunningTradeGridTableDT::IsEmptyCell(int row, int /*col*/)
{
    // The column does not matter: a line without a trade is empty throughout.
    return !m_Ring.GetLineTrade(row).has_value();
}

wxString RunningTradeGridTableDT::GetValue(int row, int col)
{
    return wxString::FromUTF8(m_Ring.GetLineText(row, col));
}

void RunningTradeGridTableDT::SetValue(int /*row*/, int /*col*/, const wxString& /*value*/) {}

wxGridCellAttr* RunningTradeGridTableDT::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    if (row < 0 || col < 0 || col >= m_Ring.GetColumnCount())
        return nullptr;
    const std::optional<GridCellStyle> style = m_Ring.GetLineStyle(row, col);
    // No style means no trade on the line, so the plain column attribute serves.
    if (!style)
        return wxGridTableBase::GetAttr(row, col, kind);
    // A copy, so that one line's colours never become the column's.
    return AttrInLook(row, col, kind, *style);
}
