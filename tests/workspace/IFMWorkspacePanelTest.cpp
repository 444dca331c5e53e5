// The workspace page on the display: creators and restores with recording
// panels, the feeds they hold, themes, refreshes, and layout files saved and
// loaded through real windows.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceColumns.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowManager.h"
#include "ui/CustomPanel.h"
#include "ui/OrderListRefresh.h"
#include "ui/TradeListRefresh.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"
#include "workspace/WorkspaceNotebook.h"
#include "workspace/WorkspacePageHost.h"
#include "workspace/WorkspaceTabArt.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/AccountTableList.h"
#include "workspace/core/WsPage.h"
#include "workspace/core/WsPlacement.h"

namespace ifm_workspace_panel_test
{
using Log = std::vector<std::string>;

/// A panel of any window type that writes down what the page does to it.
class RecordingPanel : public CustomPanel, public OrderListRefresh, public TradeListRefresh
{
public:
    // The log is kept by reference and shared by the panels of a test, so it must outlive them.
    RecordingPanel(wxWindow* parent, int type, Log& log, const wxColour& colour)
        : CustomPanel(parent, wxID_ANY), m_Log(log)
    {
        // Each log line starts with this number, so it is set before the page can call anything
        // that writes.
        WindowType = type;
        SetBackgroundColour(colour);
    }

    // A call becomes one line, such as "1 theme Dark": the window type, then what was done. Tests
    // compare whole logs, so the order of the calls counts as much as their content.
    void ApplyTheme(const std::string& skin) override
    {
        m_Skin = skin;
        Write("theme " + skin);
    }
    wxString GetParam() const override { return m_Param; }
    bool SetParam(const wxString& param) override
    {
        m_Param = param;
        // "docked" is added when the panel already has its tab in the page's model. That is how a
        // test tells a parameter given before the placing from one given after it.
        Write("param " + std::string(param.utf8_str()) + (IsPlaced() ? " docked" : ""));
        return true;
    }
    void SetGridFont(const wxFont& font) override { m_FontSize = font.GetPointSize(); }
    bool Show(bool show = true) override
    {
        // What the page does before the panel goes into a tabbed panel; the
        // notebooks' own showing and hiding later is theirs.
        if (dynamic_cast<IFMWorkspacePanel*>(GetParent()))
            Write(show ? "show" : "hide");
        // The base call is still made, because several tests ask whether a window is really on the
        // screen.
        return CustomPanel::Show(show);
    }
    void OnOrderListUpdated() override { Write("order list updated"); }
    // Plays the account picker's text; the page takes the account of a trade list refresh from it.
    wxString GetAccountText() const override { return m_Picker; }
    void ReloadAccount(const wxString& account, int intervalMs) override
    {
        Write("reload " + std::string(account.utf8_str()) + " " + std::to_string(intervalMs));
    }

    // False until PageTest::Register replaces it with a look into the page's model. It is a
    // function because the answer changes during the panel's life.
    std::function<bool()> IsPlaced = []
    {
        return false;
    };
    std::string m_Skin;
    wxString m_Param;
    wxString m_Picker;
    int m_FontSize = 0;

private:
    void Write(const std::string& what) { m_Log.push_back(std::to_string(WindowType) + " " + what); }
    Log& m_Log;
};

// Plays the program around a page. The engine and its subscriptions are real, so feed counts move
// as they would in use; factories, skin and settings are whatever the test puts in, and pauses end
// when the test says so.
class Host : public WorkspacePageHost
{
public:
    std::string GetSkin() const override { return m_Skin; }
    bool GetFloatOrderRelatedMenu() const override { return m_FloatOrderRelatedMenu; }
    const PanelFactories& GetPanelFactories() const override { return m_Factories; }
    Subscriptions* GetSubscriptions() override { return &m_Engine.GetSubscriptions(); }
    const WsAccountList& GetAccounts() const override { return m_Accounts; }
    SideRotation& GetSideRotation() override { return m_Rotation; }
    // Keeps the continuation instead of starting a timer, so the load stands still until
    // EndPauses. m_Pauses counts the requests and is not lowered when they end.
    void PauseBetweenAccountWindows(std::function<void()> then) override
    {
        ++m_Pauses;
        m_PausesRunning.push_back(std::move(then));
    }
    /// Ends the pauses asked for so far, as their timers would.
    void EndPauses()
    {
        // The list is emptied before the first call. A continuation may open the next account
        // window and ask for another pause, which then waits for the next EndPauses instead of
        // changing the list being walked.
        for (const std::function<void()>& then : std::exchange(m_PausesRunning, {}))
            then();
    }

    // Stays above m_Accounts, whose initialiser uses the engine's account table: members are built
    // in the order they are declared.
    TIKOProClass m_Engine;
    AccountTableList m_Accounts{m_Engine.GetAccounts().GetAccountTable()};
    PanelFactories m_Factories;
    SideRotation m_Rotation;
    std::string m_Skin = "Default";
    bool m_FloatOrderRelatedMenu = false;
    int m_Pauses = 0;
    std::vector<std::function<void()>> m_PausesRunning;
};

/// A frame holding one page, its host and recording panels of every kind a test registers.
class PageTest : public TempWorkDirTest
{
protected:
    // Plain pointers that own nothing. The page is a child of the frame and goes with it, and the
    // frame goes through Destroy.
    struct Page
    {
        wxFrame* frame = nullptr;
        IFMWorkspacePanel* page = nullptr;
    };

