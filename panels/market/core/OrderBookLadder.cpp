#include "panels/market/core/OrderBookLadder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <wx/defs.h>

#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

namespace
{

constexpr int kFrequencyColour = 0xFF9933; // (51,153,255)
constexpr int kVolumeColour = 0xCCCCCC;    // (204,204,204)
constexpr int kPriceColour = 0x00FFFF;     // (255,255,0)

GridColumn MakeLadderColumn(const char* label, int dataColumn, int textColour, bool includeEmpty)
{
    GridColumn column;
    column.label = label;
    column.width = 30;
    column.dataColumn = dataColumn;
    column.horizontalAlign = wxALIGN_RIGHT;
    column.verticalAlign = wxALIGN_CENTRE_VERTICAL;
    column.textColour = textColour;
    column.backColour = 0;
    column.defaultAscending = false;
    column.includeEmptyInSort = includeEmpty;
    column.showZero = includeEmpty;
    column.sortable = true;
    return column;
}

double CellAsDouble(const DataRow& row, int column)
{
    double value = 0;
    row.GetDouble(column, value);
    return value;
}

} // namespace

OrderBookLadder::OrderBookLadder() : GridRowView(kReservedLevels)
{
    AddColumn(MakeLadderColumn("BFreq", kBidFrequency, kFrequencyColour, true));
    AddColumn(MakeLadderColumn("BVol", kBidVolume, kVolumeColour, false));
    AddColumn(MakeLadderColumn("Bid", kPrice, kPriceColour, true));
    AddColumn(MakeLadderColumn("Offer", kPrice, kPriceColour, true));
    AddColumn(MakeLadderColumn("OVol", kOfferVolume, kVolumeColour, false));
    AddColumn(MakeLadderColumn("OFreq", kOfferFrequency, kFrequencyColour, true));
}

bool OrderBookLadder::DoRebuild()
{
    const DataTable* table = GetDataTable();
    if (table == nullptr)
        return false;
    // A first look without the lock; the version is read again with the rows.
    if (m_SeenLadder && m_SeenTable == table && m_SeenLadderVersion == table->GetVersion())
        return false;

    // Price ascending; a multimap keeps insertion (table) order among equal prices.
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
            int bidFrequency = 0;
            int offerFrequency = 0;
            row->GetFloat(kPrice, price);
            row->GetDouble(kBidVolume, bidVolume);
            row->GetDouble(kOfferVolume, offerVolume);
            row->GetInt(kBidFrequency, bidFrequency);
            row->GetInt(kOfferFrequency, offerFrequency);
            if (!(price > 0))
                continue;
            if (offerVolume > 0 && offerFrequency > 0)
                offers.emplace(price, i);
            if (bidVolume > 0 && bidFrequency > 0)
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
    ComputeSummaries();
    // A cancelled rebuild records nothing, so the next one starts afresh.
    if (IsCancelled())
        return false;
    m_SeenTable = table;
    m_SeenLadderVersion = version;
    m_SeenLadder = true;
    return true;
}

void OrderBookLadder::ComputeSummaries()
{
    const DataTable* table = GetDataTable();
    if (table == nullptr)
        return;
    const auto sum = [table](const std::vector<int>& rows, int column)
    {
        double total = 0;
        for (const int index : rows)
        {
            const DataRow* row = table->GetRow(index);
            if (row == nullptr)
                continue;
            float value = 0;
            row->GetFloat(column, value);
            total += value;
        }
        return total;
    };
    double bidTotal = 0;
    double offerTotal = 0;
    {
        DataTable::ScopedLock lock(*table);
        bidTotal = sum(StagingSecondaryRows(), kBidVolume);
        offerTotal = sum(StagingRows(), kOfferVolume);
    }
    SetSummaryValue(kBidVolumeColumn, bidTotal);
    SetSummaryValue(kOfferVolumeColumn, offerTotal);
}

int OrderBookLadder::GetLadderRowCount() const
{
    return static_cast<int>(std::max(GetShownBids().size(), GetShownOffers().size()));
}

