/*
 * Turns the end of a drag into a change of the page's component tree. OnDragEnd first refuses
 * drops that must change nothing, then takes the dragged component out of its place, and only then
 * looks up positions and docks it, so ownership travels in one unique_ptr from the page through
 * DockEx and back. DockEx compares the zone with the container's alignment and docks directly, or
 * hands over to Split or Wrap, which reshape the tree so that both directions fit. The page is
 * pruned once, after the docking.
 */
#include "workspace/core/WsDocking.h"

#include "workspace/core/WsPage.h"

namespace
{
// The window a dragged tab or panel shows.
PanelHandle ShownPanel(const WsComponent* component)
{
    if (!component)
        return {};
    if (component->IsTab())
        return component->GetPanel();
    if (component->IsTabbedPanel() && component->GetActiveTab())
        return component->GetActiveTab()->GetPanel();
    return {};
}

// Above and below run across a row, so a row has to be split to hold such a pair.
bool SplitsRow(int zone)
{
    return zone == WsDropZone::Below || zone == WsDropZone::Above;
}

bool SplitsColumn(int zone)
{
    return zone == WsDropZone::Left || zone == WsDropZone::Right;
}

bool GoesFirst(int zone)
{
    return zone == WsDropZone::Left || zone == WsDropZone::Above;
}
} // namespace

WsDropResult WsDocking::OnDragEnd(WsPage& page, const WsDragEnd& drag)
{
    WsDropResult result;
    WsComponent* dragged = drag.dragged;
    if (drag.cancelled || !dragged)
        return result;

    // The edges of the page carry no target whatever the drag reports; the
    // hovered tab stands for its panel.
    WsComponent* target = WsDropZone::HasTarget(drag.zone) ? drag.target : nullptr;
    if (target && target->IsTab())
        target = target->GetParent();
    const bool noZone = drag.zone < 0 || drag.zone >= WsDropZone::Count;
    const bool lostTarget = WsDropZone::HasTarget(drag.zone) && !target;
    // A window dropped onto itself (or into itself) stays where it is.
    if (noZone || lostTarget || (target && dragged->Holds(target)))
    {
        result.focus = ShownPanel(dragged);
        return result;
    }

    // From here on `taken` owns the component. Checks that refuse a drop belong above this line,
    // as nothing below puts the component back in its old place.
    std::unique_ptr<WsComponent> taken;
    if (dragged->GetParent())
        taken = page.Undock(dragged);
    else if (const WsFloating* floating = page.FloatingOf(dragged))
    {
        // The floating window goes with its root; nothing of it is left to lay out.
        taken = std::move(page.RemoveFloating(floating)->root);
    }
    else
        taken = page.RemoveTopContainer(dragged);
    if (!taken)
        return result;

    if (target)
    {
        // A hovered container takes the component as its own first or last child. Its alignment is
        // not looked at, so Below on a row still appends to that row.
        if (target->IsContainer())
            page.Dock(std::move(taken), target, GoesFirst(drag.zone) ? 0 : -1);
        else if (drag.zone == WsDropZone::Centre)
        {
            page.Dock(std::move(taken), target, -1);
            page.SetLastPanel(target);
        }
        else
        {
            // The index is read after the removal, since taking a sibling out shifts it: with the
            // dragged child at 0 and the target at 2, the target is now at 1.
            WsComponent* parent = target->GetParent();
            DockEx(page, parent, parent->IndexOf(target), drag.zone, std::move(taken));
        }
    }
    else
    {
        WsComponent* destination = page.FindTopContainer(WsOrientation::Top);
        if (!destination)
            destination = page.AddTopContainer(page.NewContainer(WsOrientation::Top, WsAlignment::Row));
        const bool first = drag.zone == WsDropZone::PageTop || drag.zone == WsDropZone::PageLeft;
        DockEx(page, destination, first ? 0 : -1, drag.zone, std::move(taken));
    }
    page.Prune();
    result.moved = true;
    return result;
}

