// The docking model on screen: realising a page, the tab drag, the close
// button and the tab themes, checked on the display.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WindowManager.h"
#include "tests/workspace/core/WsTreeText.h"
#include "ui/ThemeDefaultsCached.h"
#include "workspace/ContainerWindow.h"
#include "workspace/DropTargetWindow.h"
#include "workspace/WorkspaceDrag.h"
#include "workspace/WorkspaceNotebook.h"
#include "workspace/WorkspaceTabArt.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/WsDropTargets.h"

namespace workspace_view_test
{
/// A panel window that tells when it is destroyed.
class ProbePanel : public wxPanel
{
public:
    // `destroyed` is kept by reference and written to from the destructor, so the set has to
    // outlive the panel. The tests pass the fixture's set, which lives longer than a PageFrame
    // local to the test body.
    ProbePanel(wxWindow* parent, const wxColour& colour, std::set<wxString>& destroyed, const wxString& name)
        : wxPanel(parent, wxID_ANY), m_Destroyed(destroyed), m_Name(name)
    {
        SetBackgroundColour(colour);
    }
    ~ProbePanel() override { m_Destroyed.insert(m_Name); }

private:
    std::set<wxString>& m_Destroyed;
    wxString m_Name;
};

/// A frame holding one workspace page.
struct PageFrame
{
    // The frame is shown and laid out before the view is made, so the page already has its size
    // from the sizer when the WorkspaceView receives it.
    explicit PageFrame(const wxPoint& at = wxPoint(0, 0), const wxSize& size = wxSize(900, 600))
    {
        frame = new wxFrame(nullptr, wxID_ANY, "workspace", at, size);
        page = new wxPanel(frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        view = std::make_unique<WorkspaceView>(page);
    }
    // The view goes first, while the page it was built on still exists. Destroy() on a top-level
    // window only queues the deletion; pumping events afterwards lets it happen here, and not in
    // the middle of the next test.
    ~PageFrame()
    {
        view.reset();
        frame->Destroy();
        PumpEvents();
    }
    PageFrame(const PageFrame&) = delete;
    PageFrame& operator=(const PageFrame&) = delete;

    /// Builds the tree text into the model with a real panel per tab, and shows it.
    void Build(const std::string& text, std::set<wxString>& destroyed)
    {
        // The model comes first, then one panel per tab, then the handles, and only then
        // Realise(), which moves the panels from the page into notebooks. Tabs are told apart by
        // the first letter of their caption, so those letters must differ within one page.
        WsTreeText::Build(view->GetModel(), text);
        const wxColour colours[] = {wxColour(200, 60, 60),  wxColour(60, 160, 60),  wxColour(60, 60, 200),
                                    wxColour(200, 200, 60), wxColour(60, 200, 200), wxColour(200, 60, 200)};
        size_t next = 0;
        view->GetModel().ForEach(
            [&](WsComponent& c)
            {
                if (!c.IsTab())
                    return;
                // The colours wrap round: the seventh tab gets the first colour again. The panel
                // starts as a child of the page and keeps the caption of this moment as the name
                // it reports when destroyed.
                auto* panel = new ProbePanel(page, colours[next++ % 6], destroyed, c.GetCaption());
                panels[c.GetCaption()[0]] = panel;
                c.SetPanel(WorkspaceView::HandleOf(panel));
            });
        view->Realise();
        PumpEvents();
    }

    std::string Tree() const { return WsTreeText::Describe(view->GetModel()); }
    // An unknown letter makes at() throw. Closing a tab does not remove its entry from the map, so
    // ask only for panels that are still open.
    wxRect ScreenRect(char caption) const { return panels.at(caption)->GetScreenRect(); }
    // Gives null when the panel's parent is no WorkspaceNotebook, as before the first realise,
    // when the parent is still the page.
    WorkspaceNotebook* NotebookOf(char caption) const
    {
        return dynamic_cast<WorkspaceNotebook*>(panels.at(caption)->GetParent());
    }

    wxFrame* frame = nullptr;
    wxPanel* page = nullptr;
    std::unique_ptr<WorkspaceView> view;
    // Keyed by the first letter at the time of Build(), so renaming a tab in the model later
    // leaves these keys as they are. The windows belong to their wx parents, not to the map.
    std::map<char, wxWindow*> panels;
};

// Halves are cut to whole pixels: a rectangle at x 10 and 101 wide has its centre at x 60. Two
// centres compared in a test are rounded alike.
wxPoint Centre(const wxRect& rect)
{
    return rect.GetPosition() + rect.GetSize() / 2;
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A pixel counts when each of its three channels is within the tolerance. For a red of 200 and the
// default of 3, reds from 197 to 203 pass and 204 does not; a tolerance of 0 asks for the exact
// colour.
int CountNear(const wxImage& image, const wxColour& colour, int tolerance = 3)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const wxColour c = At(image, x, y);
            count += std::abs(c.Red() - colour.Red()) <= tolerance &&
                             std::abs(c.Green() - colour.Green()) <= tolerance &&
                             std::abs(c.Blue() - colour.Blue()) <= tolerance
                         ? 1
                         : 0;
        }
    }
    return count;
}

