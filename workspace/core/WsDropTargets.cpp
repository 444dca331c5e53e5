/*
 * Places the drop buttons for one state of a drag and answers which of them a point hits. The
 * constructor fills the four page-edge buttons and, given a hovered component, the five of the
 * cross; without one those five stay empty. ZoneAt and IsOnCross only read the stored rectangles,
 * so a changed page or hovered rectangle needs a new object.
 */
#include "workspace/core/WsDropTargets.h"

#include "workspace/core/WsDocking.h"

WsDropTargets::WsDropTargets(const WsRect& page, const std::optional<WsRect>& hovered, int size, int margin)
{
    const int half = size / 2;
    const int pageMidX = page.x + page.width / 2;
    const int pageMidY = page.y + page.height / 2;
    m_Rects[WsDropZone::PageLeft] = WsRect{page.x + margin, pageMidY - half, size, size};
    m_Rects[WsDropZone::PageRight] = WsRect{page.x + page.width - margin - size, pageMidY - half, size, size};
    m_Rects[WsDropZone::PageBottom] =
        WsRect{pageMidX - half, page.y + page.height - margin - size, size, size};
    m_Rects[WsDropZone::PageTop] = WsRect{pageMidX - half, page.y + margin, size, size};
    if (!hovered)
        return;
    const int midX = hovered->x + hovered->width / 2;
    const int midY = hovered->y + hovered->height / 2;
    // A quarter of a button stays free between neighbours: size 28 gives a step of 35 and a gap of
    // 7.
    const int step = size + size / 4;
    m_Rects[WsDropZone::Centre] = WsRect{midX - half, midY - half, size, size};
    m_Rects[WsDropZone::Left] = WsRect{midX - half - step, midY - half, size, size};
    m_Rects[WsDropZone::Right] = WsRect{midX - half + step, midY - half, size, size};
    m_Rects[WsDropZone::Below] = WsRect{midX - half, midY - half + step, size, size};
    m_Rects[WsDropZone::Above] = WsRect{midX - half, midY - half - step, size, size};
}

int WsDropTargets::ZoneAt(WsPoint point) const
{
    // The cross has the lowest zone numbers, so counting upwards finds it first where buttons
    // overlap.
    for (int zone = 0; zone < WsDropZone::Count; ++zone)
    {
        const auto& rect = m_Rects[static_cast<size_t>(zone)];
        if (rect && rect->Contains(point))
            return zone;
    }
    return WsDropZone::None;
}

bool WsDropTargets::IsOnCross(WsPoint point) const
{
    const auto& left = m_Rects[WsDropZone::Left];
    const auto& right = m_Rects[WsDropZone::Right];
    const auto& above = m_Rects[WsDropZone::Above];
    const auto& below = m_Rects[WsDropZone::Below];
    if (!left || !right || !above || !below)
        return false;
    // The box runs from outer edge to outer edge and includes the empty corners: 98 by 98 pixels
    // for size 28.
    const WsRect box{left->x, above->y, right->x + right->width - left->x,
                     below->y + below->height - above->y};
    return box.Contains(point);
}
