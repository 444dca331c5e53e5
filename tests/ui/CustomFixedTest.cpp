// The grid's overlays on a real display: frozen columns that stay when the
// grid scrolls sideways and follow it up and down, the summary bar, and the
// mouse on the frozen labels and cells; the settings text on a real grid.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "tests/support/GuiTestHelpers.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"

namespace customfixedtest
{
using namespace QuoteColumn;

// Enough rows to overfill the 260-pixel-high frame, which the tests that scroll down need.
constexpr int kRows = 30;

/// Row i's colour in the first two columns, as the table keeps it (0x00BBGGRR) and as it shows.
wxColour RowColour(int row)
{
    // Each row gets its own colour, from (20, 220, 90) in row 0 to (223, 75, 90) in row 29, so a
    // pixel identifies its row. Red still fits a byte at row 33 (251) and would wrap at row 34,
    // which limits how far kRows can grow.
    return wxColour(static_cast<unsigned char>(20 + row * 7), static_cast<unsigned char>(220 - row * 5), 90);
}

int AsTableColour(const wxColour& colour)
{
    // Red goes into the lowest byte: row 0's (20, 220, 90) becomes 0x5ADC14.
    return colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16);
}

// Calls the window's handlers directly instead of moving the pointer, so the effects of the
// handler are there on return. The position is in the window's own coordinates, and leftDown lets
// a motion event count as a drag.
void SendMouse(wxWindow* window, wxEventType type, wxPoint at, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    window->GetEventHandler()->ProcessEvent(event);
}

