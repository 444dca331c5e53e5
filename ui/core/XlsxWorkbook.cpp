/*
 * Reads a workbook's sheet names, cell values and column widths into memory, and writes them back
 * either as a whole new file or one sheet at a time into an existing one. Loading filters the zip
 * entries, follows the workbook part's sheet list through its relationships to the worksheet
 * parts, and fills a grid of rows per sheet. Both ways of saving check the sheet names first, let
 * libxlsxwriter build an archive through WriteArchive, and hand finished bytes to
 * ReplaceFileAtomically as the last step that can fail. A sheet's stored name ties it to its place
 * in the file, so it must change only when that file has changed.
 */
#include "ui/core/XlsxWorkbook.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <system_error>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <xlsxwriter.h>

#include "platform/AtomicFile.h"
#include "ui/core/XlsxArchive.h"
#include "ui/core/XlsxPackage.h"
#include "ui/core/XlsxXml.h"

namespace
{
using XlsxXml::Attribute;
using XlsxXml::AttributeText;
using XlsxXml::FirstChild;
using XlsxXml::Is;
using XlsxXml::TextOf;

// The format's limits (a sheet has 1,048,576 rows of 16,384 columns).
constexpr int MaxRows = 1048576;
// The last column, XFD, comes to exactly this number: 24 * 676 + 6 * 26 + 4 = 16384, which is
// index 16383 when counted from 0.
constexpr int MaxColumns = 16384;

// Get returns a reference, so a position outside the grid needs an object that outlives the call;
// one constant empty value serves them all.
const XlsxValue& NoValue()
{
    static const XlsxValue none;
    return none;
}

const std::vector<XlsxValue>& NoRow()
{
    static const std::vector<XlsxValue> none;
    return none;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // The casts matter: std::tolower is undefined for
                                                  // negative values, which a plain char holding a
                                                  // UTF-8 byte above 0x7F can be.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

namespace Name
{
// Matching is case-sensitive, so both spellings of the id are needed: a sheet element refers to
// its part with "r:id", while a Relationship element carries "Id".
const wxString C = "c", Col = "col", Cols = "cols", Is = "is", R = "r", Row = "row", SheetData = "sheetData",
               T = "t", V = "v", Si = "si", Sheet = "sheet", Sheets = "sheets", Relationship = "Relationship",
               Id = "id", IdUpper = "Id", Target = "Target", Name = "name", Min = "min", Max = "max",
               Width = "width";
const wxString None, Shared = "s", Inline = "inlineStr", Boolean = "b", Formula = "str", Error = "e",
                     Date = "d";
} // namespace Name

// A shared or inline string: its own <t>, or the <t> of every run; phonetic
// guides (<rPh>) are not part of the value.
std::string StringItem(const wxXmlNode* item)
{
    // Rich text is split into runs, so <r><t>Net </t></r><r><t>total</t></r> gives "Net total". A
    // null item gives an empty text.
    std::string text;
    for (const wxXmlNode* child = item ? item->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (Is(child, Name::T))
            text += TextOf(child);
        else if (Is(child, Name::R))
            text += TextOf(FirstChild(child, Name::T));
    }
    return text;
}

// "B12" -> row 11, column 1. False for anything else.
bool ParseCellReference(std::string_view ref, int& row, int& column)
{
    std::size_t i = 0;
    int col = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])))
    {
        // The letters are digits from 1 to 26 with no zero: "AA" is 1 * 26 + 1 = 27, which is
        // column index 26. Checking the limit after each letter also keeps a long run of letters
        // from overflowing the int.
        col = col * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        if (col > MaxColumns)
            return false;
        ++i;
    }
    int r = 0;
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
    // This refuses a reference without letters ("12"), without a number ("B"), with anything after
    // the number ("B12:C3") or with a row outside the sheet. The outputs are written only after
    // this test, so a refused reference leaves the caller's row and column as they were.
    if (i == 0 || ec != std::errc() || end != ref.data() + ref.size() || r < 1 || r > MaxRows)
        return false;
    row = r - 1;
    column = col - 1;
    return true;
}

