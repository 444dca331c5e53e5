/*
 * Draws a cell as a captioned push button or a black block, depending on its bool value. Draw()
 * asks CellIsTrue() first; only a true cell goes through the virtual DrawBackground(), which a
 * derived class can replace while keeping the caption.
 */
#include "ui/ButtonGridCellRenderer.h"

#include <wx/renderer.h>

#include "ui/CustomGridTableDT.h"
#include "ui/GridCellPainting.h"

namespace
{
bool CellIsTrue(wxGrid& grid, int row, int col)
{
    // Stays false when there is no table or the table offers no bool, so such cells are painted
    // black.
    bool value = false;
    if (auto* table = dynamic_cast<CustomGridTableDT*>(grid.GetTable()))
        table->GetRowView().GetCellValue(row, col, &value);
    else if (grid.GetTable() != nullptr && grid.GetTable()->CanGetValueAs(row, col, wxGRID_VALUE_BOOL))
        value = grid.GetTable()->GetValueAsBool(row, col);
    return value;
}
} // namespace

ButtonGridCellRenderer::ButtonGridCellRenderer(const wxPen& outline) : m_Outline(outline) {}

void ButtonGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                  int col, bool isSelected)
{
    if (!CellIsTrue(grid, row, col))
    {
        // This branch bypasses DrawBackground(), so it has to add the selection outline itself.
        GridCellPainting::Fill(dc, rect, wxColour(0, 0, 0), wxPen(wxColour(0, 0, 0), 1));
        if (isSelected && GridCellPainting::HasFocus(grid))
            GridCellPainting::DrawOutline(grid, dc, rect, m_Outline);
        return;
    }
    // The button covers the whole cell, so the caption must be drawn after it.
    DrawBackground(grid, attr, dc, rect, row, col, isSelected);
    GridCellPainting::DrawText(grid, attr, dc, GridCellPainting::Inner(rect), grid.GetColLabelValue(col),
                               nullptr, row, col);
}

void ButtonGridCellRenderer::DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                                            int /*row*/, int /*col*/, bool isSelected)
{
    GridCellPainting::DrawBackground(grid, attr, dc, rect, isSelected, m_Outline);
    // The state flags are fixed and do not follow isSelected.
    wxRendererNative::Get().DrawPushButton(&grid, dc, rect, wxCONTROL_FOCUSED | wxCONTROL_SELECTED);
}

wxGridCellRenderer* ButtonGridCellRenderer::Clone() const
{
    return new ButtonGridCellRenderer(m_Outline);
}
