// Cell backgrounds filled a row run at a time look as cells filling each
// their own: whole repaints and partial ones (one rectangle, several) are
// compared pixel by pixel with the grid drawn cell by cell.
#include <functional>
#include <memory>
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
        m_Grid->GetGridWindow()->Bind(wxEVT_KILL_FOCUS,
                                      [losses = m_FocusLosses](wxFocusEvent& event)
                                      {
                                          ++*losses;
                                          event.Skip();
                                      });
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

    /// What `capture` returns with the grid holding the keyboard focus from its
    /// start to its end. The selected row's outline is drawn only then, and a
    /// change of focus repaints that row whole: on a busy display the focus
    /// can come late, and on one shared with other programs their pointer
    /// moves and windows take it away, so a capture it crossed is made again.
    wxImage Focused(const std::function<wxImage()>& capture)
    {
        for (int attempt = 1;; ++attempt)
        {
            m_Frame->Raise();
            m_Grid->SetFocus();
            if (!PumpUntil([this] { return GridCellPainting::HasFocus(*m_Grid); }))
            {
                ADD_FAILURE() << "the grid never got the keyboard focus";
                return capture();
            }
            const int losses = *m_FocusLosses;
            wxImage image = capture();
            if ((*m_FocusLosses == losses && GridCellPainting::HasFocus(*m_Grid)) || attempt == 10)
                return image;
        }
    }

    /// The cell window repainted whole by `renderer`.
    wxImage Whole(wxGridCellRenderer* renderer)
    {
        m_Grid->SetDefaultRenderer(renderer);
        return Focused(
            [this]
            {
                m_Grid->GetGridWindow()->Refresh();
                return CaptureWindow(m_Grid->GetGridWindow());
            });
    }

    wxFrame* m_Frame = nullptr;
    wxGrid* m_Grid = nullptr;
    std::shared_ptr<int> m_FocusLosses = std::make_shared<int>(0);
};

TEST_F(CellFillRunTest, RunsPaintWhatCellsFilledAloneWouldWholeAndInPart)
{
    const wxImage alone = Whole(new PerCellRenderer);
    const wxImage runs = Whole(new CustomGridCellRenderer(GridCellPainting::OutlinePen()));
    EXPECT_EQ(DifferentPixels(runs, alone), 0);

    // From the same screen, new texts everywhere repainted in parts only: one
    // rectangle cutting cells, then two (a clip of several rectangles).
    wxWindow* cells = m_Grid->GetGridWindow();
    auto inParts = [&](const std::function<wxGridCellRenderer*()>& renderer)
    {
        return Focused(
            [&]
            {
                SetTexts(0);
                m_Grid->SetDefaultRenderer(new PerCellRenderer);
                cells->Refresh();
                CaptureWindow(cells);
                m_Grid->SetDefaultRenderer(renderer());
                // Through the table: the grid would repaint each cell set.
                SetTexts(1);
                cells->RefreshRect(wxRect(23, 7, 190, 61), false);
                cells->Update();
                // A row across both: the toolkit's region lists the right one's top
                // band first, so the grid draws that row's left cells before some right ones.
                cells->RefreshRect(wxRect(200, 80, 120, 40), false);
                cells->RefreshRect(wxRect(5, 100, 100, 40), false);
                return CaptureWindow(cells);
            });
    };
    const wxImage partsInRuns =
        inParts([] { return new CustomGridCellRenderer(GridCellPainting::OutlinePen()); });
    const wxImage partsAlone = inParts([] { return new PerCellRenderer; });
    EXPECT_EQ(DifferentPixels(partsInRuns, partsAlone), 0);
    // Parts of the new texts show, not all.
    EXPECT_GT(DifferentPixels(partsAlone, alone), 0);
    EXPECT_GT(DifferentPixels(partsAlone, Whole(new PerCellRenderer)), 0);
}
} // namespace CellFillRunTest
