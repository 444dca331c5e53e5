/*
 * Turns a window's description into a place in the page's docking structure. A new window joins
 * the remembered panel if it may, else gets its own tabbed panel, floating or docked; a restored
 * one goes to the target given. Each successful path ends by updating the page's mark, which the
 * next AddChild reads to decide on joining.
 */
#include "workspace/core/WsPlacement.h"

#include <array>

#include "workspace/core/WsPage.h"

int SideRotation::Next()
{
    static constexpr std::array<int, 4> sides{WsOrientation::Top, WsOrientation::Left, WsOrientation::Bottom,
                                              WsOrientation::Right};
    const int side = sides[static_cast<size_t>(m_Turn)];
    // Keeps the turn within 0 to 3, a valid index: after Right, (3 + 1) % 4 gives 0, Top again.
    m_Turn = (m_Turn + 1) % static_cast<int>(sides.size());
    return side;
}

namespace
{
void Remember(WsPage& page, const WsComponent* panel, bool floats)
{
    page.SetLastPanel(panel);
    page.SetLastFloats(floats);
}

// Dock returns the tab itself when the destination was a tabbed panel, but the wrapping panel when
// it was a container; both lead to the panel here.
WsComponent* PanelOf(WsComponent* placed)
{
    if (!placed)
        return nullptr;
    return placed->IsTab() ? placed->GetParent() : placed;
}
} // namespace

WsComponent* WsPlacement::AddChild(WsPage& page, SideRotation& rotation,
                                   const WsChildDescription& description, WsPoint floatAt)
{
    const bool floats = description.side == WsOrientation::Floating;
    WsComponent* last = page.GetLastPanel();
    if (description.join && last && page.GetLastFloats() == floats)
    {
        WsComponent* panel =
            PanelOf(page.Dock(page.NewTab(description.caption, description.child), last, -1));
        Remember(page, panel, floats);
        return panel;
    }

    auto tabbed = page.NewPanelWithTab(description.caption, description.child, description.desired);
    tabbed->SetMinSize(description.minimum);
    // Taken before the move below empties `tabbed`; the page then owns the panel.
    WsComponent* panel = tabbed.get();
    if (floats)
    {
        page.Float(std::move(tabbed),
                   WsRect{floatAt.x, floatAt.y, description.desired.width, description.desired.height});
        Remember(page, panel, true);
        return panel;
    }

    // Joined, floating and explicitly sided windows return earlier or skip Next(), so they use up
    // no turn.
    const int side = description.side == -1 ? rotation.Next() : description.side;
    WsComponent* top = description.newContainer ? nullptr : page.FindTopContainer(side);
    if (!top)
    {
        const int alignment = side == WsOrientation::Left || side == WsOrientation::Right
                                  ? WsAlignment::Column
                                  : WsAlignment::Row;
        auto container = page.NewContainer(side, alignment);
        // Only a new container takes the window's desired size; an existing one keeps its own.
        container->SetDesiredSize(description.desired);
        top = page.AddTopContainer(std::move(container));
    }
    page.Dock(std::move(tabbed), top, description.index);
    Remember(page, panel, false);
    return panel;
}

WsComponent* WsPlacement::DockRestored(WsPage& page, const WsChildDescription& description,
                                       WsComponent* target)
{
    if (!target || target->IsTab())
        return nullptr;
    WsComponent* panel = PanelOf(page.Dock(page.NewTab(description.caption, description.child), target,
                                           target->IsContainer() ? description.index : -1));
    if (!panel)
        return nullptr;
    // A container target means the panel was just made for this tab; an existing tabbed panel
    // keeps its sizes.
    if (target->IsContainer())
    {
        panel->SetDesiredSize(description.desired);
        panel->SetMinSize(description.minimum);
    }
    // The mark says where the remembered panel is, so that a creator called
    // next joins it only when it is to be placed the same way.
    Remember(page, panel, page.FloatingOf(panel) != nullptr);
    return panel;
}
