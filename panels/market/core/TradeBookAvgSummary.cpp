/*
 * Writes a volume-weighted average price into a grid's column summary by totalling shares and
 * money over the staged rows.
 */
#include "panels/market/core/TradeBookAvgSummary.h"

#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

namespace
{
float TradeBookCellAsFloat(const DataRow& row, int column)
{
    return column < row.GetCellCount() ? row.GetCell(column).ToFloat() : 0.0F;
}
} // namespace

void TradeBookAvgSummary::Compute(GridRowView& rows, int column)
{
    constexpr int kPrice = 0;
    constexpr int kVolume = 1;
    constexpr double kSharesPerLot = 100.0;

    const DataTable* table = rows.GetDataTable();
    const GridColumn* record = rows.GetColumn(column);
    if (table == nullptr || record == nullptr || record->dataColumn < 0 ||
        record->summaryType != SummaryType::Custom || rows.GetStagingRows().empty())
        return;

    double volumes = 0.0;
    double values = 0.0;
    for (const int index : rows.GetStagingRows())
    {
        const DataRow* row = table->GetRow(index);
        if (row == nullptr)
            continue;
        // The stream's cells are single precision: a sum above 2^24 lots keeps their rounding.
        const double price = TradeBookCellAsFloat(*row, kPrice);
        const double volume = TradeBookCellAsFloat(*row, kVolume);
        volumes += volume * kSharesPerLot;
        // Two lots at 1000 and three at 1100 give 500 shares and 530000 in value, so the average
        // is 1060.
        values += price * volume * kSharesPerLot;
    }
    // This also covers a zero total, where the division would have no meaning, and leaves the
    // summary value untouched.
    if (volumes > 0.0)
        rows.SetSummaryValue(column, values / volumes);
}