    // The body runs after the members are built, so the host, the log and the message capture are
    // ready when the first page is made.
    PageTest() { m_Page = MakePage(); }
    ~PageTest() override
    {
        // A test that destroys a frame itself must take it off m_Pages first, or it would be
        // destroyed a second time here.
        for (Page& page : m_Pages)
            page.frame->Destroy();
        // Destroy puts off the deletion of a frame to the event loop. It has to happen here, while
        // the log, the host and its engine still exist for the panels to use.
        PumpEvents();
    }

    Page MakePage()
    {
        Page made;
        made.frame = new wxFrame(nullptr, wxID_ANY, "workspace", wxPoint(0, 0), wxSize(1000, 700));
        made.page = new IFMWorkspacePanel(made.frame, m_Host, 1);
        made.page->InitInterface();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(made.page, 1, wxEXPAND);
        made.frame->SetSizer(sizer);
        made.frame->Show();
        made.frame->Layout();
        // Lets the frame's size and show events arrive, so that a test starts with a page that has
        // its real size.
        PumpEvents();
        m_Pages.push_back(made);
        return made;
    }

    // Makes the page's factory for `kind` return a RecordingPanel of window type `type`. With
    // `takeFeed` the panel's subscription moves to m_HeldByPanel, and the test decides when it
    // ends; without it the feed is left in the context. A kind that is not registered has no
    // panel, which some tests use.
    void Register(PanelKind kind, int type, bool takeFeed = false)
    {
        m_Host.m_Factories.Register(
            kind,
            [this, type, takeFeed](PanelContext& context) -> CustomPanel*
            {
                // The colours go round in the order of creation: the fifth panel has index 4 and
                // takes colour 4 % 4 = 0 again.
                static const wxColour colours[] = {
                    {200, 60, 60}, {60, 160, 60}, {60, 60, 200}, {200, 200, 60}};
                auto* panel = new RecordingPanel(context.parent, type, m_Log, colours[m_Panels.size() % 4]);
                if (takeFeed)
                    m_HeldByPanel.push_back(std::move(context.feed));
                // A panel is created as a child of the page itself and moves into a notebook
                // later. The page is therefore remembered now, as GetParent would give another
                // window afterwards.
                auto* page = static_cast<IFMWorkspacePanel*>(context.parent);
                panel->IsPlaced = [page, panel]
                {
                    return page->GetView()->GetModel().FindTab(WorkspaceView::HandleOf(panel)) != nullptr;
                };
                m_Panels.push_back(panel);
                return panel;
            });
    }

    void AddAccount(const std::string& id)
    {
        DataTable& accounts = m_Host.m_Engine.GetAccounts().GetAccountTable();
        // Held from BeginRow to CommitRow, so that the row is filled in before another user of the
        // table can take the lock.
        DataTable::ScopedLock lock(accounts);
        DataRow* row = accounts.BeginRow();
        row->SetString(AccountColumn::Id, id);
        accounts.CommitRow();
    }

    /// Loads `path` into `page` and lets it fill, turn by turn, its pauses
    /// ended as they are asked for.
    void Load(const Page& page, const wxString& path)
    {
        // Returns while windows may still be waiting for their turn. The condition below ends the
        // open pauses each time it is asked, so account windows do not hold the load up; a load
        // that does not finish fails the expectation.
        page.page->LoadWorkspace(path);
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                m_Host.EndPauses();
                return !page.page->IsLoading();
            }));
    }

    WsPage& Model(const Page& page) { return page.page->GetView()->GetModel(); }
    // Null for a window that is no RecordingPanel, such as the placeholder of a kind without a
    // panel. `tab` itself must not be null.
    RecordingPanel* PanelOf(const WsComponent* tab)
    {
        return dynamic_cast<RecordingPanel*>(WorkspaceView::WindowOf(tab->GetPanel()));
    }

    Host m_Host;
    Log m_Log;
    // In order of creation and not owned. Entries stay when their windows are destroyed, so a test
    // must not follow them after closing the page.
    std::vector<RecordingPanel*> m_Panels;
    // Declared after the host, so subscriptions still held at the end are released before the
    // engine goes.
    std::vector<ScopedSubscription> m_HeldByPanel;
    std::vector<Page> m_Pages;
    Page m_Page;
    MessageBoxCapture m_Messages;
};

TEST_F(PageTest, CreatorsRunTheirKindsStepsAndPlaceByTheirDescription)
{
    Register(PanelKind::RunningTrade, 1);
    Register(PanelKind::ERepo, -1);
    Register(PanelKind::ERepoAccountInProcess, -1);
    Register(PanelKind::InvalidMenu, -1);
    Register(PanelKind::OrderList, 18);
    m_Host.m_Skin = "Dark";
    m_Page.page->AddRunningTrade("RT");
    // The text must not reach the panel: no "param" line for a window of type -1 appears in the
    // log below.
    m_Page.page->AddERepo("never given");
    m_Page.page->AddERepoAccountInProcess("never given");
    m_Page.page->AddInvalidMenu();
    // Four groups, one for each window. Running Trade gets theme and parameter, ERepo the theme,
    // the last two neither. Each is hidden first and shown last, so none appears before it is
    // ready.
    EXPECT_EQ(m_Log, (Log{"1 hide", "1 theme Dark", "1 param RT", "1 show", "-1 hide", "-1 theme Dark",
                          "-1 show", "-1 hide", "-1 show", "-1 hide", "-1 show"}));
    // With a minimum of zero the panel's own size cannot keep its container from shrinking.
    EXPECT_EQ(m_Panels[0]->GetMinSize(), wxSize(0, 0));
    // Every one joined the first window's panel, docked at the top.
    ASSERT_EQ(Model(m_Page).GetTopContainers().size(), 1u);
    EXPECT_EQ(Model(m_Page).GetLastPanel()->GetChildCount(), 4u);
    EXPECT_EQ(Model(m_Page).GetLastPanel()->GetChild(0)->GetCaption(), "Running Trade");

    // Account windows float together at 800 x 400 while the setting is on.
    m_Host.m_FloatOrderRelatedMenu = true;
    m_Page.page->AddOrderList("A");
    m_Page.page->AddOrderList("B");
    // The second order list joined the first one's window instead of opening its own: one floating
    // window, one tabbed panel, two tabs.
    ASSERT_EQ(Model(m_Page).GetFloatingWindows().size(), 1u);
    EXPECT_EQ(Model(m_Page).GetFloatingWindows()[0]->root->GetChild(0)->GetChildCount(), 2u);
    PumpEvents();
    EXPECT_EQ(Model(m_Page).GetFloatingWindows()[0]->root->GetRect().Size(), (WsSize{800, 400}));
    EXPECT_TRUE(m_Messages.Messages().empty());
}

