// The live broker summary's split view, headless: how buyers and sellers are
// ranked, what each cell shows and when the rows are rebuilt.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/StockSummaryRows.h"
#include "tables/DataTable.h"

namespace stock_summary_rows_test
{

struct Broker
{
    const char* code;
    double bought;
    double sold;
};

/// A stock-summary topic table as the engine declares it (31 columns).
std::shared_ptr<DataTable> SummaryTable()
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Text, "BROKER", "Code", true, 30);
    for (const char* group : {"", "D", "F"})
    {
        const std::string g = group;
        for (const char* key :
             {"BFREQ", "BVOL", "BVAL", "BAVG", "SFREQ", "SVOL", "SVAL", "SAVG", "NVOL", "NVAL"})
        {
            const std::string name = g + key;
            const bool frequency = name.find("FREQ") != std::string::npos;
            table->AddColumn(frequency ? ColumnType::Int : ColumnType::Double, name, name, true, 30);
        }
    }
    table->SetKeyColumn(0);
    return table;
}

void PutBroker(DataTable& table, const Broker& broker, int textColour = -1)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(broker.code);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(0, broker.code);
    }
    row->SetDouble(StockSummaryRows::kBuyVolumeColumn, broker.bought);
    row->SetDouble(StockSummaryRows::kSellVolumeColumn, broker.sold);
    row->SetDouble(StockSummaryRows::kNetVolumeColumn, broker.bought - broker.sold);
    // The row buffer keeps the colours of the row written before: -1 is the column's own.
    row->SetTextColour(0, textColour);
    table.CommitRow();
}

class StockSummaryRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Table = SummaryTable();
        m_Rows.SetDataTable(m_Table);
        m_Rows.SetViewAttached(true);
        m_Rows.SetSortColumn(0, true);
    }

    bool Refresh()
    {
        const bool rebuilt = m_Rows.Rebuild();
        if (rebuilt)
            m_Rows.CommitRows();
        return rebuilt;
    }

    /// The split view's grid row as "Buyer|B Vol|S Vol|Seller".
    std::string Row(int r) const
    {
        std::string line;
        for (int c = 0; c < 4; ++c)
        {
            line += m_Rows.GetSplitCellText(r, c);
            if (c < 3)
                line += '|';
        }
        return line;
    }

    std::shared_ptr<DataTable> m_Table;
    StockSummaryRows m_Rows;
};

TEST_F(StockSummaryRowsTest, RanksBuyersAndSellersSideBySide)
{
    // KK sold only, YP bought only; AK and BK bought the same, BK committed later.
    for (const Broker& b :
         {Broker{"AK", 50, 10}, Broker{"YP", 80, 0}, Broker{"KK", 0, 70}, Broker{"BK", 50, 20}})
        PutBroker(*m_Table, b);
    m_Rows.SetSplitView(true);
    ASSERT_TRUE(Refresh());

    ASSERT_EQ(m_Rows.GetSplitRowCount(), 4);
    EXPECT_EQ(Row(0), "YP|80|70|KK");
    EXPECT_EQ(Row(1), "BK|50|20|BK");
    EXPECT_EQ(Row(2), "AK|50|10|AK");
    // The seller-only broker closes the buyer list with a shown 0.
    EXPECT_EQ(Row(3), "KK|0|0|YP");
    EXPECT_EQ(Row(4), "|||");
    EXPECT_EQ(StockSummaryRows::GetSplitLabel(0), "Buyer");
    EXPECT_EQ(StockSummaryRows::GetSplitLabel(3), "Seller");
    EXPECT_EQ(StockSummaryRows::GetSplitLabel(4), "");
}

TEST_F(StockSummaryRowsTest, RebuildsOnlyWhenTheTableOrTheViewChanged)
{
    PutBroker(*m_Table, {"AK", 5, 1});
    ASSERT_TRUE(Refresh());
    EXPECT_FALSE(Refresh());

    // Entering the split view rebuilds though the table stayed the same ...
    m_Rows.SetSplitView(true);
    EXPECT_TRUE(Refresh());
    EXPECT_FALSE(Refresh());
    PutBroker(*m_Table, {"BK", 9, 3});
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(Row(0), "BK|9|3|BK");

    // ... and so does leaving it: the normal view shows both rows again.
    m_Rows.SetSplitView(false);
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(m_Rows.GetShownRows().size(), 2U);
    EXPECT_EQ(m_Rows.GetCellText(0, 0), "AK");
}

TEST_F(StockSummaryRowsTest, ASplitViewOfATableClearedAndRefilledToItsFormerVersionShowsItsNewRows)
{
    PutBroker(*m_Table, {"AK", 5, 1});
    PutBroker(*m_Table, {"BK", 9, 3});
    m_Rows.SetSplitView(true);
    ASSERT_TRUE(Refresh());
    const int version = m_Table->GetVersion();
    // A reconnect: the summary is cleared and the next session writes as many brokers.
    m_Table->Clear();
    PutBroker(*m_Table, {"YP", 40, 2});
    PutBroker(*m_Table, {"KK", 7, 30});
    ASSERT_EQ(m_Table->GetVersion(), version);
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(Row(0), "YP|40|30|KK");
    EXPECT_EQ(Row(1), "KK|7|2|YP");
}

TEST_F(StockSummaryRowsTest, CodeCellsTakeTheRowsFirstCellColours)
{
    constexpr int kRed = 0x0000FF;
    PutBroker(*m_Table, {"AK", 5, 0}, kRed);
    PutBroker(*m_Table, {"BK", 0, 7});
    m_Rows.SetSplitView(true);
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(m_Rows.GetSplitCellStyle(0, 0).has_value());
    EXPECT_EQ(m_Rows.GetSplitCellStyle(0, 0)->textColour, kRed);
    // The seller list's first row (BK) has no colour of its own: the column's yellow.
    ASSERT_TRUE(m_Rows.GetSplitCellStyle(0, 3).has_value());
    EXPECT_EQ(m_Rows.GetSplitCellStyle(0, 3)->textColour, 0x00FFFF);
    EXPECT_FALSE(m_Rows.GetSplitCellStyle(0, 1).has_value());
    EXPECT_FALSE(m_Rows.GetSplitCellStyle(5, 0).has_value());
}

} // namespace stock_summary_rows_test
