// The running trade on a real display, fed by the simulated broker's stream
// server and moving market over 127.0.0.1: the lines fill and wrap, the lap
// colours change under the newest trade, the "All"/"Syariah" selector sets
// the engine's filter for every panel, and the last panel's going stops the
// feed and empties the ring.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/RunningTrade.h"
#include "panels/market/RunningTradeGridTableDT.h"
#include "sim/SimMarket.h"
#include "stream/StreamRecordType.h"
#include "tests/panels/market/MarketStreamTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WaitFor.h"
#include "ui/CustomGrid.h"
#include "ui/OrderBoardPanel.h"
#include "ui/UltimateGrid.h"

namespace running_trade_test
{
using namespace std::chrono_literals;

class RunningTradeTest : public market_stream_test::MarketStreamTest
{
protected:
    /// Builds a panel as the workspace does: the feed first, then the panel, which keeps it.
    RunningTrade* AddPanel(bool syariahUser)
    {
        ScopedSubscription feed =
            ScopedSubscription::Feed(m_Engine.GetSubscriptions(), StreamTopicId::RunningTrade);
        auto* panel = new RunningTrade(m_Frame, m_Engine.GetSubscriptions(),
                                       m_Engine.GetMarket().GetRunningTradeTable(), syariahUser,
                                       std::locale::classic(), std::move(feed));
        panel->ApplyTheme("Dark");
        panel->SetParam("");
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
        return panel;
    }

    void ClosePanel(RunningTrade* panel)
    {
        m_Frame->GetSizer()->Detach(panel);
        panel->Destroy();
        m_Frame->Layout();
        PumpEvents();
    }

    DataTable& Ring() { return m_Engine.GetMarket().GetRunningTradeTable().Table; }

    int Counted()
    {
        DataTable::ScopedLock lock(Ring());
        return Ring().GetAppendCount();
    }

    /// Ticks the market until the ring has counted at least `trades` more trades.
    void TradeAtLeast(int trades)
    {
        const int target = Counted() + trades;
        for (int i = 0; i < 400 && Counted() < target; ++i)
        {
            m_Feed.Tick();
            WaitFor([&] { return Counted() >= target; }, 200ms);
        }
        ASSERT_GE(Counted(), target);
    }

    static wxColour TextColour(RunningTrade& panel, int line, int col)
    {
        wxGridCellAttr* attr = panel.GetTable().GetAttr(line, col, wxGridCellAttr::Any);
        const wxColour colour = attr ? attr->GetTextColour() : wxColour();
        if (attr)
            attr->DecRef();
        return colour;
    }
};

TEST_F(RunningTradeTest, LinesFillAndWrapWithTheColourChangeUnderTheNewestTrade)
{
    RunningTrade* panel = AddPanel(false);
    EXPECT_EQ(panel->WindowType, 1);
    EXPECT_FALSE(panel->m_Selector->IsShown()) << "no syariah account, no selector";
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::RunningTrade, 1) == 1; }));

    const int lines = panel->GetTable().GetVisibleRows();
    CustomGrid* grid = panel->m_Grid->GetGrid();
    ASSERT_GT(lines, 5);
    EXPECT_EQ(grid->GetNumberRows(), lines);
    EXPECT_LE((lines + 1) * grid->GetRowSize(0), grid->GetClientSize().GetHeight());

    // More trades than lines: the writing wraps to the top.
    TradeAtLeast(lines + lines / 2);
    Settle();
    // A count that ends a lap would put every line in one colour.
    while (Counted() % lines == 0)
    {
        TradeAtLeast(1);
        Settle();
    }
    const int count = Counted();
    const int newest = (count - 1) % lines;
    const int oldest = count % lines;
    ASSERT_TRUE(PumpUntil([&] { return panel->GetTable().GetRing().GetLineTrade(newest) == count - 1; }));
    const RunningTradeRing& ring = panel->GetTable().GetRing();
    EXPECT_EQ(ring.GetLineTrade(newest), count - 1);
    EXPECT_EQ(ring.GetLineTrade(oldest), count - lines);
    EXPECT_EQ(ring.GetShownRows().size(), static_cast<std::size_t>(lines));
    for (int line = 0; line < lines; ++line)
        EXPECT_FALSE(grid->GetCellValue(line, RunningTradeRing::kTime).empty()) << line;

    // The newest line and those above it are in this lap's colour, those below in the last lap's.
    const bool evenLap = (count / lines) % 2 == 0;
    const wxColour current = evenLap ? wxColour(252, 255, 0) : wxColour(0, 255, 255);
    const wxColour previous = evenLap ? wxColour(0, 255, 255) : wxColour(252, 255, 0);
    EXPECT_EQ(TextColour(*panel, newest, RunningTradeRing::kTime), current);
    EXPECT_EQ(TextColour(*panel, newest, RunningTradeRing::kCode), current);
    EXPECT_EQ(TextColour(*panel, 0, RunningTradeRing::kTime), current);
    EXPECT_EQ(TextColour(*panel, oldest, RunningTradeRing::kTime), previous);
    EXPECT_EQ(TextColour(*panel, lines - 1, RunningTradeRing::kCode), previous);

    // A smaller panel: fewer lines at once, their trades at the next trade.
    m_Frame->SetSize(wxSize(620, 260));
    m_Frame->Layout();
    ASSERT_TRUE(PumpUntil([&] { return panel->GetTable().GetVisibleRows() < lines; }));
    EXPECT_EQ(grid->GetNumberRows(), panel->GetTable().GetVisibleRows());
    TradeAtLeast(1);
    const int fewer = panel->GetTable().GetVisibleRows();
    ASSERT_TRUE(PumpUntil([&] { return ring.GetShownRows().size() == static_cast<std::size_t>(fewer); }));
}

