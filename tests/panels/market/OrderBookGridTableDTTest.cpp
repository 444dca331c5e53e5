// The ladder's grid table on a real wxGrid: rows, texts and the price cells'
// colours as the grid reads them.
#include <locale>
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "panels/market/OrderBookGridTableDT.h"
#include "tables/DataTable.h"
#include "tests/panels/market/OrderBookTables.h"
#include "tests/support/GuiTestHelpers.h"

namespace order_book_grid_table_test
{

// Two bids and one offer, so the sides differ in length. The colours go on the price cell of 990
// alone, leaving 980 to show the defaults. Both values read the same with their red and blue bytes
// swapped.
std::shared_ptr<DataTable> LadderTable()
{
    auto table =
        order_book_tables::PriceKeyedBook({{990, 300, 3, 0, 0}, {980, 200, 2, 0, 0}, {1000, 0, 0, 700, 7}});
    DataTable::ScopedLock lock(*table);
    table->FindRowByFloat(990)->SetTextColour(0, 0x00FF00);
    table->FindRowByFloat(990)->SetBackColour(0, 0x040404);
    return table;
}

TEST(OrderBookGridTableDT, GridShowsBothSidesWithThePriceColours)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Ladder", wxDefaultPosition, wxSize(400, 200));
    auto* grid = new wxGrid(frame, wxID_ANY);
    auto* table = new OrderBookGridTableDT(std::locale::classic());
    auto data = LadderTable();
    table->GetLadder().SetDataTable(data);
    table->GetLadder().SetViewAttached(true);
    // The rows are built and committed before the grid takes the table, so SetTable finds the row
    // count already in place.
    ASSERT_TRUE(table->GetLadder().Rebuild());
    table->GetLadder().CommitRows();
    // Passing true hands the table to the grid, which deletes it. The test may use the pointer
    // until the frame is destroyed, but must not free it.
    grid->SetTable(table, true);
    frame->Show();
    PumpEvents();

    // The longer side sets the row count: 990 pairs with 1000, and 980 stands beside an empty
    // offer cell.
    ASSERT_EQ(grid->GetNumberRows(), 2);
    ASSERT_EQ(grid->GetNumberCols(), 6);
    EXPECT_EQ(grid->GetColLabelValue(2), "Bid");
    EXPECT_EQ(grid->GetCellValue(0, 0), "3");
    EXPECT_EQ(grid->GetCellValue(0, 2), "990");
    EXPECT_EQ(grid->GetCellValue(0, 3), "1000");
    EXPECT_EQ(grid->GetCellValue(1, 2), "980");
    EXPECT_EQ(grid->GetCellValue(1, 3), "");
    EXPECT_EQ(grid->GetCellTextColour(0, 2), wxColour(0, 255, 0));
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), wxColour(4, 4, 4));
    // Without colours on the level: the column's yellow on black.
    EXPECT_EQ(grid->GetCellTextColour(1, 2), wxColour(255, 255, 0));
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 2), wxColour(0, 0, 0));
    // The volume beside the coloured 990 keeps its column's grey, as a level's colours apply to
    // its price cell.
    EXPECT_EQ(grid->GetCellTextColour(0, 1), wxColour(204, 204, 204));

    double price = 0;
    table->GetCellPrice(1, 2, &price);
    EXPECT_DOUBLE_EQ(price, 980);
    SaveScreenshot(frame, "order-book-grid-table");
    frame->Destroy();
    PumpEvents();
}

} // namespace order_book_grid_table_test
