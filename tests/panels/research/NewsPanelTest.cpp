// The News panel on a real display against the simulated broker: headlines
// from its stream, articles from its trading server, the feed's holds and
// the closing of a panel while its article is still out.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "engine/display/Display.h"
#include "engine/market/MarketData.h"
#include "engine/research/Research.h"
#include "engine/stream/StreamConnection.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/research/NewsPanel.h"
#include "stream/StreamRecordType.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/GuiThreadAnswer.h"
#include "tests/support/ResidentMemory.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ScopedSubscription.h"

namespace news_panel_test
{
class NewsPanelTest : public LoginSimFixture
{
protected:
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        m_Engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        ASSERT_TRUE(m_Engine.StartThread());
        m_Frame = new wxFrame(nullptr, wxID_ANY, "News", wxPoint(20, 20), wxSize(760, 520));
        m_Frame->SetSizer(new wxBoxSizer(wxHORIZONTAL));
        m_Frame->Show();
    }

    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
        m_Engine.StopThread();
    }

    /// A panel with a hold of its own on the news feed, as the workspace gives it.
    NewsPanel* Open()
    {
        auto* panel = new NewsPanel(
            m_Frame, m_Engine.GetMarket().GetNewsTable(), m_Engine.GetServers(), m_Engine.GetSession(),
            m_Engine.GetResearch(), m_Engine.GetDisplay().GetNumberLocale(),
            ScopedSubscription::Feed(m_Engine.GetSubscriptions(), StreamTopicId::News));
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        panel->ApplyTheme("Dark");
        PumpEvents();
        return panel;
    }

    static CustomGrid& Grid(NewsPanel& panel) { return *panel.m_Grid->GetGrid(); }

    static bool ShowsHeadlines(NewsPanel& panel, int rows)
    {
        return PumpUntil([&] { return Grid(panel).GetNumberRows() >= rows; });
    }

    /// A click on grid row `row` as the grid reports it: the position in the
    /// grid's own coordinates, the labels included.
    static void Click(NewsPanel& panel, int row)
    {
        CustomGrid& grid = Grid(panel);
        const wxRect cell = grid.CellToRect(row, 0);
        const wxPoint scroll = grid.CalcUnscrolledPosition(wxPoint(0, 0));
        wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, row, 0,
                          cell.x + grid.GetRowLabelSize() + 2 - scroll.x,
                          cell.y + grid.GetColLabelSize() + cell.height / 2 - scroll.y);
        grid.GetEventHandler()->ProcessEvent(click);
    }

    /// The headline's title the grid shows in `row`.
    static std::string Title(NewsPanel& panel, int row)
    {
        return Grid(panel).GetCellValue(row, 2).utf8_string();
    }

    static bool Shows(NewsPanel& panel, const std::string& title)
    {
        return PumpUntil(
            [&] { return panel.m_Content->GetValue().utf8_string().find(title) != std::string::npos; });
    }

    /// News unsubscribes (type 20, action 0) the stream server received.
    int NewsUnsubscribes() const
    {
        const auto frames = m_Sim.StreamReceived();
        return static_cast<int>(std::count_if(frames.begin(), frames.end(),
                                              [](const SimStreamFrame& f) {
                                                  return f.Type == StreamRecordType::News && f.CrcOk &&
                                                         !f.Record.empty() && f.Record[0] == 0;
                                              }));
    }

    wxFrame* m_Frame = nullptr;
};

