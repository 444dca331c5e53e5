// A refresh that kept the row count repaints only the cells whose look
// changed: what the grid then shows must be, pixel for pixel, what a full
// repaint shows, with the selected row framed while the grid has the focus,
// and with frozen columns and the summary bar.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WindowManager.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CustomFixed.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridCellRenderer.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridCellPainting.h"

namespace customgridrepainttest
{
using namespace QuoteColumn;

constexpr int kRows = 40;
constexpr int kSelected = 3;

std::string CodeOf(int row)
{
    std::string code = "Q";
    code += static_cast<char>('0' + row / 10);
    code += static_cast<char>('0' + row % 10);
    return code;
}

/// A grid on `frame` showing `columns` of `data` as plain right-aligned texts, sorted by the first.
CustomGrid* MakeTextGrid(wxFrame* frame, const std::shared_ptr<DataTable>& data,
                         std::initializer_list<int> columns)
{
    auto* grid = new CustomGrid(frame, wxID_ANY);
    auto* table = new CustomGridTableDT(std::locale::classic());
    for (const int column : columns)
        table->GetRowView().AddColumn("C", true, 90, column, wxALIGN_RIGHT, wxALIGN_CENTRE, 0xC0C0C0, 0, true,
                                      0, false, false, RendererKind::Default, 0, SummaryType::None, nullptr,
                                      nullptr, true);
    table->GetRowView().SetDataTable(data);
    grid->SetTable(table, true);
    grid->SetSort(0, true);
    return grid;
}

/// Rebuilds the grid's rows from its table and lets it show them.
void RebuildAndShow(CustomGrid& grid)
{
    grid.GetGridTable()->GetRowView().Invalidate();
    ASSERT_TRUE(grid.StartRefresh());
    ASSERT_TRUE(PumpUntil([&] { return !grid.IsRefreshBusy(); }));
    PumpEvents(2);
}

/// A focused quote board sorted by code with row 3 selected; with the
/// parameter, two frozen columns and the summary bar.
class CustomGridRepaintTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        m_Data = MakeQuoteTable();
        for (int i = 0; i < kRows; ++i)
            PutQuote(*m_Data, CodeOf(i), static_cast<float>(1000 + i), static_cast<short>(i % 7 - 3),
                     1000.0 * i, i);

        m_Frame = new wxFrame(nullptr, wxID_ANY, "Repaint", wxDefaultPosition, wxSize(460, 320));
        m_Grid = new CustomGrid(m_Frame, wxID_ANY);
        auto* table = new CustomGridTableDT(std::locale::classic());
        GridRowView& rows = table->GetRowView();
        const bool overlays = GetParam();
        auto add = [&](const char* label, int column, int width, int align, int summary)
        {
            rows.AddColumn(label, true, width, column, align, wxALIGN_CENTRE, 0xC0C0C0, 0, true, 0, false,
                           false, RendererKind::Default, 0, overlays ? summary : SummaryType::None, nullptr,
                           nullptr, true);
        };
        add("Code", Code, 70, wxALIGN_LEFT, SummaryType::Count);
        add("Last", Last, 80, wxALIGN_RIGHT, SummaryType::None);
        add("Chg", Change, 60, wxALIGN_RIGHT, SummaryType::Sum);
        add("Volume", Volume, 110, wxALIGN_RIGHT, SummaryType::Sum);
        add("Freq", Freq, 90, wxALIGN_RIGHT, SummaryType::Sum);
        rows.SetDataTable(m_Data);
        m_Grid->SetTable(table, true);
        m_Grid->ApplyTheme("Dark");
        m_Grid->SetSort(Code, true);
        if (overlays)
        {
            m_Grid->FixCol = 2;
            m_Grid->SetShowSummary(true);
            m_Grid->RefreshWithOverlays();
        }
        m_Frame->Show();

