// The News panel and the two e-Repo pages as a workspace page builds them:
// the News panel takes the page's feed hold, opens in the grid font and
// comes back with a saved workspace; the e-Repo pages open and do not.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/font.h>
#include <wx/frame.h>

#include "app/MainWorkspaces.h"
#include "app/core/PinCommands.h"
#include "engine/market/MarketData.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/research/NewsPanel.h"
#include "products/erepo/ERepoAccountInProcess.h"
#include "products/erepo/ERepoPanel.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_news_test
{
// Keeps the font as a member, since panels receive a pointer to it. The size of 17 is what the
// grid is checked against.
class FontHost : public PlainMainFormHost
{
public:
    const wxFont* GetGridFont() const override { return &m_Font; }
    wxFont m_Font{wxFontInfo(17).Family(wxFONTFAMILY_TELETYPE)};
};

// Opens one page in a fresh frame for each test. The host and the skin are declared before the
// workspaces because those are constructed from them, and so they also outlive them.
class MainWorkspacesNewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(700, 420));
        m_Notebook = new wxAuiNotebook(m_Frame, wxID_ANY);
        m_Frame->Show();
        m_Page = m_Workspaces.NewPage(*m_Notebook, "Workspace 1");
        PumpEvents();
    }

    void TearDown() override
    {
        // Takes the notebook and every page in it along; the pump completes the deferred deletion
        // while the host is still alive.
        m_Frame->Destroy();
        PumpEvents();
    }

    // Reads how many holds the news table has, under the subscriptions' lock. The count covers all
    // pages of the host, not just one.
    int NewsHolders()
    {
        const auto guard = m_Host.m_Engine.GetSubscriptions().Lock();
        return m_Host.m_Engine.GetMarket().GetNewsTable().RefCount;
    }

    TempWorkDir m_WorkDir;
    FontHost m_Host;
    const std::string m_Skin = "Dark";
    MainWorkspaces m_Workspaces{m_Host, m_Skin};
    wxFrame* m_Frame = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;
    IFMWorkspacePanel* m_Page = nullptr;
};

TEST_F(MainWorkspacesNewsTest, NewsHoldsTheFeedOpensInTheGridFontAndComesBackWithItsWorkspace)
{
    m_Page->Add(PanelKind::News, wxString());
    m_Page->Add(PanelKind::ERepo, wxString());
    m_Page->Add(PanelKind::ERepoAccountInProcess, wxString());
    PumpEvents();
    ASSERT_EQ(PanelsOf<NewsPanel>(*m_Page).size(), 1u);
    EXPECT_EQ(PanelsOf<ERepoPanel>(*m_Page).size(), 1u);
    EXPECT_EQ(PanelsOf<ERepoAccountInProcess>(*m_Page).size(), 1u);
    NewsPanel& news = *PanelsOf<NewsPanel>(*m_Page).front();
    EXPECT_EQ(news.m_Grid->GetGrid()->GetDefaultCellFont().GetPointSize(), 17);
    // Three panels are open but the count is 1: the two e-Repo pages take no hold on the news
    // feed.
    EXPECT_EQ(NewsHolders(), 1);

    const std::string path = (m_WorkDir.Path() / "news.kxw").string();
    m_Page->SetLayoutPath(path);
    ASSERT_TRUE(m_Page->SaveWorkspace());
    IFMWorkspacePanel* reopened = m_Workspaces.NewPage(*m_Notebook, "Workspace 2");
    reopened->LoadWorkspace(path);
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    EXPECT_EQ(PanelsOf<NewsPanel>(*reopened).size(), 1u) << "type 22 comes back";
    // All three panels were on the page when it was saved, so their absence here comes from the
    // save and load, not from the setup.
    EXPECT_TRUE(PanelsOf<ERepoPanel>(*reopened).empty()) << "the e-Repo pages have no window type";
    EXPECT_TRUE(PanelsOf<ERepoAccountInProcess>(*reopened).empty());
    // The first page is still open, so its hold and the restored panel's add up: 1 + 1 = 2.
    EXPECT_EQ(NewsHolders(), 2);

    // DeletePage destroys the page's window as well as its tab, and the News panel on it gives its
    // hold back. The count drops from 2 to 1, which shows that the first page's hold is untouched.
    m_Notebook->DeletePage(m_Notebook->GetPageIndex(reopened));
    PumpEvents();
    EXPECT_EQ(NewsHolders(), 1);
}

// Looks only at the command entries for codes 12 and 13: their names, that each needs a page, and
// that neither needs an agreement. No page or panel is created here.
TEST(MainWorkspacesNewsPinTest, TheERepoCodesOpenTheirPagesOnTheCurrentPage)
{
    const PinCommand* notice = FindPinCommand(12);
    const PinCommand* repo = FindPinCommand(13);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(repo, nullptr);
    EXPECT_STREQ(notice->name, "AddERepoAccountInProcess");
    EXPECT_STREQ(repo->name, "AddERepo");
    // Joined with && so that both flags must be set; the next check uses || so that one set flag
    // is enough to fail it.
    EXPECT_TRUE(notice->needsPage && repo->needsPage);
    EXPECT_FALSE(notice->needsAgreement || repo->needsAgreement);
}
} // namespace main_workspaces_news_test
