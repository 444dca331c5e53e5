// The order list's logic without a window: its saved state, the "Chk"
// label's rule, the tooltip, the export's names, and the copy of the
// engine's orders that every reload makes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/OrderListData.h"
#include "orders/core/OrderListRows.h"
#include "orders/core/OrderListState.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace order_list_state_test
{
namespace Col = OrderListColumn;

// The first tests call plain functions for the saved text, the ticks, the tooltip and the export
// names, which take values and return results without a table. The last two use real tables:
// AddOrder fills an engine table and a panel table, CopyOut reads the first and Refill replaces
// the second with that copy. Ticks are treated differently by the two halves: the label's rule
// changes only open rows, while a reload clears the mark of every row.
TEST(OrderListState, TheStateIsTheAccountAndTheGridSettingsInBrackets)
{
    struct Case
    {
        std::string text;
        std::string account;
        std::string settings;
    };
    // The account ends at the first "[", and the settings run from there to the next "]" or,
    // without one, to the end of the text. What follows that "]" is dropped, so settings that
    // contain a "]" would not survive saving and reading back.
    const Case cases[] = {
        {"A12[1,0;80;60]", "A12", "1,0;80;60"},
        {"A12", "A12", ""},
        {"A12[", "A12", ""},
        {"A12[no end", "A12", "no end"},
        {"[only settings]", "", "only settings"},
        {"A12[first][second]", "A12", "first"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        const OrderListState::Param param = OrderListState::ParseParam(c.text);
        EXPECT_EQ(param.account, c.account) << c.text;
        EXPECT_EQ(param.gridSettings, c.settings) << c.text;
    }
    // Formatting and parsing must undo each other, or a saved list would come back with another
    // account or grid.
    EXPECT_EQ(OrderListState::FormatParam("A12", "1,0;80"), "A12[1,0;80]");
    const OrderListState::Param back = OrderListState::ParseParam(OrderListState::FormatParam("A12", "x;y"));
    EXPECT_EQ(back.account, "A12");
    EXPECT_EQ(back.gridSettings, "x;y");
}

TEST(OrderListState, TheChkLabelTicksOrUnticksEveryOpenOrderAfterTheFirstOpenOne)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> statuses;
        std::vector<bool> ticks;
        std::vector<bool> after;
    };
    // The first open row alone sets the direction, and all open rows then get the same mark. In
    // the first case it is unticked, so row 1 becomes ticked and row 3 stays ticked, although row
    // 3 alone would have asked for the opposite. Other rows keep their marks, ticked or not.
    const Case cases[] = {
        {"first open unticked: all open ticked, others kept",
         {"Match", "Open", "Reject", "Open"},
         {true, false, false, true},
         {true, true, false, true}},
        {"first open ticked: all open unticked, others kept",
         {"Match", "Open", "Reject", "Open"},
         {true, true, true, false},
         {true, false, true, false}},
        {"no open order: nothing changes", {"Match", "Withdrawn"}, {false, true}, {false, true}},
        {"the status is compared exactly", {"open", "Open "}, {false, false}, {false, false}},
        {"no rows", {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderListState::TickOpenRows(c.statuses, c.ticks), c.after) << c.what;

    // Twice from all unticked: ticked, then back.
    const std::vector<std::string> statuses{"Open", "Match", "Open"};
    // The result of one call is the input of the next, so mixed marks even out on the first call
    // and then switch together.
    const std::vector<bool> once = OrderListState::TickOpenRows(statuses, {false, false, false});
    EXPECT_EQ(once, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(OrderListState::TickOpenRows(statuses, once), (std::vector<bool>{false, false, false}));
}

TEST(OrderListState, TheTooltipIsTheNoteElseTheTypeElseUnchanged)
{
    // The text goes in with a value because the function may leave it alone: with neither a note
    // nor a type it returns false, and "Market" from the call before must still be there.
    std::string tooltip = "before";
    EXPECT_TRUE(OrderListState::RowTooltip("Price is outside the limit", "Market", tooltip));
    EXPECT_EQ(tooltip, "Price is outside the limit");
    EXPECT_TRUE(OrderListState::RowTooltip("", "Market", tooltip));
    EXPECT_EQ(tooltip, "Market");
    EXPECT_FALSE(OrderListState::RowTooltip("", "", tooltip));
    EXPECT_EQ(tooltip, "Market");
    // The parser writes one blank for an absent note: that is a text too.
    EXPECT_TRUE(OrderListState::RowTooltip(" ", "Market", tooltip));
    EXPECT_EQ(tooltip, " ");
}

TEST(OrderListState, TheExportOnTheFifthOfMarch2026)
{
    // Month and day are padded to two digits, so names of the same year sort by date. The sheet
    // name is the same date without prefix and extension.
    EXPECT_EQ(OrderListState::ExportFileName(2026, 3, 5), "OrderList_2026_03_05.xlsx");
    EXPECT_EQ(OrderListState::ExportSheetName(2026, 3, 5), "2026_03_05");
    EXPECT_EQ(OrderListState::ExportFileName(2026, 12, 31), "OrderList_2026_12_31.xlsx");
}

// The row is filled between BeginRow and CommitRow under one lock, so another holder of the lock
// never meets a half-filled order.
void AddOrder(DataTable& table, const std::string& number, const std::string& status, int colour, bool check)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(Col::OrderNumber, number);
    row->SetString(Col::Stock, "BBCA");
    row->SetFloat(Col::Price, 9275.0F);
    row->SetInt(Col::Volume, 12);
    row->SetString(Col::Status, status);
    row->SetTextColour(Col::Status, colour);
    row->SetBool(Col::Check, check);
    row->SetDouble(Col::BuyValue, 11130000.0);
    std::string group = "G";
    group += number;
    row->SetString(Col::GroupId, group);
    table.CommitRow();
}

TEST(OrderListRows, AReloadCopiesEveryOrderUntickedWithItsStatusColour)
{
    DataTable engine;
    TableSchemas::DeclareOrderList(engine);
    AddOrder(engine, "101", "Match", 0x00FF00, true);
    AddOrder(engine, "102", "Open", -1, true);
    DataTable shown;
    TableSchemas::DeclareOrderList(shown);
    AddOrder(shown, "999", "Open", 0x123456, true);

    // CopyOut finishes before Refill starts, so the panel is filled from a separate copy and not
    // from the engine's live rows.
    OrderListRows::Refill(shown, OrderListRows::CopyOut(engine));

    DataTable::ScopedLock lock(shown);
    // An assertion that stops the test, because the row checks below make sense only if order 999
    // is gone and 101 and 102 are there.
    ASSERT_EQ(shown.GetRowCount(), 2) << "what the panel showed before is gone";
    const DataRow* match = shown.FindRow("101");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->GetCell(Col::Stock).ToString(), "BBCA");
    EXPECT_FLOAT_EQ(match->GetCell(Col::Price).ToFloat(), 9275.0F);
    EXPECT_EQ(match->GetCell(Col::Volume).ToInt(), 12);
    EXPECT_DOUBLE_EQ(match->GetCell(Col::BuyValue).ToDouble(), 11130000.0);
    EXPECT_EQ(match->GetCell(Col::GroupId).ToString(), "G101");
    EXPECT_FALSE(match->GetCell(Col::Check).ToBool()) << "every reload clears the ticks";
    // The colour belongs to the cell and not to its text, so a copy of the values alone would lose
    // it.
    EXPECT_EQ(match->GetTextColour(Col::Status), 0x00FF00);
    const DataRow* open = shown.FindRow("102");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetTextColour(Col::Status), -1) << "no colour of its own: the column's";
    EXPECT_EQ(shown.GetRow(0), match) << "in the engine's order";
}

TEST(OrderListRows, AnEmptyEngineTableEmptiesThePanel)
{
    DataTable engine;
    TableSchemas::DeclareOrderList(engine);
    DataTable shown;
    TableSchemas::DeclareOrderList(shown);
    AddOrder(shown, "1", "Open", -1, false);
    // No rows to copy is a valid reload: the panel ends up empty and doesn't keep order 1.
    OrderListRows::Refill(shown, OrderListRows::CopyOut(engine));
    DataTable::ScopedLock lock(shown);
    EXPECT_EQ(shown.GetRowCount(), 0);
}
} // namespace order_list_state_test
