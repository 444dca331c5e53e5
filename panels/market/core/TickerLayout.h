#pragma once

#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "panels/market/core/TickerSnapshot.h"

/// The ticker's two fonts: 10-point bold for the strips and the statistics,
/// 26-point bold for the composite's close.
enum class TickerFont
{
    Small,
    Big,
};

/// Widths of texts in the ticker's fonts, in pixels. The window measures
/// with its memory DC on the GUI thread; tests give fixed widths.
class TickerTextMeasurer
{
public:
    virtual ~TickerTextMeasurer() = default;
    virtual int TextWidth(const std::string& text, TickerFont font) const = 0;
};

/// A rectangle in image pixels.
struct TickerRect
{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TickerRect&) const = default;
};

/// One text of a picture. `At` draws it with its top-left corner at the
/// rectangle's corner; `Left` and `Right` align it in the rectangle, at its top.
struct TickerText
{
    enum class Align
    {
        At,
        Left,
        Right,
    };

    std::string Text;
    TickerRect Rect;
    Align Alignment = Align::At;
    /// 0x00BBGGRR.
    int Colour = 0;
    TickerFont Font = TickerFont::Small;
    /// The measured width of a right-aligned text, so that drawing it needs
    /// no second measure; 0 for the others.
    int Width = 0;
};

/// A filled triangle of a change, in its colour.
struct TickerTriangle
{
    int X[3] = {0, 0, 0};
    int Y[3] = {0, 0, 0};
    int Colour = 0;
};

/// What one image shows: its texts and triangles on black, and how wide the
/// content is.
struct TickerPicture
{
    std::vector<TickerText> Texts;
    std::vector<TickerTriangle> Triangles;
    int ContentWidth = 0;
};

/// Lays the ticker's three images out from copied figures: where each text
/// and triangle goes, in which colour, and the content widths. Pure: numbers
/// are formatted with `locale`, labels translated through `translate`.
class TickerLayout
{
public:
    static constexpr int Green = 0x00FF00;
    static constexpr int Red = 0x0000FF;
    static constexpr int Yellow = 0x00FFFF;
    static constexpr int Violet = 0xEE82EE;
    static constexpr int Blue = 0xFF9933;
    static constexpr int White = 0xFFFFFF;
    /// The left box's content width once drawn, when its figures fit their
    /// rectangles; wider figures widen it by what they need more.
    static constexpr int LeftWidth = 550;

    using Translate = std::function<std::string(const std::string&)>;

    TickerLayout(const TickerTextMeasurer& measurer, const std::locale& locale, Translate translate);

    /// Every index in order: code, close in its cell's colour, the change
    /// with its triangle (2 pixels lower than in the upper strip).
    TickerPicture LowerStrip(const std::vector<TickerIndexItem>& indices) const;
    /// The listed world indices, then the listed rates against the rupiah.
    TickerPicture UpperStrip(const std::vector<TickerWorldItem>& worldIndices,
                             const std::vector<TickerRateItem>& rates) const;
    /// The composite's close (big, or "IHSG:" and "ISSI:" in small lines for
    /// a syariah user) and its statistics; zeros without a composite row. A
    /// close wider than its rectangle starts at the box's left edge (or after
    /// its label), a statistic after its label, and each moves the columns to
    /// its right over: no figure is drawn with a digit outside the picture or
    /// under another text.
    TickerPicture LeftBox(const TickerIndexFigures& composite, const TickerIndexFigures& issi,
                          bool syariahUser) const;

    /// A stream cell colour as drawn: -1 (none) is white.
    static int CellColour(int colour) { return colour == -1 ? White : colour; }
    /// Green above the previous close, red below, yellow equal.
    static int AgainstPrevious(double close, double previous);

private:
    /// Adds `text` right-aligned in a rectangle at x just one pixel wider than
    /// it; returns its width.
    int AddFitted(TickerPicture& picture, std::string text, int x, int height, int colour) const;
    /// Adds the triangle and the change after x, returns the new x.
    int AddChange(TickerPicture& picture, int x, double change, int triangleDrop) const;
    std::string Number(int decimals, double value) const;

    const TickerTextMeasurer& m_Measurer;
    std::locale m_Locale;
    Translate m_Translate;
};
