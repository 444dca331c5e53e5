// The cell and label renderers, drawn into a memory bitmap and read back
// pixel by pixel; and the two pictures of the grid for docs/screens/.
#include <cstdlib>
#include <locale>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/renderer.h>

#include "platform/gtk/CellTextCache.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WindowManager.h"
#include "ui/BoolGridCellRenderer.h"
#include "ui/CustomColumnHeaderRenderer.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridCellRenderer.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridCellPainting.h"

// Named, not anonymous: compiled in one batch with the other grid tests, whose
// column names are in scope there.
namespace GridRendererTest
{
// The enumerators are the indices of the data table's columns, so they must keep the order of the
// AddColumn calls in MakeFlags: Code is 0, Flag 1 and Note 2.
enum DataColumn
{
    Code,
    Flag,
    Note
};

// View columns.
enum View
{
    // The values from here on follow the order of the add() calls in SetUp: Text is the first,
    // "Code", at 0, and CheckByText the last, "By text", at 9. Inserting a column in one place
    // without the other makes tests draw a different cell.
    Text,
    Check,
    Button,
    Marker,
    CheckLeft,
    CheckRight,
    CheckCentredHorizontally,
    LongRight,
    LongLeft,
    CheckByText
};

// Row numbers follow the order in which MakeFlags commits its rows. The fixture sets no sort, and
// the codes A1 to A4 ascend in that order as well.
enum RowOf
{
    Halted,  // Flag true, Note "halt"
    Trading, // Flag false, Note ""
    YesText, // Note "Yes"
    LowerYes // Note "yes"
};

constexpr int kRedText = 0x0000FF;  // 0x00BBGGRR
constexpr int kNavyBack = 0x402000; // (0,32,64)
// The same two colours as the integers above, in the form the pixel checks compare with. The
// integers carry red in the low byte, so 0x402000 is red 0x00, green 0x20 (32) and blue 0x40 (64).
// Change each pair together.
const wxColour kBack(0, 32, 64);
const wxColour kRed(255, 0, 0);

// Builds the four rows the tests draw. Several view columns show the same Flag or Note value, so
// two images can differ by renderer or alignment alone.
std::shared_ptr<DataTable> MakeFlags()
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Text, "CODE", "Code", false, 60);
    table->AddColumn(ColumnType::Bool, "FLAG", "Flag", false, 40);
    table->AddColumn(ColumnType::Text, "NOTE", "Note", false, 80);
    table->SetKeyColumn(Code);
    const struct
    {
        const char* code;
        bool flag;
        const char* note;
    } rows[] = {{"A1", true, "halt"}, {"A2", false, ""}, {"A3", false, "Yes"}, {"A4", false, "yes"}};
    for (const auto& r : rows)
    {
        // Taken anew for each row and held from BeginRow to CommitRow, so the row is filled and
        // committed under one lock.
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetString(Code, r.code);
        row->SetBool(Flag, r.flag);
        row->SetString(Note, r.note);
        table->CommitRow();
    }
    return table;
}

