#pragma once

#include <cstddef>
#include <vector>

#include "tables/CellValue.h"

/// What the GTC and trailing order lists read from a row of the orders the
/// server holds (TableSchemas::DeclareGtcOrderList, DeclareTrailingOrderList)
/// to withdraw them. Pure functions of their arguments: any thread.
namespace HeldOrderRows
{
/// Where a kind's rows keep the order id, its status and the check mark,
/// and what names the order to the customer: its side, stock and price
/// (a trailing order's trigger price), and what leads to that price in
/// the withdraw question (OrderListActions::WithdrawQuestion).
struct Columns
{
    std::size_t id;
    std::size_t status;
    std::size_t check;
    std::size_t side;
    std::size_t stock;
    std::size_t price;
    const char* priceLead;
};

inline constexpr Columns kGtcColumns{0, 15, 18, 2, 3, 6, " at "};
inline constexpr Columns kTrailingColumns{0, 14, 17, 2, 3, 5, ", trigger "};

/// The row's check mark; a row too short to hold it counts as unchecked.
bool IsTicked(const std::vector<CellValue>& cells, const Columns& columns);
/// Whether a withdraw takes the row: its status exactly "Open" and, for a
/// bulk withdraw, its mark set.
bool Withdrawable(const std::vector<CellValue>& cells, const Columns& columns, bool bulk);
/// The marked rows, whatever their status: what "Withdraw Selected" asks about.
int TickedCount(const std::vector<std::vector<CellValue>>& rows, const Columns& columns);
} // namespace HeldOrderRows