// Uses std::from_chars because it ignores the locale: the file's decimal point is read the same
// where the user's system writes a comma. It doesn't skip leading white space itself, hence the
// loop. Text after the number is ignored, while an empty text or a number beyond the range of
// double gives false.
bool ParseNumber(const std::string& text, double& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && stop != begin;
}

// The parts that describe a workbook's cells.
bool IsWorkbookPart(const std::string& name)
{
    // Serves as the filter when an archive is read, so images and other binary entries under xl/
    // are not asked for.
    return name.rfind("xl/", 0) == 0 && (name.ends_with(".xml") || name.ends_with(".rels"));
}

// Fills `sheet` from one worksheet part: the column widths first, then the cells in document
// order. Row and cell positions are optional in the file, so nextRow and nextColumn carry the
// position that follows the last one seen.
void ReadSheetData(const wxXmlNode& root, const std::vector<std::string>& shared, XlsxWorkbook::Sheet& sheet)
{
    if (const wxXmlNode* cols = FirstChild(&root, Name::Cols))
    {
        for (const wxXmlNode* col = cols->GetChildren(); col; col = col->GetNext())
        {
            if (!Is(col, Name::Col))
                continue;
            long first = 0;
            long last = 0;
            double width = 0;
            // A column range that lacks a number or reaches outside the sheet is skipped whole.
            // The bound on `last` also limits how long the loop below can run.
            if (!AttributeText(*col, Name::Min).ToLong(&first) ||
                !AttributeText(*col, Name::Max).ToLong(&last) ||
                !ParseNumber(AttributeText(*col, Name::Width).utf8_string(), width) || first < 1 ||
                last > MaxColumns)
                continue;
            // The file counts columns from 1 and gives one width to a range: min 2 and max 4 set
            // the indices 1, 2 and 3.
            for (long c = first; c <= last; ++c)
                sheet.SetColumnWidth(static_cast<int>(c - 1), width);
        }
    }

    const wxXmlNode* data = FirstChild(&root, Name::SheetData);
    int nextRow = 0;
    for (const wxXmlNode* rowNode = data ? data->GetChildren() : nullptr; rowNode;
         rowNode = rowNode->GetNext())
    {
        if (!Is(rowNode, Name::Row))
            continue;
        long rowNumber = 0;
        int row = nextRow;
        // A row without a usable number takes the place after the row before it: after row 3
        // (index 2) it gets index 3.
        if (AttributeText(*rowNode, Name::R).ToLong(&rowNumber) && rowNumber >= 1 && rowNumber <= MaxRows)
            row = static_cast<int>(rowNumber - 1);
        nextRow = row + 1;
        int nextColumn = 0;
        for (const wxXmlNode* cell = rowNode->GetChildren(); cell; cell = cell->GetNext())
        {
            if (!Is(cell, Name::C))
                continue;
            // These are the defaults for a cell without a reference. A cell that has one is placed
            // by it alone, even when its row differs from that of the enclosing row element.
            int cellRow = row;
            int column = nextColumn;
            const wxString* ref = Attribute(*cell, Name::R);
            if (ref != nullptr && !ref->empty() && !ParseCellReference(ref->utf8_string(), cellRow, column))
                continue;
            // Advances only past an accepted cell: after "C5" a cell without a reference goes to
            // index 3, column D.
            nextColumn = column + 1;

            const wxString* typeText = Attribute(*cell, Name::T);
            const wxString& type = typeText ? *typeText : Name::None;
            const std::string v = TextOf(FirstChild(cell, Name::V));
            // Starts as std::monostate and stays so for a cell with a style but no content, a
            // number that can't be parsed or a shared index that is out of range.
            XlsxValue value;
            if (type == Name::Shared)
            {
                // For a shared text the cell holds only a 0-based index into `shared`; the whole
                // text must be a number, and one below the list's size.
                std::size_t index = 0;
                const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
                if (ec == std::errc() && end == v.data() + v.size() && index < shared.size())
                    value = shared[index];
            }
            else if (type == Name::Inline)
                value = StringItem(FirstChild(cell, Name::Is));
            else if (type == Name::Boolean)
                value = v == "1" || v == "true";
            else if (type == Name::Formula || type == Name::Error || type == Name::Date)
                value = v;
            else if (double number = 0; ParseNumber(v, number))
                value = number;
            // An empty value never enlarges the grid, as Set drops it there, but it does clear a
            // value that an earlier cell left at the same position.
            sheet.Set(cellRow, column, std::move(value));
        }
    }
}

