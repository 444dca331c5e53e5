#include "ui/CustomGridCellRenderer.h"

#include <utility>

#include "platform/gtk/CairoFill.h"
#include "platform/gtk/CellTextCache.h"
#include "ui/CellFillRun.h"
#include "ui/CustomGrid.h"
#include "ui/GridCellPainting.h"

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
    DrawKnowingCover(grid, attr, dc, rect, row, col, isSelected,
                     CustomGrid::UnderFrozenCells(grid, dc, rect));
}

void CustomGridCellRenderer::DrawKnowingCover(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc,
                                              const wxRect& rect, int row, int col, bool isSelected,
                                              bool underFrozenCells)
{
    if (underFrozenCells)
    {
        // The selection outline alone reaches one pixel past its cell, which
        // may lie outside the overlay: it is drawn as before.
        if (isSelected && GridCellPainting::HasFocus(grid))
            DrawOutline(grid, dc, rect);
        return;
    }
    const wxString text = grid.GetCellValue(row, col);
    const CustomGrid::CellDraw draw =
        CustomGrid::NotePaintedCell(grid, dc, rect, row, col, text, attr, isSelected);
    if (draw == CustomGrid::CellDraw::Skip)
        return;
    DrawBackground(grid, attr, dc, rect, row, col, isSelected);
    // An empty text draws nothing: no layout to look up for it. Without the
    // cache a text is laid out anew and drawn at once, over the fills taken
    // so far, its own among them: rare, for cells painted in part.
    if (text.empty())
        return;
    if (draw == CustomGrid::CellDraw::TextAtOnce)
    {
        m_Texts->FlushFills(CairoContextOf(dc));
        GridCellPainting::DrawText(grid, attr, dc, GridCellPainting::Inner(rect), text, nullptr, row, col);
    }
    else
        GridCellPainting::DrawText(grid, attr, dc, GridCellPainting::Inner(rect), text, m_Texts.get(), row,
                                   col);
}

void CustomGridCellRenderer::DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                                            int /*row*/, int /*col*/, bool isSelected)
{
    m_Fills->Fill(grid, dc, rect, attr.GetBackgroundColour(), m_Texts.get());
    if (isSelected && GridCellPainting::HasFocus(grid))
        DrawOutline(grid, dc, rect);
}

void CustomGridCellRenderer::DrawOutline(const wxGrid& grid, wxDC& dc, const wxRect& rect) const
{
    // Over the fills the paint's batch has taken so far.
    m_Texts->FlushFills(CairoContextOf(dc));
    GridCellPainting::DrawOutline(grid, dc, rect, m_Outline);
}

wxGridCellRenderer* CustomGridCellRenderer::Clone() const
{
    return new CustomGridCellRenderer(m_Outline, m_Texts, m_Fills);
}
