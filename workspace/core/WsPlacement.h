#pragma once

#include <string>

#include "workspace/core/WsComponent.h"
#include "workspace/core/WsGeometry.h"

class WsPage;

/// What a new or restored window asks of its place: the record a creator or
/// the layout reader fills and the placement reads.
struct WsChildDescription
{
    std::string caption;       ///< the tab's caption (UTF-8)
    PanelHandle child;         ///< the window to place
    WsSize desired{50, 50};    ///< the new tabbed panel's desired size
    WsSize minimum{10, 10};    ///< the new tabbed panel's minimum size
    int side = -1;             ///< 1 to 4 a side of the page, 5 floating, -1 the rotation's next
    int index = -1;            ///< where among the container's children (-1: at the end)
    bool newContainer = false; ///< a new top container even when one of the side exists
    bool join = true;          ///< may become a further tab of the last panel
};

/// The side codes a docked window without a side of its own takes in turn:
/// 1 (top), 3 (left), 2 (bottom), 4 (right), then 1 again. One rotation is
/// shared by every page of the program (the application owns it and hands it
/// to each page), so the turn goes on from page to page. GUI thread only.
class SideRotation
{
public:
    /// The next side; the first call gives 1.
    int Next();

private:
    int m_Turn = 0;
};

/// Where a window goes on a page: the placement of a creator's new window
/// (`AddChild`) and the dock of a window rebuilt from a layout file
/// (`DockRestored`). Both leave the page remembering the tabbed panel that
/// took the window and whether it floats. GUI thread only.
class WsPlacement
{
public:
    /// Places `description.child` and returns the tabbed panel holding it:
    /// 1. as a further tab of the page's last panel, when the join flag is on
    ///    and that panel was placed the way this window is to be placed
    ///    (both floating, or both docked);
    /// 2. side 5: in a new floating window of the desired size at `floatAt`;
    /// 3. else docked at the end of the first top container of its side
    ///    (side -1 takes `rotation`'s next, and only here), or of a new top
    ///    container of that side at the end of the page's list (a row for
    ///    sides 1 and 2, a column for 3 and 4) when the side has none or the
    ///    description asks for a new one.
    static WsComponent* AddChild(WsPage& page, SideRotation& rotation, const WsChildDescription& description,
                                 WsPoint floatAt);
    /// Docks a restored window into `target` (a container: in a new tabbed
    /// panel at the description's index; a tabbed panel: as a further tab)
    /// and returns the tabbed panel holding it; null, with nothing placed,
    /// when `target` is null or a tab.
    static WsComponent* DockRestored(WsPage& page, const WsChildDescription& description,
                                     WsComponent* target);
};
