/*
 * Works out a grid's summary cell in one pass over the staging rows: two running sums of whole
 * parts, then one division by AccDistRows::AverageOfWholes. The column asked for only receives the
 * result; the columns summed are the two given to the constructor.
 */
#include "panels/research/core/AccDistAvgSummary.h"

#include <cmath>

#include "panels/research/core/AccDistRows.h"
#include "tables/DataTable.h"
#include "ui/core/GridRowView.h"

namespace
{
// A missing cell, or one too large for the cast, adds 0; 10.9 adds 10.
long long AccDistCellWhole(const DataRow& row, int column)
{
    const double value = column < row.GetCellCount() ? row.GetCell(column).ToDouble() : 0.0;
    return std::isfinite(value) && std::fabs(value) < 9.2e18 ? static_cast<long long>(value) : 0;
}
} // namespace

void AccDistAvgSummary::Compute(GridRowView& rows, int column)
{
    const DataTable* table = rows.GetDataTable();
    const GridColumn* record = rows.GetColumn(column);
    if (table == nullptr || record == nullptr || record->dataColumn < 0 ||
        record->summaryType != SummaryType::Custom)
        return;
    long long values = 0;
    long long volumes = 0;
    for (const int index : rows.GetStagingRows())
    {
        const DataRow* row = table->GetRow(index);
        if (row == nullptr)
            continue;
        values += AccDistCellWhole(*row, m_Value);
        volumes += AccDistCellWhole(*row, m_Volume);
    }
    rows.SetSummaryValue(column, AccDistRows::AverageOfWholes(values, volumes));
}
