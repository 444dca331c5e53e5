#include "ui/CustomGridCellRenderer.h"

#include "ui/GridCellPainting.h"

CustomGridCellRenderer::CustomGridCellRenderer(const wxPen& outline) : m_Outline(outline) {}

void CustomGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                  int col, bool isSelected)
{
    DrawBackground(grid, attr, dc, rect, row, col, isSelected);
    GridCellPainting::DrawText(grid, attr, dc, GridCellPainting::Inner(rect), grid.GetCellValue(row, col));
}

void CustomGridCellRenderer::DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                                            int /*row*/, int /*col*/, bool isSelected)
{
    GridCellPainting::DrawBackground(grid, attr, dc, rect, isSelected, m_Outline);
}

wxGridCellRenderer* CustomGridCellRenderer::Clone() const
{
    return new CustomGridCellRenderer(m_Outline);
}
