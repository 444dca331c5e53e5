/*
 * Computes from plain numbers where a grid's overlays lie, which frozen label a pointer is on and
 * what a summary reads. FrozenWidth yields the width both frozen rectangles take, and
 * HitFrozenLabel walks the same leading columns.
 */
#include "ui/core/FixedLayout.h"

#include <algorithm>

#include "ui/core/GridRowView.h"
#include "ui/core/NumberText.h"

int FrozenWidth(const std::vector<int>& columnWidths, int fixCol)
{
    int width = 0;
    // A fixCol beyond the last column is cut to the count; zero or less gives a width of 0.
    const int count = std::min(fixCol, static_cast<int>(columnWidths.size()));
    for (int c = 0; c < count; ++c)
        width += columnWidths[c];
    return width;
}

FixedRect FixedHeaderRect(int rowLabelWidth, int frozenWidth, int labelHeight)
{
    return {rowLabelWidth, 0, frozenWidth, labelHeight};
}

FixedRect FixedColumnsRect(int rowLabelWidth, int labelHeight, int frozenWidth, int visibleRowsHeight)
{
    return {rowLabelWidth, labelHeight, frozenWidth, visibleRowsHeight};
}

FixedRect SummaryBarRect(const FixedRect& client, int labelHeight)
{
    // A client of 800 by 600 at the origin with labels 20 high gives y = 579 and height 21, so the
    // bar ends at the bottom edge, 600.
    return {client.x, client.y + client.height - labelHeight - 1, 2 * client.width, labelHeight + 1};
}

FrozenLabelHit HitFrozenLabel(const std::vector<int>& columnWidths, int fixCol, int x)
{
    // Here x counts from the left edge of the first frozen column, without the row labels.
    const int count = std::min(fixCol, static_cast<int>(columnWidths.size()));
    int left = 0;
    for (int c = 0; c < count; ++c)
    {
        const int right = left + columnWidths[c];
        // With widths 50 and 30, x from 1 to 48 is the first label, 49 and 50 its border, and 51
        // starts the second label.
        if (left < x && x < right - 1)
            return {FrozenLabelHit::Label, c};
        left = right;
    }
    left = 0;
    for (int c = 0; c < count; ++c)
    {
        const int right = left + columnWidths[c];
        if (right - 1 <= x && x <= right)
            return {FrozenLabelHit::Border, c};
        left = right;
    }
    return {};
}

std::string SummaryText(int summaryType, double value, int precision, const std::locale& numbers)
{
    // The value is scaled before it is formatted, so the precision applies to the scaled figure:
    // 2,500,000 in millions at precision 1 is formatted from 2.5. CompactSum uses neither
    // precision nor locale.
    switch (summaryType)
    {
    case SummaryType::CompactSum:
        return AbbreviateNumber(value);
    case SummaryType::SumInHundreds:
        return FormatNumber(numbers, precision, value / 100);
    case SummaryType::SumInMillions:
        return FormatNumber(numbers, precision, value / 1000000);
    default:
        return FormatNumber(numbers, precision, value);
    }
}
