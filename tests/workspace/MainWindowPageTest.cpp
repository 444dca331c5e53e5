// A workspace page in the main window's notebook: opened there, given the
// window's skin, its windows saved and loaded again.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/account/TrustedDeviceList.h"
#include "panels/market/Advertisement2.h"
#include "panels/market/StockQuote.h"
#include "panels/market/StockQuoteGridTableDT.h"
#include "panels/market/core/StockQuoteColumns.h"
#include "settings/AppConfig.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/CustomGrid.h"
#include "ui/CustomPanel.h"
#include "ui/MenuPopup.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/WsPage.h"

namespace main_window_page_test
{
using Host = PlainMainFormHost;

// Records the skin and parameter it receives, so a test can read back what reached a window when
// it was opened or restored.
class SkinnedPanel : public CustomPanel
{
public:
    // The first test passes 5 here and expects the panel back from a saved layout. A window saved
    // with WindowType -1, as in the devices test, does not come back.
    SkinnedPanel(wxWindow* parent, int type) : CustomPanel(parent, wxID_ANY) { WindowType = type; }
    void ApplyTheme(const std::string& skin) override { m_Skin = skin; }
    wxString GetParam() const override { return m_Param; }
    // Takes any text unchanged and reports success. GetParam returns the same text, so a parameter
    // can be followed from one page through the file to another.
    bool SetParam(const wxString& param) override
    {
        m_Param = param;
        return true;
    }
    std::string m_Skin;
    wxString m_Param;
};

class MainWindowPageTest : public SimBrokerTest
{
protected:
    // Members are constructed before this body runs, so the work folder already exists when the
    // pictures are copied into it.
    MainWindowPageTest()
    {
        // wxWidgets keeps its image handlers in a global list that outlives a fixture. Finding the
        // ICO handler means an earlier test has already registered them.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
            wxInitAllImageHandlers();
        // The walk is not recursive, and copy_file without options throws if the target exists, so
        // the work folder must not yet hold a file with one of these names.
        for (const auto& picture : std::filesystem::directory_iterator(TICKORA_RESOURCES_DIR))
            std::filesystem::copy_file(picture.path(), m_WorkDir.Path() / picture.path().filename());
    }

    /// The simulated broker's demo06, logged in from the device it trusts.
    void LogIn()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        const std::string port = std::to_string(m_Sim.HttpsPort());
        engine.SetServerSettings("127.0.0.1", port, port, "/tk2/tickoraData", "/tk2/oltOrder",
                                 "/tk2/orderStatus", "", "");
        TransferSettings transfer;
        // The same settings serve the engine and the direct login request below, so both check the
        // simulator's HTTPS certificate against its own CA file.
        transfer.caBundle = m_Sim.CaFile();
        engine.SetTransferSettings(transfer);
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body =
            R"({"user":"demo06","password":"Tickora#06","device_id":"6f1c2a9e-3b4d-4e5f-8a7b-1c2d3e4f5a6b"})";
        // The session cookies have to come back with the reply because ProcessLoginV3 takes them
        // along with the body.
        login.captureCookies = true;
        const HttpReply reply = PerformTransfer(login, transfer);
        // The test performs the login request itself and hands the engine only the reply. A fatal
        // assertion needs a function returning void, and here it leaves before the account list is
        // read.
        ASSERT_EQ(engine.ProcessLoginV3(reply.body, reply.cookies, "demo06", ""), 1);
        engine.GetAccounts().ReadAccountList(
            "[\"0066D0008\",\"R\",\"0066D0008 - HENDRA GUNAWAN\",\"hendra.gunawan@example.co.id\"]\n");
    }

    // Declared before the host, so the folder is created first and removed only after the host has
    // been destroyed.
    TempWorkDir m_WorkDir;
    Host m_Host;
    MessageBoxCapture m_Messages;
};

