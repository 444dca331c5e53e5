#include "panels/market/core/TickerLayout.h"

#include <algorithm>
#include <utility>

#include "ui/core/NumberText.h"

namespace
{
constexpr int StripTextHeight = 22;
constexpr int ChangeTextHeight = 21;
/// The lower strip's triangles sit this much lower than the upper strip's.
constexpr int LowerTriangleDrop = 2;
/// The least room between a statistic's label and its figure.
constexpr int LabelGap = 3;
} // namespace

TickerLayout::TickerLayout(const TickerTextMeasurer& measurer, const std::locale& locale, Translate translate)
    : m_Measurer(measurer), m_Locale(locale), m_Translate(std::move(translate))
{
}

int TickerLayout::AgainstPrevious(double close, double previous)
{
    if (close > previous)
        return Green;
    if (close < previous)
        return Red;
    return Yellow;
}

std::string TickerLayout::Number(int decimals, double value) const
{
    return FormatNumber(m_Locale, decimals, value);
}

int TickerLayout::AddFitted(TickerPicture& picture, std::string text, int x, int height, int colour) const
{
    const int width = m_Measurer.TextWidth(text, TickerFont::Small);
    picture.Texts.push_back({std::move(text),
                             {x, 0, width + 1, height},
                             TickerText::Align::Right,
                             colour,
                             TickerFont::Small,
                             width});
    return width;
}

int TickerLayout::AddChange(TickerPicture& picture, int x, double change, int triangleDrop) const
{
    if (change == 0.0)
        return x + 5;
    const bool up = change > 0.0;
    const int colour = up ? Green : Red;
    // Up: the point at the top; down: the point at the bottom.
    TickerTriangle triangle = up ? TickerTriangle{{x + 5, x + 10, x}, {0, 5, 5}, colour}
                                 : TickerTriangle{{x, x + 10, x + 5}, {0, 0, 5}, colour};
    for (int& y : triangle.Y)
        y += triangleDrop;
    picture.Triangles.push_back(triangle);

    const int width = AddFitted(picture, Number(3, change), x + 10, ChangeTextHeight, colour);
    return x + 10 + width + 5;
}

TickerPicture TickerLayout::LowerStrip(const std::vector<TickerIndexItem>& indices) const
{
    TickerPicture picture;
    int x = 0;
    for (const TickerIndexItem& item : indices)
    {
        picture.Texts.push_back({item.Code, {x, 0, 0, 0}, TickerText::Align::At, White, TickerFont::Small});
        x += m_Measurer.TextWidth(item.Code, TickerFont::Small) + 3;

        x += AddFitted(picture, Number(3, item.Close), x, StripTextHeight, CellColour(item.CloseColour));

        x = AddChange(picture, x, item.Change, LowerTriangleDrop);
    }
    picture.ContentWidth = x;
    return picture;
}

TickerPicture TickerLayout::UpperStrip(const std::vector<TickerWorldItem>& worldIndices,
                                       const std::vector<TickerRateItem>& rates) const
{
    TickerPicture picture;
    int x = 0;
    for (const TickerWorldItem& item : worldIndices)
    {
        picture.Texts.push_back({item.Code, {x, 0, 0, 0}, TickerText::Align::At, White, TickerFont::Small});
        x += m_Measurer.TextWidth(item.Code, TickerFont::Small) + 3;

        x += AddFitted(picture, Number(3, item.Close), x, StripTextHeight,
                       AgainstPrevious(item.Close, item.Previous));

        x = AddChange(picture, x, item.Change, 0);
    }
    for (const TickerRateItem& item : rates)
    {
        const int codeWidth = m_Measurer.TextWidth(item.Code, TickerFont::Small);
        picture.Texts.push_back({item.Code, {x, 0, 0, 0}, TickerText::Align::At, White, TickerFont::Small});
        const int valueWidth =
            AddFitted(picture, Number(0, item.LastIdr), x + codeWidth + 3, StripTextHeight, Yellow);
        x += codeWidth + valueWidth + 8;
    }
    picture.ContentWidth = x;
    return picture;
}

