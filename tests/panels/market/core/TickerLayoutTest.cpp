// The ticker's logic without a display: which rows its strips take from the
// engine's tables, where texts and triangles go with a fixed-width measurer,
// and how the strips scroll, wrap and are dragged.
#include <atomic>
#include <locale>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "panels/market/core/TickerLayout.h"
#include "panels/market/core/TickerScroll.h"
#include "panels/market/core/TickerSnapshot.h"
#include "tables/DataTable.h"
#include "tests/panels/market/core/TickerTestData.h"
#include "tests/support/CommaLocale.h"

namespace ticker_layout_test
{

/// Every character is 7 pixels wide in the small font, 20 in the big one.
class FixedMeasurer : public TickerTextMeasurer
{
public:
    int TextWidth(const std::string& text, TickerFont font) const override
    {
        return static_cast<int>(text.size()) * (font == TickerFont::Small ? 7 : 20);
    }
};

std::string Same(const std::string& text)
{
    return text;
}

void PutIndex(DataTable& table, const std::string& code, double previous, double close, double change,
              int closeColour = -1)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(code);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(IndexColumn::Code, code);
    }
    row->SetDouble(IndexColumn::Previous, previous);
    row->SetDouble(IndexColumn::Close, close);
    row->SetDouble(IndexColumn::Change, change);
    if (closeColour != -1)
        row->SetTextColour(IndexColumn::Close, closeColour);
    table.CommitRow();
}

using ticker_test_data::FindText;
using ticker_test_data::PutRate;

std::vector<std::string> Codes(const auto& items)
{
    std::vector<std::string> codes;
    for (const auto& item : items)
        codes.push_back(item.Code);
    return codes;
}

TEST(TickerSnapshot, TakesListedCodesInTableOrderAndCopiesOnlyChangedTables)
{
    MarketData market;
    DataTable& indices = market.GetIndexTable().Table;
    DataTable& world = market.GetWorldIndexTable().Table;
    DataTable& rates = market.GetCurrencyTable().Table;
    PutIndex(indices, "COMPOSITE", 7000, 7100, 100, 0x00FF00);
    PutIndex(indices, "LQ45", 900, 890, -10);
    // Codes outside the nine, whatever their region, and one in lower case.
    for (const char* code : {"GDAXI", "FTSE", "N225", "n225", "DJIA", "NASDAQ", "DJ.FUT"})
        PutIndex(world, code, 100, 101, 1);
    for (const char* code : {"SGDIDR", "AUDIDR", "USDIDR", "EURUSD", "USD", "JPYIDR"})
        PutRate(rates, code, 1000);

    TickerSnapshot::Seen seen;
    const std::atomic<bool> open{false};
    const TickerSnapshot first = TickerSnapshot::Read(indices, world, rates, seen, open);
    ASSERT_TRUE(first.HasIndices);
    ASSERT_TRUE(first.HasWorldAndRates);
    EXPECT_EQ(Codes(first.Indices), (std::vector<std::string>{"COMPOSITE", "LQ45"}));
    EXPECT_EQ(first.Indices[0].CloseColour, 0x00FF00);
    EXPECT_EQ(Codes(first.WorldIndices), (std::vector<std::string>{"GDAXI", "N225", "DJIA", "DJ.FUT"}));
    EXPECT_EQ(Codes(first.Rates), (std::vector<std::string>{"SGDIDR", "USDIDR", "JPYIDR"}));
    EXPECT_TRUE(first.Composite.Present);
    EXPECT_EQ(first.Composite.Close, 7100);
    EXPECT_FALSE(first.Issi.Present);

    // Nothing changed: nothing is copied.
    const TickerSnapshot quiet = TickerSnapshot::Read(indices, world, rates, seen, open);
    EXPECT_FALSE(quiet.HasIndices);
    EXPECT_FALSE(quiet.HasWorldAndRates);

    // A rate alone changes the upper strip only.
    PutRate(rates, "CNYIDR", 2250);
    const TickerSnapshot rate = TickerSnapshot::Read(indices, world, rates, seen, open);
    EXPECT_FALSE(rate.HasIndices);
    ASSERT_TRUE(rate.HasWorldAndRates);
    EXPECT_EQ(Codes(rate.Rates), (std::vector<std::string>{"SGDIDR", "USDIDR", "JPYIDR", "CNYIDR"}));

    // A cleared table starts its version again from 0, yet its picture must
    // not stay: emptied and refilled with fewer commits, it is copied again.
    indices.Clear();
    PutIndex(indices, "ISSI", 200, 201, 1);
    const TickerSnapshot refilled = TickerSnapshot::Read(indices, world, rates, seen, open);
    ASSERT_TRUE(refilled.HasIndices);
    EXPECT_EQ(Codes(refilled.Indices), (std::vector<std::string>{"ISSI"}));
    EXPECT_FALSE(refilled.Composite.Present);
    EXPECT_TRUE(refilled.Issi.Present);

    // A closing ticker copies nothing.
    PutIndex(indices, "LQ45", 900, 905, 5);
    const std::atomic<bool> closing{true};
    EXPECT_FALSE(TickerSnapshot::Read(indices, world, rates, seen, closing).HasIndices);
}

