// The Research panel against the simulated broker, on a real display: the
// four pages filled from the chart host, newest first and each on its own;
// a click's preview and link; links that may and may not open; "Refresh"
// and closing while a fetch is held; the themes.
#include <dirent.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "engine/research/Research.h"
#include "engine/servers/Servers.h"
#include "panels/research/MainResearch.h"
#include "panels/research/ResearchGridTableDT.h"
#include "panels/research/ResearchPage.h"
#include "panels/research/ResearchPreview.h"
#include "tables/DataTable.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/WebLink.h"

namespace main_research_test
{
// Tests hold, release and count requests by this exact path, so it has to match the path the
// panel's in-depth fetch asks for; otherwise the waits on Held() run out.
constexpr const char* kInDepthPath = "/api/v1/news/inDepth";
// These indexes serve both the grid and the row view beneath it, so hidden columns keep their
// numbers: the title is 2 whether or not column 0 is shown.
constexpr int kTitleColumn = 2;
constexpr int kNotesColumn = 3;
constexpr int kLinkColumn = 4;

/// Threads of this process now.
int ThreadCount()
{
    // Linux lists one directory entry per thread under /proc/self/task. If the directory can't be
    // opened the count stays 0.
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task"))
    {
        // The "." and ".." entries are no threads; thread entries are named by number, so testing
        // the first character is enough.
        while (const dirent* entry = readdir(tasks))
            count += entry->d_name[0] != '.' ? 1 : 0;
        closedir(tasks);
    }
    return count;
}

// Gives each test an engine pointed at the simulator and, after Open(), one panel in a frame. The
// panel holds on to parts of m_Engine, so the frame must go before the engine does; TearDown sees
// to that.
class MainResearchTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        // Has to happen before Open(), because the panel starts its fetches as it opens. The
        // simulator's own certificate authority is handed over so that its HTTPS replies verify.
        m_Engine.GetServers().SetChartBase(m_Sim.Url(""));
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(transfer);
    }

    // Harmless after a test that closed the panel itself: Close() finds m_Frame null and just
    // pumps events.
    void TearDown() override { Close(); }

    void Open()
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Research", wxPoint(20, 20), wxSize(760, 560));
        // The frame is the panel's parent and deletes it, so the test keeps a plain pointer and
        // never deletes the panel.
        m_Panel =
            new MainResearch(m_Frame, m_Engine.GetResearch(), m_Engine.GetServers(), std::locale::classic());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    void Close()
    {
        // wxWidgets puts off deleting a top-level window until events are next handled, so the
        // PumpEvents() below is what really lets the panel's destructor run.
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        m_Frame = nullptr;
        m_Panel = nullptr;
        PumpEvents();
    }

    ResearchPage& Page(ResearchKind kind) { return *m_Panel->GetPage(kind); }
    CustomGrid& Grid(ResearchKind kind) { return *Page(kind).m_Grid->GetGrid(); }

    /// The page's grid shows every row of the panel's table of that kind, and some.
    bool Filled(ResearchKind kind)
    {
        // The lock covers just the row count and ends with the lambda, so it isn't held while the
        // grid is asked for its own number of rows.
        const int rows = [&]
        {
            DataTable::ScopedLock lock(m_Panel->GetRows(kind));
            return m_Panel->GetRows(kind).GetRowCount();
        }();
        // Without rows > 0 an empty table over an empty grid would pass as filled before any reply
        // had come.
        return rows > 0 && Grid(kind).GetNumberRows() == rows;
    }

    // Reads the stored value through the row view, so `row` is the row as sorted on screen, and
    // hidden columns such as the notes and the link can be read too.
    std::string Cell(ResearchKind kind, int row, int column)
    {
        std::string text;
        Grid(kind).GetGridTable()->GetRowView().GetCellValue(row, column, &text);
        return text;
    }

    /// The first grid row of the page whose cell of `column` passes `test`; -1 for none.
    template <typename Test>
    int RowWhere(ResearchKind kind, int column, Test test)
    {
        // Reads the rows as they stand now; call it after Filled(), since a later fetch may move
        // them and make the returned index stale.
        for (int row = 0; row < Grid(kind).GetNumberRows(); ++row)
            if (test(Cell(kind, row, column)))
                return row;
        return -1;
    }

    /// A real click on the title of grid row `row`.
    void ClickRow(ResearchKind kind, int row)
    {
        CustomGrid& grid = Grid(kind);
        // Scrolling changes where the cell lies, so it is done and its events handled before the
        // screen position is worked out.
        grid.MakeCellVisible(row, kTitleColumn);
        PumpEvents();
        wxUIActionSimulator mouse;
        mouse.MouseMove(CellOnScreen(grid, row, kTitleColumn));
        PumpEvents();
        mouse.MouseClick();
        PumpEvents();
    }

    // Counts requests when they reach the simulator, whether or not they have been answered: a
    // held request counts as well.
    int Received(const std::string& path) const
    {
        int count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.path == path ? 1 : 0;
        return count;
    }

    TIKOProClass m_Engine;
    wxFrame* m_Frame = nullptr;
    MainResearch* m_Panel = nullptr;
};

