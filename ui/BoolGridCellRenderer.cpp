#include "ui/BoolGridCellRenderer.h"

#include <algorithm>

#include <wx/renderer.h>

#include "ui/GridCellPainting.h"

BoolGridCellRenderer::BoolGridCellRenderer(const wxPen& outline) : m_Outline(outline) {}

wxRect BoolGridCellRenderer::BoxRect(const wxRect& cell, wxSize box, int horizontalAlign)
{
    const int side = std::min(cell.width, cell.height);
    if (box.x >= side || box.y >= side)
        box = wxSize(side, side);
    int x = 0;
    switch (horizontalAlign)
    {
    case wxALIGN_CENTRE:
        x = cell.x + (cell.width - box.x) / 2;
        break;
    case wxALIGN_LEFT:
        x = cell.x + 2;
        break;
    case wxALIGN_RIGHT:
        x = cell.x + cell.width - box.x - 2;
        break;
    default:
        return {};
    }
    return wxRect(x, cell.y + (cell.height - box.y) / 2, box.x, box.y);
}

void BoolGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                int col, bool isSelected)
{
    GridCellPainting::DrawBackground(grid, attr, dc, rect, isSelected, m_Outline);

    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE_VERTICAL;
    attr.GetAlignment(&horizontal, &vertical);
    const wxRect box = BoxRect(rect, GetBestSize(grid, attr, dc, row, col), horizontal);
    if (box.IsEmpty())
        return;

    bool checked = false;
    wxGridTableBase* table = grid.GetTable();
    if (table != nullptr && table->CanGetValueAs(row, col, wxGRID_VALUE_BOOL))
    {
        checked = table->GetValueAsBool(row, col);
    }
    else
    {
        wxGridCellBoolEditor::UseStringValues("Yes", "No");
        checked = wxGridCellBoolEditor::IsTrueValue(grid.GetCellValue(row, col));
    }
    wxRendererNative::Get().DrawCheckBox(&grid, dc, box, checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
}

wxGridCellRenderer* BoolGridCellRenderer::Clone() const
{
    return new BoolGridCellRenderer(m_Outline);
}
