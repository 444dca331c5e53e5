// What the GTC and trailing order lists read from a held order's row to
// withdraw it: the columns of each kind, the check mark of a short row, and
// which rows a single or bulk withdraw takes; and the lists' saved state,
// "Chk" label and export names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "engine/accounts/Accounts.h"
#include "orders/core/HeldOrderRows.h"
#include "tables/DataTable.h"
#include "trading/OrderListState.h"

namespace held_order_rows_test
{
using HeldOrderRows::Columns;

// Checks that the fixed column positions used to read held orders agree with the declared tables,
// then applies those positions to rows of cells to see which ones are ticked and which may be
// withdrawn. The last test turns to the list around the rows: a saved text is parsed, its account
// is matched against the known accounts, and the tick rule is run twice. The first test carries
// the others, since a column added or moved in a schema would make the row helpers read the wrong
// cell.
TEST(HeldOrderRows, TheColumnsAreTheTablesOwn)
{
    struct Case
    {
        void (*declare)(DataTable&);
        Columns columns;
        const char* id;
        const char* status;
        const char* price;
    };
    // One loop serves both kinds because they differ only in three column names and in their
    // positions; the mark, side and stock columns have the same names in both.
    for (const Case& c : {Case{TableSchemas::DeclareGtcOrderList, HeldOrderRows::kGtcColumns, "GTCancelId",
                               "SubscribeStatus", "Price"},
                          Case{TableSchemas::DeclareTrailingOrderList, HeldOrderRows::kTrailingColumns,
                               "OrderId", "Status", "TriggerPrice"}})
    {
        DataTable table;
        c.declare(table);
        const ColumnSchema& schema = table.GetSchema();
        EXPECT_EQ(schema.GetIndex(c.id), static_cast<int>(c.columns.id));
        EXPECT_EQ(schema.GetIndex(c.status), static_cast<int>(c.columns.status));
        EXPECT_EQ(schema.GetIndex("CHECK"), static_cast<int>(c.columns.check));
        EXPECT_EQ(schema.GetIndex("BS"), static_cast<int>(c.columns.side));
        EXPECT_EQ(schema.GetIndex("StockCode"), static_cast<int>(c.columns.stock));
        EXPECT_EQ(schema.GetIndex(c.price), static_cast<int>(c.columns.price));
        // With the mark in the last cell, a row that is one cell short lacks only its mark and can
        // still be read for the rest.
        EXPECT_EQ(schema.GetColumnCount(), static_cast<int>(c.columns.check) + 1)
            << "the mark is the last cell";
    }
}

TEST(HeldOrderRows, AWithdrawTakesOpenRowsAndABulkOneOnlyTheTickedOfThem)
{
    const Columns& gtc = HeldOrderRows::kGtcColumns;
    // Builds a row of the given length and fills only the cells that exist. The default of 19 just
    // reaches the mark at index 18, so 18 cells have a status but no mark.
    const auto row = [&gtc](const char* status, bool ticked, std::size_t size = 19)
    {
        std::vector<CellValue> cells(size, CellValue(std::string()));
        if (size > gtc.status)
            cells[gtc.status] = CellValue(status);
        if (size > gtc.check)
            cells[gtc.check] = CellValue(ticked);
        return cells;
    };
    struct Case
    {
        const char* name;
        std::vector<CellValue> cells;
        bool ticked;
        bool single;
        bool bulk;
    };
    // A single withdraw needs the exact status "Open" and ignores the mark; a bulk one needs both.
    // A missing mark reads as unticked, and a missing status as not open, so short rows are
    // handled without reading past their end.
    const Case cases[] = {
        {"open, ticked", row("Open", true), true, true, true},
        {"open, unticked", row("Open", false), false, true, false},
        {"executed, ticked", row("Executed", true), true, false, false},
        {"status with a blank", row("Open ", true), true, false, false},
        {"18 cells: no mark", row("Open", true, 18), false, true, false},
        {"too short for a status", row("Open", true, 3), false, false, false},
    };
    std::vector<std::vector<CellValue>> rows;
    for (const Case& c : cases)
    {
        EXPECT_EQ(HeldOrderRows::IsTicked(c.cells, gtc), c.ticked) << c.name;
        EXPECT_EQ(HeldOrderRows::Withdrawable(c.cells, gtc, false), c.single) << c.name;
        EXPECT_EQ(HeldOrderRows::Withdrawable(c.cells, gtc, true), c.bulk) << c.name;
        rows.push_back(c.cells);
    }
    // The open, the executed and the "Open " row are ticked, which makes 3, although a bulk
    // withdraw would take just one of them. The count is therefore not the number of orders to be
    // sent.
    EXPECT_EQ(HeldOrderRows::TickedCount(rows, gtc), 3) << "marked rows count whatever their status";
}

TEST(HeldOrderRows, TheStateTheChkLabelAndTheExportOfTheLists)
{
    Accounts accounts;
    ASSERT_EQ(accounts.ReadAccountList(R"(["ABC01","R","ABC01 - A","a@example.com"])"
                                       "\n"
                                       R"(["XYZ02","R","XYZ02 - B","b@example.com"])"),
              1);
    // The current account is the second one, so falling back to it can be told from falling back
    // to the first in the list.
    accounts.SetCurrentAccount("XYZ02");
    struct Case
    {
        const char* saved;
        const char* account;
        const char* settings;
    };
    // A bare account is what the main window's command gives a new list.
    for (const Case& c : {Case{"ABC01[S]", "ABC01", "S"}, Case{"ABC01", "ABC01", ""}, Case{"", "XYZ02", ""},
                          Case{"NOPE9[S]", "XYZ02", "S"}})
    {
        const OrderListState::Param state = OrderListState::ParseParam(c.saved);
        EXPECT_EQ(accounts.RestoredAccount(state.account), c.account) << c.saved;
        EXPECT_EQ(state.gridSettings, c.settings) << c.saved;
    }
    EXPECT_EQ(OrderListState::FormatParam("ABC01", "S"), "ABC01[S]");

    // Only the open orders follow the label; the first open one in sight decides.
    const std::vector<std::string> statuses = {"Match", "Open", "Withdrawn", "Open", "Unsubscribed"};
    // The first open row, at index 1, is unticked, so both open rows become ticked. Rows 0, 2 and
    // 4 keep their marks.
    const std::vector<bool> marked =
        OrderListState::TickRowsOfStatus(statuses, {true, false, true, true, false}, "Open");
    EXPECT_EQ(marked, (std::vector<bool>{true, true, true, true, false}));
    // Now the first open row is ticked, so the same call clears rows 1 and 3 and still leaves the
    // ticked "Withdrawn" row alone.
    EXPECT_EQ(OrderListState::TickRowsOfStatus(statuses, marked, "Open"),
              (std::vector<bool>{true, false, true, false, false}));

    EXPECT_EQ(OrderListState::ExportFileName(2024, 3, 5), "OrderList_2024_03_05.xlsx");
    EXPECT_EQ(OrderListState::ExportSheetName(2024, 3, 5), "2024_03_05");
}
} // namespace held_order_rows_test