// An exact match, for flat fills and for shapes without antialiasing. Where an edge may be
// blended, use NearPixel.
bool SamePixel(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

/// Pixels of `image` inside `area` that are not `colour`.
int PixelsOtherThan(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    // GetBottom() and GetRight() name the last pixel inside the rectangle, hence the + 1: for
    // wxRect(0, 19, 60, 1) GetBottom() is 19 and the single row 19 is counted. The area must lie
    // within the image.
    int count = 0;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
            count += SamePixel(image, x, y, colour) ? 0 : 1;
    return count;
}

/// Within the antialiasing of a shape's edge.
bool NearPixel(const wxImage& image, int x, int y, const wxColour& colour)
{
    // With grey 128 each channel may lie between 112 and 144, which still keeps the mark well
    // apart from the label background of 32 in the sort mark test.
    return std::abs(image.GetRed(x, y) - colour.Red()) <= 16 &&
           std::abs(image.GetGreen(x, y) - colour.Green()) <= 16 &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= 16;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first, so the byte comparison never runs past the end of a smaller
    // image. Each pixel is three bytes, red, green and blue; an alpha channel would not be
    // noticed.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

/// The grid, with the attribute it hands its renderers in reach of the test.
class ExposedGrid : public CustomGrid
{
public:
    using CustomGrid::CustomGrid;
    using wxGrid::GetCellAttrPtr;
};

// Shows a real grid in a frame and waits until its rows are there. Tests then either draw single
// cells off screen through Render(), which uses the attribute and renderer the grid itself would
// use, or work on the shown grid.
class CustomGridRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Grid renderers", wxPoint(40, 40), wxSize(760, 200));
        m_Grid = new ExposedGrid(m_Frame, wxID_ANY);
        m_Table = new CustomGridTableDT(std::locale::classic());
        GridRowView& rows = m_Table->GetRowView();
        // Only label, width, data column, alignment and renderer kind vary. Text and background
        // colours are the same for all columns, so one pair of constants serves every pixel check.
        auto add = [&](const char* label, int width, int data, int align, int kind)
        {
            rows.AddColumn(label, true, width, data, align, wxALIGN_CENTRE, kRedText, kNavyBack, true, 0,
                           false, false, kind, 0, SummaryType::None, nullptr, nullptr, true);
        };
        add("Code", 60, Code, wxALIGN_LEFT, RendererKind::Default);
        add("Halted", 60, Flag, wxALIGN_CENTRE, RendererKind::Bool);
        add("Halt", 70, Flag, wxALIGN_CENTRE, RendererKind::Button);
        add("Note", 50, Note, wxALIGN_CENTRE, RendererKind::Special);
        add("Left", 60, Flag, wxALIGN_LEFT, RendererKind::Bool);
        add("Right", 60, Flag, wxALIGN_RIGHT, RendererKind::Bool);
        add("Centre H", 60, Flag, wxALIGN_CENTRE_HORIZONTAL, RendererKind::Bool);
        add("Long R", 60, Note, wxALIGN_RIGHT, RendererKind::Default);
        add("Long L", 60, Note, wxALIGN_LEFT, RendererKind::Default);
        add("By text", 60, Note, wxALIGN_CENTRE, RendererKind::Bool);
        rows.SetDataTable(m_Data);
        // Passing true hands the table to the grid, which deletes it. m_Table stays a plain
        // pointer, valid as long as the grid is.
        m_Grid->SetTable(m_Table, true);
        m_Frame->Show();
        ASSERT_TRUE(m_Grid->StartRefresh());
        // The refresh finishes through the event loop, so the rows can be counted only once the
        // grid is no longer busy. Without this wait the tests could ask for cells of a grid that
        // is still empty.
        ASSERT_TRUE(PumpUntil([&] { return !m_Grid->IsRefreshBusy(); }));
        ASSERT_EQ(m_Grid->GetNumberRows(), 4);
        PumpEvents(2);
    }

    void TearDown() override
    {
        // A frame's Destroy() is deferred until the event loop is idle. Pumping here lets the
        // frame and its child grid go before the next test starts.
        m_Frame->Destroy();
        PumpEvents();
    }

    /// What the cell's renderer draws into a bitmap of `size` (cleared magenta first).
    wxImage Render(int row, int col, bool selected, wxSize size = wxSize(60, 20), int x = 0)
    {
        // Wide enough for the cell to stand at its x, because the selection frame depends on it:
        // with x = 100 and a width of 60 the bitmap is 160 wide and the cell covers columns 100 to
        // 159.
        wxBitmap bitmap(x + size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        // Magenta is none of the colours the tests expect, so a pixel the renderer left unpainted
        // counts as a difference instead of passing for background.
        dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        dc.Clear();
        wxGridCellAttrPtr attr = m_Grid->GetCellAttrPtr(row, col);
        wxGridCellRendererPtr renderer = attr->GetRendererPtr(m_Grid, row, col);
        renderer->Draw(*m_Grid, *attr, dc, wxRect(wxPoint(x, 0), size), row, col, selected);
        // The bitmap has to be released by the DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    std::shared_ptr<DataTable> m_Data = MakeFlags();
    wxFrame* m_Frame = nullptr;
    ExposedGrid* m_Grid = nullptr;
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
};

/// A shown grid with the keyboard focus in its cells, which without a window
/// manager no window gets.
class FocusedGridTest : public CustomGridRendererTest
{
protected:
    void SetUp() override
    {
        CustomGridRendererTest::SetUp();
        // Repeated while events are pumped, since the window manager may not know the new frame at
        // once. The frame is found by process id and title.
        ASSERT_TRUE(PumpUntil(
            [&] { return m_Desktop.ActivateTitled(getpid(), std::string(m_Frame->GetTitle().utf8_str())); }));
        // An active frame is not enough: the focus has to be in the grid's cell window, and it
        // arrives with later events, hence the wait that follows.
        m_Grid->GetGridWindow()->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return GridCellPainting::HasFocus(*m_Grid); }));
    }

    // Constructed before SetUp runs and destroyed after TearDown, so the window manager outlives
    // the frame.
    WindowManager m_Desktop;
};

