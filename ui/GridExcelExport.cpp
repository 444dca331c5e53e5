/*
 * Turns what a grid shows into a workbook sheet in two steps: the grid's state is gathered into a
 * GridExportView, then the cells built from it are written. The column order comes from the grid,
 * the rows and widths from the table's row view. Both ExportToExcel overloads end in
 * ExportSheetToExcel, so success and failure are told in one place.
 */
#include "ui/GridExcelExport.h"

#include <algorithm>

#include <wx/grid.h>

#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/core/GridViewState.h"

GridExportView DescribeGridForExport(const wxGrid& grid, CustomGridTableDT& table)
{
    const GridRowView& rows = table.GetRowView();
    GridExportView view;
    // The grid and the row view keep their own column counts; the smaller one bounds the positions
    // asked for.
    const int columns = std::min(grid.GetNumberCols(), rows.GetColumnCount());
    for (int position = 0; position < columns; ++position)
    {
        // Display position to table column: with column 2 dragged to the front, position 0 gives
        // 2.
        const int column = grid.GetColAt(position);
        const GridColumn* record = rows.GetColumn(column);
        if (record == nullptr)
            continue;
        // Hidden columns are passed on too, marked by their visibility flag.
        view.columns.push_back({table.GetColLabelValue(column).utf8_string(), rows.GetColWidth(column),
                                record->dataColumn, rows.IsColumnVisible(column)});
    }
    view.shownRows = rows.GetShownRows();
    view.ascending = rows.IsAscending();
    view.rowCount = table.GetNumberRows();
    // A grid that does not implement GridViewState yields null here and counts as having no
    // summary.
    const auto* state = dynamic_cast<const GridViewState*>(&grid);
    view.summaryShown = state != nullptr && state->IsSummaryShown();
    return view;
}

bool ExportSheetToExcel(const wxString& path, const wxString& sheet, bool showMessage,
                        const GridExportSheet& content)
{
    std::string error;
    if (!ExportGridToWorkbook(path.utf8_string(), sheet.utf8_string(), content, error))
    {
        ModalPrompt::ShowMessage("Could not save to " + path + ": " + wxString::FromUTF8(error) + ".",
                                 "Error", wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }
    if (showMessage)
        ModalPrompt::ShowMessage("Saved to " + path, "Done", wxOK | wxCENTRE);
    return true;
}

GridExportSheet BuildGridExport(const wxGrid& grid, CustomGridTableDT* table)
{
    if (table == nullptr)
        return BuildGridExport(nullptr, GridExportView());
    return BuildGridExport(table->GetRowView().GetDataTable(), DescribeGridForExport(grid, *table));
}

bool ExportToExcel(const wxString& path, const wxString& sheet, bool showMessage, const DataTable* table,
                   const GridExportView& view)
{
    // The cells are complete before the writing starts.
    return ExportSheetToExcel(path, sheet, showMessage, BuildGridExport(table, view));
}

bool ExportToExcel(const wxString& path, const wxString& sheet, bool showMessage, const wxGrid& grid,
                   CustomGridTableDT* table)
{
    return ExportSheetToExcel(path, sheet, showMessage, BuildGridExport(grid, table));
}