        // Without a window manager no window gets the keyboard focus: ask for it.
        ASSERT_TRUE(PumpUntil(
            [&] { return m_Desktop.ActivateTitled(getpid(), std::string(m_Frame->GetTitle().utf8_str())); }));
        m_Grid->GetGridWindow()->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return GridCellPainting::HasFocus(*m_Grid); }));
        Refresh();
        m_Grid->SelectRow(kSelected);
        Shown();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    /// Sets a cell of the quote shown at `row` as the stream does, optionally with its change mark.
    void Write(int row, int column, float value, bool mark = false)
    {
        DataTable::ScopedLock lock(*m_Data);
        DataRow* quote = m_Data->FindRow(CodeOf(row));
        ASSERT_NE(quote, nullptr);
        if (column == Last)
            quote->SetFloat(Last, value);
        else if (column == Change)
            quote->SetShort(Change, static_cast<short>(value));
        else
            quote->SetInt(column, static_cast<int>(value));
        if (mark)
            quote->SetHighlight(column);
        m_Data->IncrementVersion();
    }

    /// Rebuilds and commits; returns before anything is painted.
    void Commit()
    {
        m_Grid->GetGridTable()->GetRowView().Invalidate();
        ASSERT_TRUE(m_Grid->StartRefresh());
        ASSERT_TRUE(PumpUntil([&] { return wxTheApp->HasPendingEvents() || !m_Grid->IsRefreshBusy(); }));
        wxTheApp->ProcessPendingEvents();
        ASSERT_FALSE(m_Grid->IsRefreshBusy());
    }

    void Refresh()
    {
        Commit();
        PumpEvents(2);
    }

    /// What the grid shows now, overlays included.
    wxImage Shown()
    {
        for (wxWindow* window : {static_cast<wxWindow*>(m_Grid->GetGridWindow()),
                                 static_cast<wxWindow*>(m_Grid->GetFixedCells()),
                                 static_cast<wxWindow*>(m_Grid->GetSummaryBar())})
            window->Update();
        return CaptureWindow(m_Grid);
    }

    /// What the grid shows after every window of it is painted anew.
    wxImage Repainted()
    {
        m_Grid->RefreshWithOverlays();
        m_Grid->GetGridWindow()->Refresh();
        return Shown();
    }

    void ExpectShownAsRepainted(const char* step)
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(GridCellPainting::HasFocus(*m_Grid)) << "the outline needs the focus";
        ASSERT_TRUE(m_Grid->IsInSelection(kSelected, 0));
        const wxImage shown = Shown();
        const wxImage repainted = Repainted();
        EXPECT_EQ(DifferentPixels(shown, repainted), 0);
    }

    std::shared_ptr<DataTable> m_Data;
    wxFrame* m_Frame = nullptr;
    CustomGrid* m_Grid = nullptr;
    WindowManager m_Desktop;
};

TEST_P(CustomGridRepaintTest, ChangedCellsRepaintAsAFullRepaintWould)
{
    // Refreshes that find every cell as it was painted, before anything changes.
    Refresh();
    Refresh();
    // Values, a change mark, and a change in the selected (framed) row; the
    // frozen columns change too.
    Write(5, Last, 2000, true);
    Write(kSelected, Freq, 77);
    Write(8, Last, 1234);
    Refresh();
    // Changed back, marks cleared, more changes: never a full repaint in between.
    Write(5, Last, 1005);
    m_Data->ClearHighlights();
    Write(9, Freq, 5, true);
    Refresh();
    Write(8, Last, 1008);
    Write(kSelected, Freq, 3);
    Refresh();
    ExpectShownAsRepainted("after three refreshes");

    // Writes between a refresh's compare and its paint: a cell due for
    // repainting shows the newer value; one found unchanged is repainted by
    // the next refresh.
    Write(12, Last, 777);
    Commit();
    Write(12, Last, 778);
    Write(14, Last, 999);
    Write(kSelected, Last, 4444);
    PumpEvents(2);
    Refresh();
    ExpectShownAsRepainted("after writes racing a paint");
}