TEST_F(PageTest, AKindWithoutItsPanelIsRefusedAndTakesNothing)
{
    // No factory is registered in this test, so the request has to fail at the panel.
    const TopicTable& news = m_Host.m_Engine.GetMarket().GetNewsTable();
    m_Page.page->AddNews("");
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_NE(m_Messages.Messages()[0].text.find("News"), std::string::npos);
    EXPECT_NE(m_Messages.Messages()[0].text.find("not available"), std::string::npos);
    // The refused window leaves no subscription behind, and the line below shows that it leaves no
    // empty container either.
    EXPECT_EQ(news.RefCount, 0);
    EXPECT_TRUE(Model(m_Page).GetTopContainers().empty());
}

TEST_F(PageTest, FeedsAreHeldForAsLongAsTheirPanelsLive)
{
    Register(PanelKind::RunningTrade, 1);
    Register(PanelKind::RegionalIndex, 16, true);
    // References to the engine's own tables, so each look at RefCount gives the count of that
    // moment.
    const TopicTable& trades = m_Host.m_Engine.GetMarket().GetRunningTradeTable();
    const TopicTable& world = m_Host.m_Engine.GetMarket().GetWorldIndexTable();
    m_Page.page->AddRunningTrade("");
    m_Page.page->AddRunningTrade("");
    // Two windows of one kind take a subscription each; they do not share one.
    EXPECT_EQ(trades.RefCount, 2);
    // A factory may keep the feed with its panel; it holds it then.
    m_Page.page->AddRegionalIndex("");
    EXPECT_EQ(world.RefCount, 1);
    // The panel is still open, yet the count falls to 0: the page has kept no second hold on a
    // feed its factory took.
    m_HeldByPanel.clear();
    EXPECT_EQ(world.RefCount, 0);

    // A restored Running Trade counts one more, exactly as a created one.
    WriteFileBytes("rt.kxw",
                   R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,)"
                   R"("Orientation":1,"ALI":1,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":99,)"
                   R"("Right":99,"Docked":true,"Index":0,"ALI":1,"Windows":[{"WindowType":1,"Param":""}]}]})"
                   "\n\n");
    Load(m_Page, "rt.kxw");
    EXPECT_EQ(trades.RefCount, 3);
    // Closing a tab releases its panel's feed; the page's going releases the rest.
    WsComponent* panel = Model(m_Page).GetLastPanel();
    // The closed tab is a Running Trade, so the count goes from 3 to 2.
    m_Page.page->GetView()->CloseActiveTab(panel->GetId());
    EXPECT_EQ(trades.RefCount, 2);
    m_Page.frame->Destroy();
    // The page was destroyed by this test, so the destructor must not find it again.
    m_Pages.erase(m_Pages.begin());
    PumpEvents();
    EXPECT_EQ(trades.RefCount, 0);
}

TEST_F(PageTest, RestoresGiveTheParameterBeforeTheThemeButTheBooksAfter)
{
    // Naming std::pair once lets the element type of the list be deduced; the bare braces that
    // follow convert to it.
    for (auto [kind, type] : {std::pair{PanelKind::CompleteBook, 2},
                              {PanelKind::OrderBook, 3},
                              {PanelKind::StockQuote, 5},
                              {PanelKind::CashWithdrawList, 35}})
        Register(kind, type);
    AddAccount("ACC1");
    m_Host.m_Skin = "Material";
    WriteFileBytes(
        "books.kxw",
        R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,"Orientation":1,"ALI":1,)"
        R"("Children":[{"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,"Index":0,"ALI":1,)"
        R"("Windows":[{"WindowType":3,"Param":"BBCA"},{"WindowType":2,"Param":"TLKM"},{"WindowType":5,"Param":"X"},)"
        R"({"WindowType":36,"Param":""}]}]})"
        "\n\n");
    Load(m_Page, "books.kxw");
    // Order Book and Complete Book take the theme first, the other two the parameter first.
    // Complete Book's parameter arrives when its tab is already placed, yet before it is shown.
    // The file's type 36 comes back as 35, and its empty parameter is filled with the account
    // ACC1.
    EXPECT_EQ(m_Log, (Log{"3 hide", "3 theme Material", "3 param BBCA", "3 show",        //
                          "2 hide", "2 theme Material", "2 param TLKM docked", "2 show", //
                          "5 hide", "5 param X", "5 theme Material", "5 show",           //
                          "35 hide", "35 param ACC1", "35 theme Material", "35 show"}));
    // Of the four windows just the Cash Withdraw List belongs to an account, so one pause is asked
    // for.
    EXPECT_EQ(m_Host.m_Pauses, 1);
    const WsComponent* panel = Model(m_Page).GetLastPanel();
    ASSERT_EQ(panel->GetChildCount(), 4u);
    const WorkspaceNotebook* notebook = m_Page.page->GetView()->GetNotebook(panel);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetPageCount(), 4u);
    PumpEvents();
    // The selected tab's window is on the screen and the others are not, although the page called
    // Show on all four while opening them.
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        EXPECT_EQ(notebook->GetPage(i)->IsShownOnScreen(), static_cast<int>(i) == notebook->GetSelection())
            << "tab " << i;
    EXPECT_EQ(panel->GetChild(3)->GetCaption(), "Cash Withdraw List") << "an older list's type, read as one";
    EXPECT_EQ(panel->GetChild(0)->GetCaption(), "Order Book");
    EXPECT_EQ(m_Page.page->GetLayoutPath(), "books.kxw");
}

