#pragma once

#include <locale>
#include <string>
#include <vector>

// Where a grid's three overlays lie (the frozen header, the frozen cells and
// the summary bar), which frozen label a pointer is on, and what the summary
// bar writes for a column. Pure; pixels in the grid's own coordinates.

/// A rectangle in pixels.
struct FixedRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const FixedRect&) const = default;
};

/// Total width of the first `fixCol` columns (by index; hidden ones count 0).
int FrozenWidth(const std::vector<int>& columnWidths, int fixCol);

/// The frozen header: at (row-label width, 0), frozen width by label height.
FixedRect FixedHeaderRect(int rowLabelWidth, int frozenWidth, int labelHeight);

/// The frozen cells: at (row-label width, label height), frozen width by the
/// height of the rows now visible.
FixedRect FixedColumnsRect(int rowLabelWidth, int labelHeight, int frozenWidth, int visibleRowsHeight);

/// The summary bar along the bottom of the grid's client rectangle `client`:
/// at (x, y + h - L - 1), twice the client width by L + 1, L the label height.
FixedRect SummaryBarRect(const FixedRect& client, int labelHeight);

/// What a pointer on the frozen label row is over.
struct FrozenLabelHit
{
    enum Zone
    {
        None,   ///< outside every frozen column
        Label,  ///< inside a label: press to drag, click to sort, right click for the menu
        Border, ///< on a label's right border: press to resize
    };
    Zone zone = None;
    int column = -1;

    bool operator==(const FrozenLabelHit&) const = default;
};

/// The frozen column under `x`, walking the first `fixCol` columns with
/// running edges L and R: the first with L < x < R - 1 is a label hit, else
/// the first with R - 1 <= x <= R a border hit.
FrozenLabelHit HitFrozenLabel(const std::vector<int>& columnWidths, int fixCol, int x);

/// The summary bar's text for a column: type 5 abbreviated (K, M, B ...),
/// 6 the value in hundreds, 7 in millions, any other the value; at the
/// column's precision in the number locale.
std::string SummaryText(int summaryType, double value, int precision, const std::locale& numbers);