/// Presses on the tab of `caption` and moves, in steps, to `to`.
void DragTab(wxUIActionSimulator& mouse, const PageFrame& page, char caption, const wxPoint& to)
{
    const wxPoint from = Centre(page.NotebookOf(caption)->GetTabScreenRect(page.panels.at(caption)));
    mouse.MouseMove(from);
    PumpEvents();
    mouse.MouseDown();
    PumpEvents();
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
    {
        // Multiplying before dividing makes the last step land exactly on `to`: over 100 pixels
        // the steps are 12, 25, 37 and so on up to 100. Events are pumped after each one, so the
        // drag sees a path and not a single jump.
        mouse.MouseMove(from + (to - from) * i / steps);
        PumpEvents(2);
    }
    PumpEvents();
}

class WorkspaceViewTest : public testing::Test
{
protected:
    // The theme is shared by the whole process, so one left behind by a test would colour the
    // pages of the tests after it.
    void TearDown() override { WorkspaceView::ApplyTheme(WsTabTheme::Default()); }

    std::set<wxString> m_Destroyed;
    wxUIActionSimulator m_Mouse;
};

TEST_F(WorkspaceViewTest, RealisesARowAColumnANestedSplitAndAFloatingWindow)
{
    PageFrame page;
    page.Build("row[A,B]; col[C,row[D,E]]; float row[F]", m_Destroyed);
    WsPage& model = page.view->GetModel();
    // Build() has already realised the page once; the new height reaches the windows only with the
    // second Realise().
    model.GetTopContainers()[0]->SetDesiredSize({0, 150});
    page.view->Realise();
    // A floating frame is a top-level window that appears in its own time, so the test waits for
    // it before reading positions.
    ASSERT_TRUE(PumpUntil([&] { return page.panels.at('F')->IsShownOnScreen(); }));

    // Each panel sits in the notebook of its tabbed panel, inside its container's window.
    for (const auto& [caption, panel] : page.panels)
    {
        // The way up is the same in model and windows: tab, tabbed panel, container on one side,
        // and panel, notebook, container window on the other. The ids tie the two together.
        const WsComponent* tab = model.FindTab(WorkspaceView::HandleOf(panel));
        ASSERT_NE(tab, nullptr) << caption;
        WorkspaceNotebook* notebook = page.NotebookOf(caption);
        ASSERT_NE(notebook, nullptr) << caption;
        EXPECT_EQ(notebook->GetComponent(), tab->GetParent()->GetId()) << caption;
        auto* container = dynamic_cast<ContainerWindow*>(notebook->GetParent());
        ASSERT_NE(container, nullptr) << caption;
        EXPECT_EQ(container->GetComponent(), tab->GetParent()->GetParent()->GetId()) << caption;
        EXPECT_TRUE(panel->IsShownOnScreen()) << caption;
    }
    const wxRect a = page.ScreenRect('A'), b = page.ScreenRect('B'), c = page.ScreenRect('C'),
                 d = page.ScreenRect('D'), e = page.ScreenRect('E');
    // GetRight() is the last column inside the rectangle, not the one after it, so a strict
    // comparison means that the two do not overlap.
    EXPECT_LT(a.GetRight(), b.x) << "a row: side by side";
    EXPECT_EQ(a.y, b.y);
    EXPECT_LE(a.GetBottom(), c.y) << "the first top container is a band above the last";
    EXPECT_LT(page.NotebookOf('A')->GetParent()->GetSize().y, 160) << "the band has its desired height";
    EXPECT_LT(c.GetBottom(), d.y) << "a column: stacked";
    EXPECT_LT(d.GetRight(), e.x) << "the nested row splits the column's second place";
    EXPECT_EQ(d.y, e.y);
    wxWindow* floatingFrame = wxGetTopLevelParent(page.panels.at('F'));
    EXPECT_NE(floatingFrame, page.frame);
    EXPECT_NE(dynamic_cast<wxAuiFloatingFrame*>(floatingFrame), nullptr);
    EXPECT_NE(dynamic_cast<ThemeDefaultsCached<wxAuiFloatingFrame>*>(floatingFrame), nullptr)
        << "a board floating in it repaints without asking the theme each time";
    EXPECT_EQ(page.view->GetManager()
                  .GetPane(page.view->GetWindow(model.GetFloatingWindows()[0]->root->GetId()))
                  .IsFloating(),
              true);
    EXPECT_EQ(model.GetFloatingWindows()[0]->screenRect.x, 300)
        << "the floating root stays where the model put it";
    EXPECT_TRUE(m_Destroyed.empty());
}