// Under the program's idle mode, where only the windows that ask are sent
// idle events.
TEST_F(CustomGridRendererTest, WhileIdleTheGridLearnsAheadHowNumbersAndCodesArePlaced)
{
    const wxIdleMode before = wxIdleEvent::GetMode();
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    // Used as a scope guard: a shared_ptr calls its deleter even when it holds null, so the idle
    // mode is put back also when an ASSERT leaves the test early. The mode is global and would
    // otherwise carry over into later tests.
    const std::shared_ptr<void> restore(nullptr, [before](void*) { wxIdleEvent::SetMode(before); });
    // Keeps a reference to the renderer while the plain pointer below is in use.
    const wxGridCellRendererPtr given = m_Grid->GetCellAttrPtr(0, 0)->GetRendererPtr(m_Grid, 0, 0);
    const auto* renderer = dynamic_cast<const CustomGridCellRenderer*>(given.get());
    ASSERT_NE(renderer, nullptr);
    const std::shared_ptr<CellTextCache> texts = renderer->GetTextCache();
    // Painted: the cell font's glyph table exists, with only what the cells needed.
    m_Grid->ForceRefresh();
    // Update() paints at once, so the check that follows finds the cache as the painted cells left
    // it, before idle events are pumped.
    m_Grid->GetGridWindow()->Update();
    ASSERT_TRUE(texts->LearnAhead(0)) << "more to learn than the cells needed";
    EXPECT_TRUE(PumpUntil([&] { return !texts->LearnAhead(0); }));
    EXPECT_GT(texts->Shapings(), 200u);
}

TEST_F(CustomGridRendererTest, WithoutFocusASelectedCellLooksUnselected)
{
    // A precondition: with the focus in the grid a selected cell may be framed, and the comparison
    // below would fail for another reason.
    ASSERT_FALSE(GridCellPainting::HasFocus(*m_Grid));
    for (const int column : {Text, Check, Marker})
    {
        SCOPED_TRACE(column);
        const wxImage selected = Render(Halted, column, true);
        EXPECT_TRUE(SameImage(selected, Render(Halted, column, false)));
        // Equal images alone would also pass if both were drawn as selected. This pixel on the top
        // edge pins the look: red from the marker's own frame, plain background for the others.
        EXPECT_TRUE(SamePixel(selected, 5, 0, column == Marker ? kRed : kBack))
            << "no outline, no selection colour";
    }
}

TEST_F(FocusedGridTest, ASelectedRowIsFramedOnlyWhileFocused)
{
    // The baseline: the top row of an unselected cell holds no ink, so what is found there below
    // comes from the selection.
    const wxImage plain = Render(Halted, Text, false);
    EXPECT_EQ(PixelsOtherThan(plain, wxRect(0, 0, 60, 1), kBack), 0);

    const wxImage first = Render(Halted, Text, true);
    EXPECT_GT(PixelsOtherThan(first, wxRect(0, 0, 60, 1), kBack), 10) << "dotted top edge";
    EXPECT_GT(PixelsOtherThan(first, wxRect(0, 19, 60, 1), kBack), 10) << "dotted bottom edge";
    EXPECT_GT(PixelsOtherThan(first, wxRect(0, 2, 1, 16), kBack), 3) << "left edge at x = 0";
    EXPECT_EQ(PixelsOtherThan(first, wxRect(59, 2, 1, 16), kBack), 0) << "no right edge inside the row";
    EXPECT_TRUE(SamePixel(first, 50, 10, kBack)) << "the colours stay";

    // A cell further right: no left edge; the one ending the grid's width closes the frame.
    const int end = m_Grid->GetVirtualSize().x;
    // The same cell drawn at x = 100, which is neither at the left nor at the end of the grid's
    // width.
    const wxImage middle = Render(Halted, Text, true, wxSize(60, 20), 100);
    EXPECT_EQ(PixelsOtherThan(middle, wxRect(100, 2, 1, 16), kBack), 0);
    // The cell now covers the columns from end - 60 to end - 1, so its last pixel column is also
    // the last of the grid.
    const wxImage last = Render(Halted, Text, true, wxSize(60, 20), end - 60);
    EXPECT_GT(PixelsOtherThan(last, wxRect(end - 1, 2, 1, 16), kBack), 3);
}

