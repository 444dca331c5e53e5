#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "tables/CellValue.h"

class DataRow;
class DataTable;

/// A window's copy of an engine table with the same columns, made without
/// ever holding two table locks: the rows are read into plain cells under
/// the source's lock, which is released, and only then is the window's
/// table refilled under its own. Both tables key on the same column.
namespace KeyedRowCopy
{
/// One row's cells in column order.
using Cells = std::vector<CellValue>;

/// The rows of `source` whose key cell reads as a text that is not empty,
/// in the table's order. `each`, when given, sees every row copied (under
/// the lock, in the same order). Takes the lock itself; the caller holds no
/// other table's lock.
std::vector<Cells> CopyOut(const DataTable& source, const std::function<void(const DataRow& row)>& each = {});

/// Empties `target` and writes `rows` (whose cells it takes) in one hold of
/// its lock; a key met twice keeps its first row's place and its last row's
/// values. `each`, when given, finishes a written row (with its index in
/// `rows`) before it is committed.
void Refill(DataTable& target, std::vector<Cells> rows,
            const std::function<void(DataRow& row, std::size_t index)>& each = {});
} // namespace KeyedRowCopy