void WsDocking::DockEx(WsPage& page, WsComponent* container, int index, int zone,
                       std::unique_ptr<WsComponent> dragged)
{
    if (!container)
        return;
    if (!container->IsContainer())
    {
        page.Dock(std::move(dragged), container, index);
        return;
    }
    // -1 means the end and has to stay -1, because adding 1 would make it 0, the front. Index 2
    // gives 3, just behind the hovered child.
    const int after = index < 0 ? -1 : index + 1;
    // Left in a row and Above in a column reach the last branch of their case: docking at `index`
    // pushes the hovered child back one place, so the new one stands before it.
    switch (container->GetAlignment())
    {
    case WsAlignment::Row:
        if (zone == WsDropZone::Right)
            page.Dock(std::move(dragged), container, after);
        else if (zone == WsDropZone::PageRight)
            page.Dock(std::move(dragged), container, -1);
        else if (SplitsRow(zone))
            Split(page, container, index, zone, std::move(dragged));
        else if (zone == WsDropZone::PageBottom || zone == WsDropZone::PageTop)
            Wrap(page, container, index, std::move(dragged));
        else
            page.Dock(std::move(dragged), container, index);
        break;
    case WsAlignment::Column:
        if (zone == WsDropZone::Below)
            page.Dock(std::move(dragged), container, after);
        else if (zone == WsDropZone::PageBottom)
            page.Dock(std::move(dragged), container, -1);
        else if (SplitsColumn(zone))
            Split(page, container, index, zone, std::move(dragged));
        else if (zone == WsDropZone::PageLeft || zone == WsDropZone::PageRight)
            Wrap(page, container, index, std::move(dragged));
        else
            page.Dock(std::move(dragged), container, index);
        break;
    default:
        page.Dock(std::move(dragged), container, index);
        break;
    }
}

void WsDocking::Split(WsPage& page, WsComponent* container, int index, int zone,
                      std::unique_ptr<WsComponent> dragged)
{
    const int other = WsAlignment::Other(container->GetAlignment());
    const int count = static_cast<int>(container->GetChildCount());
    if (count < 2)
    {
        // With one child at most there is no arrangement to keep, so the container itself turns: a
        // row holding A, with D dropped Below, becomes the column A, D.
        container->SetAlignment(other);
        page.Dock(std::move(dragged), container, GoesFirst(zone) ? 0 : -1);
        return;
    }
    const int at = index < 0 || index >= count ? count - 1 : index;
    WsComponent* target = container->GetChild(static_cast<size_t>(at));
    auto split = page.NewContainer(WsOrientation::None, other);
    // The new container stands where the target stood and asks for its room.
    split->SetDesiredSize(target->GetDesiredSize());
    // This pushes the target to `at` + 1, so it is found by pointer afterwards. In a row A, B, C
    // with D dropped Below B, the row ends as A, inner, C, and inner is the column B, D.
    WsComponent* inner = page.Dock(std::move(split), container, at);
    page.Dock(page.Undock(target), inner, -1);
    // `inner` has the other alignment, so this call docks right beside child 0 and cannot split
    // again.
    DockEx(page, inner, 0, zone, std::move(dragged));
}

void WsDocking::Wrap(WsPage& page, WsComponent* container, int index, std::unique_ptr<WsComponent> dragged)
{
    const int alignment = container->GetAlignment();
    if (container->GetChildCount() >= 2)
    {
        auto wrapped = page.NewContainer(WsOrientation::None, alignment);
        // The wrapper asks for the room its children had together; while the rectangle is still
        // empty, the desired size stands in.
        wrapped->SetDesiredSize(container->GetRect().IsEmpty() ? container->GetDesiredSize()
                                                               : container->GetRect().Size());
        // Taking child 0 each time keeps the children in order.
        while (container->GetChildCount() > 0)
            page.Dock(page.Undock(container->GetChild(0)), wrapped.get(), -1);
        container->SetAlignment(WsAlignment::Other(alignment));
        page.Dock(std::move(wrapped), container, -1);
    }
    else
        container->SetAlignment(WsAlignment::Other(alignment));
    // The container now holds one child at most, so 0 puts `dragged` before it and -1 after. A row
    // A, B with D dropped on PageTop becomes a column: D over the row A, B.
    page.Dock(std::move(dragged), container, index);
}