TEST_F(WorkspaceViewTest, DragOntoAnotherPanelsBottomTargetSplitsWithTheSamePanels)
{
    PageFrame page;
    page.Build("row[A,B,C]", m_Destroyed);
    // A copy from before the drop. Looking up each old window's handle afterwards shows that the
    // same windows still stand for the same tabs.
    const std::map<char, wxWindow*> before = page.panels;
    const wxRect target = page.NotebookOf('C')->GetScreenRect();
    // The button's place is worked out from the page and C's notebook in screen coordinates, as
    // the mouse needs them, so the test holds no fixed pixel position for it.
    const WsDropTargets targets(WsRect{page.page->GetScreenRect().x, page.page->GetScreenRect().y,
                                       page.page->GetSize().x, page.page->GetSize().y},
                                WsRect{target.x, target.y, target.width, target.height});
    const WsRect below = *targets.GetRect(WsDropZone::Below);
    DragTab(m_Mouse, page, 'A', wxPoint(below.x + below.width / 2, below.y + below.height / 2));

    // The button is still held, so the drag and its drop buttons can be examined before anything
    // in the model changes.
    WorkspaceDrag& drag = page.view->GetDrag();
    ASSERT_TRUE(drag.IsDragging());
    EXPECT_EQ(drag.GetZone(), WsDropZone::Below);
    ASSERT_NE(drag.GetTarget(WsDropZone::Below), nullptr);
    EXPECT_TRUE(drag.GetTarget(WsDropZone::Below)->IsShown());
    EXPECT_TRUE(drag.GetTarget(WsDropZone::Below)->IsLit());
    EXPECT_TRUE(drag.GetTarget(WsDropZone::PageTop)->IsShown()) << "the page's edges have their buttons";

    m_Mouse.MouseUp();
    // A leaves the row, and C's place in it becomes a column with C above A, while B stays where
    // it was. The release is handled through events, hence the wait for the tree.
    ASSERT_TRUE(PumpUntil([&] { return page.Tree() == "row[B,col[C,A]]"; })) << page.Tree();
    PumpEvents();
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(drag.GetTarget(WsDropZone::Below), nullptr) << "the buttons go with the drag";
    EXPECT_TRUE(m_Destroyed.empty()) << "panels are moved, never made again";
    for (const auto& [caption, panel] : before)
        EXPECT_EQ(page.view->GetModel().FindTab(WorkspaceView::HandleOf(panel))->GetCaption()[0], caption);
    const wxRect a = page.ScreenRect('A'), c = page.ScreenRect('C'), b = page.ScreenRect('B');
    EXPECT_GE(a.y, c.GetBottom()) << "A below C";
    EXPECT_EQ(a.x, c.x);
    EXPECT_LT(b.GetRight(), a.x);
    EXPECT_TRUE(page.panels.at('A')->IsShownOnScreen());
}

