#pragma once

#include <string_view>

class DataTable;

/// The holders of one per cent or more of a stock, as the stockholder
/// aggregate reply gives them, in a table keyed by each holder element's "id".
namespace StockOwnershipTable
{
/// Data columns of the holders table.
namespace Column
{
constexpr int Id = 0;
constexpr int Name = 1;
constexpr int Type = 2;
constexpr int LocalForeign = 3;
constexpr int Total = 4;
constexpr int Percentage = 5;
constexpr int UpdatedAt = 6;
} // namespace Column

/// Declares the holders table's columns (the key is column 0, the "id").
void Declare(DataTable& table);

/// Empties `table` and, for status 200 and a body that is not empty, loads
/// the holders of the reply's "data" array: objects with an integer "id"
/// only; strings and numbers by type, else empty and 0; "updatedAt" as an
/// ISO date-time. An id seen twice keeps the element with the later valid
/// date-time. A body that is no JSON or has no "data" array leaves the table
/// empty. Returns the rows loaded. Takes the table's lock.
int Load(DataTable& table, int status, std::string_view body);
} // namespace StockOwnershipTable
