#pragma once

#include <array>
#include <functional>
#include <utility>

#include "ui/core/ScopedSubscription.h"
#include "workspace/core/PanelKinds.h"

class CustomPanel;
class wxWindow;

/// What a panel factory is given.
struct PanelContext
{
    /// The workspace page: the panel's parent.
    wxWindow* parent = nullptr;
    /// The kind's feed, taken before the panel is built (empty for a kind
    /// without one). A factory may move it into its panel, which then drops
    /// it when it goes; what the factory leaves here the page holds for the
    /// panel's life and releases when the panel is destroyed.
    ScopedSubscription feed;
};

/// Builds one panel of its kind, as a child of `context.parent`, id -1,
/// default position and size; the panel's constructor sets its window type.
/// Null when it cannot.
using PanelFactory = std::function<CustomPanel*(PanelContext& context)>;

/// The panels a workspace page can build, by kind. The application registers
/// each kind's factory as the kind's panel comes to exist (capturing the
/// concerns the panel needs); a kind without one is refused by the creators
/// and comes back from a layout file as a placeholder. GUI thread only.
class PanelFactories
{
public:
    /// Sets (or, empty, removes) the factory of `kind`, then tells the
    /// listener (SetOnRegistered).
    void Register(PanelKind kind, PanelFactory factory);
    /// The factory of `kind`; null when the kind has none yet.
    const PanelFactory* Find(PanelKind kind) const;
    /// Called after every Register: the main window works out again which
    /// commands it can offer. The listener must outlive this registry's use.
    void SetOnRegistered(std::function<void()> listener) { m_OnRegistered = std::move(listener); }

private:
    std::array<PanelFactory, static_cast<size_t>(PanelKind::Count)> m_Factories;
    std::function<void()> m_OnRegistered;
};