TEST_F(MainResearchTest, TheFourPagesFillFromTheChartHostNewestFirst)
{
    Open();
    EXPECT_EQ(m_Panel->WindowType, 29);
    EXPECT_EQ(m_Panel->GetParam(), "");
    // The panel takes any parameter text without refusing it.
    EXPECT_TRUE(m_Panel->SetParam("anything"));
    EXPECT_TRUE(m_Panel->m_RefreshButton->IsThisEnabled());
    ASSERT_EQ(m_Panel->m_Notebook->GetPageCount(), 4u);
    const char* captions[] = {"Daily Technical", "Sarga News", "Trading Idea", "In-depth Analysis"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(m_Panel->m_Notebook->GetPageText(i), captions[i]);
    EXPECT_EQ(m_Panel->m_Notebook->GetSelection(), 0) << "it opens on its first page";

    for (const ResearchKind kind : kResearchKinds)
    {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(PumpUntil([&] { return Filled(kind); }));
        EXPECT_EQ(m_Panel->GetResult(kind), 1);
        // Exactly one request per kind: opening the panel fetches each page once, with no repeat.
        EXPECT_EQ(Received(std::string(ResearchFeed::Path(kind))), 1);
        CustomGrid& grid = Grid(kind);
        // "ID", "Notes" and "Link" hidden; the titles by date, newest on top.
        EXPECT_FALSE(grid.IsColShown(0));
        EXPECT_TRUE(grid.IsColShown(1));
        EXPECT_TRUE(grid.IsColShown(2));
        EXPECT_FALSE(grid.IsColShown(kNotesColumn));
        EXPECT_FALSE(grid.IsColShown(kLinkColumn));
        EXPECT_EQ(grid.GetColLabelValue(1), "Date");
        EXPECT_EQ(grid.GetColLabelValue(2), "Title");
        // Starts out invalid, so the first row has nothing to be compared with and merely sets the
        // date for the next one.
        wxDateTime previous;
        for (int row = 0; row < grid.GetNumberRows(); ++row)
        {
            wxDateTime date;
            grid.GetGridTable()->GetRowView().GetCellValue(row, 1, &date);
            ASSERT_TRUE(date.IsValid());
            if (previous.IsValid())
            {
                // Articles of the same date may follow each other, hence "not later" and not
                // "earlier".
                EXPECT_LE(date, previous) << row;
            }
            previous = date;
        }
        wxDateTime newest;
        grid.GetGridTable()->GetRowView().GetCellValue(0, 1, &newest);
        EXPECT_EQ(grid.GetCellValue(0, 1), newest.Format("%d %B %Y"));
    }
    // The article given twice in one reply is one row with the later title.
    EXPECT_NE(RowWhere(ResearchKind::DailyTechnical, kTitleColumn,
                       [](const std::string& t) { return t.find("Pembaruan Siang") != std::string::npos; }),
              -1);
    // The earlier title must be gone, which shows that the second copy replaced the row and didn't
    // add one.
    EXPECT_EQ(RowWhere(ResearchKind::DailyTechnical, kTitleColumn,
                       [](const std::string& t) { return t == "BBCA: Rebound dari Support MA20"; }),
              -1);
}

TEST_F(MainResearchTest, AHeldInDepthReplyDelaysNoOtherPage)
{
    // Set before Open(), as the request to be held goes out while the panel opens.
    m_Sim.HoldNext(kInDepthPath);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kInDepthPath) == 1; }));
    for (const ResearchKind kind :
         {ResearchKind::DailyTechnical, ResearchKind::SargaNews, ResearchKind::TradingIdea})
        ASSERT_TRUE(PumpUntil([&] { return Filled(kind); })) << static_cast<int>(kind);
    // While the request is out the result stays 0 and the grid empty; it turns to 1 only after the
    // release below.
    EXPECT_TRUE(m_Panel->IsFetching(ResearchKind::InDepth));
    EXPECT_EQ(m_Panel->GetResult(ResearchKind::InDepth), 0);
    EXPECT_EQ(Grid(ResearchKind::InDepth).GetNumberRows(), 0);
    m_Sim.Release(kInDepthPath);
    ASSERT_TRUE(PumpUntil([&] { return Filled(ResearchKind::InDepth); }));
    EXPECT_EQ(m_Panel->GetResult(ResearchKind::InDepth), 1);
}

