// The Research panel as the program builds it on a workspace page, over an
// engine pointed at the simulated broker's chart host: Information >
// "Research" makes one that fills its pages, and a saved workspace brings it
// back, fetching again.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "engine/servers/Servers.h"
#include "panels/research/MainResearch.h"
#include "tables/DataTable.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_research_test
{
// Walks the window tree depth first and tests a window before its children, so a panel is found
// however deep the notebook and docking layers put it. The recursion appends to one shared vector.
void CollectResearch(wxWindow& root, std::vector<MainResearch*>& found)
{
    if (auto* panel = dynamic_cast<MainResearch*>(&root))
        found.push_back(panel);
    for (wxWindow* child : root.GetChildren())
        CollectResearch(*child, found);
}

std::vector<MainResearch*> ResearchPanelsOf(IFMWorkspacePanel& page)
{
    std::vector<MainResearch*> found;
    CollectResearch(page, found);
    return found;
}

// Used as the condition PumpUntil polls: one kind that is still fetching or has no rows makes it
// false.
bool AllFilled(MainResearch& panel)
{
    for (const ResearchKind kind : kResearchKinds)
    {
        // Held until the end of this turn of the loop, so the row count is read under the table's
        // own lock and no two tables are locked together.
        DataTable::ScopedLock lock(panel.GetRows(kind));
        if (panel.IsFetching(kind) || panel.GetRows(kind).GetRowCount() == 0)
            return false;
    }
    return true;
}

class MainWorkspacesResearchTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        // The chart address and the CA file go in before the page exists, because a panel fetches
        // its lists once it is built.
        m_Host.m_Engine.GetServers().SetChartBase(m_Sim.Url(""));
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Host.m_Engine.SetTransferSettings(transfer);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(760, 520));
        m_Notebook = new wxAuiNotebook(m_Frame, wxID_ANY);
        m_Frame->Show();
        m_Page = m_Workspaces.NewPage(*m_Notebook, "Workspace 1");
        PumpEvents();
    }

    void TearDown() override
    {
        // wxWidgets deletes a destroyed frame later, from the event loop; pumping here lets that
        // happen while the host and workspaces it uses are still alive.
        m_Frame->Destroy();
        PumpEvents();
    }

    int ReceivedLists() const
    {
        // Searching backwards from position 0 can match only at the start of the path, so this is
        // a prefix test.
        int count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.path.rfind("/api/v1/news/", 0) == 0 ? 1 : 0;
        return count;
    }

    TempWorkDir m_WorkDir;
    PlainMainFormHost m_Host;
    const std::string m_Skin = "Material";
    // Built from m_Host and m_Skin, so it has to stay declared after both.
    MainWorkspaces m_Workspaces{m_Host, m_Skin};
    wxFrame* m_Frame = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;
    IFMWorkspacePanel* m_Page = nullptr;
};

TEST_F(MainWorkspacesResearchTest, ThePageBuildsTheResearchPanelAndASavedWorkspaceBringsItBack)
{
    ASSERT_NE(m_Workspaces.GetPanelFactories().Find(PanelKind::Research), nullptr);
    m_Page->AddResearch("");
    PumpEvents();
    ASSERT_EQ(ResearchPanelsOf(*m_Page).size(), 1u);
    MainResearch& panel = *ResearchPanelsOf(*m_Page).front();
    EXPECT_EQ(panel.WindowType, 29);
    EXPECT_EQ(panel.GetBackgroundColour(), wxColour(0, 0, 0)) << "the page's skin";
    ASSERT_TRUE(PumpUntil([&] { return AllFilled(panel); }));

    m_Page->SetLayoutPath((m_WorkDir.Path() / "research.kxw").string());
    ASSERT_TRUE(m_Page->SaveWorkspace());
    // Taken once the first panel has filled, so its own requests are already counted.
    const int asked = ReceivedLists();
    IFMWorkspacePanel* reopened = m_Workspaces.NewPage(*m_Notebook, "Workspace 2");
    reopened->LoadWorkspace((m_WorkDir.Path() / "research.kxw").string());
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(ResearchPanelsOf(*reopened).size(), 1u);
    MainResearch& restored = *ResearchPanelsOf(*reopened).front();
    ASSERT_TRUE(PumpUntil([&] { return AllFilled(restored); }));
    // A lower bound: if 4 requests were counted before, at least 8 must be there now.
    EXPECT_GE(ReceivedLists(), asked + 4) << "the restored panel asks for its lists again";
}
} // namespace main_workspaces_research_test
