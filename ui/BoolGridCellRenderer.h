#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/grid.h>
#include <wx/pen.h>

/// Check-box cells: the platform's check box on the flat cell, checked by the
/// table's bool value where it gives one, else by the cell text "Yes" (exactly).
///
/// The box is placed by the attribute's horizontal alignment: centred for
/// wxALIGN_CENTRE, 2 pixels in from the left or right edge for wxALIGN_LEFT or
/// wxALIGN_RIGHT; any other alignment (wxALIGN_CENTRE_HORIZONTAL alone among
/// them) shows no box. GUI thread only.
class BoolGridCellRenderer : public wxGridCellBoolRenderer
{
public:
    explicit BoolGridCellRenderer(const wxPen& outline);

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override;

    /// Where the box goes in `cell` for a box of `box` and a horizontal
    /// alignment; an empty rectangle for an alignment that shows no box.
    static wxRect BoxRect(const wxRect& cell, wxSize box, int horizontalAlign);

private:
    /// A cell as the platform draws its box on the flat background, kept
    /// for the next cell alike: the platform looks its style up for every
    /// box it draws, and a list's column of boxes was most of its repaint.
    /// The whole cell is kept, as the box's shadow reaches past the box.
    struct DrawnBox
    {
        wxSize cell;
        wxRect box; // in the cell
        bool checked = false;
        wxColour back;
        wxBitmap bitmap;
    };
    /// Draws the cell `rect` of flat `back` with the box in `box`, from the
    /// kept drawing; false when it cannot be drawn so (a translucent
    /// background, a drawing context that scales), and the caller draws it.
    bool DrawKeptBox(wxGrid& grid, wxDC& dc, const wxRect& rect, const wxRect& box, bool checked,
                     const wxColour& back);

    wxPen m_Outline;
    std::vector<DrawnBox> m_Boxes;
};