// Builds a filled table, a grid over it and five columns of which the first two carry row colours.
// Tests freeze columns or show the summary, then compare the overlays' geometry, pixels and mouse
// handling with what the grid itself reports.
class CustomFixedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Data = MakeQuoteTable();
        for (int i = 0; i < kRows; ++i)
        {
            // The lock spans BeginRow to CommitRow and is dropped at the end of each pass, so one
            // row at a time is written under it.
            DataTable::ScopedLock lock(*m_Data);
            DataRow* row = m_Data->BeginRow();
            // The padding gives every code three characters, R00 to R29, so text order and row
            // order agree.
            row->SetString(Code, (i < 10 ? "R0" : "R") + std::to_string(i));
            row->SetFloat(Last, static_cast<float>(1000 + 25 * i));
            row->SetShort(Change, static_cast<short>(i - 15));
            row->SetDouble(Volume, i == 0 ? 2000000.0 : i == 1 ? 500000.0 : 0.0);
            row->SetInt(Freq, i == 0 ? 10000 : i == 1 ? 2345 : 0);
            row->SetBackColour(Code, AsTableColour(RowColour(i)));
            row->SetBackColour(Last, AsTableColour(RowColour(i)));
            m_Data->CommitRow();
        }

        m_Frame = new wxFrame(nullptr, wxID_ANY, "Frozen columns", wxDefaultPosition, wxSize(420, 260));
        m_Grid = new CustomGrid(m_Frame, wxID_ANY);
        // The classic locale fixes the decimal point and leaves out digit grouping, which the
        // exact summary texts such as "123.45" depend on.
        m_Table = new CustomGridTableDT(std::locale::classic());
        GridRowView& rows = m_Table->GetRowView();
        // The widths matter to the tests: the first two columns take 80 + 90 = 170 pixels, the
        // expected width of the frozen area, and all five take 590, more than the 420-pixel frame,
        // so the grid can scroll sideways.
        rows.AddColumn("Code", true, 80, Code, wxALIGN_LEFT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        rows.AddColumn("Last", true, 90, Last, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        rows.AddColumn("Chg", true, 120, Change, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, RendererKind::Default, 0, SummaryType::Sum, nullptr, nullptr, true);
        rows.AddColumn("Volume", true, 150, Volume, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 1,
                       false, false, RendererKind::Default, 0, SummaryType::SumInMillions, nullptr, nullptr,
                       true);
        rows.AddColumn("Freq", true, 150, Freq, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 2, false,
                       false, RendererKind::Default, 0, SummaryType::SumInHundreds, nullptr, nullptr, true);
        rows.SetDataTable(m_Data);
        m_Grid->SetTable(m_Table, true);
        m_Grid->ApplyTheme("Dark");
        m_Frame->Show();
        PumpEvents();
        Refresh();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    // Invalidates the row view, starts a refresh and waits until the grid is no longer busy, so
    // the tests see finished rows. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Refresh()
    {
        m_Grid->GetGridTable()->GetRowView().Invalidate();
        ASSERT_TRUE(m_Grid->StartRefresh());
        ASSERT_TRUE(PumpUntil([&] { return !m_Grid->IsRefreshBusy(); }));
        PumpEvents(2);
    }

    // FixCol is the number of leading columns to freeze; the overlays are then laid out again, and
    // the pumped events let them repaint before pixels are read.
    void Freeze(int columns)
    {
        m_Grid->FixCol = columns;
        m_Grid->RefreshWithOverlays();
        PumpEvents(3);
    }

    /// The pixels of a rectangle of the grid (its own coordinates) as now shown.
    wxImage GridPixels(const wxRect& rect) { return CaptureWindow(m_Grid).GetSubImage(rect); }

    wxColour Pixel(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    /// Where a cell's middle lies in the frozen-cells overlay: rows scrolled, columns not.
    wxPoint FrozenCellPoint(int row, int column)
    {
        // CellToRect ignores scrolling, so only y is converted to the shown position and x is
        // kept. With the starting widths, the middle of column 1 is x = 80 + 45 = 125 however far
        // the grid is scrolled sideways.
        const wxRect cell = m_Grid->CellToRect(row, column);
        int y = 0;
        m_Grid->CalcScrolledPosition(0, cell.y, nullptr, &y);
        return wxPoint(cell.x + cell.width / 2, y + cell.height / 2);
    }

    std::shared_ptr<DataTable> m_Data;
    wxFrame* m_Frame = nullptr;
    CustomGrid* m_Grid = nullptr;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
};

TEST_F(CustomFixedTest, OverlaysAreTheGridsChildrenWithTheirNamesAndLooks)
{
    ASSERT_NE(m_Grid->GetFixedHeader(), nullptr);
    EXPECT_EQ(m_Grid->GetFixedHeader()->GetName(), "FixedHead");
    EXPECT_EQ(m_Grid->GetFixedCells()->GetName(), "FixedWind");
    EXPECT_EQ(m_Grid->GetSummaryBar()->GetName(), "FixedWind");
    EXPECT_EQ(m_Grid->GetFixedHeader()->GetMode(), 0);
    EXPECT_EQ(m_Grid->GetFixedCells()->GetMode(), 1);
    EXPECT_EQ(m_Grid->GetSummaryBar()->GetMode(), 2);
    EXPECT_TRUE(m_Grid->GetFixedHeader()->IsShown());
    EXPECT_TRUE(m_Grid->GetFixedCells()->IsShown());
    EXPECT_FALSE(m_Grid->GetSummaryBar()->IsShown());
    EXPECT_EQ(m_Grid->GetSummaryBar()->GetBackgroundColour(), wxColour(48, 48, 48));
    // Nothing frozen: nothing covered.
    EXPECT_EQ(m_Grid->GetFixedHeader()->GetSize().x, 0);
    EXPECT_EQ(m_Grid->GetFixedCells()->GetSize().x, 0);

    // Two frozen columns cover 80 + 90 = 170 pixels, and the cells overlay begins exactly where
    // the label overlay ends.
    Freeze(2);
    const int label = m_Grid->GetColLabelSize();
    EXPECT_EQ(m_Grid->GetFixedHeader()->GetRect(), wxRect(0, 0, 170, label));
    EXPECT_EQ(m_Grid->GetFixedCells()->GetPosition(), wxPoint(0, label));
    EXPECT_EQ(m_Grid->GetFixedCells()->GetSize().x, 170);

    // After this the overlay pointers are null, and laying out again must cope with that.
    m_Grid->DestroyFixed();
    EXPECT_EQ(m_Grid->GetFixedHeader(), nullptr);
    m_Grid->RefreshWithOverlays(); // nothing left to place
}

TEST_F(CustomFixedTest, FrozenColumnsAndLabelsStayWhenTheGridScrollsSideways)
{
    Freeze(2);
    // The two areas meet at x = 170 and stay 20 pixels clear of the client area's right and bottom
    // edges.
    const wxRect frozen(0, 0, 170, m_Grid->GetClientSize().y - 20);
    const wxRect others(170, 0, m_Grid->GetClientSize().x - 190, m_Grid->GetClientSize().y - 20);
    const wxImage frozenBefore = GridPixels(frozen);
    const wxImage othersBefore = GridPixels(others);

    m_Grid->Scroll(6, 0);
    PumpEvents(3);
    int x = 0;
    m_Grid->GetViewStart(&x, nullptr);
    ASSERT_GT(x, 0) << "the grid must scroll sideways for this test to mean anything";

    const wxImage frozenAfter = GridPixels(frozen);
    const wxImage othersAfter = GridPixels(others);
    // wxImage stores three bytes per pixel, hence the factor 3. This difference gives the equality
    // below its meaning: if nothing had moved, the frozen part would match trivially.
    EXPECT_NE(std::vector<unsigned char>(othersBefore.GetData(),
                                         othersBefore.GetData() + 3 * others.width * others.height),
              std::vector<unsigned char>(othersAfter.GetData(),
                                         othersAfter.GetData() + 3 * others.width * others.height))
        << "the other columns moved";
    EXPECT_EQ(std::vector<unsigned char>(frozenBefore.GetData(),
                                         frozenBefore.GetData() + 3 * frozen.width * frozen.height),
              std::vector<unsigned char>(frozenAfter.GetData(),
                                         frozenAfter.GetData() + 3 * frozen.width * frozen.height))
        << "the frozen columns and their labels stayed";
    // The frozen cells show row 0's colour where row 0 lies.
    const wxPoint cell = FrozenCellPoint(0, 0);
    // The cell point is relative to the overlay, which starts below the labels, while the image
    // starts at the grid's top, so the label height is added. Moving 30 pixels right, from x = 40
    // to 70, avoids the left-aligned code text.
    EXPECT_EQ(Pixel(frozenAfter, cell.x + 30, cell.y + m_Grid->GetColLabelSize()), RowColour(0));

    SaveScreenshot(m_Frame, "grid-frozen-columns");
}

TEST_F(CustomFixedTest, FrozenCellsFollowAWheelScroll)
{
    Freeze(2);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(m_Grid->GetGridWindow());
    // One notch towards the user: the rotation equals one wheel delta, and its negative sign
    // scrolls down.
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    m_Grid->GetGridWindow()->GetEventHandler()->ProcessEvent(wheel);

    int first = -1;
    int last = -1;
    // The wheel's relayout timer re-places and repaints the frozen cells.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // Row 0 still in view means that the scroll has not happened yet, so the poll goes on.
            if (!m_Grid->GetVisibleRowRange(first, last) || first == 0)
                return false;
            // The row after the first visible one is used because the first may be partly cut off
            // at the top.
            const wxPoint at = FrozenCellPoint(first + 1, 0);
            const wxImage cells = CaptureWindow(m_Grid->GetFixedCells());
            // The height check comes first so that a point below the captured image is never read.
            // Matching the row's own colour proves that the overlay has caught up with the grid's
            // scrolling.
            return at.y < cells.GetHeight() && Pixel(cells, 70, at.y) == RowColour(first + 1);
        }));
    EXPECT_GT(first, 0);
}

