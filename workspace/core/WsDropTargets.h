#pragma once

#include <array>
#include <optional>

#include "workspace/core/WsGeometry.h"

/// The nine drop-target buttons of a drag and the zone under the pointer.
/// Zones 0 to 4 (`WsDropZone`) sit around the hovered component, in a cross
/// with the centre button on its middle; zones 5 to 8 sit at the middles of
/// the page's left, right, bottom and top edges. All rectangles are in one
/// coordinate system (the drag uses the screen's). Pure: the drag calls it on
/// every motion.
class WsDropTargets
{
public:
    /// Buttons for a page at `page`, hovering `hovered` (none: no cross),
    /// each button `size` pixels square, `margin` pixels in from the edges.
    WsDropTargets(const WsRect& page, const std::optional<WsRect>& hovered, int size = 28, int margin = 8);

    /// The button of `zone`; none when that zone has no button now.
    const std::optional<WsRect>& GetRect(int zone) const { return m_Rects[static_cast<size_t>(zone)]; }
    /// The zone whose button holds `point`; `WsDropZone::None` when none does.
    /// The cross around the hovered component wins over the page's edges.
    int ZoneAt(WsPoint point) const;
    /// Whether `point` lies on the cross around the hovered component: its
    /// buttons and the room between them. False without a cross.
    bool IsOnCross(WsPoint point) const;

private:
    std::array<std::optional<WsRect>, 9> m_Rects;
};
