#pragma once

#include <optional>
#include <string>

class CustomGridFilter;
class DataRow;
class GridRowView;

/// What the ETF order list's filters read of a row. Worker, during a rebuild.
namespace EtfGridCells
{
/// The text of the data cell view column `viewColumn` shows; nothing when
/// the column shows no data column or the row lacks it.
std::optional<std::string> Text(const GridRowView& rows, const DataRow& row, int viewColumn);

/// `filter`'s MatchRow for data row `dataRow` of the bound table, under its
/// lock; false without a table or such a row.
bool MatchLocked(CustomGridFilter& filter, const GridRowView& rows, int dataRow, int viewColumn);
} // namespace EtfGridCells