// A floating window lies over part of a docked panel's cross: the pointer
// brought onto the cross's centre, over the floating window, still drops
// onto the docked panel whose cross it aims at.
TEST_F(WorkspaceViewTest, ADockedPanelsCrossUnderAFloatingWindowTakesTheDrop)
{
    PageFrame page;
    page.Build("row[A,B]; float row[F]", m_Destroyed);
    const wxRect docked = page.NotebookOf('B')->GetScreenRect();
    const wxPoint centre = Centre(docked);
    // The floating window, smaller than B, lies over the right half of B's
    // cross, its centre button included.
    wxWindow* floating = wxGetTopLevelParent(page.panels.at('F'));
    // From 20 left of the centre and 250 wide, the window reaches 230 to the right of it, so it
    // covers the centre button but leaves the left part of the cross free.
    floating->SetSize(centre.x - 20, centre.y - 40, 250, 250);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // The window manager may take a while to move the frame. Without this wait the drag
            // could start with the floating window still elsewhere, and the test would pass
            // without any overlap.
            const wxRect over = page.NotebookOf('F')->GetScreenRect();
            return page.panels.at('F')->IsShownOnScreen() && over.Contains(centre) && over.x > centre.x - 30;
        }));

    DragTab(m_Mouse, page, 'A', centre);
    WorkspaceDrag& drag = page.view->GetDrag();
    ASSERT_TRUE(drag.IsDragging());
    EXPECT_EQ(drag.GetZone(), WsDropZone::Centre);
    ASSERT_NE(drag.GetTarget(WsDropZone::Centre), nullptr);
    // The two centres lie well apart, F's being roughly 100 pixels further right, so the position
    // of the button tells whose cross is shown.
    EXPECT_EQ(Centre(drag.GetTarget(WsDropZone::Centre)->GetScreenRect()), centre) << "B's cross, not F's";
    m_Mouse.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return page.Tree() == "row[(B|A*)]; float row[F]"; })) << page.Tree();
}

