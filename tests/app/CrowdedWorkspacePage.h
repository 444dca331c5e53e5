// A workspace page as a customer keeps one: the window under test sits among
// other windows, some of them with notebooks of their own, so that a tab,
// key or focus event that strays out of its window shows up in the test.
#pragma once

#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "app/MainWorkspaces.h"
#include "tests/app/PanelsOfPage.h"
#include "workspace/core/PanelKinds.h"

class IFMWorkspacePanel;
class MainFormHost;
class SimProcess;
class WorkspaceNotebook;
class wxAuiNotebook;
class wxFrame;

/// A shown frame holding a workspace page made by `MainWorkspaces` as the
/// main window makes its pages, with four windows open on it as tabs of one
/// tabbed panel: "Research", "Company Profile", "Corp Action" (each with an
/// inner notebook of its own) and "Broker Activities". The trading server's
/// requests and the research and report hosts' go to `sim`, trusting only
/// its certificate authority (set on `host`'s engine).
///
/// Use: hold one in the test (after the simulator and the host, which it
/// keeps by reference), then open the window under test on `Page()` with
/// `Open<Panel>(kind, param)`, or parent a dialog to `Page()`. Research is
/// the tab in front when the constructor returns. The frame is destroyed
/// with the fixture. GUI thread only.
class CrowdedWorkspacePage
{
public:
    CrowdedWorkspacePage(MainFormHost& host, const SimProcess& sim, const std::string& skin = "Dark");
    ~CrowdedWorkspacePage();
    CrowdedWorkspacePage(const CrowdedWorkspacePage&) = delete;
    CrowdedWorkspacePage& operator=(const CrowdedWorkspacePage&) = delete;

    IFMWorkspacePanel& Page() const { return *m_Page; }
    wxFrame& Frame() const { return *m_Frame; }
    MainWorkspaces& Workspaces() { return m_Workspaces; }

    /// Opens a window of `kind` on the page as its creator does, lets it
    /// settle and returns the newest `Panel` on the page (null when none came).
    template <typename Panel>
    Panel* Open(PanelKind kind, const wxString& param = wxString())
    {
        OpenKind(kind, param);
        const std::vector<Panel*> panels = PanelsOf<Panel>(PageWindow());
        return panels.empty() ? nullptr : panels.back();
    }

    /// The notebooks inside the page's windows: every wxAuiNotebook below the
    /// page that is not one of the workspace's own tabbed panels.
    std::vector<wxAuiNotebook*> InnerNotebooks() const;

private:
    void OpenKind(PanelKind kind, const wxString& param);
    wxWindow& PageWindow() const;

    const std::string m_Skin;
    MainWorkspaces m_Workspaces;
    wxFrame* m_Frame = nullptr;
    wxAuiNotebook* m_Pages = nullptr;
    IFMWorkspacePanel* m_Page = nullptr;
};

/// The tabbed panel of the workspace that holds `window` (a panel or any
/// window inside one); null when it is in none.
WorkspaceNotebook* TabbedPanelOf(wxWindow& window);
/// Where tab `page` of `notebook` is on the screen now; empty when that tab is not shown.
wxRect TabOnScreen(const wxAuiNotebook& notebook, size_t page);
/// A real left click at `point` on the screen (wxUIActionSimulator), then the events it caused.
void ClickOnScreen(wxPoint point);
