/*
 * Builds, fits, repaints and detaches the grids of the account panels, each a CustomGrid inside an
 * UltimateGrid host with a CustomGridTableDT as its table. BuildPlainGrid also binds the data and
 * fits the columns to it, while SetUpGrid only declares columns and leaves binding a data table to
 * its caller. Repaint and RepaintHost can be called again and again, and Release comes last, while
 * grid and table still exist.
 */
#include "panels/account/AccountGrid.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include <wx/colour.h>
#include <wx/defs.h>
#include <wx/grid.h>

#include "tables/DataTable.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

void AccountGrid::FitColumns(CustomGrid& grid)
{
    // The grid hides the columns the table declares hidden; those are not fitted.
    for (int column = 0; column < grid.GetNumberCols(); ++column)
    {
        const int width = grid.BestFitColumn(column, 0);
        // A width of 0 or less leaves the column's minimum as it was.
        if (width > 0)
            grid.SetColMinimalWidth(column, width);
    }
    grid.FitToPage = true;
}

void AccountGrid::Repaint(CustomGrid& grid)
{
    // A running rebuild is not started a second time, but the repaint below is still requested on
    // every call.
    if (!grid.IsRefreshBusy())
        grid.StartRefresh();
    grid.ForceRefresh();
}

void AccountGrid::Release(CustomGrid& grid, CustomGridTableDT& table)
{
    // Paused while the view still has its table; only then is the table replaced by an empty
    // pointer.
    grid.PauseRefresh();
    table.GetRowView().SetDataTable(std::shared_ptr<DataTable>());
}

CustomGridTableDT* AccountGrid::BuildPlainGrid(UltimateGrid& host, const std::locale& numbers, int reserve,
                                               std::span<const PlainColumn> columns, DataTable& shown)
{
    auto* table = new CustomGridTableDT(numbers, reserve);
    GridRowView& rows = table->GetRowView();
    for (const PlainColumn& c : columns)
    {
        GridColumn column;
        column.label = c.label;
        column.width = c.width;
        column.dataColumn = c.dataColumn;
        column.horizontalAlign = c.horizontalAlign;
        column.verticalAlign = wxALIGN_CENTRE_VERTICAL;
        column.textColour = 0xCCCCCC;
        column.backColour = 0x000000;
        column.defaultAscending = c.ascending;
        column.includeEmptyInSort = c.includeEmptyInSort;
        column.showZero = c.showZero;
        column.summaryType = c.summaryType;
        column.sortable = true;
        rows.AddColumn(std::move(column));
    }
    CustomGrid& grid = *host.GetGrid();
    // wxGrid reads the column count when it takes a table, so the columns are added first. Passing
    // true makes the grid delete the table, so the returned pointer must not be deleted or outlive
    // it.
    grid.SetTable(table, true, wxGrid::wxGridSelectRows);
    // Bound before FitColumns, which would otherwise have no contents to measure.
    rows.SetDataTable(shown);
    FitColumns(grid);
    host.SetMinSize(wxSize(10, 10));
    grid.SetFocus();
    grid.SetSort(0, true);
    grid.AllowSorting = true;
    return table;
}

void AccountGrid::RepaintHost(UltimateGrid& host)
{
    Repaint(*host.GetGrid());
    host.UpdateScrollBars();
}

void AccountGrid::PaintBlack(CustomButton& button)
{
    button.FaceColour = wxColour(0, 0, 0);
    button.TextColour = wxColour(240, 240, 240);
    button.FocusFaceColour = wxColour(40, 40, 40);
    button.Refresh();
}

CustomGrid& AccountGrid::SetUpGrid(UltimateGrid& host, CustomGridTableDT* table,
                                   std::initializer_list<Column> columns)
{
    GridRowView& rows = table->GetRowView();
    for (const Column& c : columns)
        rows.AddColumn(c.label, true, c.width, c.dataColumn, c.align, wxALIGN_CENTRE, c.colour, 0,
                       c.ascending, c.precision, c.includeEmpty, c.showZero, RendererKind::Default, 0,
                       c.summed ? SummaryType::Sum : SummaryType::None, nullptr, nullptr, true);
    CustomGrid& grid = *host.GetGrid();
    // Ownership of `table` passes to the grid here; the caller must not delete it.
    grid.SetTable(table, true, wxGrid::wxGridSelectRows);
    grid.SetRowLabelSize(0);
    grid.FitToPage = true;
    return grid;
}