// Windows lie over one another as the window manager stacks them: the drop
// target of a drag (from a floating window of its own, away from the rest)
// is the panel the customer sees under the pointer, a floating window over
// a docked panel however large, the floating window raised last over
// another, never the smallest panel under the pointer.
TEST_F(WorkspaceViewTest, TheDropGoesToThePanelOnTop)
{
    WindowManager desktop;
    PageFrame page(wxPoint(0, 0), wxSize(700, 500));
    page.Build("row[A,B]; float row[F]; float row[G]; float row[H]", m_Destroyed);
    const wxRect docked = page.NotebookOf('B')->GetScreenRect();
    // F, larger than B, over B's lower half; G, larger than F, over F's right
    // part and B's lower right corner; all of them on the screen.
    wxWindow* f = wxGetTopLevelParent(page.panels.at('F'));
    wxWindow* g = wxGetTopLevelParent(page.panels.at('G'));
    // Each floating window must be larger than the panel it covers, or choosing the smallest panel
    // would give the right answer too. For B at 350 by 450 the area is 157500, which asks for a
    // height of 157500 / 520 + 20 = 322, so F takes the minimum of 400. G, at 560 by 420, is
    // larger again.
    const int area = docked.width * docked.height;
    f->SetSize(docked.x + 40, docked.y + docked.height / 2, 520, std::max(400, area / 520 + 20));
    g->SetSize(docked.x + docked.width / 2 + 60, docked.y + docked.height / 2 + 60, 560,
               std::max(420, area / 560 + 40));
    // H, dragged: away from them (a press on a window's tab raises it).
    wxWindow* h = wxGetTopLevelParent(page.panels.at('H'));
    // Needs a display at least 1550 wide. With B starting at x 350 and 350 wide, G ends near x
    // 1145, so H stays clear of it.
    h->SetSize(1250, 40, 300, 200);
    // The points tested here are the very ones the cases below drop on, so each is known to lie
    // inside the floating notebook meant to win there.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return page.panels.at('F')->IsShownOnScreen() && page.panels.at('G')->IsShownOnScreen() &&
                   page.NotebookOf('F')->GetScreenRect().Contains(docked.GetBottomLeft() +
                                                                  wxPoint(60, -20)) &&
                   page.NotebookOf('G')->GetScreenRect().Contains(docked.GetBottomRight() +
                                                                  wxPoint(-20, -20));
        }));
    // F raised over the page, G over F, as clicks on them do; the window
    // manager's stacking says so.
    static_cast<wxTopLevelWindow*>(f)->SetTitle("floating F");
    static_cast<wxTopLevelWindow*>(g)->SetTitle("floating G");
    // Raises a window and waits until the window manager lists it after the other one, a higher
    // index counting as further up. Windows are found by title, so both need distinct titles
    // before the call. An index equal to the list's size means not found, and the wait goes on.
    const auto raise = [&](wxWindow* window, wxWindow* over)
    {
        window->Raise();
        const std::string above = static_cast<wxTopLevelWindow*>(window)->GetTitle().utf8_string();
        const std::string under = static_cast<wxTopLevelWindow*>(over)->GetTitle().utf8_string();
        return PumpUntil(
            [&]
            {
                const std::vector<WindowManager::Window> stacked = desktop.Windows(getpid());
                std::size_t top = stacked.size();
                std::size_t below = stacked.size();
                for (std::size_t i = 0; i < stacked.size(); ++i)
                {
                    if (stacked[i].title == above)
                        top = i;
                    if (stacked[i].title == under)
                        below = i;
                }
                return top < stacked.size() && below < stacked.size() && top > below;
            });
    };
    // The raises build on one another, giving page, F, G and H from bottom to top. Another order
    // would lift a window past one that has already been placed.
    ASSERT_TRUE(raise(f, page.frame));
    ASSERT_TRUE(raise(g, f));
    static_cast<wxTopLevelWindow*>(h)->SetTitle("floating H");
    ASSERT_TRUE(raise(h, g));

    // The first point is 60 from B's left edge, while G begins 60 past B's middle, so only F and B
    // lie there. The second lies within all three, and G is the topmost of them.
    const struct
    {
        const char* where;
        wxPoint at;
        char target;
    } cases[] = {
        {"over F where it lies on B", docked.GetBottomLeft() + wxPoint(60, -20), 'F'},
        {"over G where it lies on F and on B", docked.GetBottomRight() + wxPoint(-20, -20), 'G'},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        DragTab(m_Mouse, page, 'H', c.at);
        WorkspaceDrag& drag = page.view->GetDrag();
        ASSERT_TRUE(drag.IsDragging());
        ASSERT_NE(drag.GetTarget(WsDropZone::Centre), nullptr);
        // The windows have different centres, so the middle of the centre button shows which panel
        // the cross belongs to.
        EXPECT_EQ(Centre(drag.GetTarget(WsDropZone::Centre)->GetScreenRect()),
                  Centre(page.NotebookOf(c.target)->GetScreenRect()))
            << "the cross of " << c.target;
        // Escape ends the drag without a drop, which keeps the layout for the next case. The
        // button is still down at this point; it is released only once the drag is over, so that
        // the release cannot drop anything.
        m_Mouse.Char(WXK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&] { return !drag.IsDragging(); }));
        m_Mouse.MouseUp();
        PumpEvents(5);
    }
}