TEST_F(NewsPanelTest, HeadlinesSortByTimeAndAClickShowsItsArticle)
{
    NewsPanel* panel = Open();
    EXPECT_EQ(panel->WindowType, 22);
    EXPECT_EQ(panel->m_Splitter->GetName(), "ID_SPLITTERWINDOW1");
    EXPECT_EQ(panel->m_Content->GetName(), "ID_TXTCONTENT");
    EXPECT_FALSE(panel->m_Content->IsEditable());
    ASSERT_TRUE(ShowsHeadlines(*panel, 3));
    CustomGrid& grid = Grid(*panel);
    std::vector<std::string> times;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        times.push_back(grid.GetCellValue(row, 0).utf8_string());
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_EQ(grid.GetColLabelValue(0), "Time");
    EXPECT_EQ(grid.GetColLabelValue(2), "Title");
    const int middle = panel->m_Splitter->GetClientSize().GetHeight() / 2;
    EXPECT_TRUE(PumpUntil([&] { return std::abs(panel->m_Splitter->GetSashPosition() - middle) <= 4; }))
        << panel->m_Splitter->GetSashPosition() << " against " << middle;

    // A real click on the second headline asks for its article, with the session.
    const std::string title = Title(*panel, 1);
    wxUIActionSimulator mouse;
    mouse.MouseMove(CellOnScreen(grid, 1, 2));
    PumpEvents();
    mouse.MouseClick();
    ASSERT_TRUE(Shows(*panel, title)) << panel->m_Content->GetValue();
    const wxArrayInt selected = grid.GetSelectedRows();
    EXPECT_TRUE(selected.size() == 1 && selected[0] == 1) << "the row is selected too";
    const std::vector<SimRequest> asked = m_Sim.Received("newsContent");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].query,
              "request=newsContent&sequenceNo=" + std::to_string(panel->GetRequestedSequence()));
    EXPECT_NE(asked[0].Header("Cookie").find("JSESSIONID="), std::string::npos);
    EXPECT_EQ(m_Engine.GetResearch().GetNewsContent(), panel->m_Content->GetValue().utf8_string())
        << "the engine's shared text is still written";

    // Below the last headline there is nothing to ask for.
    const wxRect last = grid.CellToRect(grid.GetNumberRows() - 1, 0);
    mouse.MouseMove(grid.GetGridWindow()->ClientToScreen(wxPoint(20, last.GetBottom() + 40)));
    PumpEvents();
    mouse.MouseClick();
    PumpEvents(20);
    EXPECT_FALSE(panel->IsLoadingArticle());
    EXPECT_EQ(m_Sim.Received("newsContent").size(), 1u);
    EXPECT_NE(panel->m_Content->GetValue().utf8_string().find(title), std::string::npos);
    SaveScreenshot(m_Frame, "news");
}

TEST_F(NewsPanelTest, TwoQuickClicksEndWithTheSecondArticle)
{
    NewsPanel* panel = Open();
    ASSERT_TRUE(ShowsHeadlines(*panel, 3));
    m_Sim.HoldNext("newsContent");
    Click(*panel, 0);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("newsContent") == 1; }));
    // The second click cancels the first, which the server still holds.
    Click(*panel, 2);
    ASSERT_TRUE(Shows(*panel, Title(*panel, 2)));
    m_Sim.Release("newsContent");
    PumpEvents(20);
    EXPECT_NE(panel->m_Content->GetValue().utf8_string().find(Title(*panel, 2)), std::string::npos);
    EXPECT_FALSE(panel->IsLoadingArticle());
}

TEST_F(NewsPanelTest, EachPanelShowsTheArticleItsOwnClickAskedFor)
{
    NewsPanel* first = Open();
    NewsPanel* second = Open();
    ASSERT_TRUE(ShowsHeadlines(*first, 3));
    ASSERT_TRUE(ShowsHeadlines(*second, 3));
    // The second panel's article arrives while the first panel's is out.
    m_Sim.HoldNext("newsContent");
    Click(*first, 0);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("newsContent") == 1; }));
    Click(*second, 1);
    ASSERT_TRUE(Shows(*second, Title(*second, 1)));
    m_Sim.Release("newsContent");
    ASSERT_TRUE(Shows(*first, Title(*first, 0)));
    PumpEvents(20);
    EXPECT_EQ(second->m_Content->GetValue().utf8_string().find(Title(*first, 0)), std::string::npos);
    EXPECT_NE(second->m_Content->GetValue().utf8_string().find(Title(*second, 1)), std::string::npos);
}

