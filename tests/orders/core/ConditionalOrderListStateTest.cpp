// The conditional-order list's logic without a window: the copy of the
// engine's orders, the menu's label, which orders an action touches and
// what it sends, and the "Chk" label's rule.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/ConditionalOrders.h"
#include "orders/core/ConditionalOrderListState.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace conditional_order_list_state_test
{
namespace Col = ConditionalOrderColumn;
namespace State = ConditionalOrderListState;

void AddOrder(DataTable& table, int id, const std::string& status, bool active, bool marked = false)
{
    // The lock is held from BeginRow to CommitRow, so no other thread that takes it can see a row
    // half filled.
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetInt(Col::Id, id);
    row->SetString(Col::TimeCreated, "12-18-2026 09:00:0" + std::to_string(id % 10));
    row->SetString(Col::Stock, "BBCA");
    row->SetString(Col::BuySell, "Buy");
    // The price depends on the id, 9007 for id 7, so a copied cell can be traced to its own row.
    // The status colour below works the same way.
    row->SetInt(Col::Price, 9000 + id);
    row->SetInt(Col::Volume, 10);
    row->SetString(Col::Condition, "0100");
    row->SetString(Col::Status, status);
    row->SetBool(Col::Active, active);
    row->SetString(Col::Description, "Best Bid Price <= 9000");
    // The mark belongs to the user and not to the server. The helper can set it in either table,
    // so the tests can show which one counts.
    row->SetBool(Col::Check, marked);
    row->SetTextColour(Col::BuySell, 0x0000FF);
    row->SetTextColour(Col::Status, 0x00FF00 + id);
    table.CommitRow();
}

TEST(ConditionalOrderListState, TheMergeCopiesTheServersCellsAndColoursAndKeepsOnlyTheShownMarks)
{
    DataTable engine;
    TableSchemas::DeclareConditionalOrderList(engine);
    // The mark is set in the engine's table on purpose: the merge has to ignore it, while it
    // copies the other cells of this row.
    AddOrder(engine, 7, "Not Executed", true, /*marked=*/true);
    AddOrder(engine, 8, "Executed", false);
    AddOrder(engine, 0, "Not Executed", false);
    AddOrder(engine, -3, "Not Executed", false);
    DataTable shown;
    TableSchemas::DeclareConditionalOrderList(shown);
    // Order 8 is in both tables with a different status and active flag, so the merge has to
    // choose for each cell. Order 99 is unknown to the engine and has to go even though it is
    // marked.
    AddOrder(shown, 8, "Not Executed", true, /*marked=*/true);
    AddOrder(shown, 99, "Not Executed", true, /*marked=*/true);

    // The test holds no lock on either table during the merge and takes the one on the shown table
    // afterwards, for reading.
    State::Merge(shown, engine);

    DataTable::ScopedLock lock(shown);
    ASSERT_EQ(shown.GetRowCount(), 2) << "ids of 0 or less are skipped, a gone order goes";
    // Rows are looked up by order id, so the test does not depend on the order in which the merge
    // leaves them.
    const DataRow* seven = shown.FindRowByInt(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->GetCell(Col::Price).ToInt(), 9007);
    EXPECT_TRUE(seven->GetCell(Col::Active).ToBool());
    EXPECT_EQ(seven->GetCell(Col::Description).ToString(), "Best Bid Price <= 9000");
    EXPECT_FALSE(seven->GetCell(Col::Check).ToBool())
        << "a new row starts unmarked whatever the engine holds";
    EXPECT_EQ(seven->GetTextColour(Col::BuySell), 0x0000FF);
    EXPECT_EQ(seven->GetTextColour(Col::Status), 0x00FF07);
    const DataRow* eight = shown.FindRowByInt(8);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->GetCell(Col::Status).ToString(), "Executed") << "the server's status wins";
    EXPECT_FALSE(eight->GetCell(Col::Active).ToBool());
    EXPECT_TRUE(eight->GetCell(Col::Check).ToBool()) << "a row shown before keeps its mark";
}

TEST(ConditionalOrderListState, AReloadAfterTheListIsEmptiedClearsEveryMark)
{
    DataTable engine;
    TableSchemas::DeclareConditionalOrderList(engine);
    AddOrder(engine, 5, "Not Executed", false);
    DataTable shown;
    TableSchemas::DeclareConditionalOrderList(shown);
    AddOrder(shown, 5, "Not Executed", false, /*marked=*/true);
    {
        // A mark survives a merge only through the row already shown. Emptying the table first
        // removes that row, so order 5 comes back as a new one, unmarked.
        DataTable::ScopedLock lock(shown);
        shown.Clear();
    }
    State::Merge(shown, engine);
    DataTable::ScopedLock lock(shown);
    ASSERT_EQ(shown.GetRowCount(), 1);
    EXPECT_FALSE(shown.GetRow(0)->GetCell(Col::Check).ToBool());
}

