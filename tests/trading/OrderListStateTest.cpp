// The order list's logic without a window: its saved state, the "Chk"
// label's rule, the tooltip and the export's names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "trading/OrderListState.h"

namespace order_list_state_test
{

TEST(OrderListState, TheStateIsTheAccountAndTheGridSettingsInBrackets)
{
    struct Case
    {
        std::string text;
        std::string account;
        std::string settings;
    };
    // The first '[' ends the account and the next ']' ends the settings; what follows is dropped,
    // as "[second]" is. Without a ']' the settings run to the end of the text.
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
    EXPECT_EQ(OrderListState::FormatParam("A12", "1,0;80"), "A12[1,0;80]");
    // The round trip works because "x;y" holds no ']', which would end the settings early.
    const OrderListState::Param back = OrderListState::ParseParam(OrderListState::FormatParam("A12", "x;y"));
    EXPECT_EQ(back.account, "A12");
    EXPECT_EQ(back.gridSettings, "x;y");
}

TEST(OrderListState, TheChkLabelTicksOrUnticksEveryOpenOrderAfterTheFirstOpenOne)
{
    struct Case
    {
        const char* what;
        // The three vectors run in parallel: index i is the same row in each.
        std::vector<std::string> statuses;
        std::vector<bool> ticks;
        std::vector<bool> after;
    };
    // The first "Open" row decides for all of them: they take the opposite of its tick. In the
    // first case row 1 is unticked, so rows 1 and 3 end ticked, though row 3 already was.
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
    const std::vector<bool> once = OrderListState::TickOpenRows(statuses, {false, false, false});
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(once, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(OrderListState::TickOpenRows(statuses, once), (std::vector<bool>{false, false, false}));
}

TEST(OrderListState, TheTooltipIsTheNoteElseTheTypeElseUnchanged)
{
    // One string goes through all the calls, so their order matters: the call that returns false
    // must leave the "Market" set by the call before it.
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
    // Months count from 1 here, unlike tm_mon, and month and day are padded to two digits: 3 and 5
    // give "03_05".
    EXPECT_EQ(OrderListState::ExportFileName(2026, 3, 5), "OrderList_2026_03_05.xlsx");
    EXPECT_EQ(OrderListState::ExportSheetName(2026, 3, 5), "2026_03_05");
    EXPECT_EQ(OrderListState::ExportFileName(2026, 12, 31), "OrderList_2026_12_31.xlsx");
}
} // namespace order_list_state_test