TEST_F(PageTest, EveryWindowKeepsItsTabCaptionWhenItsPageIsSavedAndOpenedAgain)
{
    AddAccount("ACC1");
    std::vector<PanelKind> kinds;
    for (const PanelKindInfo& info : GetPanelKinds())
    {
        // Several kinds can share a window type, and a file stores the type alone. A kind that its
        // type does not lead back to would return as another one, so it is left out.
        if (RestoreKindOf(info.windowType) != info.kind)
            continue;
        Register(info.kind, info.windowType);
        kinds.push_back(info.kind);
    }
    // The caption on the tab the customer reads, window by window.
    const auto captions = [this](const Page& page)
    {
        // Goes from the panel to its tab in the model, from there to the notebook, and reads the
        // caption the notebook shows. A panel without a tab is listed as such instead of dropping
        // out. The list is sorted, so the order of creation does not matter in the comparison.
        std::vector<std::string> shown;
        for (RecordingPanel* panel : m_Panels)
        {
            const WsComponent* holder = Model(page).FindTab(WorkspaceView::HandleOf(panel));
            const WorkspaceNotebook* notebook =
                holder ? page.page->GetView()->GetNotebook(holder->GetParent()) : nullptr;
            const int index = notebook ? notebook->GetPageIndex(panel) : wxNOT_FOUND;
            shown.push_back(std::to_string(panel->WindowType) + " " +
                            (index == wxNOT_FOUND
                                 ? std::string("(no tab)")
                                 : notebook->GetPageText(static_cast<size_t>(index)).utf8_string()));
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    for (PanelKind kind : kinds)
        m_Page.page->Add(kind, "ACC1");
    // Builds the notebooks from the model at once; the captions are read from them.
    m_Page.page->GetView()->Realise();
    PumpEvents();
    const std::vector<std::string> opened = captions(m_Page);
    // One panel for each kind: a kind that failed to open would otherwise be missing from both
    // lists and pass unseen.
    ASSERT_EQ(opened.size(), kinds.size());
    EXPECT_THAT(opened, ::testing::IsSupersetOf({"5 Stock Quote", "27 Personal Quote", "20 PortFolio"}));

    m_Page.page->SetLayoutPath("captions.kxw");
    ASSERT_TRUE(m_Page.page->SaveWorkspace());
    // The lambda walks this list, so it has to hold the second page's panels alone.
    m_Panels.clear();
    const Page second = MakePage();
    Load(second, "captions.kxw");
    PumpEvents();
    EXPECT_TRUE(m_Messages.Messages().empty());
    EXPECT_EQ(captions(second), opened);
}

TEST_F(PageTest, SavedAndLoadedIntoANewPageTheFileComesBackTheSame)
{
    Register(PanelKind::RunningTrade, 1);
    Register(PanelKind::CompleteBook, 2);
    Register(PanelKind::OrderList, 18);
    Register(PanelKind::PersonalQuote, 27);
    Register(PanelKind::MyDevices, -1);
    Register(PanelKind::InvalidMenu, -1);
    AddAccount("ACC1");
    AddAccount("ACC2");

    // A row of Running Trade (with My Devices and Invalid Menu as tabs)
    // beside a column of Complete Book over Personal Quotes; two order lists
    // as tabs of a floating window.
    WsPage& model = Model(m_Page);
    // The order of these calls fixes the indexes used below: 0 Running Trade, 1 Personal Quote, 2
    // My Devices, 3 Invalid Menu, 4 Complete Book.
    m_Page.page->AddRunningTrade("");
    // The literal is split because A is a hexadecimal digit: written together, the escape \x9C
    // would go on into it.
    m_Page.page->AddPersonalQuote(wxString::FromUTF8("Favourites \xE2\x80\x9C"
                                                     "A\xE2\x80\x9D"));
    m_Page.page->AddMyDevices("");
    m_Page.page->AddInvalidMenu();
    m_Page.page->AddCompleteBook("BBCA");
    WsComponent* top = model.GetTopContainers()[0].get();
    // A container docked into the top one stands beside the tabbed panel that is already there.
    WsComponent* column = model.Dock(model.NewContainer(WsOrientation::None, WsAlignment::Column), top);
    column->SetDesiredSize({400, 0});
    // Takes the two tabs out of the shared panel and docks them in the column. Complete Book goes
    // first and so comes to stand above Personal Quote.
    for (RecordingPanel* moved : {m_Panels[4], m_Panels[1]})
        model.Dock(model.Undock(model.FindTab(WorkspaceView::HandleOf(moved))), column);
    m_Host.m_FloatOrderRelatedMenu = true;
    m_Page.page->AddOrderList("ACC1");
    m_Page.page->AddOrderList("ACC2");
    m_Page.page->GetView()->Realise();
    PumpEvents();

    m_Page.page->SetLayoutPath("first.kxw");
    ASSERT_TRUE(m_Page.page->SaveWorkspace());
    const std::string first = ReadFileBytes("first.kxw");
    EXPECT_NE(first.find("\"Param\":\"Favourites \xE2\x80\x9C"
                         "A\xE2\x80\x9D\""),
              std::string::npos)
        << first;
    EXPECT_NE(first.find(R"({"WindowType":-1,"Param":""})"), std::string::npos) << first;
    // 100 is the window type under which a floating window is stored.
    EXPECT_NE(first.find(R"("WindowType":100,)"), std::string::npos) << first;

    // The saved page goes; a new one of the same size reads it.
    m_Page.frame->Destroy();
    m_Pages.erase(m_Pages.begin());
    PumpEvents();
    // Its entries point to windows that went with the first page.
    m_Panels.clear();
    const Page second = MakePage();
    Load(second, "first.kxw");
    PumpEvents();
    EXPECT_TRUE(m_Messages.Messages().empty());
    // My Devices and Invalid Menu do not come back.
    EXPECT_EQ(m_Panels.size(), 5u);
    second.page->SetLayoutPath("second.kxw");
    ASSERT_TRUE(second.page->SaveWorkspace());
    EXPECT_EQ(ReadFileBytes("second.kxw"),
              [&first]
              {
                  // Less the two tabs that stayed out.
                  const std::string gone = R"(,{"WindowType":-1,"Param":""})";
                  // Both records start with a comma because they follow other tabs in their list.
                  // Were one missing, find would return npos and erase would throw, so the test
                  // cannot pass by accident.
                  std::string expected = first;
                  for (int i = 0; i < 2; ++i)
                      expected.erase(expected.find(gone), gone.size());
                  return expected;
              }());
    SaveScreenshot(second.frame, "workspace-restored");
}

TEST_F(PageTest, ASkinRecoloursEveryPanelDockedAndFloatingAndEveryPagesTabs)
{
    Register(PanelKind::StockQuote, 5);
    Register(PanelKind::OrderList, 18);
    m_Page.page->AddStockQuote("");
    m_Host.m_FloatOrderRelatedMenu = true;
    m_Page.page->AddOrderList("");
    const Page other = MakePage();
    // The tab theme is one for all pages and changes with this call, while the panels of the first
    // page keep their skin until their own page is told.
    other.page->ApplyTheme("Material");
    EXPECT_EQ(WorkspaceTabArt::GetTheme(), WsTabTheme::Material());
    EXPECT_EQ(m_Panels[0]->m_Skin, "Default");
    m_Page.page->ApplyTheme("Material");
    EXPECT_EQ(m_Panels[0]->m_Skin, "Material");
    // The second panel is the order list in the floating window.
    EXPECT_EQ(m_Panels[1]->m_Skin, "Material");
    // Skin names are compared with their case: "material" is not known and gives the default tabs.
    m_Page.page->ApplyTheme("material");
    EXPECT_EQ(WorkspaceTabArt::GetTheme(), WsTabTheme::Default());
    m_Page.page->ApplyTheme("Dark");
    EXPECT_EQ(WorkspaceTabArt::GetTheme(), WsTabTheme::Dark());
    m_Page.page->SetGridFont(wxFont(wxFontInfo(13)));
    EXPECT_EQ(m_Panels[1]->m_FontSize, 13);
}

TEST_F(PageTest, ListRefreshesReachTheirPanelsInAnyContainer)
{
    Register(PanelKind::OrderList, 18);
    Register(PanelKind::TradeList, 19);
    m_Host.m_FloatOrderRelatedMenu = true;
    m_Page.page->AddOrderList("");
    m_Page.page->AddTradeList("");
    m_Host.m_FloatOrderRelatedMenu = false;
    // The third panel is a docked trade list, the first two float.
    m_Page.page->AddTradeList("");
    m_Panels[1]->m_Picker = "ACC1 John Doe";
    // Drops the lines from creating the panels, so what remains comes from the refreshes.
    m_Log.clear();
    WsPage& model = Model(m_Page);
    m_Page.page->RefreshOrderListPanels(model.GetFloatingWindows()[0]->root.get());
    m_Page.page->RefreshTradeListPanels(model.GetFloatingWindows()[0]->root.get());
    m_Page.page->RefreshTradeListPanels(model.GetTopContainers()[0].get());
    // The account is the picker's text up to the first space, so "ACC1 John Doe" reloads ACC1. The
    // docked trade list has an empty picker and is not reloaded.
    EXPECT_EQ(m_Log, (Log{"18 order list updated", "19 reload ACC1 100"}));
}

TEST_F(PageTest, AccountWindowsWithoutAccountsComeBackAsInvalidMenus)
{
    Register(PanelKind::OrderList, 18);
    Register(PanelKind::InvalidMenu, -1);
    WriteFileBytes(
        "orders.kxw",
        R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,)"
        R"("Orientation":1,"ALI":1,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,)"
        R"("Docked":true,"Index":0,"ALI":1,"Windows":[{"WindowType":18,"Param":""},{"WindowType":44}]}]})"
        "\n\n");
    Load(m_Page, "orders.kxw");
    // Without accounts both are placeholders, placed as new windows are.
    ASSERT_EQ(m_Panels.size(), 2u);
    EXPECT_EQ(m_Panels[0]->WindowType, -1);
    EXPECT_EQ(m_Panels[1]->WindowType, -1);
    EXPECT_EQ(Model(m_Page).GetPanels().size(), 2u);
    EXPECT_EQ(Model(m_Page).FindTab(WorkspaceView::HandleOf(m_Panels[0]))->GetCaption(), "Invalid Menu");
    EXPECT_TRUE(m_Messages.Messages().empty());

    // With an account the Order List takes it; the Trailing Order List has
    // no panel in this build: a tab that keeps its type and text.

    AddAccount("ACC7");
    const Page second = MakePage();
    Load(second, "orders.kxw");
    const std::vector<PanelHandle> restored = Model(second).GetPanels();
    ASSERT_EQ(restored.size(), 2u);
    // The file gives no account for this window, so it takes the one there is.
    EXPECT_EQ(PanelOf(Model(second).FindTab(restored[0]))->m_Param, "ACC7");
    // PanelOf would return null here, since the placeholder is the page's own panel and not one of
    // the recording kind.
    auto* placeholder = dynamic_cast<CustomPanel*>(WorkspaceView::WindowOf(restored[1]));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->WindowType, 44);
    EXPECT_EQ(placeholder->GetParam(), "ACC7");
    second.page->SetLayoutPath("again.kxw");
    ASSERT_TRUE(second.page->SaveWorkspace());
    // The record had no Param at all; the save writes the account it was given and keeps type 44,
    // so a program with that panel can open it.
    EXPECT_NE(ReadFileBytes("again.kxw").find(R"({"WindowType":44,"Param":"ACC7"})"), std::string::npos);
}

