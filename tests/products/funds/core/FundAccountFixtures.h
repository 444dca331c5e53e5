#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

/// Small bank tables for the fund order dialogs' tests: text columns of
/// the given keys (the first is the key column), and rows of key-value texts.
namespace fund_account_fixtures
{
inline void DeclareTextColumns(DataTable& table, std::initializer_list<const char*> keys)
{
    table.Reset();
    for (const char* key : keys)
        table.AddColumn(ColumnType::Text, key, key, false, 40);
    table.SetKeyColumn(0);
}

inline void AddTextRow(DataTable& table, std::initializer_list<std::pair<const char*, const char*>> cells)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    for (const auto& [key, value] : cells)
        row->SetStringByKey(key, value);
    table.CommitRow();
}
} // namespace fund_account_fixtures
