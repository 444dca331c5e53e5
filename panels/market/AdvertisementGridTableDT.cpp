#include "panels/market/AdvertisementGridTableDT.h"

#include <memory>

#include <wx/colour.h>

AdvertisementGridTableDT::AdvertisementGridTableDT(const std::locale& numbers)
    : CustomGridTableDT(numbers, std::make_unique<AdvertisementLadder>()),
      m_Ladder(static_cast<AdvertisementLadder&>(GetRowView()))
{
}

int AdvertisementGridTableDT::GetNumberRows()
{
    return m_Ladder.GetLadderRowCount();
}

int AdvertisementGridTableDT::GetNumberCols()
{
    return m_Ladder.GetColumnCount();
}

bool AdvertisementGridTableDT::IsEmptyCell(int row, int /*col*/)
{
    return row >= m_Ladder.GetLadderRowCount();
}

wxString AdvertisementGridTableDT::GetValue(int row, int col)
{
    return wxString::FromUTF8(m_Ladder.GetLadderCellText(row, col));
}

void AdvertisementGridTableDT::SetValue(int /*row*/, int /*col*/, const wxString& /*value*/) {}

wxGridCellAttr* AdvertisementGridTableDT::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    if (row < 0 || row >= m_Ladder.GetLadderRowCount() || col < 0 || col >= m_Ladder.GetColumnCount())
        return nullptr;
    wxGridCellAttr* shared = wxGridTableBase::GetAttr(row, col, kind);
    if (shared == nullptr)
        return nullptr;
    const std::optional<GridCellStyle> style = m_Ladder.GetLadderCellStyle(row, col);
    if (!style)
        return shared;
    // A copy, so that one advertisement's colour never becomes the column's.
    wxGridCellAttr* attr = shared->Clone();
    shared->DecRef();
    attr->SetTextColour(wxColour(static_cast<unsigned long>(style->textColour)));
    attr->SetBackgroundColour(wxColour(static_cast<unsigned long>(style->backColour)));
    return attr;
}