// A page of account windows fills in turns of the event loop: the call
// returns after the first window, the loop answers meanwhile, each account
// window's pause holds the next window until it is over, and every window
// comes back in the file's order.
TEST_F(PageTest, ASavedPageFillsInTurnsAndWaitsItsPausesOutsideThePage)
{
    Register(PanelKind::OrderList, 18);
    Register(PanelKind::TradeList, 19);
    Register(PanelKind::StockQuote, 5);
    Register(PanelKind::RunningTrade, 1);
    AddAccount("ACC1");
    WriteFileBytes(
        "accounts.kxw",
        R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":399,"Right":799,"Docked":true,"Orientation":1,)"
        R"("ALI":1,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":399,"Right":399,"Docked":true,"Index":0,)"
        R"("ALI":1,"Windows":[{"WindowType":18,"Param":"ACC1"},{"WindowType":19,"Param":"ACC1"},)"
        R"({"WindowType":5,"Param":"BBCA"}]},{"Name":"","Top":0,"Left":400,"Bottom":399,"Right":799,)"
        R"("Docked":true,"Index":1,"ALI":2,"Orientation":0,"Children":[{"Name":"","Top":0,"Left":400,)"
        R"("Bottom":399,"Right":799,"Docked":true,"Index":0,"ALI":1,"Windows":[{"WindowType":1,"Param":""}]}]}]})"
        "\n\n");
    int loaded = 0;
    // Adds 1 for a whole load and 100 for any other end, so a total of 1 says both that the call
    // came once and that the load was complete.
    m_Page.page->LoadWorkspace("accounts.kxw", [&loaded](bool whole) { loaded += whole ? 1 : 100; });
    EXPECT_TRUE(m_Page.page->IsLoading());
    // The first window is opened inside the call itself, before the event loop has run.
    ASSERT_EQ(m_Panels.size(), 1u) << "the Order List, then its pause";
    EXPECT_EQ(m_Host.m_Pauses, 1);
    // Not in the page's corner, drawn over the windows to come, until it has its place.
    EXPECT_TRUE(m_Panels[0]->IsShown());
    EXPECT_FALSE(m_Panels[0]->GetRect().Intersects(wxRect(m_Page.page->GetSize())));

    // The loop runs on during the pause, and the next window waits for its end.
    bool answered = false;
    // An event queued now and handled while the pause is open shows that the load does not block
    // the loop.
    m_Page.frame->CallAfter([&answered] { answered = true; });
    EXPECT_TRUE(PumpUntil([&answered] { return answered; }));
    PumpEvents();
    EXPECT_EQ(m_Panels.size(), 1u);
    EXPECT_EQ(loaded, 0);

    m_Host.EndPauses();
    ASSERT_TRUE(PumpUntil([this] { return m_Host.m_Pauses == 2; })) << "the Trade List's pause";
    PumpEvents();
    EXPECT_EQ(m_Panels.size(), 2u);
    // Stock Quote and Running Trade are no account windows, so this one step carries the load to
    // its end with the pauses still at 2.
    m_Host.EndPauses();
    ASSERT_TRUE(PumpUntil([this] { return !m_Page.page->IsLoading(); }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(m_Host.m_Pauses, 2);

    std::vector<int> types;
    for (const RecordingPanel* panel : m_Panels)
        types.push_back(panel->WindowType);
    // The file's order from first to last, across both branches of the layout.
    EXPECT_EQ(types, (std::vector<int>{18, 19, 5, 1}));
    const WsComponent& top = *Model(m_Page).GetTopContainers().at(0);
    ASSERT_EQ(top.GetChildCount(), 2u);
    ASSERT_EQ(top.GetChild(0)->GetChildCount(), 3u);
    EXPECT_EQ(PanelOf(top.GetChild(0)->GetChild(2))->m_Param, "BBCA");
    ASSERT_EQ(top.GetChild(1)->GetChildCount(), 1u);
    EXPECT_EQ(top.GetChild(1)->GetChild(0)->GetChildCount(), 1u);
    EXPECT_EQ(m_Page.page->GetLayoutPath(), "accounts.kxw");
    // Realised at the end: every window on its tab.
    const WorkspaceNotebook* notebook = m_Page.page->GetView()->GetNotebook(top.GetChild(0));
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetPageCount(), 3u);
    // Each notebook shows its selected window, and only that one, in its place.
    PumpEvents();
    for (const WorkspaceNotebook* shown : m_Page.page->GetView()->GetNotebooks())
    {
        for (size_t i = 0; i < shown->GetPageCount(); ++i)
            EXPECT_EQ(shown->GetPage(i)->IsShownOnScreen(), static_cast<int>(i) == shown->GetSelection())
                << "tab " << i << " of " << shown->GetPageCount();
        const wxWindow* selected = shown->GetCurrentPage();
        ASSERT_NE(selected, nullptr);
        // The rectangle of a page is relative to its notebook, so it is measured against the
        // client area from its own origin.
        EXPECT_TRUE(wxRect(shown->GetClientSize()).Contains(selected->GetRect()))
            << "at " << selected->GetPosition().x << "," << selected->GetPosition().y;
    }
    EXPECT_TRUE(m_Panels[3]->IsShownOnScreen()) << "the Running Trade, alone in its notebook";
    EXPECT_TRUE(m_Messages.Messages().empty());

    // A page closed during a pause takes its load with it.
    const Page second = MakePage();
    second.page->LoadWorkspace("accounts.kxw", [&loaded](bool whole) { loaded += whole ? 1 : 100; });
    // Four panels from the first page and the one this load opened before its pause.
    ASSERT_EQ(m_Panels.size(), 5u);
    second.frame->Destroy();
    // The destroyed page was the last one made.
    m_Pages.pop_back();
    PumpEvents();
    // The host still has the continuation of a page that is gone. Running it must open nothing,
    // and the load's callback must stay silent too.
    m_Host.EndPauses();
    PumpEvents();
    EXPECT_EQ(m_Panels.size(), 5u);
    EXPECT_EQ(loaded, 1);
}

