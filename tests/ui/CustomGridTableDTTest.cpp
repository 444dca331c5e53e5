// The grid table on a real wxGrid: what the grid shows, in which colours, and
// a refresh that crosses from the worker to the GUI thread through the event queue.
#include <atomic>
#include <locale>
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/ui/SummaryGrid.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CustomGridTableDT.h"
#include "ui/core/GridRefreshWorker.h"
#include "ui/core/GridViewState.h"

namespace
{
using namespace QuoteColumn;

// Red sits in the lowest byte, so this value compares equal to wxColour(255, 0, 0). Read as RRGGBB
// it would be blue.
constexpr int kRed = 0x0000FF;      // 0x00BBGGRR
// The three channels are equal, so the byte order makes no difference here.
constexpr int kDarkGrey = 0x303030; // 0x00BBGGRR

// Puts a table with a row number, a code, a price and a flag column on a real grid. No refresh
// worker runs by default: a test calls Refresh() to rebuild, commit and report the row count on
// its own thread, and until then the grid has no rows. The grid owns the table and the frame owns
// the grid, while the data is shared with the table.
class CustomGridTableDTTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Data = MakeThreeQuotes();

        m_Frame = new wxFrame(nullptr, wxID_ANY, "Grid table", wxDefaultPosition, wxSize(500, 240));
        m_Grid = new SummaryGrid(m_Frame);
        m_Table = new CustomGridTableDT(std::locale::classic(), 2000);
        GridRowView& rows = m_Table->GetRowView();
        // The data column -1 binds this column to no field. Its cells show the row's number,
        // counted from 1.
        rows.AddColumn("Row", true, 40, -1, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false, false,
                       0, 0, SummaryType::None, nullptr, nullptr, false);
        rows.AddColumn("Code", true, 80, Code, wxALIGN_LEFT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, 0, 0, SummaryType::None, nullptr, nullptr, true);
        // The only column with its own colours, red text on dark grey, and with a sum. The colour,
        // highlight and summary tests all look at it as grid column 2.
        rows.AddColumn("Last", true, 90, Last, wxALIGN_RIGHT, wxALIGN_CENTRE, kRed, kDarkGrey, false, 0,
                       false, false, 0, 0, SummaryType::Sum, nullptr, nullptr, true);
        rows.AddColumn("Halted", true, 60, Halted, wxALIGN_CENTRE, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0,
                       false, false, 0, 0, SummaryType::None, nullptr, nullptr, false);
        rows.SetDataTable(m_Data);
        m_Grid->SetTable(m_Table, true);
        m_Grid->SetRowLabelSize(0);
        m_Frame->Show();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    // Rebuilds and commits on this thread, then tells the grid the new row count.
    void Refresh()
    {
        GridRowView& rows = m_Table->GetRowView();
        // Rows are committed only when the rebuild reports success. The grid is told the row count
        // either way.
        if (rows.Rebuild())
            rows.CommitRows();
        SyncRowCount();
    }

    // wxGrid keeps its own row count and learns of changes only through table messages. All the
    // old rows are reported deleted and all the new ones appended, so no difference has to be
    // worked out. With the summary row switched on, for example, 3 rows go and 4 come.
    void SyncRowCount()
    {
        // The two counts may differ here: the grid still has the old one, while the table already
        // answers with the new one.
        const int had = m_Grid->GetNumberRows();
        const int has = m_Table->GetNumberRows();
        // Batching keeps the grid from repainting between the two messages, when it would have no
        // rows.
        m_Grid->BeginBatch();
        if (had > 0)
        {
            wxGridTableMessage removed(m_Table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, had);
            m_Grid->ProcessTableMessage(removed);
        }
        wxGridTableMessage appended(m_Table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, has);
        m_Grid->ProcessTableMessage(appended);
        m_Grid->EndBatch();
        m_Grid->ForceRefresh();
        PumpEvents();
    }

    std::shared_ptr<DataTable> m_Data;
    wxFrame* m_Frame = nullptr;
    SummaryGrid* m_Grid = nullptr;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
};
} // namespace