// Cells whose data did not change still change their look with the number
// locale or a column's font, which no repaint of their own announces.
TEST_P(CustomGridRepaintTest, CellsFollowTheLocaleAndTheColumnFont)
{
    Write(5, Last, 2000);
    Refresh();
    Refresh();
    m_Grid->GetGridTable()->GetRowView().SetNumberLocale(CommaLocale());
    Write(6, Last, 3000);
    Refresh();
    ExpectShownAsRepainted("after the locale changed");

    Refresh();
    wxGridCellAttrProvider* provider = m_Grid->GetGridTable()->GetAttrProvider();
    ASSERT_NE(provider, nullptr);
    wxGridCellAttr* volume = provider->GetAttr(0, 3, wxGridCellAttr::Col);
    ASSERT_NE(volume, nullptr);
    volume->SetFont(m_Grid->GetDefaultCellFont().Bold());
    volume->DecRef();
    m_Grid->GetGridTable()->ForgetCellAttrs();
    Write(7, Last, 4000);
    Refresh();
    ExpectShownAsRepainted("after the column's font changed");
}

// The frozen cells painted in part, in two places at once: the rest of each
// cell keeps what it showed, text included.
TEST_P(CustomGridRepaintTest, FrozenCellsPaintedInPartShowAsAWholeRepaint)
{
    if (!GetParam())
        GTEST_SKIP() << "no frozen cells";
    wxWindow* frozen = m_Grid->GetFixedCells();
    const int rowHeight = m_Grid->GetRowSize(0);
    for (const int row : {2, 6})
        frozen->RefreshRect(wxRect(4, row * rowHeight + rowHeight / 2,
                                   m_Grid->GetColSize(0) + m_Grid->GetColSize(1) / 2, rowHeight / 2 + 3));
    ExpectShownAsRepainted("after two parts of the frozen cells were painted");

    // The second column alone: the overlay draws it where it stands.
    frozen->RefreshRect(
        wxRect(m_Grid->GetColSize(0) + 2, 7 * rowHeight, m_Grid->GetColSize(1) - 4, rowHeight));
    ExpectShownAsRepainted("after the second frozen column alone was painted");
}

// The cells a paint draws are those the toolkit would find exposed, in its
// order, scrolled and with a column moved too.
TEST_P(CustomGridRepaintTest, ExposedCellsAreThoseTheToolkitFinds)
{
    const auto expectSame = [&](const wxRegion& region, const char* what)
    {
        SCOPED_TRACE(what);
        const wxGridCellCoordsArray expected = m_Grid->CalcCellsExposed(region);
        const std::vector<wxGridCellCoords> exposed = m_Grid->ExposedCells(region);
        ASSERT_EQ(exposed.size(), expected.size());
        for (std::size_t i = 0; i < exposed.size(); ++i)
            EXPECT_EQ(exposed[i], expected[i]) << i;
    };
    const int rowHeight = m_Grid->GetRowSize(0);
    const wxRect within(75, rowHeight + 3, 100, 2 * rowHeight);
    wxRegion parts(within);
    parts.Union(wxRect(0, 5 * rowHeight - 1, 20, 3));
    parts.Union(wxRect(300, 0, 400, 1));
    const std::vector<std::pair<wxRegion, const char*>> regions{
        {wxRegion(within), "one rectangle"},
        {parts, "several, one past the last column"},
        {wxRegion(wxRect(0, 0, 2000, 2000)), "past the last row and column"},
        {wxRegion(wxRect(10, 10, 10, 0)), "no height"},
    };
    for (const auto& [region, what] : regions)
        expectSame(region, what);
    m_Grid->Scroll(0, 10);
    m_Grid->SetColPos(Freq, 1);
    PumpEvents();
    for (const auto& [region, what] : regions)
        expectSame(region, what);
}

// The frozen cells overlay covers the cells under it, but the selected
// row's outline reaches a pixel past its cells: right of the overlay the
// grid shows what it shows without frozen columns.
TEST_P(CustomGridRepaintTest, BesideTheFrozenCellsTheGridShowsAsWithoutThem)
{
    if (!GetParam())
        GTEST_SKIP() << "no frozen cells";
    const wxWindow* cells = m_Grid->GetGridWindow();
    const wxRect cover = m_Grid->GetFixedCells()->GetRect();
    const wxRect beside(cover.GetRight() + 1, cells->GetPosition().y,
                        m_Grid->GetClientSize().x - cover.GetRight() - 1,
                        m_Grid->GetSummaryBar()->GetPosition().y - cells->GetPosition().y);
    const wxImage frozen = Repainted().GetSubImage(beside);
    m_Grid->FixCol = 0;
    m_Grid->RefreshWithOverlays();
    ASSERT_EQ(m_Grid->GetFixedCells()->GetSize().x, 0) << "no frozen columns";
    EXPECT_EQ(DifferentPixels(Repainted().GetSubImage(beside), frozen), 0);
}