TEST_F(WorkspaceViewTest, ASashDragGivesTheNeighboursTheirNewShares)
{
    PageFrame page;
    page.Build("row[A,B]", m_Destroyed);
    const wxRect a = page.NotebookOf('A')->GetScreenRect();
    // GetRight() + 1 is the first column of the sash, and half the sash width leads to its middle.
    // If A ends at x 447 and the sash is 4 wide, the press is at x 450.
    const wxPoint sash(a.GetRight() + 1 + ContainerWindow::SashWidth / 2, a.y + a.height / 2);
    m_Mouse.MouseMove(sash);
    PumpEvents();
    m_Mouse.MouseDown();
    PumpEvents();
    // Five steps of 20 pixels move the sash 100 to the left. The wait below asks for at least 90,
    // leaving a little room in where the sash ends up.
    for (int step = 1; step <= 5; ++step)
    {
        m_Mouse.MouseMove(sash - wxPoint(20 * step, 0));
        PumpEvents(2);
    }
    m_Mouse.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return page.NotebookOf('A')->GetSize().x <= a.width - 90; }))
        << page.NotebookOf('A')->GetSize().x;
    const WsPage& model = page.view->GetModel();
    // The share is kept on the tabbed panel, the parent of the tab, so the lookup goes one step up
    // from the tab found by its handle.
    const int widthA =
        model.FindTab(WorkspaceView::HandleOf(page.panels.at('A')))->GetParent()->GetDesiredSize().width;
    const int widthB =
        model.FindTab(WorkspaceView::HandleOf(page.panels.at('B')))->GetParent()->GetDesiredSize().width;
    EXPECT_EQ(widthA, page.NotebookOf('A')->GetSize().x) << "the model keeps the share shown";
    EXPECT_EQ(widthB, page.NotebookOf('B')->GetSize().x);

    // A realise keeps them.
    page.view->Realise();
    PumpEvents();
    EXPECT_EQ(page.NotebookOf('A')->GetSize().x, widthA);
}

TEST_F(WorkspaceViewTest, EscapeCancelsTheDrag)
{
    PageFrame page;
    page.Build("row[A,B,C]", m_Destroyed);
    DragTab(m_Mouse, page, 'A', Centre(page.NotebookOf('C')->GetScreenRect()));
    WorkspaceDrag& drag = page.view->GetDrag();
    ASSERT_TRUE(drag.IsDragging());
    // The pointer is on a button that would take the drop, so the unchanged tree below is owed to
    // Escape and not to a missed target.
    EXPECT_EQ(drag.GetZone(), WsDropZone::Centre);

    m_Mouse.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !drag.IsDragging(); }));
    EXPECT_EQ(drag.GetTarget(WsDropZone::Centre), nullptr);
    m_Mouse.MouseUp();
    // There is no event to wait for when nothing should happen, so extra rounds give a mistaken
    // drop the time to show itself.
    PumpEvents(10);
    EXPECT_EQ(page.Tree(), "row[A,B,C]");
}

