/*
 * Judges rows given as plain cell vectors; the Columns argument says where to look, so the same
 * tests serve both kinds of held order.
 */
#include "orders/core/HeldOrderRows.h"

#include <algorithm>
#include <string>

bool HeldOrderRows::IsTicked(const std::vector<CellValue>& cells, const Columns& columns)
{
    return cells.size() > columns.check && cells[columns.check].ToBool();
}

bool HeldOrderRows::Withdrawable(const std::vector<CellValue>& cells, const Columns& columns, bool bulk)
{
    if (bulk && !IsTicked(cells, columns))
        return false;
    // A row too short for the status, or a cell without text, gives no value and so cannot be
    // withdrawn. The view must not outlive `cells`.
    const std::optional<std::string_view> status =
        cells.size() > columns.status ? cells[columns.status].GetText() : std::nullopt;
    return status && *status == "Open";
}

int HeldOrderRows::TickedCount(const std::vector<std::vector<CellValue>>& rows, const Columns& columns)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                          [&columns](const std::vector<CellValue>& cells)
                                          { return IsTicked(cells, columns); }));
}
