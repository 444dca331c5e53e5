// The page's own edits: docking, the close rule, floating windows, pruning.
#include <gtest/gtest.h>

#include "tests/workspace/core/WsTreeText.h"
#include "workspace/core/WsPage.h"

namespace ws_page_test
{
using namespace WsTreeText;

TEST(WsPageTest, CloseSelectsTheLastVisibleOtherTab)
{
    struct Case
    {
        const char* before;
        char closed;
        const char* after;
    };
    // The new shown tab is the last one left, not the neighbour: closing A of A, B, C shows C. A
    // panel that loses its last tab is pruned together with a nested container or floating window
    // emptied by that, but an empty top container stays as "row[]".
    const Case cases[] = {
        {"row[(A|B|C*)]", 'C', "row[(A|B*)]"},
        {"row[(A*|B|C)]", 'A', "row[(B|C*)]"},
        {"row[(A|B*|C)]", 'B', "row[(A|C*)]"},
        {"row[X,A]", 'A', "row[X]"},
        {"row[A]", 'A', "row[]"},
        {"row[X,col[A]]", 'A', "row[X]"},
        {"row[X]; float row[A]", 'A', "row[X]"},
    };
    for (const Case& c : cases)
    {
        WsPage page;
        Build(page, c.before);
        EXPECT_EQ(page.CloseActiveTab(Panel(page, c.closed)), Window(c.closed)) << c.before;
        EXPECT_EQ(Describe(page), c.after) << c.before;
        EXPECT_EQ(page.FindTab(Window(c.closed)), nullptr) << c.before;
    }
}

TEST(WsPageTest, CloseOfAPanelWithoutAShownTabClosesNothing)
{
    WsPage page;
    Build(page, "row[A]");
    WsComponent* panel = Panel(page, 'A');
    // With no shown tab there is nothing to close, so an empty handle comes back and the tree is
    // untouched. A container gives the same answer. The text then reads "(A)", since a bare
    // caption stands for a single tab that is shown.
    panel->SetActiveTab(nullptr);
    EXPECT_EQ(page.CloseActiveTab(panel), PanelHandle{});
    EXPECT_EQ(page.CloseActiveTab(page.GetTopContainers()[0].get()), PanelHandle{});
    EXPECT_EQ(Describe(page), "row[(A)]");
}

TEST(WsPageTest, ClosingAFloatingWindowClosesAllItsTabsAndTheWindow)
{
    WsPage page;
    Build(page, "row[X]; float row[(A|B*),col[C,D]]");
    const std::vector<PanelHandle> closed = page.CloseFloating(page.GetFloatingWindows()[0].get());
    // The handles come in closing order: the shown B goes first, A becomes shown and follows, then
    // come the panels of the nested column.
    EXPECT_EQ(closed, (std::vector<PanelHandle>{Window('B'), Window('A'), Window('C'), Window('D')}));
    EXPECT_EQ(Describe(page), "row[X]");
}

TEST(WsPageTest, DockIntoAContainerWrapsATabAndIntoAPanelAddsTabs)
{
    WsPage page;
    Build(page, "row[A]");
    WsComponent* row = page.GetTopContainers()[0].get();
    // A container holds no bare tabs, so the result is the new tabbed panel around B, not the tab
    // itself.
    WsComponent* wrapped = page.Dock(page.NewTab("B", Window('B')), row, 0);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_TRUE(wrapped->IsTabbedPanel());
    EXPECT_TRUE(wrapped->IsDocked());
    EXPECT_EQ(Describe(page), "row[B,A]");

    // In a panel the tab goes in at the given index and becomes the shown one, taking the star
    // from A.
    WsComponent* tab = page.Dock(page.NewTab("C", Window('C')), Panel(page, 'A'), 0);
    EXPECT_EQ(Describe(page), "row[B,(C*|A)]");
    EXPECT_EQ(page.Dock(page.NewTab("D", Window('D')), tab), nullptr) << "nothing docks into a tab";
}

TEST(WsPageTest, UndockKeepsATabShown)
{
    WsPage page;
    Build(page, "row[(A|B|C*)]");
    // Ownership passes to the caller, and the page picks another shown tab for the panel by the
    // same rule as a close.
    auto taken = page.Undock(Tab(page, 'C'));
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->IsDocked());
    EXPECT_EQ(Describe(page), "row[(A|B*)]");
    EXPECT_EQ(page.Undock(page.GetTopContainers()[0].get()), nullptr) << "a top container has no parent";
}

TEST(WsPageTest, FloatMakesARootAroundWhatIsNotAContainer)
{
    WsPage page;
    // A tabbed panel cannot be a floating root, so Float puts a row container around it and gives
    // that the rectangle's width and height as its desired size.
    WsFloating* floating = page.Float(page.NewPanelWithTab("A", Window('A')), WsRect{300, 200, 405, 325});
    EXPECT_EQ(floating->root->GetOrientation(), WsOrientation::Floating);
    EXPECT_EQ(floating->root->GetAlignment(), WsAlignment::Row);
    EXPECT_EQ(floating->root->GetDesiredSize(), (WsSize{405, 325}));
    EXPECT_EQ(page.FloatingOf(Tab(page, 'A')), floating);
    EXPECT_EQ(Describe(page), "float row[A]");
}

TEST(WsPageTest, IdsStayUniqueAndTheLastPanelForgetsAPrunedOne)
{
    WsPage page;
    Build(page, "row[A,B]");
    WsComponent* a = Panel(page, 'A');
    // The id is copied first because the close prunes the panel, after which `a` must not be
    // dereferenced. The page has to drop its own last-panel pointer for the same reason, and the
    // id is not handed out again.
    const auto id = a->GetId();
    page.SetLastPanel(a);
    EXPECT_EQ(page.Find(id), a);
    page.CloseActiveTab(a);
    EXPECT_EQ(page.Find(id), nullptr);
    EXPECT_EQ(page.GetLastPanel(), nullptr);
    EXPECT_NE(page.NewContainer(1, 1)->GetId(), id);
}
} // namespace ws_page_test
