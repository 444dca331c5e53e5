/*
 * Builds a shown frame with one workspace page and four panels on it, served by a simulator, and
 * finds tabs and clicks them with the real pointer. The constructor redirects the host's engine
 * first and only then makes the page, so its panels open against the simulator's addresses. Each
 * panel, whether opened here or through the header's template, goes through OpenKind, which pumps
 * events before the next step. TabOnScreen answers in screen coordinates, as ClickOnScreen needs
 * them.
 */
#include "tests/app/CrowdedWorkspacePage.h"

#include <string>

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/servers/Servers.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/WorkspaceNotebook.h"

namespace
{
void CollectInnerNotebooks(wxWindow& root, std::vector<wxAuiNotebook*>& found)
{
    for (wxWindow* child : root.GetChildren())
    {
        auto* notebook = dynamic_cast<wxAuiNotebook*>(child);
        // The walk also goes on below a skipped WorkspaceNotebook, since the panels with inner
        // notebooks sit inside it.
        if (notebook != nullptr && dynamic_cast<WorkspaceNotebook*>(child) == nullptr)
            found.push_back(notebook);
        CollectInnerNotebooks(*child, found);
    }
}
} // namespace

// m_Skin is declared before m_Workspaces, so it is already built when it is passed on here.
CrowdedWorkspacePage::CrowdedWorkspacePage(MainFormHost& host, const SimProcess& sim, const std::string& skin)
    : m_Skin(skin), m_Workspaces(host, m_Skin)
{
    host.GetEngine().SetServerSettings("127.0.0.1", "80", std::to_string(sim.HttpsPort()), "/tk2/tickoraData",
                                       "/tk2/oltOrder", "/tk2/orderStatus", "", "");
    Servers& servers = host.GetEngine().GetServers();
    servers.SetChartBase(sim.Url(""));
    servers.SetCorpActionBase(sim.Url("/api/v1/corporate/actions"));
    servers.SetCompanyProfileUrl(sim.Url("/api/v1/corporate/profile"));
    // Read, changed and written back whole, so the other transfer settings stay as they were.
    TransferSettings transfer = host.GetEngine().GetTransferSettings();
    transfer.caBundle = sim.CaFile();
    host.GetEngine().SetTransferSettings(transfer);

    m_Frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(1000, 640));
    m_Pages = new wxAuiNotebook(m_Frame, wxID_ANY);
    m_Frame->Show();
    m_Page = m_Workspaces.NewPage(*m_Pages, "Workspace 1");
    PumpEvents();
    for (const PanelKind kind :
         {PanelKind::CompanyProfile, PanelKind::CorpAction, PanelKind::BrokerActivities, PanelKind::Research})
        OpenKind(kind, wxString());
}

CrowdedWorkspacePage::~CrowdedWorkspacePage()
{
    // Destroy only schedules a top-level window's deletion; pumping lets it happen while
    // m_Workspaces and the host are still alive.
    m_Frame->Destroy();
    PumpEvents();
}

void CrowdedWorkspacePage::OpenKind(PanelKind kind, const wxString& param)
{
    m_Page->Add(kind, param);
    PumpEvents();
}

wxWindow& CrowdedWorkspacePage::PageWindow() const
{
    return *m_Page;
}

std::vector<wxAuiNotebook*> CrowdedWorkspacePage::InnerNotebooks() const
{
    std::vector<wxAuiNotebook*> found;
    CollectInnerNotebooks(*m_Page, found);
    return found;
}

WorkspaceNotebook* TabbedPanelOf(wxWindow& window)
{
    for (wxWindow* up = &window; up != nullptr; up = up->GetParent())
        if (auto* notebook = dynamic_cast<WorkspaceNotebook*>(up))
            return notebook;
    return nullptr;
}

wxRect TabOnScreen(const wxAuiNotebook& notebook, size_t page)
{
    const wxWindow* window = notebook.GetPage(page);
    for (wxWindow* child : notebook.GetChildren())
    {
        auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
        if (tabs == nullptr || !tabs->IsShownOnScreen())
            continue;
        for (size_t i = 0; i < tabs->GetPageCount(); ++i)
        {
            // A notebook can be split into several tab controls, each numbering its own tabs, so
            // the tab is matched by its window and not by `i`.
            const wxAuiNotebookPage& tab = tabs->GetPage(i);
            if (tab.window != window || tab.rect.IsEmpty())
                continue;
            wxRect rect = tab.rect;
            rect.SetPosition(tabs->ClientToScreen(rect.GetPosition()));
            return rect;
        }
    }
    return wxRect();
}

void ClickOnScreen(wxPoint point)
{
    wxUIActionSimulator input;
    input.MouseMove(point);
    // The pointer's arrival is handled before the button goes down.
    PumpEvents();
    input.MouseClick();
    PumpEvents();
}
