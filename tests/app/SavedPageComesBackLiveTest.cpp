// A saved page opened through the main window's own Display > Open, with
// the engine on the simulated broker's stream: the book windows of a page
// written with a bare code (no board) come back subscribed and filling, as
// windows opened from the menu do, and the page saved again names the board
// they show.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/stattext.h>

#include "app/MainForm.h"
#include "panels/market/CompleteBook.h"
#include "panels/market/OrderBook.h"
#include "panels/market/OrderBook2.h"
#include "panels/market/SelectedQuote.h"
#include "panels/market/TradeBook.h"
#include "panels/market/TradeBook2.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MenuChoice.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StreamLogin.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "workspace/IFMWorkspacePanel.h"

namespace saved_page_comes_back_live_test
{
using namespace std::chrono_literals;

class Probe : public MainForm
{
public:
    using MainForm::MainForm;
    using MainFrameUI::m_MainToolBar;
    using MainFrameUI::m_Notebook;
    using MainFrameUI::m_SaveWorkspaceItem;
};

// The three book windows side by side, each given only its stock's code, as
// a page written by hand (or by an older program) names them.
constexpr const char* kBareCodePage =
    R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":399,"Right":719,"Docked":true,"Orientation":1,"ALI":1,)"
    R"("Children":[)"
    R"({"Name":"","Top":0,"Left":0,"Bottom":399,"Right":234,"Docked":true,"Index":0,"ALI":1,)"
    R"("Windows":[{"WindowType":2,"Param":"BBCA"}]},)"
    R"({"Name":"","Top":0,"Left":240,"Bottom":399,"Right":474,"Docked":true,"Index":1,"ALI":1,)"
    R"("Windows":[{"WindowType":3,"Param":"BBRI"}]},)"
    R"({"Name":"","Top":0,"Left":480,"Bottom":399,"Right":714,"Docked":true,"Index":2,"ALI":1,)"
    R"("Windows":[{"WindowType":4,"Param":"TLKM"}]}]})"
    "\r\n\r\n{}\r\n\r\n";

class SavedPageComesBackLiveTest : public SimBrokerTest
{
protected:
    SavedPageComesBackLiveTest() { PrepareMainFormTest(m_Host.m_Engine, m_Sim, m_Dir.Path()); }

    void SetUp() override
    {
        ASSERT_TRUE(StartEngineOnStream(m_Host.m_Engine, m_Sim.StreamPort(), "demo01"));
        ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamConnections() == 1; }));
        m_Form = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(30, 30), wxSize(1100, 640));
        m_Form->SetHeartbeatTimerRunning(false);
        ASSERT_TRUE(ShowOnScreen(*m_Form));
    }

    void TearDown() override
    {
        if (m_Form != nullptr)
            m_Form->Destroy();
        PumpEvents();
    }

    /// Display > Open as a customer chooses it: a click on the Display tool
    /// and "Open" picked on the menu it pops up; the file dialog answers `path`.
    void OpenThroughTheMenu(const std::filesystem::path& path)
    {
        int asked = 0;
        m_Form->SetWorkspaceFilePrompt(
            [&](const wxString&, bool save, wxString& answer)
            {
                ++asked;
                EXPECT_FALSE(save);
                answer = wxString::FromUTF8(path.string());
                return true;
            });
        MenuChoice open("Open");
        wxAuiToolBar& toolbar = *m_Form->m_MainToolBar;
        const wxRect tool = toolbar.GetToolRect(MainFrameUI::DisplayToolId);
        CustomerInput::ClickAt(toolbar.ClientToScreen(tool.GetPosition() + tool.GetSize() / 2));
        ASSERT_TRUE(PumpUntil([&] { return open.Chosen(); })) << ::testing::PrintToString(open.Labels());
        ASSERT_TRUE(PumpUntil([&] { return asked == 1; }));
        // The page fills in turns of the event loop.
        ASSERT_TRUE(PumpUntil([this] { return !m_Form->IsOpeningPages(); }));
    }

    bool Holds(const std::vector<std::string>& topics) const
    {
        const std::vector<std::string> held = m_Sim.StreamTopics();
        return std::all_of(topics.begin(), topics.end(),
                           [&](const std::string& topic)
                           { return std::find(held.begin(), held.end(), topic) != held.end(); });
    }

    static std::string Text(const wxStaticText* label) { return label->GetLabel().utf8_string(); }
    /// A quote box shows its stock's last price once its quote has come.
    static bool ShowsAPrice(const SelectedQuote& box)
    {
        const std::string last = Text(box.m_lastValue);
        return !last.empty() && last != "0";
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    Probe* m_Form = nullptr;
};