// Both view columns show Note, here "halt", and differ in alignment alone. Equal images at a width
// of 12 therefore mean that the alignment was dropped, and different ones at 80 that it was kept.
TEST_F(CustomGridRendererTest, TextWiderThanItsCellStartsAtTheLeft)
{
    // A long text reads the same in a right- and a left-aligned column.
    EXPECT_TRUE(SameImage(Render(Halted, LongRight, false, wxSize(12, 20)),
                          Render(Halted, LongLeft, false, wxSize(12, 20))));
    // A text that fits keeps its alignment.
    EXPECT_FALSE(SameImage(Render(Halted, LongRight, false, wxSize(80, 20)),
                           Render(Halted, LongLeft, false, wxSize(80, 20))));
}

TEST(BoolGridCellRendererBox, PlacedByAlignmentOnlyForTheThreeItKnows)
{
    struct Case
    {
        int align;
        wxSize box;
        wxRect expected;
    };
    // Starts at x = 10 so that a result that forgets the cell's own offset fails.
    const wxRect cell(10, 0, 60, 20);
    // For a 13 by 13 box, centring gives x = 10 + (60 - 13) / 2 = 33 and y = (20 - 13) / 2 = 3,
    // rounded down. Left and right keep a margin of 2, giving x = 12 and x = 55. Other alignments
    // yield an empty rectangle.
    const Case cases[] = {
        {wxALIGN_CENTRE, {13, 13}, {10 + 23, 3, 13, 13}},
        {wxALIGN_LEFT, {13, 13}, {12, 3, 13, 13}},
        {wxALIGN_RIGHT, {13, 13}, {10 + 60 - 13 - 2, 3, 13, 13}},
        {wxALIGN_CENTRE_HORIZONTAL, {13, 13}, {}},
        {wxALIGN_CENTRE_VERTICAL, {13, 13}, {}},
        {wxALIGN_CENTRE, {24, 16}, {10 + 20, 0, 20, 20}}, // wider than the cell is high: a square of 20
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align);
        EXPECT_EQ(BoolGridCellRenderer::BoxRect(cell, c.box, c.align), c.expected);
    }
}

TEST_F(CustomGridRendererTest, CheckBoxesFollowTheAlignmentRule)
{
    const wxImage centred = Render(Halted, Check, false);
    // The first area surrounds the middle of the 60 pixel cell and must hold the box; the second
    // must stay plain. The left and right cases below pair their areas in the same way.
    EXPECT_GT(PixelsOtherThan(centred, wxRect(22, 0, 16, 20), kBack), 20);
    EXPECT_EQ(PixelsOtherThan(centred, wxRect(0, 0, 15, 20), kBack), 0);

    const wxImage left = Render(Halted, CheckLeft, false);
    EXPECT_GT(PixelsOtherThan(left, wxRect(2, 0, 12, 20), kBack), 20);
    EXPECT_EQ(PixelsOtherThan(left, wxRect(30, 0, 30, 20), kBack), 0);

    const wxImage right = Render(Halted, CheckRight, false);
    EXPECT_GT(PixelsOtherThan(right, wxRect(46, 0, 12, 20), kBack), 20);
    EXPECT_EQ(PixelsOtherThan(right, wxRect(0, 0, 30, 20), kBack), 0);

    const wxImage none = Render(Halted, CheckCentredHorizontally, false);
    EXPECT_EQ(PixelsOtherThan(none, wxRect(0, 0, 60, 20), kBack), 0) << "no box at all";
}

TEST_F(CustomGridRendererTest, AKeptCheckBoxLooksAsThePlatformDrawsIt)
{
    // What the cell shows when the platform draws its box on the flat cell.
    const auto drawn = [&](bool checked)
    {
        wxBitmap bitmap(60, 20, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kBack));
        dc.Clear();
        // Has no bitmap, as it serves only for measuring the best size.
        wxMemoryDC probe;
        wxGridCellAttrPtr attr = m_Grid->GetCellAttrPtr(Halted, Check);
        const wxSize best =
            attr->GetRendererPtr(m_Grid, Halted, Check)->GetBestSize(*m_Grid, *attr, probe, Halted, Check);
        // Placed by the same rule the renderer follows, so a difference between the images comes
        // from how the box is drawn and not from where.
        const wxRect box = BoolGridCellRenderer::BoxRect(wxRect(0, 0, 60, 20), best, wxALIGN_CENTRE);
        wxRendererNative::Get().DrawCheckBox(m_Grid, dc, box,
                                             checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    // Each twice: the second box comes from the one kept.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE(SameImage(Render(Halted, Check, false), drawn(true))) << "round " << round;
        // Both states are drawn in each round, so a kept box that ignored whether it is checked
        // would show up here.
        EXPECT_TRUE(SameImage(Render(Trading, Check, false), drawn(false))) << "round " << round;
    }
}

