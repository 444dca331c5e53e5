// The order-book ladder's rows, headless: which levels stand on which side,
// how grid rows map to them, what the cells show and what a click selects.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/OrderBookLadder.h"
#include "panels/market/core/OrderBookMenu.h"
#include "tables/DataTable.h"
#include "tests/panels/market/core/LadderRowText.h"

namespace order_book_ladder_test
{

// One price level with both its sides. A side with volume and frequency 0 is absent, which is how
// the tests make a level bid only or offer only.
struct Level
{
    const char* key;
    float price;
    double bidVolume;
    int bidFrequency;
    double offerVolume;
    int offerFrequency;
};

// Columns are addressed by the positions BookTable gives them; 5 and 6 are not written. The lock
// is taken for each level, so every level is a commit of its own.
void PutLevel(DataTable& table, const Level& level)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetFloat(0, level.price);
    row->SetDouble(1, level.bidVolume);
    row->SetInt(2, level.bidFrequency);
    row->SetDouble(3, level.offerVolume);
    row->SetInt(4, level.offerFrequency);
    row->SetString(7, level.key);
    table.CommitRow();
}

/// An order-book topic table with the engine's columns.
std::shared_ptr<DataTable> BookTable(const std::vector<Level>& levels)
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Float, "PRICE", "Price", false, 60);
    table->AddColumn(ColumnType::Double, "BVOLUME", "BVol", false, 120);
    table->AddColumn(ColumnType::Int, "BFREQUENCY", "BFreq", false, 80);
    table->AddColumn(ColumnType::Double, "OVOLUME", "OVol", false, 120);
    table->AddColumn(ColumnType::Int, "OFREQUENCY", "OFreq", false, 80);
    table->AddColumn(ColumnType::Double, "IBVOLUME", "IBVol", false, 120);
    table->AddColumn(ColumnType::Double, "IOVOLUME", "IOVol", false, 120);
    // A key of its own, so that a test can hold two levels of one price.
    table->AddColumn(ColumnType::Text, "KEY", "", false, 0);
    table->SetKeyColumn(7);
    // The order of the list becomes the row number in the table, which the tests use when they
    // compare shown levels by index.
    for (const Level& level : levels)
        PutLevel(*table, level);
    return table;
}

class OrderBookLadderTest : public ::testing::Test
{
protected:
    // Rebuild prepares the rows and CommitRows makes them the ones that are read, so both must run
    // before any cell is looked at. A failing assertion leaves only this method, not the test that
    // called it.
    void Bind(const std::shared_ptr<DataTable>& table)
    {
        m_Table = table;
        m_Ladder.SetDataTable(table);
        m_Ladder.SetViewAttached(true);
        ASSERT_TRUE(m_Ladder.Rebuild());
        m_Ladder.CommitRows();
    }

    /// One grid row as "BFreq|BVol|Bid|Offer|OVol|OFreq".
    std::string Row(int r) const { return ladder_row_text::LadderRowText(m_Ladder, r); }

    std::shared_ptr<DataTable> m_Table;
    OrderBookLadder m_Ladder;
};

TEST_F(OrderBookLadderTest, BestLevelsMeetInRowZero)
{
    // Bids fall and offers rise going down from row 0. Three bids against five offers give five
    // rows, and the shorter side is blank below its last level. The sums run over the shown
    // levels: 300 + 200 + 100 = 600 and 700 + 800 + 900 + 1000 + 1100 = 4500.
    Bind(BookTable({
        {"a", 1000, 0, 0, 700, 7},
        {"b", 990, 300, 3, 0, 0},
        {"c", 1010, 0, 0, 800, 8},
        {"d", 980, 200, 2, 0, 0},
        {"e", 1020, 0, 0, 900, 9},
        {"f", 970, 100, 1, 0, 0},
        {"g", 1030, 0, 0, 1000, 10},
        {"h", 1040, 0, 0, 1100, 11},
    }));
    ASSERT_EQ(m_Ladder.GetLadderRowCount(), 5);
    EXPECT_EQ(Row(0), "3|300|990|1000|700|7");
    EXPECT_EQ(Row(1), "2|200|980|1010|800|8");
    EXPECT_EQ(Row(2), "1|100|970|1020|900|9");
    EXPECT_EQ(Row(3), "|||1030|1000|10");
    EXPECT_EQ(Row(4), "|||1040|1100|11");
    // A row past the end reads as six empty cells.
    EXPECT_EQ(Row(5), "|||||");
    EXPECT_DOUBLE_EQ(m_Ladder.GetSummaryValue(OrderBookLadder::kBidVolumeColumn), 600);
    EXPECT_DOUBLE_EQ(m_Ladder.GetSummaryValue(OrderBookLadder::kOfferVolumeColumn), 4500);

    // Nothing changed: no rebuild.
    EXPECT_FALSE(m_Ladder.Rebuild());
}