TEST_F(SavedPageComesBackLiveTest, BookWindowsOfABareCodeComeBackSubscribedAndFilling)
{
    const std::filesystem::path file = m_Dir.Path() / "books.kxw";
    std::ofstream(file, std::ios::binary) << kBareCodePage;
    OpenThroughTheMenu(file);
    ASSERT_EQ(m_Form->m_Notebook->GetPageCount(), 1u);
    IFMWorkspacePanel& page = *m_Form->GetCurrentWorkspacePage();
    ASSERT_EQ(PanelsOf<CompleteBook>(page).size(), 1u);
    ASSERT_EQ(PanelsOf<OrderBook2>(page).size(), 1u);
    ASSERT_EQ(PanelsOf<TradeBook2>(page).size(), 1u);
    CompleteBook& complete = *PanelsOf<CompleteBook>(page).front();
    OrderBook2& orders = *PanelsOf<OrderBook2>(page).front();
    TradeBook2& trades = *PanelsOf<TradeBook2>(page).front();

    // The board pressed is the one subscribed, as a window opened from the menu.
    EXPECT_EQ(complete.GetQuote().GetKey().utf8_string(), "SQ.BBCA.RG");
    EXPECT_EQ(complete.GetOrderBook().GetKey().utf8_string(), "OB.BBCA.RG");
    EXPECT_EQ(complete.GetTradeBook().GetKey(), "TB.BBCA.RG");
    EXPECT_EQ(orders.GetQuote()->GetKey().utf8_string(), "SQ.BBRI.RG");
    EXPECT_EQ(orders.GetOrderBook()->GetKey().utf8_string(), "OB.BBRI.RG");
    EXPECT_EQ(trades.GetQuote().GetKey().utf8_string(), "SQ.TLKM.RG");
    EXPECT_EQ(trades.GetTradeBook().GetKey(), "TB.TLKM.RG");
    const std::vector<std::string> topics = {"SQ.BBCA.RG", "OB.BBCA.RG", "STSM.BBCA.RG", "TB.BBCA.RG",
                                             "SQ.BBRI.RG", "OB.BBRI.RG", "SQ.TLKM.RG",   "TB.TLKM.RG"};
    EXPECT_TRUE(PumpUntil([&] { return Holds(topics); }, 30s))
        << ::testing::PrintToString(m_Sim.StreamTopics());

    // And each shows its market: prices in the boxes, levels in the ladders, trades in the books.
    CustomGrid& ladder = *complete.GetOrderBook().m_grid->GetGrid();
    CustomGrid& otherLadder = *orders.GetOrderBook()->m_grid->GetGrid();
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            return ShowsAPrice(complete.GetQuote()) && ShowsAPrice(*orders.GetQuote()) &&
                   ShowsAPrice(trades.GetQuote()) && ladder.GetNumberRows() > 0 &&
                   !ladder.GetCellValue(0, 2).empty() && otherLadder.GetNumberRows() > 0 &&
                   !otherLadder.GetCellValue(0, 2).empty() &&
                   trades.GetTradeBook().GetGrid()->GetNumberRows() > 1;
        },
        30s))
        << Text(complete.GetQuote().m_lastValue) << " " << Text(orders.GetQuote()->m_lastValue) << " "
        << Text(trades.GetQuote().m_lastValue) << " " << ladder.GetNumberRows() << " "
        << otherLadder.GetNumberRows() << " " << trades.GetTradeBook().GetGrid()->GetNumberRows();

    // Saved again, the page names the board each window shows.
    wxCommandEvent save(wxEVT_MENU, m_Form->m_SaveWorkspaceItem->GetId());
    m_Form->GetEventHandler()->ProcessEvent(save);
    std::ifstream saved(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    for (const char* head : {R"("Param":"BBCA.RG{)", R"("Param":"BBRI.RG[)", R"("Param":"TLKM.RG[)"})
        EXPECT_NE(text.find(head), std::string::npos) << head << " in " << text;
}
/// A page file without its grids' "Columns=(...)" entries: a grid fitted to
/// its window takes its column widths from the window at each fit.
std::string WithoutColumnWidths(std::string text)
{
    for (std::size_t at = text.find("Columns=("); at != std::string::npos; at = text.find("Columns=(", at))
        text.erase(at, text.find(')', at) + 1 - at);
    return text;
}

// Opened and saved again without a touch, a page is the same page: its
// containers and the sashes inside its windows stay where they were, round
// after round.
TEST_F(SavedPageComesBackLiveTest, APageOpenedAndSavedUnchangedIsTheSamePage)
{
    const std::filesystem::path file = m_Dir.Path() / "sashes.kxw";
    std::ofstream(file, std::ios::binary)
        << R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":399,"Right":1199,"Docked":true,"Orientation":1,)"
           R"("ALI":1,"Children":[)"
           R"({"Name":"","Top":0,"Left":0,"Bottom":399,"Right":234,"Docked":true,"Index":0,"ALI":1,)"
           R"("Windows":[{"WindowType":6,"Param":"BMRI.RG{51:51}"}]},)"
           R"({"Name":"","Top":0,"Left":240,"Bottom":399,"Right":474,"Docked":true,"Index":1,"ALI":1,)"
           R"("Windows":[{"WindowType":2,"Param":"BBCA.RG{37:62}"}]},)"
           R"({"Name":"","Top":0,"Left":480,"Bottom":399,"Right":714,"Docked":true,"Index":2,"ALI":1,)"
           R"("Windows":[{"WindowType":6,"Param":"TLKM.RG{23:77}"}]},)"
           R"({"Name":"","Top":0,"Left":720,"Bottom":399,"Right":954,"Docked":true,"Index":3,"ALI":1,)"
           R"("Windows":[{"WindowType":2,"Param":"ASII.RG{60:90}"}]},)"
           R"({"Name":"","Top":0,"Left":960,"Bottom":399,"Right":1194,"Docked":true,"Index":4,"ALI":1,)"
           R"("Windows":[{"WindowType":6,"Param":"BBRI.RG{70:88}"}]}]})"
           "\r\n\r\n{}\r\n\r\n";
    const auto read = [&file]
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string previous;
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        OpenThroughTheMenu(file);
        // The windows' sashes are placed once the page has its size.
        PumpUntil([] { return false; }, 500ms);
        wxCommandEvent save(wxEVT_MENU, m_Form->m_SaveWorkspaceItem->GetId());
        m_Form->GetEventHandler()->ProcessEvent(save);
        const std::string saved = read();
        if (round > 0)
        {
            EXPECT_EQ(WithoutColumnWidths(saved), WithoutColumnWidths(previous));
        }
        // Where the narrow page leaves the panes room for the sash saved; the
        // split between the trades and the book and summary of every window,
        // each placed at the size the page gave it, not at the one it was built with.
        for (const char* head : {R"("Param":"BMRI.RG{51:51})", R"("Param":"BBCA.RG{37:62})",
                                 R"("Param":"TLKM.RG{23:)", R"("Param":"BBRI.RG{70:)"})
            EXPECT_NE(saved.find(head), std::string::npos) << head << " in " << saved;
        previous = saved;
        m_Form->m_Notebook->DeletePage(0);
        PumpEvents();
    }
}
} // namespace saved_page_comes_back_live_test