TEST_F(CustomGridRendererTest, ACheckBoxIsCheckedByTheExactTextYes)
{
    const wxImage yes = Render(YesText, CheckByText, false);
    const wxImage lower = Render(LowerYes, CheckByText, false);
    // The row Trading has an empty Note, which gives the unchecked look to compare with.
    const wxImage empty = Render(Trading, CheckByText, false);
    EXPECT_FALSE(SameImage(yes, empty));
    EXPECT_TRUE(SameImage(lower, empty)) << "\"yes\" is not \"Yes\"";
    // A bool column reads "Yes" for true.
    EXPECT_FALSE(SameImage(Render(Halted, Check, false), Render(Trading, Check, false)));
}

TEST_F(CustomGridRendererTest, AFalseButtonIsSolidBlackAndATrueOneAButton)
{
    const wxImage off = Render(Trading, Button, false, wxSize(70, 20));
    // Cairo softens the corners of the drawn rectangle: the rest is black.
    EXPECT_EQ(PixelsOtherThan(off, wxRect(1, 0, 68, 20), wxColour(0, 0, 0)), 0);
    // The outermost columns are checked from y = 1 to 18. Together with the area above, this
    // covers the whole cell except its four corner pixels.
    EXPECT_EQ(PixelsOtherThan(off, wxRect(0, 1, 1, 18), wxColour(0, 0, 0)), 0);
    EXPECT_EQ(PixelsOtherThan(off, wxRect(69, 1, 1, 18), wxColour(0, 0, 0)), 0);
    const wxImage on = Render(Halted, Button, false, wxSize(70, 20));
    EXPECT_GT(PixelsOtherThan(on, wxRect(0, 0, 70, 20), wxColour(0, 0, 0)), 500);
}

TEST_F(CustomGridRendererTest, AMarkerIsAFramedExclamationMark)
{
    const wxImage marked = Render(Halted, Marker, false, wxSize(50, 20));
    for (const wxPoint p : {wxPoint(10, 0), wxPoint(49, 10), wxPoint(25, 19), wxPoint(0, 10)})
        EXPECT_TRUE(SamePixel(marked, p.x, p.y, kRed)) << p.x << "," << p.y;
    // "!" alone, centred: red ink in the middle, none towards the sides (the text "halt" would reach them).
    EXPECT_GT(PixelsOtherThan(marked, wxRect(20, 2, 10, 16), kBack), 3);
    EXPECT_EQ(PixelsOtherThan(marked, wxRect(2, 2, 14, 16), kBack), 0);
    EXPECT_EQ(PixelsOtherThan(marked, wxRect(34, 2, 14, 16), kBack), 0);

    // An empty Note draws neither frame nor mark, but the cell must still be filled: magenta left
    // over would be counted.
    const wxImage plain = Render(Trading, Marker, false, wxSize(50, 20));
    EXPECT_EQ(PixelsOtherThan(plain, wxRect(0, 0, 50, 20), kBack), 0);

    wxMemoryDC dc;
    wxGridCellAttrPtr attr = m_Grid->GetCellAttrPtr(Trading, Marker);
    // With nothing to show, the cell asks for no room either.
    EXPECT_EQ(attr->GetRendererPtr(m_Grid, Trading, Marker)->GetBestSize(*m_Grid, *attr, dc, Trading, Marker),
              wxSize(0, 0));
}

