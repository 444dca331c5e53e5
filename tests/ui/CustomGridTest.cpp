// The grid control on a real display: its refresh through the event queue,
// sorting, hiding, moving and fitting columns, selection, scrolling, themes.
#include <algorithm>
#include <atomic>
#include <locale>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WindowManager.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridMaterialProvider.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridCellPainting.h"
#include "ui/core/ColumnFit.h"
#include "ui/core/GridSettings.h"

namespace
{
using namespace QuoteColumn;

// Not in alphabetical order, so stored and shown order differ. The position also sets the price,
// 1000 + 250 * i: TLKM at 0 costs 1000, AALI at 8 costs 3000 and BBNI at 9 costs 3250.
const char* const kCodes[] = {"TLKM", "BBCA", "ASII", "ANTM", "BMRI", "ADRO", "ICBP", "BBRI", "AALI", "BBNI"};

/// Counts rebuilds and, while closed, holds one inside until opened or cancelled.
class GatedRows : public GridRowView
{
public:
    using GridRowView::GridRowView;
    // These three are shared between the test's thread and the one that rebuilds, hence atomic.
    std::atomic<int> m_Rebuilds{0};
    std::atomic<bool> m_Closed{false};
    // True only while a rebuild stands at the gate. It is cleared before the real work starts, so
    // false does not mean that the rebuild has finished.
    std::atomic<bool> m_Inside{false};

protected:
    bool DoRebuild() override
    {
        ++m_Rebuilds;
        m_Inside = true;
        // Cancelling opens the gate as well. Without that, a pause that waits for the rebuild
        // would never return while the gate is closed.
        while (m_Closed && !IsCancelled())
            std::this_thread::yield();
        m_Inside = false;
        return GridRowView::DoRebuild();
    }
};

// Delivers a made-up mouse event straight to the window's handlers, and returns when they are
// done. The real pointer does not move, and the position is in the window's own coordinates. The
// left button state must be given for moves too, because that is what makes a move a drag.
void SendMouse(wxWindow* window, wxEventType type, wxPoint at, bool leftDown, bool shift = false)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetShiftDown(shift);
    window->GetEventHandler()->ProcessEvent(event);
}

// A grid with ten quotes whose row view can be held in the middle of a rebuild. Refresh() runs the
// real path, worker first and then event queue, while the other helpers act like a user on labels,
// cells and menus. The frame owns the grid, the grid the table and the table the row view, so the
// raw pointers are all gone after TearDown().
class CustomGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Data = MakeQuoteTable();
        for (int i = 0; i < 10; ++i)
            PutQuote(*m_Data, kCodes[i], static_cast<float>(1000 + 250 * i));

        m_Frame = new wxFrame(nullptr, wxID_ANY, "Custom grid", wxDefaultPosition, wxSize(420, 150));
        m_Grid = new CustomGrid(m_Frame, wxID_ANY);
        auto rows = std::make_unique<GatedRows>(2000);
        // The plain pointer is taken before the view moves into the table, which is its owner from
        // then on.
        m_Rows = rows.get();
        m_Table = new CustomGridTableDT(std::locale::classic(), std::move(rows));
        m_Rows->AddColumn("Code", true, 80, Code, wxALIGN_LEFT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                          false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        // Unlike Code, this column sorts descending on its first click: that is the false after
        // the two colours.
        m_Rows->AddColumn("Last", true, 90, Last, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, false, 0, false,
                          false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        // The closing false makes this column unsortable, which the label click test relies on.
        m_Rows->AddColumn("Halted", true, 60, Halted, wxALIGN_CENTRE, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0,
                          false, false, RendererKind::Bool, 0, SummaryType::None, nullptr, nullptr, false);
        m_Rows->SetDataTable(m_Data);
        m_Grid->SetTable(m_Table, true);
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    /// One refresh to its end, through the event queue as in the program.
    void Refresh()
    {
        // A failed assertion here leaves only this helper, not the test that called it, so the
        // test's following lines still run.
        ASSERT_TRUE(m_Grid->StartRefresh());
        // The grid stays busy until the result's event has been handled, so waiting without
        // running the event loop would never end.
        ASSERT_TRUE(PumpUntil([&] { return !m_Grid->IsRefreshBusy(); }));
        PumpEvents(2);
    }

    // Reads column 0 by its index, so the result stays the codes even when the columns have been
    // moved. A summary row would appear as an empty text.
    std::vector<std::string> ShownCodes() const
    {
        std::vector<std::string> codes;
        for (int r = 0; r < m_Grid->GetNumberRows(); ++r)
            codes.push_back(m_Grid->GetCellValue(r, 0).ToStdString());
        return codes;
    }

    std::vector<int> SelectedRows() const
    {
        const wxArrayInt selected = m_Grid->GetSelectedRows();
        return std::vector<int>(selected.begin(), selected.end());
    }

    // Adds up the widths of the columns standing in front, in display order, so it stays right
    // after a move. At first column 1 gives 80 + 90 / 2 = 125. A hidden column counts as 0. The
    // result holds only while the grid is not scrolled sideways.
    wxPoint LabelCentre(int column) const
    {
        int left = 0;
        for (int position = 0; position < m_Grid->GetColPos(column); ++position)
            left += m_Grid->GetColSize(m_Grid->GetColAt(position));
        return wxPoint(left + m_Grid->GetColSize(column) / 2, m_Grid->GetColLabelSize() / 2);
    }

    /// Presses a column's label, drags in steps and releases at `to` (label-window coordinates).
    void DragLabel(int column, wxPoint to)
    {
        wxWindow* labels = m_Grid->GetGridColLabelWindow();
        const wxPoint from = LabelCentre(column);
        SendMouse(labels, wxEVT_LEFT_DOWN, from, true);
        // Multiplying before dividing makes the eighth step land exactly on the target in spite of
        // whole-number division. A way of 80 pixels is covered in steps of 10.
        for (int step = 1; step <= 8; ++step)
            SendMouse(labels, wxEVT_MOTION, from + (to - from) * step / 8, true);
        SendMouse(labels, wxEVT_LEFT_UP, to, false);
        PumpEvents(3);
    }

    // Press and release fall on the same point with no move between them, so the grid sees a click
    // and not a drag.
    void ClickLabel(int column)
    {
        wxWindow* labels = m_Grid->GetGridColLabelWindow();
        SendMouse(labels, wxEVT_LEFT_DOWN, LabelCentre(column), true);
        SendMouse(labels, wxEVT_LEFT_UP, LabelCentre(column), false);
        PumpEvents(2);
    }

    // Clicks the middle of the cell. CellToRect() answers in unscrolled coordinates while the
    // event needs window coordinates, so this hits the right cell only while the grid is not
    // scrolled.
    void ClickCell(int row, int column, bool shift = false)
    {
        const wxRect cell = m_Grid->CellToRect(row, column);
        const wxPoint at = cell.GetTopLeft() + wxPoint(cell.width / 2, cell.height / 2);
        SendMouse(m_Grid->GetGridWindow(), wxEVT_LEFT_DOWN, at, true, shift);
        SendMouse(m_Grid->GetGridWindow(), wxEVT_LEFT_UP, at, false, shift);
        PumpEvents(2);
    }

    // Sends the command as the menu would, without opening one. Commands that act on a column need
    // SetMenuColumn() called first.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_Grid);
        m_Grid->ProcessWindowEvent(event);
        PumpEvents(2);
    }

    std::shared_ptr<DataTable> m_Data;
    wxFrame* m_Frame = nullptr;
    CustomGrid* m_Grid = nullptr;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    GatedRows* m_Rows = nullptr;          // owned by the table
};
/// The same grid with a window manager, which gives it the keyboard focus.
class FocusedCustomGridTest : public CustomGridTest
{
protected:
    void SetUp() override
    {
        CustomGridTest::SetUp();
        // The frame's title is what the window manager finds the window by, together with this
        // process's id.
        const std::string title(m_Frame->GetTitle().utf8_str());
        // Activation is tried repeatedly while events run. The focus is requested only after it
        // has succeeded, since an inactive window would not receive the keyboard.
        ASSERT_TRUE(PumpUntil([&] { return m_Desktop.ActivateTitled(getpid(), title); }));
        m_Grid->GetGridWindow()->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return GridCellPainting::HasFocus(*m_Grid); }));
    }

    // As a member it is constructed before SetUp() creates the frame and destroyed after
    // TearDown().
    WindowManager m_Desktop;
};
} // namespace

