/*
 * Keeps a workspace page's tree consistent while it is edited: a child's parent pointer is set and
 * cleared together with its ownership. Moving a component takes Remove, then Insert; a moved tab
 * can be made active only after it is inserted.
 */
#include "workspace/core/WsComponent.h"

#include <algorithm>

WsComponent::WsComponent(WsKind kind, std::uint64_t id) : m_Kind(kind), m_Id(id) {}

WsComponent::~WsComponent() = default;

WsComponent* WsComponent::GetRoot()
{
    WsComponent* root = this;
    while (root->m_Parent)
        root = root->m_Parent;
    return root;
}

int WsComponent::IndexOf(const WsComponent* child) const
{
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i].get() == child)
            return static_cast<int>(i);
    }
    return -1;
}

// Walks up from `other` rather than down through the subtree; null gives false.
bool WsComponent::Holds(const WsComponent* other) const
{
    for (; other; other = other->m_Parent)
    {
        if (other == this)
            return true;
    }
    return false;
}

// `child` must not be null. With three children, index 3 or -1 appends and 1 inserts before the
// second.
WsComponent* WsComponent::Insert(int index, std::unique_ptr<WsComponent> child)
{
    WsComponent* raw = child.get();
    raw->m_Parent = this;
    const auto at = index < 0 || static_cast<size_t>(index) > m_Children.size() ? m_Children.end()
                                                                                : m_Children.begin() + index;
    m_Children.insert(at, std::move(child));
    return raw;
}

std::unique_ptr<WsComponent> WsComponent::Remove(const WsComponent* child)
{
    const auto it = std::find_if(m_Children.begin(), m_Children.end(),
                                 [child](const std::unique_ptr<WsComponent>& c) { return c.get() == child; });
    if (it == m_Children.end())
        return nullptr;
    std::unique_ptr<WsComponent> taken = std::move(*it);
    m_Children.erase(it);
    taken->m_Parent = nullptr;
    // Otherwise the pointer would dangle once the caller destroys the tab.
    if (m_ActiveTab == child)
        m_ActiveTab = nullptr;
    return taken;
}

void WsComponent::SetActiveTab(WsComponent* tab)
{
    // A tab of another parent clears the selection instead of being taken.
    m_ActiveTab = tab && tab->m_Parent == this ? tab : nullptr;
}
