/*
 * Copies what a grid shows into plain sheet content and writes that into an xlsx workbook.
 * BuildGridExport reads the table under its lock and leaves typed values behind, so the writing
 * needs neither table nor lock. ExportGridsToWorkbook checks the sheet names, loads or starts the
 * workbook, fills a sheet for each page through ReplaceGridSheet and then saves. ExportPath gives
 * a file name its place in the Exports folder under the working directory.
 */
#include "ui/core/GridExport.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include <wx/datetime.h>

#include "tables/DataTable.h"

namespace
{
// Made once: a narrow format would be converted again for every cell.
const wxString DateTimeFormat = "%Y-%m-%d %H:%M:%S";
const wxString DateFormat = "%Y-%m-%d";
const wxString TimeFormat = "%H:%M:%S";

// The date enters the sheet as text in the given format, not as a spreadsheet date number.
XlsxValue DateText(const CellValue& cell, const wxString& format)
{
    const wxDateTime when = cell.ToDateTime();
    // An unset date has no text; formatting it would assert in wx.
    if (!when.IsValid())
        return std::string();
    return when.Format(format).utf8_string();
}

// A float widened to double carries the float's binary tail into the sheet
// (1382.15f would read 1382.150024414062); the shortest decimal that reads
// back as the same float is the number the table meant.
double NearestDecimal(float value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // from_chars leaves its target alone when it cannot give a value, so the plain widening stands
    // as the fallback.
    double nearest = static_cast<double>(value);
    std::from_chars(text, written.ptr, nearest);
    return nearest;
}

XlsxValue CellFor(const DataRow* row, int dataColumn, short type, int displayRow)
{
    // A type outside the table's range marks a column without data, which shows the row's number
    // counted from 1 in display order. This is tested before the row, so a missing row still gets
    // its number.
    if (type < 0 || type > ColumnType::Time)
        return static_cast<double>(displayRow + 1);
    // A missing row keeps its place as empty cells, so the rows after it do not move up.
    if (row == nullptr)
        return std::monostate();
    const CellValue& cell = row->GetCell(dataColumn);
    switch (type)
    {
    case ColumnType::Text:
    {
        std::string text;
        row->GetString(dataColumn, text);
        return text;
    }
    case ColumnType::Bool:
        return cell.ToBool();
    case ColumnType::Char:
        // A character is exported as its code: 'A' becomes 65.
        return static_cast<double>(static_cast<int>(cell.ToChar()));
    case ColumnType::Short:
        return static_cast<double>(cell.ToShort());
    case ColumnType::Int:
        return static_cast<double>(cell.ToInt());
    case ColumnType::Int64:
        return static_cast<double>(cell.ToInt64());
    case ColumnType::Float:
        return NearestDecimal(cell.ToFloat());
    case ColumnType::Double:
        return cell.ToDouble();
    case ColumnType::DateTime:
        return DateText(cell, DateTimeFormat);
    case ColumnType::Date:
        return DateText(cell, DateFormat);
    default:
        return DateText(cell, TimeFormat);
    }
}
} // namespace

GridExportSheet BuildGridExport(const DataTable* table, const GridExportView& view)
{
    GridExportSheet sheet;
    struct Source
    {
        int dataColumn;
        short type;
    };
    std::vector<Source> sources;
    // Hidden columns are skipped in labels, widths and sources alike, so position k means the same
    // column in all three and in the cells of each row.
    for (const GridExportColumn& column : view.columns)
    {
        if (!column.visible)
            continue;
        sheet.labels.push_back(column.label);
        sheet.widths.push_back(static_cast<double>(column.width));
        // A column that the table does not have gets type -1, which CellFor turns into the row
        // number.
        const bool known =
            table != nullptr && column.dataColumn >= 0 && column.dataColumn < table->GetColumnCount();
        sources.push_back(
            {column.dataColumn, known ? table->GetSchema().GetType(column.dataColumn) : short(-1)});
    }
    // Without a table the sheet still has its labels and widths, but no rows.
    if (table == nullptr)
        return sheet;

    // Held until the return, so the row count tested and the cells read belong to one state of the
    // table.
    DataTable::ScopedLock lock(*table);
    const int count = static_cast<int>(view.shownRows.size());
    // The view's row count includes the summary row when that is shown, and it is left out: 12
    // rows with a summary export 11. The clamp keeps the result between 0 and the number of shown
    // rows, so the indexing below stays in range.
    int exported = view.rowCount;
    if (exported > 0 && view.summaryShown)
        --exported;
    exported = std::clamp(exported, 0, count);
    sheet.rows.reserve(static_cast<std::size_t>(exported));
    for (int r = 0; r < exported; ++r)
    {
        // A descending view reads the list from its end: of 5 shown rows, display row 0 takes
        // entry 4 and row 1 takes entry 3.
        const int dataRow = view.shownRows[static_cast<std::size_t>(view.ascending ? r : count - 1 - r)];
        const DataRow* row =
            dataRow >= 0 && dataRow < table->GetRowCount() ? table->GetRow(dataRow) : nullptr;
        std::vector<XlsxValue>& cells = sheet.rows.emplace_back();
        cells.reserve(sources.size());
        for (const Source& source : sources)
            cells.push_back(CellFor(row, source.dataColumn, source.type, r));
    }
    return sheet;
}

