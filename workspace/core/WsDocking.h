#pragma once

#include <memory>

#include "workspace/core/WsComponent.h"

class WsPage;

/// The nine places a dragged window can be dropped.
namespace WsDropZone
{
constexpr int None = -1;
constexpr int Left = 0;   ///< left of the hovered component
constexpr int Right = 1;  ///< right of it
constexpr int Below = 2;  ///< below it
constexpr int Above = 3;  ///< above it
constexpr int Centre = 4; ///< a further tab of it
constexpr int PageLeft = 5;
constexpr int PageRight = 6;
constexpr int PageBottom = 7;
constexpr int PageTop = 8;
constexpr int Count = 9;
/// Zones 0 to 4 carry the hovered component as their target; 5 to 8 none.
constexpr bool HasTarget(int zone)
{
    return zone >= Left && zone <= Centre;
}
} // namespace WsDropZone

/// The end of a drag, as the drag reports it.
struct WsDragEnd
{
    WsComponent* dragged = nullptr; ///< a tab, or a tabbed panel dragged whole
    WsComponent* target = nullptr;  ///< the hovered component (zones 0 to 4), else null
    int zone = WsDropZone::None;
    bool cancelled = false;
};

/// What a drop did.
struct WsDropResult
{
    /// False when nothing moved: a cancelled drag, a release over no zone, a
    /// target the dragged component holds.
    bool moved = false;
    /// The window to focus when nothing moved on a release (null otherwise).
    PanelHandle focus;
};

/// Where a dragged window lands. A drag never makes a floating window.
///
/// `OnDragEnd` takes the dragged component out of its place and docks it by
/// the zone: beside, above or below its target (splitting a row into a column
/// or the other way), as a further tab, or at an edge of the page. `DockEx` is
/// the extended dock it uses, with its split and wrap rules. Afterwards the
/// page is pruned (`WsPage::Prune`). GUI thread only.
class WsDocking
{
public:
    /// Applies the end of a drag to `page`.
    static WsDropResult OnDragEnd(WsPage& page, const WsDragEnd& drag);
    /// Docks `dragged` into container `container` at `index` (-1: at the
    /// end) for `zone`: beside its child at `index` along the container's
    /// alignment, splitting that child into a container of the other
    /// alignment, or wrapping the container's children so that `dragged`
    /// comes before or after all of them.
    static void DockEx(WsPage& page, WsComponent* container, int index, int zone,
                       std::unique_ptr<WsComponent> dragged);

private:
    static void Split(WsPage& page, WsComponent* container, int index, int zone,
                      std::unique_ptr<WsComponent> dragged);
    static void Wrap(WsPage& page, WsComponent* container, int index, std::unique_ptr<WsComponent> dragged);
};