TEST(ConditionalOrderListState, TheMenuLabelAndTheToggleFollowStatusActiveAndTheOperator)
{
    // The label names what a click will do, so it is the opposite of the order's present state.
    EXPECT_EQ(State::ToggleLabel(true), "Deactivate");
    EXPECT_EQ(State::ToggleLabel(false), "Activate");
    struct Case
    {
        std::string condition;
        std::string status;
        bool active;
        // The value is the new active flag as text, "1" or "0". No value means that nothing is
        // sent.
        std::optional<std::string> sent;
        // Tells a refusal because of the equal comparison apart from a row where there is simply
        // nothing to do; both send nothing.
        bool refused;
    };
    const Case cases[] = {
        {"0100", "Not Executed", false, "1", false},
        {"0100", "Not Executed", true, "0", false},
        {"0120", "Not Executed", false, std::nullopt, true},
        {"0120", "Executed", false, std::nullopt, true},
        {"0120", "Not Executed", true, "0", false},
        {"0100", "Executed", false, std::nullopt, false},
        {"0100", "Not executed", true, std::nullopt, false},
        {"10", "Not Executed", false, "1", false},
        {"", "Not Executed", false, "1", false},
    };
    for (const Case& c : cases)
    {
        // The third digit of the condition is the operator, and 2 is the equal comparison. Such an
        // order cannot be activated, but an active one can still be switched off. The refusal is
        // reported for an executed order too. The status must match "Not Executed" exactly: a
        // small e is enough to send nothing. Codes without an operator digit, "10" and "", are not
        // held back.
        const State::Toggle toggle = State::ToggleOf(c.condition, c.status, c.active);
        EXPECT_EQ(toggle.active, c.sent) << c.condition << " " << c.status << " " << c.active;
        EXPECT_EQ(toggle.refusedEqual, c.refused) << c.condition << " " << c.status << " " << c.active;
    }
}

TEST(ConditionalOrderListState, BulkActionsSendOnlyForMarkedWaitingRowsNotYetSo)
{
    struct Case
    {
        bool activate;
        bool marked;
        bool active;
        std::string status;
        std::string condition;
        std::optional<std::string> sent;
        bool refused;
    };
    const Case cases[] = {
        {true, true, false, "Not Executed", "0100", "1", false},
        {true, false, false, "Not Executed", "0100", std::nullopt, false},
        {true, true, true, "Not Executed", "0100", std::nullopt, false},
        {true, true, false, "Executed", "0100", std::nullopt, false},
        {true, true, false, "Not Executed", "0120", std::nullopt, true},
        {false, true, true, "Not Executed", "0120", "0", false},
        {false, true, false, "Not Executed", "0100", std::nullopt, false},
        {false, true, true, "Executed", "0100", std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        // Starts as true so that the rows expecting false prove that BulkValue writes the flag
        // itself, also when it sends nothing.
        bool refused = true;
        // Unlike the toggle, a bulk action has a fixed direction, so a row already in the wanted
        // state is skipped. It also has to be marked and still waiting. The equal comparison is
        // refused only when activating.
        EXPECT_EQ(State::BulkValue(c.activate, c.marked, c.active, c.status, c.condition, refused), c.sent)
            << c.activate << c.marked << c.active << c.status << c.condition;
        EXPECT_EQ(refused, c.refused);
    }
}

TEST(ConditionalOrderListState, TheCheckLabelMarksOrUnmarksTheWaitingRowsByTheFirstOne)
{
    // Rows 1 and 3 are waiting. Row 0 is executed and already marked, so it must neither decide
    // the direction nor change.
    const std::vector<std::string> statuses = {"Executed", "Not Executed", "Executed", "Not Executed"};
    const std::vector<bool> none = {true, false, false, false};
    const std::vector<bool> marked = State::MarkPendingRows(statuses, none);
    EXPECT_EQ(marked, (std::vector<bool>{true, true, false, true})) << "executed rows never change";
    // The first waiting row is now marked, so the same call unmarks both waiting rows. Row 0 keeps
    // its mark.
    EXPECT_EQ(State::MarkPendingRows(statuses, marked), (std::vector<bool>{true, false, false, false}));
    // Without a waiting row there is nothing to take the direction from, and the marks come back
    // as they were.
    EXPECT_EQ(State::MarkPendingRows({"Executed"}, {false}), (std::vector<bool>{false}));
}
} // namespace conditional_order_list_state_test