TEST(TickerLayout, LowerStripAdvancesAndTriangles)
{
    const FixedMeasurer measurer;
    const TickerLayout layout(measurer, CommaLocale(), Same);
    // "AB" 14 + 3; "1,234.500" 63; up: 10 + "12.000" 42 + 5.
    // "CD" 14 + 3; "5.000" 35; zero change: 5.
    // "EF" 14 + 3; "7.250" 35; down: 10 + "-0.500" 42 + 5.
    const TickerPicture picture =
        layout.LowerStrip({{"AB", 1234.5, 0x0000FF, 12}, {"CD", 5, -1, 0}, {"EF", 7.25, 0x00FFFF, -0.5}});

    const int ab = 0, abClose = 17, abChange = abClose + 63 + 10;
    const int cd = abChange + 42 + 5, cdClose = cd + 17;
    const int ef = cdClose + 35 + 5, efClose = ef + 17, efChange = efClose + 35 + 10;
    EXPECT_EQ(picture.ContentWidth, efChange + 42 + 5);

    ASSERT_EQ(picture.Texts.size(), 8u);
    const auto expectText =
        [&](size_t i, const std::string& text, TickerRect rect, TickerText::Align align, int colour)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(picture.Texts[i].Text, text);
        EXPECT_EQ(picture.Texts[i].Rect, rect);
        EXPECT_EQ(picture.Texts[i].Alignment, align);
        EXPECT_EQ(picture.Texts[i].Colour, colour);
        EXPECT_EQ(picture.Texts[i].Font, TickerFont::Small);
    };
    using A = TickerText::Align;
    expectText(0, "AB", {ab, 0, 0, 0}, A::At, TickerLayout::White);
    expectText(1, "1,234.500", {abClose, 0, 64, 22}, A::Right, 0x0000FF);
    expectText(2, "12.000", {abChange, 0, 43, 21}, A::Right, TickerLayout::Green);
    expectText(3, "CD", {cd, 0, 0, 0}, A::At, TickerLayout::White);
    // No colour stored: white.
    expectText(4, "5.000", {cdClose, 0, 36, 22}, A::Right, TickerLayout::White);
    expectText(6, "7.250", {efClose, 0, 36, 22}, A::Right, 0x00FFFF);
    expectText(7, "-0.500", {efChange, 0, 43, 21}, A::Right, TickerLayout::Red);

    // Up points up, down points down, both 2 pixels lower than in the upper strip.
    ASSERT_EQ(picture.Triangles.size(), 2u);
    const TickerTriangle& up = picture.Triangles[0];
    const int upX = abClose + 63;
    EXPECT_EQ((std::vector<int>(up.X, up.X + 3)), (std::vector<int>{upX + 5, upX + 10, upX}));
    EXPECT_EQ((std::vector<int>(up.Y, up.Y + 3)), (std::vector<int>{2, 7, 7}));
    EXPECT_EQ(up.Colour, TickerLayout::Green);
    const TickerTriangle& down = picture.Triangles[1];
    const int downX = efClose + 35;
    EXPECT_EQ((std::vector<int>(down.X, down.X + 3)), (std::vector<int>{downX, downX + 10, downX + 5}));
    EXPECT_EQ((std::vector<int>(down.Y, down.Y + 3)), (std::vector<int>{2, 2, 7}));
    EXPECT_EQ(down.Colour, TickerLayout::Red);
}

