// The export of a real wxGrid over a CustomGridTableDT: what the grid shows
// (moved and hidden columns, the sort, the summary bar) reaches the sheet,
// and the user is told how it went.
#include <locale>
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "tests/ui/SummaryGrid.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridExcelExport.h"
#include "ui/core/GridViewState.h"
#include "ui/core/XlsxWorkbook.h"

namespace
{
using namespace QuoteColumn;

// Puts a sorted three-row table behind a visible grid, lets each test rearrange or export it, then
// loads the written workbook back and compares cells. Success and failure are judged by the
// captured messages as well as by the file. The frame owns the grids and the grids own their
// tables, so the raw pointers here are good only until TearDown.
class GridExcelExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Data = MakeThreeQuotes(); // BBCA, TLKM, ASII
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Export", wxDefaultPosition, wxSize(500, 240));
        m_Grid = new SummaryGrid(m_Frame);
        m_Table = new CustomGridTableDT(std::locale::classic());
        GridRowView& rows = m_Table->GetRowView();
        rows.AddColumn(ShowColumn(-1, "Row"));
        rows.AddColumn(ShowColumn(Code, "Code"));
        rows.AddColumn(ShowColumn(Last, "Last"));
        rows.AddColumn(ShowColumn(Freq, "Freq"));
        rows.SetDataTable(m_Data);
        rows.SetViewAttached(true);
        // The index counts the columns added above, so 1 is Code and 0 the row number. Descending
        // order gives TLKM, BBCA, ASII.
        rows.SetSortColumn(1, false); // by code, descending
        // The new order is committed before the table is attached, so the grid starts with the
        // sorted rows.
        if (rows.Rebuild())
            rows.CommitRows();
        // Passing true gives the table to the grid, which deletes it; m_Table is only borrowed.
        m_Grid->SetTable(m_Table, true);
        m_Grid->EnableDragColMove(true);
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    // Uses EXPECT because ASSERT cannot leave a function that returns a value. A missing sheet
    // yields a static empty one, so the caller's checks fail without a null being dereferenced.
    const XlsxWorkbook::Sheet& Read(const std::string& path, const std::string& sheet)
    {
        std::string error;
        EXPECT_TRUE(m_Book.Load(path, error)) << error;
        const XlsxWorkbook::Sheet* found = m_Book.FindSheet(sheet);
        EXPECT_NE(found, nullptr);
        static const XlsxWorkbook::Sheet none("");
        return found ? *found : none;
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Messages;
    std::shared_ptr<DataTable> m_Data;
    wxFrame* m_Frame = nullptr;
    SummaryGrid* m_Grid = nullptr;
    CustomGridTableDT* m_Table = nullptr;
    XlsxWorkbook m_Book;
};

TEST_F(GridExcelExportTest, SheetShowsTheGridAsTheUserArrangedIt)
{
    m_Grid->SetColPos(3, 1); // Freq moved before Code
    // Columns keep their index when moved: 2 is still Last, though Freq now stands at position 1.
    // Row, Freq and Code remain, in that order.
    m_Table->GetRowView().SetColumnVisible(2, false);
    m_Grid->m_ShowSummary = true;

    const GridExportView view = DescribeGridForExport(*m_Grid, *m_Table);
    EXPECT_TRUE(view.summaryShown);
    EXPECT_EQ(view.rowCount, 4); // three rows and the summary bar's

    ASSERT_TRUE(ExportToExcel("q.xlsx", "Stock Quote", true, *m_Grid, m_Table));
    const XlsxWorkbook::Sheet& sheet = Read("q.xlsx", "Stock Quote");
    // A header and three data rows. The view also counts four, but there the fourth is the summary
    // bar, which is not written.
    EXPECT_EQ(sheet.GetRowCount(), 4);
    const std::vector<XlsxValue> header{std::string("Row"), std::string("Freq"), std::string("Code")};
    EXPECT_EQ(sheet.GetRow(0), header);
    // The row number follows the sorted view: TLKM is second in the data but gets 1 here.
    EXPECT_EQ(sheet.GetRow(1), (std::vector<XlsxValue>{1.0, 30.0, std::string("TLKM")}));
    EXPECT_EQ(sheet.GetRow(3), (std::vector<XlsxValue>{3.0, 20.0, std::string("ASII")}));

    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_EQ(m_Messages.Messages()[0].text, "Saved to q.xlsx");
    EXPECT_EQ(m_Messages.Messages()[0].caption, "Done");
}

TEST_F(GridExcelExportTest, QuietExportAndFailureMessage)
{
    // With false as third argument a success is silent; the failing export below passes false too
    // and still reports its error.
    EXPECT_TRUE(ExportToExcel("q.xlsx", "First", false, *m_Grid, m_Table));
    EXPECT_TRUE(m_Messages.Messages().empty());

    WriteFileBytes("notes.xlsx", "not a workbook");
    EXPECT_FALSE(ExportToExcel("notes.xlsx", "Quote", false, *m_Grid, m_Table));
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_EQ(m_Messages.Messages()[0].caption, "Error");
    EXPECT_NE(m_Messages.Messages()[0].text.find("notes.xlsx"), std::string::npos);
    // A file that cannot be read as a workbook must survive the failed export byte for byte.
    EXPECT_EQ(ReadFileBytes("notes.xlsx"), "not a workbook");
}

TEST_F(GridExcelExportTest, GridWithoutTableWritesAnEmptySheet)
{
    ASSERT_TRUE(ExportToExcel("q.xlsx", "Empty", true, *m_Grid, nullptr));
    const XlsxWorkbook::Sheet& sheet = Read("q.xlsx", "Empty");
    // Without a table not even a header is written, yet the export succeeds and the sheet exists.
    EXPECT_EQ(sheet.GetRowCount(), 0);
    EXPECT_EQ(m_Book.GetSheets().size(), 1u);
}
TEST_F(GridExcelExportTest, TheGridControlExportsWhatItShowsWithoutItsSummaryBar)
{
    // A child of m_Frame, so TearDown destroys it along with the fixture's own grid.
    auto* grid = new CustomGrid(m_Frame, wxID_ANY);
    auto* table = new CustomGridTableDT(std::locale::classic());
    GridRowView& rows = table->GetRowView();
    rows.AddColumn(ShowColumn(Code, "Code"));
    rows.AddColumn(ShowColumn(Last, "Last"));
    rows.AddColumn(ShowColumn(Freq, "Freq"));
    rows.SetDataTable(m_Data);
    rows.SetViewAttached(true);
    // There is no row number column here, so index 0 is Code; ascending order gives ASII, BBCA,
    // TLKM.
    rows.SetSortColumn(0, true);
    grid->SetTable(table, true);
    grid->ShowSummary = true;
    rows.SetColumnVisible(1, false);
    ASSERT_TRUE(grid->StartRefresh());
    // The rows are not committed by hand as in SetUp, so the export has to wait until the refresh
    // has brought them in.
    ASSERT_TRUE(PumpUntil([&] { return grid->GetNumberRows() == 4; })); // three rows and the bar's

    grid->ExportToExcel("board.xlsx", "Quotes", true);
    const XlsxWorkbook::Sheet& sheet = Read("board.xlsx", "Quotes");
    // The header and three quotes; the grid's fourth row, the bar, is left out, so row 3 is TLKM.
    ASSERT_EQ(sheet.GetRowCount(), 4);
    EXPECT_EQ(sheet.GetRow(0), (std::vector<XlsxValue>{std::string("Code"), std::string("Freq")}));
    EXPECT_EQ(sheet.GetRow(1), (std::vector<XlsxValue>{std::string("ASII"), 20.0}));
    EXPECT_EQ(sheet.GetRow(3), (std::vector<XlsxValue>{std::string("TLKM"), 30.0}));
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_EQ(m_Messages.Messages()[0].text, "Saved to board.xlsx");
}
} // namespace
