// The "Order Book" window on a real display against the simulated broker's
// stream: the state text's stock and board, the topics its children take
// and give back, the bar's board toggles, and the ladder it shows.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/OrderBook.h"
#include "panels/market/OrderBook2.h"
#include "panels/market/OrderBookGridTableDT.h"
#include "panels/market/OrderQueueOpener.h"
#include "panels/market/SelectedQuote.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WaitFor.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace order_book2_test
{
using namespace std::chrono_literals;

// Brings up the whole window with a logged-in engine. The tests drive it through state texts or
// hand-made bar events and read the result from the keys of its two children, the ladder and the
// quote box.
class OrderBook2Test : public sim_panel_test::SimPanelTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartEngine("budi.santoso"));
        NewFrame("Order Book", wxPoint(0, 0), wxSize(460, 560));
        m_Panel = new OrderBook2(m_Frame, m_Engine.GetReference(), m_Engine.GetAccounts(),
                                 m_Engine.GetSubscriptions(), m_Engine.GetMarket(), std::locale::classic(),
                                 nullptr);
        m_Frame->GetSizer()->Add(m_Panel, 1, wxEXPAND);
        m_Frame->Show();
        m_Frame->Layout();
        m_Panel->ApplyTheme("Dark");
        PumpEvents();
    }

    // Searches the engine's topics under the subscriptions' lock, since FindTopic takes the guard.
    // The key must be complete, such as "OB.TLKM.RG". A true result tells what the engine holds,
    // not what the simulator has received.
    bool Held(const std::string& key)
    {
        auto guard = m_Engine.GetSubscriptions().Lock();
        return m_Engine.GetSubscriptions().FindTopic(guard, StreamTopicId::OrderBook, key) != nullptr;
    }

    wxString LadderKey() const { return m_Panel->GetOrderBook()->GetKey(); }
    wxString QuoteKey() const { return m_Panel->GetQuote()->GetKey(); }

    OrderBook2* m_Panel = nullptr;
};

TEST_F(OrderBook2Test, AStateTextNamesStockAndBoardAndComesBack)
{
    EXPECT_EQ(m_Panel->WindowType, 3);
    EXPECT_EQ(m_Panel->m_boardPanel->m_board, 1);
    // Taken from the live grid rather than written out, so the round trip through SetParam and
    // GetParam holds whatever the grid's saved text looks like.
    const wxString settings = m_Panel->GetOrderBook()->m_grid->GetGrid()->SaveSettings();
    EXPECT_TRUE(m_Panel->SetParam("BBCA.TN[" + settings + "]"));
    EXPECT_EQ(m_Panel->m_boardPanel->m_board, 3);
    EXPECT_EQ(QuoteKey(), "SQ.BBCA.TN");
    EXPECT_EQ(LadderKey(), "OB.BBCA.TN");
    EXPECT_EQ(m_Panel->GetParam(), "BBCA.TN[" + settings + "]");

    // The board text goes into the keys as it is; the toggle can only say "TN".
    m_Panel->SetParam("BBCA.NG");
    EXPECT_EQ(m_Panel->m_boardPanel->m_board, 3);
    EXPECT_EQ(LadderKey(), "OB.BBCA.NG");

    // An opener's text without a code presses the toggle and changes nothing else.
    m_Panel->SetParam("");
    EXPECT_EQ(m_Panel->m_boardPanel->m_board, 1);
    EXPECT_EQ(LadderKey(), "OB.BBCA.NG");
    EXPECT_EQ(m_Panel->GetStockCode(), "BBCA");
}

TEST_F(OrderBook2Test, TheBarsToggleMovesAStockAndSubscribesNothingWithoutOne)
{
    // Board 3 is the toggle for "TN" and board 1 for "RG". No stock has been picked yet, so both
    // keys must stay empty.
    BoardPanelBoardEvent toTN(m_Panel->m_boardPanel->GetId(), 3);
    m_Panel->ProcessWindowEvent(toTN);
    EXPECT_EQ(LadderKey(), "");
    EXPECT_EQ(QuoteKey(), "");

    BoardPanelStockEvent picked(m_Panel->m_boardPanel->GetId(), "TLKM - Telkom Indonesia (Persero) Tbk.");
    // The pick event carries only the list text, so the board is put in place first: with 1 the
    // key ends in "RG". The code is the part of the text before " - ".
    m_Panel->m_boardPanel->m_board = 1;
    m_Panel->ProcessWindowEvent(picked);
    EXPECT_EQ(LadderKey(), "OB.TLKM.RG");
    EXPECT_TRUE(Held("OB.TLKM.RG"));
    // The pick was sent straight to the panel, so the bar's own stock field is filled by hand
    // before the next toggle, whose event carries just the board number.
    m_Panel->m_boardPanel->m_stock = "TLKM";
    BoardPanelBoardEvent again(m_Panel->m_boardPanel->GetId(), 3);
    m_Panel->ProcessWindowEvent(again);
    EXPECT_EQ(LadderKey(), "OB.TLKM.TN");
    EXPECT_EQ(QuoteKey(), "SQ.TLKM.TN");
    EXPECT_FALSE(Held("OB.TLKM.RG"));
}

TEST_F(OrderBook2Test, TheLadderShowsTheBookAndClosingLeavesNoTopic)
{
    m_Panel->SetParam("BBCA.RG");
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->GetOrderBook()->GetTable().GetNumberRows() >= 5; }, 30s));
    // The condition is never true, so this waits the full time and its result is ignored.
    PumpUntil([] { return false; }, 1500ms); // the quote box's and the ladder's next repaint
    SaveScreenshot(m_Frame, "order-book");
    EXPECT_TRUE(Held("OB.BBCA.RG"));
    m_Frame->Destroy();
    // Destroy only queues a top-level window for deletion. The pointer is cleared before
    // PumpEvents lets the deletion run, and only after that can the topic be gone.
    m_Frame = nullptr;
    PumpEvents();
    EXPECT_FALSE(Held("OB.BBCA.RG"));
}
} // namespace order_book2_test
