#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <wx/aui/framemanager.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

#include "workspace/WorkspacePaneManager.h"
#include "workspace/core/WsDocking.h"
#include "workspace/core/WsPage.h"
#include "workspace/core/WsTabTheme.h"

class ContainerWindow;
class WorkspaceDrag;
class WorkspaceNotebook;
class wxWindow;

/// Shows a workspace page's model (`WsPage`) in the page's window.
///
/// One wxAuiManager manages the page window: every top container is a pane
/// holding a `ContainerWindow` (orientation 1 a `Top()` pane, 2 `Bottom()`,
/// 3 `Left()`, 4 `Right()`, each band in a layer of its own so they cut the
/// page in list order as the model's layout does; the last top container is
/// the centre pane) and every floating window a floating pane holding its
/// root's `ContainerWindow`. Containers hold containers and
/// `WorkspaceNotebook`s; a notebook's pages are the tabs' panel windows.
///
/// `Realise` brings the windows in line with the model after each edit: it
/// reuses the windows of components that are still there, makes windows for
/// new ones, moves panels by reparenting them (never re-creating them) and
/// destroys the windows of components that are gone. Panels are the
/// caller's: the view destroys one only when the model closes its tab.
///
/// The view owns the tab drag (`WorkspaceDrag`). GUI thread only; the view
/// must go before the page window (its manager is un-initialised then).
class WorkspaceView : public wxEvtHandler
{
public:
    explicit WorkspaceView(wxWindow* page);
    ~WorkspaceView() override;
    WorkspaceView(const WorkspaceView&) = delete;
    WorkspaceView& operator=(const WorkspaceView&) = delete;

    wxWindow* GetPageWindow() const { return m_Page; }
    WsPage& GetModel() { return m_Model; }
    const WsPage& GetModel() const { return m_Model; }
    wxAuiManager& GetManager() { return m_Manager; }
    WorkspaceDrag& GetDrag() { return *m_Drag; }

    /// Shows the model as it is now; then lays the page out (`wxAuiManager::Update`).
    void Realise();
    /// A step of a realise that a filling page takes ahead, in its own turn
    /// of the event loop: the windows of one more tabbed panel of a top
    /// container go into their notebook, the windows above it made where
    /// missing; a top container's window made now waits at `waitAt`, without
    /// a size, until `Realise` puts it in the page.
    /// False when every shown tabbed panel of a top container holds its
    /// windows already.
    bool PlaceAhead(const wxPoint& waitAt);
    /// The window of a component (a container or a tabbed panel); null when none.
    wxWindow* GetWindow(std::uint64_t component) const;
    /// The notebook showing a tabbed panel; null when none does.
    WorkspaceNotebook* GetNotebook(const WsComponent* panel) const;
    /// Every notebook of the page, floating ones included.
    std::vector<WorkspaceNotebook*> GetNotebooks() const;

    /// Closes the shown tab of a tabbed panel by the model's rule: the next
    /// tab is selected, the closed panel window destroyed, the page realised.
    void CloseActiveTab(std::uint64_t panel);
    /// The close button of a notebook: closes once the button's event is over.
    void RequestClose(std::uint64_t panel);
    /// Applies the end of a drag and shows the result; when nothing moved the
    /// dragged window takes the focus. True when something moved.
    bool Drop(const WsDragEnd& drag);

    /// Makes `theme` the tab look of every page and repaints every notebook.
    static void ApplyTheme(const WsTabTheme& theme);

    /// The handle the model keeps for a panel window, and back.
    static PanelHandle HandleOf(wxWindow* window) { return PanelHandle{window}; }
    static wxWindow* WindowOf(PanelHandle handle) { return static_cast<wxWindow*>(handle.window); }

    // Called by the view's own windows.
    void OnTabSelected(wxWindow* page);
    void OnTopContainerSized(WsComponent& container, ContainerWindow* window);

private:
    /// The window of `component` under `parent`, made when missing, moved
    /// there when elsewhere.
    wxWindow* Place(WsComponent& component, wxWindow* parent);
    void PlaceChildren(WsComponent& container, ContainerWindow* window);
    /// The windows a tabbed panel's notebook shows: those of its shown tabs, in order.
    std::vector<wxWindow*> PagesOf(const WsComponent& panel) const;
    /// A shown tabbed panel at or below `component` lacks its notebook or
    /// some of its windows.
    bool NeedsPlacing(const WsComponent& component) const;
    /// Places the first tabbed panel below `container` that needs it.
    void PlaceFirstBelow(WsComponent& container, ContainerWindow* window);
    void FillNotebook(WsComponent& panel, WorkspaceNotebook* notebook);
    /// Takes a window off the manager when it is a pane.
    void Unmanage(wxWindow* window);
    void UpdateTopPane(WsComponent& top, size_t position, size_t count, wxWindow* window);
    void UpdateFloatingPane(WsFloating& floating, wxWindow* window, bool& made);
    /// Moves a just made floating frame so that its root's area lies at the
    /// model's rectangle, kept inside the work area of its display. False,
    /// with nothing moved, while the display has not put the frame anywhere
    /// yet (its root is not inside it on the screen).
    bool PlaceFloatingFrame(const WsFloating& floating, wxWindow* window);
    /// Places the floating frames PlaceFloatingFrame could not yet; again
    /// at the next turns of the event loop while some stay, then on a timer.
    void PlaceWaitingFrames();
    /// Takes the floating windows' places from the screen into the model.
    void ReadFloatingPlaces();
    void OnPaneClose(wxAuiManagerEvent& event);
    void DestroyPanel(PanelHandle panel);

    wxWindow* m_Page;
    WorkspacePaneManager m_Manager;
    WsPage m_Model;
    std::unordered_map<std::uint64_t, wxWindow*> m_Windows;
    std::unique_ptr<WorkspaceDrag> m_Drag;
    bool m_Realising = false;
    /// Floating roots whose frames wait to be placed: until then the model's
    /// rectangle is the place, not the frame's.
    std::unordered_set<std::uint64_t> m_WaitingFrames;
    /// Where each floating root's frame was asked to open, by root.
    std::unordered_map<std::uint64_t, wxPoint> m_AskedPlaces;
    int m_PlacingTurns = 0;
    std::chrono::steady_clock::time_point m_PlacingSince;
    wxTimer m_PlacingTimer;
};
