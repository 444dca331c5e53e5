// Where a dropped window lands: the page as a tree before and after each drop.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/workspace/core/WsTreeText.h"
#include "workspace/core/WsDocking.h"
#include "workspace/core/WsPage.h"

namespace ws_docking_test
{
using namespace WsTreeText;

// Checks docking by text: a page is built from a layout string, one drop is made through
// WsDocking, and Describe must then give the expected string. The table feeds one parameterised
// test, and the tests after it cover drops that move nothing, container targets, dragged
// containers and a direct DockEx call. In these strings semicolons separate top containers and
// floating windows, bars separate the tabs of one panel, and an asterisk marks the active tab.
struct DropCase
{
    const char* name;
    const char* before;
    char dragged;    // a tab's caption
    bool wholePanel; // the tab's panel is dragged rather than the tab
    char target;     // the hovered panel's tab caption, '-' for none
    // Written as a bare number in the table: 0 to 3 are left, right, below and above the target, 4
    // its centre, and 5 to 8 the page's left, right, bottom and top edges.
    int zone;
    const char* after;
};

// GoogleTest finds this through the argument's namespace, so a failing case prints its name
// instead of the struct's raw bytes.
void PrintTo(const DropCase& c, std::ostream* os)
{
    *os << c.name;
}

class WsDockingDropTest : public testing::TestWithParam<DropCase>
{
};

TEST_P(WsDockingDropTest, LandsWhereTheZoneSays)
{
    const DropCase& c = GetParam();
    WsPage page;
    Build(page, c.before);
    // Stops before the drop if Build and Describe disagree, so a later mismatch points at the
    // docking.
    ASSERT_EQ(Describe(page), c.before) << "the fixture reads back as written";
    WsDragEnd drag;
    // With wholePanel false one tab is dragged: 'Y' out of (X|Y*) leaves X behind.
    drag.dragged = c.wholePanel ? Panel(page, c.dragged) : Tab(page, c.dragged);
    drag.target = c.target == '-' ? nullptr : Panel(page, c.target);
    drag.zone = c.zone;
    const WsDropResult result = WsDocking::OnDragEnd(page, drag);
    EXPECT_EQ(Describe(page), c.after);
    EXPECT_TRUE(result.moved);
}

// A drop along the container's direction adds a sibling; one across it splits the target, so D
// below B in row[A,B,C] gives col[B,D] in B's place. A container with a single child changes
// direction instead. An emptied top container stays as "row[]", while an emptied nested container
// or floating window goes.
const DropCase DropCases[] = {
    {"RightOfAPanelInARow", "row[A,B,C]; row[D]", 'D', true, 'B', 1, "row[A,B,D,C]; row[]"},
    {"LeftOfAPanelInARow", "row[A,B,C]; row[D]", 'D', true, 'B', 0, "row[A,D,B,C]; row[]"},
    {"BelowAPanelInARowSplitsIt", "row[A,B,C]; row[D]", 'D', true, 'B', 2, "row[A,col[B,D],C]; row[]"},
    {"AboveAPanelInARowSplitsIt", "row[A,B,C]; row[D]", 'D', true, 'B', 3, "row[A,col[D,B],C]; row[]"},
    {"BelowTheOnlyPanelTurnsTheRow", "row[A]; row[D]", 'D', true, 'A', 2, "col[A,D]; row[]"},
    {"AboveTheOnlyPanelTurnsTheRow", "row[A]; row[D]", 'D', true, 'A', 3, "col[D,A]; row[]"},
    {"RightOfTheOnlyPanelStaysARow", "row[A]; row[D]", 'D', true, 'A', 1, "row[A,D]; row[]"},
    {"BelowAPanelInAColumn", "col[A,B]; row[D]", 'D', true, 'A', 2, "col[A,D,B]; row[]"},
    {"RightOfAPanelInAColumnSplitsIt", "col[A,B]; row[D]", 'D', true, 'A', 1, "col[row[A,D],B]; row[]"},
    {"LeftOfTheOnlyPanelOfAColumn", "col[A]; row[D]", 'D', true, 'A', 0, "row[D,A]; row[]"},
    {"PageBottomWrapsARowOfThree", "row[A,B,C]; row[D]", 'D', true, '-', 7, "col[row[A,B,C],D]; row[]"},
    {"PageTopWrapsARowOfThree", "row[A,B,C]; row[D]", 'D', true, '-', 8, "col[D,row[A,B,C]]; row[]"},
    {"PageRightAppendsToARow", "row[A,B,C]; row[D]", 'D', true, '-', 6, "row[A,B,C,D]; row[]"},
    {"PageLeftPrependsToARow", "row[A,B]; row[D]", 'D', true, '-', 5, "row[D,A,B]; row[]"},
    {"PageLeftWrapsAColumn", "col[A,B]; row[D]", 'D', true, '-', 5, "row[D,col[A,B]]; row[]"},
    {"PageBottomOfARowOfOne", "row[A]; row[D]", 'D', true, '-', 7, "col[A,D]; row[]"},
    {"PageTopOfAnEmptyPage", "float row[D]", 'D', true, '-', 8, "col[D]"},
    {"PageEdgeWithoutATargetIgnoresAReportedOne", "row[A,B]; row[D]", 'D', true, 'A', 6, "row[A,B,D]; row[]"},
    {"CentreMakesAFurtherTab", "row[A,B]; row[D]", 'D', true, 'A', 4, "row[(A|D*),B]; row[]"},
    {"CentreTakesEveryTabOfADraggedPanel", "row[A,(D|E*)]", 'D', true, 'A', 4, "row[(A|D|E*)]"},
    {"TabOfAFloatingWindowOntoADockedCentre", "row[A]; float row[(X|Y*)]", 'Y', false, 'A', 4,
     "row[(A|Y*)]; float row[X]"},
    {"LastPanelOfAFloatingWindowLeavesNoWindow", "row[A]; float row[Y]", 'Y', true, 'A', 1, "row[A,Y]"},
    {"OneTabOfSeveralBelowItsOwnPanel", "row[(A|B*)]", 'B', false, 'A', 2, "col[A,B]"},
    {"OneTabOfSeveralBesideAnother", "row[(A|B*),C]", 'B', false, 'C', 1, "row[A,C,B]"},
    {"EmptiedNestedContainerLeaves", "row[X,col[A]]", 'A', true, 'X', 1, "row[X,A]"},
    {"SplitInsideASplit", "row[A,col[B,C]]; row[D]", 'D', true, 'C', 1, "row[A,col[B,row[C,D]]]; row[]"},
};

// GoogleTest builds test names from this, so the names in the table must be unique and free of
// spaces and punctuation.
std::string CaseName(const testing::TestParamInfo<DropCase>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WsDockingDropTest, testing::ValuesIn(DropCases), CaseName);

TEST(WsDockingTest, NothingMovesWithoutADropPlace)
{
    struct Case
    {
        const char* name;
        char target;
        int zone;
        bool cancelled;
        bool focus;
    };
    // D is its panel's only tab, so dropping it on itself changes nothing; one tab of several
    // dropped on its own panel does split off. Only the cancelled drag returns no window to focus.
    const Case cases[] = {
        {"released over no button", '-', WsDropZone::None, false, true},
        {"centre without a target", '-', WsDropZone::Centre, false, true},
        {"onto itself", 'D', WsDropZone::Below, false, true},
        {"cancelled", 'A', WsDropZone::Below, true, false},
    };
    for (const Case& c : cases)
    {
        WsPage page;
        Build(page, "row[A,B]; row[D]");
        WsDragEnd drag;
        drag.dragged = Panel(page, 'D');
        drag.target = c.target == '-' ? nullptr : Panel(page, c.target);
        drag.zone = c.zone;
        drag.cancelled = c.cancelled;
        const WsDropResult result = WsDocking::OnDragEnd(page, drag);
        EXPECT_EQ(Describe(page), "row[A,B]; row[D]") << c.name;
        EXPECT_FALSE(result.moved) << c.name;
        EXPECT_EQ(result.focus, c.focus ? Window('D') : PanelHandle{}) << c.name;
    }
}

TEST(WsDockingTest, CentreRemembersTheTargetAsTheLastPanel)
{
    WsPage page;
    Build(page, "row[A,B]; row[D]");
    // Fetched before the drop and compared after it: the tab joins this same panel object.
    WsComponent* target = Panel(page, 'B');
    WsDocking::OnDragEnd(page, {Panel(page, 'D'), target, WsDropZone::Centre, false});
    EXPECT_EQ(page.GetLastPanel(), target);
    EXPECT_EQ(target->GetActiveTab(), Tab(page, 'D'));
}

TEST(WsDockingTest, DropIntoAContainerTargetGoesFirstOrLast)
{
    // A container target is not split, even by Above or Below across a row: Left and Above put D
    // first, the other zones put it last.
    const std::pair<int, const char*> cases[] = {
        {WsDropZone::Left, "row[D,A]; row[]"},   {WsDropZone::Above, "row[D,A]; row[]"},
        {WsDropZone::Right, "row[A,D]; row[]"},  {WsDropZone::Below, "row[A,D]; row[]"},
        {WsDropZone::Centre, "row[A,D]; row[]"},
    };
    for (const auto& [zone, after] : cases)
    {
        WsPage page;
        Build(page, "row[A]; row[D]");
        WsDocking::OnDragEnd(page, {Panel(page, 'D'), page.GetTopContainers()[0].get(), zone, false});
        EXPECT_EQ(Describe(page), after) << "zone " << zone;
    }
}

TEST(WsDockingTest, DraggedFloatingRootLeavesItsWindowBehindNothing)
{
    WsPage page;
    Build(page, "row[A]; float row[X,Y]");
    // The whole root is dragged, so X and Y arrive as a nested row; it is not merged into the
    // outer row although both run the same way.
    WsComponent* root = page.GetFloatingWindows()[0]->root.get();
    WsDocking::OnDragEnd(page, {root, nullptr, WsDropZone::PageRight, false});
    EXPECT_EQ(Describe(page), "row[A,row[X,Y]]");
    EXPECT_TRUE(page.GetFloatingWindows().empty());
}

TEST(WsDockingTest, DraggedTopContainerLeavesTheTopList)
{
    WsPage page;
    Build(page, "row[A]; col[B,C]");
    // Here the top container itself moves instead of being emptied, so no empty entry stays
    // behind.
    WsComponent* column = page.GetTopContainers()[1].get();
    WsDocking::OnDragEnd(page, {column, Panel(page, 'A'), WsDropZone::Below, false});
    EXPECT_EQ(Describe(page), "col[A,col[B,C]]");
}

TEST(WsDockingTest, DockExWrapKeepsTheOrderOfTheChildren)
{
    WsPage page;
    Build(page, "col[A,B,C]");
    WsComponent* column = page.GetTopContainers()[0].get();
    // The page's column becomes a child of a new outer row, and A, B and C must keep their order
    // inside it.
    WsDocking::DockEx(page, column, -1, WsDropZone::PageRight, page.NewPanelWithTab("D", Window('D')));
    EXPECT_EQ(Describe(page), "row[col[A,B,C],D]");
}
} // namespace ws_docking_test