// A summary box repaints alone when its text changed, and a text wider than
// its box shows its mark inside it, never over what lies beside it.
TEST_P(CustomGridRepaintTest, SummaryTextsWiderThanTheirBoxesStayInsideThemAsAWholeRepaint)
{
    if (!GetParam())
        GTEST_SKIP() << "no summary bar";
    // Room for three digits: "-3" fits, "20,001" does not. Left of it lies
    // a column without a box, where only the bar's own background shows.
    m_Grid->SetColSize(2, m_Grid->GetSummaryBar()->GetTextExtent("000").x + 2);
    m_Grid->RefreshWithOverlays();
    Refresh();
    Refresh();
    const struct
    {
        const char* step;
        float change;
    } steps[] = {
        {"a wide text where a narrow one was", 20000},
        {"a wider text where a wide one was", 30000},
        {"a narrow text where a wide one was", -6},
        {"a wide text again", 25000},
    };
    for (const auto& step : steps)
    {
        Write(5, Change, step.change);
        Refresh();
        ExpectShownAsRepainted(step.step);
        Refresh();
        // Nothing but the bar's background and frames left of the box.
        CustomFixed& bar = *m_Grid->GetSummaryBar();
        const wxImage shown = CaptureWindow(&bar);
        const std::vector<CustomFixed::SummaryBox> boxes = bar.GetSummaryBoxes();
        const auto box = std::find_if(boxes.begin(), boxes.end(),
                                      [](const CustomFixed::SummaryBox& b) { return b.column == Change; });
        ASSERT_NE(box, boxes.end());
        const wxRect beside(box->rect.x - m_Grid->GetColSize(Last), 0, m_Grid->GetColSize(Last),
                            shown.GetHeight());
        int lit = 0;
        for (int x = std::max(0, beside.x); x < beside.GetRight() + 1; ++x)
            for (int y = 0; y < shown.GetHeight(); ++y)
                lit += shown.GetRed(x, y) > 96 ? 1 : 0;
        EXPECT_EQ(lit, 0) << step.step << ": a text reached out of its box";
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndWithOverlays, CustomGridRepaintTest, ::testing::Bool());

/// Only the cells whose look changed are repainted: one changed cell, one
/// rectangle for the toolkit to paint.
TEST(CustomGridPartialRepaintTest, OneChangedCellIsAllThatIsRepainted)
{
    auto data = MakeQuoteTable();
    for (int i = 0; i < kRows; ++i)
        PutQuote(*data, CodeOf(i), static_cast<float>(1000 + i), 0, 0, i);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "One cell", wxDefaultPosition, wxSize(420, 300));
    CustomGrid* grid = MakeTextGrid(frame, data, {Code, Last, Freq});
    frame->Show();
    auto refresh = [&]
    {
        RebuildAndShow(*grid);
    };
    refresh();
    // Twice: the first refresh after showing lays out and paints everything.
    refresh();

    std::vector<wxRect> painted;
    grid->GetGridWindow()->Bind(wxEVT_PAINT,
                                [&](wxPaintEvent& event)
                                {
                                    painted.push_back(grid->GetGridWindow()->GetUpdateRegion().GetBox());
                                    event.Skip();
                                });
    {
        DataTable::ScopedLock lock(*data);
        data->FindRow(CodeOf(4))->SetInt(Freq, 4444);
        data->IncrementVersion();
    }
    refresh();
    wxRect cell = grid->CellToRect(4, 2);
    grid->CalcScrolledPosition(cell.x, cell.y, &cell.x, &cell.y);
    ASSERT_FALSE(painted.empty());
    for (const wxRect& rect : painted)
        EXPECT_EQ(rect, cell);

    painted.clear();
    refresh();
    EXPECT_TRUE(painted.empty()) << "nothing changed, nothing painted";
    frame->Destroy();
    PumpEvents();
}