TEST_F(CustomGridRendererTest, SortMarksPointUpAscendingAndDownDescending)
{
    const wxColour back(32, 32, 32);
    auto draw = [&](int mark)
    {
        CustomColumnHeaderRenderer renderer(mark);
        renderer.SetColours(back, wxColour(255, 255, 255));
        wxBitmap bitmap(80, 20, 24);
        wxMemoryDC dc(bitmap);
        // Not const, because DrawBorder takes it by reference and may shrink it to what is left
        // for the label.
        wxRect rect(0, 0, 80, 20);
        renderer.DrawBorder(*m_Grid, dc, rect);
        // The label is empty, so ink near the right end can only come from the mark.
        renderer.DrawLabel(*m_Grid, dc, "", rect, wxALIGN_CENTRE, wxALIGN_CENTRE, wxHORIZONTAL);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const wxColour grey(128, 128, 128);
    // The right edge of the label and the top of its mark, from which the probes are counted: r -
    // 9 is x = 71, t + 1 is y = 3 and t + 4 is y = 6. Upwards, (71, 6) is grey and (71, 3)
    // background; downwards it is the reverse.
    const int r = 80;
    const int t = 2;
    const wxImage up = draw(CustomColumnHeaderRenderer::Ascending);
    EXPECT_TRUE(NearPixel(up, r - 7, t + 4, grey));
    EXPECT_TRUE(NearPixel(up, r - 9, t + 4, grey)) << "wide at the bottom";
    EXPECT_TRUE(SamePixel(up, r - 9, t + 1, back)) << "narrow at the top";

    const wxImage down = draw(CustomColumnHeaderRenderer::Descending);
    EXPECT_TRUE(NearPixel(down, r - 7, t + 1, grey));
    EXPECT_TRUE(NearPixel(down, r - 9, t + 1, grey)) << "wide at the top";
    EXPECT_TRUE(SamePixel(down, r - 9, t + 4, back)) << "narrow at the bottom";

    const wxImage plain = draw(CustomColumnHeaderRenderer::None);
    // Covers x 68 to 78 and y 1 to 8, which takes in the probes above but leaves out the border in
    // row 0 and column 79.
    EXPECT_EQ(PixelsOtherThan(plain, wxRect(r - 12, 1, 11, 8), back), 0);
    EXPECT_TRUE(SamePixel(plain, 40, 0, wxColour(0, 0, 0))) << "black border";
    EXPECT_TRUE(SamePixel(plain, 79, 10, wxColour(0, 0, 0)));
}

TEST(GridCellPaintingFrame, FramedFillsDrawWhatASquareCorneredRectangleDraws)
{
    const struct
    {
        wxRect rect;
        wxColour back;
        wxColour frame;
    } cases[] = {
        {{3, 2, 40, 18}, {32, 32, 32}, {0, 0, 0}},     // a label's box
        {{0, 0, 60, 20}, {48, 48, 48}, {0, 0, 0}},     // the summary bar
        {{5, 4, 3, 3}, {0, 92, 161}, {255, 255, 255}}, // the smallest with an inside
        {{5, 4, 2, 9}, {0, 92, 161}, {255, 255, 255}}, // none: drawn as a rectangle
        {{1, 1, 30, 10}, {0, 0, 0}, {0, 0, 0}},        // one colour
    };
    for (const auto& c : cases)
    {
        // Draws the same rectangle on a fresh bitmap in one of two ways: with FillFramed, or with
        // DrawRectangle as the reference.
        auto draw = [&](bool framed)
        {
            wxBitmap bitmap(64, 24, 24);
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
            dc.Clear();
            if (framed)
                GridCellPainting::FillFramed(dc, c.rect, c.back, c.frame);
            else
            {
                wxPen pen(c.frame, 1, wxPENSTYLE_SOLID);
                // A pen joins lines with round corners by default; the mitred join gives the
                // reference the square corners that filled rectangles have.
                pen.SetJoin(wxJOIN_MITER);
                dc.SetPen(pen);
                dc.SetBrush(wxBrush(c.back));
                dc.DrawRectangle(c.rect);
            }
            dc.SelectObject(wxNullBitmap);
            return bitmap.ConvertToImage();
        };
        // The whole bitmap is compared, so paint outside the rectangle fails as well.
        EXPECT_TRUE(SameImage(draw(true), draw(false)))
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
    }
}

TEST_F(FocusedGridTest, ScreenshotOfTheRenderers)
{
    m_Grid->ApplyTheme("Dark");
    // A width of 0 hides the column. These two only repeat Note for the alignment test and would
    // add nothing to the picture.
    m_Grid->SetColSize(LongRight, 0);
    m_Grid->SetColSize(LongLeft, 0);
    // With the focus that this fixture provides, the picture also shows the frame of a selected
    // row.
    m_Grid->SelectRow(Trading);
    m_Grid->ForceRefresh();
    PumpEvents(5);
    SaveScreenshot(m_Frame, "grid-renderers");
}
} // namespace GridRendererTest