TEST_F(CustomGridTest, IsFoundByItsClassAmongChildren)
{
    const wxWindow* child = m_Frame->GetChildren().front();
    EXPECT_TRUE(child->IsKindOf(wxCLASSINFO(CustomGrid)));
    EXPECT_TRUE(child->IsKindOf(wxCLASSINFO(wxGrid)));
    EXPECT_EQ(child->GetClassInfo()->GetClassName(), wxString("CustomGrid"));
}

TEST_F(CustomGridTest, TwoStartRefreshCallsStartOneRebuild)
{
    // The gate has to be closed before the start, or the first rebuild could be over before the
    // second call is made.
    m_Rows->m_Closed = true;
    ASSERT_TRUE(m_Grid->StartRefresh());
    // Waits until the worker is provably inside the rebuild, so the refusal below does not depend
    // on timing.
    ASSERT_TRUE(WaitFor([&] { return m_Rows->m_Inside.load(); }));
    EXPECT_FALSE(m_Grid->StartRefresh()) << "returns at once while one is in flight";
    m_Rows->m_Closed = false;
    ASSERT_TRUE(PumpUntil([&] { return !m_Grid->IsRefreshBusy(); }));
    // One rebuild in total shows that the refused call was not kept for later either.
    EXPECT_EQ(m_Rows->m_Rebuilds.load(), 1);
    EXPECT_EQ(m_Grid->GetNumberRows(), 10);
    // No sort is set, yet AALI comes first although TLKM is stored first: unsorted rows appear in
    // code order.
    EXPECT_EQ(ShownCodes().front(), "AALI");
}

TEST_F(CustomGridTest, UnchangedTableQueuesNothingAndKeepsSelectionAndScroll)
{
    Refresh();
    m_Grid->SelectRow(4);
    m_Grid->Scroll(0, 1);
    PumpEvents(2);
    int x = 0;
    int y = 0;
    m_Grid->GetViewStart(&x, &y);
    ASSERT_EQ(y, 1);

    ASSERT_TRUE(m_Grid->StartRefresh());
    // No event loop runs meanwhile: a published result would keep the refresh
    // busy until its event is handled, so ending proves that none was queued.
    ASSERT_TRUE(WaitFor([&] { return !m_Grid->IsRefreshBusy(); }));
    // The second rebuild did run, so the quiet queue is the result of finding no change and not of
    // skipping the work.
    EXPECT_EQ(m_Rows->m_Rebuilds.load(), 2);
    PumpEvents(3);
    EXPECT_EQ(SelectedRows(), std::vector<int>{4});
    int x2 = 0;
    int y2 = 0;
    m_Grid->GetViewStart(&x2, &y2);
    EXPECT_EQ(y2, y);
}

