// The grid host with its owner-drawn scroll bars on a real display: their
// sync one step late, their colours by theme, and their events scrolling the grid.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "tests/support/GuiTestHelpers.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"
#include "ui/UltimateScrollBar.h"
#include "ui/core/CellTextFit.h"

namespace ultimategridtest
{
using namespace QuoteColumn;

// Each test gets a frame holding the host, the host's grid, and a table over five rows of quotes.
// Data changes reach the grid through Refresh, and the grid's state reaches the bars through
// UpdateScrollBars, so a test that alters rows, widths or the view has to take those steps in that
// order before it looks at a bar.
class UltimateGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Data = MakeQuoteTable();
        // Rows Q10 to Q14, few enough to fit the frame, so that no vertical bar is needed at the
        // start.
        for (int i = 0; i < 5; ++i)
            PutQuote(*m_Data, std::string("Q").append(std::to_string(10 + i)), static_cast<float>(100 + i), 0,
                     1000.0 * i, i);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Grid host", wxDefaultPosition, wxSize(420, 260));
        m_Host = new UltimateGrid(m_Frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Host, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Grid = m_Host->GetGrid();
        m_Table = new CustomGridTableDT(std::locale::classic());
        // The columns and the data are in place before the grid gets the table, so it never sees a
        // table without columns.
        GridRowView& rows = m_Table->GetRowView();
        rows.AddColumn("Code", true, 80, Code, wxALIGN_LEFT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, RendererKind::Default, 0, SummaryType::Count, nullptr, nullptr, true);
        rows.AddColumn("Last", true, 90, Last, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
        rows.AddColumn("Volume", true, 110, Volume, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0,
                       false, false, RendererKind::Default, 0, SummaryType::CompactSum, nullptr, nullptr,
                       true);
        rows.AddColumn("Freq", true, 90, Freq, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xFFFFFF, 0, true, 0, false,
                       false, RendererKind::Default, 0, SummaryType::Sum, nullptr, nullptr, true);
        rows.SetDataTable(m_Data);
        // With true the grid deletes the table, so m_Table is only borrowed here and ends with the
        // frame.
        m_Grid->SetTable(m_Table, true);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
        Refresh();
        // Twice, because whether a bar is shown follows from what the sync before it measured. One
        // call would leave the tests to start with that decision still pending.
        m_Host->UpdateScrollBars();
        m_Host->UpdateScrollBars();
        PumpEvents(2);
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    void Refresh()
    {
        // StartRefresh only begins the work, and it ends while the event loop runs, so the rows
        // can't be relied on until IsRefreshBusy turns false. An ASSERT in this helper returns
        // from the helper alone, not from the test that called it.
        ASSERT_TRUE(m_Grid->StartRefresh());
        ASSERT_TRUE(PumpUntil([&] { return !m_Grid->IsRefreshBusy(); }));
        PumpEvents(2);
    }

    // Adds rows named R100 and up, which never collide with the fixture's Q rows. A second call in
    // one test would start from R100 again.
    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            PutQuote(*m_Data, std::string("R").append(std::to_string(100 + i)), static_cast<float>(200 + i),
                     0, 10000.0 * i, i);
        Refresh();
    }

    /// Rows past a page, synced twice: the vertical bar, shown.
    UltimateScrollBar* WithVerticalBar()
    {
        // 65 rows with the fixture's five, far more than a frame 260 pixels high can show.
        AddRows(60);
        m_Host->UpdateScrollBars();
        m_Host->UpdateScrollBars();
        return m_Host->GetVerticalBar();
    }

    // The first row in view in scroll steps, not pixels, which is why it can be compared with the
    // bar model's position.
    int ViewStartY() const
    {
        int y = 0;
        m_Grid->GetViewStart(nullptr, &y);
        return y;
    }

    static wxColour Pixel(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    // Sends one half of a click, a press or a release according to `type`, straight to the
    // window's handler. The real pointer stays where it is, and a press without its release leaves
    // the button held.
    static void Click(wxWindow* window, wxEventType type, wxPoint at)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        // The event states the button's condition too: down for a press, up for a release.
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        window->GetEventHandler()->ProcessEvent(event);
    }

    /// Columns wider than the frame, with wide figures: the sideways bar, shown.
    UltimateScrollBar* WithSidewaysBar()
    {
        // The same names as the fixture's rows, now with figures of up to twelve digits that need
        // most of a column's width.
        for (int i = 0; i < 5; ++i)
            PutQuote(*m_Data, std::string("Q").append(std::to_string(10 + i)), 52075.0F + i, 0,
                     549744642400.0 + i, 2147483 + i);
        Refresh();
        // The frame is narrowed and settled first, then the widths are set: four columns of 130
        // pixels make 520, well past a frame of 230.
        m_Frame->SetSize(wxSize(230, 260));
        m_Frame->Layout();
        PumpEvents(3);
        for (int c = 0; c < m_Grid->GetNumberCols(); ++c)
            m_Grid->SetColSize(c, 130);
        m_Host->UpdateScrollBars();
        m_Host->UpdateScrollBars();
        PumpEvents(3);
        return m_Host->GetHorizontalBar();
    }

    // Counted in scroll steps, as ViewStartY is, so one click on an arrow can be checked as a
    // change of 1.
    int ViewStartX() const
    {
        int x = 0;
        m_Grid->GetViewStart(&x, nullptr);
        return x;
    }

    /// A real click of the customer's on `bar` at `at` (the bar's pixels).
    static void ClickOnBar(const UltimateScrollBar& bar, const wxPoint& at)
    {
        // The simulator moves the real pointer and takes screen pixels, hence the conversion. The
        // bar must be in sight and uncovered, or another window gets the click. The pump between
        // moving and pressing lets the bar see the pointer arrive first.
        wxUIActionSimulator mouse;
        mouse.MouseMove(bar.ClientToScreen(at));
        PumpEvents();
        mouse.MouseClick();
        PumpEvents(3);
    }

    std::shared_ptr<DataTable> m_Data;
    wxFrame* m_Frame = nullptr;
    UltimateGrid* m_Host = nullptr;
    CustomGrid* m_Grid = nullptr;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
};

TEST_F(UltimateGridTest, HidesTheGridsOwnBarsAndStartsWithItsOwnHidden)
{
    EXPECT_FALSE(m_Host->GetVerticalBar()->IsShown()) << "five rows fit";
    EXPECT_FALSE(m_Host->GetHorizontalBar()->IsShown());
    EXPECT_EQ(m_Host->GetVerticalBar()->GetOrientation(), wxVERTICAL);
    EXPECT_EQ(m_Host->GetHorizontalBar()->GetOrientation(), wxHORIZONTAL);
    EXPECT_EQ(m_Host->GetVerticalBar()->GetTrackColour(), wxColour(48, 48, 48));
    EXPECT_EQ(m_Host->GetVerticalBar()->GetThumbColour(), wxColour(24, 24, 24));
    EXPECT_FALSE(m_Grid->IsScrollbarShown(wxVERTICAL));
}

TEST_F(UltimateGridTest, TheVerticalBarAppearsAtTheSecondSyncAfterRowsPassAPage)
{
    // The first sync already puts the new range into the model but leaves the bar hidden, and the
    // second one shows it.
    AddRows(60);
    m_Host->UpdateScrollBars();
    EXPECT_FALSE(m_Host->GetVerticalBar()->IsShown()) << "decided by the sync before";
    EXPECT_GT(m_Host->GetVerticalBar()->GetModel().range, m_Host->GetVerticalBar()->GetModel().thumbSize);
    m_Host->UpdateScrollBars();
    EXPECT_TRUE(m_Host->GetVerticalBar()->IsShown());

    // With FitToPage the horizontal bar never shows, however wide the columns.
    for (int c = 0; c < m_Grid->GetNumberCols(); ++c)
        m_Grid->SetColSize(c, 300);
    // The same wide columns are synced with the flag on and then off, so only the flag can account
    // for the difference in the bar.
    m_Grid->FitToPage = true;
    m_Host->UpdateScrollBars();
    m_Host->UpdateScrollBars();
    EXPECT_FALSE(m_Host->GetHorizontalBar()->IsShown());
    m_Grid->FitToPage = false;
    for (int c = 0; c < m_Grid->GetNumberCols(); ++c)
        m_Grid->SetColSize(c, 300); // fitted to the page meanwhile
    m_Host->UpdateScrollBars();
    m_Host->UpdateScrollBars();
    EXPECT_TRUE(m_Host->GetHorizontalBar()->IsShown());
}

TEST_F(UltimateGridTest, ASyncRepaintsTheBarThatChangedAndNoCell)
{
    UltimateScrollBar* bar = WithVerticalBar();
    ASSERT_TRUE(bar->IsShown());
    PumpEvents(3);
    // The counters start after the pump, so paints still due from showing the bar are not counted.
    const auto cellPaints = CountPaints(*m_Grid->GetGridWindow());
    const auto barPaints = CountPaints(*bar);

    // A sync every tick with nothing changed: the bar, drawn again on purpose,
    // is painted in the same pass as anything the sync made invalid.
    m_Host->UpdateScrollBars();
    // Asking for this paint gives the test something to wait for. Without it, zero cell paints
    // might only mean that the loop had not painted yet.
    bar->Refresh();
    ASSERT_TRUE(PumpUntil([&] { return *barPaints > 0; }));
    EXPECT_EQ(*cellPaints, 0) << "no cell is painted again";

    // The grid scrolled: the sync draws the bar's thumb where it now is.
    m_Grid->Scroll(0, 5);
    // The paints the scroll itself causes are let through and the counter is then reset, so what
    // is counted next comes from the sync.
    PumpEvents(3);
    *barPaints = 0;
    m_Host->UpdateScrollBars();
    // The model follows within the sync, so it is read at once, while the paint has to wait for
    // the event loop.
    EXPECT_EQ(bar->GetModel().position, 5);
    EXPECT_TRUE(PumpUntil([&] { return *barPaints > 0; }));
}

TEST_F(UltimateGridTest, BarsTakeTheThemesColoursByExactName)
{
    UltimateScrollBar* bar = WithVerticalBar();
    ASSERT_TRUE(bar->IsShown());
    struct Case
    {
        const char* theme;
        wxColour track;
        wxColour thumb;
    };
    // The last case spells the name in lower case: it must not match "Dark" but get a third pair
    // of colours, greys of 128 and 153.
    for (const Case& c :
         {Case{"Dark", {48, 48, 48}, {89, 89, 89}}, Case{"Material", {0, 92, 161}, {248, 156, 62}},
          Case{"dark", {128, 128, 128}, {153, 153, 153}}})
    {
        m_Host->ApplyTheme(c.theme);
        bar->Refresh();
        PumpEvents(2);
        const wxImage image = CaptureWindow(bar);
        const ScrollBarModel& model = bar->GetModel();
        // A thumb longer than four pixels keeps its middle clear of its ends, so the sample below
        // is its fill.
        ASSERT_GT(model.ThumbLength(), 4);
        const int x = image.GetWidth() / 2;
        // Three points tell the parts apart: the middle of the thumb, a spot just before the
        // second arrow, which is track because the view is at the top and the thumb far from it,
        // and the corner of the first arrow box, which takes the thumb's colour.
        EXPECT_EQ(Pixel(image, x, model.ThumbStart() + model.ThumbLength() / 2), c.thumb) << c.theme;
        EXPECT_EQ(Pixel(image, x, model.SecondArrowStart() - 3), c.track) << c.theme;
        EXPECT_EQ(Pixel(image, 1, 1), c.thumb) << c.theme << ": the arrow box";
    }
}

TEST_F(UltimateGridTest, BarStepsScrollTheGrid)
{
    UltimateScrollBar* bar = WithVerticalBar();
    ASSERT_TRUE(bar->IsShown());
    const int height = bar->GetClientSize().y;

    // Held on the down arrow: a line every tick.
    Click(bar, wxEVT_LEFT_DOWN, wxPoint(6, height - 4));
    // Only one press was sent, so reaching the third line shows that the bar repeats the step by
    // itself while it is held.
    ASSERT_TRUE(PumpUntil([&] { return ViewStartY() >= 3; }));
    Click(bar, wxEVT_LEFT_UP, wxPoint(6, height - 4));
    PumpEvents(2);
    // Read after a pump, so that a step already on its way at the release counts as held and
    // doesn't look like a late one.
    const int held = ViewStartY();
    EXPECT_EQ(bar->GetModel().position, held);
    PumpEvents(3);
    EXPECT_EQ(ViewStartY(), held) << "released: no more steps";

    // "Scroll Here" near the bottom arrow: the last position.
    const std::unique_ptr<wxMenu> menu = bar->CreateContextMenu(wxPoint(6, height - 3));
    // The command carries no position. The bar has to go by the point given when the menu was
    // created, so CreateContextMenu must come first.
    wxCommandEvent here(wxEVT_MENU, UltimateScrollBar::ID_SCROLL_HERE);
    bar->GetEventHandler()->ProcessEvent(here);
    ASSERT_TRUE(PumpUntil([&] { return ViewStartY() == bar->GetModel().Last(); }));

    wxCommandEvent top(wxEVT_MENU, UltimateScrollBar::ID_SCROLL_TOP);
    bar->GetEventHandler()->ProcessEvent(top);
    ASSERT_TRUE(PumpUntil([&] { return ViewStartY() == 0; }));
}

// A click on an arrow of the sideways bar moves the grid a column's step, as
// the thumb's drag does; the down arrow's click a line.
TEST_F(UltimateGridTest, AClickOnAnArrowScrollsTheGrid)
{
    UltimateScrollBar* bar = WithSidewaysBar();
    ASSERT_TRUE(bar->IsShown());
    const wxSize size = bar->GetClientSize();
    ASSERT_EQ(ViewStartX(), 0);
    // Each click a step, whatever the pointer did before.
    for (const int expected : {1, 2})
    {
        // Five pixels from the right end is inside the right arrow. The first click must bring the
        // view to at least 1, the second to at least 2. More is allowed, as a press that lasts may
        // repeat.
        ClickOnBar(*bar, wxPoint(size.x - 5, size.y / 2));
        EXPECT_TRUE(PumpUntil([&] { return ViewStartX() >= expected; })) << ViewStartX();
    }
    const int right = ViewStartX();
    // The bar's model must agree with the grid after real clicks too, without a sync called by the
    // test.
    EXPECT_EQ(bar->GetModel().position, right);
    ClickOnBar(*bar, wxPoint(4, size.y / 2));
    EXPECT_TRUE(PumpUntil([&] { return ViewStartX() < right; })) << ViewStartX();

    // The rows are added to the frame already narrowed, so the vertical bar's size is read only
    // now.
    UltimateScrollBar* vertical = WithVerticalBar();
    ASSERT_TRUE(vertical->IsShown());
    ClickOnBar(*vertical, wxPoint(vertical->GetClientSize().x / 2, vertical->GetClientSize().y - 4));
    EXPECT_TRUE(PumpUntil([&] { return ViewStartY() >= 1; })) << ViewStartY();
}

// Scrolled sideways step by step, the column the view's edge cuts shows its
// figure whole in the part in sight or its overflow mark, never its first
// digits alone.
TEST_F(UltimateGridTest, AFigureTheViewsEdgeCutsShowsWholeOrMarked)
{
    UltimateScrollBar* bar = WithSidewaysBar();
    ASSERT_TRUE(bar->IsShown());
    const wxSize size = bar->GetClientSize();
    // Counts the cells the edge really cut. Without it the test would pass even if every figure
    // happened to lie fully in view.
    int cut = 0;
    for (int step = 0; step < 6; ++step)
    {
        std::vector<DrawnGridText> drawn;
        // Refresh followed by Update paints before returning, so `drawn` is complete when the
        // probe is taken off. It has to come off in each pass, because it refers to a vector that
        // ends with the pass.
        m_Grid->SetTextProbe([&](const DrawnGridText& text) { drawn.push_back(text); });
        m_Grid->GetGridWindow()->Refresh();
        m_Grid->GetGridWindow()->Update();
        m_Grid->SetTextProbe({});
        const int right = m_Grid->GetGridWindow()->GetClientSize().x;
        for (const DrawnGridText& text : drawn)
        {
            // Leaves out text that isn't a cell's, text of other windows such as a frozen part,
            // and text that may be shown in part.
            if (text.part != DrawnGridText::Part::Cell || text.window != m_Grid->GetGridWindow() ||
                !ShowsOnlyWhole(text.whole))
                continue;
            // GetRight is the last pixel inside the box, so the view's own last pixel is right -
            // 1. In a view 200 wide, a cell at 150 that is 130 wide ends at 279 and counts as cut.
            if (text.box.x < 0 || text.box.GetRight() >= right)
                ++cut;
            // Either the whole figure was drawn, and then its drawn box must lie within the view,
            // or the text was replaced and may hold nothing but '#'.
            if (text.text == text.whole)
            {
                EXPECT_GE(text.drawn.x, 0) << text.whole << " at step " << step;
                EXPECT_LE(text.drawn.GetRight(), right - 1) << text.whole << " at step " << step;
            }
            else
            {
                EXPECT_EQ(text.text.find_first_not_of('#'), wxString::npos) << text.text;
            }
        }
        const int before = ViewStartX();
        // The result of the wait is not checked: once the view is at its end a click can't move
        // it, and the next pass simply examines the same view again.
        ClickOnBar(*bar, wxPoint(size.x - 5, size.y / 2));
        PumpUntil([&] { return ViewStartX() > before; });
    }
    EXPECT_GT(cut, 0) << "the view's edge cut a figure's cell";
}

TEST_F(UltimateGridTest, ScreenshotDarkWithTheSummaryBarAndAFrozenColumn)
{
    AddRows(40);
    for (int c = 0; c < m_Grid->GetNumberCols(); ++c)
        m_Grid->SetColSize(c, 120);
    m_Host->ApplyTheme("Dark");
    // The frozen column and the summary are set before the refresh, so that the rows it builds
    // already take them into account.
    m_Grid->FixCol = 1;
    m_Grid->SetShowSummary(true);
    m_Grid->GetGridTable()->GetRowView().Invalidate();
    Refresh();
    m_Grid->SelectRow(2);
    // Two syncs bring the bars up, then the grid scrolls, and a third moves the thumbs to the new
    // place before the picture is taken.
    m_Host->UpdateScrollBars();
    m_Host->UpdateScrollBars();
    m_Grid->Scroll(2, 3);
    m_Host->UpdateScrollBars();
    m_Grid->RefreshWithOverlays();
    PumpEvents(4);
    EXPECT_TRUE(m_Host->GetVerticalBar()->IsShown());
    EXPECT_TRUE(m_Host->GetHorizontalBar()->IsShown());
    EXPECT_FALSE(m_Grid->GetSummaryBar()->GetSummaryBoxes().empty());
    UltimateScrollBar* bar = m_Host->GetHorizontalBar();
    // At 13 pixels high the rows run from 0 to 12, so the sample at y = 6 below is on the middle
    // line.
    EXPECT_EQ(bar->GetSize().y, 13);
    const wxImage image = CaptureWindow(bar);
    // Halfway between the thumb's end and the second arrow lies bare track: with the thumb ending
    // at 120 and the arrow at 180, the sample is taken at 150.
    const int thumbEnd = bar->GetModel().ThumbStart() + bar->GetModel().ThumbLength();
    EXPECT_EQ(Pixel(image, (thumbEnd + bar->GetModel().SecondArrowStart()) / 2, 6), wxColour(48, 48, 48))
        << bar->GetRect().x << "," << bar->GetRect().y << " " << bar->GetSize().x << "x" << bar->GetSize().y;
    SaveScreenshot(m_Frame, "ultimate-grid-dark");
}
} // namespace ultimategridtest