int OrderBookLadder::SideRow(int row, bool bidSide) const
{
    const std::vector<int>& side = bidSide ? GetShownBids() : GetShownOffers();
    const int count = static_cast<int>(side.size());
    const int position = bidSide ? count - 1 - row : row;
    if (row < 0 || position < 0 || position >= count)
        return -1;
    return side[static_cast<std::size_t>(position)];
}

int OrderBookLadder::LadderDataRow(int row, int col) const
{
    if (col < kBidFrequencyColumn || col > kOfferFrequencyColumn)
        return -1;
    return SideRow(row, col <= kBidColumn);
}

std::string OrderBookLadder::GetLadderCellText(int row, int col) const
{
    const DataTable* table = GetDataTable();
    const GridColumn* column = GetColumn(col);
    const int dataRow = LadderDataRow(row, col);
    if (table == nullptr || column == nullptr || dataRow < 0)
        return {};
    DataTable::ScopedLock lock(*table);
    if (dataRow >= table->GetRowCount())
        return {};
    const DataRow* shown = table->GetRow(dataRow);
    if (shown == nullptr)
        return {};
    const int dataColumn = column->dataColumn;
    switch (table->GetSchema().GetType(dataColumn))
    {
    case ColumnType::Float:
    case ColumnType::Double:
    {
        const double value = CellAsDouble(*shown, dataColumn);
        return value > 0 ? FormatNumber(GetNumberLocale(), column->precision, value) : std::string();
    }
    case ColumnType::Int:
    case ColumnType::Short:
    {
        int value = 0;
        shown->GetInt(dataColumn, value);
        return value >= 1 ? std::to_string(value) : std::string();
    }
    case ColumnType::Char:
    {
        const char c = shown->GetCell(dataColumn).ToChar();
        return c > 0 ? std::string(1, c) : std::string();
    }
    case ColumnType::Text:
    {
        std::string text;
        shown->GetString(dataColumn, text);
        return text;
    }
    default:
        return {};
    }
}

void OrderBookLadder::GetCellPrice(int row, int col, double* price) const
{
    const DataTable* table = GetDataTable();
    const GridColumn* column = GetColumn(col);
    const int dataRow = LadderDataRow(row, col);
    if (table == nullptr || column == nullptr || dataRow < 0 || price == nullptr)
        return;
    DataTable::ScopedLock lock(*table);
    if (dataRow >= table->GetRowCount())
        return;
    if (const DataRow* shown = table->GetRow(dataRow))
        *price = CellAsDouble(*shown, column->dataColumn);
}

std::optional<int> OrderBookLadder::GetClickPrice(int row, int col) const
{
    if (col != kBidColumn && col != kOfferColumn)
        return std::nullopt;
    double price = 0;
    GetCellPrice(row, col, &price);
    if (std::isnan(price))
        return 0;
    // Cut toward zero; a price beyond an int (a corrupt level) stops at its limit.
    const double cut =
        std::clamp(std::trunc(price), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    return static_cast<int>(cut);
}

std::optional<GridCellStyle> OrderBookLadder::GetPriceCellStyle(int row, int col) const
{
    const GridColumn* column = GetColumn(col);
    if ((col != kBidColumn && col != kOfferColumn) || column == nullptr)
        return std::nullopt;
    GridCellStyle style{column->textColour, column->backColour, false};
    const DataTable* table = GetDataTable();
    const int dataRow = LadderDataRow(row, col);
    if (table == nullptr || dataRow < 0)
        return style;
    DataTable::ScopedLock lock(*table);
    if (dataRow >= table->GetRowCount())
        return style;
    if (const DataRow* shown = table->GetRow(dataRow))
    {
        const int text = shown->GetTextColour(kPrice);
        const int back = shown->GetBackColour(kPrice);
        if (text >= 0)
            style.textColour = text;
        if (back >= 0)
            style.backColour = back;
    }
    return style;
}