TEST_F(PageTest, LoadFailuresAreToldAndAFileReadInPartKeepsItsPath)
{
    Load(m_Page, "missing.kxw");
    WriteFileBytes("broken.kxw", "{\"WindowType\":0,\n\n");
    const Page second = MakePage();
    // On a page of its own, so each failure's effect on the layout path can be seen apart.
    Load(second, "broken.kxw");
    ASSERT_EQ(m_Messages.Messages().size(), 2u);
    EXPECT_EQ(m_Messages.Messages()[0].text, "LoadWorkspace: Failed to load missing.kxw");
    // The record's text is 16 characters long and ends in a comma, so the name it lacks is
    // reported at character 17.
    EXPECT_EQ(m_Messages.Messages()[1].text,
              "LoadWorkspace: 4\nbroken.kxw, line 1: not a window record (Missing a name for object member, "
              "at character 17). No window was opened.");
    // A file that could not be read leaves the page without a path; one that was read but held no
    // usable record keeps its path.
    EXPECT_EQ(m_Page.page->GetLayoutPath(), "");
    EXPECT_EQ(second.page->GetLayoutPath(), "broken.kxw");
    // Nothing was written by either load.
    EXPECT_FALSE(std::filesystem::exists("missing.kxw"));
    // A page without a path does not save.
    const Page third = MakePage();
    EXPECT_FALSE(third.page->SaveWorkspace());
}
TEST_F(PageTest, APanelThatThrowsEndsTheLoadWithItsFileNamedAndThePageWorksOn)
{
    Register(PanelKind::RunningTrade, 1);
    // Registered by hand, because the helper's factory has no way to fail.
    m_Host.m_Factories.Register(PanelKind::StockQuote,
                                [](PanelContext&) -> CustomPanel*
                                { throw std::runtime_error("no quote board today"); });
    // One docked container with one tab; the blank line at the end separates it from the next
    // record.
    const auto record = [](int type)
    {
        return R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":99,"Right":99,"Docked":true,)"
               R"("Orientation":1,"ALI":1,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":99,)"
               R"("Right":99,"Docked":true,"Index":0,"ALI":1,"Windows":[{"WindowType":)" +
               std::to_string(type) + R"(,"Param":""}]}]})" + "\n\n";
    };
    // The window that throws stands between two good ones, so the test sees both what was opened
    // before it and what is left out after it.
    const std::string file = record(1) + record(5) + record(1);
    WriteFileBytes("throws.kxw", file);
    Load(m_Page, "throws.kxw");
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_EQ(m_Messages.Messages()[0].text,
              "LoadWorkspace: Failed to load throws.kxw\nthrows.kxw: a window could not be opened (no quote "
              "board today).");
    EXPECT_EQ(m_Panels.size(), 1u) << "the records after the throw are not read";
    EXPECT_EQ(m_Page.page->GetLayoutPath(), "") << "a save must not drop what was never loaded";

    // Not left loading: a new panel is laid out at once.
    m_Page.page->AddRunningTrade("");
    ASSERT_EQ(m_Panels.size(), 2u);
    const WsComponent* holder = Model(m_Page).FindTab(WorkspaceView::HandleOf(m_Panels[1]));
    ASSERT_NE(holder, nullptr);
    const WorkspaceNotebook* notebook = m_Page.page->GetView()->GetNotebook(holder->GetParent());
    ASSERT_NE(notebook, nullptr);
    // No events are pumped between adding the panel and this check.
    EXPECT_NE(notebook->GetPageIndex(m_Panels[1]), wxNOT_FOUND);
}
// A floating window comes back where it was saved, on a desktop with a
// window manager, and a page opened and saved again keeps it there; one saved
// partly off the screen comes back inside the work area.
TEST_F(PageTest, AFloatingWindowComesBackWhereItWasSavedInsideTheWorkArea)
{
    // Starts after the fixture made its first page; the pages whose floating windows are tested
    // are made further down, with the window manager running.
    WindowManager desktop;
    Register(PanelKind::OrderList, 18);
    Register(PanelKind::StockQuote, 5);
    AddAccount("ACC1");
    // Two records: a docked page with a Stock Quote, and a floating window of 400 x 300 at the
    // given place with an Order List.
    const auto layout = [](int x, int y)
    {
        const std::string at = "\"ScreenX\":" + std::to_string(x) + ",\"ScreenY\":" + std::to_string(y);
        return std::string(
                   R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":399,"Right":599,"Docked":true,)"
                   R"("Orientation":1,"ALI":1,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":399,)"
                   R"("Right":599,"Docked":true,"Index":0,"ALI":1,"Windows":[{"WindowType":5,"Param":""}]}]})"
                   "\r\n\r\n{\"WindowType\":100,") +
               at +
               R"(,"Width":400,"Height":300,"Children":[{"Name":"","Top":0,"Left":0,"Bottom":299,"Right":399,)"
               R"("Docked":true,"Index":0,"ALI":1,"Windows":[{"WindowType":18,"Param":"ACC1"}]}]})"
               "\r\n\r\n";
    };
    // Cuts out the stored place alone, for example "ScreenX":300,"ScreenY":250, so that two saves
    // can be compared whatever else they hold. A file without a floating window gives an empty
    // text.
    const auto screenOf = [](const std::string& file)
    {
        const std::size_t at = file.find("\"ScreenX\":");
        return at == std::string::npos ? std::string() : file.substr(at, file.find(",\"Width\"", at) - at);
    };
    const wxRect area = wxDisplay(m_Page.frame).GetClientArea();
    // The frame around the window, as the window manager has it.
    const auto frameOnScreen = [&desktop]
    {
        // The frames of the pages are titled "workspace", so a window of this process without a
        // title is the floating one. Until it appears the result is an empty rectangle.
        for (const WindowManager::Window& window : desktop.Windows(getpid()))
            if (window.title.empty())
                return wxRect(window.frame.x, window.frame.y, window.frame.width, window.frame.height);
        return wxRect();
    };
    // The first place leaves room for the whole window. The second starts 100 pixels from the
    // right edge and 50 from the bottom, too close for 400 x 300.
    for (const wxPoint saved : {wxPoint(300, 250), wxPoint(area.GetRight() - 100, area.GetBottom() - 50)})
    {
        SCOPED_TRACE(saved.x);
        WriteFileBytes("float.kxw", layout(saved.x, saved.y));
        const bool inside = saved.x + 400 < area.GetRight();
        std::string firstSave;
        // The first round opens the layout made above, the second the file that the first round
        // saved over it.
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(round);
            const Page page = MakePage();
            Load(page, "float.kxw");
            const WsComponent& root = *Model(page).GetFloatingWindows().at(0)->root;
            wxWindow* shown = page.page->GetView()->GetWindow(root.GetId());
            ASSERT_NE(shown, nullptr);
            if (inside)
            {
                // The window manager places windows in its own time, so the position is waited
                // for. It is the inner window that must stand at the saved point, not the frame
                // around it.
                EXPECT_TRUE(PumpUntil(
                    [&] { return shown->IsShownOnScreen() && shown->GetScreenPosition() == saved; }))
                    << shown->GetScreenPosition().x << "," << shown->GetScreenPosition().y;
            }
            else
            {
                EXPECT_TRUE(PumpUntil(
                    [&]
                    {
                        // Here the whole frame counts, borders included: moved inside, it touches
                        // the right and bottom edges of the work area.
                        const wxRect frame = frameOnScreen();
                        return frame.GetRight() == area.GetRight() && frame.GetBottom() == area.GetBottom();
                    }))
                    << frameOnScreen().GetRight() << "," << frameOnScreen().GetBottom();
            }
            page.page->SetLayoutPath("float.kxw");
            ASSERT_TRUE(page.page->SaveWorkspace());
            const std::string written = screenOf(ReadFileBytes("float.kxw"));
            if (inside)
            {
                EXPECT_EQ(written, screenOf(layout(saved.x, saved.y)));
            }
            // A place that shifted by the frame's borders on each opening would differ between the
            // two rounds.
            if (round == 0)
                firstSave = written;
            else
                EXPECT_EQ(written, firstSave) << "opened and saved again, it stays";
            page.frame->Destroy();
            // Closed before the next round, so that frameOnScreen does not find this round's
            // window again.
            m_Pages.pop_back();
            PumpEvents();
        }
    }
}
} // namespace ifm_workspace_panel_test

