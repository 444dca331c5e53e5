#pragma once

#include <string>

class CustomGrid;
class CustomGridTableDT;

/// The "Chk" column of the order lists: a click on a cell flips its mark; a
/// click on its label marks every row of one status, or unmarks them when
/// the first such row in sight is marked (OrderListState::TickRowsOfStatus).
/// GUI thread only.
namespace CheckColumnClicks
{
/// False, and nothing changed, when `column` is not labelled "Chk" or `row` shows no data row.
bool ToggleCell(CustomGrid& grid, CustomGridTableDT& table, int row, int column);
/// False, and nothing changed, when `column` is not labelled "Chk".
bool MarkRowsOfStatus(CustomGrid& grid, CustomGridTableDT& table, int column, int statusColumn,
                      const std::string& status);
} // namespace CheckColumnClicks
