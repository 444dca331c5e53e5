#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

/// Rows for the fund order dialogs' tests: key-value texts into a bank
/// table as FundAccountData declares it, and a table of text columns only
/// for a table that lacks some of them.
namespace fund_account_fixtures
{
/// Text columns of the given keys; the first is the key column.
inline void DeclareTextColumns(DataTable& table, std::initializer_list<const char*> keys)
{
    table.Reset();
    for (const char* key : keys)
        table.AddColumn(ColumnType::Text, key, key, false, 40);
    table.SetKeyColumn(0);
}

/// One row of texts by column key; a key the table lacks is left out.
inline void AddTextRow(DataTable& table, std::initializer_list<std::pair<const char*, const char*>> cells)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    for (const auto& [key, value] : cells)
        row->SetStringByKey(key, value);
    table.CommitRow();
}
} // namespace fund_account_fixtures