// Two random draws in hexadecimal keep saves that run at the same time from sharing one scratch
// file.
std::string RandomSuffix()
{
    std::random_device device;
    std::ostringstream text;
    text << std::hex << device() << device();
    return text.str();
}

std::string ReadWholeFile(const std::filesystem::path& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that couldn't be opened has its fail bit set, so `ok` becomes false. An empty file
    // still counts as read, and WriteArchive tests for that separately.
    ok = in.good() || in.eof();
    return bytes;
}

// The writer adds the format's cell padding (5 pixels of a 7-pixel digit) to
// the width it is given; the width it is given here is the one to be stored.
double WriterWidth(double stored)
{
    constexpr double digit = 7.0;
    constexpr double padding = 5.0;
    if (stored <= 0)
        return 0;
    // Undoes the padding in two ranges that meet at 12/7, where both formulas give 1. A stored 10
    // becomes 10 - 5/7, about 9.29; a stored 1.2 lies below the limit and becomes 1.2 * 7 / 12 =
    // 0.7.
    if (stored >= (digit + padding) / digit)
        return stored - padding / digit;
    return stored * digit / (digit + padding);
}

// Counts characters of a UTF-8 text (continuation bytes are not characters).
std::size_t Utf8Length(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
} // namespace

// The name and the stored name stay, so a cleared and refilled sheet still replaces its stored
// self in SaveSheet.
void XlsxWorkbook::Sheet::Clear()
{
    m_Rows.clear();
    m_Widths.clear();
}

void XlsxWorkbook::Sheet::Set(int row, int column, XlsxValue value)
{
    if (row < 0 || column < 0)
        return;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    // Clearing a cell that doesn't exist must not create it, or the row count would grow for
    // nothing.
    if (std::holds_alternative<std::monostate>(value) && (r >= m_Rows.size() || c >= m_Rows[r].size()))
        return;
    // Rows grow on demand and each keeps its own length: setting row 5 of an empty sheet makes six
    // rows, the first five without cells. Growing can move the stored values, so references from
    // Get or GetRow don't outlast a Set.
    if (r >= m_Rows.size())
        m_Rows.resize(r + 1);
    std::vector<XlsxValue>& cells = m_Rows[r];
    if (c >= cells.size())
        cells.resize(c + 1);
    cells[c] = std::move(value);
}

const XlsxValue& XlsxWorkbook::Sheet::Get(int row, int column) const
{
    const std::vector<XlsxValue>& cells = GetRow(row);
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
        return NoValue();
    return cells[static_cast<std::size_t>(column)];
}

const std::vector<XlsxValue>& XlsxWorkbook::Sheet::GetRow(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_Rows.size())
        return NoRow();
    return m_Rows[static_cast<std::size_t>(row)];
}

void XlsxWorkbook::Sheet::SetColumnWidth(int column, double width)
{
    if (column >= 0)
        m_Widths[column] = std::clamp(width, 0.0, MaxColumnWidth);
}

bool XlsxWorkbook::Load(const std::string& path, std::string& error)
{
    m_Sheets.clear();
    // The zip and XML classes report through wx's log, which in the program
    // would pop up a second box beside the caller's own message.
    wxLogNull quiet;

    XlsxArchive entries;
    return entries.Read(path, IsWorkbookPart, error) && Read(entries, error);
}

