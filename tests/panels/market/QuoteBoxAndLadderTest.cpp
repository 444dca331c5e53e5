// A quote box over an order-book ladder, as the stock windows hold them,
// against the simulated broker over a real stream: what they show of the
// simulator's market, and what the simulator receives and still holds while
// they switch stocks and go.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "stream/StreamRecordType.h"
#include "stream/SubscriptionRecord.h"
#include "tables/DataTable.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace quote_box_and_ladder_test
{
/// A subscribe (1) or unsubscribe (0) of a stock the simulator received on a frame type.
struct StockRequest
{
    int action = 0;
    std::string code;
    bool operator==(const StockRequest& other) const = default;
};

class QuoteBoxAndLadderTest : public sim_panel_test::SimPanelTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartEngine("demo01"));
        // The stock list is the last list a new stream connection asks for.
        ASSERT_TRUE(PumpUntil([&] { return !StockRequests(StreamRecordType::StockList).empty(); }));
        m_Before = m_Sim.StreamTopics();

        m_Frame = new wxFrame(nullptr, wxID_ANY, "Quote box and ladder", wxPoint(40, 40), wxSize(520, 330));
        m_Box = new SelectedQuote(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetMarket(),
                                  m_Engine.GetReference(), std::locale::classic());
        m_Box->ApplyTheme("Dark");
        m_Book = new OrderBook(m_Frame, m_Engine.GetSubscriptions(), std::locale::classic());
        m_Book->m_grid->ApplyTheme("Dark");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Box, 0, wxEXPAND);
        sizer->Add(m_Book, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    /// Both windows on one stock of the regular market, as a stock window sets them.
    void Show(const std::string& code)
    {
        m_Box->SetStock("SQ." + code + ".RG");
        m_Book->SetStock("OB." + code + ".RG", false);
    }

    /// The subscribes and unsubscribes of a stock the simulator received on `type`.
    std::vector<StockRequest> StockRequests(std::uint8_t type) const
    {
        std::vector<StockRequest> requests;
        for (const SimStreamFrame& frame : m_Sim.StreamReceived())
        {
            if (frame.Type != type || !frame.CrcOk || frame.Record.size() != SubscriptionRecord::Size)
                continue;
            const SubscriptionRecord record = SubscriptionRecord::FromBytes(frame.Record.data());
            requests.push_back({record.Action, record.StockCode});
        }
        return requests;
    }

    /// The last price the stream wrote for a stock; 0 before its quote came.
    int LastPrice(const std::string& code)
    {
        DataTable& table = m_Engine.GetMarket().GetStockQuoteTable().Table;
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRow(code + ".RG");
        return row == nullptr ? 0 : static_cast<int>(row->GetCell(QuoteColumn::Close).ToDouble());
    }

    CustomGrid& Grid() { return *m_Book->m_grid->GetGrid(); }

    static std::string Text(const wxStaticText* label) { return label->GetLabel().utf8_string(); }

    std::vector<std::string> m_Before;
    SelectedQuote* m_Box = nullptr;
    OrderBook* m_Book = nullptr;
};

TEST_F(QuoteBoxAndLadderTest, ShowTheSimulatorsLastPriceBestLevelsAndNotations)
{
    Show("BBCA");
    // The market moves every second: the box follows what the stream wrote.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            const int last = LastPrice("BBCA");
            return last > 0 && Text(m_Box->m_lastValue) == std::to_string(last) &&
                   Grid().GetNumberRows() == 5 && !Grid().GetCellValue(0, 2).empty() &&
                   !Grid().GetCellValue(0, 3).empty();
        }))
        << LastPrice("BBCA") << " [" << Text(m_Box->m_lastValue) << "] " << Grid().GetNumberRows() << " "
        << Grid().GetCellValue(0, 2) << " " << Grid().GetCellValue(0, 3);
    EXPECT_LT(std::stoi(Grid().GetCellValue(0, 2).utf8_string()),
              std::stoi(Grid().GetCellValue(0, 3).utf8_string()));
    PumpEvents();
    SaveScreenshot(m_Frame, "quote-box-and-ladder");

    // A stock under special notations: the red label.
    Show("EMTK");
    ASSERT_TRUE(PumpUntil([&] { return !Text(m_Box->m_notationLabel).empty(); }));
    EXPECT_EQ(m_Box->m_notationLabel->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(Text(m_Box->m_notationLabel), "E L ");
}

TEST_F(QuoteBoxAndLadderTest, SwitchingReleasesTheFormerStockFirstAndClosingLeavesTheTopicsAsBefore)
{
    Show("BBCA");
    Show("TLKM");
    ASSERT_TRUE(PumpUntil(
        [&] { return m_Sim.StreamTopics().size() == m_Before.size() + 2 && StockRequests(39).size() == 3; }));
    // The same stock again goes out again, both ways.
    Show("TLKM");
    const std::vector<StockRequest> expected{{1, "BBCA"}, {0, "BBCA"}, {1, "TLKM"}, {0, "TLKM"}, {1, "TLKM"}};
    ASSERT_TRUE(PumpUntil([&] { return StockRequests(39).size() == 5 && StockRequests(36).size() == 5; }));
    EXPECT_EQ(StockRequests(StreamRecordType::OrderBook), expected);
    EXPECT_EQ(StockRequests(36), expected) << "the quote box's requests";
    std::vector<std::string> held = m_Before;
    held.push_back("SQ.TLKM.RG");
    held.push_back("OB.TLKM.RG");
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            std::vector<std::string> now = m_Sim.StreamTopics();
            std::sort(now.begin(), now.end());
            std::vector<std::string> sorted = held;
            std::sort(sorted.begin(), sorted.end());
            return now == sorted;
        }));

    m_Frame->Destroy();
    m_Frame = nullptr;
    PumpEvents();
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamTopics() == m_Before; }));
}
} // namespace quote_box_and_ladder_test