TEST_F(CustomGridTableDTTest, GridShowsTheSortedRowsWithLabelsAndNumbers)
{
    // The sort column is an index into the grid's columns, not a field of the data. The prices
    // 9875, 5125 and 3950 give the order BBCA, ASII, TLKM.
    m_Table->GetRowView().SetSortColumn(2, false); // Last, descending
    Refresh();
    ASSERT_EQ(m_Grid->GetNumberRows(), 3);
    ASSERT_EQ(m_Grid->GetNumberCols(), 4);
    EXPECT_EQ(m_Grid->GetCellValue(0, 1), "BBCA");
    EXPECT_EQ(m_Grid->GetCellValue(1, 1), "ASII");
    EXPECT_EQ(m_Grid->GetCellValue(2, 1), "TLKM");
    EXPECT_EQ(m_Grid->GetCellValue(0, 2), "9875");
    EXPECT_EQ(m_Grid->GetCellValue(2, 3), "No");
    EXPECT_EQ(m_Grid->GetCellValue(2, 0), "3");
    EXPECT_EQ(m_Grid->GetColLabelValue(1), "Code");
    // Column -1 stands for the corner above the row numbers. An index past the last column, such
    // as 9 of 4, gives an empty label instead of failing.
    EXPECT_EQ(m_Table->GetColLabelValue(-1), "No.");
    EXPECT_EQ(m_Table->GetColLabelValue(9), "");
    EXPECT_EQ(m_Table->GetRowLabelValue(4), "5");
    EXPECT_TRUE(m_Table->IsEmptyCell(2, 0));
    EXPECT_FALSE(m_Table->IsEmptyCell(3, 0));
    SaveScreenshot(m_Frame, "grid-table-sorted");
}

TEST_F(CustomGridTableDTTest, CellsTakeColumnAndRowColoursAndHighlightSwapsThem)
{
    Refresh(); // by code: ASII, BBCA, TLKM
    {
        // The lock covers only the changes and is released at the end of the block, before the
        // grid paints and reads the same rows.
        DataTable::ScopedLock lock(*m_Data);
        DataRow* bbca = m_Data->FindRow("BBCA");
        bbca->SetHighlight(Last);
        bbca->SetStrikethrough(Code, true);
        m_Data->FindRow("TLKM")->SetBackColour(Last, 0x00FF00);
    }
    // The changes above send the grid no message. Refresh() marks the window as stale and Update()
    // paints it at once.
    m_Grid->GetGridWindow()->Refresh();
    m_Grid->GetGridWindow()->Update();
    PumpEvents(20);

    int horizontal = 0;
    int vertical = 0;
    m_Grid->GetCellAlignment(0, 2, &horizontal, &vertical);
    EXPECT_EQ(horizontal, wxALIGN_RIGHT);
    EXPECT_EQ(m_Grid->GetCellTextColour(0, 2), wxColour(255, 0, 0));
    EXPECT_EQ(m_Grid->GetCellBackgroundColour(0, 2), wxColour(0x30, 0x30, 0x30));
    // The column draws red on dark grey, so a highlighted cell has a red background and dark grey
    // text.
    EXPECT_EQ(m_Grid->GetCellBackgroundColour(1, 2), wxColour(255, 0, 0)) << "highlighted: colours swapped";
    EXPECT_EQ(m_Grid->GetCellTextColour(1, 2), wxColour(0x30, 0x30, 0x30));
    EXPECT_EQ(m_Grid->GetCellBackgroundColour(2, 2), wxColour(0, 255, 0)) << "the row's own colour";
    EXPECT_TRUE(m_Grid->GetCellFont(1, 1).GetStrikethrough());
    EXPECT_FALSE(m_Grid->GetCellFont(0, 1).GetStrikethrough());
    EXPECT_EQ(m_Table->GetAttr(0, 0, wxGridCellAttr::Any), nullptr) << "row numbers have no attribute";

    // The highlighted cell really is drawn on the column's text colour.
    const wxImage shot = CaptureWindow(m_Grid->GetGridWindow());
    ASSERT_TRUE(shot.IsOk());
    // Three pixels in from the corner is past the grid line, and the figure is right-aligned, so
    // the point falls on plain background.
    const wxPoint p = m_Grid->CellToRect(1, 2).GetTopLeft() + wxPoint(3, 3);
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(p));
    EXPECT_EQ(shot.GetRed(p.x, p.y), 255);
    // Red alone would also be 255 on a white pixel. Green at 0 rules out white as well as the dark
    // grey of an ordinary cell.
    EXPECT_EQ(shot.GetGreen(p.x, p.y), 0);
    SaveScreenshot(m_Frame, "grid-table-colours");
}

