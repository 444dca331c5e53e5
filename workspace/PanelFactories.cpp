/*
 * Stores and looks up panel factories in an array indexed by kind.
 */
#include "workspace/PanelFactories.h"

void PanelFactories::Register(PanelKind kind, PanelFactory factory)
{
    m_Factories[static_cast<size_t>(kind)] = std::move(factory);
    if (m_OnRegistered)
        m_OnRegistered();
}

const PanelFactory* PanelFactories::Find(PanelKind kind) const
{
    const PanelFactory& factory = m_Factories[static_cast<size_t>(kind)];
    // Points into the array, so a later Register for this kind changes what the caller holds.
    return factory ? &factory : nullptr;
}