TEST_F(NewsPanelTest, AFailedArticleSaysWhyAndIsNoArticle)
{
    NewsPanel* panel = Open();
    ASSERT_TRUE(ShowsHeadlines(*panel, 1));
    m_Sim.NextReply("newsContent", 500, "Internal Server Error");
    Click(*panel, 0);
    ASSERT_TRUE(Shows(*panel, "The article could not be loaded: HTTP status 500"));
    EXPECT_EQ(m_Engine.GetResearch().GetNewsContent(), "");

    m_Sim.FailNextGet("newsContent");
    Click(*panel, 0);
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsLoadingArticle(); }));
    // Said in the program's words, whole, with the server it could not reach.
    EXPECT_EQ(panel->m_Content->GetValue().utf8_string(),
              "The article could not be loaded: The connection to 127.0.0.1 port " +
                  std::to_string(m_Sim.HttpsPort()) + " broke off before the reply was complete.");
}

TEST_F(NewsPanelTest, OnlyTheLastPanelToCloseUnsubscribesAndAHeldArticleDelaysNoClose)
{
    NewsPanel* first = Open();
    NewsPanel* second = Open();
    ASSERT_TRUE(ShowsHeadlines(*first, 1));
    ASSERT_TRUE(ShowsHeadlines(*second, 1));
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamConnections() == 1; }));
    m_Sim.HoldNext("newsContent");
    Click(*first, 0);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held("newsContent") == 1; }));
    // Returns at once: the held transfer is cancelled, not waited for.
    first->Destroy();
    PumpEvents();
    second->Destroy();
    PumpEvents();
    // Both closes travel on the one connection in order: had the first sent
    // one, two would come.
    ASSERT_TRUE(PumpUntil([&] { return NewsUnsubscribes() >= 1; }));
    EXPECT_EQ(NewsUnsubscribes(), 1);
    const auto guard = m_Engine.GetSubscriptions().Lock();
    EXPECT_EQ(m_Engine.GetMarket().GetNewsTable().RefCount, 0);
}
TEST_F(NewsPanelTest, AnArticleOfMegabytesShowsItsFirstPartAndSaysTheRestAtOnce)
{
    // An article of 1 MB and of 10 MB, in paragraphs as a wire service sends
    // them, with the multi-byte letters of Indonesian news.
    const std::string paragraph = "Indeks Harga Saham Gabungan (IHSG) ditutup naik 0,45% ke level 7.310 "
                                  "didorong saham perbankan \xE2\x80\x94 BBCA, BBRI dan BMRI.\n";
    NewsPanel* panel = Open();
    ASSERT_TRUE(ShowsHeadlines(*panel, 2));
    CustomGrid& grid = Grid(*panel);
    wxUIActionSimulator mouse;
    int clicks = 0;
    for (const std::size_t megabytes : {1u, 10u})
    {
        SCOPED_TRACE(megabytes);
        std::string article;
        article.reserve(megabytes * 1024 * 1024 + paragraph.size());
        while (article.size() < megabytes * 1024 * 1024)
            article += paragraph;
        m_Sim.NextReply("newsContent", 200, article);
        const std::size_t before = ResidentKilobytes();

        GuiThreadAnswer watch([](GuiThreadAnswer& answer) { answer.Post(); });
        // A real click on a headline, the other one each time.
        mouse.MouseMove(CellOnScreen(grid, clicks++ % 2, 2));
        PumpEvents();
        mouse.MouseClick();
        ASSERT_TRUE(
            PumpUntil([&] { return m_Sim.Received("newsContent").size() == static_cast<size_t>(clicks); }));
        ASSERT_TRUE(PumpUntil([&] { return !panel->IsLoadingArticle(); }));
        PumpEvents(10);
        watch.Stop();

        const wxString shown = panel->m_Content->GetValue();
        EXPECT_TRUE(shown.StartsWith(wxString::FromUTF8(paragraph + paragraph))) << shown.Left(200);
        EXPECT_LT(shown.length(), 50000u) << "the first part only";
        EXPECT_TRUE(shown.EndsWith(" more characters not shown]")) << shown.Right(80);
        EXPECT_EQ(m_Engine.GetResearch().GetNewsContent().size(), article.size())
            << "the engine keeps the whole article";

        // Figures, not checks: the GUI thread's longest stretch and the memory.
        std::cout << "[ figures  ] news article of " << megabytes
                  << " MB: " << GuiAndMemoryFigures(watch, before) << std::endl;
    }
}
} // namespace news_panel_test
