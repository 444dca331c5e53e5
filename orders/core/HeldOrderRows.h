#pragma once

#include <cstddef>
#include <vector>

#include "tables/CellValue.h"

/// What the GTC and trailing order lists read from a row of the orders the
/// server holds (TableSchemas::DeclareGtcOrderList, DeclareTrailingOrderList)
/// to withdraw them. Pure functions of their arguments: any thread.
namespace HeldOrderRows
{
/// Where a kind's rows keep the order id, its status and the check mark.
struct Columns
{
    std::size_t id;
    std::size_t status;
    std::size_t check;
};

inline constexpr Columns kGtcColumns{0, 15, 18};
inline constexpr Columns kTrailingColumns{0, 14, 17};

/// The row's check mark; a row too short to hold it counts as unchecked.
bool IsTicked(const std::vector<CellValue>& cells, const Columns& columns);
/// Whether a withdraw takes the row: its status exactly "Open" and, for a
/// bulk withdraw, its mark set.
bool Withdrawable(const std::vector<CellValue>& cells, const Columns& columns, bool bulk);
/// The marked rows, whatever their status: what "Withdraw Selected" asks about.
int TickedCount(const std::vector<std::vector<CellValue>>& rows, const Columns& columns);
} // namespace HeldOrderRows
