#include "panels/market/OrderBookGridTableDT.h"

#include <memory>

#include <wx/colour.h>

OrderBookGridTableDT::OrderBookGridTableDT(const std::locale& numbers)
    : CustomGridTableDT(numbers, std::make_unique<OrderBookLadder>()),
      m_Ladder(static_cast<OrderBookLadder&>(GetRowView()))
{
}

int OrderBookGridTableDT::GetNumberRows()
{
    return m_Ladder.GetLadderRowCount();
}

int OrderBookGridTableDT::GetNumberCols()
{
    return m_Ladder.GetColumnCount();
}

bool OrderBookGridTableDT::IsEmptyCell(int row, int /*col*/)
{
    return row >= m_Ladder.GetLadderRowCount();
}

wxString OrderBookGridTableDT::GetValue(int row, int col)
{
    return wxString(m_Ladder.GetLadderCellText(row, col).c_str(), wxConvLibc);
}

void OrderBookGridTableDT::SetValue(int /*row*/, int /*col*/, const wxString& /*value*/) {}

wxGridCellAttr* OrderBookGridTableDT::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    if (row < 0 || row >= m_Ladder.GetLadderRowCount() || col < 0 || col >= m_Ladder.GetColumnCount())
        return nullptr;
    wxGridCellAttr* shared = wxGridTableBase::GetAttr(row, col, kind);
    if (shared == nullptr)
        return nullptr;
    const std::optional<GridCellStyle> style = m_Ladder.GetPriceCellStyle(row, col);
    if (!style)
        return shared;
    // A copy, so that one level's colours never become the column's.
    wxGridCellAttr* attr = shared->Clone();
    shared->DecRef();
    attr->SetTextColour(wxColour(static_cast<unsigned long>(style->textColour)));
    attr->SetBackgroundColour(wxColour(static_cast<unsigned long>(style->backColour)));
    return attr;
}
