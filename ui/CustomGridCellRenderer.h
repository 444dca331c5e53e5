#pragma once

#include <memory>

#include <wx/grid.h>
#include <wx/pen.h>

class CellFillRun;
class CellTextCache;

/// The default renderer of every grid cell: a flat cell in the attribute's
/// background colour with its text, and for a selected row only a dotted
/// outline while the grid has the keyboard focus (selection never changes the
/// colours). A text wider than its cell is left-aligned. GUI thread only.
class CustomGridCellRenderer : public wxGridCellStringRenderer
{
public:
    /// `outline` draws the selection outline (see GridCellPainting::OutlinePen).
    explicit CustomGridCellRenderer(const wxPen& outline);

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override;
    /// Draw, for a caller that already knows whether the cell lies wholly
    /// under the frozen cells overlay (CustomGrid::UnderFrozenCells): the cell
    /// window's paint asks that of every cell before it reaches the renderer.
    void DrawKnowingCover(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
                          bool isSelected, bool underFrozenCells);

    /// Fills the cell and draws the selection outline when due.
    virtual void DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                int col, bool isSelected);

    /// The texts this renderer and its clones keep shaped.
    const std::shared_ptr<CellTextCache>& GetTextCache() const { return m_Texts; }

private:
    CustomGridCellRenderer(const wxPen& outline, std::shared_ptr<CellTextCache> texts,
                           std::shared_ptr<CellFillRun> fills);
    /// The selection outline, drawn at once.
    void DrawOutline(const wxGrid& grid, wxDC& dc, const wxRect& rect) const;

    wxPen m_Outline;
    // The grid's shaped texts, kept from one repaint to the next; shared by clones.
    std::shared_ptr<CellTextCache> m_Texts;
    // The grid's backgrounds, filled a row run at a time; shared by clones.
    std::shared_ptr<CellFillRun> m_Fills;
};