TEST_F(CustomGridTest, FewerRowsKeepTheSelectedPositionOnlyWhileItExists)
{
    struct Case
    {
        int selected;
        std::vector<int> after;
    };
    // Ten rows shrink to seven. Row 8 no longer exists, so its selection goes, although its quote
    // ICBP is still listed at row 6. Row 3 stays selected, although it shows ASII before and BBNI
    // after: the selection belongs to the position, not to the quote.
    for (const Case& c : {Case{8, {}}, Case{3, {3}}})
    {
        SCOPED_TRACE(c.selected);
        Refresh();
        ASSERT_EQ(m_Grid->GetNumberRows(), 10);
        m_Grid->SelectRow(c.selected);
        for (const char* code : {"TLKM", "BBCA", "ASII"})
        {
            // The removal and the new version number are made under one lock, so a rebuild cannot
            // see one without the other.
            DataTable::ScopedLock lock(*m_Data);
            m_Data->RemoveRowByKey(code);
            m_Data->IncrementVersion();
        }
        Refresh();
        EXPECT_EQ(m_Grid->GetNumberRows(), 7);
        EXPECT_EQ(SelectedRows(), c.after);
        // Brings the table back to ten rows for the next case. The different price does not
        // matter, since the rows are in code order.
        for (const char* code : {"TLKM", "BBCA", "ASII"})
            PutQuote(*m_Data, code, 5000);
    }
}

TEST_F(CustomGridTest, LabelClicksSortOnlySortableColumnsWhileAllowed)
{
    Refresh();
    ClickLabel(0);
    EXPECT_EQ(m_Rows->GetSortColumn(), -1) << "sorting is off by default";

    m_Grid->AllowSorting = true;
    ClickLabel(2);
    EXPECT_EQ(m_Rows->GetSortColumn(), -1) << "the table marks Halted not sortable";

    ClickLabel(0); // first click: the column's default direction, ascending
    Refresh();
    EXPECT_EQ(m_Rows->GetSortColumn(), 0);
    EXPECT_TRUE(m_Rows->IsAscending());
    EXPECT_EQ(ShownCodes().front(), "AALI");

    ClickLabel(0); // again: flips
    Refresh();
    EXPECT_FALSE(m_Rows->IsAscending());
    EXPECT_EQ(ShownCodes().front(), "TLKM");

    ClickLabel(1); // another column starts in its own default direction: descending
    Refresh();
    EXPECT_EQ(m_Rows->GetSortColumn(), 1);
    EXPECT_FALSE(m_Rows->IsAscending());
    EXPECT_EQ(ShownCodes().front(), "BBNI") << "the highest price";
    // The material provider draws the sort mark and holds its own copy of the sort state, which
    // has to agree with the row view's.
    EXPECT_EQ(m_Table->GetMaterialProvider().GetSortColumn(), 1) << "the label mark follows";
    EXPECT_FALSE(m_Table->GetMaterialProvider().IsAscending());
}

TEST_F(CustomGridTest, DraggingALabelOutOfTheRowHidesItAndWithinItMovesIt)
{
    // Straight down past the label row and 40 pixels into the cells, with the horizontal position
    // unchanged, so only leaving the row can cause the hiding.
    DragLabel(1, LabelCentre(1) + wxPoint(0, m_Grid->GetColLabelSize() + 40));
    EXPECT_FALSE(m_Grid->IsColShown(1));
    EXPECT_FALSE(m_Rows->IsColumnVisible(1));
    EXPECT_EQ(m_Grid->GetDragColumn(), -1);
    // A capture left behind would send all later mouse input to the label window.
    EXPECT_FALSE(m_Grid->GetGridColLabelWindow()->HasCapture());

    // With column 1 hidden, Halted starts at 80 and its centre is at 110. The release at 120 is in
    // its right half, which puts Code behind it.
    DragLabel(0, LabelCentre(2) + wxPoint(10, 0));
    EXPECT_TRUE(m_Grid->IsColShown(0));
    EXPECT_TRUE(m_Rows->IsColumnVisible(0));
    EXPECT_GT(m_Grid->GetColPos(0), 0) << "moved behind Halted";
    EXPECT_FALSE(m_Grid->GetGridColLabelWindow()->HasCapture());
}

TEST_F(CustomGridTest, FrozenColumnsStayPutAndKeepOthersOut)
{
    // Freezes the first column, so position 0 is closed to the others and Code may not leave it.
    m_Grid->FixCol = 1;
    DragLabel(0, LabelCentre(2) + wxPoint(10, 0));
    EXPECT_EQ(m_Grid->GetColPos(0), 0) << "a frozen column cannot move";

    // The release at x = 10 lies in the left half of the frozen column, which would put Halted in
    // front of it.
    DragLabel(2, LabelCentre(0) - wxPoint(30, 0));
    EXPECT_EQ(m_Grid->GetColPos(2), 2) << "moved in front of the frozen column, it goes back";
    EXPECT_EQ(m_Grid->GetColPos(0), 0);

    // Last covers 80 to 170, and the release at 105 lies in its left half. Halted therefore goes
    // in front of Last and right behind the frozen column.
    DragLabel(2, LabelCentre(1) - wxPoint(20, 0));
    EXPECT_EQ(m_Grid->GetColPos(2), 1) << "behind the frozen columns it may go";
}

