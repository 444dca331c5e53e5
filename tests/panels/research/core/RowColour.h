#pragma once

#include <string>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

/// The text colour of the cell under `key` in the row keyed `row`, or -2 when
/// the table has no such row.
inline int RowColour(const DataTable& table, const std::string& row, const std::string& key)
{
    const DataRow* found = table.FindRow(row);
    return found == nullptr ? -2 : found->GetTextColour(table.GetSchema().GetIndex(key));
}