// Appends to m_Sheets, so it expects a workbook without sheets: Load clears it first, and
// SaveSheet uses a fresh one to check its result.
bool XlsxWorkbook::Read(const XlsxArchive& entries, std::string& error)
{
    const std::string* workbookXml = entries.Find("xl/workbook.xml");
    const std::string* relsXml = entries.Find("xl/_rels/workbook.xml.rels");
    wxXmlDocument workbook;
    wxXmlDocument rels;
    if (!workbookXml || !relsXml || !XlsxXml::Parse(*workbookXml, workbook) ||
        !XlsxXml::Parse(*relsXml, rels))
    {
        error = "is not a workbook";
        return false;
    }

    // Maps relationship ids to targets, to be looked up by each sheet's id: a target
    // "worksheets/sheet1.xml" resolves to the entry "xl/worksheets/sheet1.xml".
    std::map<std::string, std::string> targets;
    for (const wxXmlNode* rel = rels.GetRoot()->GetChildren(); rel; rel = rel->GetNext())
    {
        if (Is(rel, Name::Relationship))
            targets[AttributeText(*rel, Name::IdUpper).utf8_string()] =
                AttributeText(*rel, Name::Target).utf8_string();
    }

    std::vector<std::string> shared;
    if (const std::string* sharedXml = entries.Find("xl/sharedStrings.xml"))
    {
        wxXmlDocument strings;
        if (!XlsxXml::Parse(*sharedXml, strings))
        {
            error = "is damaged";
            return false;
        }
        for (const wxXmlNode* item = strings.GetRoot()->GetChildren(); item; item = item->GetNext())
        {
            // An item without text is added too, because cells refer to these by position and a
            // gap would shift every later text.
            if (Is(item, Name::Si))
                shared.push_back(StringItem(item));
        }
    }

    const wxXmlNode* sheets = FirstChild(workbook.GetRoot(), Name::Sheets);
    for (const wxXmlNode* node = sheets ? sheets->GetChildren() : nullptr; node; node = node->GetNext())
    {
        if (!Is(node, Name::Sheet))
            continue;
        Sheet& sheet = AddSheet(AttributeText(*node, Name::Name).utf8_string());
        // Marks the sheet as coming from the file. One added by a caller keeps an empty stored
        // name, which is how SaveSheet tells replacing from appending.
        sheet.m_StoredName = sheet.GetName();
        const auto target = targets.find(AttributeText(*node, Name::Id).utf8_string());
        const std::string* sheetXml =
            target == targets.end() ? nullptr : entries.Find(XlsxXml::ResolveTarget(target->second));
        // A chart sheet or a sheet kept elsewhere has no cells of its own.
        if (sheetXml == nullptr)
            continue;
        wxXmlDocument document;
        if (!XlsxXml::Parse(*sheetXml, document))
        {
            // Drops the sheets read before the damaged one, so that a failed load leaves no
            // partial workbook.
            m_Sheets.clear();
            error = "is damaged";
            return false;
        }
        ReadSheetData(*document.GetRoot(), shared, sheet);
    }
    if (m_Sheets.empty())
    {
        error = "holds no sheet";
        return false;
    }
    return true;
}

bool XlsxWorkbook::CheckNames(std::string& error) const
{
    for (std::size_t i = 0; i < m_Sheets.size(); ++i)
    {
        if (!IsValidSheetName(m_Sheets[i].GetName()))
        {
            error = "the sheet name \"" + m_Sheets[i].GetName() + "\" is not allowed";
            return false;
        }
        // Each name is compared with the earlier ones only, which covers every pair once; "Data"
        // and "DATA" count as the same name.
        for (std::size_t j = 0; j < i; ++j)
        {
            if (EqualNoCase(m_Sheets[i].GetName(), m_Sheets[j].GetName()))
            {
                error = "two sheets are named \"" + m_Sheets[i].GetName() + "\"";
                return false;
            }
        }
    }
    return true;
}

bool XlsxWorkbook::Save(const std::string& path, std::string& error) const
{
    if (!CheckNames(error))
        return false;
    std::vector<const Sheet*> sheets;
    for (const Sheet& sheet : m_Sheets)
        sheets.push_back(&sheet);
    std::string bytes;
    if (!WriteArchive(sheets, false, bytes, error))
        return false;
    if (!ReplaceFileAtomically(std::filesystem::path(path), bytes))
    {
        error = "the file cannot be written";
        return false;
    }
    return true;
}