TEST_F(CustomGridTest, ShiftClickKeepsOneSelectedRow)
{
    Refresh();
    ClickCell(1, 0);
    ASSERT_EQ(SelectedRows(), std::vector<int>{1});
    // The click goes to row 3, yet both the selection and the cursor stay in row 1. An ordinary
    // grid would extend the selection over rows 1 to 3.
    ClickCell(3, 1, true);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(m_Grid->GetGridCursorRow(), 1);
    EXPECT_EQ(m_Grid->GetGridCursorCol(), 1) << "the cursor takes the clicked column";
}

TEST_F(CustomGridTest, AWheelNotchScrollsTenUnits)
{
    // Sixty more rows make seventy, which leaves room to scroll down by two notches without
    // reaching the end.
    for (int i = 0; i < 60; ++i)
        PutQuote(*m_Data, std::string("X").append(std::to_string(100 + i)), 100);
    Refresh();
    auto wheel = [&](int rotation)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(m_Grid->GetGridWindow());
        event.m_wheelRotation = rotation;
        // A rotation of 120 against a delta of 120 is exactly one notch. The three lines per notch
        // given next are the usual system setting, and the expected ten units show that the grid
        // does not follow it.
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        m_Grid->GetGridWindow()->GetEventHandler()->ProcessEvent(event);
        PumpEvents(2);
        int x = 0;
        int y = 0;
        m_Grid->GetViewStart(&x, &y);
        return y;
    };
    // A negative rotation scrolls down. The steps add up to 10, 20 and back to 10.
    EXPECT_EQ(wheel(-120), 10);
    EXPECT_EQ(wheel(-120), 20);
    EXPECT_EQ(wheel(120), 10);
}

TEST_F(CustomGridTest, ThemesMatchTheirNamesExactly)
{
    struct Case
    {
        const char* name;
        wxColour text;
        wxColour header;
        wxColour headerText;
    };
    // "dark" in small letters gets the same colours as "Default": names are compared with case,
    // and one that matches no theme falls back to the default look.
    const Case cases[] = {
        {"Dark", wxColour(240, 240, 240), wxColour(32, 32, 32), wxColour(255, 255, 255)},
        {"Material", wxColour(255, 255, 255), wxColour(255, 255, 255), wxColour(0, 0, 0)},
        {"dark", wxColour(192, 192, 192), wxColour(160, 160, 160), wxColour(0, 0, 0)},
        {"Default", wxColour(192, 192, 192), wxColour(160, 160, 160), wxColour(0, 0, 0)},
    };
    CustomGridMaterialProvider& provider = m_Table->GetMaterialProvider();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Grid->ApplyTheme(c.name);
        EXPECT_EQ(m_Grid->GetDefaultCellBackgroundColour(), wxColour(0, 0, 0));
        EXPECT_EQ(m_Grid->GetDefaultCellTextColour(), c.text);
        EXPECT_EQ(m_Grid->GetLabelBackgroundColour(), wxColour(63, 63, 63));
        EXPECT_EQ(m_Grid->GetLabelTextColour(), c.text);
        // Two columns are checked because each has a header renderer of its own to ask for, and a
        // theme must reach all of them.
        for (int column : {0, 1})
        {
            const auto& label =
                dynamic_cast<const CustomColumnHeaderRenderer&>(provider.GetColumnHeaderRenderer(column));
            EXPECT_EQ(label.GetBackgroundColour(), c.header);
            EXPECT_EQ(label.GetTextColour(), c.headerText);
        }
        const auto& corner = dynamic_cast<const CustomCornerHeaderRenderer&>(provider.GetCornerRenderer());
        EXPECT_EQ(corner.GetBackgroundColour(), c.header);
        const auto& row = dynamic_cast<const CustomRowHeaderRenderer&>(provider.GetRowHeaderRenderer(0));
        EXPECT_EQ(row.GetBackgroundColour(), wxColour(0, 0, 0));
        EXPECT_EQ(row.GetTextColour(), wxColour(255, 255, 255));
    }
}

TEST_F(CustomGridTest, ColumnMenusAndTheirCommands)
{
    Refresh();
    // Collects the item texts with their "&" shortcut marks still in them, so the comparisons
    // below cover the keyboard shortcuts too.
    auto labels = [](const wxMenu& menu)
    {
        std::vector<std::string> texts;
        for (const wxMenuItem* item : menu.GetMenuItems())
            texts.push_back(item->GetItemLabel().ToStdString());
        return texts;
    };
    // The argument decides whether "Hide Columns" is offered. The other entries are the same in
    // both menus.
    EXPECT_EQ(labels(*m_Grid->CreateColumnMenu(true)),
              (std::vector<std::string>{"&Hide Columns", "Select &Columns", "&Best Fit", "Best Fit &All",
                                        "Show &Summary"}));
    EXPECT_EQ(labels(*m_Grid->CreateColumnMenu(false)),
              (std::vector<std::string>{"Select &Columns", "&Best Fit", "Best Fit &All", "Show &Summary"}));

    Command(CustomGrid::ID_GRID_TOGGLE_SUMMARY);
    EXPECT_TRUE(m_Grid->ShowSummary);
    EXPECT_EQ(m_Grid->GetNumberRows(), 11) << "the summary bar's empty row";
    EXPECT_EQ(labels(*m_Grid->CreateColumnMenu(false)).back(), "Hide &Summary");
    Command(CustomGrid::ID_GRID_TOGGLE_SUMMARY);
    EXPECT_EQ(m_Grid->GetNumberRows(), 10);

    // Best Fit only widens without fitting to the page.
    m_Grid->SetMenuColumn(0);
    Command(CustomGrid::ID_GRID_BEST_FIT);
    // The contents need less than 80, as the last check of this group shows, so a fit that could
    // also narrow would have changed the width.
    EXPECT_EQ(m_Grid->GetColSize(0), 80);
    m_Grid->SetColSize(0, 16); // the toolkit's narrowest
    Command(CustomGrid::ID_GRID_BEST_FIT);
    EXPECT_GT(m_Grid->GetColSize(0), 16);
    EXPECT_LT(m_Grid->GetColSize(0), 80);

    m_Grid->SetMenuColumn(1);
    Command(CustomGrid::ID_GRID_HIDE_COLUMNS);
    EXPECT_FALSE(m_Grid->IsColShown(1));
    EXPECT_FALSE(m_Rows->IsColumnVisible(1));
    EXPECT_EQ(m_Grid->BestFitColumn(1, 50), -1) << "a hidden column is not fitted";
}

