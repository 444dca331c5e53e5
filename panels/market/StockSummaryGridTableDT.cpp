/*
 * Answers the grid's questions about its cells from one of two sources, chosen anew at each call:
 * the split rows' own texts, labels and styles while the split view is on, otherwise
 * CustomGridTableDT. The rows object holds that switch, so no copy of it needs updating here.
 */
#include "panels/market/StockSummaryGridTableDT.h"

#include <memory>

#include <wx/colour.h>

// The base takes the rows as a unique_ptr; the cast relies on GetRowView returning that same
// StockSummaryRows.
StockSummaryGridTableDT::StockSummaryGridTableDT(const std::locale& numbers)
    : CustomGridTableDT(numbers, std::make_unique<StockSummaryRows>()),
      m_Rows(static_cast<StockSummaryRows&>(GetRowView()))
{
}

int StockSummaryGridTableDT::GetNumberRows()
{
    return m_Rows.IsSplitView() ? m_Rows.GetSplitRowCount() : CustomGridTableDT::GetNumberRows();
}

bool StockSummaryGridTableDT::IsEmptyCell(int row, int col)
{
    return m_Rows.IsSplitView() ? row >= m_Rows.GetSplitRowCount() : CustomGridTableDT::IsEmptyCell(row, col);
}

wxString StockSummaryGridTableDT::GetValue(int row, int col)
{
    if (!m_Rows.IsSplitView())
        return CustomGridTableDT::GetValue(row, col);
    return wxString(m_Rows.GetSplitCellText(row, col).c_str(), wxConvLibc);
}

// Edits are dropped in both views.
void StockSummaryGridTableDT::SetValue(int /*row*/, int /*col*/, const wxString& /*value*/) {}

wxString StockSummaryGridTableDT::GetColLabelValue(int col)
{
    if (!m_Rows.IsSplitView())
        return CustomGridTableDT::GetColLabelValue(col);
    return wxString(StockSummaryRows::GetSplitLabel(col));
}

wxGridCellAttr* StockSummaryGridTableDT::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    if (!m_Rows.IsSplitView())
        return CustomGridTableDT::GetAttr(row, col, kind);
    // With 5 split rows, row 5 gets no attribute, and GetSplitCellStyle is never asked about it.
    if (row < 0 || row >= m_Rows.GetSplitRowCount() || col < 0 || col >= m_Rows.GetColumnCount())
        return nullptr;
    const std::optional<GridCellStyle> style = m_Rows.GetSplitCellStyle(row, col);
    if (!style)
        return wxGridTableBase::GetAttr(row, col, kind);
    // A copy, so that one broker's colours never become the column's.
    return AttrInLook(row, col, kind, *style);
}