TEST_F(MainWindowPageTest, APageInTheNotebookOpensWindowsInTheSkinAndSavesAndLoadsThem)
{
    auto* form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(900, 600));
    form->Show();
    PumpEvents();
    // The skin is applied before any page exists, so the panel made later must get it on being
    // opened.
    form->ApplySkin("Dark");
    // The factory captures this vector by reference, so it must live as long as the form can
    // create panels.
    std::vector<SkinnedPanel*> made;
    form->GetWorkspaces().GetPanelFactories().Register(PanelKind::StockQuote,
                                                       [&made](PanelContext& context) -> CustomPanel*
                                                       {
                                                           made.push_back(
                                                               new SkinnedPanel(context.parent, 5));
                                                           return made.back();
                                                       });
    IFMWorkspacePanel* page = form->NewWorkspacePage();
    ASSERT_NE(page, nullptr);
    page->AddStockQuote("BBCA");
    PumpEvents();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->m_Skin, "Dark");
    EXPECT_TRUE(made[0]->IsShownOnScreen());
    // Adds a second panel to the model beside the stock quote, which gives the count of 2.
    page->AddInvalidMenu();
    EXPECT_EQ(page->GetView()->GetModel().GetPanels().size(), 2u);

    // SaveWorkspace takes no path, so the page must be told its file first.
    page->SetLayoutPath("main.kxw");
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* again = form->NewWorkspacePage();
    again->LoadWorkspace("main.kxw");
    // Loading finishes through the event loop, so the test pumps events until the page reports
    // that it is done.
    EXPECT_TRUE(PumpUntil([&] { return !again->IsLoading(); }));
    PumpEvents();
    // The first page is still open, so made[0] is its panel and made[1] the one built from the
    // file.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->m_Param, "BBCA");
    EXPECT_EQ(made[1]->m_Skin, "Dark");
    // The placeholder was saved without a type and stays out.
    EXPECT_EQ(again->GetView()->GetModel().GetPanels().size(), 1u);
    EXPECT_TRUE(m_Messages.Messages().empty());
    // Destroy on a top-level window only schedules deletion. Pumping events afterwards lets it
    // happen while the host and the vector still exist.
    form->Destroy();
    PumpEvents();
}

TEST_F(MainWindowPageTest, MyDevicesOpensOnAPageTakesTheSkinAndStaysOutOfALoadedLayout)
{
    LogIn();
    auto* form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(900, 600));
    form->Show();
    PumpEvents();
    IFMWorkspacePanel* page = form->NewWorkspacePage();
    page->AddMyDevices("");
    const std::vector<PanelHandle> panels = page->GetView()->GetModel().GetPanels();
    ASSERT_EQ(panels.size(), 1u);
    auto* devices = dynamic_cast<TrustedDeviceList*>(WorkspaceView::WindowOf(panels[0]));
    ASSERT_NE(devices, nullptr);
    // Its list comes from the broker.
    EXPECT_TRUE(PumpUntil(
        [devices]
        {
            // The lock lasts for one row count and is released between polls, so the table can be
            // filled meanwhile.
            DataTable::ScopedLock lock(devices->GetDeviceTable());
            return devices->GetDeviceTable().GetRowCount() == 2;
        }));
    const wxColour before = devices->GetBackgroundColour();
    form->ApplySkin("Dark");
    page->ApplyTheme("Dark");
    EXPECT_NE(devices->GetBackgroundColour(), before);

    page->SetLayoutPath("devices.kxw");
    ASSERT_TRUE(page->SaveWorkspace());
    // The device window is written with type -1 and an empty parameter, which is why the page
    // loaded below ends up with no panels.
    EXPECT_NE(ReadFileBytes("devices.kxw").find(R"({"WindowType":-1,"Param":""})"), std::string::npos);
    IFMWorkspacePanel* again = form->NewWorkspacePage();
    again->LoadWorkspace("devices.kxw");
    EXPECT_TRUE(PumpUntil([&] { return !again->IsLoading(); }));
    EXPECT_TRUE(again->GetView()->GetModel().GetPanels().empty());
    EXPECT_TRUE(m_Messages.Messages().empty());
    form->Destroy();
    PumpEvents();
}
/// The windows of class T inside `root`, depth first.
template <class T>
std::vector<T*> FindAll(wxWindow* root)
{
    // A matching root comes before its descendants, and the search continues below a match. The
    // root must not be null, and the pointers are good only while the windows live.
    std::vector<T*> found;
    if (auto* window = dynamic_cast<T*>(root))
        found.push_back(window);
    for (wxWindow* child : root->GetChildren())
        for (T* inner : FindAll<T>(child))
            found.push_back(inner);
    return found;
}

