// Market windows switched between stocks every few milliseconds while the
// simulator's stream writes their topics every 10 ms: the grid's worker, the
// engine thread and the GUI thread meet on tables that are freed and made
// again. Run under the thread and address sanitizers, this is where a
// release that does not wait for a reader shows.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "panels/market/Advertisement.h"
#include "panels/market/AdvertisementGridTableDT.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace market_panels_stress_test
{
using namespace std::chrono_literals;

constexpr const char* kCodes[] = {"BBCA", "TLKM", "ASII", "ANTM", "BBRI"};

class MarketPanelsStressTest : public sim_panel_test::SimPanelTest
{
protected:
    // The market moves as often as the simulator allows.
    MarketPanelsStressTest() : SimPanelTest({"--tick-ms", "10"}) {}

    void SetUp() override
    {
        ASSERT_TRUE(StartEngine("demo01"));
        ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamConnections() == 1; }));
        m_Sizer = NewFrame("Stress", wxPoint(40, 40), wxSize(480, 420));
        m_Frame->Show();
    }

    OrderBook* NewLadder()
    {
        auto* book = new OrderBook(m_Frame, m_Engine.GetSubscriptions(), std::locale::classic());
        m_Sizer->Add(book, 1, wxEXPAND);
        m_Frame->Layout();
        return book;
    }

    SelectedQuote* NewQuoteBox()
    {
        auto* box = new SelectedQuote(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                      m_Engine.GetReference(), std::locale::classic());
        m_Sizer->Prepend(box, 0, wxEXPAND);
        m_Frame->Layout();
        return box;
    }

    /// Lets the event loop (timers, grid commits) run for a moment.
    static void Breathe(std::chrono::milliseconds moment)
    {
        PumpUntil([] { return false; }, moment);
    }

    wxBoxSizer* m_Sizer = nullptr;
};

TEST_F(MarketPanelsStressTest, SwitchingStocksWhileTheStreamWritesLeavesNothingBehind)
{
    const std::vector<std::string> before = m_Sim.StreamTopics();
    SelectedQuote* box = NewQuoteBox();
    OrderBook* ladder = NewLadder();

    constexpr int Switches = 300;
    for (int i = 0; i < Switches; ++i)
    {
        const std::string code = kCodes[i % std::size(kCodes)];
        // Now and then the same stock again, and now and then fresh windows.
        box->SetStock("SQ." + code + ".RG");
        ladder->SetStock("OB." + code + ".RG", i % 7 == 0);
        if (i % 11 == 0)
        {
            box->SetStock("SQ." + code + ".RG");
            ladder->SetStock("OB." + code + ".RG", false);
        }
        if (i % 50 == 49)
        {
            m_Sizer->Detach(box);
            box->Destroy();
            m_Sizer->Detach(ladder);
            ladder->Destroy();
            box = NewQuoteBox();
            box->SetStock("SQ." + code + ".RG");
            ladder = NewLadder();
            ladder->SetStock("OB." + code + ".RG", false);
        }
        // The box reads the quote and reference tables on every pass, as
        // the engine thread writes them.
        wxTimerEvent tick(box->m_timer);
        box->GetEventHandler()->ProcessEvent(tick);
        // The ladder's refresh runs every 500 ms on its own; a commit also comes
        // straight after each switch, so some rebuilds meet the next switch.
        Breathe(i % 10 == 0 ? 40ms : 3ms);
    }

    // The last stock is the one shown, and the simulator holds only it.
    const std::string last = kCodes[(Switches - 1) % std::size(kCodes)];
    EXPECT_EQ(box->GetKey(), "SQ." + last + ".RG");
    EXPECT_EQ(ladder->GetKey(), "OB." + last + ".RG");
    CustomGrid& grid = *ladder->m_grid->GetGrid();
    EXPECT_TRUE(PumpUntil([&] { return grid.GetNumberRows() > 0 && !grid.GetCellValue(0, 2).empty(); }));
    EXPECT_TRUE(PumpUntil([&] { return box->m_lastValue->GetLabel() != "0"; }));
    std::vector<std::string> expected = before;
    expected.push_back("SQ." + last + ".RG");
    expected.push_back("OB." + last + ".RG");
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            std::vector<std::string> now = m_Sim.StreamTopics();
            std::sort(now.begin(), now.end());
            return now == expected;
        }));

    m_Frame->Destroy();
    m_Frame = nullptr;
    PumpEvents();
    EXPECT_TRUE(PumpUntil([&] { return m_Sim.StreamTopics() == before; }));
}
TEST_F(MarketPanelsStressTest, SwitchingAdvertisementsWhileTheStreamWritesLeavesNothingBehind)
{
    const std::vector<std::string> before = m_Sim.StreamTopics();
    auto* ads = new Advertisement(m_Frame, m_Engine.GetSubscriptions(), std::locale::classic());
    m_Sizer->Add(ads, 1, wxEXPAND);
    m_Frame->Layout();

    constexpr int Switches = 200;
    for (int i = 0; i < Switches; ++i)
    {
        const std::string code = kCodes[i % std::size(kCodes)];
        ads->SetStock("OBNG." + code);
        if (i % 11 == 0)
            ads->SetStock("OBNG." + code);
        // A refresh straight after some switches, so that rebuilds meet the next switch.
        if (i % 3 == 0)
            ads->GetGrid()->StartRefresh();
        Breathe(i % 10 == 0 ? 40ms : 3ms);
    }

    const std::string last = kCodes[(Switches - 1) % std::size(kCodes)];
    EXPECT_EQ(ads->GetKey(), "OBNG." + last);
    EXPECT_TRUE(PumpUntil([&] { return ads->GetTable()->GetNumberRows() > 0; }));
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            std::vector<std::string> now = m_Sim.StreamTopics();
            return now.size() == before.size() + 1;
        }));

    m_Frame->Destroy();
    m_Frame = nullptr;
    PumpEvents();
    EXPECT_TRUE(PumpUntil([&] { return m_Sim.StreamTopics() == before; }));
}
} // namespace market_panels_stress_test