/// A row's background is filled once for the row and drawn with the texts
/// after the cells: a cell drawn by another renderer (a check box) still
/// shows over it, in the cell window and, with the parameter, among the
/// frozen cells.
class CustomGridBatchTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(CustomGridBatchTest, ACheckBoxLeftOfTextCellsShowsOverTheRowsFill)
{
    auto data = MakeQuoteTable();
    for (int i = 0; i < 8; ++i)
    {
        PutQuote(*data, CodeOf(i), static_cast<float>(1000 + i));
        DataTable::ScopedLock lock(*data);
        data->FindRow(CodeOf(i))->SetBool(Halted, i % 2 == 0);
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Check boxes", wxDefaultPosition, wxSize(420, 300));
    auto* grid = new CustomGrid(frame, wxID_ANY);
    auto* table = new CustomGridTableDT(std::locale::classic());
    const std::pair<int, int> columns[] = {
        {Halted, RendererKind::Bool}, {Code, RendererKind::Default}, {Last, RendererKind::Default}};
    for (const auto& [column, kind] : columns)
        table->GetRowView().AddColumn("C", true, 90, column, wxALIGN_CENTRE, wxALIGN_CENTRE, 0xC0C0C0,
                                      0x202020, true, 0, false, false, kind, 0, SummaryType::None, nullptr,
                                      nullptr, true);
    table->GetRowView().SetDataTable(data);
    grid->SetTable(table, true);
    grid->SetSort(1, true);
    if (GetParam())
    {
        grid->FixCol = 2;
        grid->RefreshWithOverlays();
    }
    frame->Show();
    RebuildAndShow(*grid);
    grid->RefreshWithOverlays();
    grid->GetGridWindow()->Refresh();
    grid->GetGridWindow()->Update();
    if (GetParam())
        grid->GetFixedCells()->Update();
    // The grid with its overlays, as it shows.
    const wxImage shown = CaptureWindow(grid);
    for (int row = 1; row < 4; ++row)
    {
        SCOPED_TRACE(row);
        wxRect cell = grid->CellToRect(row, 0);
        grid->CalcScrolledPosition(cell.x, cell.y, &cell.x, &cell.y);
        cell.Offset(grid->GetGridWindow()->GetPosition());
        const wxColour back = grid->GetCellBackgroundColour(row, 0);
        int marked = 0;
        for (int y = cell.y + 2; y < cell.GetBottom() - 1; ++y)
            for (int x = cell.x + 2; x < cell.GetRight() - 1; ++x)
                marked += shown.GetRed(x, y) != back.Red() || shown.GetGreen(x, y) != back.Green() ||
                          shown.GetBlue(x, y) != back.Blue();
        EXPECT_GT(marked, 10) << "the check box shows";
    }
    frame->Destroy();
    PumpEvents();
}

INSTANTIATE_TEST_SUITE_P(CellsAndFrozenCells, CustomGridBatchTest, ::testing::Bool());

/// The grid's renderer of texts, counting the cells it is asked to draw.
class CountingRenderer : public CustomGridCellRenderer
{
public:
    explicit CountingRenderer(int& draws)
        : CustomGridCellRenderer(GridCellPainting::OutlinePen()), m_Draws(draws)
    {
    }
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        ++m_Draws;
        CustomGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    }
    wxGridCellRenderer* Clone() const override { return new CountingRenderer(m_Draws); }

private:
    int& m_Draws;
};

/// A cell with a renderer of its own, in a column drawn through the batch,
/// is drawn by its own renderer.
TEST(CustomGridBatchTest, ACellsOwnRendererDrawsItInABatchColumn)
{
    auto data = MakeQuoteTable();
    for (int i = 0; i < 8; ++i)
        PutQuote(*data, CodeOf(i), static_cast<float>(1000 + i));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Own renderer", wxDefaultPosition, wxSize(420, 300));
    CustomGrid* grid = MakeTextGrid(frame, data, {Code, Last});
    int draws = 0;
    grid->SetCellRenderer(2, 1, new CountingRenderer(draws));
    frame->Show();
    RebuildAndShow(*grid);
    draws = 0;
    grid->GetGridWindow()->Refresh();
    grid->GetGridWindow()->Update();
    EXPECT_EQ(draws, 1);
    frame->Destroy();
    PumpEvents();
}
} // namespace customgridrepainttest
