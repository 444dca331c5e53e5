#include "ui/CustomGridCellRenderer.h"

#include <utility>

#include "platform/gtk/CellTextCache.h"
#include "ui/GridCellPainting.h"

CustomGridCellRenderer::CustomGridCellRenderer(const wxPen& outline)
    : CustomGridCellRenderer(outline, std::make_shared<CellTextCache>())
{
}

CustomGridCellRenderer::CustomGridCellRenderer(const wxPen& outline, std::shared_ptr<CellTextCache> texts)
    : m_Outline(outline), m_Texts(std::move(texts))
{
}

void CustomGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                  int col, bool isSelected)
{
    DrawBackground(grid, attr, dc, rect, row, col, isSelected);
    GridCellPainting::DrawText(grid, attr, dc, GridCellPainting::Inner(rect), grid.GetCellValue(row, col),
                               m_Texts.get());
}

void CustomGridCellRenderer::DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                                            int /*row*/, int /*col*/, bool isSelected)
{
    GridCellPainting::DrawBackground(grid, attr, dc, rect, isSelected, m_Outline);
}

wxGridCellRenderer* CustomGridCellRenderer::Clone() const
{
    return new CustomGridCellRenderer(m_Outline, m_Texts);
}