TEST_F(OrderBookLadderTest, LevelsNeedVolumeFrequencyAndAPrice)
{
    Bind(BookTable({
        {"crossed", 1000, 500, 5, 400, 4}, // before the opening: on both sides
        {"no-bid-frequency", 1005, 100, 0, 0, 0},
        {"no-offer-volume", 995, 0, 0, 0, 3},
        {"zero-price", 0, 100, 1, 100, 1},
        {"negative-price", -5, 100, 1, 100, 1},
        {"equal-first", 990, 10, 1, 0, 0},
        {"equal-second", 990, 20, 2, 0, 0},
    }));
    EXPECT_EQ(m_Ladder.GetShownOffers(), (std::vector<int>{0}));
    // Ascending by price, table order kept among equal prices.
    EXPECT_EQ(m_Ladder.GetShownBids(), (std::vector<int>{5, 6, 0}));
    ASSERT_EQ(m_Ladder.GetLadderRowCount(), 3);
    // Grid rows take the bids from the back of the list: 5, 6, 0 is shown as 0, 6, 5. That is why,
    // of the two levels at 990, the later one with volume 20 stands above the earlier one with 10.
    EXPECT_EQ(Row(0), "5|500|1000|1000|400|4");
    EXPECT_EQ(Row(1), "2|20|990|||");
    EXPECT_EQ(Row(2), "1|10|990|||");
}

TEST_F(OrderBookLadderTest, EmptyTopicGivesNoRows)
{
    // Bind also asserts that the first rebuild returns true, so binding an empty table counts as a
    // change.
    Bind(BookTable({}));
    EXPECT_EQ(m_Ladder.GetLadderRowCount(), 0);
    EXPECT_EQ(Row(0), "|||||");
}

TEST_F(OrderBookLadderTest, ClicksSelectTruncatedPricesOnBidAndOfferOnly)
{
    Bind(BookTable({{"a", 1250.75f, 100, 1, 0, 0}, {"b", 1300.5f, 0, 0, 100, 1}}));
    EXPECT_EQ(m_Ladder.GetClickPrice(0, OrderBookLadder::kBidColumn), 1250);
    EXPECT_EQ(m_Ladder.GetClickPrice(0, OrderBookLadder::kOfferColumn), 1300);
    // A price column without a level gives 0, whereas a column that is no price column gives
    // nullopt. The 0 cannot be mistaken for a level, since levels without a positive price are not
    // shown.
    EXPECT_EQ(m_Ladder.GetClickPrice(3, OrderBookLadder::kBidColumn), 0);
    EXPECT_EQ(m_Ladder.GetClickPrice(0, OrderBookLadder::kBidVolumeColumn), std::nullopt);
    EXPECT_EQ(m_Ladder.GetClickPrice(0, OrderBookLadder::kOfferFrequencyColumn), std::nullopt);

    // GetCellPrice leaves the variable alone when there is no price to give: column 6 is past the
    // last one and row 2 past the only row, so -1 survives both calls. Where there is a price it
    // comes untruncated.
    double price = -1;
    m_Ladder.GetCellPrice(0, 6, &price);
    EXPECT_EQ(price, -1);
    m_Ladder.GetCellPrice(2, OrderBookLadder::kOfferColumn, &price);
    EXPECT_EQ(price, -1);
    m_Ladder.GetCellPrice(0, OrderBookLadder::kBidColumn, &price);
    EXPECT_DOUBLE_EQ(price, 1250.75);
}