TEST_F(CustomFixedTest, SummaryBarShowsEachSummarisedColumnInItsUnits)
{
    m_Grid->SetShowSummary(true);
    Refresh();
    ASSERT_TRUE(m_Grid->GetSummaryBar()->IsShown());
    // The bar sits at the bottom of the client area, one pixel taller than the labels and twice as
    // wide as the client area.
    const wxRect client = m_Grid->GetClientRect();
    const int label = m_Grid->GetColLabelSize();
    EXPECT_EQ(m_Grid->GetSummaryBar()->GetRect(),
              wxRect(0, client.height - label - 1, 2 * client.width, label + 1));

    // Reads the boxes anew on each call, so the same lambda serves before and after a column is
    // hidden.
    auto texts = [&]
    {
        std::vector<std::pair<int, std::string>> shown;
        for (const CustomFixed::SummaryBox& box : m_Grid->GetSummaryBar()->GetSummaryBoxes())
            shown.emplace_back(box.column, box.text);
        return shown;
    };
    // last column first; the columns without a summary have no box
    using Shown = std::vector<std::pair<int, std::string>>;
    // Freq adds up to 10000 + 2345 = 12345, in hundreds 123.45; Volume to 2,500,000, in millions
    // 2.5; Chg runs from -15 to 14, so all but -15 cancels out.
    EXPECT_EQ(texts(), (Shown{{4, "123.45"}, {3, "2.5"}, {2, "-15"}}));

    // Boxes follow horizontal scrolling.
    const int before = m_Grid->GetSummaryBar()->GetSummaryBoxes()[0].rect.x;
    m_Grid->Scroll(4, 0);
    PumpEvents(2);
    int x = 0;
    m_Grid->GetViewStart(&x, nullptr);
    int perUnit = 0;
    m_Grid->GetScrollPixelsPerUnit(&perUnit, nullptr);
    // GetViewStart counts in scroll units, so it is multiplied by the pixels per unit to get the
    // distance the box moved left.
    EXPECT_EQ(m_Grid->GetSummaryBar()->GetSummaryBoxes()[0].rect.x, before - x * perUnit);

    // A hidden summarised column has no box.
    m_Grid->HideColumn(3);
    // No refresh or event pumping comes between, so hiding the column must update the boxes at
    // once.
    EXPECT_EQ(texts(), (Shown{{4, "123.45"}, {2, "-15"}}));

    // The bar's own background where no box lies, white text in a box.
    m_Grid->Scroll(0, 0);
    // Back at the left edge, x = 40 lies in the Code column, which has no summary. With Volume
    // hidden, the Freq box starts at 80 + 90 + 120 = 290 and so is at least partly in view.
    m_Grid->RefreshWithOverlays();
    PumpEvents(3);
    const wxImage bar = CaptureWindow(m_Grid->GetSummaryBar());
    EXPECT_EQ(Pixel(bar, 40, bar.GetHeight() / 2), wxColour(48, 48, 48));
    const wxRect box = m_Grid->GetSummaryBar()->GetSummaryBoxes()[0].rect;
    bool white = false;
    // The box may run past the visible width, so the scan also stops at the image's edge. One pure
    // white pixel is enough, as the edges of glyphs may be blended.
    for (int px = box.x; px < box.GetRight() && px < bar.GetWidth(); ++px)
        for (int py = 0; py < bar.GetHeight(); ++py)
            white = white || Pixel(bar, px, py) == *wxWHITE;
    EXPECT_TRUE(white);

    m_Grid->SetShowSummary(false);
    EXPECT_FALSE(m_Grid->GetSummaryBar()->IsShown());
}

