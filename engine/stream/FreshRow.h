#pragma once

class DataRow;
class DataTable;

/// Begins a new row in the table's buffer (DataTable::BeginRow) with no
/// colours, change marks or strike-through: the buffer keeps those of the
/// row last begun in it, which belong to another key. Table lock held.
DataRow* BeginFreshRow(DataTable& table);
