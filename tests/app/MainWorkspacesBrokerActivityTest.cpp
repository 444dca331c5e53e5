// The broker activity windows as the program builds them on a workspace
// page: a saved page brings Broker Acc/Distribution, Broker Activities,
// Broker Details and Broker Ranking back, the activities and the details
// with their broker (the activities asking nothing), the ranking with its
// day and its own hold on the broker quote feed.
#include <string>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "panels/research/AccDist.h"
#include "panels/research/BrokDetail.h"
#include "panels/research/BrokerActivities.h"
#include "panels/research/BrokerDetails.h"
#include "panels/research/BrokerQuote.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/TIKOProBrokerCombo.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_broker_activity_test
{
// Sets a broker on the first page's windows, saves that page to a layout file and loads the file
// into a second page. Both pages share one notebook and stay open together, so the state strings
// read from the first can be compared with what the second restores.
TEST(MainWorkspacesBrokerActivityTest, ASavedPageReopensBothWindowsWithTheirState)
{
    TempWorkDir workDir;
    PlainMainFormHost host;
    {
        // The lock covers the whole change, from BeginRow to CommitRow, and ends with the block,
        // before any panel is built that may read the broker list.
        DataTable& brokers = host.GetEngine().GetReference().GetBrokerListTable();
        DataTable::ScopedLock lock(brokers);
        DataRow* row = brokers.BeginRow();
        row->SetString(BrokerListColumn::Code, "YP");
        brokers.CommitRow();
    }
    // Nothing listens there: the ranking's fetch fails at once.
    host.GetEngine().GetServers().SetChartBase("https://127.0.0.1:1");
    const std::string skin = "Default";
    MainWorkspaces workspaces(host, skin);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(1000, 500));
    auto* notebook = new wxAuiNotebook(frame, wxID_ANY);
    frame->Show();
    IFMWorkspacePanel* page = workspaces.NewPage(*notebook, "Workspace 1");
    page->AddAccDist("");
    page->AddBrokerActivities("");
    page->AddBrokerDetails("");
    page->AddBrokerQuotes("");
    PumpEvents();
    // Each size is asserted before front() is called on the list, because front() of an empty
    // vector is undefined.
    ASSERT_EQ(PanelsOf<BrokerQuote>(*page).size(), 1u);
    // The feed hold is there although no fetch is running, so it does not hang on a fetch that
    // succeeded.
    EXPECT_FALSE(PanelsOf<BrokerQuote>(*page).front()->IsFetching());
    EXPECT_TRUE(PanelsOf<BrokerQuote>(*page).front()->GetFeed().IsHeld());
    ASSERT_EQ(PanelsOf<BrokerDetails>(*page).size(), 1u);
    // One call sets the broker for the window; after the reload both its left and right side are
    // expected to show it.
    PanelsOf<BrokerDetails>(*page).front()->SetBroker("YP");
    ASSERT_EQ(PanelsOf<AccDist>(*page).size(), 1u);
    ASSERT_EQ(PanelsOf<BrokerActivities>(*page).size(), 1u);
    BrokerActivities& activities = *PanelsOf<BrokerActivities>(*page).front();
    EXPECT_EQ(activities.WindowType, 9);
    activities.SetBroker("YP", "TN");
    // Taken before the save, because these strings are the reference for the restored windows.
    const wxString state = activities.GetParam();
    const wxString rankingState = PanelsOf<BrokerQuote>(*page).front()->GetParam();

    const std::string layout = (workDir.Path() / "brokers.kxw").string();
    // SaveWorkspace takes no path, so the layout path has to be set on the page first.
    page->SetLayoutPath(layout);
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* reopened = workspaces.NewPage(*notebook, "Workspace 2");
    reopened->LoadWorkspace(layout);
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(PanelsOf<AccDist>(*reopened).size(), 1u);
    ASSERT_EQ(PanelsOf<BrokerActivities>(*reopened).size(), 1u);
    BrokerActivities& restored = *PanelsOf<BrokerActivities>(*reopened).front();
    EXPECT_EQ(restored.GetParam(), state);
    // The combo may show more text after the code, so only the part before the first space counts;
    // a value without a space is compared whole.
    EXPECT_EQ(restored.m_BrokerCombo->GetValue().BeforeFirst(' '), "YP");
    EXPECT_FALSE(restored.IsRequesting());
    ASSERT_EQ(PanelsOf<BrokerDetails>(*reopened).size(), 1u);
    BrokerDetails& details = *PanelsOf<BrokerDetails>(*reopened).front();
    EXPECT_EQ(details.WindowType, 11);
    EXPECT_EQ(details.GetLeft().GetBroker(), "YP");
    EXPECT_EQ(details.GetRight().GetBroker(), "YP");
    ASSERT_EQ(PanelsOf<BrokerQuote>(*reopened).size(), 1u);
    BrokerQuote& ranking = *PanelsOf<BrokerQuote>(*reopened).front();
    EXPECT_EQ(ranking.WindowType, 7);
    EXPECT_TRUE(PumpUntil([&] { return !ranking.IsFetching(); }));
    // Only the part after the last dot is compared: "a.b.c" would give "c". The activities' state,
    // by contrast, has to match in full.
    EXPECT_EQ(ranking.GetParam().AfterLast('.'), rankingState.AfterLast('.'));
    EXPECT_TRUE(ranking.GetFeed().IsHeld());
    // Destroying a top-level window is deferred in wxWidgets, so events are pumped once more while
    // the host and the workspaces still exist.
    frame->Destroy();
    PumpEvents();
}
} // namespace main_workspaces_broker_activity_test
