#include "panels/market/core/AdvertisementLadder.h"

#include "engine/stream/TopicColumns.h"
#include "tables/DataTable.h"

namespace
{
namespace N = NegotiatedBookColumn;
} // namespace

AdvertisementLadder::AdvertisementLadder() : TwoSidedLadder(kReservedRows)
{
    AddColumn(MakeLadderColumn("Buyer", N::Buyer, kOuterColour));
    AddColumn(MakeLadderColumn("BVol", N::BidVolume, kVolumeColour));
    AddColumn(MakeLadderColumn("Bid", N::Price, kPriceColour));
    AddColumn(MakeLadderColumn("Offer", N::Price, kPriceColour));
    AddColumn(MakeLadderColumn("OVol", N::OfferVolume, kVolumeColour));
    AddColumn(MakeLadderColumn("Seller", N::Seller, kOuterColour));
}

TwoSidedLadder::Sides AdvertisementLadder::SideOf(const DataRow& row) const
{
    Sides sides;
    double bidVolume = 0;
    double offerVolume = 0;
    row.GetFloat(N::Price, sides.price);
    row.GetDouble(N::BidVolume, bidVolume);
    row.GetDouble(N::OfferVolume, offerVolume);
    sides.offer = offerVolume > 0 && !row.GetCell(N::Seller).ToString().empty();
    sides.bid = bidVolume > 0 && !row.GetCell(N::Buyer).ToString().empty();
    return sides;
}

std::optional<GridCellStyle> AdvertisementLadder::GetLadderCellStyle(int row, int col) const
{
    if (col == kBidVolumeColumn || col == kOfferVolumeColumn || col < kBuyerColumn || col > kSellerColumn)
        return std::nullopt;
    GridCellStyle style{kUncoloured, 0, false};
    const DataTable* table = GetDataTable();
    const GridColumn* column = GetColumn(col);
    const int dataRow = LadderDataRow(row, col);
    if (table == nullptr || column == nullptr || dataRow < 0)
        return style;
    DataTable::ScopedLock lock(*table);
    if (const DataRow* shown = table->GetRow(dataRow))
    {
        const int text = shown->GetTextColour(column->dataColumn);
        if (text >= 0)
            style.textColour = text;
    }
    return style;
}
