/*
 * Flips tick marks in the "Chk" column, for one cell or for the rows of one status. Both functions
 * check the column's label first, read the marks as booleans, write them back as "Yes" or "No"
 * through the row view, then invalidate the view and repaint the grid.
 */
#include "orders/CheckColumnClicks.h"

#include <cstddef>
#include <vector>

#include "trading/OrderListState.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"

namespace
{
constexpr const char* kCheckLabel = "Chk";
} // namespace

bool CheckColumnClicks::ToggleCell(CustomGrid& grid, CustomGridTableDT& table, int row, int column)
{
    GridRowView& rows = table.GetRowView();
    if (column < 0 || table.GetColLabelValue(column) != kCheckLabel || rows.ViewRowToDataRow(row) < 0)
        return false;
    bool ticked = false;
    rows.GetCellValue(row, column, &ticked);
    rows.SetCellText(row, column, ticked ? "No" : "Yes");
    // A mark is written in place: the sum is worked out again at the next rebuild.
    rows.Invalidate();
    grid.ForceRefresh();
    return true;
}

bool CheckColumnClicks::MarkRowsOfStatus(CustomGrid& grid, CustomGridTableDT& table, int column,
                                         int statusColumn, const std::string& status)
{
    if (column < 0 || table.GetColLabelValue(column) != kCheckLabel)
        return false;
    GridRowView& rows = table.GetRowView();
    const int count = static_cast<int>(rows.GetShownRows().size());
    std::vector<std::string> statuses;
    std::vector<bool> ticks;
    // Statuses and marks are gathered before anything is written, because the decision depends on
    // the whole set of shown rows.
    for (int row = 0; row < count; ++row)
    {
        statuses.push_back(rows.GetCellText(row, statusColumn));
        bool ticked = false;
        rows.GetCellValue(row, column, &ticked);
        ticks.push_back(ticked);
    }
    const std::vector<bool> after = OrderListState::TickRowsOfStatus(statuses, ticks, status);
    // Rows whose mark stays the same are not written. With statuses O, M, O, marks no, yes, yes
    // and status O, the first O is unmarked, so both get marked and row 0 alone is written.
    for (int row = 0; row < count; ++row)
        if (after[static_cast<std::size_t>(row)] != ticks[static_cast<std::size_t>(row)])
            rows.SetCellText(row, column, after[static_cast<std::size_t>(row)] ? "Yes" : "No");
    rows.Invalidate();
    grid.ForceRefresh();
    return true;
}