// Returns how many rows the title took, which is also the row where the column labels go.
int WriteAccountTitle(const std::string& account, XlsxWorkbook::Sheet& sheet)
{
    if (account.empty())
        return 0;
    sheet.Set(0, 0, std::string(AccountTitleLabel));
    sheet.Set(0, 1, account);
    return 1;
}

void WriteGridExport(const GridExportSheet& content, XlsxWorkbook::Sheet& sheet)
{
    // A sheet written over in place kept the rows below a shorter export:
    // a file saved for one account carried another's.
    sheet.Clear();
    // With an account the title is in row 0, the labels in row 1 and the data from row 2; without
    // one, labels and data each start a row higher.
    const int header = WriteAccountTitle(content.account, sheet);
    for (std::size_t k = 0; k < content.labels.size(); ++k)
    {
        const int column = static_cast<int>(k);
        sheet.SetColumnWidth(column, content.widths[k]);
        sheet.Set(header, column, content.labels[k]);
    }
    for (std::size_t r = 0; r < content.rows.size(); ++r)
    {
        const std::vector<XlsxValue>& cells = content.rows[r];
        for (std::size_t k = 0; k < cells.size(); ++k)
            sheet.Set(header + 1 + static_cast<int>(r), static_cast<int>(k), cells[k]);
    }
}

XlsxWorkbook::Sheet& ReplaceGridSheet(XlsxWorkbook& workbook, const std::string& sheetName,
                                      const GridExportSheet& content)
{
    XlsxWorkbook::Sheet& sheet = GridExportTarget(workbook, sheetName);
    WriteGridExport(content, sheet);
    return sheet;
}

XlsxWorkbook::Sheet& GridExportTarget(XlsxWorkbook& workbook, const std::string& sheetName)
{
    // A sheet of that name is used again before anything is renamed or added. In a new workbook
    // the first page then takes over the initial Sheet1, so no blank sheet stays behind, and later
    // pages are added.
    if (XlsxWorkbook::Sheet* sheet = workbook.FindSheet(sheetName))
        return *sheet;
    if (XlsxWorkbook::Sheet* fresh = workbook.FindSheet("Sheet1"))
    {
        fresh->SetName(sheetName);
        return *fresh;
    }
    return workbook.AddSheet(sheetName);
}

bool ExportGridToWorkbook(const std::string& path, const std::string& sheetName,
                          const GridExportSheet& content, std::string& error)
{
    return ExportGridsToWorkbook(path, {{sheetName, content}}, error);
}

bool ExportGridsToWorkbook(const std::string& path, const std::vector<GridExportPage>& pages,
                           std::string& error)
{
    // All names are tested before the file is loaded or written, so a bad name on a later page
    // changes nothing on disk.
    for (const GridExportPage& page : pages)
        if (!XlsxWorkbook::IsValidSheetName(page.sheetName))
        {
            error = "the sheet name \"" + page.sheetName + "\" is not allowed";
            return false;
        }
    XlsxWorkbook workbook;
    std::error_code ec;
    const bool existing = std::filesystem::exists(path, ec);
    if (existing)
    {
        if (!workbook.Load(path, error))
        {
            error = "the file " + error;
            return false;
        }
    }
    else
        workbook.AddSheet("Sheet1");

    // Sheets never move in the workbook: the references stay valid.
    std::vector<XlsxWorkbook::Sheet*> sheets;
    for (const GridExportPage& page : pages)
        sheets.push_back(&ReplaceGridSheet(workbook, page.sheetName, page.content));
    // A new file has no other sheets to preserve, so the workbook is written whole.
    if (!existing)
        return workbook.Save(path, error);
    // A workbook the user keeps other sheets in gets only these written:
    // the others keep their formulas and formats, which are not read here.
    if (sheets.size() == 1)
        return workbook.SaveSheet(path, *sheets.front(), error);
    // Several sheets go into a copy that replaces the file once all are in,
    // so a failure on a later one leaves no half export behind.
    const std::filesystem::path copy = path + ".part";
    // Removal has an error code of its own, so a failed clean-up neither throws nor replaces the
    // error being reported.
    const auto drop = [&copy]
    {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    };
    // The copy starts from the file on disk, so it holds the sheets that are not exported;
    // overwriting lets it replace a .part file left from before.
    if (!std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec))
    {
        error = "the file could not be copied: " + ec.message();
        drop();
        return false;
    }
    // Each call writes one sheet into the same copy, so the sheets add up there while the user's
    // file stays as it was.
    for (XlsxWorkbook::Sheet* sheet : sheets)
        if (!workbook.SaveSheet(copy.string(), *sheet, error))
        {
            drop();
            return false;
        }
    // The copy lies beside the file, so this is a rename within one folder and the first step that
    // touches the user's file.
    std::filesystem::rename(copy, path, ec);
    if (ec)
    {
        error = "the file could not be replaced: " + ec.message();
        drop();
        return false;
    }
    return true;
}

std::filesystem::path ExportsFolder()
{
    // The folder follows the working directory at the time of the call.
    const std::filesystem::path folder = std::filesystem::current_path() / "Exports";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An empty path tells the caller that there is no folder to use.
    if (ec || !std::filesystem::is_directory(folder, ec))
        return {};
    return folder;
}

std::filesystem::path ExportPath(const std::string& name)
{
    const std::filesystem::path folder = ExportsFolder();
    // Without a folder the name still goes under a relative Exports, so the returned path is not
    // empty.
    return folder.empty() ? std::filesystem::path("Exports") / name : folder / name;
}