TEST(TickerLayout, UpperStripWorldIndicesThenRates)
{
    const FixedMeasurer measurer;
    const TickerLayout layout(measurer, CommaLocale(), Same);
    // "HSI" 21 + 3; "100.000" 49 against previous 101: red; down 10 + "-1.000" 42 + 5.
    // "STI" 21 + 3; "50.000" 42 equal to previous: yellow; zero change 5.
    // "USDIDR" 42 at x, "16,125" 42 at x + 45 in yellow; advance 42 + 42 + 8.
    const TickerPicture picture =
        layout.UpperStrip({{"HSI", 101, 100, -1}, {"STI", 50, 50, 0}}, {{"USDIDR", 16125.4}});
    const int sti = 24 + 49 + 10 + 42 + 5;
    const int usd = sti + 24 + 42 + 5;
    EXPECT_EQ(picture.ContentWidth, usd + 42 + 42 + 8);
    ASSERT_EQ(picture.Texts.size(), 7u);
    EXPECT_EQ(picture.Texts[1].Colour, TickerLayout::Red);
    EXPECT_EQ(picture.Texts[4].Colour, TickerLayout::Yellow);
    EXPECT_EQ(picture.Texts[5].Text, "USDIDR");
    EXPECT_EQ(picture.Texts[5].Rect, (TickerRect{usd, 0, 0, 0}));
    EXPECT_EQ(picture.Texts[6].Text, "16,125");
    EXPECT_EQ(picture.Texts[6].Rect, (TickerRect{usd + 45, 0, 43, 22}));
    EXPECT_EQ(picture.Texts[6].Colour, TickerLayout::Yellow);
    // Upper-strip triangles are not shifted down.
    ASSERT_EQ(picture.Triangles.size(), 1u);
    EXPECT_EQ((std::vector<int>(picture.Triangles[0].Y, picture.Triangles[0].Y + 3)),
              (std::vector<int>{0, 0, 5}));
}

TEST(TickerLayout, LeftBoxForRegularAndSyariahUsers)
{
    const FixedMeasurer measurer;
    const TickerLayout layout(measurer, CommaLocale(),
                              [](const std::string& text) { return "<" + text + ">"; });
    TickerIndexFigures composite;
    composite.Present = true;
    composite.Previous = 7000;
    composite.Close = 7100.5;
    composite.Change = 100.5;
    composite.ChangePercent = 1.4357;
    composite.Value = 1234567890;
    composite.Volume = 9876543;
    composite.Frequency = 4321;
    composite.High = 7150;
    composite.Low = 6990;
    composite.ChangeColour = TickerLayout::Green;
    composite.HighColour = TickerLayout::Green;
    TickerIndexFigures issi;
    issi.Present = true;
    issi.Previous = 210;
    issi.Close = 209;

    const TickerPicture regular = layout.LeftBox(composite, issi, false);
    // The brackets the translation adds widen the change to 133 and the
    // volume's label to 42: the change starts after its label and ends 32
    // past its rectangle, the volume 2 past its own, and the columns to their
    // right and the box's end move over by that much.
    EXPECT_EQ(regular.ContentWidth, 550 + 34);
    const TickerText* big = FindText(regular, "7,100.500");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Font, TickerFont::Big);
    EXPECT_EQ(big->Rect, (TickerRect{0, 0, 181, 41}));
    EXPECT_EQ(big->Colour, TickerLayout::Green);
    EXPECT_EQ(FindText(regular, "IHSG:"), nullptr);

    // Val(M): the value in millions with 2 decimals.
    const TickerText* value = FindText(regular, "1,234.57");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Rect, (TickerRect{230, 0, 96, 22}));
    EXPECT_EQ(value->Colour, TickerLayout::Violet);
    const TickerText* change = FindText(regular, "100.500< (>1.44<%)>");
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->Colour, TickerLayout::Green);
    EXPECT_EQ(change->Rect, (TickerRect{180 + 42 + 3, 20, 133, 22}));
    ASSERT_NE(FindText(regular, "9,876,543"), nullptr);
    EXPECT_EQ(FindText(regular, "4,321")->Colour, TickerLayout::Blue);
    // The low cell has no colour: white.
    EXPECT_EQ(FindText(regular, "6,990.000")->Colour, TickerLayout::White);
    for (const auto& [label, x, y] : std::vector<std::tuple<std::string, int, int>>{{"<Val(M):>", 180, 0},
                                                                                    {"<Chg:>", 180, 20},
                                                                                    {"<Vol:>", 330 + 32, 0},
                                                                                    {"<Fr:>", 330 + 32, 20},
                                                                                    {"<Hi:>", 440 + 34, 0},
                                                                                    {"<Lo:>", 440 + 34, 20}})
    {
        const TickerText* text = FindText(regular, label);
        ASSERT_NE(text, nullptr) << label;
        EXPECT_EQ(text->Rect, (TickerRect{x, y, 0, 0})) << label;
    }

    const TickerPicture syariah = layout.LeftBox(composite, issi, true);
    EXPECT_EQ(FindText(syariah, "7,100.500")->Font, TickerFont::Small);
    EXPECT_EQ(FindText(syariah, "7,100.500")->Rect, (TickerRect{60, 0, 101, 21}));
    ASSERT_NE(FindText(syariah, "IHSG:"), nullptr);
    ASSERT_NE(FindText(syariah, "ISSI:"), nullptr);
    EXPECT_EQ(FindText(syariah, "ISSI:")->Rect, (TickerRect{0, 20, 61, 21}));
    EXPECT_EQ(FindText(syariah, "209.000")->Colour, TickerLayout::Red);

    // Without ISSI the second line is left out; without a composite only
    // the statistics remain, as zeros in white.
    issi.Present = false;
    EXPECT_EQ(FindText(layout.LeftBox(composite, issi, true), "ISSI:"), nullptr);
    const TickerPicture none = layout.LeftBox(TickerIndexFigures(), issi, true);
    EXPECT_EQ(FindText(none, "IHSG:"), nullptr);
    EXPECT_EQ(FindText(none, "0.00")->Colour, TickerLayout::Violet);
    EXPECT_EQ(FindText(none, "0.000< (>0.00<%)>")->Colour, TickerLayout::White);
    // The zeros' change, 119 wide with the brackets, ends 18 past its rectangle.
    EXPECT_EQ(none.ContentWidth, 550 + 18);
}

