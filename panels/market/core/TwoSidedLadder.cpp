/*
 * Splits a table's rows into bids and offers sorted by price and answers what each cell of the
 * six-column ladder shows. DoRebuild collects row indexes, not values, into two staging lists; the
 * cell methods then map a grid position through the shown lists to a data row and read its current
 * value under the table's lock. Bids are kept ascending like offers and only turned round when
 * looked up, so the best bid still lands in row 0.
 */
#include "panels/market/core/TwoSidedLadder.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include <wx/defs.h>

#include "tables/DataTable.h"
#include "ui/core/NumberText.h"

GridColumn TwoSidedLadder::MakeLadderColumn(const char* label, int dataColumn, int textColour)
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

// True means new staging lists are ready; false means that nothing changed, no table is bound or
// the rebuild was cancelled, and the last seen generation then stays as it was.
bool TwoSidedLadder::DoRebuild()
{
    const DataTable* table = GetDataTable();
    if (table == nullptr)
        return false;
    // A first look without the lock; the generation is read again with the
    // rows. Not the version: a table cleared and refilled (a reconnect) can
    // come back to the version it had.
    if (m_SeenGeneration == table->GetGeneration())
        return false;

    // Price ascending; a multimap keeps insertion (table) order among equal prices.
    std::multimap<float, int> offers;
    std::multimap<float, int> bids;
    std::uint64_t generation = 0;
    {
        // One lock covers the generation and the whole scan, so the indexes belong to exactly the
        // generation recorded at the end.
        DataTable::ScopedLock lock(*table);
        generation = table->GetGeneration();
        const int count = table->GetRowCount();
        for (int i = 0; i < count; ++i)
        {
            if (IsCancelled())
                return false;
            const DataRow* row = table->GetRow(i);
            if (row == nullptr)
                continue;
            const Sides sides = SideOf(*row);
            // Written as a negation so that a NaN price is dropped too; as a multimap key it would
            // break the ordering.
            if (!(sides.price > 0))
                continue;
            if (sides.offer)
                offers.emplace(sides.price, i);
            if (sides.bid)
                bids.emplace(sides.price, i);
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
    m_SeenGeneration = generation;
    return true;
}

int TwoSidedLadder::GetLadderRowCount() const
{
    return static_cast<int>(std::max(GetShownBids().size(), GetShownOffers().size()));
}

int TwoSidedLadder::SideRow(int row, bool bidSide) const
{
    const std::vector<int>& side = bidSide ? GetShownBids() : GetShownOffers();
    const int count = static_cast<int>(side.size());
    // With five bids, grid row 0 gives position 4, the highest price, and row 4 gives position 0;
    // row 5 gives -1 and is refused below. Among equal bids the later table row therefore comes
    // first.
    const int position = bidSide ? count - 1 - row : row;
    if (row < 0 || position < 0 || position >= count)
        return -1;
    return side[static_cast<std::size_t>(position)];
}

int TwoSidedLadder::LadderDataRow(int row, int col) const
{
    if (col < 0 || col >= kLadderColumns)
        return -1;
    return SideRow(row, col <= 2);
}

std::string TwoSidedLadder::GetLadderCellText(int row, int col) const
{
    const DataTable* table = GetDataTable();
    const GridColumn* column = GetColumn(col);
    const int dataRow = LadderDataRow(row, col);
    if (table == nullptr || column == nullptr || dataRow < 0)
        return {};
    DataTable::ScopedLock lock(*table);
    // The table may have changed since the shown lists were built, so an index whose row is gone
    // shows as empty.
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
        return value > 0 ? FormatNumber(GetNumberLocale(), column->precision, value) : std::string();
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
    {
        std::string text;
        shown->GetString(dataColumn, text);
        return text;
    }
    default:
        return {};
    }
}
