/*
 * Paints a grid cell as a check box, reusing finished cell pictures where it can. Draw() lays down
 * the background, has BoxRect() place the box, reads the cell's truth value and then tries
 * DrawKeptBox(). When that declines, or the selection outline is showing, the platform draws the
 * box directly.
 */
#include "ui/BoolGridCellRenderer.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/renderer.h>

#include "ui/GridCellPainting.h"

BoolGridCellRenderer::BoolGridCellRenderer(const wxPen& outline) : m_Outline(outline) {}

wxRect BoolGridCellRenderer::BoxRect(const wxRect& cell, wxSize box, int horizontalAlign)
{
    const int side = std::min(cell.width, cell.height);
    // A box that would not fit becomes a square of the cell's shorter side. In an 80 by 20 cell a
    // 16 by 16 box stays, centred 32 pixels in and 2 down; in an 80 by 14 cell it shrinks to 14 by
    // 14.
    if (box.x >= side || box.y >= side)
        box = wxSize(side, side);
    int x = 0;
    switch (horizontalAlign)
    {
    case wxALIGN_CENTRE:
        x = cell.x + (cell.width - box.x) / 2;
        break;
    case wxALIGN_LEFT:
        x = cell.x + 2;
        break;
    case wxALIGN_RIGHT:
        x = cell.x + cell.width - box.x - 2;
        break;
    default:
        // The empty rectangle makes Draw() stop after the background.
        return {};
    }
    return wxRect(x, cell.y + (cell.height - box.y) / 2, box.x, box.y);
}

void BoolGridCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                int col, bool isSelected)
{
    GridCellPainting::DrawBackground(grid, attr, dc, rect, isSelected, m_Outline);

    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE_VERTICAL;
    attr.GetAlignment(&horizontal, &vertical);
    const wxRect box = BoxRect(rect, GetBestSize(grid, attr, dc, row, col), horizontal);
    if (box.IsEmpty())
        return;

    bool checked = false;
    wxGridTableBase* table = grid.GetTable();
    if (table != nullptr && table->CanGetValueAs(row, col, wxGRID_VALUE_BOOL))
    {
        checked = table->GetValueAsBool(row, col);
    }
    else
    {
        // These strings are shared by all wxGridCellBoolEditor objects, so they are set just
        // before the comparison that relies on them.
        wxGridCellBoolEditor::UseStringValues("Yes", "No");
        checked = wxGridCellBoolEditor::IsTrueValue(grid.GetCellValue(row, col));
    }
    // Where the selection outline lies under the box, the box is drawn over it.
    const bool outlined = isSelected && GridCellPainting::HasFocus(grid);
    // A kept picture is opaque and covers the whole cell, so it would wipe out the outline already
    // drawn.
    if (!outlined && DrawKeptBox(grid, dc, rect, box, checked, attr.GetBackgroundColour()))
        return;
    wxRendererNative::Get().DrawCheckBox(&grid, dc, box, checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
}

bool BoolGridCellRenderer::DrawKeptBox(wxGrid& grid, wxDC& dc, const wxRect& rect, const wxRect& box,
                                       bool checked, const wxColour& back)
{
    double scaleX = 1;
    double scaleY = 1;
    dc.GetUserScale(&scaleX, &scaleY);
    if (!back.IsOk() || back.Alpha() != wxALPHA_OPAQUE || scaleX != 1 || scaleY != 1 ||
        dc.GetContentScaleFactor() != 1 || grid.GetContentScaleFactor() != 1 || rect.IsEmpty())
        return false;
    // Relative to the cell, so equal cells share a picture wherever they lie: a box at (132, 42)
    // in a cell at (100, 40) becomes (32, 2).
    const wxRect inCell(box.GetPosition() - rect.GetPosition(), box.GetSize());
    auto kept = std::find_if(m_Boxes.begin(), m_Boxes.end(),
                             [&](const DrawnBox& drawn)
                             {
                                 return drawn.cell == rect.GetSize() && drawn.box == inCell &&
                                        drawn.checked == checked && drawn.back == back;
                             });
    if (kept == m_Boxes.end())
    {
        // A column shows few sizes and colours; a grid that shows many starts over.
        constexpr std::size_t kMostBoxes = 16;
        // Emptied before adding, so the seventeenth distinct picture becomes the only one kept.
        if (m_Boxes.size() == kMostBoxes)
            m_Boxes.clear();
        DrawnBox drawn{rect.GetSize(), inCell, checked, back, wxBitmap(rect.GetSize(), 24)};
        {
            // The inner scope ends the memory DC, releasing the bitmap before it is moved and
            // drawn.
            wxMemoryDC memory(drawn.bitmap);
            memory.SetBackground(wxBrush(back));
            memory.Clear();
            wxRendererNative::Get().DrawCheckBox(&grid, memory, inCell,
                                                 checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
        }
        m_Boxes.push_back(std::move(drawn));
        // push_back may reallocate, which invalidates the iterator found earlier.
        kept = m_Boxes.end() - 1;
    }
    dc.DrawBitmap(kept->bitmap, rect.GetPosition());
    return true;
}

wxGridCellRenderer* BoolGridCellRenderer::Clone() const
{
    return new BoolGridCellRenderer(m_Outline);
}