TEST(TickerLayout, AFigureWiderThanItsRectangleStartsAfterItsLabelAndMovesTheNextColumnsOver)
{
    const FixedMeasurer measurer;
    const TickerLayout layout(measurer, CommaLocale(), Same);
    // "Chg:" at 180 is 28 wide; its figure goes right-aligned in (230, 20, 96, 22).
    struct Case
    {
        double change, percent;
        std::string text;
        TickerRect rect;
        /// How far the Vol/Fr and Hi/Lo columns and the box's end move.
        int shift;
    };
    const std::vector<Case> cases = {
        // 98 wide: its left edge at 228 stays clear of the label.
        {12.5, 0.18, "12.500 (0.18%)", {230, 20, 96, 22}, 0},
        // 119 wide: right-aligned it would start at 207, over the label's end
        // at 208; it starts at 211 and ends at 330, 4 past its rectangle.
        {-109.875, -1.55, "-109.875 (-1.55%)", {211, 20, 119, 22}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TickerIndexFigures composite;
        composite.Present = true;
        composite.Change = c.change;
        composite.ChangePercent = c.percent;
        composite.Low = 6990;
        const TickerPicture picture = layout.LeftBox(composite, TickerIndexFigures(), false);
        const TickerText* text = FindText(picture, c.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Rect, c.rect);
        EXPECT_GT(text->Rect.X + text->Rect.Width - text->Width, FindText(picture, "Chg:")->Rect.X + 28);
        EXPECT_EQ(FindText(picture, "Fr:")->Rect, (TickerRect{330 + c.shift, 20, 0, 0}));
        EXPECT_EQ(FindText(picture, "Lo:")->Rect, (TickerRect{440 + c.shift, 20, 0, 0}));
        EXPECT_EQ(FindText(picture, "6,990.000")->Rect, (TickerRect{470 + c.shift, 20, 76, 22}));
        EXPECT_EQ(picture.ContentWidth, 550 + c.shift);
    }
}

// The composite in the Indonesian format ("7.078,190") is wider than the
// rectangle its close was drawn in: right-aligned it lost its first digit
// at the box's left edge. It starts at the edge instead, and the statistics
// move over; a syariah user's lines keep clear of their labels the same way.
TEST(TickerLayout, ACloseWiderThanItsRectangleStartsWholeAndMovesTheStatisticsOver)
{
    const FixedMeasurer measurer;
    const TickerLayout layout(measurer, CommaLocale(), Same);
    struct Case
    {
        double close;
        bool syariah;
        std::string text;
        TickerRect rect;
        int shift;
    };
    const std::vector<Case> cases = {
        // 9 big characters, 180 wide: right-aligned in its 181 as before.
        {7078.19, false, "7,078.190", {0, 0, 181, 41}, 0},
        // 10, 200 wide: from the edge, 19 past its rectangle.
        {17078.19, false, "17,078.190", {0, 0, 200, 41}, 19},
        // "IHSG:" and its gap end at 38: 17 small characters (119) fit right-aligned
        // in (60, 0, 101, 21); 21 (147) start after the label, 24 past the rectangle.
        {1234567.5, true, "1,234,567.500", {60, 0, 101, 21}, 0},
        {1234567890.25, true, "1,234,567,890.250", {60, 0, 101, 21}, 0},
        {1234567890123.25, true, "1,234,567,890,123.250", {38, 0, 147, 21}, 24},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TickerIndexFigures composite;
        composite.Present = true;
        composite.Close = c.close;
        composite.Low = 6990;
        const TickerPicture picture = layout.LeftBox(composite, TickerIndexFigures(), c.syariah);
        const TickerText* text = FindText(picture, c.text);
        ASSERT_NE(text, nullptr);
        // Where it is drawn: the rectangle's right edge less its width.
        const int left = text->Rect.X + text->Rect.Width - text->Width;
        EXPECT_GE(left, c.syariah ? 38 : 0) << "whole, clear of its label";
        EXPECT_EQ(picture.ContentWidth, 550 + c.shift);
        EXPECT_EQ(FindText(picture, "6,990.000")->Rect, (TickerRect{470 + c.shift, 20, 76, 22}));
        EXPECT_EQ(text->Rect, c.rect);
        // As the box always was: the close's rectangle ends a pixel past the statistics' start.
        EXPECT_GE(FindText(picture, "Val(M):")->Rect.X, left + text->Width - 1)
            << "the statistics start after it";
    }
}

TEST(TickerScroll, TicksWrapAndDragsBothWays)
{
    TickerScroll scroll;
    // Empty strips do not move.
    scroll.Tick();
    EXPECT_EQ(scroll.GetUpperOffset(), 0);
    EXPECT_EQ(scroll.GetLowerOffset(), 0);

    scroll.SetUpperWidth(10);
    scroll.SetLowerWidth(5);
    scroll.Tick();
    scroll.Tick();
    EXPECT_EQ(scroll.GetUpperOffset(), 8);
    EXPECT_EQ(scroll.GetLowerOffset(), 4);
    // 12 and 6 reach the content widths: both start over.
    scroll.Tick();
    EXPECT_EQ(scroll.GetUpperOffset(), 0);
    EXPECT_EQ(scroll.GetLowerOffset(), 0);

    // Dragging left moves both rows by the distance.
    scroll.Drag(3);
    EXPECT_EQ(scroll.GetUpperOffset(), 3);
    EXPECT_EQ(scroll.GetLowerOffset(), 3);
    // Right past the beginning: to the end.
    scroll.Drag(-4);
    EXPECT_EQ(scroll.GetUpperOffset(), 10);
    EXPECT_EQ(scroll.GetLowerOffset(), 5);
    // Left past the end: to the beginning.
    scroll.Drag(1);
    EXPECT_EQ(scroll.GetUpperOffset(), 0);
    EXPECT_EQ(scroll.GetLowerOffset(), 0);

    // A narrower content brings an offset past it back to 0.
    scroll.Drag(8);
    scroll.SetUpperWidth(6);
    EXPECT_EQ(scroll.GetUpperOffset(), 0);
}

TEST(TickerScroll, CopiesWithAndWithoutWrap)
{
    using Copy = TickerScroll::Copy;
    struct Case
    {
        int offset, content, visible;
        std::vector<Copy> copies;
    };
    const Case cases[] = {
        // O + V < C: the rest of the content fills the view.
        {100, 1000, 500, {{100, 500, 0}}},
        // O + V >= C: the beginning follows the end, at C - O.
        {700, 1000, 500, {{700, 500, 0}, {0, 700, 300}}},
        {500, 1000, 500, {{500, 500, 0}, {0, 500, 500}}},
        // Content narrower than the view at offset 0: one copy.
        {0, 300, 500, {{0, 500, 0}}},
        {0, 0, 500, {}},
        {10, 300, 0, {}},
        // Source columns stay inside the 10,000-pixel image.
        {9800, 10000, 500, {{9800, 200, 0}, {0, 9800, 200}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(TickerScroll::Copies(c.offset, c.content, c.visible, 10000), c.copies);
    }
}

} // namespace ticker_layout_test