bool XlsxWorkbook::SaveSheet(const std::string& path, Sheet& sheet, std::string& error)
{
    if (!CheckNames(error))
        return false;
    // Compares addresses, not names: a copy of a sheet or a sheet of another workbook is refused,
    // since CheckNames has vouched only for this workbook's names.
    if (std::none_of(m_Sheets.begin(), m_Sheets.end(), [&](const Sheet& s) { return &s == &sheet; }))
    {
        error = "the sheet \"" + sheet.GetName() + "\" is not part of the workbook";
        return false;
    }
    wxLogNull quiet;
    XlsxPackage package;
    if (!package.Load(path, error))
    {
        // The reasons from Load are predicates such as "is damaged", so this makes a whole phrase
        // of them.
        error = "the file " + error;
        return false;
    }

    // The sheet is written alone as a workbook of its own, with inline texts
    // and no cell formats: its cells then lean on nothing of that workbook
    // (its shared strings, its styles), and the target's own parts stay as
    // they are. Unformatted cells take the target's default format.
    std::string bytes;
    if (!WriteArchive({&sheet}, true, bytes, error))
        return false;
    // The stream reads from `bytes` without copying it, so `bytes` must stay unchanged while the
    // stream is in use.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    XlsxArchive scratch;
    const std::string part = "xl/worksheets/sheet1.xml";
    std::string ignored;
    const std::string* xml = nullptr;
    if (scratch.Read(
            in, [&](const std::string& name) { return name == part; }, ignored))
        xml = scratch.Find(part);
    if (xml == nullptr)
    {
        error = "the sheet could not be built";
        return false;
    }
    // The writer marks its only sheet as the selected tab; in a workbook that
    // has a selected tab already two would be selected, which a spreadsheet
    // program opens as a group that edits both sheets at once.
    std::string sheetXml = *xml;
    const std::string selected = " tabSelected=\"1\"";
    if (const std::size_t at = sheetXml.find(selected); at != std::string::npos)
        sheetXml.erase(at, selected.size());
    std::string written;
    // The stored name picks the place: a sheet read as "Jan" and renamed "Feb" replaces "Jan",
    // while an empty stored name appends the sheet.
    if (!package.BuildWithSheet(sheet.GetName(), sheetXml, sheet.GetStoredName(), written, error))
        return false;
    // The package is changed in place, part by part, and a workbook another
    // program wrote can hold what no rule here foresaw: the result must
    // still read as a workbook with the sheet in it, or the old file stays.
    wxMemoryInputStream check(written.data(), written.size());
    XlsxArchive checkEntries;
    XlsxWorkbook reread;
    std::string checkError;
    if (!checkEntries.Read(check, IsWorkbookPart, checkError) || !reread.Read(checkEntries, checkError) ||
        reread.FindSheet(sheet.GetName()) == nullptr)
    {
        error = "the sheet cannot be written into this workbook without damaging it";
        return false;
    }
    if (!ReplaceFileAtomically(std::filesystem::path(path), written))
    {
        error = "the file cannot be written";
        return false;
    }
    // Set only after the file was replaced. The next SaveSheet then finds the sheet under its new
    // name, and a sheet just added is replaced rather than appended again.
    sheet.m_StoredName = sheet.GetName();
    return true;
}

