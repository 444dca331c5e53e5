/*
 * Turns the price levels of an order book into a ladder with bids on the left and offers on the
 * right. SideOf tells the base class on which side a level belongs, ComputeSummaries adds up the
 * volumes of the rows staged for each side, and the cell methods go back from a grid cell to its
 * data row. They take the table's lock themselves for each read of a row.
 */
#include "panels/market/core/OrderBookLadder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

#include <wx/defs.h>

#include "tables/DataTable.h"

namespace
{

// The value starts at 0, which is what remains should GetDouble leave it untouched.
double CellAsDouble(const DataRow& row, int column)
{
    double value = 0;
    row.GetDouble(column, value);
    return value;
}

} // namespace

OrderBookLadder::OrderBookLadder() : TwoSidedLadder(kReservedLevels)
{
    const auto add = [this](const char* label, int dataColumn, int textColour, bool includeEmpty)
    {
        // One flag drives both empty-cell settings, so a column that shows zeros also sorts its
        // empty cells; the two volume columns do neither.
        GridColumn column = MakeLadderColumn(label, dataColumn, textColour);
        column.defaultAscending = false;
        column.includeEmptyInSort = includeEmpty;
        column.showZero = includeEmpty;
        column.sortable = true;
        AddColumn(column);
    };
    add("BFreq", kBidFrequency, kOuterColour, true);
    add("BVol", kBidVolume, kVolumeColour, false);
    // Bid and Offer read the same price cell; which level stands in which of them follows from
    // SideOf and the ladder's row lists.
    add("Bid", kPrice, kPriceColour, true);
    add("Offer", kPrice, kPriceColour, true);
    add("OVol", kOfferVolume, kVolumeColour, false);
    add("OFreq", kOfferFrequency, kOuterColour, true);
}

TwoSidedLadder::Sides OrderBookLadder::SideOf(const DataRow& row) const
{
    Sides sides;
    double bidVolume = 0;
    double offerVolume = 0;
    int bidFrequency = 0;
    int offerFrequency = 0;
    row.GetFloat(kPrice, sides.price);
    row.GetDouble(kBidVolume, bidVolume);
    row.GetDouble(kOfferVolume, offerVolume);
    row.GetInt(kBidFrequency, bidFrequency);
    row.GetInt(kOfferFrequency, offerFrequency);
    // A side needs both a volume and a frequency above 0. The sides are judged apart, so a level
    // with bids and offers appears on both, and one with neither on none.
    sides.offer = offerVolume > 0 && offerFrequency > 0;
    sides.bid = bidVolume > 0 && bidFrequency > 0;
    return sides;
}

void OrderBookLadder::ComputeSummaries()
{
    const DataTable* table = GetDataTable();
    if (table == nullptr)
        return;
    // Must be called with the table's lock held, as it follows row pointers. An index without a
    // row is skipped, and the total is kept as a double although the cells are read as floats.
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
        // One lock covers both sums, so the two totals describe the same state of the table. It is
        // released before the summary values are set.
        DataTable::ScopedLock lock(*table);
        bidTotal = sum(StagingSecondaryRows(), kBidVolume);
        offerTotal = sum(StagingRows(), kOfferVolume);
    }
    SetSummaryValue(kBidVolumeColumn, bidTotal);
    SetSummaryValue(kOfferVolumeColumn, offerTotal);
}

// Writes the price only when the cell has a data row; otherwise the caller's value stays, so it
// must be set beforehand.
void OrderBookLadder::GetCellPrice(int row, int col, double* price) const
{
    const DataTable* table = GetDataTable();
    const GridColumn* column = GetColumn(col);
    const int dataRow = LadderDataRow(row, col);
    if (table == nullptr || column == nullptr || dataRow < 0 || price == nullptr)
        return;
    DataTable::ScopedLock lock(*table);
    // The index was looked up before the lock was taken, so it is checked again against the row
    // count that holds now.
    if (dataRow >= table->GetRowCount())
        return;
    if (const DataRow* shown = table->GetRow(dataRow))
        *price = CellAsDouble(*shown, column->dataColumn);
}

std::optional<int> OrderBookLadder::GetClickPrice(int row, int col) const
{
    if (col != kBidColumn && col != kOfferColumn)
        return std::nullopt;
    // Stays 0 when the cell shows no level, so a click on an empty price cell gives 0, while a
    // click on another column gives no value.
    double price = 0;
    GetCellPrice(row, col, &price);
    // Must come before the clamp, which lets NaN through; converting NaN to an int is undefined.
    if (std::isnan(price))
        return 0;
    // Cut toward zero; a price beyond an int (a corrupt level) stops at its limit.
    const double cut =
        std::clamp(std::trunc(price), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    // In range by now, so the cast is defined: 980.75 gives 980.
    return static_cast<int>(cut);
}

std::optional<GridCellStyle> OrderBookLadder::GetPriceCellStyle(int row, int col) const
{
    const GridColumn* column = GetColumn(col);
    if ((col != kBidColumn && col != kOfferColumn) || column == nullptr)
        return std::nullopt;
    // Starts from the column's own colours, which remain for an empty cell or a row that is gone.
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
        // A negative colour means that the cell has none of its own. Text and background are
        // tested apart, so either can override the column alone; black, 0, counts as a colour.
        if (text >= 0)
            style.textColour = text;
        if (back >= 0)
            style.backColour = back;
    }
    return style;
}
