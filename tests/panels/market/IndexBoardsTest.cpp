// The index, regional index and currency boards on a real display, fed by
// the simulated broker's stream: they fill, the choices filter at the next
// tick, the state texts restore, the export writes its workbook, and closing
// a board drops its own feed hold only.
#include <algorithm>
#include <filesystem>
#include <locale>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/Currencies.h"
#include "panels/market/CurrenciesGridTableDT.h"
#include "panels/market/IndexQuote.h"
#include "panels/market/RegIndexQuote.h"
#include "panels/market/RegIndexQuoteGridTableDT.h"
#include "stream/StreamTopic.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SentSubscriptions.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace index_boards_test
{
// Fixture for boards fed by the simulator's live stream. A test builds a board on one of the
// engine's tables, passes it a hold on the matching feed and pumps until the grid shows the
// expected codes, because rows and filter changes arrive with later ticks. The helpers read the
// grid's displayed text and count the holds on a table, so a test can check both what the user
// sees and who still keeps a feed alive.
class IndexBoardsTest : public sim_panel_test::SimPanelTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no board is built on an
        // engine that did not start.
        ASSERT_TRUE(StartEngine("budi.santoso"));
        // Copied before any board is created, so that the picture is there when a board wants it.
        std::filesystem::copy_file(std::filesystem::path(TICKORA_RESOURCES_DIR) / "EXPORT-TO-EXCEL.png",
                                   m_Dir.Path() / "EXPORT-TO-EXCEL.png");
        // The handler list lasts for the whole process while SetUp runs before each test, so the
        // handler is added once. wxImage owns it afterwards.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        NewFrame("Boards", wxPoint(20, 20), wxSize(1000, 460));
        m_Frame->Show();
    }

    /// Puts `panel` in the frame, themed as the workspace does.
    template <class Panel>
    Panel* Show(Panel* panel)
    {
        // Each panel gets an equal share of the height, so several boards can be shown at once.
        // The frame is their parent and deletes them.
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        panel->ApplyTheme("Dark");
        PumpEvents();
        return panel;
    }

    // Each call takes a separate hold on the feed, given back when the returned object is
    // destroyed. A test that passes the result to a board gives that board a hold of its own.
    ScopedSubscription Feed(StreamTopicId feed)
    {
        return ScopedSubscription::Feed(m_Engine.GetSubscriptions(), feed);
    }

    // The count is read while the lock is held: the return value is taken before the guard is
    // destroyed. Table holds are counted, whoever has them.
    int Holders(TopicTable& table)
    {
        const auto guard = m_Engine.GetSubscriptions().Lock();
        return table.RefCount;
    }

    /// The boards' feeds the client unsubscribed from so far. Only the feeds'
    /// own types count: the lookups the stream's login sends (a second after
    /// the connect, so only on a slow run before the test ends) carry the
    /// same action 0.
    std::set<int> Unsubscribed() const
    {
        std::vector<std::uint8_t> feeds;
        for (const StreamTopicId feed :
             {StreamTopicId::Indices, StreamTopicId::WorldIndices, StreamTopicId::Currencies})
            feeds.push_back(StreamTopicOf(feed).SendTypes[0]);
        // A set, so repeated messages of one type count once. An empty result means that none of
        // the three feeds was given up.
        std::set<int> types;
        for (const SentSubscription& sent : SentSubscriptions(m_Sim.StreamReceived(), feeds))
            if (sent.Record.Action == 0)
                types.insert(sent.Type);
        return types;
    }

    /// Column `col` of every row the grid shows, top to bottom.
    static std::vector<std::string> Column(const UltimateGrid& grid, int col)
    {
        // Takes the text as the grid displays it, so order, filter and number format are all part
        // of what a test compares.
        std::vector<std::string> texts;
        for (int row = 0; row < grid.GetGrid()->GetNumberRows(); ++row)
            texts.push_back(grid.GetGrid()->GetCellValue(row, col).utf8_string());
        return texts;
    }

    /// Pumps until the grid shows exactly `codes` in its first column.
    static bool Shows(const UltimateGrid& grid, const std::vector<std::string>& codes)
    {
        // Order and count must match too, and running out of time gives false. An empty list
        // passes at once on a grid that has not filled yet, so tests expect it only after rows
        // have been shown.
        return PumpUntil([&] { return Column(grid, 0) == codes; });
    }

    // Acts as a user's pick. SetStringSelection changes the control without sending an event, so
    // the event is built and sent by hand. The board's handler has run when this returns, but the
    // rows follow with a later tick.
    static void Choose(wxChoice& choice, const wxString& item)
    {
        choice.SetStringSelection(item);
        wxCommandEvent chosen(wxEVT_CHOICE, choice.GetId());
        chosen.SetInt(choice.GetSelection());
        chosen.SetString(item);
        choice.GetEventHandler()->ProcessEvent(chosen);
    }

    TempWorkDir m_Dir;
    // Numbers as an Indonesian user of the English layout sees them: 1,234.5.
    const std::locale m_Numbers{CommaLocale()};
};