TEST_F(WorkspaceViewTest, ReleaseOverNoButtonMovesNothing)
{
    PageFrame page;
    page.Build("row[A,B]", m_Destroyed);
    const wxRect b = page.NotebookOf('B')->GetScreenRect();
    // A point 20 pixels in from B's lower left corner is inside the panel but off the buttons of
    // its cross, so the drag has no zone.
    DragTab(m_Mouse, page, 'A', wxPoint(b.x + 20, b.GetBottom() - 20));
    EXPECT_EQ(page.view->GetDrag().GetZone(), WsDropZone::None);
    m_Mouse.MouseUp();
    PumpEvents(10);
    EXPECT_EQ(page.Tree(), "row[A,B]");
    // The press on A's tab still counts although nothing was dropped: the focus must end up in A
    // or in a window inside it.
    EXPECT_TRUE(IsFocusInWindow(page.panels.at('A')) || page.panels.at('A')->HasFocus() ||
                wxWindow::FindFocus() == page.panels.at('A'));
}

TEST_F(WorkspaceViewTest, CloseButtonOfCSelectsBAndDestroysC)
{
    PageFrame page;
    page.Build("row[(A|B|C*)]", m_Destroyed);
    WorkspaceNotebook* notebook = page.NotebookOf('C');
    const wxRect tab = notebook->GetTabScreenRect(page.panels.at('C'));
    // An empty rectangle would send the click to a meaningless place and the test would fail much
    // later, at the wait.
    ASSERT_FALSE(tab.IsEmpty());
    WorkspaceTabArt art;
    // The button's place comes from the same tab art class the view uses, with the size measured
    // for this notebook, and not from a guessed offset within the tab.
    const wxRect close = WorkspaceTabArt::CloseButtonRect(tab, art.CloseButtonSize(notebook));
    m_Mouse.MouseMove(Centre(close));
    PumpEvents();
    m_Mouse.MouseClick();
    // The panel may be deleted some time after the click, so the test waits for its destructor.
    // From here on the map's entry for C must not be used.
    ASSERT_TRUE(PumpUntil([&] { return m_Destroyed.count("C") == 1; }));
    PumpEvents();
    EXPECT_EQ(page.Tree(), "row[(A|B*)]");
    ASSERT_EQ(page.NotebookOf('B'), notebook) << "the same notebook stays";
    EXPECT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPage(static_cast<size_t>(notebook->GetSelection())), page.panels.at('B'));
    EXPECT_TRUE(page.panels.at('B')->IsShownOnScreen());
    EXPECT_GT(notebook->GetSize().y, 500) << "a realise keeps the page's area for its panels";
    EXPECT_EQ(m_Destroyed.size(), 1u);
}

TEST_F(WorkspaceViewTest, ClosingTheLastTabTakesItsNotebookAway)
{
    PageFrame page;
    page.Build("row[A,B]", m_Destroyed);
    // CloseActiveTab() takes the id of the tabbed panel, not of the tab. It is read beforehand
    // because the component is gone after the call, and the id is then used to show that no window
    // is left for it.
    const std::uint64_t panel =
        page.view->GetModel().FindTab(WorkspaceView::HandleOf(page.panels.at('A')))->GetParent()->GetId();
    page.view->CloseActiveTab(panel);
    PumpEvents();
    EXPECT_EQ(page.Tree(), "row[B]");
    EXPECT_EQ(page.view->GetWindow(panel), nullptr);
    EXPECT_EQ(page.view->GetNotebooks().size(), 1u);
    EXPECT_EQ(m_Destroyed, std::set<wxString>{"A"});
}

TEST_F(WorkspaceViewTest, AFloatingFramesCloseBoxClosesItsTabsAndTheWindow)
{
    PageFrame page;
    page.Build("row[A]; float row[(X|Y*)]", m_Destroyed);
    wxWindow* frame = wxGetTopLevelParent(page.panels.at('X'));
    ASSERT_NE(frame, page.frame);
    frame->Close();
    // Both tabs have to go, not only the active Y, so the wait is for two destroyed panels.
    ASSERT_TRUE(PumpUntil([&] { return m_Destroyed.size() == 2; }));
    PumpEvents();
    EXPECT_EQ(page.Tree(), "row[A]");
    EXPECT_TRUE(page.view->GetModel().GetFloatingWindows().empty());
    EXPECT_EQ(page.view->GetNotebooks().size(), 1u);
}

