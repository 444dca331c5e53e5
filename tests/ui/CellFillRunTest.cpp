// Cell backgrounds filled a row run at a time look as cells filling each
// their own: whole repaints and partial ones (one rectangle, several) are
// compared pixel by pixel with the grid drawn cell by cell.
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomGridCellRenderer.h"
#include "ui/GridCellPainting.h"

namespace CellFillRunTest
{
/// Fills each cell alone, as the grid's renderer did before runs.
class PerCellRenderer : public CustomGridCellRenderer
{
public:
    PerCellRenderer() : CustomGridCellRenderer(GridCellPainting::OutlinePen()) {}

    void DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int /*row*/,
                        int /*col*/, bool isSelected) override
    {
        GridCellPainting::DrawBackground(grid, attr, dc, rect, isSelected, GridCellPainting::OutlinePen());
    }
    wxGridCellRenderer* Clone() const override { return new PerCellRenderer; }
};

class CellFillRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Runs", wxDefaultPosition, wxSize(520, 300));
        m_Grid = new wxGrid(m_Frame, wxID_ANY);
        m_Grid->CreateGrid(24, 9);
        m_Grid->EnableGridLines(false);
        m_Grid->SetDefaultCellBackgroundColour(wxColour(0, 0, 0));
        m_Grid->SetDefaultCellTextColour(wxColour(204, 204, 204));
        m_Grid->SetDefaultRenderer(new CustomGridCellRenderer(GridCellPainting::OutlinePen()));
        const int widths[] = {50, 70, 35, 80, 60, 45, 66, 52, 90};
        for (int col = 0; col < 9; ++col)
            m_Grid->SetColSize(col, widths[col]);
        const wxColour red(160, 0, 0);
        const wxColour blue(0, 0, 150);
        for (int row = 0; row < 24; ++row)
            for (int col = 0; col < 9; ++col)
            {
                m_Grid->SetCellValue(row, col, Text(row, col, 0));
                m_Grid->SetCellAlignment(row, col, col % 3 == 0 ? wxALIGN_LEFT : wxALIGN_RIGHT,
                                         wxALIGN_CENTRE);
                // Runs of two colours, a row of a colour per cell, a row of one.
                if (row % 4 == 1 && (col < 3 || col > 5))
                    m_Grid->SetCellBackgroundColour(row, col, red);
                else if (row % 4 == 3)
                    m_Grid->SetCellBackgroundColour(row, col, col % 2 == 0 ? red : blue);
                else if (row == 6)
                    m_Grid->SetCellBackgroundColour(row, col, blue);
            }
        m_Frame->Show();
        PumpEvents();
        m_Grid->SetFocus();
        m_Grid->SelectRow(2);
        // Scrolled sideways by part of a column, so the repaint starts inside
        // a cell; without bars, whose fading would differ between captures.
        m_Grid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
        m_Grid->Scroll(1, 0);
        PumpEvents();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    void SetTexts(int round)
    {
        for (int row = 0; row < 24; ++row)
            for (int col = 0; col < 9; ++col)
                m_Grid->GetTable()->SetValue(row, col, Text(row, col, round));
    }

    static wxString Text(int row, int col, int round)
    {
        return wxString::Format("%d,%d.%d", row * 37 + col * 11 + round, col, round);
    }

    /// The cell window repainted whole by `renderer`.
    wxImage Whole(wxGridCellRenderer* renderer)
    {
        m_Grid->SetDefaultRenderer(renderer);
        m_Grid->GetGridWindow()->Refresh();
        return CaptureWindow(m_Grid->GetGridWindow());
    }

    wxFrame* m_Frame = nullptr;
    wxGrid* m_Grid = nullptr;
};

TEST_F(CellFillRunTest, RunsPaintWhatCellsFilledAloneWouldWholeAndInPart)
{
    const wxImage alone = Whole(new PerCellRenderer);
    const wxImage runs = Whole(new CustomGridCellRenderer(GridCellPainting::OutlinePen()));
    EXPECT_EQ(DifferentPixels(runs, alone), 0);

    // From the same screen, new texts everywhere repainted in parts only: one
    // rectangle cutting cells, then two (a clip of several rectangles).
    wxWindow* cells = m_Grid->GetGridWindow();
    auto inParts = [&](wxGridCellRenderer* renderer)
    {
        SetTexts(0);
        Whole(new PerCellRenderer);
        m_Grid->SetDefaultRenderer(renderer);
        // Through the table: the grid would repaint each cell set.
        SetTexts(1);
        cells->RefreshRect(wxRect(23, 7, 190, 61), false);
        cells->Update();
        // A row across both: the toolkit's region lists the right one's top
        // band first, so the grid draws that row's left cells before some right ones.
        cells->RefreshRect(wxRect(200, 80, 120, 40), false);
        cells->RefreshRect(wxRect(5, 100, 100, 40), false);
        return CaptureWindow(cells);
    };
    const wxImage partsInRuns = inParts(new CustomGridCellRenderer(GridCellPainting::OutlinePen()));
    const wxImage partsAlone = inParts(new PerCellRenderer);
    EXPECT_EQ(DifferentPixels(partsInRuns, partsAlone), 0);
    // Parts of the new texts show, not all.
    EXPECT_GT(DifferentPixels(partsAlone, alone), 0);
    EXPECT_GT(DifferentPixels(partsAlone, Whole(new PerCellRenderer)), 0);
}
} // namespace CellFillRunTest
