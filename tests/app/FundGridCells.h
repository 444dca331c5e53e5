// The fund panel's grids as a customer reads and clicks them: a column by
// its label, a fund's row by its name, a fund's cell clicked on the screen.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomGrid.h"

namespace fund_grid_cells
{
/// The column labelled `label`; -1 when there is none.
inline int Column(const CustomGrid& grid, const std::string& label)
{
    for (int column = 0; column < grid.GetNumberCols(); ++column)
        if (grid.GetColLabelValue(column).utf8_string() == label)
            return column;
    return -1;
}

/// The row of the fund named `name`; -1 while the grid lacks it.
inline int RowOf(const CustomGrid& grid, const std::string& name)
{
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        if (grid.GetCellValue(row, Column(grid, "Name")).utf8_string() == name)
            return row;
    return -1;
}

/// The customer clicks the cell of fund `name` under `label` in `grid`, its
/// page brought forward and the cell scrolled to, as a customer scrolls a wide list.
inline void ClickFundCell(CustomGrid& grid, const std::string& name, const std::string& label)
{
    BringTabsForward(grid);
    PumpEvents();
    ASSERT_TRUE(PumpUntil([&] { return RowOf(grid, name) >= 0 && grid.IsShownOnScreen(); }));
    grid.MakeCellVisible(RowOf(grid, name), Column(grid, label));
    PumpEvents();
    ClickOnScreen(CellOnScreen(grid, RowOf(grid, name), Column(grid, label)));
}
} // namespace fund_grid_cells
