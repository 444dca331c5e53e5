// The negotiated advertisements' ladder, headless: which advertisements
// stand on which side, one row each, their texts and colours.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/AdvertisementLadder.h"
#include "tables/DataTable.h"
#include "tests/panels/market/core/LadderRowText.h"

namespace advertisement_ladder_test
{
struct Ad
{
    std::int64_t order;
    float price;
    double bidVolume;
    const char* buyer;
    double offerVolume;
    const char* seller;
    int priceColour; // -1 none
};

/// A negotiated-book topic table with the engine's columns.
std::shared_ptr<DataTable> AdTable(const std::vector<Ad>& ads)
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Int64, "ORDER_ID", "Order Number", false, 120);
    table->AddColumn(ColumnType::Float, "PRICE", "Price", false, 60);
    table->AddColumn(ColumnType::Double, "BVOLUME", "BVol", false, 120);
    table->AddColumn(ColumnType::Text, "BCODE", "Buyer", false, 60);
    table->AddColumn(ColumnType::Double, "OVOLUME", "OVol", false, 120);
    table->AddColumn(ColumnType::Text, "OCODE", "Seller", false, 60);
    table->SetKeyColumn(0);
    for (const Ad& ad : ads)
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetInt64(0, ad.order);
        row->SetFloat(1, ad.price);
        row->SetDouble(2, ad.bidVolume);
        row->SetString(3, ad.buyer);
        row->SetDouble(4, ad.offerVolume);
        row->SetString(5, ad.seller);
        // The row buffer keeps its colours from row to row: each row sets its own, -1 for none.
        row->SetTextColour(1, ad.priceColour);
        row->SetTextColour(3, *ad.buyer != '\0' ? 0x0000FF : -1);
        table->CommitRow();
    }
    return table;
}

class AdvertisementLadderTest : public ::testing::Test
{
protected:
    void Bind(const std::shared_ptr<DataTable>& table)
    {
        m_Table = table;
        m_Ladder.SetDataTable(table);
        m_Ladder.SetViewAttached(true);
        Refresh();
    }
    void Refresh()
    {
        if (m_Ladder.Rebuild())
            m_Ladder.CommitRows();
    }
    /// One grid row as "Buyer|BVol|Bid|Offer|OVol|Seller".
    std::string Row(int r) const { return ladder_row_text::LadderRowText(m_Ladder, r); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int r = 0; r < m_Ladder.GetLadderRowCount(); ++r)
            rows.push_back(Row(r));
        return rows;
    }

    std::shared_ptr<DataTable> m_Table;
    AdvertisementLadder m_Ladder;
};

TEST_F(AdvertisementLadderTest, EveryAdvertisementHasItsOwnRowBestFirst)
{
    Bind(AdTable({
        {1, 1000, 0, "", 500, "YP", -1},
        {2, 990, 200, "CC", 0, "", -1},
        {3, 1000, 0, "", 300, "ZP", -1}, // the same price as order 1: a row of its own, after it
        {4, 995, 100, "AK", 0, "", -1},
        {5, 980, 100, "", 0, "", -1}, // a bid without a buyer is not shown
        {6, 985, 0, "", 100, "", -1}, // nor an offer without a seller
        {7, 0, 100, "BK", 0, "", -1}, // nor an advertisement without a price
    }));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"AK|100|995|1000|500|YP", "CC|200|990|1000|300|ZP"}));
}

TEST_F(AdvertisementLadderTest, AWithdrawnAdvertisementLeavesAtTheNextRebuildWhileItsRowStays)
{
    Bind(AdTable({{1, 1000, 0, "", 500, "YP", -1}, {2, 990, 200, "CC", 0, "", -1}}));
    ASSERT_EQ(m_Ladder.GetLadderRowCount(), 1);
    {
        DataTable::ScopedLock lock(*m_Table);
        m_Table->FindRowByInt64(1)->SetDouble(4, 0);
        m_Table->IncrementVersion();
    }
    Refresh();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"CC|200|990|||"}));
    EXPECT_EQ(m_Table->GetRowCount(), 2);
}

TEST_F(AdvertisementLadderTest, BrokerAndPriceCellsTakeTheirOwnColourElseWhite)
{
    Bind(AdTable({{1, 1000, 0, "", 500, "YP", 0x00FF00}, {2, 990, 200, "CC", 0, "", -1}}));
    using L = AdvertisementLadder;
    EXPECT_EQ(m_Ladder.GetLadderCellStyle(0, L::kOfferColumn)->textColour, 0x00FF00);
    EXPECT_EQ(m_Ladder.GetLadderCellStyle(0, L::kSellerColumn)->textColour, L::kUncoloured);
    EXPECT_EQ(m_Ladder.GetLadderCellStyle(0, L::kBidColumn)->textColour, L::kUncoloured);
    EXPECT_EQ(m_Ladder.GetLadderCellStyle(0, L::kBuyerColumn)->textColour, 0x0000FF);
    EXPECT_EQ(m_Ladder.GetLadderCellStyle(0, L::kBuyerColumn)->backColour, 0);
    EXPECT_FALSE(m_Ladder.GetLadderCellStyle(0, L::kBidVolumeColumn).has_value());
    EXPECT_FALSE(m_Ladder.GetLadderCellStyle(0, L::kOfferVolumeColumn).has_value());
}
} // namespace advertisement_ladder_test
