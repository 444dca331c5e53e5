// Cell backgrounds filled straight through cairo look as the wxDC's own
// rectangle fills do: fills that could go wrong (overlaps, a translucent
// colour, a moved origin, a scale putting edges inside pixels) are compared
// pixel by pixel with the wxDC drawing the same steps, and a grid's paint
// with a renderer filling through the wxDC.
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "platform/gtk/CairoFill.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WindowManager.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridCellRenderer.h"
#include "ui/GridCellPainting.h"

namespace CairoFillTest
{
const wxColour kRed(160, 0, 0);
const wxColour kBlue(0, 0, 150);
const wxColour kHalfGreen(0, 200, 0, 128);

/// One drawing step: a borderless fill, or (without a colour) the device
/// origin moved to the rectangle's top left.
struct Step
{
    wxRect rect;
    wxColour colour;
};

struct Case
{
    const char* name;
    double scale; ///< the DC's user scale
    std::vector<Step> steps;
};

/// Draws `steps` on a fresh black image, the fills through the wxDC or
/// through the grid's fills.
wxImage Draw(const Case& c, bool grids)
{
    wxBitmap bitmap(120, 48, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetUserScale(c.scale, c.scale);
    EXPECT_NE(CairoContextOf(dc), nullptr) << "the context draws through cairo";
    for (const Step& step : c.steps)
    {
        if (!step.colour.IsOk())
            dc.SetDeviceOrigin(step.rect.x, step.rect.y);
        else if (grids)
            GridCellPainting::Fill(dc, step.rect, step.colour, *wxTRANSPARENT_PEN);
        else
        {
            dc.SetBrush(wxBrush(step.colour));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(step.rect);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST(CairoFill, FillsLookAsTheDcsFillsInTheirOrder)
{
    const std::vector<Case> cases = {
        {"neighbours and overlaps in one colour",
         1.0,
         {{{0, 0, 40, 10}, kRed}, {{40, 0, 30, 10}, kRed}, {{10, 0, 50, 20}, kRed}, {{0, 20, 70, 10}, kRed}}},
        {"a later fill covers an earlier one of another colour",
         1.0,
         {{{0, 0, 70, 20}, kRed},
          {{20, 5, 30, 10}, kBlue},
          {{30, 0, 10, 20}, kRed},
          {{35, 8, 40, 20}, kBlue}}},
        {"a translucent colour blends each time",
         1.0,
         {{{0, 0, 60, 20}, kRed},
          {{10, 5, 30, 20}, kHalfGreen},
          {{20, 5, 30, 20}, kHalfGreen},
          {{30, 10, 10, 30}, kRed}}},
        {"the origin moves between fills",
         1.0,
         {{{0, 0, 40, 20}, kRed},
          {{7, 3, 0, 0}, wxColour()},
          {{0, 0, 40, 20}, kRed},
          {{50, 10, 20, 20}, kRed}}},
        {"a scale puts edges inside pixels",
         1.5,
         {{{0, 0, 21, 11}, kRed}, {{21, 0, 21, 11}, kRed}, {{5, 11, 33, 9}, kBlue}, {{9, 11, 9, 9}, kBlue}}},
        {"nothing of an empty rectangle", 1.0, {{{0, 0, 60, 20}, kRed}, {{10, 5, 0, 10}, kBlue}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxImage direct = Draw(c, false);
        EXPECT_EQ(DifferentPixels(Draw(c, true), direct), 0);
        // Something was drawn.
        wxImage black(direct.GetSize());
        black.Clear(0);
        EXPECT_GT(DifferentPixels(direct, black), 0);
    }
}

/// The grid's renderer with each background filled through the wxDC.
class DcFillRenderer : public CustomGridCellRenderer
{
public:
    DcFillRenderer() : CustomGridCellRenderer(GridCellPainting::OutlinePen()) {}

    void DrawBackground(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int /*row*/,
                        int /*col*/, bool isSelected) override
    {
        dc.SetBrush(wxBrush(attr.GetBackgroundColour()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
        if (isSelected && GridCellPainting::HasFocus(grid))
            GridCellPainting::DrawOutline(grid, dc, rect, GridCellPainting::OutlinePen());
    }
    wxGridCellRenderer* Clone() const override { return new DcFillRenderer; }
};

TEST(CairoFillGrid, PaintsWhatFillsThroughTheDcPaint)
{
    // Empty rows whose runs span the row, a cell of another colour among
    // them, texts on some rows, and the focused selected row's outline.
    WindowManager desktop;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Cairo fills", wxDefaultPosition, wxSize(420, 300));
    auto* grid = new CustomGrid(frame, wxID_ANY);
    grid->CreateGrid(14, 5);
    grid->SetDefaultCellBackgroundColour(*wxBLACK);
    grid->SetDefaultCellTextColour(wxColour(204, 204, 204));
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 5; ++col)
        {
            if (row % 5 == 2)
                grid->SetCellValue(row, col, wxString::Format("%d.%d", row * 13 + col, col));
            if (row >= 6 && row <= 9)
                grid->SetCellBackgroundColour(row, col, row == 8 && col == 2 ? kBlue : kRed);
        }
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return desktop.ActivateTitled(getpid(), "Cairo fills"); }));
    grid->GetGridWindow()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GridCellPainting::HasFocus(*grid); }));
    grid->SelectRow(7);
    grid->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);

    auto paint = [&](wxGridCellRenderer* renderer)
    {
        grid->SetDefaultRenderer(renderer);
        grid->GetGridWindow()->Refresh();
        return CaptureWindow(grid->GetGridWindow());
    };
    const wxImage throughDc = paint(new DcFillRenderer);
    const wxImage throughCairo = paint(new CustomGridCellRenderer(GridCellPainting::OutlinePen()));
    EXPECT_EQ(DifferentPixels(throughCairo, throughDc), 0);
    frame->Destroy();
    PumpEvents();
}
} // namespace CairoFillTest
