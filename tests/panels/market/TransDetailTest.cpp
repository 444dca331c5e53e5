// One stock's trade list on a real display, fed by the simulated broker's
// stream server: the board filter, and the "T." key released and taken again
// on every change of stock and when the list goes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/grid.h>

#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/TransDetail.h"
#include "panels/market/core/TransDetailBoardFilter.h"
#include "tests/panels/market/MarketStreamTest.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"

namespace trans_detail_test
{
class TransDetailTest : public market_stream_test::MarketStreamTest
{
protected:
    TransDetail* AddList()
    {
        auto* list = new TransDetail(m_Frame, m_Engine.GetSubscriptions(), std::locale::classic());
        m_Frame->GetSizer()->Add(list, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
        return list;
    }

    std::vector<std::string> HeldKeys()
    {
        std::vector<std::string> keys;
        for (const TopicTablePtr& topic : m_Engine.GetSubscriptions().Topics(StreamTopicId::TimeAndSales))
            keys.push_back(topic->Key);
        return keys;
    }

    int TradesOf(const std::string& code, const std::string& board) const
    {
        int count = 0;
        for (const TradeRecord& trade : m_Market.Trades(code, 0))
            count += board.empty() || trade.Board == board;
        return count;
    }
};

TEST_F(TransDetailTest, ListsTheStocksTradesOfTheChosenBoard)
{
    // Negotiated deals come now and then: a day long enough to hold some.
    for (int i = 0; i < 2000 && TradesOf("ANTM", "NG") == 0; ++i)
        m_Market.Tick();
    ASSERT_GT(TradesOf("ANTM", "NG"), 0);
    ASSERT_LT(static_cast<int>(m_Market.Trades("ANTM", 0).size()), 500) << "the whole day is replayed";
    TransDetail* list = AddList();
    EXPECT_EQ(list->GetGrid()->GetNumberRows(), 0);
    EXPECT_EQ(list->GetGrid()->GetNumberCols(), 12);
    EXPECT_EQ(list->GetGrid()->GetColLabelValue(1), "Trd Num");
    list->SetStock("T.ANTM");
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::TimeAndSales, 1) == 1; }));
    for (int i = 0; i < 30; ++i)
        m_Feed.Tick();
    Settle();
    const int regular = TradesOf("ANTM", "RG");
    ASSERT_GT(regular, 0);
    ASSERT_TRUE(PumpUntil([&] { return list->GetGrid()->GetNumberRows() == regular; }));
    for (int row = 0; row < regular; ++row)
        EXPECT_EQ(list->GetGrid()->GetCellValue(row, 2), "RG") << row;

    list->GetBoardFilter().SetFilterValue("All");
    const int every = TradesOf("ANTM", "");
    ASSERT_TRUE(PumpUntil([&] { return list->GetGrid()->GetNumberRows() == every; }));
    list->GetBoardFilter().SetFilterValue("NG");
    const int negotiated = TradesOf("ANTM", "NG");
    ASSERT_TRUE(PumpUntil([&] { return list->GetGrid()->GetNumberRows() == negotiated; }));
    for (int row = 0; row < negotiated; ++row)
        EXPECT_EQ(list->GetGrid()->GetCellValue(row, 2), "NG") << row;
}

TEST_F(TransDetailTest, EveryStockChangeReleasesTheKeyBeforeTakingOne)
{
    TransDetail* list = AddList();
    list->SetStock("T.ANTM");
    EXPECT_EQ(HeldKeys(), std::vector<std::string>{"T.ANTM"});
    const std::weak_ptr<TopicTable> antm =
        m_Engine.GetSubscriptions().Topics(StreamTopicId::TimeAndSales).front();
    list->SetStock("T.TLKM");
    EXPECT_EQ(HeldKeys(), std::vector<std::string>{"T.TLKM"});
    // No window shows the stock's trades any more: they are freed, the copy
    // the list read with them.
    EXPECT_TRUE(antm.expired());
    EXPECT_EQ(list->GetKey(), "T.TLKM");
    // The same key is released and taken again: the server is asked afresh.
    list->SetStock("T.TLKM");
    EXPECT_EQ(HeldKeys(), std::vector<std::string>{"T.TLKM"});
    EXPECT_EQ(m_Engine.GetSubscriptions().Topics(StreamTopicId::TimeAndSales).front()->RefCount, 1);
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::TimeAndSales, 1) == 3; }));
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::TimeAndSales, 0) == 2; }));

    // No stock: nothing held, no rows.
    for (int i = 0; i < 10; ++i)
        m_Feed.Tick();
    Settle();
    list->SetStock("");
    EXPECT_TRUE(HeldKeys().empty());
    EXPECT_EQ(list->GetKey(), "");
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            list->RefreshNow();
            return list->GetGrid()->GetNumberRows() == 0;
        }));

    // An empty key or one the stream refuses: nothing held, kept or refreshed.
    for (const char* key : {"", "T"})
    {
        SCOPED_TRACE(key);
        list->SetStock("T.ANTM");
        ASSERT_TRUE(list->m_timer.IsRunning());
        list->SetStock(key);
        EXPECT_TRUE(HeldKeys().empty());
        EXPECT_EQ(list->GetKey(), "");
        EXPECT_FALSE(list->m_timer.IsRunning());
    }

    // The list's going releases what it holds.
    list->SetStock("T.ASII");
    EXPECT_EQ(HeldKeys(), std::vector<std::string>{"T.ASII"});
    m_Frame->GetSizer()->Detach(list);
    list->Destroy();
    PumpEvents();
    EXPECT_TRUE(HeldKeys().empty());
    ASSERT_TRUE(WaitFor([&] { return m_Feed.TopicCount() == 0; }));
}
} // namespace trans_detail_test