TEST_F(WorkspaceViewTest, TabThemesOnScreenAndAcrossPages)
{
    PageFrame page;
    page.Build("row[(A|B*|C),col[D,E]]", m_Destroyed);
    PageFrame second(wxPoint(0, 620), wxSize(500, 300));
    second.Build("row[(F|G*)]", m_Destroyed);
    // Captions as the windows have them.
    const std::map<std::string, std::string> captions = {{"A", "Running Trade"},
                                                         {"B", "Order Book"},
                                                         {"C", "Stock Quotes"},
                                                         {"D", "Trade Book"},
                                                         {"E", "Order List"}};
    // Each tab's one-letter caption is looked up in the map, and at() throws for a tab without an
    // entry. The panels stay reachable by their old letters; the Realise() that follows brings the
    // new captions to the notebooks.
    page.view->GetModel().ForEach(
        [&](WsComponent& c)
        {
            if (c.IsTab())
                c.SetCaption(captions.at(c.GetCaption()));
        });
    page.view->Realise();

    const std::pair<WsTabTheme, const char*> themes[] = {{WsTabTheme::Default(), "workspace-tabs-default"},
                                                         {WsTabTheme::Dark(), "workspace-tabs-dark"},
                                                         {WsTabTheme::Material(), "workspace-tabs-material"}};
    // The order matters: Material comes last and stays applied, and the colour checks after the
    // loop rely on it.
    for (const auto& [theme, name] : themes)
    {
        WorkspaceView::ApplyTheme(theme);
        PumpEvents(10);
        SaveScreenshot(page.frame, name);
    }

    // Material: the active tab orange, inactive tabs blue, the bar grey, read back from the display.
    const WsTabTheme material = WsTabTheme::Material();
    auto colour = [](const WsColour& c)
    {
        return wxColour(c.red, c.green, c.blue);
    };
    wxImage shot;
    // Repainting takes time, so captures are repeated until the active colour shows. The last one
    // stays in `shot` and serves the checks that follow.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            shot = CaptureWindow(page.NotebookOf('B'));
            return CountNear(shot, colour(material.active)) > 50;
        }));
    EXPECT_GT(CountNear(shot, colour(material.inactive)), 50);
    EXPECT_GT(CountNear(shot, colour(material.bar)), 50);
    const wxRect activeTab = page.NotebookOf('B')->GetTabScreenRect(page.panels.at('B'));
    // The tab's rectangle is in screen coordinates and the picture starts at the notebook's
    // corner. A tab at (110, 30) in a notebook at (10, 30) gives the pixel (102, 4), just inside
    // the tab.
    const wxPoint inTab = activeTab.GetPosition() - page.NotebookOf('B')->GetScreenPosition() + wxPoint(2, 4);
    EXPECT_EQ(At(shot, inTab.x, inTab.y), colour(material.active));
    EXPECT_GT(CountNear(shot, *wxWHITE, 0), 20) << "white caption text";

    // The second page was never told: the look is the process's.
    wxImage other;
    // Only the first page was realised again or asked for anything since; the second has F as its
    // inactive tab and G as its active one, so both colours should be found.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            other = CaptureWindow(second.NotebookOf('G'));
            return CountNear(other, colour(material.active)) > 50;
        }));
    EXPECT_GT(CountNear(other, colour(material.inactive)), 50);

    WorkspaceView::ApplyTheme(WsTabTheme::Dark());
    // Both conditions must hold in one capture: the dark colour is there and the orange has gone
    // completely. Either alone could be met by a picture that is only partly repainted.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            other = CaptureWindow(second.NotebookOf('G'));
            return CountNear(other, wxColour(90, 90, 90)) > 50 &&
                   CountNear(other, colour(material.active)) == 0;
        }));
}
} // namespace workspace_view_test
