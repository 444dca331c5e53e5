/*
 * Computes the rectangles of a page's components from the top down. LayoutPage cuts a band off the
 * remaining area for each visible top container and passes it to LayoutComponent, which divides it
 * among the children through ShareLength and calls itself for each of them. Results are stored in
 * the components by SetRect; desired sizes are only read, so the same page and client area give
 * the same layout again.
 */
#include "workspace/core/WsLayout.h"

#include <algorithm>
#include <numeric>

#include "workspace/core/WsComponent.h"
#include "workspace/core/WsPage.h"

TabBarMetrics TabBarMetrics::FromTextHeight(int textHeight)
{
    // The bar follows from the text height alone, with whole-number division: a height of 17 gives
    // a margin of 4, tabs of 25 and a bar of 27.
    TabBarMetrics metrics;
    metrics.textHeight = textHeight;
    metrics.innerMargin = textHeight / 4;
    metrics.tabHeight = textHeight + 2 * metrics.innerMargin;
    metrics.barHeight = metrics.tabHeight + 2;
    return metrics;
}

int TabBarMetrics::TabWidth(int textWidth, int bitmapWidth) const
{
    // The caption counts with three margins, and a bitmap adds its width and a fourth. With a
    // margin of 4, a caption of 50 needs 62 pixels, or 82 with a bitmap of 16.
    const int width = textWidth + 3 * innerMargin;
    return bitmapWidth > 0 ? width + bitmapWidth + innerMargin : width;
}

std::vector<int> ShareLength(const std::vector<int>& desired, int total, int sash)
{
    std::vector<int> lengths(desired.size(), 0);
    if (desired.empty())
        return lengths;
    // There is one sash fewer than there are children. When the sashes alone exceed `total`,
    // nothing is left and every length becomes 0.
    const int available = std::max(0, total - sash * static_cast<int>(desired.size() - 1));
    long long asked = 0;
    int askers = 0;
    for (int d : desired)
    {
        if (d > 0)
        {
            asked += d;
            ++askers;
        }
    }
    // Example: desired 100, 0, 300 with total 408 and sash 4 leaves 400 to share. The middle child
    // gets the average 200 as its weight, the sum is 600, and the lengths are 66, 133 and 201.
    const long long fallback = askers > 0 ? asked / askers : 1;
    std::vector<long long> weights;
    weights.reserve(desired.size());
    for (int d : desired)
        weights.push_back(d > 0 ? d : fallback);
    const long long sum = std::max<long long>(1, std::accumulate(weights.begin(), weights.end(), 0LL));
    int used = 0;
    for (size_t i = 0; i + 1 < desired.size(); ++i)
    {
        // The weights are long long so that this product does not overflow an int. Rounding down
        // keeps `used` within `available`.
        lengths[i] = static_cast<int>(weights[i] * available / sum);
        used += lengths[i];
    }
    lengths.back() = std::max(0, available - used);
    return lengths;
}

void LayoutComponent(WsComponent& component, const WsRect& rect, const WsLayoutMeasures& measures)
{
    component.SetRect(rect);
    if (component.IsTabbedPanel())
    {
        // Every tab gets the same area, the active one or not. A panel lower than its tab bar
        // leaves a content height of 0.
        const WsRect content{rect.x, rect.y + measures.tabBar, rect.width,
                             std::max(0, rect.height - measures.tabBar)};
        for (const auto& tab : component.GetChildren())
            tab->SetRect(content);
        return;
    }
    if (!component.IsContainer())
        return;
    // Hidden children take neither length nor sash and keep the rectangle they had. `desired` and
    // `lengths` run parallel to this list, not to the full list of children.
    std::vector<WsComponent*> shown;
    for (const auto& child : component.GetChildren())
    {
        if (!child->IsHidden())
            shown.push_back(child.get());
    }
    const bool column = component.GetAlignment() == WsAlignment::Column;
    std::vector<int> desired;
    for (const WsComponent* child : shown)
        desired.push_back(column ? child->GetDesiredSize().height : child->GetDesiredSize().width);
    const std::vector<int> lengths = ShareLength(desired, column ? rect.height : rect.width, measures.sash);
    int offset = column ? rect.y : rect.x;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        const WsRect childRect = column ? WsRect{rect.x, offset, rect.width, lengths[i]}
                                        : WsRect{offset, rect.y, lengths[i], rect.height};
        LayoutComponent(*shown[i], childRect, measures);
        offset += lengths[i] + measures.sash;
    }
}

WsSize LayoutPage(WsPage& page, const WsRect& client, const WsLayoutMeasures& measures)
{
    std::vector<WsComponent*> shown;
    for (const auto& top : page.GetTopContainers())
    {
        if (!top->IsHidden())
            shown.push_back(top.get());
    }
    WsRect rest = client;
    WsSize minimum;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        WsComponent& top = *shown[i];
        if (i + 1 == shown.size())
        {
            // The last visible container ignores its orientation and desired size, and adds
            // nothing to the minimum.
            LayoutComponent(top, rest, measures);
            break;
        }
        const WsSize desired = top.GetDesiredSize();
        // std::clamp needs an upper bound of at least 0, so `client` must not have a negative
        // size. No band takes more than what remains, which keeps `rest` from going negative
        // later.
        const int height = std::clamp(desired.height, 0, rest.height);
        const int width = std::clamp(desired.width, 0, rest.width);
        WsRect band = rest;
        switch (top.GetOrientation())
        {
        case WsOrientation::Top:
            band.height = height;
            rest.y += height;
            rest.height -= height;
            minimum.width += top.GetMinSize().width;
            minimum.height += top.GetMinSize().height;
            break;
        case WsOrientation::Bottom:
            // The position has to be read before `rest` shrinks: 500 pixels remaining from y 100
            // and a height of 80 put the band at y 520.
            band.y = rest.y + rest.height - height;
            band.height = height;
            rest.height -= height;
            break;
        case WsOrientation::Left:
            band.width = width;
            rest.x += width;
            rest.width -= width;
            break;
        case WsOrientation::Right:
            band.x = rest.x + rest.width - width;
            band.width = width;
            rest.width -= width;
            break;
        default:
            // An orientation the page does not place gets no room of its own.
            band = WsRect{rest.x, rest.y, 0, 0};
            break;
        }
        LayoutComponent(top, band, measures);
    }
    for (const auto& floating : page.GetFloatingWindows())
        LayoutComponent(*floating->root, floating->screenRect, measures);
    return minimum;
}
