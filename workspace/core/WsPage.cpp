/*
 * Holds the page as separate component trees: the top containers in order and one root container
 * per floating window. Each component is owned by its parent or by one of the page's two lists,
 * and placing or removing it hands the unique_ptr over. The New functions make loose components,
 * Dock, Float and AddTopContainer put them in, and Undock and the Remove functions give them back
 * to the caller. Raw pointers last only as long as the component, so code that spans edits keeps
 * an id and asks Find again.
 */
#include "workspace/core/WsPage.h"

#include <algorithm>

namespace
{
// Visits a parent before its children and siblings in order, which gives the searches and lists
// below their order.
void Visit(WsComponent& component, const std::function<void(WsComponent&)>& visit)
{
    visit(component);
    // A visitor may not edit the tree, so the children can be walked in place.
    for (const auto& child : component.GetChildren())
        Visit(*child, visit);
}

// Moves every tab below `from`, in order, into `panel`; returns the first moved.
WsComponent* MoveTabsInto(WsComponent& from, WsComponent& panel, int& index)
{
    // The result is the tab to show: the active tab of the source panel if it had one, otherwise
    // its first. For a container, the first child that yields a tab decides.
    WsComponent* first = nullptr;
    if (from.IsTabbedPanel())
    {
        WsComponent* shown = from.GetActiveTab();
        while (from.GetChildCount() > 0)
        {
            WsComponent* tab = from.GetChild(0);
            const bool wasShown = tab == shown;
            WsComponent* moved = panel.Insert(index, from.Remove(tab));
            // A negative index appends every tab. Otherwise it moves on by one per tab, across
            // nested panels too since it is a reference: two tabs put in at 1 land at 1 and 2.
            if (index >= 0)
                ++index;
            if (!first || wasShown)
                first = moved;
        }
        return first;
    }
    for (size_t i = 0; i < from.GetChildCount(); ++i)
    {
        WsComponent* moved = MoveTabsInto(*from.GetChild(i), panel, index);
        if (!first)
            first = moved;
    }
    return first;
}

// Removes empty tabbed panels and empty containers below `component`.
void PruneBelow(WsComponent& component)
{
    // Walks backwards so that removing a child does not shift those still to be looked at.
    for (size_t i = component.GetChildCount(); i-- > 0;)
    {
        WsComponent* child = component.GetChild(i);
        if (child->IsTab())
            continue;
        // Goes down first, so a container whose panels all vanish is seen as empty and removed in
        // the same pass. The component passed in is itself never removed.
        PruneBelow(*child);
        if (child->GetChildCount() == 0)
            component.Remove(child);
    }
}
} // namespace

WsPage::WsPage() = default;

WsPage::~WsPage() = default;

std::unique_ptr<WsComponent> WsPage::NewContainer(int orientation, int alignment)
{
    // The three kinds of component draw their ids from one counter, so an id names a single
    // component whatever its kind.
    auto container = std::make_unique<WsComponent>(WsKind::Container, m_NextId++);
    container->SetOrientation(orientation);
    container->SetAlignment(alignment);
    return container;
}

std::unique_ptr<WsComponent> WsPage::NewTabbedPanel(WsSize desired)
{
    auto panel = std::make_unique<WsComponent>(WsKind::TabbedPanel, m_NextId++);
    panel->SetDesiredSize(desired);
    return panel;
}

std::unique_ptr<WsComponent> WsPage::NewTab(const std::string& caption, PanelHandle panel)
{
    auto tab = std::make_unique<WsComponent>(WsKind::Tab, m_NextId++);
    tab->SetCaption(caption);
    tab->SetPanel(panel);
    return tab;
}

std::unique_ptr<WsComponent> WsPage::NewPanelWithTab(const std::string& caption, PanelHandle panel,
                                                     WsSize desired)
{
    auto tabbed = NewTabbedPanel(desired);
    tabbed->SetActiveTab(tabbed->Insert(-1, NewTab(caption, panel)));
    return tabbed;
}

// A negative index or one beyond the end appends: with two containers, index 2 and index 5 both
// put the new one last.
WsComponent* WsPage::AddTopContainer(std::unique_ptr<WsComponent> container, int index)
{
    WsComponent* raw = container.get();
    container->SetDocked(true);
    const auto at = index < 0 || static_cast<size_t>(index) > m_TopContainers.size()
                        ? m_TopContainers.end()
                        : m_TopContainers.begin() + index;
    m_TopContainers.insert(at, std::move(container));
    return raw;
}

