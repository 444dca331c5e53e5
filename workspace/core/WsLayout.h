#pragma once

#include <vector>

#include "workspace/core/WsGeometry.h"

class WsComponent;
class WsPage;

/// The measures of a tabbed panel's tab bar, all from the height of the text
/// " " in the system's GUI font.
struct TabBarMetrics
{
    int textHeight = 0;
    int innerMargin = 0; ///< text height / 4
    int tabHeight = 0;   ///< text height + 2 x inner margin
    int barHeight = 0;   ///< tab height + 2
    int leftMargin = 2;  ///< before the first tab
    int spacing = -1;    ///< neighbouring tabs overlap by one pixel
    int cornerRadius = 3;

    static TabBarMetrics FromTextHeight(int textHeight);
    /// A tab's width for a caption `textWidth` pixels wide (and a bitmap, when
    /// `bitmapWidth` is above 0).
    int TabWidth(int textWidth, int bitmapWidth = 0) const;
};

/// What the page layout needs to know of the windows that show it.
struct WsLayoutMeasures
{
    int sash = 4;   ///< the gap between neighbours in a container
    int tabBar = 0; ///< tab-bar height above a tabbed panel's content
};

/// Shares `total` pixels among children asking for `desired` lengths along
/// the container's axis, with `sash` pixels between neighbours: in proportion
/// to what they ask (0 asks for the average of the others, or an equal share
/// when none asks), at least 0 each, the last taking what rounding leaves.
std::vector<int> ShareLength(const std::vector<int>& desired, int total, int sash);

/// Gives `component` its rectangle and, below it, every visible child its
/// share: children of a row side by side, of a column stacked; the tabs of a
/// tabbed panel its area below the tab bar.
void LayoutComponent(WsComponent& component, const WsRect& rect, const WsLayoutMeasures& measures);

/// Lays the page out in `client`: top containers in order, hidden ones
/// passed over. The last takes what remains whatever its orientation; every
/// other one of orientation 1 takes the full width and its desired height at
/// the top of what remains; one of orientation 2, 3 or 4 its desired height
/// at the bottom, width at the left or width at the right of what remains.
/// Floating roots get their screen rectangles. Returns the page's minimum
/// size: the sums of the minimum widths and heights of the containers of
/// orientation 1 that are not last.
WsSize LayoutPage(WsPage& page, const WsRect& client, const WsLayoutMeasures& measures);
