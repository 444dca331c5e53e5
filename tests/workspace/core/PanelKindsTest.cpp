// The creators' table: every kind once, the type it records, how it is
// described to the placement, and which kind rebuilds a saved type.
#include <set>

#include <gtest/gtest.h>

#include "workspace/core/PanelKinds.h"
#include "workspace/core/WindowTypes.h"

namespace panel_kinds_test
{
// insert() reports false in `second` for a value already in the set, which is how a repeated
// creator or type is caught and named.
TEST(PanelKindsTest, EveryKindHasOneRowWithItsOwnCreatorAndType)
{
    std::set<std::string_view> creators;
    std::set<int> types;
    for (const PanelKindInfo& info : GetPanelKinds())
    {
        EXPECT_TRUE(creators.insert(info.creator).second) << info.creator;
        EXPECT_FALSE(info.caption.empty()) << info.creator;
        // Several kinds share None, so it would count as a repeat if it went into the set. These
        // rows are still checked for their creator and caption.
        if (info.windowType == WindowType::None)
            continue;
        EXPECT_TRUE(types.insert(info.windowType).second) << info.creator;
        EXPECT_NE(info.windowType, WindowType::TopContainer);
        EXPECT_NE(info.windowType, WindowType::Floating);
    }
    // A new kind changes these totals. With 45 rows and 6 of them without a type, the set holds 39
    // different types.
    EXPECT_EQ(GetPanelKinds().size(), 45u);
    // The six kinds saved without a type.
    EXPECT_EQ(GetPanelKinds().size() - types.size(), 6u);
    EXPECT_EQ(GetPanelKind(PanelKind::ERepo).steps, PanelSteps::T);
    EXPECT_EQ(GetPanelKind(PanelKind::InvalidMenu).steps, PanelSteps::M);
    EXPECT_EQ(GetPanelKind(PanelKind::RunningTrade).steps, PanelSteps::SPlus);
}

TEST(PanelKindsTest, RestoredTypesAndTheirNames)
{
    // Two saved numbers, 35 and 36, lead to the same kind, so going from type to kind cannot
    // simply be reversed.
    EXPECT_EQ(RestoreKindOf(36), PanelKind::CashWithdrawList);
    EXPECT_EQ(RestoreKindOf(35), PanelKind::CashWithdrawList);
    EXPECT_EQ(RestoreKindOf(23), PanelKind::CorpAction);
    EXPECT_EQ(RestoreKindOf(29), PanelKind::Research);
    for (int type : {-1, 0, 24, 26, 34, 38, 42, 45, 100})
        EXPECT_EQ(RestoreKindOf(type), std::nullopt) << type;
    // A type that can be rebuilt must have a name of its own. "Base Menu" is what -1 and 42 give,
    // and neither of those restores a kind; 0 and 100 give an empty name instead.
    for (const PanelKindInfo& info : GetPanelKinds())
    {
        if (RestoreKindOf(info.windowType))
        {
            EXPECT_NE(WindowTypeName(info.windowType), "Base Menu") << info.creator;
        }
    }
    EXPECT_EQ(WindowTypeName(36), "Cash Withdraw List");
    EXPECT_EQ(WindowTypeName(42), "Base Menu");
    EXPECT_EQ(WindowTypeName(-1), "Base Menu");
    EXPECT_EQ(WindowTypeName(0), "");
    EXPECT_EQ(WindowTypeName(100), "");
    EXPECT_EQ(WindowTypeName(16), "Regional Index");
    EXPECT_EQ(WindowTypeName(37), "Profit And Loss");
}

TEST(PanelKindsTest, DescriptionsByKind)
{
    struct Case
    {
        PanelKind kind;
        bool floatOrderRelated;
        WsSize desired;
        WsSize minimum;
        int side;
    };
    // The flag matters only for some kinds. OrderList goes from 50 by 50 on side 1 to 800 by 400
    // on side 5 when it is set, while StockQuote, News and TradeHistory keep their small size even
    // with it.
    const Case cases[] = {
        {PanelKind::StockQuote, true, {50, 50}, {10, 10}, 1},
        {PanelKind::InvalidMenu, false, {50, 50}, {10, 10}, 1},
        {PanelKind::CompleteBook, false, {50, 50}, {10, 10}, -1},
        {PanelKind::News, true, {50, 50}, {50, 50}, 1},
        {PanelKind::TradeHistory, true, {50, 50}, {50, 50}, 1},
        {PanelKind::OrderList, false, {50, 50}, {50, 50}, 1},
        {PanelKind::OrderList, true, {800, 400}, {50, 50}, 5},
        {PanelKind::Reksadana, true, {800, 400}, {50, 50}, 5},
    };
    for (const Case& c : cases)
    {
        const WsChildDescription description = DescribeNewChild(GetPanelKind(c.kind), c.floatOrderRelated);
        EXPECT_EQ(description.desired, c.desired) << GetPanelKind(c.kind).creator;
        EXPECT_EQ(description.minimum, c.minimum) << GetPanelKind(c.kind).creator;
        EXPECT_EQ(description.side, c.side) << GetPanelKind(c.kind).creator;
        // These three values are the same for each case, whatever the kind or the flag.
        EXPECT_TRUE(description.join);
        EXPECT_FALSE(description.newContainer);
        EXPECT_EQ(description.index, -1);
    }
    // Counted over the whole table, so giving one more row this description, or taking it from
    // one, changes the number expected below.
    size_t floating = 0;
    for (const PanelKindInfo& info : GetPanelKinds())
        floating += info.description == PanelDescription::F ? 1 : 0;
    EXPECT_EQ(floating, 12u);
}
} // namespace panel_kinds_test