namespace ifm_workspace_panel_test
{
TEST_F(PageTest, FloatingWindowsShowAgainAndAResizeLaysThePageOut)
{
    Register(PanelKind::OrderList, 18);
    Register(PanelKind::StockQuote, 5);
    m_Page.page->AddStockQuote("");
    m_Host.m_FloatOrderRelatedMenu = true;
    m_Page.page->AddOrderList("");
    PumpEvents();
    WsPage& model = Model(m_Page);
    wxWindow* root = m_Page.page->GetView()->GetWindow(model.GetFloatingWindows()[0]->root->GetId());
    wxWindow* frame = wxGetTopLevelParent(root);
    ASSERT_NE(frame, m_Page.frame);
    // Hidden directly and not through the page, which then has to bring it back.
    frame->Hide();
    m_Page.page->ShowFloatingWindows();
    EXPECT_TRUE(frame->IsShown());

    m_Page.frame->SetSize(wxSize(700, 500));
    // Gives the page its new size through the sizer before the events are handled.
    m_Page.frame->Layout();
    PumpEvents();
    const wxSize client = m_Page.page->GetClientSize();
    // The container starts at the page's corner and fills its whole client area after the change.
    EXPECT_EQ(model.GetTopContainers()[0]->GetRect(), (WsRect{0, 0, client.x, client.y}));
}
} // namespace ifm_workspace_panel_test
