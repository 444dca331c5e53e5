// Proves the GUI path of the test set-up: a real frame with a real grid on
// the (Xvfb) display, shown, painted and read back.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "tests/support/GuiTestHelpers.h"

TEST(GuiSmoke, GridFrameShowsWhatItHolds)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid smoke", wxDefaultPosition, wxSize(360, 200));
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(3, 2);
    grid->SetColLabelValue(0, "Code");
    grid->SetColLabelValue(1, "Last");
    const char* codes[] = {"BBCA", "TLKM", "ASII"};
    const char* prices[] = {"9,875", "3,950", "5,125"};
    for (int r = 0; r < 3; ++r)
    {
        grid->SetCellValue(r, 0, codes[r]);
        grid->SetCellValue(r, 1, prices[r]);
    }
    grid->SetCellBackgroundColour(0, 1, *wxGREEN);
    frame->Show();
    PumpEvents(10);

    EXPECT_TRUE(frame->IsShownOnScreen());
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetCellValue(1, 0), "TLKM");
    EXPECT_EQ(grid->GetColLabelValue(1), "Last");

    // The display really shows the green cell: read the pixel back from the screen.
    const wxRect cell = grid->CellToRect(0, 1);
    const wxImage shot = CaptureWindow(grid->GetGridWindow());
    ASSERT_TRUE(shot.IsOk());
    const wxPoint p = cell.GetTopLeft() + wxPoint(4, 4);
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(p));
    EXPECT_EQ(shot.GetGreen(p.x, p.y), 255);
    EXPECT_EQ(shot.GetRed(p.x, p.y), 0);
    SaveScreenshot(frame, "gui-smoke-grid");
    frame->Destroy();
    PumpEvents();
}
