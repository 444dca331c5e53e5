// The copy of the engine's orders that every reload of the order list makes.
#include <string>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/OrderListData.h"
#include "orders/core/OrderListRows.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace order_list_rows_test
{
namespace Col = OrderListColumn;

// The tests fill one table as the engine's and one as the panel's, copy the rows out of the first
// and refill the second from that copy. AddOrder writes one complete row under the table's lock,
// from BeginRow to CommitRow, and derives the group from the number so that a mixed-up row would
// show. A colour of -1 stands for no colour of the cell's own.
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
    // This row exists only in the panel, so a refill that added rows instead of replacing them
    // would leave three.
    AddOrder(shown, "999", "Open", 0x123456, true);

    OrderListRows::Refill(shown, OrderListRows::CopyOut(engine));

    // Taken only after the refill and held to the end of the test, since the row pointers below
    // point into the table.
    DataTable::ScopedLock lock(shown);
    ASSERT_EQ(shown.GetRowCount(), 2) << "what the panel showed before is gone";
    const DataRow* match = shown.FindRow("101");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->GetCell(Col::Stock).ToString(), "BBCA");
    EXPECT_FLOAT_EQ(match->GetCell(Col::Price).ToFloat(), 9275.0F);
    EXPECT_EQ(match->GetCell(Col::Volume).ToInt(), 12);
    EXPECT_DOUBLE_EQ(match->GetCell(Col::BuyValue).ToDouble(), 11130000.0);
    EXPECT_EQ(match->GetCell(Col::GroupId).ToString(), "G101");
    // Both engine rows were ticked, so the cleared mark comes from the reload and not from the
    // source.
    EXPECT_FALSE(match->GetCell(Col::Check).ToBool()) << "every reload clears the ticks";
    EXPECT_EQ(match->GetTextColour(Col::Status), 0x00FF00);
    const DataRow* open = shown.FindRow("102");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetTextColour(Col::Status), -1) << "no colour of its own: the column's";
    // Comparing pointers shows that the row found by its number is also the first one, as 101 was
    // added before 102.
    EXPECT_EQ(shown.GetRow(0), match) << "in the engine's order";
}

TEST(OrderListRows, AnEmptyEngineTableEmptiesThePanel)
{
    DataTable engine;
    TableSchemas::DeclareOrderList(engine);
    DataTable shown;
    TableSchemas::DeclareOrderList(shown);
    AddOrder(shown, "1", "Open", -1, false);
    // An empty copy must still clear the old row; skipping the refill when there is nothing to
    // copy would leave order 1 on show.
    OrderListRows::Refill(shown, OrderListRows::CopyOut(engine));
    DataTable::ScopedLock lock(shown);
    EXPECT_EQ(shown.GetRowCount(), 0);
}
} // namespace order_list_rows_test