TEST_F(CustomGridTest, FitToPageSpreadsTheGridWidthOverVisibleColumns)
{
    Refresh();
    // The flag alone does not resize anything here. AutoFitColumns() applies it.
    m_Grid->FitToPage = true;
    m_Grid->AutoFitColumns();
    // The width to share out is that of the cell area, without the row labels and the scroll bar.
    const int width = m_Grid->GetGridWindow()->GetClientSize().x;
    // Each column's fit holds its table width and its label, whichever is wider.
    const std::vector<int> expected =
        FitColumnsProportionally({std::max(80, m_Grid->LabelWidth(0)), std::max(90, m_Grid->LabelWidth(1)),
                                  std::max(60, m_Grid->LabelWidth(2))},
                                 width);
    EXPECT_EQ((std::vector<int>{m_Grid->GetColSize(0), m_Grid->GetColSize(1), m_Grid->GetColSize(2)}),
              expected);

    // Hiding the last visible columns leaves a grid that still repaints.
    m_Grid->SetMenuColumn(0);
    Command(CustomGrid::ID_GRID_HIDE_COLUMNS);
    m_Grid->SetMenuColumn(1);
    Command(CustomGrid::ID_GRID_HIDE_COLUMNS);
    m_Grid->SetMenuColumn(2);
    Command(CustomGrid::ID_GRID_HIDE_COLUMNS);
    m_Grid->ForceRefresh();
    PumpEvents(3);
    EXPECT_FALSE(m_Grid->IsColShown(2));
}

/// The grid with the cell attributes the toolkit sizes its cells by in reach.
class FitGrid : public CustomGrid
{
public:
    using CustomGrid::CustomGrid;
    using wxGrid::GetCellAttrPtr;
};

/// The exact fit of `column`: the toolkit's best size of every cell through
/// its renderer plus 3, never less than the label needs (its text alone
/// without rows), the column's declared width and the toolkit's least.
int ExactFit(FitGrid& grid, int column, int declared)
{
    wxClientDC cells(grid.GetGridWindow());
    int best = 0;
    // Measures each cell on its own with nothing remembered between them. That is slow, but it
    // makes this a reference for a fit that reuses texts.
    for (int row = 0; row < grid.GetNumberRows(); ++row)
    {
        // The cell's effective attribute brings in its own font, so a single bold cell counts with
        // its real width.
        wxGridCellAttrPtr attr = grid.GetCellAttrPtr(row, column);
        best = std::max(
            best,
            attr->GetRendererPtr(&grid, row, column)->GetBestSize(grid, *attr, cells, row, column).x + 3);
    }
    wxClientDC labels(grid.GetGridColLabelWindow());
    // A new device context starts with the window's font, not with the label font the header is
    // drawn in.
    labels.SetFont(grid.GetLabelFont());
    const int label = grid.GetNumberRows() > 0
                          ? grid.LabelWidth(column)
                          : labels.GetMultiLineTextExtent(grid.GetColLabelValue(column)).x;
    // The largest of the four wins. With a declared width of 20, the cells or the label normally
    // decide.
    return std::max({best, label, declared, grid.GetColMinimalAcceptableWidth()});
}

namespace
{
/// The customer right-clicks the first column's label and chooses "Best
/// Fit All" on the menu the toolkit shows.
void ChooseBestFitAll(const CustomGrid& grid)
{
    // Set up before the click, so that it is ready when the menu appears.
    MenuChoice fitAll("Best Fit All");
    const wxWindow* labels = grid.GetGridColLabelWindow();
    // Goes through the real pointer, so the point has to be in screen coordinates and the first
    // column must stand at the left edge.
    CustomerInput::RightClickAt(
        labels->ClientToScreen(wxPoint(grid.GetColSize(0) / 2, labels->GetClientSize().y / 2)));
    // Waits for the choice and for the menu to close, so the widths are final when the caller
    // reads them. A failure here leaves only this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(PumpUntil([&] { return fitAll.Chosen() && ShownMenuItems().empty(); }));
    PumpEvents(2);
}
} // namespace

