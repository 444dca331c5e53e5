#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ui/core/XlsxWorkbook.h"

class DataTable;

/// One grid column as the export sees it, in the grid's display order.
struct GridExportColumn
{
    std::string label;   ///< the header text the grid shows
    int width = 0;       ///< the table's width of the column, in pixels
    int dataColumn = -1; ///< the table column it shows; -1 for the row number
    bool visible = true; ///< hidden columns are not exported
};

/// What a grid shows, described without the grid: its columns in display
/// order and its rows as the row view keeps them.
struct GridExportView
{
    std::vector<GridExportColumn> columns; ///< by display position
    /// The shown data rows in ascending sort-key order (GridRowView::GetShownRows).
    std::vector<int> shownRows;
    bool ascending = true; ///< false: the grid shows shownRows backwards
    /// The grid's row count, the summary bar's empty extra row included.
    int rowCount = 0;
    bool summaryShown = false; ///< the last grid row is then the summary bar's, not exported
};

/// The cells an export writes: the header labels and widths (row 1) and one
/// row of values per shown grid row, each by its visible column.
struct GridExportSheet
{
    /// The account whose rows these are; set, the sheet opens with its
    /// title row (WriteAccountTitle) and the header follows below it.
    std::string account;
    std::vector<std::string> labels;
    std::vector<double> widths; ///< the pixel widths, used as the format's widths
    std::vector<std::vector<XlsxValue>> rows;
};

/// Maps what a grid shows to sheet cells, reading `table` under its lock.
/// Visible columns only, side by side in display order; the grid's rows less
/// the summary bar's (never more than the shown rows), in display order (a
/// descending sort reads the shown rows backwards). Cells by the data
/// column's type: text; boolean; a character's code; integers and floating
/// numbers as numbers; date-time, date and time as texts
/// ("%Y-%m-%d %H:%M:%S", "%Y-%m-%d", "%H:%M:%S", local time; an invalid date
/// is an empty text); the row-number column and unknown types r + 1 for
/// display row r. A null table gives the header and no rows.
GridExportSheet BuildGridExport(const DataTable* table, const GridExportView& view);

/// The label of an account export's title row, in column A; the account's
/// id stands beside it in column B.
inline constexpr const char* AccountTitleLabel = "Account";

/// Writes the title row of an account's sheet into the sheet's first row:
/// AccountTitleLabel and `account`. Returns the row below it; 0, and nothing
/// written, for an empty `account` (a list of no account, such as a market's).
int WriteAccountTitle(const std::string& account, XlsxWorkbook::Sheet& sheet);

/// Writes an export into a sheet, replacing it whole: every cell and width of
/// an earlier export goes (a shorter list leaves no row of a longer one, nor
/// of another account), then the account's title row when `content` names
/// one, the labels with the widths (clamped to the format's maximum) and the
/// values below them.
void WriteGridExport(const GridExportSheet& content, XlsxWorkbook::Sheet& sheet);

/// The sheet `sheetName` of `workbook` (GridExportTarget) replaced whole by
/// `content` (WriteGridExport): the one way every export writes a grid's sheet.
XlsxWorkbook::Sheet& ReplaceGridSheet(XlsxWorkbook& workbook, const std::string& sheetName,
                                      const GridExportSheet& content);

/// The sheet a grid export of `sheetName` writes in `workbook`: the sheet of
/// that name; else "Sheet1", the default sheet of a new file, renamed; else
/// a new sheet after the last.
XlsxWorkbook::Sheet& GridExportTarget(XlsxWorkbook& workbook, const std::string& sheetName);

/// Exports into the workbook at `path`: the existing workbook, or a new one.
/// The sheet is replaced whole (ReplaceGridSheet); a missing one takes the
/// place of "Sheet1" when there is one, else is added after the last; the
/// other sheets and everything else in an existing file stay as they were
/// stored (XlsxWorkbook::SaveSheet). False, with the
/// reason, when the file is no workbook, the sheet name is refused or the
/// file cannot be written; the file is then left exactly as it was.
bool ExportGridToWorkbook(const std::string& path, const std::string& sheetName,
                          const GridExportSheet& content, std::string& error);

/// One sheet of a workbook export: its name and what it holds.
struct GridExportPage
{
    std::string sheetName;
    GridExportSheet content;
};

/// Exports several sheets into the workbook at `path` as one export: each
/// as ExportGridToWorkbook writes one, all or none. False, with the reason,
/// when a sheet name is refused, the file is no workbook or cannot be
/// written; the file is then left exactly as it was, none of the sheets in.
bool ExportGridsToWorkbook(const std::string& path, const std::vector<GridExportPage>& pages,
                           std::string& error);

/// The "Exports/" folder under the working directory, created when missing.
/// Empty when it cannot be created.
std::filesystem::path ExportsFolder();
/// `name` in ExportsFolder(); when that cannot be created, "Exports/" +
/// `name` all the same, so the export itself says why it failed.
std::filesystem::path ExportPath(const std::string& name);
