/*
 * Moves a table's contents in two separate steps. CopyOut snapshots the keyed rows into plain cell
 * vectors under the source's lock; Refill clears the target and writes such vectors back through
 * find, begin and commit. The vectors are the only link between the steps, so neither needs both
 * locks.
 */
#include "tables/KeyedRowCopy.h"

#include <algorithm>
#include <string>
#include <utility>

#include "tables/DataRow.h"
#include "tables/DataTable.h"

std::vector<KeyedRowCopy::Cells> KeyedRowCopy::CopyOut(const DataTable& source,
                                                       const std::function<void(const DataRow& row)>& each)
{
    std::vector<Cells> rows;
    DataTable::ScopedLock lock(source);
    const int key = source.GetKeyColumn();
    const int count = source.GetRowCount();
    rows.reserve(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position)
    {
        const DataRow* row = source.GetRow(position);
        if (row == nullptr || row->GetCell(key).ToString().empty())
            continue;
        rows.emplace_back(row->GetCells(), row->GetCells() + row->GetCellCount());
        if (each)
            each(*row);
    }
    return rows;
}

void KeyedRowCopy::Refill(DataTable& target, std::vector<Cells> rows,
                          const std::function<void(DataRow& row, std::size_t index)>& each)
{
    DataTable::ScopedLock lock(target);
    target.Clear();
    const int keyColumn = target.GetKeyColumn();
    for (std::size_t index = 0; index < rows.size(); ++index)
    {
        Cells& cells = rows[index];
        // The key is copied as text before the loop below moves the cells out. A row too short to
        // have a key cell gets an empty key.
        const std::string key = static_cast<std::size_t>(keyColumn) < cells.size()
                                    ? cells[static_cast<std::size_t>(keyColumn)].ToString()
                                    : std::string();
        DataRow* row = target.FindRow(key);
        const bool added = row == nullptr;
        if (added)
            row = target.BeginRow();
        // The first write widens the row to every column of the schema.
        row->SetString(keyColumn, key);
        // Cells beyond the shorter side stay untouched: for a repeated key they keep what the
        // earlier row wrote.
        const int width = std::min(row->GetCellCount(), static_cast<int>(cells.size()));
        // This also replaces the key cell's text, written above, with the source's own typed
        // value.
        for (int column = 0; column < width; ++column)
            row->CellBelowCount(column) = std::move(cells[static_cast<std::size_t>(column)]);
        if (each)
            each(*row, index);
        if (added)
            target.CommitRow();
        else
            target.IncrementVersion();
    }
}