// Gives ownership to the caller, or null when the container is not one of the top ones, for
// example when it is nested.
std::unique_ptr<WsComponent> WsPage::RemoveTopContainer(const WsComponent* container)
{
    const auto it = std::find_if(m_TopContainers.begin(), m_TopContainers.end(),
                                 [container](const auto& c) { return c.get() == container; });
    if (it == m_TopContainers.end())
        return nullptr;
    std::unique_ptr<WsComponent> taken = std::move(*it);
    m_TopContainers.erase(it);
    taken->SetDocked(false);
    return taken;
}

WsComponent* WsPage::FindTopContainer(int orientation) const
{
    for (const auto& top : m_TopContainers)
    {
        if (top->GetOrientation() == orientation)
            return top.get();
    }
    return nullptr;
}

// The component must not be null. A container becomes the root itself and loses its own
// orientation; anything else is docked into a new root, where a bare tab also gets a tabbed panel
// around it.
WsFloating* WsPage::Float(std::unique_ptr<WsComponent> component, const WsRect& screenRect)
{
    auto floating = std::make_unique<WsFloating>();
    floating->screenRect = screenRect;
    if (component->IsContainer())
    {
        floating->root = std::move(component);
        floating->root->SetOrientation(WsOrientation::Floating);
    }
    else
    {
        floating->root = NewContainer(WsOrientation::Floating, WsAlignment::Row);
        Dock(std::move(component), floating->root.get(), -1);
    }
    // Marks only the root as not docked; what was docked inside it keeps its mark.
    floating->root->SetDocked(false);
    floating->root->SetDesiredSize(screenRect.Size());
    floating->root->SetRect(screenRect);
    m_Floating.push_back(std::move(floating));
    // The pointer stays valid when the list grows, because the list holds unique_ptrs and not the
    // windows themselves.
    return m_Floating.back().get();
}

WsFloating* WsPage::FloatingOf(const WsComponent* component) const
{
    for (const auto& floating : m_Floating)
    {
        if (floating->root && floating->root->Holds(component))
            return floating.get();
    }
    return nullptr;
}

std::unique_ptr<WsFloating> WsPage::RemoveFloating(const WsFloating* floating)
{
    const auto it = std::find_if(m_Floating.begin(), m_Floating.end(),
                                 [floating](const auto& f) { return f.get() == floating; });
    if (it == m_Floating.end())
        return nullptr;
    std::unique_ptr<WsFloating> taken = std::move(*it);
    m_Floating.erase(it);
    return taken;
}

WsComponent* WsPage::Dock(std::unique_ptr<WsComponent> component, WsComponent* destination, int index)
{
    // The component was handed over by value, so a refused one is destroyed on return, not given
    // back.
    if (!component || !destination || destination->IsTab())
        return nullptr;
    // Docking into a tabbed panel merges: only the tabs move over, and the emptied panel or
    // container they came from is destroyed at the end.
    if (destination->IsTabbedPanel())
    {
        WsComponent* shown = nullptr;
        if (component->IsTab())
            shown = destination->Insert(index, std::move(component));
        else
            shown = MoveTabsInto(*component, *destination, index);
        // Null when the component held no tabs; the panel then keeps its active tab.
        if (shown)
        {
            shown->SetDocked(true);
            destination->SetActiveTab(shown);
        }
        for (const auto& tab : destination->GetChildren())
            tab->SetDocked(true);
        return shown;
    }
    // Keeps the rule that a container never receives a bare tab: it is wrapped in a tabbed panel
    // of its own first.
    if (component->IsTab())
    {
        auto wrapper = NewTabbedPanel();
        wrapper->SetActiveTab(wrapper->Insert(-1, std::move(component)));
        component = std::move(wrapper);
    }
    component->SetDocked(true);
    return destination->Insert(index, std::move(component));
}

// Returns null for a top container or a floating root, which have no parent; RemoveTopContainer
// and RemoveFloating take those out. A parent left empty stays until Prune.
std::unique_ptr<WsComponent> WsPage::Undock(WsComponent* component)
{
    WsComponent* parent = component ? component->GetParent() : nullptr;
    if (!parent)
        return nullptr;
    std::unique_ptr<WsComponent> taken = parent->Remove(component);
    taken->SetDocked(false);
    // A panel keeps a tab on show while it has one.
    if (parent->IsTabbedPanel() && !parent->GetActiveTab() && parent->GetChildCount() > 0)
        parent->SetActiveTab(parent->GetChild(parent->GetChildCount() - 1));
    return taken;
}