TEST_F(CustomFixedTest, DraggingAFrozenLabelBorderWidensTheColumn)
{
    Freeze(2);
    wxWindow* header = m_Grid->GetFixedHeader();
    // Column 0 ends at x = 80, so a press at 79 takes hold of its right border. Dragging on to 94
    // adds 15 pixels, which makes the width 95 and the frozen area 95 + 90 = 185.
    SendMouse(header, wxEVT_LEFT_DOWN, wxPoint(79, 5), true);
    for (int x = 82; x <= 94; x += 4)
        SendMouse(header, wxEVT_MOTION, wxPoint(x, 5), true);
    SendMouse(header, wxEVT_LEFT_UP, wxPoint(94, 5), false);
    PumpEvents(2);
    EXPECT_EQ(m_Grid->GetColSize(0), 95);
    EXPECT_EQ(header->GetSize().x, 185) << "the overlays moved with it";
    EXPECT_EQ(m_Grid->GetFixedCells()->GetSize().x, 185);
}

TEST_F(CustomFixedTest, FrozenLabelsSortOnAClickAndHideWhenDraggedOut)
{
    Freeze(2);
    m_Grid->AllowSorting = true;
    wxWindow* header = m_Grid->GetFixedHeader();
    // x = 120 falls in column 1, which spans 80 to 170. The release one pixel away must still
    // count as a click and not as a drag.
    SendMouse(header, wxEVT_LEFT_DOWN, wxPoint(120, 5), true);
    SendMouse(header, wxEVT_LEFT_UP, wxPoint(121, 6), false);
    EXPECT_EQ(m_Table->GetRowView().GetSortColumn(), 1);
    // The sort sets off a refresh; waiting for it keeps the next gesture apart from that work.
    ASSERT_TRUE(PumpUntil([&] { return !m_Grid->IsRefreshBusy(); }));

    SendMouse(header, wxEVT_LEFT_DOWN, wxPoint(40, 5), true);
    // The pointer goes down while x stays at 40, so the gesture leaves the label row without
    // touching a column border.
    SendMouse(header, wxEVT_MOTION, wxPoint(40, 40), true);
    SendMouse(header, wxEVT_LEFT_UP, wxPoint(40, 60), false);
    EXPECT_FALSE(m_Grid->IsColShown(0));
    // The grid and the row view each hold the column's visibility, and the two must agree.
    EXPECT_FALSE(m_Table->GetRowView().IsColumnVisible(0));
    // A window must not keep the mouse captured once the gesture is over, as it would go on
    // receiving all pointer input.
    EXPECT_FALSE(header->HasCapture());
}

