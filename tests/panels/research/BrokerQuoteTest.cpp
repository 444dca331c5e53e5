// Broker Ranking on a real display against the simulated broker: a past
// day's ranking fetched from the chart host and copied into the panel, the
// board toggles showing the RG and NG blocks of the same rows without a
// request, the export read back, the saved date fetching again, and the
// broker quote feed released by the last panel only.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "engine/market/BrokerRankHistory.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "panels/research/BrokerQuote.h"
#include "panels/research/BrokerQuoteGridTableDT.h"
#include "panels/research/core/BrokerQuoteRows.h"
#include "platform/ExchangeClock.h"
#include "tables/DataTable.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/ProcessZone.h"
#include "tests/support/SentSubscriptions.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/core/GridRowView.h"
#include "ui/core/XlsxWorkbook.h"

namespace broker_quote_test
{
using sim_panel_test::SimPanelTest;

/// The last weekday before today: the simulated chart host ranks past weekdays.
wxDateTime PastWeekday()
{
    // Starts at yesterday, so today is not a possible result. Run on a Monday, the first try is
    // Sunday, the loop steps to Saturday and then stops on Friday; run on a Wednesday, it returns
    // Tuesday at once.
    wxDateTime day = wxDateTime::Today() - wxDateSpan::Days(1);
    while (day.GetWeekDay() == wxDateTime::Sat || day.GetWeekDay() == wxDateTime::Sun)
        day -= wxDateSpan::Days(1);
    return day;
}

// SetUp leaves the frame empty, and each test calls NewPanel as often as it needs, so a test
// decides how many panels share the one feed and when they go.
class BrokerQuoteTest : public SimPanelTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body, so the tests can
        // take a running engine for granted.
        ASSERT_TRUE(StartEngine("demo01"));
        // The chart base and the transfer settings are in place before a panel exists, so the
        // first fetch already goes to the simulator, with the simulator's own CA file to check it
        // by.
        m_Engine.GetServers().SetChartBase(m_Sim.Url(""));
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(transfer);
        m_Sizer = NewFrame("Broker Ranking", wxPoint(20, 20), wxSize(1100, 420));
        m_Frame->Show();
    }

    // Adds one more panel to the same frame, over the engine's one live table but with a feed hold
    // of its own. The frame is the wx parent and owns the panel, so a test that wants it gone
    // early detaches it from the sizer and destroys it.
    BrokerQuote* NewPanel()
    {
        auto* panel = new BrokerQuote(
            m_Frame, m_Engine.GetReference(), m_Engine.GetAccounts(), m_Engine.GetServers(),
            m_Engine.GetMarket().GetBrokerQuoteTable(), std::locale::classic(),
            ScopedSubscription::Feed(m_Engine.GetSubscriptions(), StreamTopicId::BrokerQuotes));
        panel->ApplyTheme("Dark");
        m_Sizer->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents(5);
        return panel;
    }

    // Counts the ranking requests received so far, a request sent by the test itself included.
    // With position 0, rfind can match at the very start alone, which makes it a prefix check.
    std::size_t Fetches() const
    {
        std::size_t count = 0;
        for (const SimRequest& request : m_Sim.Received())
            count += request.path.rfind("/api/v1/broker/ranking", 0) == 0 ? 1 : 0;
        return count;
    }

    /// The broker quote feed's subscribes (+) and unsubscribes (-) the stream received.
    std::vector<int> FeedActions() const
    {
        // Keeps the order of arrival. Action is 1 for a subscribe and 0 for an unsubscribe, so one
        // whole life of the feed reads {1, 0}.
        std::vector<int> actions;
        for (const SentSubscription& frame : SentSubscriptions(m_Sim.StreamReceived(), {38}))
            actions.push_back(frame.Record.Action);
        return actions;
    }

    // ProcessEvent runs the handlers before it returns, so a test may check the panel's state on
    // the next line without pumping events.
    static void Send(BrokerQuote& panel, wxEvent& event) { panel.GetEventHandler()->ProcessEvent(event); }

    // Constructed before SetUp runs, so it is there before the engine starts. The export's path is
    // checked against it.
    TempWorkDir m_WorkDir;
    wxBoxSizer* m_Sizer = nullptr;
};

