// Where a creator's new window goes (join, float, dock by side and the
// shared side rotation) and where a restored one is docked.
#include <gtest/gtest.h>

#include "tests/workspace/core/WsTreeText.h"
#include "workspace/core/PanelKinds.h"
#include "workspace/core/WsPage.h"
#include "workspace/core/WsPlacement.h"

namespace ws_placement_test
{
using namespace WsTreeText;

WsChildDescription Describe(char caption, int side, bool join = true)
{
    WsChildDescription description;
    description.caption = std::string(1, caption);
    description.child = Window(caption);
    description.side = side;
    description.join = join;
    return description;
}

std::vector<int> Orientations(const WsPage& page)
{
    std::vector<int> sides;
    for (const auto& top : page.GetTopContainers())
        sides.push_back(top->GetOrientation());
    return sides;
}

TEST(WsPlacementTest, TheRotationRunsAcrossPagesAndAJoinLeavesItAlone)
{
    SideRotation rotation;
    WsPage first;
    WsPage second;
    const WsPoint nowhere{0, 0};
    // The first rotated window of the run docks at the top.
    WsPlacement::AddChild(first, rotation, Describe('A', -1), nowhere);
    // Joins A's panel: the rotation stays where it is.
    WsPlacement::AddChild(first, rotation, Describe('B', -1), nowhere);
    EXPECT_EQ(WsTreeText::Describe(first), "row[(A|B*)]");
    // Another page goes on with the same rotation: left, then bottom.
    WsPlacement::AddChild(second, rotation, Describe('C', -1), nowhere);
    WsPlacement::AddChild(second, rotation, Describe('D', -1, false), nowhere);
    EXPECT_EQ(Orientations(second), (std::vector<int>{WsOrientation::Left, WsOrientation::Bottom}));
    EXPECT_EQ(WsTreeText::Describe(second), "col[C]; row[D]");
    // Right, then top again, which the first page already has.
    WsPlacement::AddChild(first, rotation, Describe('E', -1, false), nowhere);
    WsPlacement::AddChild(first, rotation, Describe('F', -1, false), nowhere);
    EXPECT_EQ(Orientations(first), (std::vector<int>{WsOrientation::Top, WsOrientation::Right}));
    EXPECT_EQ(WsTreeText::Describe(first), "row[(A|B*),F]; col[E]");
}

TEST(WsPlacementTest, AccountWindowsGatherInOneFloatingWindowWhileTheSettingIsOn)
{
    SideRotation rotation;
    WsPage page;
    const PanelKindInfo& orders = GetPanelKind(PanelKind::OrderList);
    const PanelKindInfo& trades = GetPanelKind(PanelKind::TradeList);
    const PanelKindInfo& quote = GetPanelKind(PanelKind::StockQuote);
    auto describe = [](const PanelKindInfo& info, char caption, bool floating)
    {
        WsChildDescription description = DescribeNewChild(info, floating);
        description.caption = std::string(1, caption);
        description.child = Window(caption);
        return description;
    };
    WsPlacement::AddChild(page, rotation, describe(orders, 'O', true), WsPoint{100, 80});
    WsPlacement::AddChild(page, rotation, describe(trades, 'T', true), WsPoint{100, 80});
    ASSERT_EQ(page.GetFloatingWindows().size(), 1u);
    EXPECT_EQ(page.GetFloatingWindows()[0]->screenRect, (WsRect{100, 80, 800, 400}));
    EXPECT_EQ(WsTreeText::Describe(page), "float row[(O|T*)]");
    // A market window docks at the top, not into the floating window.
    WsPlacement::AddChild(page, rotation, describe(quote, 'Q', true), WsPoint{100, 80});
    EXPECT_EQ(WsTreeText::Describe(page), "row[Q]; float row[(O|T*)]");

    // With the setting off the same windows dock at the top and join.
    WsPage docked;
    WsPlacement::AddChild(docked, rotation, describe(quote, 'Q', false), WsPoint{});
    WsPlacement::AddChild(docked, rotation, describe(orders, 'O', false), WsPoint{});
    WsPlacement::AddChild(docked, rotation, describe(trades, 'T', false), WsPoint{});
    EXPECT_EQ(WsTreeText::Describe(docked), "row[(Q|O|T*)]");
    EXPECT_EQ(Panel(docked, 'Q')->GetDesiredSize(), (WsSize{50, 50}));
    // None of these reached the rotation: a rotated window still starts at the top.
    EXPECT_EQ(rotation.Next(), WsOrientation::Top);
}

TEST(WsPlacementTest, ANewContainerIsMadeWhenAskedOrWhenTheSideHasNone)
{
    SideRotation rotation;
    WsPage page;
    WsPlacement::AddChild(page, rotation, Describe('A', WsOrientation::Top, false), WsPoint{});
    WsChildDescription fresh = Describe('B', WsOrientation::Top, false);
    fresh.newContainer = true;
    WsPlacement::AddChild(page, rotation, fresh, WsPoint{});
    WsPlacement::AddChild(page, rotation, Describe('C', WsOrientation::Top, false), WsPoint{});
    EXPECT_EQ(WsTreeText::Describe(page), "row[A,C]; row[B]");
    EXPECT_EQ(page.GetLastPanel(), Panel(page, 'C'));
    EXPECT_FALSE(page.GetLastFloats());
}

TEST(WsPlacementTest, ARestoredWindowDocksIntoItsTargetAndIsRemembered)
{
    SideRotation rotation;
    WsPage page;
    WsComponent* top = page.AddTopContainer(page.NewContainer(WsOrientation::Top, WsAlignment::Row));
    WsChildDescription first = Describe('A', WsOrientation::Top);
    first.desired = {100, 40};
    WsComponent* panel = WsPlacement::DockRestored(page, first, top);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetDesiredSize(), (WsSize{100, 40}));
    EXPECT_EQ(WsPlacement::DockRestored(page, Describe('B', WsOrientation::Top), panel), panel);
    EXPECT_EQ(WsTreeText::Describe(page), "row[(A|B*)]");
    EXPECT_EQ(WsPlacement::DockRestored(page, Describe('C', WsOrientation::Top), nullptr), nullptr);
    EXPECT_EQ(WsPlacement::DockRestored(page, Describe('C', WsOrientation::Top), Tab(page, 'A')), nullptr);
    EXPECT_EQ(page.GetLastPanel(), panel);
    EXPECT_FALSE(page.GetLastFloats());

    // Restored into a floating window: a creator's floating window joins it next.
    WsFloating* floating =
        page.Float(page.NewContainer(WsOrientation::Floating, WsAlignment::Row), WsRect{10, 10, 300, 200});
    WsPlacement::DockRestored(page, Describe('F', -1), floating->root.get());
    EXPECT_TRUE(page.GetLastFloats());
    WsPlacement::AddChild(page, rotation, Describe('G', WsOrientation::Floating), WsPoint{});
    EXPECT_EQ(WsTreeText::Describe(page), "row[(A|B*)]; float row[(F|G*)]");
}
} // namespace ws_placement_test