TEST_F(CustomGridTableDTTest, CellsOfOneLookShareAnAttributeThatFollowsTheDefaultFont)
{
    Refresh(); // by code: ASII, BBCA, TLKM
    // GetAttr() returns a counted reference that the caller must give up. The smart pointer takes
    // it over and releases it, so no test line has to do so.
    const auto attrOf = [this](int row, int col)
    {
        return wxGridCellAttrPtr(m_Table->GetAttr(row, col, wxGridCellAttr::Any));
    };
    // This compares addresses, not contents: rows 0 and 2 must be served by one and the same
    // object.
    EXPECT_EQ(attrOf(0, 2).get(), attrOf(2, 2).get()) << "two cells in the column's own colours";
    {
        DataTable::ScopedLock lock(*m_Data);
        m_Data->FindRow("TLKM")->SetHighlight(Last);
        m_Data->FindRow("BBCA")->SetStrikethrough(Code, true);
    }
    // Both attributes are held at the same time, so different addresses really mean two different
    // objects.
    const wxGridCellAttrPtr plain = attrOf(0, 2);
    const wxGridCellAttrPtr swapped = attrOf(2, 2);
    EXPECT_NE(plain.get(), swapped.get());
    EXPECT_EQ(plain->GetTextColour(), wxColour(255, 0, 0)) << "another cell's look leaves this one alone";
    EXPECT_EQ(swapped->GetTextColour(), wxColour(0x30, 0x30, 0x30));

    // An attribute asked for to be changed is the caller's own copy.
    const wxGridCellAttrPtr own(m_Table->GetAttr(0, 2, wxGridCellAttr::Col));
    ASSERT_TRUE(own);
    // Changing a shared attribute would recolour every cell of that look. The next line asks for
    // the shared one again and expects it to be red still.
    own->SetTextColour(wxColour(0, 255, 0));
    EXPECT_EQ(attrOf(0, 2)->GetTextColour(), wxColour(255, 0, 0));

    // Asking here makes the struck-through look exist with the old font, so the check after the
    // font change would catch one that was kept unchanged.
    ASSERT_TRUE(attrOf(1, 1)->GetFont().GetStrikethrough());
    wxFont bigger = m_Grid->GetDefaultCellFont();
    bigger.SetPointSize(bigger.GetPointSize() + 4);
    m_Grid->SetDefaultCellFont(bigger);
    const wxFont struck = attrOf(1, 1)->GetFont();
    EXPECT_EQ(struck.GetPointSize(), bigger.GetPointSize())
        << "a struck-through look made before the new font";
    EXPECT_TRUE(struck.GetStrikethrough());
}

TEST_F(CustomGridTableDTTest, SummaryBarAddsOneEmptyRowWithoutAttributes)
{
    Refresh();
    // The flag changes the table's row count but not its data, so reporting the count is enough
    // and no rebuild is needed.
    m_Grid->m_ShowSummary = true;
    SyncRowCount();
    ASSERT_EQ(m_Grid->GetNumberRows(), 4);
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(m_Grid->GetCellValue(3, c), "");
        EXPECT_EQ(m_Table->GetAttr(3, c, wxGridCellAttr::Any), nullptr);
    }
    // The sum, 18950, comes from the row view, as the cells of the summary row itself are empty.
    EXPECT_DOUBLE_EQ(m_Table->GetRowView().GetSummaryValue(2), 9875 + 3950 + 5125);
}

TEST_F(CustomGridTableDTTest, EditsGoBackIntoTheDataTable)
{
    Refresh();
    // Grid rows are in code order, so row 0 is ASII and row 2 is TLKM. The text "Yes" is turned
    // back into a true flag.
    m_Grid->SetCellValue(0, 3, "Yes");
    m_Grid->SetCellValue(2, 1, "TLKM-R");
    DataTable::ScopedLock lock(*m_Data);
    EXPECT_TRUE(m_Data->FindRow("ASII")->GetCell(Halted).ToBool());
    // TLKM is stored second although the grid shows it third, so the edit must have gone through
    // the view's row mapping. The row is fetched by position because its code has just been
    // changed.
    EXPECT_EQ(m_Data->GetRow(1)->GetCell(Code).ToString(), "TLKM-R");
}