TickerPicture TickerLayout::LeftBox(const TickerIndexFigures& composite, const TickerIndexFigures& issi,
                                    bool syariahUser) const
{
    TickerPicture picture;
    const auto add = [&picture](std::string text, TickerRect rect, TickerText::Align align)
    {
        picture.Texts.push_back({std::move(text), rect, align, White, TickerFont::Small});
    };
    // Adds a figure right-aligned in `rect`; one wider than that starts
    // where it is whole (`earliest`: the box's left edge, or just after its
    // label) and returns how far it reaches past the rectangle, for what
    // stands to its right to move over: a leading digit lost at an edge or
    // under a label reads a thousand less.
    const auto figure = [&](std::string text, TickerRect rect, int earliest, int colour, TickerFont font)
    {
        const int width = m_Measurer.TextWidth(text, font);
        const int right = rect.X + rect.Width;
        int overflow = 0;
        if (right - width < earliest)
        {
            rect = {earliest, rect.Y, width, rect.Height};
            overflow = earliest + width - right;
        }
        picture.Texts.push_back({std::move(text), rect, TickerText::Align::Right, colour, font, width});
        return overflow;
    };

    // The composite's close: in the Indonesian format wider than its rectangle.
    int shift = 0;
    if (composite.Present)
    {
        const int closeColour = AgainstPrevious(composite.Close, composite.Previous);
        if (syariahUser)
        {
            const auto line = [&](const char* label, const TickerIndexFigures& figures, int y, int colour)
            {
                add(label, {0, y, 61, 21}, TickerText::Align::Left);
                shift = std::max(shift, figure(Number(3, figures.Close), {60, y, 101, 21},
                                               m_Measurer.TextWidth(label, TickerFont::Small) + LabelGap,
                                               colour, TickerFont::Small));
            };
            line("IHSG:", composite, 0, closeColour);
            if (issi.Present)
                line("ISSI:", issi, 20, AgainstPrevious(issi.Close, issi.Previous));
        }
        else
        {
            shift = figure(Number(3, composite.Close), {0, 0, 181, 41}, 0, closeColour, TickerFont::Big);
        }
    }

    // The statistics stand in three columns of two, each figure right-aligned
    // in its rectangle. A figure wider than its rectangle (a falling index's
    // change carries two minus signs) starts after its label instead of over
    // it, and the columns to its right move over by what it needs more.
    struct Statistic
    {
        const char* label;
        std::string value;
        int y;
        int height;
        int colour;
    };
    struct Column
    {
        int labelX;
        int valueX;
        int valueWidth;
        Statistic rows[2];
    };
    std::string change = Number(3, composite.Change);
    change += m_Translate(" (");
    change += Number(2, composite.ChangePercent);
    change += m_Translate("%)");
    // A missing composite row shows its statistics as zeros in white.
    Column columns[] = {
        {180,
         230,
         96,
         {{"Val(M):", Number(2, composite.Value / 1000000.0), 0, 22, Violet},
          {"Chg:", std::move(change), 20, 22, CellColour(composite.ChangeColour)}}},
        {330,
         360,
         76,
         {{"Vol:", Number(0, composite.Volume), 0, 22, White},
          {"Fr:", Number(0, composite.Frequency), 20, 22, Blue}}},
        {440,
         470,
         76,
         {{"Hi:", Number(3, composite.High), 0, 21, CellColour(composite.HighColour)},
          {"Lo:", Number(3, composite.Low), 20, 22, CellColour(composite.LowColour)}}},
    };
    for (Column& column : columns)
    {
        const int labelX = column.labelX + shift;
        const int valueRight = column.valueX + shift + column.valueWidth;
        int overflow = 0;
        for (Statistic& row : column.rows)
        {
            std::string label = m_Translate(row.label);
            const int earliest = labelX + m_Measurer.TextWidth(label, TickerFont::Small) + LabelGap;
            add(std::move(label), {labelX, row.y, 0, 0}, TickerText::Align::At);
            overflow = std::max(overflow,
                                figure(std::move(row.value),
                                       {valueRight - column.valueWidth, row.y, column.valueWidth, row.height},
                                       earliest, row.colour, TickerFont::Small));
        }
        shift += overflow;
    }

    picture.ContentWidth = LeftWidth + shift;
    return picture;
}