TEST_F(OrderBookLadderTest, PriceCellsTakeTheLevelsColours)
{
    auto table = BookTable({{"a", 1000, 100, 1, 0, 0}, {"b", 1010, 0, 0, 100, 1}});
    {
        // The colours are set on the table's row before the ladder is bound, so its first rebuild
        // finds them.
        DataTable::ScopedLock lock(*table);
        table->GetRow(0)->SetTextColour(0, 0x0000FF);
        table->GetRow(0)->SetBackColour(0, 0x040404);
    }
    Bind(table);
    const auto bid = m_Ladder.GetPriceCellStyle(0, OrderBookLadder::kBidColumn);
    ASSERT_TRUE(bid.has_value());
    EXPECT_EQ(bid->textColour, 0x0000FF);
    EXPECT_EQ(bid->backColour, 0x040404);
    // No colours on the row: the column's own.
    const auto offer = m_Ladder.GetPriceCellStyle(0, OrderBookLadder::kOfferColumn);
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->textColour, 0x00FFFF);
    EXPECT_EQ(offer->backColour, 0);
    // Only the two price columns have such a style.
    EXPECT_FALSE(m_Ladder.GetPriceCellStyle(0, OrderBookLadder::kBidVolumeColumn).has_value());
}

TEST_F(OrderBookLadderTest, NewerVersionRebuildsAndRebindingAlwaysDoes)
{
    auto table = BookTable({{"a", 1000, 100, 1, 0, 0}});
    Bind(table);
    EXPECT_FALSE(m_Ladder.Rebuild());
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetFloat(0, 990);
        row->SetDouble(1, 50);
        row->SetInt(2, 1);
        row->SetString(7, "added");
        table->CommitRow();
    }
    // The commit raised the table's version, which is what Rebuild compares with the one it last
    // read.
    ASSERT_TRUE(m_Ladder.Rebuild());
    m_Ladder.CommitRows();
    EXPECT_EQ(m_Ladder.GetLadderRowCount(), 2);

    // Another table is taken up whatever its version, and the two rows of the former one are gone.
    Bind(BookTable({}));
    EXPECT_EQ(m_Ladder.GetLadderRowCount(), 0);
}

TEST_F(OrderBookLadderTest, ATableClearedAndRefilledToItsFormerVersionShowsItsNewLevels)
{
    auto table = BookTable({{"a", 1000, 100, 1, 0, 0}, {"b", 1025, 0, 0, 300, 2}});
    Bind(table);
    const int version = table->GetVersion();
    // A reconnect: the book is cleared and the next session writes as many levels.
    table->Clear();
    PutLevel(*table, {"c", 2000, 700, 4, 0, 0});
    PutLevel(*table, {"d", 2050, 0, 0, 900, 5});
    // The premise of this test: if the versions differed, the rebuild below would prove nothing
    // about the clearing.
    ASSERT_EQ(table->GetVersion(), version);
    ASSERT_TRUE(m_Ladder.Rebuild());
    m_Ladder.CommitRows();
    EXPECT_EQ(Row(0), "4|700|2000|2050|900|5");
}

TEST_F(OrderBookLadderTest, MenuCellAndOrderQueueParam)
{
    Bind(BookTable({{"a", 980, 100, 1, 0, 0}, {"b", 1250, 0, 0, 100, 1}}));
    // Columns and rows of 30 by 20 pixels; labels 40 wide and 25 high.
    const auto colAt = [](int x)
    {
        // The range is checked before dividing, because integer division rounds towards zero: -5 /
        // 30 is 0 and would pass for the first column.
        return x < 0 || x >= 180 ? -1 : x / 30;
    };
    const auto rowAt = [](int y)
    {
        return y < 0 || y >= 40 ? -1 : y / 20;
    };

    // The labels are taken off first: x is 115 - 40 = 75, and 75 / 30 is column 2, the bid; y is
    // 30 - 25 = 5, which is row 0.
    const auto bid = LadderCellAtClick(40 + 75, 25 + 5, 0, 0, 40, 25, colAt, rowAt);
    ASSERT_TRUE(bid.has_value());
    EXPECT_EQ(bid->col, OrderBookLadder::kBidColumn);
    EXPECT_TRUE(bid->bidSide);
    // The parameter is the topic without its prefix, then the side of the cell and that side's
    // price in the row.
    EXPECT_EQ(OrderQueueParamAt("OB.ABCD.TN", m_Ladder, *bid), std::optional<std::string>("ABCD.TN.B.980"));

    // Scrolled right by 60: the click lands two columns further, on OFreq.
    const auto offer = LadderCellAtClick(40 + 105, 25 + 5, 60, 0, 40, 25, colAt, rowAt);
    ASSERT_TRUE(offer.has_value());
    // 145 - 40 + 60 = 165, and 165 / 30 is column 5. It is no price column, yet the parameter
    // below carries 1250: the side counts, not the column clicked.
    EXPECT_EQ(offer->col, OrderBookLadder::kOfferFrequencyColumn);
    EXPECT_FALSE(offer->bidSide);
    EXPECT_EQ(OrderQueueParamAt("OB.ABCD.RG", m_Ladder, *offer),
              std::optional<std::string>("ABCD.RG.O.1250"));

    // The position before any right click lies on the labels: no cell.
    EXPECT_FALSE(LadderCellAtClick(0, 0, 0, 0, 40, 25, colAt, rowAt).has_value());
    // An empty level gives no parameter.
    EXPECT_EQ(OrderQueueParamAt("OB.ABCD.RG", m_Ladder, LadderMenuCell{1, 3, false}), std::nullopt);
}