using Codes = std::vector<std::string>;

// Waits for the stream to fill the index board, checks order and number formats on one known row,
// and then exports twice to the same workbook.
TEST_F(IndexBoardsTest, IndexQuotesFillAndExportTheirWorkbook)
{
    MessageBoxCapture messages;
    auto* board = Show(new IndexQuote(m_Frame, m_Engine.GetMarket().GetIndexTable().Table, m_Numbers,
                                      Feed(StreamTopicId::Indices)));
    EXPECT_EQ(board->WindowType, 8);
    const UltimateGrid& grid = *board->m_Grid;
    ASSERT_TRUE(PumpUntil([&] { return grid.GetGrid()->GetNumberRows() >= 16; }));
    const Codes codes = Column(grid, 0);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    const auto composite = std::find(codes.begin(), codes.end(), "COMPOSITE");
    ASSERT_NE(composite, codes.end());
    // Column() returns one text for each grid row from the top, so the position in the list is
    // also the row number.
    const int row = static_cast<int>(composite - codes.begin());
    const std::string previous = grid.GetGrid()->GetCellValue(row, 1).utf8_string();
    // The length from the point to the end counts the point itself. For 7,234.567 that is 9 - 5 =
    // 4, hence three decimals. The percent check below expects 3 in the same way.
    EXPECT_EQ(previous.size() - previous.find('.'), 4u) << previous << ": three decimals";
    const std::string percent = grid.GetGrid()->GetCellValue(row, 7).utf8_string();
    EXPECT_EQ(percent.size() - percent.find('.'), 3u) << percent << ": two decimals";
    EXPECT_EQ(grid.GetGrid()->GetColLabelValue(10), "Value");

    PumpEvents(10);
    SaveScreenshot(m_Frame, "index-quotes");

    const wxString param = board->GetParam();
    EXPECT_TRUE(param.StartsWith("[") && param.EndsWith("]")) << param;
    // A board must accept the state text it wrote itself.
    EXPECT_TRUE(board->SetParam(param));

    wxCommandEvent click(wxEVT_BUTTON, board->m_ExportButton->GetId());
    // The handler runs inside this call, so the file and the message can be checked straight after
    // it.
    board->m_ExportButton->GetEventHandler()->ProcessEvent(click);
    const std::filesystem::path file = IndexQuote::ExportPath().utf8_string();
    EXPECT_EQ(file.parent_path(), std::filesystem::current_path() / "Exports");
    // rfind from position 0 can match only at the start, so this tests the prefix of the file
    // name.
    EXPECT_EQ(file.filename().string().rfind("IndexQuote_", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(messages.Messages().size(), 1u) << "the user is told where it went";
    // Again the same day: the same workbook, its sheet written anew.
    board->m_ExportButton->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(messages.Messages().size(), 2u);
    // The message tells where the file went, so equal texts mean that both exports named the same
    // place.
    EXPECT_EQ(messages.Messages().back().text, messages.Messages().front().text);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Applies each skin to three boards side by side. The index board is coloured as a whole, while
// the other two are checked on the label beside their choice. The empty holds suffice because
// colours need no data from the stream.
TEST_F(IndexBoardsTest, SkinsColourTheIndexPanelAndTheChoiceLabels)
{
    MarketData& market = m_Engine.GetMarket();
    auto* index = Show(new IndexQuote(m_Frame, market.GetIndexTable().Table, m_Numbers, {}));
    auto* regional = Show(new RegIndexQuote(m_Frame, market.GetWorldIndexTable().Table, m_Numbers, {}));
    auto* rates = Show(new Currencies(m_Frame, market.GetCurrencyTable().Table, m_Numbers, {}));
    struct Case
    {
        std::string skin;
        wxColour background;
        wxColour foreground;
    };
    // Skin names are matched with their case: "dark" gets the same colours as "Default", not those
    // of "Dark". It follows "Default" in the list, so a match without regard to case would show as
    // a change to black.
    const Case cases[] = {
        {"Dark", wxColour(0, 0, 0), wxColour(240, 240, 240)},
        {"Material", wxColour(0, 0, 0), wxColour(255, 255, 255)},
        {"Default", wxColour(16, 16, 16), wxColour(192, 192, 192)},
        {"dark", wxColour(16, 16, 16), wxColour(192, 192, 192)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        // The casts give the list one common type, as three different panel pointers cannot form
        // one initializer list.
        for (CustomPanel* board : {static_cast<CustomPanel*>(index), static_cast<CustomPanel*>(regional),
                                   static_cast<CustomPanel*>(rates)})
            board->ApplyTheme(c.skin);
        for (const wxWindow* coloured :
             {static_cast<wxWindow*>(index), static_cast<wxWindow*>(regional->m_RegionLabel),
              static_cast<wxWindow*>(rates->m_BaseLabel)})
        {
            EXPECT_EQ(coloured->GetBackgroundColour(), c.background);
            EXPECT_EQ(coloured->GetForegroundColour(), c.foreground);
        }
    }
}

// Keeps apart the region that filters the rows and the item the choice displays. They agree after
// a pick, but a restored state text may set a filter that the choice cannot show or shows in other
// letters.
TEST_F(IndexBoardsTest, RegionalIndexFiltersByRegionAndRestoresItsState)
{
    auto* board = Show(new RegIndexQuote(m_Frame, m_Engine.GetMarket().GetWorldIndexTable().Table, m_Numbers,
                                         Feed(StreamTopicId::WorldIndices)));
    EXPECT_EQ(board->WindowType, 16);
    const UltimateGrid& grid = *board->m_Grid;
    // The two-word region stays out of "All".
    ASSERT_TRUE(Shows(grid, {"AXJO", "DJ.FUT", "DJIA", "FCHI", "FTSE", "GDAXI", "HSI", "IXIC", "KLSE", "KS11",
                             "N225", "NK.FUT", "SPX", "SSEC", "STI"}));
    EXPECT_EQ(grid.GetGrid()->GetColLabelValue(2), "Close");
    EXPECT_EQ(grid.GetGrid()->GetColLabelValue(3), "Open");
    EXPECT_EQ(grid.GetGrid()->GetNumberCols(), 10);

    Choose(*board->m_RegionChoice, "Asia");
    EXPECT_TRUE(Shows(grid, {"HSI", "KLSE", "KS11", "N225", "SSEC", "STI"}));
    PumpEvents(10);
    SaveScreenshot(m_Frame, "regional-index");
    // The state is the region followed by a part in brackets, so the region ends at the first
    // bracket.
    EXPECT_TRUE(board->GetParam().StartsWith("Asia[")) << board->GetParam();

    // A saved region outside the choices still filters; the choice stays.
    EXPECT_TRUE(board->SetParam("Latin America"));
    EXPECT_TRUE(Shows(grid, {"BVSP", "MXX"}));
    // Latin America is not among the items, so the selection from the earlier pick remains
    // although the rows have changed.
    EXPECT_EQ(board->m_RegionChoice->GetStringSelection(), "Asia");

    // Lower case selects the item but filters as written: nothing matches.
    Choose(*board->m_RegionChoice, "US");
    // Replaces just the region: AfterFirst drops "US" and the bracket, and the rest of the board's
    // own state is put back behind "europe[".
    EXPECT_TRUE(board->SetParam("europe[" + board->GetParam().AfterFirst('[')));
    EXPECT_EQ(board->m_RegionChoice->GetStringSelection(), "Europe");
    EXPECT_EQ(board->GetTable().GetRegion(), "europe");
    EXPECT_TRUE(Shows(grid, {}));

    // An empty state resets the filter to All. The fifteen rows waited for below are the same
    // number as in the first list.
    EXPECT_TRUE(board->SetParam(""));
    EXPECT_EQ(board->m_RegionChoice->GetStringSelection(), "All");
    EXPECT_TRUE(PumpUntil([&] { return grid.GetGrid()->GetNumberRows() == 15; }));
}

// The base currency is both the filter and the whole state text, with IDR as the start value.
// Every pair expected here ends in the chosen base.
TEST_F(IndexBoardsTest, CurrenciesShowTheChosenBase)
{
    auto* board = Show(new Currencies(m_Frame, m_Engine.GetMarket().GetCurrencyTable().Table, m_Numbers,
                                      Feed(StreamTopicId::Currencies)));
    EXPECT_EQ(board->WindowType, 17);
    const UltimateGrid& grid = *board->m_Grid;
    EXPECT_EQ(board->GetParam(), "IDR");
    ASSERT_TRUE(
        Shows(grid, {"AUDIDR", "CNYIDR", "EURIDR", "GBPIDR", "HKDIDR", "JPYIDR", "SGDIDR", "USDIDR"}));
    PumpEvents(10);
    SaveScreenshot(m_Frame, "currencies");

    Choose(*board->m_BaseChoice, "USD");
    EXPECT_EQ(board->GetParam(), "USD");
    ASSERT_TRUE(Shows(grid, {"AUDUSD", "EURUSD", "GBPUSD", "NZDUSD"}));
    // Column 1 holds the base currency, so all four rows must say USD.
    EXPECT_EQ(Column(grid, 1), Codes(4, "USD"));
    // Row 1 is EURUSD because the exact order of the codes was asserted above.
    const std::string eurusd = grid.GetGrid()->GetCellValue(1, 2).utf8_string();
    EXPECT_EQ(eurusd.rfind("1.", 0), 0u) << eurusd;

    EXPECT_TRUE(board->SetParam(""));
    EXPECT_EQ(board->m_BaseChoice->GetStringSelection(), "IDR");
    EXPECT_TRUE(PumpUntil([&] { return grid.GetGrid()->GetNumberRows() == 8; }));
    // The grid has eight rows at this point, so its becoming empty shows that the new filter was
    // applied. The choice finds USD regardless of case, but no row has the base "usd".
    EXPECT_TRUE(board->SetParam("usd"));
    EXPECT_EQ(board->m_BaseChoice->GetStringSelection(), "USD");
    EXPECT_TRUE(Shows(grid, {})) << "the base filters as written";
}

// Every feed is held twice, by the test and by a board. Destroying the boards must take each count
// from 2 to 1, and since no count reaches zero, no unsubscription may go out to the simulator.
TEST_F(IndexBoardsTest, ClosingABoardDropsOnlyItsOwnHold)
{
    MarketData& market = m_Engine.GetMarket();
    // The main window's holds, kept across the boards' lives.
    const ScopedSubscription indices = Feed(StreamTopicId::Indices);
    // These holds live until the test's end, after the last check, so giving them back cannot
    // disturb the result.
    const ScopedSubscription world = Feed(StreamTopicId::WorldIndices);
    const ScopedSubscription rates = Feed(StreamTopicId::Currencies);

    std::vector<CustomPanel*> boards = {
        Show(new IndexQuote(m_Frame, market.GetIndexTable().Table, m_Numbers, Feed(StreamTopicId::Indices))),
        Show(new RegIndexQuote(m_Frame, market.GetWorldIndexTable().Table, m_Numbers,
                               Feed(StreamTopicId::WorldIndices))),
        Show(new Currencies(m_Frame, market.GetCurrencyTable().Table, m_Numbers,
                            Feed(StreamTopicId::Currencies))),
    };
    for (TopicTable* table :
         {&market.GetIndexTable(), &market.GetWorldIndexTable(), &market.GetCurrencyTable()})
        EXPECT_EQ(Holders(*table), 2);
    // The simulator can record what the client sends only once the stream is connected. Without
    // this wait the final check could pass for lack of a connection.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamConnections() == 1; }));
    PumpEvents(10); // a rebuild may be running when each board goes

    for (CustomPanel* board : boards)
        board->Destroy();
    PumpEvents();
    for (TopicTable* table :
         {&market.GetIndexTable(), &market.GetWorldIndexTable(), &market.GetCurrencyTable()})
        EXPECT_EQ(Holders(*table), 1);
    // Looks at the messages the simulator received, not at the client's own counts, so it would
    // also catch a feed dropped while a hold remained.
    EXPECT_TRUE(Unsubscribed().empty());
}
} // namespace index_boards_test