TEST_F(BrokerQuoteTest, ADayFetchedShowsEachBoardsBlockWithoutAnotherRequest)
{
    BrokerQuote* panel = NewPanel();
    EXPECT_EQ(panel->GetRankTable().GetRowCount(), 0);
    EXPECT_EQ(Fetches(), 0u);

    const wxDateTime day = PastWeekday();
    // Go is sent here as an event and not clicked, so the bar's stored date is set together with
    // the picker: SetValue raises no date event that could carry the one over to the other.
    panel->GetBar().m_startDate = day;
    panel->GetBar().m_startDatePicker->SetValue(day);
    BoardPanelGoEvent go(wxID_ANY);
    Send(*panel, go);
    // No events are pumped between Send and these two checks, so they see what the handler itself
    // left behind: a fetch under way and Go locked.
    EXPECT_TRUE(panel->IsFetching());
    EXPECT_FALSE(panel->GetBar().m_goButton->IsEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsFetching(); }));
    EXPECT_TRUE(panel->GetBar().m_goButton->IsEnabled());
    ASSERT_EQ(Fetches(), 1u);
    const int brokers = panel->GetRankTable().GetRowCount();
    ASSERT_GT(brokers, 0);
    CustomGrid& grid = panel->GetGrid();
    // The panel's table is filled before the grid has rebuilt from it, so the wait needs both
    // enough rows and no rebuild running.
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() >= brokers && !grid.IsRefreshBusy(); }));
    EXPECT_EQ(grid.GetNumberCols(), 14);

    // Taken once and read after each toggle, so a toggle has to remap the columns of this same
    // view.
    GridRowView& rows = grid.GetGridTable()->GetRowView();
    for (int board : {1, 2})
    {
        panel->GetBar().SetBoard(board);
        BoardPanelBoardEvent toggle(wxID_ANY, board);
        Send(*panel, toggle);
        // A board's block is 11 data columns wide and fills view columns 3 to 13. Board 1 gives
        // data columns 13 to 23, board 2 gives 24 to 34.
        EXPECT_EQ(rows.GetColumn(3)->dataColumn, 2 + 11 * board);
        EXPECT_EQ(rows.GetColumn(13)->dataColumn, 12 + 11 * board);
        ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() >= brokers && !grid.IsRefreshBusy(); }));
        PumpEvents(5);
        if (board == 1)
            SaveScreenshot(m_Frame, "broker-ranking");
    }
    EXPECT_EQ(Fetches(), 1u);

    MessageBoxCapture messages;
    BoardPanelExportXLSEvent exportXls(wxID_ANY);
    Send(*panel, exportXls);
    XlsxWorkbook book;
    std::string error;
    // Loaded straight after Send, so the export has to be written in full before its handler
    // returns.
    ASSERT_TRUE(book.Load(panel->ExportPath(), error)) << error;
    const XlsxWorkbook::Sheet* sheet =
        book.FindSheet(std::string(day.Format("Broker_Rank_%Y_%m_%d").utf8_str()));
    ASSERT_NE(sheet, nullptr);
    // Row 0 holds the headings, hence one row more than there are brokers.
    EXPECT_EQ(std::get<std::string>(sheet->Get(0, 3)), "TFreq");
    EXPECT_EQ(sheet->GetRowCount(), brokers + 1);
}

TEST_F(BrokerQuoteTest, APastDayShowsOnlyThatDaysFiguresWhileTodaysStreamIn)
{
    BrokerQuote* panel = NewPanel();
    DataTable& live = m_Engine.GetMarket().GetBrokerQuoteTable().Table;
    // The stream can add rows at any moment, so the count is read under the table's lock.
    const auto liveRows = [&]
    {
        DataTable::ScopedLock lock(live);
        return live.GetRowCount();
    };
    // Without live rows the comparison below could not tell a past day's figures from a mix of
    // both.
    ASSERT_TRUE(PumpUntil([&] { return liveRows() > 0; })) << "today's figures stream in";

    // The day as the service gives it, read on its own.
    const wxDateTime day = PastWeekday();
    // This request reaches the same simulator and is counted by Fetches(), which is why the wait
    // after the click expects 2.
    HttpRequest get;
    get.method = HttpMethod::Get;
    get.url = m_Sim.Url("/api/v1/broker/ranking?date=" + day.FormatISODate().ToStdString());
    const HttpReply reply = PerformTransfer(get, m_Engine.GetTransferSettings());
    ASSERT_EQ(reply.status, 200);
    // No stream writes to this table, so what ReadReply puts in it is that day's figures and
    // nothing else.
    DataTable alone;
    BrokerQuoteRows::DeclareTable(alone);
    ASSERT_EQ(BrokerRankHistory::ReadReply(reply.body, alone, m_Engine.GetReference().GetCache()), 1);
    const std::vector<BrokerQuoteRows::Row> wanted = BrokerQuoteRows::Copy(alone);
    ASSERT_FALSE(wanted.empty());

    // Unlike the test above, this sets the picker alone and presses Go with the mouse, so the bar
    // has to take up the date itself.
    panel->GetBar().m_startDatePicker->SetValue(day);
    const wxRect go = panel->GetBar().m_goButton->GetScreenRect();
    wxUIActionSimulator mouse;
    mouse.MouseMove(go.GetPosition() + wxPoint(go.width / 2, go.height / 2));
    PumpEvents();
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return Fetches() == 2 && !panel->IsFetching(); }))
        << "the test's own and the panel's";

    const std::vector<BrokerQuoteRows::Row> shown = BrokerQuoteRows::Copy(panel->GetRankTable());
    ASSERT_EQ(shown.size(), wanted.size());
    // Rows are matched by broker code, so the order in which the panel holds them does not matter;
    // the size check before catches a surplus row.
    for (const BrokerQuoteRows::Row& row : wanted)
    {
        const auto found =
            std::find_if(shown.begin(), shown.end(),
                         [&](const BrokerQuoteRows::Row& other) { return other.code == row.code; });
        ASSERT_NE(found, shown.end()) << row.code;
        EXPECT_EQ(found->figures, row.figures) << row.code << ": the day's figures alone, no live ones";
    }
    EXPECT_GT(liveRows(), 0) << "the live table keeps today's rows";
}