TEST_F(CustomFixedTest, RightClickOnAFrozenCellReachesTheOwnerAsACellRightClick)
{
    Freeze(2);
    // Scrolls both ways, so a correct result needs the vertical offset added when the row is
    // looked up and the horizontal one left out for the frozen column.
    m_Grid->Scroll(3, 2);
    m_Grid->RefreshWithOverlays();
    PumpEvents(3);
    int row = -1;
    int column = -1;
    // Bound on the frame, not on the grid, so the test also shows that the event travels up to the
    // parent window.
    m_Frame->Bind(wxEVT_GRID_CELL_RIGHT_CLICK,
                  [&](wxGridEvent& event)
                  {
                      row = event.GetRow();
                      column = event.GetCol();
                  });
    SendMouse(m_Grid->GetFixedCells(), wxEVT_RIGHT_DOWN, FrozenCellPoint(4, 1), false);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 1);

    // A left press on a frozen cell selects its row in the grid beneath, although the grid's own
    // cell window never got the event.
    SendMouse(m_Grid->GetFixedCells(), wxEVT_LEFT_DOWN, FrozenCellPoint(5, 0), true);
    const wxArrayInt selected = m_Grid->GetSelectedRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], 5);
}

TEST_F(CustomFixedTest, SettingsSavedAndLoadedOnAnotherGridGiveTheSameText)
{
    m_Grid->AllowSorting = true;
    // Moving column 4 to position 2 makes the order 0, 1, 4, 2, 3, so the positions saved below
    // for columns 0 to 4 are 0, 1, 3, 4 and 2.
    m_Grid->SetColPos(4, 2);
    m_Grid->HideColumn(3);
    m_Grid->FixCol = 2;
    m_Grid->SetShowSummary(true);
    m_Grid->SetSort(2, false);
    const wxString saved = m_Grid->SaveSettings();
    // Each entry in Columns is index:width:position. The hidden Volume column is written with
    // width 0 but keeps its place, 4.
    EXPECT_EQ(saved, "AllowSorting=1;FitToPage=0;ShowSummary=1;FixCol=2;"
                     "Columns=(0:80:0|1:90:1|2:120:3|3:0:4|4:150:2);ColSort=2;SortOrder=0;");

    auto* other = new CustomGrid(m_Frame, wxID_ANY);
    auto* table = new CustomGridTableDT(std::locale::classic());
    // The second grid has the same number of columns but no rows and none of the first grid's
    // changes, so whatever matches afterwards was carried by the text.
    for (const char* label : {"Code", "Last", "Chg", "Volume", "Freq"})
        table->GetRowView().AddColumn(ShowColumn(QuoteColumn::Code, label));
    other->SetTable(table, true);
    other->LoadSettings(saved);
    EXPECT_EQ(other->SaveSettings(), saved);
    // The text alone could be stored and handed back, so these checks make sure that the settings
    // took effect on the bar, the column and the sort.
    EXPECT_TRUE(other->GetSummaryBar()->IsShown());
    EXPECT_FALSE(table->GetRowView().IsColumnVisible(3));
    EXPECT_EQ(table->GetRowView().GetSortColumn(), 2);

    // No table: nothing saved, nothing loaded.
    auto* bare = new CustomGrid(m_Frame, wxID_ANY);
    EXPECT_EQ(bare->SaveSettings(), "");
    bare->LoadSettings(saved);
    // The text says FixCol=2, so a value of 0 shows that it was not applied, not even in part.
    EXPECT_EQ(bare->FixCol, 0);
}
} // namespace customfixedtest