TEST_F(MainResearchTest, AClickShowsThePreviewWithoutItsFirstImageAndTheLink)
{
    Open();
    const ResearchKind kind = ResearchKind::DailyTechnical;
    m_Panel->m_Notebook->SetSelection(0);
    ASSERT_TRUE(PumpUntil([&] { return Filled(kind); }));
    ResearchPage& page = Page(kind);
    EXPECT_FALSE(page.m_Hyperlink->IsShown()) << "hidden until a row with a link is clicked";
    CustomGrid& grid = Grid(kind);
    // The second search starts one past the first match, so it finds only a second image. For
    // notes with no image, npos + 1 wraps to 0; the search then runs over the whole text and again
    // gives npos, so the row is passed over.
    const int twoImages = RowWhere(kind, kNotesColumn,
                                   [](const std::string& notes) {
                                       return notes.find("<img", notes.find("<img") + 1) != std::string::npos;
                                   });
    ASSERT_NE(twoImages, -1);
    // Any row but the clicked one: 1 if the match is row 0, otherwise 0. Selecting it first makes
    // a change of selection by the click visible.
    const int other = twoImages == 0 ? 1 : 0;
    grid.SelectRow(other);
    grid.SetGridCursor(other, kTitleColumn);

    std::vector<std::string> opened;
    // While this object lives, links land in `opened` and no browser starts. Returning true
    // reports the launch as done.
    WebLink::ScopedLauncher launcher(
        [&](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    ClickRow(kind, twoImages);
    ASSERT_TRUE(PumpUntil([&] { return !page.m_Preview->GetSource().empty(); }));
    const std::string notes = Cell(kind, twoImages, kNotesColumn);
    const std::string shown = page.m_Preview->GetSource().utf8_string();
    // What stands before the first "<img" is joined to what follows the first ">". For example,
    // `<img src="a">Text<img src="b">` becomes `Text<img src="b">`.
    EXPECT_EQ(shown, notes.substr(0, notes.find("<img")) + notes.substr(notes.find('>') + 1));
    EXPECT_NE(shown.find("<img"), std::string::npos) << "the second image stays";
    EXPECT_TRUE(grid.IsInSelection(other, kTitleColumn)) << "the click leaves the selection";
    EXPECT_FALSE(grid.IsInSelection(twoImages, kTitleColumn));

    // Its link is on the chart host: shown, and its click reaches the browser.
    const std::string link = Cell(kind, twoImages, kLinkColumn);
    // rfind() with position 0 can match only at the start, so this asks whether the link begins
    // with that prefix.
    ASSERT_EQ(link.rfind(m_Sim.Url("/files/"), 0), 0u) << link;
    EXPECT_TRUE(page.m_Hyperlink->IsShown());
    EXPECT_EQ(page.m_Hyperlink->GetURL(), link);
    // ProcessEvent() runs the handler before it returns, so `opened` can be checked at once
    // without pumping.
    wxHyperlinkEvent follow(page.m_Hyperlink, page.m_Hyperlink->GetId(), page.m_Hyperlink->GetURL());
    page.m_Hyperlink->GetEventHandler()->ProcessEvent(follow);
    EXPECT_EQ(opened, std::vector<std::string>{link});

    // A row without a link hides it.
    const int noLink = RowWhere(kind, kLinkColumn, [](const std::string& l) { return l.empty(); });
    ASSERT_NE(noLink, -1);
    ClickRow(kind, noLink);
    ASSERT_TRUE(PumpUntil([&] { return !page.m_Hyperlink->IsShown(); }));

    // A file name without a leading "/" is joined to the chart host with one
    // "/": an address there, shown and opened like the others.
    const int bare =
        RowWhere(kind, kLinkColumn,
                 [&](const std::string& l) { return !l.empty() && l.rfind(m_Sim.Url("/files/"), 0) != 0; });
    ASSERT_NE(bare, -1);
    const std::string bareLink = Cell(kind, bare, kLinkColumn);
    EXPECT_EQ(bareLink.rfind(m_Sim.Url("/"), 0), 0u) << bareLink;
    // The search begins after the host part, since the "//" behind the scheme would otherwise be
    // found in each address.
    EXPECT_EQ(bareLink.find("//", m_Sim.Url("").size()), std::string::npos) << bareLink;
    ClickRow(kind, bare);
    ASSERT_TRUE(PumpUntil([&] { return page.m_Hyperlink->IsShown(); }));
    wxHyperlinkEvent followBare(page.m_Hyperlink, page.m_Hyperlink->GetId(), page.m_Hyperlink->GetURL());
    page.m_Hyperlink->GetEventHandler()->ProcessEvent(followBare);
    EXPECT_EQ(opened, (std::vector<std::string>{link, bareLink}));
}

TEST_F(MainResearchTest, LinksAreCheckedBeforeTheBrowserAndThePreviewLoadsNothing)
{
    Open();
    ResearchPage& page = Page(ResearchKind::InDepth);
    std::vector<std::string> opened;
    WebLink::ScopedLauncher launcher(
        [&](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    const std::string base = m_Sim.Url("");
    // Three near misses of the chart host: its address used as the user name before another host,
    // a longer host name that merely begins with the same digits, and the right host and port over
    // plain http.
    const std::vector<std::string> refused = {base + "@evil.example/x", "https://127.0.0.1.evil.example/x",
                                              "http://127.0.0.1:" + std::to_string(m_Sim.HttpsPort()) +
                                                  "/f.pdf"};
    for (const std::string& url : refused)
    {
        wxHyperlinkEvent follow(page.m_Hyperlink, page.m_Hyperlink->GetId(), wxString::FromUTF8(url));
        page.m_Hyperlink->GetEventHandler()->ProcessEvent(follow);
    }
    EXPECT_TRUE(opened.empty());

    // Inside the notes: web pages go to the browser, nothing loads in place.
    page.m_Preview->SetPage("<p><a href=\"https://www.example.com/a\">a</a></p>");
    // Of these three links just the https one may reach the launcher; the file and javascript
    // addresses must leave `opened` unchanged.
    page.m_Preview->OnLinkClicked(wxHtmlLinkInfo("https://www.example.com/a"));
    page.m_Preview->OnLinkClicked(wxHtmlLinkInfo("file:///etc/passwd"));
    page.m_Preview->OnLinkClicked(wxHtmlLinkInfo("javascript:alert(1)"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.com/a"});
    // wxHtmlWindow records an opened page when it loads one by address. SetPage() gives it text
    // only, so an empty name shows that no click loaded a page in place.
    EXPECT_TRUE(page.m_Preview->GetOpenedPage().empty());
    EXPECT_EQ(page.m_Preview->OnOpeningURL(wxHTML_URL_IMAGE, "file:///etc/hostname", nullptr), wxHTML_BLOCK);
}

TEST_F(MainResearchTest, RefreshCancelsAHeldFetchAndAsksAgain)
{
    m_Sim.HoldNext(kInDepthPath);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kInDepthPath) == 1; }));
    wxCommandEvent press(wxEVT_BUTTON, m_Panel->m_RefreshButton->GetId());
    press.SetEventObject(m_Panel->m_RefreshButton);
    m_Panel->m_RefreshButton->GetEventHandler()->ProcessEvent(press);
    // Filled() alone could be met by rows of the first fetch, so the wait also asks that the fetch
    // started by the button has ended.
    for (const ResearchKind kind : kResearchKinds)
        ASSERT_TRUE(PumpUntil([&] { return Filled(kind) && !m_Panel->IsFetching(kind); }));
    // One request from opening and one from the button. HoldNext() held just the first, so the
    // second was answered and filled the page.
    EXPECT_EQ(Received(kInDepthPath), 2);
    EXPECT_EQ(m_Sim.Held(kInDepthPath), 1) << "the first is still held at the server, unanswered";
}

TEST_F(MainResearchTest, ClosingDuringAHeldFetchReturnsAtOnceAndLeavesNoThread)
{
    // A first panel, so that what the toolkit starts once is there before counting.
    Open();
    for (const ResearchKind kind : kResearchKinds)
        ASSERT_TRUE(PumpUntil([&] { return Filled(kind); }));
    Close();
    const int before = ThreadCount();
    m_Sim.HoldNext(kInDepthPath);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kInDepthPath) == 1; }));
    Close();
    EXPECT_EQ(m_Sim.Held(kInDepthPath), 1) << "no reply was waited for";
    // Polled because a thread may take a moment to end, and compared with <= because threads
    // counted earlier may have ended meanwhile.
    EXPECT_TRUE(PumpUntil([&] { return ThreadCount() <= before; })) << ThreadCount() << " > " << before;
}