TEST_F(OrderBookLadderTest, CancelledRebuildRecordsNothing)
{
    auto table = BookTable({{"a", 1000, 100, 1, 0, 0}});
    std::atomic<bool> cancel{true};
    m_Ladder.SetDataTable(table);
    m_Ladder.SetViewAttached(true);
    m_Ladder.SetCancelFlag(&cancel);
    // The cancelled run must not note the table's version as read, or the next Rebuild would find
    // nothing new and the level would stay hidden.
    EXPECT_FALSE(m_Ladder.Rebuild());
    cancel = false;
    ASSERT_TRUE(m_Ladder.Rebuild());
    m_Ladder.CommitRows();
    EXPECT_EQ(m_Ladder.GetLadderRowCount(), 1);
    // The flag is a local of this test and goes before the fixture's ladder does, so the ladder
    // must let go of the pointer here.
    m_Ladder.SetCancelFlag(nullptr);
}

TEST_F(OrderBookLadderTest, RebuildsWhileTheStreamWrites)
{
    auto table = BookTable({});
    m_Ladder.SetDataTable(table);
    m_Ladder.SetViewAttached(true);
    constexpr int kWrites = 2000;
    // The thread holds its own shared pointer to the table. Even numbers write a bid and odd ones
    // an offer, at prices from 900 to 1099.
    std::thread writer(
        [table]
        {
            for (int i = 0; i < kWrites; ++i)
            {
                DataTable::ScopedLock lock(*table);
                DataRow* row = table->BeginRow();
                row->SetFloat(0, static_cast<float>(900 + i % 200));
                row->SetDouble(i % 2 == 0 ? 1 : 3, 100);
                row->SetInt(i % 2 == 0 ? 2 : 4, 1);
                // The 300 keys repeat, so later writes replace earlier rows. As 300 is even, a key
                // always meets numbers of the same parity and its level stays on one side.
                row->SetString(7, std::to_string(i % 300));
                table->CommitRow();
            }
        });
    // Read as the grid would until the writer is done, then once more.
    bool done = false;
    while (!done)
    {
        // Evaluated before the rebuild, so one more pass over the ladder follows once the version
        // shows that the writes are in.
        done = !writer.joinable() || table->GetVersion() >= kWrites;
        if (m_Ladder.Rebuild())
            m_Ladder.CommitRows();
        // The texts change from pass to pass and cannot be foretold, so only their length is
        // bounded.
        for (int r = 0; r < m_Ladder.GetLadderRowCount(); ++r)
            for (int c = 0; c < 6; ++c)
                EXPECT_LE(m_Ladder.GetLadderCellText(r, c).size(), 16u);
    }
    writer.join();
    // The result is not asserted: the loop may have taken in the final version already, and false
    // is then correct.
    m_Ladder.Rebuild();
    m_Ladder.CommitRows();
    // 2000 writes reach all 300 keys, 150 of them bids and 150 offers, which pair up in 150 rows.
    // Levels of equal price but different keys keep rows of their own.
    EXPECT_EQ(m_Ladder.GetLadderRowCount(), 150);
}

} // namespace order_book_ladder_test
