// The company profile and corporate-action panels as the program builds them
// on a workspace page, over an engine pointed at the simulated report host:
// each opens from its page creator in the page's skin, and a saved workspace
// brings both back, the company profile with no stock and the corporate
// actions loading all seven kinds again.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "engine/servers/Servers.h"
#include "panels/research/CompanyProfile.h"
#include "panels/research/MainCA.h"
#include "panels/research/StockOwnership.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProStockCombo.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_corporate_test
{
// True once no tab is loading and each has result 1. A tab that ended with another result keeps
// this false, so a wait on it fails instead of passing on a partial load.
bool Loaded(const MainCA& panel)
{
    for (size_t tab = 0; tab < MainCA::kTabCount; ++tab)
        if (panel.IsLoading(tab) || panel.GetResult(tab) != 1)
            return false;
    return true;
}

// Gives each test an open page over an engine that talks to the simulated host. Members are built
// in declaration order and destroyed in reverse: the host and the skin must stay above the
// workspaces, which are constructed from them.
class MainWorkspacesCorporateTest : public SimBrokerTest
{
protected:
    // The addresses and transfer settings go into the engine before the page exists, because the
    // corporate-action panel starts loading without any further call once it is added.
    void SetUp() override
    {
        m_Host.m_Engine.GetServers().SetCorpActionBase(m_Sim.Url("/api/v1/corporate/actions"));
        m_Host.m_Engine.GetServers().SetCompanyProfileUrl(m_Sim.Url("/api/v1/corporate/profile"));
        TransferSettings transfer;
        // Hands the simulator's CA file to the transfers, so that its certificate can be checked
        // against it.
        transfer.caBundle = m_Sim.CaFile();
        m_Host.m_Engine.SetTransferSettings(transfer);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(900, 560));
        m_Notebook = new wxAuiNotebook(m_Frame, wxID_ANY);
        m_Frame->Show();
        m_Page = m_Workspaces.NewPage(*m_Notebook, "Workspace 1");
        PumpEvents();
    }

    void TearDown() override
    {
        // The notebook and its pages are children of the frame and go with it. The pump lets the
        // deferred deletion happen before the fixture's members are destroyed.
        m_Frame->Destroy();
        PumpEvents();
    }

    // Counts the corporate-action requests received since the simulator started, over all panels,
    // so a test has to compare two readings to see what one panel asked.
    int ReceivedActions() const
    {
        int count = 0;
        // rfind with position 0 can match only at the start, which makes it a prefix test. The
        // closing slash matters: "/api/v1/corporate/profile" and the bare actions path are not
        // counted.
        for (const SimRequest& request : m_Sim.Received())
            count += request.path.rfind("/api/v1/corporate/actions/", 0) == 0 ? 1 : 0;
        return count;
    }

    TempWorkDir m_WorkDir;
    PlainMainFormHost m_Host;
    const std::string m_Skin = "Dark";
    MainWorkspaces m_Workspaces{m_Host, m_Skin};
    wxFrame* m_Frame = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;
    IFMWorkspacePanel* m_Page = nullptr;
};

TEST_F(MainWorkspacesCorporateTest, BothPanelsOpenOnThePageAndASavedWorkspaceBringsThemBack)
{
    m_Page->AddCompanyProfile("");
    m_Page->AddCorpAction("");
    PumpEvents();
    ASSERT_EQ(PanelsOf<CompanyProfile>(*m_Page).size(), 1u);
    ASSERT_EQ(PanelsOf<MainCA>(*m_Page).size(), 1u);
    CompanyProfile& profile = *PanelsOf<CompanyProfile>(*m_Page).front();
    EXPECT_EQ(profile.GetBackgroundColour(), wxColour(0, 0, 0)) << "the page's skin";
    EXPECT_EQ(profile.GetTextColour(), wxColour(240, 240, 240));
    MainCA& actions = *PanelsOf<MainCA>(*m_Page).front();
    EXPECT_EQ(actions.GetForegroundColour(), wxColour(240, 240, 240));
    // Waiting for the full load here keeps late requests of the first panel out of the difference
    // measured after the reload.
    ASSERT_TRUE(PumpUntil([&] { return Loaded(actions); }));

    m_Page->SetLayoutPath((m_WorkDir.Path() / "corporate.kxw").string());
    ASSERT_TRUE(m_Page->SaveWorkspace());
    // Read before the second page is created, as the baseline for its requests.
    const int asked = ReceivedActions();
    IFMWorkspacePanel* reopened = m_Workspaces.NewPage(*m_Notebook, "Workspace 2");
    reopened->LoadWorkspace((m_WorkDir.Path() / "corporate.kxw").string());
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(PanelsOf<CompanyProfile>(*reopened).size(), 1u) << "type 25 comes back";
    ASSERT_EQ(PanelsOf<MainCA>(*reopened).size(), 1u) << "type 23 comes back";
    CompanyProfile& restoredProfile = *PanelsOf<CompanyProfile>(*reopened).front();
    EXPECT_EQ(restoredProfile.m_StockCombo->GetValue(), "") << "no stock is kept";
    EXPECT_EQ(restoredProfile.GetOwnership().GetGrid()->GetNumberRows(), 0);
    ASSERT_TRUE(PumpUntil([&] { return Loaded(*PanelsOf<MainCA>(*reopened).front()); }));
    // If the first panel sent 7 requests, asked is 7 and the total must now be 14. Fewer would
    // mean a kind was not loaded again, more that one was asked twice.
    EXPECT_EQ(ReceivedActions(), asked + 7) << "the restored panel loads every kind again";
}
} // namespace main_workspaces_corporate_test
