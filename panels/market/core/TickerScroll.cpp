/*
 * Moves two strip offsets, keeping each from 0 to its content width, and works out the image
 * copies that join a strip's end to its beginning.
 */
#include "panels/market/core/TickerScroll.h"

#include <algorithm>

int TickerScroll::Wrap(int offset, int width)
{
    // Overshoot is dropped: at width 500, 502 gives 0, not 2. With width 0 each offset ends at 0.
    if (offset >= width)
        return 0;
    if (offset < 0)
        return width;
    return offset;
}

void TickerScroll::SetUpperWidth(int width)
{
    m_UpperWidth = std::max(width, 0);
    m_UpperOffset = Wrap(m_UpperOffset, m_UpperWidth);
}

void TickerScroll::SetLowerWidth(int width)
{
    m_LowerWidth = std::max(width, 0);
    m_LowerOffset = Wrap(m_LowerOffset, m_LowerWidth);
}

void TickerScroll::Tick()
{
    m_LowerOffset = Wrap(m_LowerOffset + LowerStep, m_LowerWidth);
    m_UpperOffset = Wrap(m_UpperOffset + UpperStep, m_UpperWidth);
}

void TickerScroll::Drag(int distance)
{
    m_UpperOffset = Wrap(m_UpperOffset + distance, m_UpperWidth);
    m_LowerOffset = Wrap(m_LowerOffset + distance, m_LowerWidth);
}

std::vector<TickerScroll::Copy> TickerScroll::Copies(int offset, int contentWidth, int visibleWidth,
                                                     int imageWidth)
{
    std::vector<Copy> copies;
    if (contentWidth <= 0 || visibleWidth <= 0)
        return copies;
    // Columns past the image hold nothing to copy; a source past its
    // bitmap is refused by the toolkit.
    const auto clipped = [imageWidth](int source, int width)
    {
        return std::min(width, imageWidth - source);
    };
    const int first = clipped(offset, visibleWidth);
    if (first > 0)
        copies.push_back({offset, first, 0});
    // With content 500, view 300, offset 350 and image 600, the first copy takes 250 columns, 100
    // of them past the content. The second puts columns 0 to 349 at 150, so it must be drawn later
    // to cover those.
    if (offset + visibleWidth >= contentWidth && offset > 0)
        copies.push_back({0, clipped(0, offset), contentWidth - offset});
    return copies;
}
