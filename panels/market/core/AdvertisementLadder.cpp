#include "panels/market/core/AdvertisementLadder.h"

#include <algorithm>
#include <map>

#include <wx/defs.h>

#include "engine/stream/TopicColumns.h"
#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{
namespace N = NegotiatedBookColumn;

constexpr int kBrokerColour = 0xFF9933; // (51,153,255)
constexpr int kVolumeColour = 0xCCCCCC; // (204,204,204)
constexpr int kPriceColour = 0x00FFFF;  // (255,255,0)

GridColumn MakeAdvertisementColumn(const char* label, int dataColumn, int textColour)
{
    GridColumn column;
    column.label = label;
    column.width = 30;
    column.dataColumn = dataColumn;
    column.horizontalAlign = wxALIGN_RIGHT;
    column.verticalAlign = wxALIGN_CENTRE_VERTICAL;
    column.textColour = textColour;
    column.backColour = 0;
    return column;
}
} // namespace

AdvertisementLadder::AdvertisementLadder() : GridRowView(kReservedRows)
{
    AddColumn(MakeAdvertisementColumn("Buyer", N::Buyer, kBrokerColour));
    AddColumn(MakeAdvertisementColumn("BVol", N::BidVolume, kVolumeColour));
    AddColumn(MakeAdvertisementColumn("Bid", N::Price, kPriceColour));
    AddColumn(MakeAdvertisementColumn("Offer", N::Price, kPriceColour));
    AddColumn(MakeAdvertisementColumn("OVol", N::OfferVolume, kVolumeColour));
    AddColumn(MakeAdvertisementColumn("Seller", N::Seller, kBrokerColour));
}

bool AdvertisementLadder::DoRebuild()
{
    const DataTable* table = GetDataTable();
    if (table == nullptr)
        return false;
    if (m_Seen && m_SeenTable == table && m_SeenVersion == table->GetVersion())
        return false;

    // Price ascending; a multimap keeps arrival order among equal prices.
    std::multimap<float, int> offers;
    std::multimap<float, int> bids;
    int version = 0;
    {
        DataTable::ScopedLock lock(*table);
        version = table->GetVersion();
        const int count = table->GetRowCount();
        for (int i = 0; i < count; ++i)
        {
            if (IsCancelled())
                return false;
            const DataRow* row = table->GetRow(i);
            if (row == nullptr)
                continue;
            float price = 0;
            double bidVolume = 0;
            double offerVolume = 0;
            row->GetFloat(N::Price, price);
            row->GetDouble(N::BidVolume, bidVolume);
            row->GetDouble(N::OfferVolume, offerVolume);
            if (!(price > 0))
                continue;
            if (offerVolume > 0 && !row->GetCell(N::Seller).ToString().empty())
                offers.emplace(price, i);
            if (bidVolume > 0 && !row->GetCell(N::Buyer).ToString().empty())
                bids.emplace(price, i);
        }
    }
    std::vector<int>& stagingOffers = StagingRows();
    std::vector<int>& stagingBids = StagingSecondaryRows();
    stagingOffers.clear();
    stagingBids.clear();
    for (const auto& [price, index] : offers)
        stagingOffers.push_back(index);
    for (const auto& [price, index] : bids)
        stagingBids.push_back(index);
    if (IsCancelled())
        return false;
    m_SeenTable = table;
    m_SeenVersion = version;
    m_Seen = true;
    return true;
}

int AdvertisementLadder::GetLadderRowCount() const
{
    return static_cast<int>(std::max(GetShownBids().size(), GetShownOffers().size()));
}

int AdvertisementLadder::SideRow(int row, bool bidSide) const
{
    const std::vector<int>& side = bidSide ? GetShownBids() : GetShownOffers();
    const int count = static_cast<int>(side.size());
    const int position = bidSide ? count - 1 - row : row;
    if (row < 0 || position < 0 || position >= count)
        return -1;
    return side[static_cast<std::size_t>(position)];
}

int AdvertisementLadder::LadderDataRow(int row, int col) const
{
    if (col < kBuyerColumn || col > kSellerColumn)
        return -1;
    return SideRow(row, col <= kBidColumn);
}

std::string AdvertisementLadder::GetLadderCellText(int row, int col) const
{
    const DataTable* table = GetDataTable();
    const GridColumn* column = GetColumn(col);
    const int dataRow = LadderDataRow(row, col);
    if (table == nullptr || column == nullptr || dataRow < 0)
        return {};
    DataTable::ScopedLock lock(*table);
    const DataRow* shown = table->GetRow(dataRow);
    if (shown == nullptr)
        return {};
    const int dataColumn = column->dataColumn;
    switch (table->GetSchema().GetType(dataColumn))
    {
    case ColumnType::Float:
    case ColumnType::Double:
    {
        double value = 0;
        shown->GetDouble(dataColumn, value);
        return value > 0 ? FormatNumber(GetNumberLocale(), 0, value) : std::string();
    }
    case ColumnType::Int:
    case ColumnType::Short:
    case ColumnType::Int64:
    {
        const std::int64_t value = shown->GetCell(dataColumn).ToInt64();
        return value >= 1 ? std::to_string(value) : std::string();
    }
    case ColumnType::Char:
    {
        const char c = shown->GetCell(dataColumn).ToChar();
        return c > 0 ? std::string(1, c) : std::string();
    }
    case ColumnType::Text:
        return shown->GetCell(dataColumn).ToString();
    default:
        return {};
    }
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