TEST_F(MainWindowPageTest, StockQuoteBoardsHoldTheAllQuotesFeedAndOpenAdvertisementsOnTheCurrentPage)
{
    TIKOProClass& engine = m_Host.m_Engine;
    // Reads the count under the subscriptions lock and returns a copy; the guard is released on
    // return.
    const auto references = [&]
    {
        auto guard = engine.GetSubscriptions().Lock();
        return engine.GetMarket().GetStockQuoteTable().RefCount;
    };
    {
        // A stock on the negotiated market, as the all-quotes feed delivers it.
        namespace Q = QuoteColumn;
        DataTable& quotes = engine.GetMarket().GetStockQuoteTable().Table;
        DataTable::ScopedLock lock(quotes);
        DataRow* row = quotes.BeginRow();
        row->SetString(Q::Id, "BBCA.NG");
        row->SetString(Q::Code, "BBCA");
        row->SetString(Q::Board, "NG");
        quotes.CommitRow();
    }
    auto* form = new MainForm(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(1200, 700));
    form->Show();
    PumpEvents();
    // Later counts are compared with this baseline, so references held before the boards open do
    // not matter.
    const int before = references();
    IFMWorkspacePanel* page = form->NewWorkspacePage();
    page->AddStockQuote("");
    page->AddStockQuote("");
    PumpEvents();
    std::vector<StockQuote*> boards = FindAll<StockQuote>(page);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(references(), before + 2);
    // AfterFirst drops everything up to the first closing bracket, so only the filter part of the
    // parameter is compared.
    EXPECT_EQ(boards[0]->GetParam().AfterFirst(']'), "1[ALL SECTORS][ALL SUBSECTORS][ALL][ALL]");

    // A real right click on an "NG" row's code and "Order Book" open its
    // advertisements on the current page.
    const auto shown =
        std::find_if(boards.begin(), boards.end(), [](StockQuote* b) { return b->IsShownOnScreen(); });
    ASSERT_NE(shown, boards.end());
    StockQuote& board = **shown;
    board.SetBoardFilter(2);
    // Once a single row is shown, grid row 0 must be the NG row, and the click below can aim at
    // it.
    ASSERT_TRUE(PumpUntil([&] { return board.GetTable()->GetRowView().GetShownRows().size() == 1; }));
    const CustomGrid& grid = *board.GetGrid();
    // Answers the popup menu in place of a user by sending the Order Book command. It must be in
    // place before the right click.
    MenuPopup::ScopedHandler answer(
        [](wxWindow& window, wxMenu&, const wxPoint&)
        {
            wxCommandEvent command(wxEVT_MENU, StockQuoteUI::kOrderBookId);
            window.ProcessWindowEvent(command);
        });
    wxUIActionSimulator mouse;
    mouse.MouseMove(CellOnScreen(grid, 0, 1, grid.FixCol));
    PumpEvents();
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return !FindAll<Advertisement2>(page).empty(); }));
    const std::vector<Advertisement2*> ads = FindAll<Advertisement2>(page);
    ASSERT_EQ(ads.size(), 1u);
    // The advertisement window gets the row's Id, "BBCA.NG", not its Code, "BBCA".
    EXPECT_EQ(ads[0]->GetParam(), "BBCA.NG");

    // A restored board takes its own reference; closing the pages drops every one.
    page->SetLayoutPath("boards.kxw");
    ASSERT_TRUE(page->SaveWorkspace());
    IFMWorkspacePanel* again = form->NewWorkspacePage();
    again->LoadWorkspace("boards.kxw");
    EXPECT_TRUE(PumpUntil([&] { return !again->IsLoading(); }));
    PumpEvents();
    EXPECT_EQ(FindAll<StockQuote>(again).size(), 2u);
    EXPECT_EQ(FindAll<Advertisement2>(again).size(), 1u);
    // Two original and two restored boards hold one reference each, giving before + 4; the
    // advertisement windows add none.
    EXPECT_EQ(references(), before + 4);
    form->Destroy();
    PumpEvents();
    EXPECT_EQ(references(), before);
}
} // namespace main_window_page_test
