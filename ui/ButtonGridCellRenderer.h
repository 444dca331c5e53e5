#pragma once

#include <wx/grid.h>
#include <wx/pen.h>

/// Button cells, by the cell's bool value: true shows the platform's push
/// button over the cell captioned with the column's label; false a solid black
/// cell (with the selection outline while due). GUI thread only.
class ButtonGridCellRenderer : public wxGridCellStringRenderer
{
public:
    explicit ButtonGridCellRenderer(const wxPen& outline);

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override;

    /// The flat cell and outline, then the push button over the whole cell.
    virtual void DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                int col, bool isSelected);

private:
    wxPen m_Outline;
};
