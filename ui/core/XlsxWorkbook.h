#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class XlsxArchive;

/// One cell of a sheet: none, text, number or boolean. Dates are texts and
/// integers numbers, as the spreadsheet format keeps them.
using XlsxValue = std::variant<std::monostate, std::string, double, bool>;

/// The values of a spreadsheet workbook (XLSX), read from a file; written
/// whole as a new file, or one sheet at a time into the file it was read from.
///
/// Reading keeps each sheet's name, cell values (shared and inline texts,
/// numbers, booleans; a formula keeps its last computed value) and column
/// widths; styles, formulas, charts and everything else are not read. So
/// `Save` writes only values, and a workbook read elsewhere is changed with
/// `SaveSheet`, which leaves everything but the one sheet as it was. Both
/// write a temporary file beside the target and rename it over the target,
/// so a failed save leaves the old file exactly as it was.
///
/// Rows and columns are 0-based here (cell A1 is row 0, column 0). No lock:
/// one owner at a time. Errors are reported as a text in `error`; nothing throws.
class XlsxWorkbook
{
public:
    /// The values and column widths of one sheet.
    class Sheet
    {
    public:
        explicit Sheet(std::string name) : m_Name(std::move(name)) {}

        const std::string& GetName() const { return m_Name; }
        void SetName(std::string name) { m_Name = std::move(name); }
        /// The name the sheet has in the file it was read from; empty for a
        /// sheet added since.
        const std::string& GetStoredName() const { return m_StoredName; }

        /// Writes a cell; a std::monostate clears it. Negative positions are ignored.
        void Set(int row, int column, XlsxValue value);
        /// The cell's value; std::monostate where nothing was written.
        const XlsxValue& Get(int row, int column) const;
        /// Forgets every cell and column width, as a new sheet of that name.
        void Clear();
        /// Rows that may hold a cell (one past the last row written).
        int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
        /// The cells of one row, by column (shorter rows end early).
        const std::vector<XlsxValue>& GetRow(int row) const;

        /// A column's width as the file stores it (the format's character
        /// units, cell padding included), clamped to 0..MaxColumnWidth.
        void SetColumnWidth(int column, double width);
        /// Widths set or read, by column.
        const std::map<int, double>& GetColumnWidths() const { return m_Widths; }

    private:
        friend class XlsxWorkbook;

        std::string m_Name;
        std::string m_StoredName;
        std::vector<std::vector<XlsxValue>> m_Rows;
        std::map<int, double> m_Widths;
    };

    /// The widest column the format stores, in character units.
    static constexpr double MaxColumnWidth = 255.0;

    /// Reads a workbook file. False, with the reason and the workbook left
    /// empty, when the file cannot be read or is not a workbook.
    bool Load(const std::string& path, std::string& error);
    /// Writes every sheet, in order, to `path` through a temporary file
    /// renamed over it. False, with the reason and `path` untouched, when a
    /// sheet name is refused or the file cannot be written.
    bool Save(const std::string& path, std::string& error) const;
    /// Writes one of this workbook's sheets into the workbook file at `path`
    /// (the file it was read from) and leaves every other part of that file
    /// as it was stored, byte for byte: the other sheets with their formulas
    /// and formats, the styles, the shared texts. A sheet that was read
    /// replaces its stored self in its place, under its current name; an
    /// added one comes after the last sheet. The sheet's own cells are
    /// written as values without formats. False, with the reason and `path`
    /// untouched, when a name is refused, the file is no workbook, the
    /// stored sheet is no worksheet, the written package would not read
    /// back as a workbook holding the sheet, or the file cannot be written.
    /// Once written, the sheet is stored under its current name.
    bool SaveSheet(const std::string& path, Sheet& sheet, std::string& error);

    /// The sheets in workbook order.
    const std::deque<Sheet>& GetSheets() const { return m_Sheets; }
    /// The sheet of that name (names compare without regard to letter case,
    /// as the format does); nullptr when there is none.
    Sheet* FindSheet(std::string_view name);
    const Sheet* FindSheet(std::string_view name) const;
    /// Appends an empty sheet and returns it (sheets never move, so earlier
    /// references stay valid); the name is checked on Save.
    Sheet& AddSheet(std::string name);

    /// Whether the format accepts a sheet name: 1 to 31 characters, none of
    /// []:*?/\ and no apostrophe at either end.
    static bool IsValidSheetName(std::string_view name);

private:
    /// Load's reading of the archive's entries.
    bool Read(const XlsxArchive& entries, std::string& error);
    bool CheckNames(std::string& error) const;
    /// Writes `sheets` as a new workbook's archive into `bytes`; with
    /// `inlineTexts` texts are kept in their cells, not in shared strings.
    static bool WriteArchive(const std::vector<const Sheet*>& sheets, bool inlineTexts, std::string& bytes,
                             std::string& error);

    std::deque<Sheet> m_Sheets;
};