TEST_F(RunningTradeTest, TheSyariahChoiceHoldsForEveryPanelAndTheLastPanelStopsTheFeed)
{
    // As the application does for a user whose start account is a syariah one.
    m_Engine.SetSyariahAccountFlag(true);
    RunningTrade* first = AddPanel(true);
    RunningTrade* second = AddPanel(true);
    ASSERT_TRUE(first->m_Selector->IsShown());
    EXPECT_EQ(first->m_Selector->GetToggle(0)->GetLabel(), "All");
    EXPECT_EQ(first->m_Selector->GetToggle(1)->GetLabel(), "Syariah");
    EXPECT_FALSE(first->m_Selector->GetToggle(2)->IsShown());
    EXPECT_FALSE(first->m_Selector->GetToggle(3)->IsShown());
    EXPECT_EQ(first->m_Selector->GetSelection(), 0);
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::RunningTrade, 1) == 1; }));
    // The engine counts one user of the feed per panel; one subscription goes to the server.
    EXPECT_EQ(m_Engine.GetMarket().GetRunningTradeTable().RefCount, 2);

    TradeAtLeast(30);
    Settle();
    wxToggleButton* syariah = first->m_Selector->GetToggle(1);
    wxCommandEvent click(wxEVT_TOGGLEBUTTON, syariah->GetId());
    click.SetEventObject(syariah);
    syariah->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(PumpUntil([&] { return m_Engine.GetSubscriptions().GetRunningTradeFilter() == 1; }));
    // The other panel's refresh brings its selector in line.
    ASSERT_TRUE(PumpUntil([&] { return second->m_Selector->GetSelection() == 1; }, 10s));

    // From now on only trades of syariah stocks reach the ring.
    const int before = Counted();
    std::int64_t lastTrade = 0;
    for (const TradeRecord& trade : m_Market.RunningTrades(0))
        lastTrade = std::max<std::int64_t>(lastTrade, trade.TradeNumber);
    for (int i = 0; i < 15; ++i)
        m_Feed.Tick();
    Settle();
    int syariahTrades = 0;
    for (const TradeRecord& trade : m_Market.RunningTrades(lastTrade))
        syariahTrades += trade.Code == "TLKM" || trade.Code == "ANTM" || trade.Code == "ASII";
    ASSERT_GT(syariahTrades, 0);
    EXPECT_EQ(Counted() - before, syariahTrades);

    // The first panel to go leaves the feed running.
    ClosePanel(first);
    EXPECT_EQ(Received(StreamRecordType::RunningTrade, 0), 0);
    EXPECT_GT(Ring().GetRowCount(), 0);
    // The last one empties the ring and stops the feed.
    ClosePanel(second);
    EXPECT_EQ(Ring().GetRowCount(), 0);
    EXPECT_EQ(Counted(), 0);
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::RunningTrade, 0) == 1; }));
    ASSERT_TRUE(WaitFor([&] { return m_Feed.TopicCount() == 0; }));

    // A new panel starts from trade 0 with every trade.
    RunningTrade* again = AddPanel(true);
    EXPECT_EQ(m_Engine.GetSubscriptions().GetRunningTradeFilter(), 0);
    EXPECT_EQ(again->m_Selector->GetSelection(), 0);
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::RunningTrade, 1) == 2; }));
    TradeAtLeast(3);
    Settle();
    EXPECT_LE(Counted(), static_cast<int>(m_Market.RunningTrades(0).size())) << "counted from 0 again";
    ASSERT_TRUE(PumpUntil([&] { return again->GetTable().GetRing().GetLineTrade(0).has_value(); }));
    SaveScreenshot(m_Frame, "running-trade");
}
} // namespace running_trade_test
