#include "ui/CustomGridCellRenderer.h"

#include <utility>

#include "platform/gtk/CellTextCache.h"
#include "ui/CellFillRun.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/GridCellPainting.h"

namespace
{
/// Whether a cell painted into the cell window lies wholly under the frozen
/// columns' overlay, which lies above that window and paints the same cells
/// opaquely: filling it and drawing its text there too would be hidden work.
/// Moving, resizing or
/// hiding the overlay exposes what it covered, which is then painted.
bool UnderFrozenCells(const wxGrid& grid, const wxDC& dc, const wxRect& rect)
{
    const wxWindow* cells = grid.GetGridWindow();
    if (dc.GetWindow() != cells)
        return false;
    const auto* custom = dynamic_cast<const CustomGrid*>(&grid);
    const wxWindow* overlay = custom != nullptr ? custom->GetFixedCells() : nullptr;
    if (overlay == nullptr || !overlay->IsShown())
        return false;
    wxRect onGrid = rect;
    grid.CalcScrolledPosition(rect.x, rect.y, &onGrid.x, &onGrid.y);
    onGrid.Offset(cells->GetPosition());
    return overlay->GetRect().Contains(onGrid);
}
} // namespace

CustomGridCellRenderer::CustomGridCellRenderer(const wxPen& outline)
    : CustomGridCellRenderer(outline, std::make_shared<CellTextCache>(), std::make_shared<CellFillRun>())
{
}

CustomGridCellRenderer::CustomGridCellRenderer(const wxPen& outline, std::shared_ptr<CellTextCache> texts,
                                               std::shared_ptr<CellFillRun> fills)
    : m_Outline(outline), m_Texts(std::move(texts)), m_Fills(std::move(fills))
{
}

void CustomGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                  int col, bool isSelected)
{
    if (UnderFrozenCells(grid, dc, rect))
    {
        // The selection outline alone reaches one pixel past its cell, which
        // may lie outside the overlay: it is drawn as before.
        if (isSelected && GridCellPainting::HasFocus(grid))
            GridCellPainting::DrawOutline(grid, dc, rect, m_Outline);
        return;
    }
    const wxString text = grid.GetCellValue(row, col);
    const CustomGrid::CellDraw draw =
        CustomGrid::NotePaintedCell(grid, dc, rect, row, col, text, attr, isSelected);
    if (draw == CustomGrid::CellDraw::Skip)
        return;
    DrawBackground(grid, attr, dc, rect, row, col, isSelected);
    // An empty text draws nothing: no layout to look up for it. Without the
    // cache a text is laid out anew and drawn at once: rare, for cells painted in part.
    if (!text.empty())
        GridCellPainting::DrawText(grid, attr, dc, GridCellPainting::Inner(rect), text,
                                   draw == CustomGrid::CellDraw::TextAtOnce ? nullptr : m_Texts.get());
}

void CustomGridCellRenderer::DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                                            int /*row*/, int /*col*/, bool isSelected)
{
    m_Fills->Fill(grid, dc, rect, attr.GetBackgroundColour());
    if (isSelected && GridCellPainting::HasFocus(grid))
        GridCellPainting::DrawOutline(grid, dc, rect, m_Outline);
}

wxGridCellRenderer* CustomGridCellRenderer::Clone() const
{
    return new CustomGridCellRenderer(m_Outline, m_Texts, m_Fills);
}
