// A Complete Book switched between stocks and boards every few milliseconds
// while the simulator's stream writes its four topics every 10 ms: the
// grids' workers, the engine thread and the GUI thread meet on topic tables
// that are freed and made again. Run under the thread and address
// sanitizers, this is where a release that does not wait for a reader shows.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "panels/market/CompleteBook.h"
#include "panels/market/StockSummary.h"
#include "panels/market/TradeBook.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomGrid.h"

namespace complete_book_stress_test
{
using namespace std::chrono_literals;

constexpr const char* kStressCodes[] = {"BBCA", "TLKM", "ASII", "BBRI", "ANTM"};
constexpr const char* kStressBoards[] = {"RG", "TN"};

class CompleteBookStressTest : public sim_panel_test::SimPanelTest
{
protected:
    CompleteBookStressTest() : SimPanelTest({"--tick-ms", "10"}) {}

    void SetUp() override
    {
        ASSERT_TRUE(StartEngine("demo01"));
        ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamConnections() == 1; }));
        m_Sizer = NewFrame("Stress", wxPoint(40, 40), wxSize(640, 560));
        m_Frame->Show();
    }

    CompleteBook* NewBook()
    {
        auto* book =
            new CompleteBook(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                             m_Engine.GetReference(), m_Engine.GetAccounts(), std::locale::classic());
        m_Sizer->Add(book, 1, wxEXPAND);
        m_Frame->Layout();
        return book;
    }

    wxBoxSizer* m_Sizer = nullptr;
};

TEST_F(CompleteBookStressTest, SwitchingStocksWhileTheStreamWritesLeavesNothingBehind)
{
    const std::vector<std::string> before = m_Sim.StreamTopics();
    CompleteBook* book = NewBook();
    constexpr int Switches = 240;
    std::string code;
    std::string board;
    for (int i = 0; i < Switches; ++i)
    {
        code = kStressCodes[i % std::size(kStressCodes)];
        board = kStressBoards[(i / 3) % std::size(kStressBoards)];
        book->ChangeStock(code, board, i % 9 == 0);
        // Now and then the split view, the shown stock again, or a fresh panel.
        if (i % 13 == 0)
            book->GetStockSummary().SetSplitView(!book->GetStockSummary().IsSplitView());
        if (i % 11 == 0)
            book->ChangeStock(code, board, false);
        if (i % 60 == 59)
        {
            m_Sizer->Detach(book);
            book->Destroy();
            book = NewBook();
            book->ChangeStock(code, board, false);
        }
        PumpUntil([] { return false; }, i % 10 == 0 ? 40ms : 3ms);
    }

    // A last switch to a stock that trades on the cash market: it is the one
    // shown, and the simulator holds only its four topics.
    code = "TLKM";
    board = "TN";
    book->ChangeStock(code, board, false);
    EXPECT_EQ(book->GetTradeBook().GetKey(), "TB." + code + "." + board);
    CustomGrid& trades = *book->GetTradeBook().GetGrid();
    EXPECT_TRUE(PumpUntil([&] { return trades.GetNumberRows() > 1; }, 30s));
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            const std::vector<std::string> held = m_Sim.StreamTopics();
            return held.size() == before.size() + 4;
        },
        30s));

    m_Frame->Destroy();
    m_Frame = nullptr;
    PumpEvents();
    EXPECT_TRUE(PumpUntil([&] { return m_Sim.StreamTopics() == before; }, 30s));
}
} // namespace complete_book_stress_test