TEST_F(CustomGridTest, BestFitAllGivesEveryColumnItsExactFit)
{
    struct Row
    {
        const char* code;
        double value;
    };
    struct Case
    {
        const char* name;
        const char* valueLabel;
        std::vector<Row> rows;
    };
    // Each case puts the deciding width in another place: a middle row, a grouped negative number,
    // the row after a run of equal values, the label, or nothing at all. A fit that looked only at
    // the first rows or the longest number would miss one of them.
    const Case cases[] = {
        {"the widest text in the middle of the list",
         "Value",
         {{"AALI", 1500}, {"BBCA", 98750}, {"WWWWWWWWMM", 25}, {"ICBP", 7}, {"TLKM", 3950}}},
        {"a grouped negative money amount",
         "Value",
         {{"BBRI", 4500250.5}, {"BMRI", -1234567890.25}, {"ASII", 999999.99}}},
        {"equal amounts one under another, the widest last",
         "Value",
         {{"AALI", 25}, {"AAMI", 25}, {"ABBA", 25}, {"ABDA", -98765432.5}}},
        {"a label wider than every cell",
         "Gain or loss since the day before",
         {{"ANTM", -5}, {"ADRO", 12.5}}},
        {"an empty list", "Value", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto data = MakeQuoteTable();
        for (const Row& row : c.rows)
            PutQuote(*data, row.code, 1000, 0, row.value);
        // Every case builds its own grid in the fixture's frame, so widths and cached looks of one
        // case cannot reach the next.
        auto* grid = new FitGrid(m_Frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 140));
        auto* table = new CustomGridTableDT(CommaLocale());
        GridRowView& rows = table->GetRowView();
        // The declared width of 20 is a lower limit for the fit, kept small so that the contents
        // decide. The same 20 is passed to ExactFit() below.
        rows.AddColumn("Code", true, 20, Code, wxALIGN_LEFT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        rows.AddColumn(c.valueLabel, true, 20, Volume, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, false, 2,
                       false, false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        rows.SetDataTable(data);
        grid->SetTable(table, true);
        ASSERT_TRUE(grid->StartRefresh());
        ASSERT_TRUE(PumpUntil([&] { return !grid->IsRefreshBusy(); }));
        PumpEvents(2);
        ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(c.rows.size()));
        ASSERT_NO_FATAL_FAILURE(ChooseBestFitAll(*grid));
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(grid->GetColSize(column), ExactFit(*grid, column, 20)) << "column " << column;
        // Takes this case's grid away together with the table it owns, before the next one is
        // placed at the same spot.
        grid->Destroy();
        PumpEvents();
    }
}

namespace
{
/// Counts the texts made of each column's cells from their sources.
class CountingTable : public CustomGridTableDT
{
public:
    using CustomGridTableDT::CustomGridTableDT;
    wxString ValueOfSource(int row, int col, const GridCellSource& source) const override
    {
        // Counts only columns that have a counter, so an index outside the array is passed on
        // without being counted.
        if (col >= 0 && col < static_cast<int>(std::size(m_Made)))
            ++m_Made[col];
        return CustomGridTableDT::ValueOfSource(row, col, source);
    }
    // Mutable because the counting happens inside a const method.
    mutable int m_Made[3] = {0, 0, 0};
};
} // namespace

TEST_F(CustomGridTest, AFitOfRepeatingValuesMakesEachTextOnceAndStillFitsEveryCell)
{
    // 400 rows of 20 prices (every third one red) and 10 grouped amounts; in
    // the second case one cell of the widest amount, far down, has a bold
    // font of its own, which only its cell shows.
    constexpr int kRows = 400;
    for (const bool boldCell : {false, true})
    {
        SCOPED_TRACE(boldCell ? "a cell with a font of its own" : "the columns' own looks");
        auto data = MakeQuoteTable();
        for (int i = 0; i < kRows; ++i)
        {
            // The zero-padded number makes code order equal to insertion order, so the last grid
            // row is i = 399. Prices run from 1000 to 1475 in 20 steps. The amounts repeat every
            // ten rows, the widest being 1234567.5 * 9 = 11111107.5.
            PutQuote(*data, wxString::Format("S%04d", i).ToStdString(),
                     static_cast<float>(1000 + 25 * (i % 20)), 0, 1234567.5 * (i % 10));
            // Three and twenty share no factor, so over 400 rows every price occurs both in red
            // and in the column's colour.
            if (i % 3 == 0)
            {
                const DataTable::ScopedLock lock(*data);
                data->FindRow(wxString::Format("S%04d", i).ToStdString())->SetTextColour(Last, 0x0000FF);
            }
        }
        auto* grid = new FitGrid(m_Frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 140));
        auto* table = new CountingTable(CommaLocale());
        GridRowView& rows = table->GetRowView();
        rows.AddColumn("Code", true, 20, Code, wxALIGN_LEFT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        rows.AddColumn("Last", true, 20, Last, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, false, 0, false,
                       false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        rows.AddColumn("Value", true, 20, Volume, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, false, 2, false,
                       false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        rows.SetDataTable(data);
        grid->SetTable(table, true);
        ASSERT_TRUE(grid->StartRefresh());
        ASSERT_TRUE(PumpUntil([&] { return !grid->IsRefreshBusy(); }));
        PumpEvents(2);
        ASSERT_EQ(grid->GetNumberRows(), kRows);
        if (boldCell)
        {
            // Makes sure that the last row really holds one of the widest amounts. Bold type on a
            // shorter one might not change the fit.
            ASSERT_EQ(grid->GetCellValue(kRows - 1, 2), "11,111,107.50");
            grid->SetCellFont(kRows - 1, 2, grid->GetDefaultCellFont().Bold());
        }
        // Texts made before this point, for instance while painting, must not be counted as the
        // fit's work.
        std::fill(std::begin(table->m_Made), std::end(table->m_Made), 0);
        ASSERT_NO_FATAL_FAILURE(ChooseBestFitAll(*grid));
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(grid->GetColSize(column), ExactFit(*grid, column, 20)) << "column " << column;
        if (!boldCell)
        {
            // Twenty prices in two colours allow at most 40 texts for 400 rows. The ten amounts
            // occur in one look only, so ten are enough for them.
            EXPECT_LE(table->m_Made[1], 2 * 20) << "a price's text per colour";
            EXPECT_LE(table->m_Made[2], 10) << "an amount's text";
        }
        grid->Destroy();
        PumpEvents();
    }
}

TEST_F(CustomGridTest, AFittedColumnSqueezedByANarrowWindowComesBackWhenItWidens)
{
    Refresh();
    m_Grid->FitToPage = true;
    // Narrow beside the others, and not the last, which takes what remains:
    // in a narrow window its share is less than a pixel.
    const int least = m_Grid->GetColMinimalAcceptableWidth();
    for (const auto& [column, width] : {std::pair{0, least}, std::pair{1, 3000}, std::pair{2, 3000}})
        m_Grid->SetColSize(column, width);
    // The fit runs from the resize event. Column 1 was set to 3000, so a width below 250 shows
    // that it has taken place.
    m_Frame->SetSize(wxSize(250, 150));
    ASSERT_TRUE(PumpUntil([&] { return m_Grid->GetColSize(1) < 250; }));
    PumpEvents(3);
    // To wxGrid a column of width 0 is a hidden one, so a share rounded down to nothing would make
    // the column vanish.
    EXPECT_TRUE(m_Grid->IsColShown(0));
    EXPECT_GE(m_Grid->GetColSize(0), least) << "never below what the toolkit takes";

    m_Frame->SetSize(wxSize(420, 150));
    // In the narrow window the two large columns had about half of at most 250 each, so more than
    // 150 can only come from a new fit.
    ASSERT_TRUE(PumpUntil([&] { return m_Grid->GetColSize(1) > 150; }));
    PumpEvents(3);
    EXPECT_TRUE(m_Grid->IsColShown(0));
    EXPECT_GT(m_Grid->GetColSize(0), least) << "it takes its share of the wider window";
}

// A width fixed too narrow for a figure: the cell shows the overflow mark,
// never a figure missing its first digits, and a pointer resting on it reads
// the whole figure in its tooltip, though the grid's cell tooltips are off.
TEST_F(CustomGridTest, AFigureTooWideForItsFixedColumnShowsItsMarkAndTheWholeFigureInItsTooltip)
{
    m_Table->GetRowView().SetNumberLocale(DotLocale());
    // A float holds whole numbers exactly up to 16777216, so this price loses no digit.
    PutQuote(*m_Data, "BBCA", 1234567.0F);
    Refresh();
    // Room for six characters and two pixels, while the figure "1.234.567" has nine.
    m_Grid->SetColSize(1, m_Grid->GetTextExtent("12.345").x + 2);
    m_Grid->ShowCellToolTips = false;
    // The row is looked up by its code. If it is not found, -1 stops the test below instead of
    // reading some other row.
    int row = -1;
    for (int r = 0; r < m_Grid->GetNumberRows(); ++r)
        if (m_Grid->GetCellValue(r, 0) == "BBCA")
            row = r;
    ASSERT_GE(row, 0);
    ASSERT_EQ(m_Grid->GetCellValue(row, 1), "1.234.567");

    std::vector<DrawnGridText> drawn;
    m_Grid->SetTextProbe([&](const DrawnGridText& text) { drawn.push_back(text); });
    m_Grid->GetGridWindow()->Refresh();
    // Paints before it returns, so every drawn text has been recorded by the time the probe is
    // taken off.
    m_Grid->GetGridWindow()->Update();
    // The probe writes into a local vector by reference, so it must not stay on the grid beyond
    // this test.
    m_Grid->SetTextProbe({});
    const auto figure =
        std::find_if(drawn.begin(), drawn.end(),
                     [&](const DrawnGridText& text) { return text.row == row && text.col == 1; });
    ASSERT_NE(figure, drawn.end());
    EXPECT_EQ(figure->text, "###");
    // The mark itself has to stay within the cell's box, or it would run into the next column.
    EXPECT_LE(figure->drawn.GetRight(), figure->box.GetRight());

    // Moves the real pointer onto the Last cell of the given row, lets the grid react and reads
    // the tooltip now set on the cell window.
    const auto tipAt = [&](int at)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(CellOnScreen(*m_Grid, at, 1));
        PumpEvents(3);
        return m_Grid->GetGridWindow()->GetToolTipText();
    };
    EXPECT_EQ(tipAt(row), "1.234.567");
    // A figure that fits needs no tooltip.
    EXPECT_EQ(tipAt(row == 0 ? 1 : 0), "");
}

TEST_F(CustomGridTest, AColumnTheTableDeclaresHiddenIsHiddenUntilShownAtItsWidth)
{
    auto* grid = new CustomGrid(m_Frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 100));
    auto* table = new CustomGridTableDT(std::locale::classic());
    GridRowView& rows = table->GetRowView();
    rows.AddColumn("Code", true, 80, Code, wxALIGN_LEFT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false, false,
                   RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    // The false after the label declares the column hidden, while its width of 90 is still
    // recorded.
    rows.AddColumn("Last", false, 90, Last, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, false, 0, false,
                   false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    rows.SetDataTable(m_Data);
    grid->SetTable(table, true);
    // Visibility is already right after SetTable(). No refresh has run on this grid.
    EXPECT_TRUE(grid->IsColShown(0));
    EXPECT_FALSE(grid->IsColShown(1));
    // Shown again (the column dialog, a settings text), it comes back at its width.
    grid->ShowCol(1);
    EXPECT_EQ(grid->GetColSize(1), 90);
}

TEST_F(CustomGridTest, GridFontSetsHeightsAndEveryCell)
{
    Refresh();
    wxFont font = m_Grid->GetDefaultCellFont();
    font.SetPointSize(14);
    m_Grid->SetGridFont(font);
    EXPECT_EQ(m_Grid->GetDefaultRowSize(), 19);
    // A row that exists already must take the new height too, not just the default for later rows.
    EXPECT_EQ(m_Grid->GetRowSize(5), 19);
    EXPECT_EQ(m_Grid->GetColLabelSize(), 19);
    // Two columns are checked because their looks come from the table and not from the grid's
    // default, so the new font has to reach those as well.
    EXPECT_EQ(m_Grid->GetCellFont(3, 1).GetPointSize(), 14);
    EXPECT_EQ(m_Grid->GetCellFont(3, 2).GetPointSize(), 14);
}

TEST_F(CustomGridTest, DataRowFollowsTheSortDirection)
{
    m_Grid->SetSort(0, true);
    Refresh();
    // Translates a grid row into the row's place in the stored table, counted from 0: AALI is
    // entry 8 of kCodes.
    EXPECT_EQ(m_Grid->GetDataRow(0), 8) << "AALI, the ninth row stored";
    m_Grid->SetSort(0, false);
    Refresh();
    EXPECT_EQ(m_Grid->GetDataRow(0), 0) << "TLKM, the first";
    // Ten rows have the indices 0 to 9, so both 10 and -1 lie outside and give -1.
    EXPECT_EQ(m_Grid->GetDataRow(10), -1);
    EXPECT_EQ(m_Grid->GetDataRow(-1), -1);
}

TEST_F(CustomGridTest, APauseWaitsForTheRebuildNeverForAQueuedResult)
{
    m_Rows->m_Closed = true;
    ASSERT_TRUE(m_Grid->StartRefresh());
    ASSERT_TRUE(WaitFor([&] { return m_Rows->m_Inside.load(); }));
    m_Grid->PauseRefresh(); // the held rebuild sees the pause and stops
    // The gate is still closed, so only the cancellation can have let the rebuild out, and the
    // pause returned after that.
    EXPECT_FALSE(m_Rows->m_Inside.load());
    EXPECT_FALSE(m_Grid->IsRefreshBusy());
    EXPECT_FALSE(m_Grid->StartRefresh()) << "paused";
    // Opened while no rebuild can start, so the refresh after the pause runs through without being
    // held.
    m_Rows->m_Closed = false;

    m_Grid->ResumeRefresh();
    ASSERT_TRUE(m_Grid->StartRefresh());
    // The result is queued once the application holds a pending event (no loop runs meanwhile).
    ASSERT_TRUE(WaitFor([] { return wxTheApp->HasPendingEvents(); }));
    m_Grid->PauseRefresh(); // returns although the published result waits for its event
    // The rebuild is over, but the grid counts as busy until the queued event has committed the
    // result.
    EXPECT_TRUE(m_Grid->IsRefreshBusy());
    ASSERT_TRUE(PumpUntil([&] { return !m_Grid->IsRefreshBusy(); }));
    EXPECT_EQ(m_Grid->GetNumberRows(), 10) << "committed while paused";
    // Ends the second pause, so the grid is torn down in its ordinary running state.
    m_Grid->ResumeRefresh();
}

TEST_F(FocusedCustomGridTest, ScreenshotDarkSortedWithTheSelectedRowFramed)
{
    m_Frame->SetSize(wxSize(300, 260));
    m_Grid->ApplyTheme("Dark");
    m_Grid->SetSort(1, false);
    Refresh();
    ClickCell(2, 0);
    ASSERT_EQ(SelectedRows(), std::vector<int>{2});
    // The clicks are made-up events, so this confirms that the focus is still on the grid when the
    // picture is taken.
    ASSERT_TRUE(GridCellPainting::HasFocus(*m_Grid));
    m_Grid->ForceRefresh();
    PumpEvents(5);
    SaveScreenshot(m_Frame, "grid-control-dark");
}
// A saved state damaged by hand: every column frozen and a column a billion
// pixels wide. The grid still draws its rows as before: the frozen columns
// are its own, the width that of a wide screen.
TEST_F(CustomGridTest, ADamagedSettingsTextStillShowsTheRows)
{
    Refresh();
    PumpEvents(5);
    // The reference picture is taken only after the events have settled, so it shows fully drawn
    // rows.
    const wxImage before = CaptureWindow(m_Grid);
    m_Grid->LoadSettings("FixCol=999;Columns=(0:999999999:0|1:90:1|2:60:2);");
    Refresh();
    m_Grid->ForceRefresh();
    PumpEvents(5);
    // The 999 is cut down to the grid's three columns, and the width of 999999999 to the widest a
    // settings text may give.
    EXPECT_EQ(m_Grid->FixCol, 3);
    EXPECT_EQ(m_Grid->GetColSize(0), kWidestSettingsColumn);
    // The code column's first rows, where the text was drawn before.
    const wxRect codes(m_Grid->GetRowLabelSize() + 2, m_Grid->GetColLabelSize() + 2, 70,
                       3 * m_Grid->GetRowSize(0));
    // The compared area is 70 pixels wide and so fits inside the code column's old width of 80.
    // The codes are left-aligned, so widening the column leaves their text in place. A few
    // differing pixels are tolerated, but missing text would exceed the limit.
    EXPECT_LT(DifferentPixels(before.GetSubImage(codes), CaptureWindow(m_Grid).GetSubImage(codes), 16), 20);
}
