// Page layout, container shares, tab-bar measures, drop-target placement and the skin's tab look.
#include <gtest/gtest.h>

#include "tests/workspace/core/WsTreeText.h"
#include "workspace/core/WsDocking.h"
#include "workspace/core/WsDropTargets.h"
#include "workspace/core/WsLayout.h"
#include "workspace/core/WsPage.h"
#include "workspace/core/WsTabTheme.h"

namespace ws_layout_test
{
using namespace WsTreeText;

// Goes through the page's own factory and hands the container over, so the page owns it and the
// returned pointer is valid only while the page keeps the container. The order of these calls is
// the list order in which LayoutPage cuts the bands.
WsComponent* AddTop(WsPage& page, int orientation, WsSize desired, WsSize minimum = {10, 10})
{
    auto top = page.NewContainer(orientation, WsAlignment::Row);
    top->SetDesiredSize(desired);
    top->SetMinSize(minimum);
    return page.AddTopContainer(std::move(top));
}

// Each band is cut from what the earlier ones left, so the rectangles depend on the list order as
// well as on the sizes. The left band, for example, starts at y 100 below top1 and is 800 - 100 -
// 150 = 550 high.
TEST(WsLayoutTest, TopContainersCutTheirBandsInListOrder)
{
    WsPage page;
    WsComponent* top1 = AddTop(page, WsOrientation::Top, {0, 100}, {50, 20});
    WsComponent* bottom = AddTop(page, WsOrientation::Bottom, {0, 150}, {70, 70});
    WsComponent* left = AddTop(page, WsOrientation::Left, {200, 0});
    WsComponent* hidden = AddTop(page, WsOrientation::Top, {0, 300});
    // A hidden container takes no band. If its 300 counted, top2 could not start at y 100, right
    // where top1 ends.
    hidden->SetHidden(true);
    WsComponent* top2 = AddTop(page, WsOrientation::Top, {0, 50}, {30, 10});
    WsComponent* right = AddTop(page, WsOrientation::Right, {300, 0});
    WsComponent* last = AddTop(page, WsOrientation::Bottom, {10, 10}, {500, 500});

    // The returned minimum adds up both dimensions of the visible top bands: 50 + 30 wide and 20 +
    // 10 high. The hidden band's 10 by 10 and the last container's 500 by 500 are left out.
    const WsSize minimum = LayoutPage(page, WsRect{0, 0, 1000, 800}, {});
    EXPECT_EQ(top1->GetRect(), (WsRect{0, 0, 1000, 100}));
    EXPECT_EQ(bottom->GetRect(), (WsRect{0, 650, 1000, 150}));
    EXPECT_EQ(left->GetRect(), (WsRect{0, 100, 200, 550}));
    EXPECT_EQ(top2->GetRect(), (WsRect{200, 100, 800, 50}));
    EXPECT_EQ(right->GetRect(), (WsRect{700, 150, 300, 500}));
    EXPECT_EQ(last->GetRect(), (WsRect{200, 150, 500, 500})) << "the last takes what remains";
    EXPECT_EQ(minimum, (WsSize{80, 30})) << "only the top bands count";
}

// The final container's orientation and desired size are ignored: a left band asking for 100 gets
// all 640 by 480. The page's origin of 5, 6 is kept, and with no top band the minimum is zero.
TEST(WsLayoutTest, ALastContainerOfAnyOrientationFillsThePage)
{
    WsPage page;
    WsComponent* only = AddTop(page, WsOrientation::Left, {100, 100});
    EXPECT_EQ(LayoutPage(page, WsRect{5, 6, 640, 480}, {}), (WsSize{0, 0}));
    EXPECT_EQ(only->GetRect(), (WsRect{5, 6, 640, 480}));
}

// The first band asks for 5000 but is cut to the 200 available. The last then gets an empty
// rectangle at y 200, not a negative height.
TEST(WsLayoutTest, ABandNeverOutgrowsWhatRemains)
{
    WsPage page;
    WsComponent* tall = AddTop(page, WsOrientation::Top, {0, 5000});
    WsComponent* last = AddTop(page, WsOrientation::Top, {0, 0});
    LayoutPage(page, WsRect{0, 0, 300, 200}, {});
    EXPECT_EQ(tall->GetRect(), (WsRect{0, 0, 300, 200}));
    EXPECT_EQ(last->GetRect(), (WsRect{0, 200, 300, 0}));
}

TEST(WsLayoutTest, ChildrenShareByWhatTheyAsk)
{
    struct Case
    {
        std::vector<int> desired;
        int total;
        std::vector<int> lengths;
    };
    // The gaps of 4 come off before sharing: 1004 less one gap is 1000, split 3 to 1 into 750 and
    // 250. When nobody asks for anything the parts are equal, and a child asking for 0 beside one
    // asking for 200 still gets half of 400. A total smaller than its gap (2 - 4) gives zeros,
    // never negative lengths.
    const Case cases[] = {
        {{300, 100}, 1004, {750, 250}},
        {{0, 0, 0}, 308, {100, 100, 100}},
        {{200, 0}, 404, {200, 200}},
        {{1, 1}, 2, {0, 0}},
        {{7}, 50, {50}},
        {{}, 50, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareLength(c.desired, c.total, 4), c.lengths) << c.total;
}

TEST(WsLayoutTest, NestedContainersAndTabsGetTheirRectangles)
{
    WsPage page;
    Build(page, "row[A,col[B,C]]");
    // The measures are a gap of 4 and a tab bar of 20. Across, 404 - 4 leaves 200 for each side,
    // so the column starts at 204. Down, 304 - 4 leaves 150 each, so C starts at 154. A's tab
    // loses the bar's 20 from its panel's 304.
    LayoutPage(page, WsRect{0, 0, 404, 304}, WsLayoutMeasures{4, 20});
    EXPECT_EQ(Panel(page, 'A')->GetRect(), (WsRect{0, 0, 200, 304}));
    EXPECT_EQ(Tab(page, 'A')->GetRect(), (WsRect{0, 20, 200, 284})) << "below the tab bar";
    EXPECT_EQ(Panel(page, 'B')->GetRect(), (WsRect{204, 0, 200, 150}));
    EXPECT_EQ(Panel(page, 'C')->GetRect(), (WsRect{204, 154, 200, 150}));
}

TEST(WsLayoutTest, FloatingRootsTakeTheirScreenRectangles)
{
    WsPage page;
    Build(page, "row[A]; float col[B]");
    // The page rectangle of 100 by 100 does not touch the floating root, which keeps the fixed
    // rectangle Build gave it. Its only child fills it.
    LayoutPage(page, WsRect{0, 0, 100, 100}, {});
    EXPECT_EQ(page.GetFloatingWindows()[0]->root->GetRect(), (WsRect{300, 200, 400, 300}));
    EXPECT_EQ(Panel(page, 'B')->GetRect(), (WsRect{300, 200, 400, 300}));
}

TEST(WsLayoutTest, TabBarMeasuresFollowTheTextHeight)
{
    // The expected values hang together: 17 plus two inner margins of 4 is 25, and the bar is 2
    // higher. The second argument of TabWidth adds itself and one more margin, 16 + 4, which takes
    // 52 to 72.
    const TabBarMetrics metrics = TabBarMetrics::FromTextHeight(17);
    EXPECT_EQ(metrics.innerMargin, 4);
    EXPECT_EQ(metrics.tabHeight, 25);
    EXPECT_EQ(metrics.barHeight, 27);
    EXPECT_EQ(metrics.leftMargin, 2);
    EXPECT_EQ(metrics.spacing, -1);
    EXPECT_EQ(metrics.TabWidth(40), 52);
    EXPECT_EQ(metrics.TabWidth(40, 16), 72);
    EXPECT_EQ(TabBarMetrics::FromTextHeight(3).innerMargin, 0);
}

TEST(WsLayoutTest, DropTargetsAnswerTheZoneUnderThePointer)
{
    const WsRect pageRect{0, 0, 1000, 800};
    // The cross is centred on the inner rectangle, at 100 + 400 / 2 = 300 and 100 + 300 / 2 = 250,
    // so the points below are offsets from there.
    const WsDropTargets targets(pageRect, WsRect{100, 100, 400, 300}, 28, 8);
    struct Case
    {
        WsPoint point;
        int zone;
    };
    // The page targets are hit 10 pixels inside the middle of each edge. A point at x 1000 is
    // already outside, because the page's right edge is exclusive.
    const Case cases[] = {
        {{300, 250}, WsDropZone::Centre},    {{265, 250}, WsDropZone::Left},
        {{335, 250}, WsDropZone::Right},     {{300, 285}, WsDropZone::Below},
        {{300, 215}, WsDropZone::Above},     {{10, 400}, WsDropZone::PageLeft},
        {{990, 400}, WsDropZone::PageRight}, {{500, 790}, WsDropZone::PageBottom},
        {{500, 10}, WsDropZone::PageTop},    {{600, 600}, WsDropZone::None},
        {{1000, 400}, WsDropZone::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(targets.ZoneAt(c.point), c.zone) << c.point.x << "," << c.point.y;

    // The cross: its buttons and the corners between them; not past them.
    for (const WsPoint on : {WsPoint{300, 250}, WsPoint{251, 201}, WsPoint{348, 298}, WsPoint{266, 218}})
        EXPECT_TRUE(targets.IsOnCross(on)) << on.x << "," << on.y;
    // The first two points lie just past the cross's left and lower ends. The third is on a
    // page-edge target, which does not belong to the cross.
    for (const WsPoint off : {WsPoint{249, 250}, WsPoint{300, 299}, WsPoint{10, 400}})
        EXPECT_FALSE(targets.IsOnCross(off)) << off.x << "," << off.y;

    // Without an inner rectangle there is no cross to hit, while the targets at the page edges
    // remain.
    const WsDropTargets edgesOnly(pageRect, std::nullopt);
    EXPECT_FALSE(edgesOnly.IsOnCross({300, 250}));
    EXPECT_FALSE(edgesOnly.GetRect(WsDropZone::Centre).has_value());
    EXPECT_EQ(edgesOnly.ZoneAt({300, 250}), WsDropZone::None);
    EXPECT_TRUE(edgesOnly.GetRect(WsDropZone::PageTop).has_value());
}

TEST(WsLayoutTest, TheSkinNameChoosesTheTabLook)
{
    // Names are compared with case, and one that matches nothing falls back to the default look.
    EXPECT_EQ(WsTabTheme::ForSkin("Material"), WsTabTheme::Material());
    EXPECT_EQ(WsTabTheme::ForSkin("material"), WsTabTheme::Default());
    EXPECT_EQ(WsTabTheme::ForSkin("Dark"), WsTabTheme::Dark());
    // The extra arguments replace the names to compare with, so a translated skin name still finds
    // its look.
    EXPECT_EQ(WsTabTheme::ForSkin("Bahan", "Bahan", "Gelap"), WsTabTheme::Material());
    const WsTabTheme material = WsTabTheme::Material();
    EXPECT_EQ(material.active, (WsColour{248, 156, 62}));
    EXPECT_EQ(material.inactive, (WsColour{0, 92, 161}));
    EXPECT_EQ(material.bar, (WsColour{109, 110, 112}));
    EXPECT_TRUE(material.baseLineIsBorder);
    EXPECT_FALSE(WsTabTheme::Dark().baseLineIsBorder);
}
} // namespace ws_layout_test
