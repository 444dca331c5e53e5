#include "panels/account/AccountGrid.h"

#include <memory>

#include "tables/DataTable.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"

void AccountGrid::FitColumns(CustomGrid& grid)
{
    // The grid hides the columns the table declares hidden; those are not fitted.
    for (int column = 0; column < grid.GetNumberCols(); ++column)
    {
        const int width = grid.BestFitColumn(column, 0);
        if (width > 0)
            grid.SetColMinimalWidth(column, width);
    }
    grid.FitToPage = true;
}

void AccountGrid::Repaint(CustomGrid& grid)
{
    if (!grid.IsRefreshBusy())
        grid.StartRefresh();
    grid.ForceRefresh();
}

void AccountGrid::Release(CustomGrid& grid, CustomGridTableDT& table)
{
    grid.PauseRefresh();
    table.GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}
