#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "workspace/core/WsComponent.h"
#include "workspace/core/WsGeometry.h"

/// A window of its own that floats above the page, around one root container.
struct WsFloating
{
    /// A container of orientation `WsOrientation::Floating`; never null while
    /// the floating window is on its page.
    std::unique_ptr<WsComponent> root;
    /// Where the root container's area lies on the screen.
    WsRect screenRect;

    /// The window around that area as layout files count it: 5 pixels of
    /// frame at the left and 25 at the top, none at the right and bottom.
    WsRect FrameRect() const
    {
        return WsRect{screenRect.x - 5, screenRect.y - 25, screenRect.width + 5, screenRect.height + 25};
    }
};

/// The docking structure of one workspace page: its top containers, in order
/// from the top of the page, and its floating windows. Every edit the user
/// makes (dock, undock, float, select, close, drop) is an operation here; the
/// realisation shows the result. Panels are known only by their handles: the
/// model never makes nor destroys a window, it tells the caller which to
/// destroy.
///
/// Emptied tabbed panels and emptied nested containers leave the model after
/// a close or a drop; a top container may stay empty; a floating window whose
/// root is emptied leaves the model (its frame is gone with it).
///
/// GUI thread only, like the windows it describes.
class WsPage
{
public:
    WsPage();
    ~WsPage();
    WsPage(const WsPage&) = delete;
    WsPage& operator=(const WsPage&) = delete;

    /// A new container, in no place yet.
    std::unique_ptr<WsComponent> NewContainer(int orientation, int alignment);
    /// A new empty tabbed panel, in no place yet.
    std::unique_ptr<WsComponent> NewTabbedPanel(WsSize desired = {});
    /// A new tab showing `panel`, in no place yet.
    std::unique_ptr<WsComponent> NewTab(const std::string& caption, PanelHandle panel);
    /// A tabbed panel holding one new tab of `panel`, made active.
    std::unique_ptr<WsComponent> NewPanelWithTab(const std::string& caption, PanelHandle panel,
                                                 WsSize desired = {});

    const std::vector<std::unique_ptr<WsComponent>>& GetTopContainers() const { return m_TopContainers; }
    /// Adds a top container at `index` (-1: at the end); returns it.
    WsComponent* AddTopContainer(std::unique_ptr<WsComponent> container, int index = -1);
    /// Takes a top container off the page; null when it is not one.
    std::unique_ptr<WsComponent> RemoveTopContainer(const WsComponent* container);
    /// The first top container of `orientation`; null when there is none.
    WsComponent* FindTopContainer(int orientation) const;

    const std::vector<std::unique_ptr<WsFloating>>& GetFloatingWindows() const { return m_Floating; }
    /// Makes a floating window around `component` at `screenRect`: a container
    /// becomes the root itself (its orientation set to floating); anything
    /// else is docked into a new root container (floating, row).
    WsFloating* Float(std::unique_ptr<WsComponent> component, const WsRect& screenRect);
    /// The floating window whose root holds `component`; null when it is docked.
    WsFloating* FloatingOf(const WsComponent* component) const;
    /// Takes a floating window off the page, with everything in it.
    std::unique_ptr<WsFloating> RemoveFloating(const WsFloating* floating);

    /// Docks `component` into `destination` at `index` (-1: at the end) and
    /// returns what now stands there:
    /// - into a container: a tab is first wrapped in a new tabbed panel;
    /// - into a tabbed panel: a tab becomes its tab, a tabbed panel or a
    ///   container hands over all its tabs, in order; the first tab that came
    ///   (the dragged panel's shown tab for a panel) is selected.
    /// Null, with nothing changed, when `destination` is a tab.
    WsComponent* Dock(std::unique_ptr<WsComponent> component, WsComponent* destination, int index = -1);
    /// Takes `component` out of its parent; null when it has none.
    std::unique_ptr<WsComponent> Undock(WsComponent* component);

    /// Shows `tab` in its tabbed panel.
    void SelectTab(WsComponent* tab);
    /// The close button of `panel`: hides its shown tab, selects the last
    /// visible tab that is not that one (searching from the end), deletes the
    /// tab and returns its window, which the caller destroys. An emptied
    /// panel leaves the model. A null handle when nothing was shown.
    PanelHandle CloseActiveTab(WsComponent* panel);
    /// Closes every tab of a floating window by the close rule, panel by
    /// panel, and takes the window off the page; returns the windows to
    /// destroy, in the order closed.
    std::vector<PanelHandle> CloseFloating(const WsFloating* floating);

    /// Removes emptied tabbed panels and nested containers (top containers
    /// stay, even empty) and floating windows left without a child.
    void Prune();

    /// The tabbed panel that took the last window added, or null.
    WsComponent* GetLastPanel() const;
    void SetLastPanel(const WsComponent* panel);
    /// Whether the last window added was placed floating; a new window joins
    /// the last panel only when it is to be placed the same way.
    bool GetLastFloats() const { return m_LastFloats; }
    void SetLastFloats(bool floats) { m_LastFloats = floats; }

    /// The component of that id on this page; null when none has it now.
    WsComponent* Find(std::uint64_t id) const;
    /// The tab showing `panel`; null when none does.
    WsComponent* FindTab(PanelHandle panel) const;
    /// Calls `visit` for every component, parents first: the top containers
    /// in order, then the floating roots.
    void ForEach(const std::function<void(WsComponent&)>& visit) const;
    /// Every panel's handle, in the order of `ForEach`.
    std::vector<PanelHandle> GetPanels() const;

private:
    std::uint64_t m_NextId = 1;
    std::vector<std::unique_ptr<WsComponent>> m_TopContainers;
    std::vector<std::unique_ptr<WsFloating>> m_Floating;
    std::uint64_t m_LastPanel = 0;
    bool m_LastFloats = false;
};
