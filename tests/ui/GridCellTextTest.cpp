// A cell's text drawn from the glyph tables looks as the drawing context's own
// DrawText draws it: compared pixel by pixel for codes, numbers, alignment
// and clipping, in the grid's fonts.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/grid.h>

#include "platform/gtk/CairoFill.h"
#include "platform/gtk/CellTextCache.h"
#include "platform/gtk/GlyphBatch.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/GridCellPainting.h"
#include "ui/core/CellTextFit.h"

namespace GridCellTextTest
{
const wxColour kBack(0, 32, 64);
const wxColour kText(255, 255, 0);

struct Case
{
    const char* text;
    int align;
    int width; // the cell's; narrower than the text: what fits of it
    int height;
};

const std::vector<Case> kCases{
    {"BBCA", wxALIGN_LEFT, 70, 20},
    {"TLKM", wxALIGN_CENTRE_HORIZONTAL, 70, 20},
    // Pairs most fonts kern.
    {"AVAT", wxALIGN_LEFT, 70, 20},
    {"WAVY Tom", wxALIGN_RIGHT, 90, 20},
    {"9,875", wxALIGN_RIGHT, 80, 20},
    // Digits and signs among letters are shaped as the letters' script.
    {"Rp 1,250.00 (BBCA)", wxALIGN_RIGHT, 140, 20},
    {"1,234,567.89", wxALIGN_RIGHT, 120, 20},
    {"-125", wxALIGN_RIGHT, 80, 20},
    {"(2.50%)", wxALIGN_RIGHT, 80, 20},
    {"-0.75%", wxALIGN_CENTRE_HORIZONTAL, 80, 20},
    {"0", wxALIGN_RIGHT, 40, 20},
    {"  padded  ", wxALIGN_LEFT, 120, 20},
    // Wider than the cell: its start and an ellipsis, a figure its mark;
    // lower than the text: cut.
    {"Company number 12 Tbk", wxALIGN_RIGHT, 60, 20},
    {"88,888,888", wxALIGN_RIGHT, 30, 10},
};

/// The cell drawn by the grid's painting with a text cache (`cache`), or
/// as the drawing context's own DrawText draws it (no cache).
wxImage Draw(wxGrid& grid, const wxFont& font, const Case& cell, CellTextCache* cache)
{
    const wxRect rect(3, 2, cell.width, cell.height);
    wxBitmap bitmap(rect.GetRight() + 4, rect.GetBottom() + 4, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    GridCellPainting::Fill(dc, rect, kBack, *wxTRANSPARENT_PEN);
    const wxRect inner = GridCellPainting::Inner(rect);
    if (cache != nullptr)
    {
        wxGridCellAttr* attr = new wxGridCellAttr(kText, kBack, font, cell.align, wxALIGN_CENTRE_VERTICAL);
        GridCellPainting::DrawText(grid, *attr, dc, inner, wxString::FromUTF8(cell.text), cache);
        attr->DecRef();
    }
    else
    {
        dc.SetFont(font);
        dc.SetTextForeground(kText);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        // A text too wide for its cell shows what fits of it (a figure its mark).
        const wxString whole = wxString::FromUTF8(cell.text);
        const wxString text = FitTextToRoom(whole, dc.GetTextExtent(whole).x, inner.width,
                                            [&](const wxString& part) { return dc.GetTextExtent(part).x; })
                                  .text;
        const wxSize extent = dc.GetTextExtent(text);
        int x = inner.x;
        if (extent.x <= inner.width && (cell.align & wxALIGN_RIGHT))
            x = inner.GetRight() + 1 - extent.x;
        else if (extent.x <= inner.width && (cell.align & wxALIGN_CENTRE_HORIZONTAL))
            x = inner.x + (inner.width - extent.x) / 2;
        const int y = inner.y + (inner.height - extent.y) / 2;
        wxDCClipper clip(dc, inner);
        dc.DrawText(text, x, y);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

/// Pixels in the text's colour family (its glyphs were drawn).
int Inked(const wxImage& image)
{
    int inked = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        if (p[i * 3] > 128 && p[i * 3 + 1] > 128 && p[i * 3 + 2] < 128)
            ++inked;
    return inked;
}

/// `font`, its bold face and a size five points larger.
std::array<wxFont, 3> WithBoldAndLarger(const wxFont& font)
{
    wxFont bold = font;
    bold.MakeBold();
    wxFont large = font;
    large.SetPointSize(large.GetPointSize() + 5);
    return {font, bold, large};
}

TEST(GridCellText, GlyphTablesDrawWhatTheContextsDrawTextDraws)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Cell texts");
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(1, 1);
    for (const wxFont& font : WithBoldAndLarger(grid->GetDefaultCellFont()))
    {
        CellTextCache cache;
        for (const Case& cell : kCases)
        {
            SCOPED_TRACE(std::string(cell.text) + " in " + font.GetNativeFontInfoDesc().utf8_string());
            // Twice through the cache: shaped characters, then known ones.
            const wxImage fast = Draw(*grid, font, cell, &cache);
            const wxImage again = Draw(*grid, font, cell, &cache);
            const wxImage reference = Draw(*grid, font, cell, nullptr);
            ASSERT_EQ(fast.GetSize(), reference.GetSize());
            EXPECT_GT(Inked(reference), 0);
            EXPECT_EQ(DifferentPixels(fast, reference, kAntiAliasingTolerance), 0);
            EXPECT_EQ(DifferentPixels(again, reference, kAntiAliasingTolerance), 0);

            // And it was the glyph tables that drew it, at the context's extent.
            wxBitmap bitmap(8, 8, 24);
            wxMemoryDC dc(bitmap);
            auto* cairo = static_cast<cairo_t*>(dc.GetGraphicsContext()->GetNativeContext());
            CellGlyphs glyphs;
            ASSERT_TRUE(cache.FindGlyphs(cairo, wxString::FromUTF8(cell.text), font, glyphs));
            dc.SetFont(font);
            EXPECT_EQ(glyphs.extent, dc.GetTextExtent(wxString::FromUTF8(cell.text)));
        }
    }

    // What the tables do not place is laid out, and draws alike too: text
    // beyond ASCII, a struck-through font; a ligature, where the font has one.
    wxFont struck = grid->GetDefaultCellFont();
    struck.SetStrikethrough(true);
    const Case beyond{"Rp 1.000 \xE2\x80\x93 2.000", wxALIGN_RIGHT, 120, 20};
    const Case office{"office fifty", wxALIGN_LEFT, 120, 20};
    CellTextCache cache;
    for (const auto& [font, cell, placed] :
         {std::tuple{grid->GetDefaultCellFont(), beyond, false}, std::tuple{struck, kCases[4], false},
          std::tuple{grid->GetDefaultCellFont(), office, true}})
    {
        SCOPED_TRACE(cell.text);
        const wxImage reference = Draw(*grid, font, cell, nullptr);
        EXPECT_GT(Inked(reference), 0);
        EXPECT_EQ(DifferentPixels(Draw(*grid, font, cell, &cache), reference, kAntiAliasingTolerance), 0);
        if (!placed)
        {
            wxBitmap bitmap(8, 8, 24);
            wxMemoryDC dc(bitmap);
            auto* cairo = static_cast<cairo_t*>(dc.GetGraphicsContext()->GetNativeContext());
            CellGlyphs glyphs;
            EXPECT_FALSE(cache.FindGlyphs(cairo, wxString::FromUTF8(cell.text), font, glyphs));
        }
    }
    frame->Destroy();
    PumpEvents();
}

/// A block of cells in two fonts and three text colours, drawn one by one or
/// with their texts (and fills) gathered into a batch: the same pixels. Among
/// them a text too wide for its cell (clipped, so drawn at once) and rows
/// drawn after the origin moved, which the batch leaves to be drawn at once
/// too. Each row is filled as a grid's paint fills it, from the right: one
/// fill for the row, cells of another colour filled over it, and a line
/// drawn at once over two cells.
TEST(GridCellText, TextsGatheredIntoABatchDrawWhatTextsDrawnOneByOneDraw)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Cell texts");
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(1, 1);
    const wxFont font = grid->GetDefaultCellFont();
    const wxFont bold = font.Bold();
    const wxColour colours[] = {kText, wxColour(0, 255, 0), wxColour(255, 64, 64)};
    constexpr int kRows = 6;
    constexpr int kColumns = 4;
    enum class Texts
    {
        OneByOne,
        Batched,
        BatchedWithFills,
        BatchNeverEnded,
    };
    const wxColour backs[] = {kBack, wxColour(0, 0, 120)};
    // `moved`: the origin moves after the batch opens, before any text (as
    // a grid's Render moves it), and moves back before the batch ends.
    const auto paint = [&](Texts texts, bool moved = false)
    {
        CellTextCache cache;
        wxBitmap bitmap(kColumns * 90, kRows * 20 + 10, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
            dc.Clear();
            std::optional<GlyphBatch> batch;
            if (texts == Texts::Batched || texts == Texts::BatchedWithFills)
                batch.emplace(dc, &cache, texts == Texts::BatchedWithFills);
            else if (texts == Texts::BatchNeverEnded)
                cache.BeginBatch(CairoContextOf(dc));
            if (moved)
                dc.SetDeviceOrigin(3, 5);
            for (int row = 0; row < kRows; ++row)
            {
                if (row == 4)
                    dc.SetDeviceOrigin(0, 10);
                for (int col = kColumns - 1; col >= 0; --col)
                {
                    const wxRect rect(col * 90, row * 20, 90, 20);
                    const bool own = (row + col) % 3 == 1;
                    if (own || col == kColumns - 1)
                    {
                        const wxRect fill = own ? rect : wxRect(0, rect.y, rect.GetRight() + 1, rect.height);
                        const wxColour& back = backs[own ? 1 : 0];
                        if (!cache.GatherFill(CairoContextOf(dc), fill, back))
                            GridCellPainting::Fill(dc, fill, back, *wxTRANSPARENT_PEN);
                    }
                    if (row == 2 && col == 1)
                    {
                        cache.FlushFills(CairoContextOf(dc));
                        dc.SetPen(*wxWHITE_PEN);
                        dc.DrawLine(rect.x - 1, rect.y + 1, rect.GetRight() + 2, rect.y + 1);
                    }
                    auto* attr =
                        new wxGridCellAttr(colours[(row + col) % 3], kBack, col == 1 ? bold : font,
                                           col == 0 ? wxALIGN_LEFT : wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL);
                    const Case& cell = kCases[static_cast<std::size_t>(row * kColumns + col) % kCases.size()];
                    const char* text = row == 1 && col == 2 ? "Company number 12 Tbk" : cell.text;
                    GridCellPainting::DrawText(*grid, *attr, dc, GridCellPainting::Inner(rect),
                                               wxString::FromUTF8(text), &cache);
                    attr->DecRef();
                }
            }
            if (moved)
                dc.SetDeviceOrigin(0, 0);
        }
        return bitmap.ConvertToImage();
    };
    const wxImage oneByOne = paint(Texts::OneByOne);
    EXPECT_EQ(DifferentPixels(paint(Texts::Batched), oneByOne), 0);
    EXPECT_EQ(DifferentPixels(paint(Texts::BatchedWithFills), oneByOne), 0);
    EXPECT_EQ(DifferentPixels(paint(Texts::Batched, true), paint(Texts::OneByOne, true)), 0);
    EXPECT_EQ(DifferentPixels(paint(Texts::BatchedWithFills, true), paint(Texts::OneByOne, true)), 0);
    // What is drawn at once, without the batch's end.
    const int inked = Inked(paint(Texts::BatchNeverEnded));
    EXPECT_GT(inked, 0) << "the clipped text and the moved rows";
    EXPECT_LT(inked, Inked(oneByOne)) << "the other texts wait for the batch's end";
    EXPECT_LT(Inked(paint(Texts::BatchNeverEnded, true)), Inked(paint(Texts::OneByOne, true)))
        << "under an origin moved before the first text, too";
    frame->Destroy();
    PumpEvents();
}

/// Fills gathered into a batch show as the same fills drawn one by one, in
/// order: merged or grouped by colour where that changes nothing, and kept
/// in order where fills of two colours overlap or a translucent one overlaps
/// itself.
TEST(GridCellText, FillsGatheredIntoABatchShowAsFillsDrawnOneByOne)
{
    const wxColour red(200, 0, 0);
    const wxColour blue(0, 0, 200);
    const wxColour glass(0, 255, 0, 96);
    struct Fill
    {
        wxRect rect;
        wxColour colour;
    };
    // Cells of a grid, 40x20, drawn last first as the grid draws them.
    const auto cell = [](int row, int col)
    {
        return wxRect(col * 40, row * 20, 40, 20);
    };
    const auto board = [&](auto&& colourOf)
    {
        std::vector<Fill> fills;
        for (int row = 4; row >= 0; --row)
            for (int col = 3; col >= 0; --col)
                fills.push_back({cell(row, col), colourOf(row, col)});
        return fills;
    };
    const struct
    {
        const char* name;
        std::vector<Fill> fills;
    } cases[] = {
        {"one colour", board([&](int, int) { return blue; })},
        {"colours and a translucent one interleaved, none overlapping",
         board([&](int row, int col)
               { return (row + col) % 3 == 0   ? red
                        : (row + col) % 3 == 1 ? blue
                                               : glass; })},
        {"rows' runs with cells of another colour over them",
         {{wxRect(0, 0, 160, 20), blue},
          {cell(0, 2), red},
          {wxRect(0, 20, 160, 20), blue},
          {cell(1, 1), red},
          {wxRect(0, 40, 120, 20), blue}}},
        {"translucent fills overlapping each other",
         {{wxRect(0, 0, 100, 40), glass}, {wxRect(50, 20, 100, 40), glass}, {cell(3, 0), glass}}},
        {"a negative width", {{wxRect(80, 0, -40, 20), red}, {cell(0, 2), red}, {cell(1, 1), blue}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto paint = [&](bool batched)
        {
            CellTextCache cache;
            wxBitmap bitmap(170, 110, 24);
            {
                wxMemoryDC dc(bitmap);
                dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
                dc.Clear();
                std::optional<GlyphBatch> batch;
                if (batched)
                    batch.emplace(dc, &cache, true);
                for (const Fill& fill : c.fills)
                {
                    const bool taken =
                        batched && cache.GatherFill(CairoContextOf(dc), fill.rect, fill.colour);
                    EXPECT_EQ(taken, batched) << "the batch takes every fill";
                    if (!taken)
                        GridCellPainting::Fill(dc, fill.rect, fill.colour, *wxTRANSPARENT_PEN);
                }
            }
            return bitmap.ConvertToImage();
        };
        EXPECT_EQ(DifferentPixels(paint(true), paint(false)), 0);
    }
}

/// A label drawn by the grid's painting with `cache`, or by the grid's own
/// DrawTextRectangle (no cache), on a label box.
wxImage DrawLabel(wxGrid& grid, const wxFont& font, const wxString& text, const wxRect& rect, int horizontal,
                  int vertical, CellTextCache* cache)
{
    wxBitmap bitmap(rect.GetRight() + 6, rect.GetBottom() + 6, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    GridCellPainting::Fill(dc, rect, kBack, *wxTRANSPARENT_PEN);
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (cache != nullptr)
    {
        GridCellPainting::DrawLabelText(grid, dc, text, rect, horizontal, vertical, kText, cache);
    }
    else
    {
        dc.SetTextForeground(kText);
        // A one-line label too wide for its box shows its start and an
        // ellipsis, left-aligned; the grid's own drawing draws that text.
        const bool placed =
            text.find('\n') == wxString::npos &&
            (horizontal == wxALIGN_LEFT || horizontal == wxALIGN_RIGHT || horizontal == wxALIGN_CENTRE) &&
            (vertical == wxALIGN_TOP || vertical == wxALIGN_BOTTOM || vertical == wxALIGN_CENTRE);
        const int width = dc.GetTextExtent(text).x;
        if (placed && !text.empty() && width > rect.width - 2)
        {
            const wxString shown =
                FitTextToRoom(text, width, rect.width - 2,
                              [&](const wxString& part) { return dc.GetTextExtent(part).x; })
                    .text;
            grid.DrawTextRectangle(dc, shown, rect, wxALIGN_LEFT, vertical, wxHORIZONTAL);
        }
        else
        {
            grid.DrawTextRectangle(dc, text, rect, horizontal, vertical, wxHORIZONTAL);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST(GridCellText, NumbersAndCodesLearntAheadArePlacedWithoutShapingAsBefore)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Cell texts");
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(1, 1);
    const wxFont font = grid->GetDefaultCellFont();
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    auto* cairo = static_cast<cairo_t*>(dc.GetGraphicsContext()->GetNativeContext());

    CellTextCache ahead;
    EXPECT_FALSE(ahead.LearnAhead(1000)) << "no font drawn yet: nothing to learn";
    CellGlyphs glyphs;
    ASSERT_TRUE(ahead.FindGlyphs(cairo, "0", font, glyphs));
    int rounds = 0;
    while (ahead.LearnAhead(24))
        ++rounds;
    EXPECT_GT(rounds, 10) << "a few at a time";
    const std::size_t learnt = ahead.Shapings();

    CellTextCache fresh;
    for (const char* text : {"1,234,567.89", "-0.25%", "BBCA", "GOTO.RG", "X1Z9-"})
    {
        SCOPED_TRACE(text);
        CellGlyphs placed;
        CellGlyphs reference;
        ASSERT_TRUE(ahead.FindGlyphs(cairo, text, font, placed));
        ASSERT_TRUE(fresh.FindGlyphs(cairo, text, font, reference));
        ASSERT_EQ(placed.count, reference.count);
        EXPECT_EQ(placed.extent, reference.extent);
        for (int i = 0; i < placed.count; ++i)
        {
            EXPECT_EQ(placed.index[i], reference.index[i]);
            EXPECT_EQ(placed.x[i], reference.x[i]);
            EXPECT_EQ(placed.y[i], reference.y[i]);
        }
    }
    EXPECT_EQ(ahead.Shapings(), learnt) << "placed from what was learnt ahead";
    EXPECT_GT(fresh.Shapings(), 0u);
    frame->Destroy();
    PumpEvents();
}

TEST(GridCellText, LabelsDrawWhatTheGridsOwnDrawingDraws)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Label texts");
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(1, 1);
    const char* const texts[] = {
        "Time",       "Trd Num", "(%)", "+/-", "Company number 12 Tbk", "Rp 1.000 \xE2\x80\x93 2.000",
        "Two\nlines", ""};
    const int horizontals[] = {wxALIGN_LEFT, wxALIGN_CENTRE, wxALIGN_RIGHT, wxALIGN_CENTRE_HORIZONTAL};
    const int verticals[] = {wxALIGN_TOP, wxALIGN_CENTRE, wxALIGN_BOTTOM, wxALIGN_CENTRE_VERTICAL};
    // A column label's box, and one narrower and lower than most texts.
    const wxRect boxes[] = {wxRect(2, 3, 64, 22), wxRect(1, 1, 37, 11)};
    for (const wxFont& font : WithBoldAndLarger(grid->GetLabelFont()))
    {
        CellTextCache cache;
        for (const char* text : texts)
            for (const int horizontal : horizontals)
                for (const int vertical : verticals)
                    for (const wxRect& box : boxes)
                    {
                        SCOPED_TRACE(std::string(text) + " at " + std::to_string(horizontal) + "/" +
                                     std::to_string(vertical) + " in " + std::to_string(box.width) + " in " +
                                     font.GetNativeFontInfoDesc().utf8_string());
                        const wxString label = wxString::FromUTF8(text);
                        const wxImage reference =
                            DrawLabel(*grid, font, label, box, horizontal, vertical, nullptr);
                        // Twice through the cache: shaped, then kept.
                        EXPECT_EQ(
                            DifferentPixels(DrawLabel(*grid, font, label, box, horizontal, vertical, &cache),
                                            reference),
                            0);
                        EXPECT_EQ(
                            DifferentPixels(DrawLabel(*grid, font, label, box, horizontal, vertical, &cache),
                                            reference),
                            0);
                    }
    }
    frame->Destroy();
    PumpEvents();
}
} // namespace GridCellTextTest