void WsPage::SelectTab(WsComponent* tab)
{
    if (tab && tab->IsTab() && tab->GetParent())
        tab->GetParent()->SetActiveTab(tab);
}

PanelHandle WsPage::CloseActiveTab(WsComponent* panel)
{
    if (!panel || !panel->IsTabbedPanel() || !panel->GetActiveTab())
        return {};
    WsComponent* closing = panel->GetActiveTab();
    closing->SetHidden(true);
    // Searches from the last tab back for one that is not hidden: with A, B, C, closing B shows C
    // and closing C shows B.
    for (size_t i = panel->GetChildCount(); i-- > 0;)
    {
        WsComponent* tab = panel->GetChild(i);
        if (tab != closing && !tab->IsHidden())
        {
            panel->SetActiveTab(tab);
            break;
        }
    }
    // Read before Remove, whose discarded result destroys the tab.
    const PanelHandle window = closing->GetPanel();
    panel->Remove(closing);
    // Pruning can destroy the panel passed in, and its floating window too, so the caller must not
    // use either pointer afterwards without looking it up again.
    if (panel->GetChildCount() == 0)
        Prune();
    return window;
}

std::vector<PanelHandle> WsPage::CloseFloating(const WsFloating* floating)
{
    std::vector<PanelHandle> closed;
    if (!floating || !floating->root)
        return closed;
    // The last close can delete `floating` itself through Prune, so the check in the loop goes by
    // the root's id and does not touch the pointer.
    const std::uint64_t rootId = floating->root->GetId();
    // Each close may prune panels and containers: find the next panel afresh.
    for (;;)
    {
        WsComponent* panel = nullptr;
        Visit(*floating->root,
              [&panel](WsComponent& c)
              {
                  if (!panel && c.IsTabbedPanel() && c.GetActiveTab())
                      panel = &c;
              });
        if (!panel)
            break;
        closed.push_back(CloseActiveTab(panel));
        if (!Find(rootId))
            return closed;
    }
    // Reached when no panel with an active tab is left but the window still stands, as with one
    // that was empty from the start.
    RemoveFloating(floating);
    return closed;
}

// Top containers stay even when empty; a floating window goes once its root has no children, which
// is known only after its tree has been pruned.
void WsPage::Prune()
{
    for (const auto& top : m_TopContainers)
        PruneBelow(*top);
    for (const auto& floating : m_Floating)
        PruneBelow(*floating->root);
    std::erase_if(m_Floating, [](const auto& f) { return f->root->GetChildCount() == 0; });
}

WsComponent* WsPage::GetLastPanel() const
{
    // The panel is remembered by id, so one that has been removed since gives null and not a
    // dangling pointer.
    WsComponent* panel = m_LastPanel ? Find(m_LastPanel) : nullptr;
    return panel && panel->IsTabbedPanel() ? panel : nullptr;
}

void WsPage::SetLastPanel(const WsComponent* panel)
{
    m_LastPanel = panel ? panel->GetId() : 0;
}

// Walks the whole page each time and finds only placed components; one that has been made or
// undocked but not placed gives null.
WsComponent* WsPage::Find(std::uint64_t id) const
{
    WsComponent* found = nullptr;
    ForEach(
        [&found, id](WsComponent& c)
        {
            if (c.GetId() == id)
                found = &c;
        });
    return found;
}

WsComponent* WsPage::FindTab(PanelHandle panel) const
{
    WsComponent* found = nullptr;
    ForEach(
        [&found, panel](WsComponent& c)
        {
            if (!found && c.IsTab() && c.GetPanel() == panel)
                found = &c;
        });
    return found;
}

// Top containers come first, then floating windows in list order. The method is const, yet
// visitors get components they can change; they must not add or remove any during the walk.
void WsPage::ForEach(const std::function<void(WsComponent&)>& visit) const
{
    for (const auto& top : m_TopContainers)
        Visit(*top, visit);
    for (const auto& floating : m_Floating)
        Visit(*floating->root, visit);
}

std::vector<PanelHandle> WsPage::GetPanels() const
{
    std::vector<PanelHandle> panels;
    ForEach(
        [&panels](WsComponent& c)
        {
            if (c.IsTab())
                panels.push_back(c.GetPanel());
        });
    return panels;
}