TEST_F(CustomGridTableDTTest, ClearRemovesEveryColumn)
{
    m_Table->Clear();
    EXPECT_EQ(m_Table->GetNumberCols(), 0);
    // With no columns left, asking for a cell gives an empty text instead of reaching into removed
    // columns.
    EXPECT_EQ(m_Table->GetValue(0, 1), "");
}

TEST(CustomGridTableDT, TransposedTableShowsColumnsAsRows)
{
    auto data = MakeThreeQuotes();
    CustomGridTableDT table(std::locale::classic());
    GridRowView& rows = table.GetRowView();
    const char* labels[] = {"Code", "Last", "Chg", "Volume", "Freq"};
    for (int c = 0; c < 5; ++c)
        rows.AddColumn(ShowColumn(c, labels[c]));
    rows.SetDataTable(data);
    // No grid holds this table, so the test itself marks the view as attached before it rebuilds.
    rows.SetViewAttached(true);
    ASSERT_TRUE(rows.Rebuild());
    rows.CommitRows();
    // From here on rows and columns trade places: the 5 columns become rows and the 3 quotes
    // become columns. Cell (0, 2) is thus the code of the third quote, and row labels come from
    // the column labels.
    rows.SetTransposed(true);

    EXPECT_EQ(table.GetNumberRows(), 5);
    EXPECT_EQ(table.GetNumberCols(), 3);
    EXPECT_EQ(table.GetRowLabelValue(3), "Volume");
    EXPECT_EQ(table.GetRowLabelValue(5), "");
    EXPECT_EQ(table.GetColLabelValue(2), "3");
    EXPECT_EQ(table.GetValue(0, 2), "TLKM");
    EXPECT_EQ(table.GetValue(4, 1), "10");
    EXPECT_EQ(rows.GetColWidth(1), 30);
}

namespace
{
// Groups digits in threes with a dot and uses a comma before the decimals, so 1500 with two
// decimals reads "1.500,00". The byte 3 is the group size, and the standard library repeats the
// last size for the digits further left.
class DotGrouping : public std::numpunct<char>
{
protected:
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(CustomGridTableDT, NumbersFollowTheEnginesLocale)
{
    TIKOProClass engine;
    // The locale takes ownership of the facet made with new and deletes it with the last copy, so
    // it must not be deleted here.
    engine.GetDisplay().SetNumberLocale(std::locale(std::locale::classic(), new DotGrouping));
    // The panel hands the table the locale of the Display concern it was given.
    CustomGridTableDT table(engine.GetDisplay().GetNumberLocale());

    auto data = MakeThreeQuotes();
    GridRowView& rows = table.GetRowView();
    rows.AddColumn(ShowColumn(Code));
    rows.AddColumn(ShowColumn(Volume, "Volume", 2));
    rows.SetDataTable(data);
    rows.SetViewAttached(true);
    ASSERT_TRUE(rows.Rebuild());
    rows.CommitRows();
    EXPECT_EQ(table.GetValue(1, 1), "1.500,00"); // BBCA
}

TEST_F(CustomGridTableDTTest, WorkerRefreshReachesTheGridThroughTheEventQueue)
{
    std::atomic<bool> committed{false};
    // The callback refers to the worker being constructed. That works because it uses the
    // reference only when it is called, after the refresh has been started below.
    GridRefreshWorker worker(
        [this, &committed, &worker]
        {
            // On the worker: only queue the commit for the GUI thread.
            m_Grid->CallAfter(
                [this, &committed, &worker]
                {
                    // The commit must come first: SyncRowCount() reads the row count from the
                    // table, which has the new rows only after it.
                    committed = worker.CommitPublished();
                    SyncRowCount();
                });
        });
    worker.SetRowView(&m_Table->GetRowView());
    m_Table->GetRowView().SetSortColumn(1, false); // code, descending
    ASSERT_TRUE(worker.StartRefresh());
    // The loop both waits and delivers the queued commit. Its limit of 500 rounds turns a lost
    // event into a failed check instead of a hang.
    for (int i = 0; i < 500 && !committed; ++i)
        PumpEvents(1);
    ASSERT_TRUE(committed);
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_EQ(m_Grid->GetNumberRows(), 3);
    EXPECT_EQ(m_Grid->GetCellValue(0, 1), "TLKM");
    EXPECT_EQ(m_Grid->GetCellValue(2, 1), "ASII");
}
