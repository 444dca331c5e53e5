/*
 * Draws a cell as a marker, using its text only to decide whether "!" appears. Draw settles that
 * once and passes it to DrawBackground as `framed`, then puts the mark on top, since the fill
 * would cover anything drawn earlier. GetBestSize applies the same test to the cell's text.
 */
#include "ui/SpecialGridCellRenderer.h"

#include <wx/dc.h>

#include "ui/GridCellPainting.h"

SpecialGridCellRenderer::SpecialGridCellRenderer(const wxPen& outline) : m_Outline(outline) {}

void SpecialGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                   int col, bool isSelected)
{
    const bool marked = !grid.GetCellValue(row, col).empty();
    DrawBackground(grid, attr, dc, rect, row, col, isSelected, marked);
    if (marked)
        GridCellPainting::DrawText(grid, attr, dc, GridCellPainting::Inner(rect), "!", nullptr, row, col);
}

void SpecialGridCellRenderer::DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                                             int /*row*/, int /*col*/, bool isSelected, bool framed)
{
    // The transparent pen leaves an empty cell without a frame.
    const wxPen border = framed ? wxPen(attr.GetTextColour(), 1, wxPENSTYLE_SOLID) : *wxTRANSPARENT_PEN;
    GridCellPainting::Fill(dc, rect, attr.GetBackgroundColour(), border);
    // The outline follows the fill, which would otherwise paint over it, and appears only while
    // the grid has the focus.
    if (isSelected && GridCellPainting::HasFocus(grid))
        GridCellPainting::DrawOutline(grid, dc, rect, m_Outline);
}

wxSize SpecialGridCellRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& /*attr*/, wxDC& dc, int row,
                                            int col)
{
    if (grid.GetCellValue(row, col).empty())
        return {0, 0};
    return dc.GetTextExtent("!");
}

wxGridCellRenderer* SpecialGridCellRenderer::Clone() const
{
    return new SpecialGridCellRenderer(m_Outline);
}
