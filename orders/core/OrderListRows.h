#pragma once

#include <vector>

#include "tables/CellValue.h"

class DataTable;

/// The order list panel's copy of an account's orders: the engine's
/// order-list table (OrderListData) is read into plain rows under its own
/// lock, which is then released, and only after that is the panel's table
/// refilled under the panel's lock, so no two table locks are ever held.
/// Both tables have the order-list columns (TableSchemas::DeclareOrderList).
namespace OrderListRows
{
/// One order as the panel shows it.
struct Row
{
    std::vector<CellValue> cells;
    /// The STATUS cell's text colour (0x00BBGGRR); -1 for the column's own.
    int statusColour = -1;
};

/// The orders of `orders` with an order number, in the table's order. Takes
/// its lock itself; the caller holds no other table's lock.
std::vector<Row> CopyOut(const DataTable& orders);

/// Empties `shown` and fills it with `rows` (whose cells it takes) in one
/// hold of its lock, every order unticked (CHECK false) and its STATUS
/// colour kept; an order number met twice keeps its first row's place and
/// its last row's values.
void Refill(DataTable& shown, std::vector<Row> rows);
} // namespace OrderListRows