TEST_F(MainResearchTest, ThemesColourThePanelAndFetchAgain)
{
    Open();
    // The opening fetches must be over first, so that the counts below start from exactly one
    // request.
    for (const ResearchKind kind : kResearchKinds)
        ASSERT_TRUE(PumpUntil([&] { return Filled(kind) && !m_Panel->IsFetching(kind); }));
    struct Case
    {
        const char* skin;
        wxColour background;
        wxColour foreground;
    };
    const Case cases[] = {
        {"Material", wxColour(0, 0, 0), wxColour(255, 255, 255)},
        {"Dark", wxColour(0, 0, 0), wxColour(240, 240, 240)},
        {"Default", wxColour(16, 16, 16), wxColour(192, 192, 192)},
    };
    // One for the opening fetch; each theme adds one, so the three cases expect 2, 3 and 4
    // requests.
    int fetches = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        m_Panel->ApplyTheme(c.skin);
        ++fetches;
        EXPECT_EQ(m_Panel->GetBackgroundColour(), c.background);
        EXPECT_EQ(m_Panel->GetForegroundColour(), c.foreground);
        // The pages stay white under each theme; the theme's colours go to the panel around them.
        EXPECT_EQ(Page(ResearchKind::SargaNews).GetBackgroundColour(), wxColour(*wxWHITE));
        ASSERT_TRUE(PumpUntil([&] { return !m_Panel->IsFetching(ResearchKind::TradingIdea); }));
        EXPECT_EQ(Received("/api/v1/news/tradingIdea"), fetches);
    }
}

TEST_F(MainResearchTest, Screenshot)
{
    Open();
    m_Panel->ApplyTheme("Material");
    m_Panel->m_Notebook->SetSelection(0);
    const ResearchKind kind = ResearchKind::DailyTechnical;
    // ApplyTheme() fetches again, so the click waits until that fetch has ended and can't replace
    // the rows under it.
    ASSERT_TRUE(PumpUntil([&] { return Filled(kind) && !m_Panel->IsFetching(kind); }));
    ClickRow(kind, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Page(kind).m_Preview->GetSource().empty(); }));
    // Extra rounds of events let the preview paint before the picture is taken. The picture is
    // saved, not compared with anything here.
    PumpEvents(20);
    SaveScreenshot(m_Frame, "research");
}
} // namespace main_research_test
