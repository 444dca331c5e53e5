#pragma once

#include <wx/string.h>

#include "ui/core/GridExport.h"

class CustomGridTableDT;
class DataTable;
class wxGrid;

/// Describes what `grid` shows through `table` for an export: the table's
/// columns at the grid's display positions (GetColAt), each with the table's
/// label, pixel width, data column and visibility; the row view's committed
/// rows and sort direction; the table's row count and whether the summary
/// bar (the table's extra last row) is shown, as the grid tells through
/// GridViewState (a grid without it shows none). GUI thread.
GridExportView DescribeGridForExport(const wxGrid& grid, CustomGridTableDT& table);

/// The cells of what `grid` shows through `table` (BuildGridExport); the
/// header only for a grid without a table. GUI thread.
GridExportSheet BuildGridExport(const wxGrid& grid, CustomGridTableDT* table);

/// What a refused export of a grid that shows no row says: a sheet of
/// labels alone would read as a list fetched empty.
inline constexpr const char* NothingShownText = "The list shows no rows; nothing was saved.";

/// Writes `content` into sheet `sheet` of the workbook at `path`
/// (ExportGridToWorkbook), telling the outcome as ExportToExcel below does.
bool ExportSheetToExcel(const wxString& path, const wxString& sheet, bool showMessage,
                        const GridExportSheet& content);

/// Writes what a grid shows into sheet `sheet` of the workbook at `path`
/// (created when missing; other sheets stay as they were), reading `table`
/// (may be null: the sheet gets the header only) as `view` describes. With
/// `showMessage` a box then says "Saved to " + path (caption "Done"). A
/// failure always shows a message saying why, leaves the file as it was and
/// returns false. Runs on the GUI thread, which it holds for the whole export.
bool ExportToExcel(const wxString& path, const wxString& sheet, bool showMessage, const DataTable* table,
                   const GridExportView& view);

/// The same for a grid shown through a CustomGridTableDT (its row view's
/// table); a grid without a table writes the workbook with an empty sheet.
bool ExportToExcel(const wxString& path, const wxString& sheet, bool showMessage, const wxGrid& grid,
                   CustomGridTableDT* table);
