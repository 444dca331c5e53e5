// An order queue's rows as the tracking windows read them: the status
// filter, the grid row of a tracked order in either sort direction, and the
// volume queued ahead of it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/stream/TopicColumns.h"
#include "panels/market/core/OrderTrackingRows.h"
#include "panels/market/core/OrderTrackingStatusFilter.h"
#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

namespace order_tracking_rows_test
{
namespace Col = OrderTrackingColumn;

// A plain aggregate, so a case can write an order as {number, status, balance}. The queue's other
// columns are left unset.
struct Order
{
    std::int64_t number;
    const char* status;
    int balance;
};

/// The order-tracking topic's columns, keyed by the order number, with `orders` in arrival order.
std::shared_ptr<DataTable> Queue(const std::vector<Order>& orders)
{
    auto table = std::make_shared<DataTable>();
    // The rows below are filled through the OrderTrackingColumn indexes, so the columns must be
    // added in the order those indexes expect.
    table->AddColumn(ColumnType::Int64, "ORDER_NUMBER", "Order Number", true, 120);
    table->AddColumn(ColumnType::Text, "ORDER_TIME", "Time", true, 100);
    table->AddColumn(ColumnType::Text, "STATUS", "ST", true, 30);
    table->AddColumn(ColumnType::Int, "VOLUME", "Vol", true, 80);
    table->AddColumn(ColumnType::Int, "DONE", "Done", true, 80);
    table->AddColumn(ColumnType::Int, "BALANCE", "Balance", true, 80);
    table->SetKeyColumn(0);
    for (const Order& order : orders)
    {
        // Taken anew for each order and held from BeginRow until after CommitRow, then released at
        // the end of the pass.
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetInt64(Col::OrderNumber, order.number);
        row->SetString(Col::Status, order.status);
        row->SetInt(Col::VolumeBalance, order.balance);
        table->CommitRow();
    }
    return table;
}

// One filter serves all the cases in turn. The match is exact in case and length: "Q" passes
// neither "q" nor "QQ", and "all" is read as a status that no order has, so it keeps nothing.
TEST(OrderTrackingStatusFilterTest, AllKeepsEveryOrderAStatusOnlyItsExactText)
{
    const auto table = Queue({{1, "Q", 1}, {2, "q", 1}, {3, "QQ", 1}, {4, "", 1}, {5, "D", 1}, {6, "C", 1}});
    OrderTrackingStatusFilter filter;
    GridRowView rows;
    GridColumn column;
    column.dataColumn = Col::Status;
    column.filter = &filter;
    rows.AddColumn(column);
    rows.SetDataTable(table);

    struct Case
    {
        const char* value;
        std::vector<bool> passes; // Q, q, QQ, none, D, C
    };
    const std::vector<Case> cases = {
        {nullptr, {true, true, true, true, true, true}}, // "All" from the start
        {"Q", {true, false, false, false, false, false}},    {"D", {false, false, false, false, true, false}},
        {"C", {false, false, false, false, false, true}},    {"All", {true, true, true, true, true, true}},
        {"all", {false, false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        // A null value leaves the filter untouched, which is how the first case sees its starting
        // state. That case has to stay first, since later ones change the shared filter.
        if (c.value)
            filter.SetFilterValue(c.value);
        filter.BeginRebuild();
        SCOPED_TRACE(c.value ? c.value : "(start)");
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(filter.Match(rows, i, 0), c.passes[static_cast<std::size_t>(i)]) << i;
        // The six orders are rows 0 to 5, so 6 is one past the end and must be refused even under
        // "All".
        EXPECT_FALSE(filter.Match(rows, 6, 0)) << "no such row";
    }
}

// The result is a position among the rows shown, not the arrival row. Order 30 arrived first, yet
// it is found at 2 ascending and at 0 descending.
TEST(OrderTrackingRowsTest, TheTrackedOrderIsFoundWhereTheGridShowsItInEitherDirection)
{
    GridRowView rows;
    GridColumn number;
    number.dataColumn = Col::OrderNumber;
    rows.AddColumn(number);
    rows.SetViewAttached(true);
    // Arrival order is not number order.
    rows.SetDataTable(Queue({{30, "Q", 1}, {10, "Q", 1}, {20, "Q", 1}}));
    // Order 20 is already in the table, but nothing has been rebuilt, so the lookup must answer
    // from the shown rows and find none.
    EXPECT_EQ(OrderTrackingRows::FindOrderViewRow(rows, "20"), -1) << "no rows shown yet";

    struct Case
    {
        bool ascending;
        const char* order;
        int viewRow;
    };
    // The -1 rows guard against loose matching: "2" must not find 20 by its first digit, and "20x"
    // must not be read as 20.
    const std::vector<Case> cases = {
        {true, "10", 0},
        {true, "20", 1},
        {true, "30", 2},
        {false, "30", 0},
        {false, "20", 1},
        {false, "10", 2},
        {true, "2", -1},
        {false, "", -1},
        // A number typed with a sign or leading zeros names the same order.
        {true, "020", 1},
        {true, "+20", 1},
        {false, "0010", 2},
        {true, "-20", -1},
        {true, "20x", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.order) + (c.ascending ? " ascending" : " descending"));
        rows.SetSortColumn(0, c.ascending);
        // Neighbouring cases often share a direction, so setting the sort may change nothing.
        // Invalidating asks for a rebuild each time, which the assertion below relies on.
        rows.Invalidate();
        ASSERT_TRUE(rows.Rebuild());
        rows.CommitRows();
        EXPECT_EQ(OrderTrackingRows::FindOrderViewRow(rows, c.order), c.viewRow);
    }
}

// Only balances with status Q that arrived before order 99 are added up. In the first case order 1
// gives 10, the C order's 5 is skipped, and order 3's 7 stands behind 99, so the result is 10.
// When 99 is not in the queue, every Q balance counts: 10 + 7 = 17.
TEST(OrderTrackingRowsTest, VolumeLeftIsTheQueuedBalanceAheadOfTheTrackedOrder)
{
    struct Case
    {
        const char* name;
        std::vector<Order> orders;
        int lots;
        // True once the tracked order is present with status D or C, and the lots are then 0 even
        // with a Q order ahead. Zero lots alone could also mean first in line or an empty queue.
        bool left;
    };
    const std::vector<Case> cases = {
        {"ahead of it", {{1, "Q", 10}, {2, "C", 5}, {99, "Q", 4}, {3, "Q", 7}}, 10, false},
        {"first in line", {{99, "Q", 4}, {1, "Q", 10}}, 0, false},
        {"not come yet", {{1, "Q", 10}, {2, "C", 5}, {3, "Q", 7}, {4, "D", 2}}, 17, false},
        {"traded out", {{1, "Q", 10}, {99, "D", 0}, {3, "Q", 7}}, 0, true},
        {"withdrawn", {{1, "Q", 10}, {99, "C", 4}}, 0, true},
        {"an empty queue", {}, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Three spellings of one number must give the same answer, so the tracked text has to be
        // compared as a number.
        for (const char* tracked : {"99", "+99", "0099"})
        {
            // The table is built afresh for each call, and its temporary pointer keeps it alive
            // only until this statement ends.
            const OrderTrackingRows::VolumeLeft left =
                OrderTrackingRows::CountVolumeLeft(*Queue(c.orders), tracked);
            EXPECT_EQ(left.lots, c.lots) << tracked;
            EXPECT_EQ(left.left, c.left) << tracked;
        }
    }
}
} // namespace order_tracking_rows_test
