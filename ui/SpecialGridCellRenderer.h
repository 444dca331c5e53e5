#pragma once

#include <wx/grid.h>
#include <wx/pen.h>

/// Marker cells: a cell with any text shows only "!", framed in the cell's
/// text colour; an empty cell stays plain. GUI thread only.
class SpecialGridCellRenderer : public wxGridCellStringRenderer
{
public:
    explicit SpecialGridCellRenderer(const wxPen& outline);

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    /// The extent of "!" when the cell has text, else (0, 0).
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override;

    /// Fills the cell, framed in the text colour when `framed`, then the selection outline when due.
    virtual void DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                int col, bool isSelected, bool framed);

private:
    wxPen m_Outline;
};