bool XlsxWorkbook::WriteArchive(const std::vector<const Sheet*>& sheets, bool inlineTexts, std::string& bytes,
                                std::string& error)
{
    // The writer builds the whole archive in a private temporary file, read
    // back once it is complete.
    std::error_code ec;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path(ec) / ("tickora-xlsx-" + RandomSuffix() + ".xlsx");
    if (ec)
    {
        error = "no temporary folder";
        return false;
    }
    struct RemoveScratch
    {
        // Removes the scratch file on every return below. The guard is declared after `scratch`,
        // so it is destroyed first and its reference is still valid; the error_code overload keeps
        // the destructor from throwing.
        const std::filesystem::path& path;
        ~RemoveScratch()
        {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } removeScratch{scratch};

    // Its constant-memory mode is the one that writes texts inline; it needs
    // the cells row by row, which is how they are kept here.
    lxw_workbook_options options{};
    options.constant_memory = inlineTexts ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(scratch.c_str(), &options);
    if (book == nullptr)
    {
        error = "the workbook could not be started";
        return false;
    }
    // Holds the first error; the loops stop on it, but control still reaches workbook_close.
    lxw_error failure = LXW_NO_ERROR;
    for (const Sheet* sheet : sheets)
    {
        // Validated beforehand because workbook_add_worksheet reports a refusal only as a null
        // pointer, without the reason.
        failure = workbook_validate_sheet_name(book, sheet->GetName().c_str());
        lxw_worksheet* out =
            failure == LXW_NO_ERROR ? workbook_add_worksheet(book, sheet->GetName().c_str()) : nullptr;
        if (out == nullptr)
        {
            if (failure == LXW_NO_ERROR)
                failure = LXW_ERROR_MEMORY_MALLOC_FAILED;
            break;
        }
        for (const auto& [column, width] : sheet->GetColumnWidths())
        {
            const auto c = static_cast<lxw_col_t>(column);
            if (failure == LXW_NO_ERROR)
                failure = worksheet_set_column(out, c, c, WriterWidth(width), nullptr);
        }
        for (int r = 0; r < sheet->GetRowCount() && failure == LXW_NO_ERROR; ++r)
        {
            const std::vector<XlsxValue>& cells = sheet->GetRow(r);
            for (std::size_t c = 0; c < cells.size() && failure == LXW_NO_ERROR; ++c)
            {
                const auto row = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
                // A std::monostate matches none of the three branches, so nothing is written for
                // it.
                if (const auto* text = std::get_if<std::string>(&cells[c]))
                {
                    // An empty text is an empty cell in this format.
                    if (!text->empty())
                        failure = worksheet_write_string(out, row, col, text->c_str(), nullptr);
                }
                else if (const auto* number = std::get_if<double>(&cells[c]))
                {
                    // The format has no not-a-number nor infinity: such a cell stays empty.
                    if (std::isfinite(*number))
                        failure = worksheet_write_number(out, row, col, *number, nullptr);
                }
                else if (const auto* flag = std::get_if<bool>(&cells[c]))
                    failure = worksheet_write_boolean(out, row, col, *flag ? 1 : 0, nullptr);
            }
        }
        if (failure != LXW_NO_ERROR)
            break;
    }
    // Closing writes the file and frees the book, so it must run after a failure too, and before
    // the file is read back. An earlier error takes precedence over the one from closing.
    const lxw_error closed = workbook_close(book);
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR)
    {
        error = lxw_strerror(failure);
        return false;
    }

    bool read = false;
    bytes = ReadWholeFile(scratch, read);
    if (!read || bytes.empty())
    {
        error = "the workbook could not be built";
        return false;
    }
    return true;
}

XlsxWorkbook::Sheet* XlsxWorkbook::FindSheet(std::string_view name)
{
    for (Sheet& sheet : m_Sheets)
    {
        if (EqualNoCase(sheet.GetName(), name))
            return &sheet;
    }
    return nullptr;
}

const XlsxWorkbook::Sheet* XlsxWorkbook::FindSheet(std::string_view name) const
{
    for (const Sheet& sheet : m_Sheets)
    {
        if (EqualNoCase(sheet.GetName(), name))
            return &sheet;
    }
    return nullptr;
}

XlsxWorkbook::Sheet& XlsxWorkbook::AddSheet(std::string name)
{
    return m_Sheets.emplace_back(std::move(name));
}

bool XlsxWorkbook::IsValidSheetName(std::string_view name)
{
    const std::size_t length = Utf8Length(name);
    // The limit is in characters, not bytes: 31 letters of two bytes each are 62 bytes and still
    // pass.
    if (length == 0 || length > LXW_SHEETNAME_MAX)
        return false;
    if (name.find_first_of("[]:*?/\\") != std::string_view::npos)
        return false;
    // Calling front and back is valid only because the length test has already refused an empty
    // name.
    return name.front() != '\'' && name.back() != '\'';
}