TEST_F(BrokerQuoteTest, AFreshPanelRanksTheExchangesDayAndNamesItsFileSoOnAComputerFarFromIt)
{
    MessageBoxCapture messages;
    DataTable& live = m_Engine.GetMarket().GetBrokerQuoteTable().Table;
    const auto liveRows = [&]
    {
        DataTable::ScopedLock lock(live);
        return live.GetRowCount();
    };
    // Together the two zones stand a day off the exchange's at every hour.
    for (const char* zone : {"Etc/GMT+12", "Pacific/Kiritimati"})
    {
        // The sign in the Etc names is reversed: Etc/GMT+12 is twelve hours behind UTC,
        // Pacific/Kiritimati fourteen ahead. At 26 hours apart their dates always differ, so at
        // least one of them is not the exchange's.
        SCOPED_TRACE(zone);
        // Set before the panel is built, because the start date under test is the one a new panel
        // shows.
        const ProcessZone shifted(zone);
        const auto exchangeDay = []
        {
            return std::chrono::floor<std::chrono::days>(ExchangeWallClockNow());
        };
        // Read before and after the panel is built: if the exchange's midnight falls in between,
        // either day is accepted.
        const std::chrono::sys_days before = exchangeDay();
        BrokerQuote* panel = NewPanel();
        const std::chrono::sys_days after = exchangeDay();
        const wxDateTime shown = panel->GetBar().m_startDatePicker->GetValue();
        // wxDateTime counts months from 0 and chrono from 1, so December arrives as 11 and becomes
        // 12.
        const std::chrono::sys_days day = std::chrono::year(shown.GetYear()) /
                                          (static_cast<unsigned>(shown.GetMonth()) + 1) /
                                          static_cast<unsigned>(shown.GetDay());
        ASSERT_TRUE(day == before || day == after) << shown.FormatISODate();

        // The day's file is named by the day picked, the exchange's.
        // Go asks for that day, today's figures as they stream in.
        ASSERT_TRUE(PumpUntil([&] { return liveRows() > 0; }));
        // The second zone's pass starts with the first one's requests already counted, so the wait
        // looks for growth and not for a fixed total.
        const std::size_t fetched = Fetches();
        CustomerInput::Click(*panel->GetBar().m_goButton);
        ASSERT_TRUE(PumpUntil([&] { return Fetches() > fetched && !panel->IsFetching(); }));
        // Looks at the latest request of whatever path, so the ranking has to be the last thing
        // asked for.
        EXPECT_EQ(m_Sim.Received().back().query, "date=" + std::string(shown.FormatISODate().utf8_str()));
        ASSERT_TRUE(PumpUntil([&] { return panel->GetGrid().GetNumberRows() > 0; }));
        const std::size_t told = messages.Messages().size();
        CustomerInput::Click(*panel->GetBar().m_exportButton);
        ASSERT_TRUE(PumpUntil([&] { return messages.Messages().size() > told; }));
        const std::string name = std::string(shown.Format("Broker_Rank_%Y_%m_%d.xlsx").utf8_str());
        EXPECT_EQ(messages.Messages().back().text,
                  "Saved to " + (m_WorkDir.Path() / "Exports" / name).string());
        // The panel goes while the shifted zone is still set, and before the next pass adds its
        // own.
        m_Sizer->Detach(panel);
        panel->Destroy();
        PumpEvents();
    }
}

TEST_F(BrokerQuoteTest, ASavedDateFetchesOnceAndTheLastPanelReleasesTheFeed)
{
    BrokerQuote* first = NewPanel();
    const std::string day = std::string(PastWeekday().Format("%Y-%m-%d").utf8_str());
    // An empty date and a text that is no date must both leave the request count at 0.
    first->SetParam("[].");
    first->SetParam("[].x");
    EXPECT_EQ(Fetches(), 0u);
    first->SetParam("[]." + day);
    ASSERT_TRUE(PumpUntil([&] { return !first->IsFetching(); }));
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_TRUE(first->GetParam().EndsWith("]." + wxString(day)));
    EXPECT_GT(first->GetRankTable().GetRowCount(), 0);

    BrokerQuote* second = NewPanel();
    // The wait ends as soon as one subscribe is in; a second one arriving late would still show in
    // the exact comparison at the end.
    ASSERT_TRUE(PumpUntil([&] { return FeedActions().size() == 1u; })) << "one subscribe for both";
    m_Sizer->Detach(second);
    second->Destroy();
    PumpEvents();
    // The feed's hold is shared: with the second panel gone, the first one's must still stand.
    EXPECT_TRUE(first->GetFeed().IsHeld());
    m_Sizer->Detach(first);
    first->Destroy();
    PumpEvents();
    ASSERT_TRUE(PumpUntil([&] { return FeedActions().size() == 2u; }));
    EXPECT_EQ(FeedActions(), (std::vector<int>{1, 0}));
}
} // namespace broker_quote_test
