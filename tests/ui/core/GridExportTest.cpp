/*
 * Checks how a grid's contents become a worksheet and how that sheet enters an xlsx file. The
 * first group of tests hands BuildGridExport a three-row table and a view (columns, row order, row
 * count) and compares the cells that come back. The second group writes such sheets into workbooks
 * and reads them again in two ways: as cells through XlsxWorkbook, and as raw archive entries,
 * which show what stayed byte for byte. Its failure cases take the file's bytes before the attempt
 * and expect the same bytes after it.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <wx/datetime.h>
#include <xlsxwriter.h>

#include "tables/DataTable.h"
#include "tests/support/TempWorkDir.h"
#include "tests/ui/core/XlsxTestFiles.h"
#include "ui/core/GridExport.h"
#include "ui/core/XlsxWorkbook.h"

namespace
{
// A table with a column of every type the export writes differently.
namespace Col
{
// These are positions, so they must follow the order of the AddColumn calls in MakeTable;
// otherwise AddRow would set a value on a column of another type.
constexpr int Code = 0;   // text, the key
constexpr int Halted = 1; // bool
constexpr int Board = 2;  // char
constexpr int Lots = 3;   // int64
constexpr int Last = 4;   // float
constexpr int When = 5;   // date-time
constexpr int Day = 6;    // date
constexpr int At = 7;     // time
constexpr int Freq = 8;   // int
} // namespace Col

// Adds the columns in the order of the Col constants; a new one needs its constant there and its
// setter in AddRow.
std::shared_ptr<DataTable> MakeTable()
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Text, "CODE", "Code", false, 60);
    table->AddColumn(ColumnType::Bool, "HALTED", "Halted", false, 40);
    table->AddColumn(ColumnType::Char, "BOARD", "Board", false, 30);
    table->AddColumn(ColumnType::Int64, "LOTS", "Lots", false, 80);
    table->AddColumn(ColumnType::Float, "LAST", "Last", false, 60);
    table->AddColumn(ColumnType::DateTime, "WHEN", "When", false, 120);
    table->AddColumn(ColumnType::Date, "DAY", "Day", false, 80);
    table->AddColumn(ColumnType::Time, "AT", "At", false, 80);
    table->AddColumn(ColumnType::Int, "FREQ", "Freq", false, 50);
    table->SetKeyColumn(Col::Code);
    return table;
}

// Appends one row. The same moment goes into the three date columns, so any difference between
// their exported texts comes from the column type alone.
void AddRow(DataTable& table, const std::string& code, bool halted, char board, std::int64_t lots, float last,
            const wxDateTime& when, int freq)
{
    // Held from BeginRow to CommitRow and released on return, so the row is filled and committed
    // under one lock.
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(Col::Code, code);
    row->SetBool(Col::Halted, halted);
    row->SetChar(Col::Board, board);
    row->SetInt64(Col::Lots, lots);
    row->SetFloat(Col::Last, last);
    row->SetDateTime(Col::When, when);
    row->SetDateTime(Col::Day, when);
    row->SetDateTime(Col::At, when);
    row->SetInt(Col::Freq, freq);
    table.CommitRow();
}

// Limits the size of files this process writes while it lives; a write past
// the limit fails (the signal it would raise is ignored meanwhile).
class ScopedFileSizeLimit
{
public:
    // Remembers the old limit and handler, then ignores the signal before lowering the limit:
    // SIGXFSZ ends the process by default, whereas ignored it lets the write fail with an error
    // the export can report.
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Previous);
        m_PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Previous;
        // Only the soft limit goes down. Lowering the hard one could not be undone by an ordinary
        // user, and the destructor must be able to raise it again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The reverse order of the constructor: the limit rises first, so there is no moment with a
    // low limit and the deadly default signal action.
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Previous);
        std::signal(SIGXFSZ, m_PreviousHandler);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another limit's life.
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_Previous{};
    void (*m_PreviousHandler)(int) = nullptr;
};

// A workbook as a user keeps one: a sheet of formulas over formatted numbers
// (bold and filled labels, a date with its number format, merged cells,
// shared texts), the new-workbook sheet "Sheet1", and notes with a formula
// over the first sheet.
void WriteKeptWorkbook(const std::string& path)
{
    // The library keeps the workbook in memory and owns the formats and sheets made from it, so
    // none of them is freed here.
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_format* label = workbook_add_format(book);
    format_set_bold(label);
    format_set_bg_color(label, LXW_COLOR_YELLOW);
    lxw_format* money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00");
    lxw_format* day = workbook_add_format(book);
    format_set_num_format(day, "yyyy-mm-dd");

    lxw_worksheet* prices = workbook_add_worksheet(book, "Prices");
    worksheet_write_string(prices, 0, 0, "Code", label);
    worksheet_write_string(prices, 0, 1, "Close", label);
    worksheet_write_string(prices, 0, 2, "Twice", label);
    worksheet_write_string(prices, 1, 0, "BBCA", nullptr);
    worksheet_write_number(prices, 1, 1, 9875.5, money);
    // The library doesn't calculate, so the result is stored beside the formula by hand: 9875.5 *
    // 2 = 19751. A reader that takes stored values sees this number.
    worksheet_write_formula_num(prices, 1, 2, "=B2*2", money, 19751);
    lxw_datetime when = {2026, 12, 16, 0, 0, 0};
    worksheet_write_datetime(prices, 2, 0, &when, day);
    worksheet_merge_range(prices, 3, 0, 3, 2, "Merged", label);

    // Second in the book, so its part is xl/worksheets/sheet2.xml, the entry the cases below
    // expect to change when an export takes its place.
    lxw_worksheet* first = workbook_add_worksheet(book, "Sheet1");
    worksheet_write_string(first, 0, 0, "Code", nullptr);
    worksheet_write_number(first, 6, 4, 1.0, nullptr);

    lxw_worksheet* notes = workbook_add_worksheet(book, "Notes");
    // Refers to another sheet by name, so the first sheet has to keep its name and its cell C2 for
    // the formula to hold.
    worksheet_write_formula_num(notes, 0, 0, "=Prices!C2", nullptr, 19751);
    // The same text as in Prices: both cells point to one entry of the shared texts, which
    // therefore must keep its position.
    worksheet_write_string(notes, 1, 0, "BBCA", nullptr);
    // The file is written only here, and the book with its formats and sheets is freed; none of
    // the pointers may be used afterwards.
    workbook_close(book);
}

// Compares without regard to case, as the export matches sheet names: "notes" is the kept "Notes".
// Given both ends, std::equal returns false for names of different length.
bool SameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Single-digit hour, minute and second, so the texts prove their leading zeros: 09:05:07.
const wxDateTime Morning(16, wxDateTime::Dec, 2026, 9, 5, 7);
// Twelve o'clock must stay 12; an hour counted from 0 to 11 would read 00.
const wxDateTime Noon(17, wxDateTime::Dec, 2026, 12, 0, 59);

class GridExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Table = MakeTable();
        // Five thousand million doesn't fit in 32 bits, so a narrowing on the way to the cell
        // would show.
        AddRow(*m_Table, "BBCA", false, 'R', 5000000000LL, 9875.5f, Morning, 10); // data row 0
        AddRow(*m_Table, "TLKM", true, 'N', 12, 3950.0f, Noon, 30);               // data row 1
        AddRow(*m_Table, "ASII", false, 'T', 0, 5125.0f, wxDateTime(), 20);       // data row 2, no date
        // Ascending by code: ASII, BBCA, TLKM.
        m_View.shownRows = {2, 0, 1};
        // Counts the rows the grid displays, which includes the summary bar's row while that is
        // shown; the tests that vary it rely on this.
        m_View.rowCount = 3;
    }

    // Describes a displayed column. A data column of -1 stands for the row number, which has no
    // column in the table.
    static GridExportColumn Column(const char* label, int dataColumn, int width = 50, bool visible = true)
    {
        return GridExportColumn{label, width, dataColumn, visible};
    }

    std::shared_ptr<DataTable> m_Table;
    // Maps display positions to data rows; tests change a copy or their own fixture's view, never
    // the table's order.
    GridExportView m_View;
};

TEST_F(GridExportTest, VisibleColumnsSideBySideInDisplayOrderWithTheirWidths)
{
    // The user moved Last before Code and hid Freq.
    m_View.columns = {Column("No.", -1, 30), Column("Last", Col::Last, 61), Column("Code", Col::Code, 62),
                      Column("Freq", Col::Freq, 63, false), Column("Lots", Col::Lots, 400)};
    // The hidden Freq leaves neither a label nor a width behind. Lots keeps its 400 here, since
    // the clamp to the format's widest happens only when the file is written.
    const GridExportSheet sheet = BuildGridExport(m_Table.get(), m_View);
    EXPECT_EQ(sheet.labels, (std::vector<std::string>{"No.", "Last", "Code", "Lots"}));
    EXPECT_EQ(sheet.widths, (std::vector<double>{30, 61, 62, 400}));
    ASSERT_EQ(sheet.rows.size(), 3u);
    // Integers arrive as doubles, the one number type of a cell. The first sheet row is data row
    // 2, because shownRows starts with it.
    EXPECT_EQ(sheet.rows[0], (std::vector<XlsxValue>{1.0, 5125.0, std::string("ASII"), 0.0}));
    EXPECT_EQ(sheet.rows[1], (std::vector<XlsxValue>{2.0, 9875.5, std::string("BBCA"), 5000000000.0}));
}

TEST_F(GridExportTest, CellsByType)
{
    m_View.columns = {Column("Halted", Col::Halted), Column("Board", Col::Board), Column("When", Col::When),
                      Column("Day", Col::Day),       Column("At", Col::At),       Column("Freq", Col::Freq)};
    const GridExportSheet sheet = BuildGridExport(m_Table.get(), m_View);
    ASSERT_EQ(sheet.rows.size(), 3u);
    // A char goes out as its character code, so 'R' becomes the number 82 and not a text.
    EXPECT_EQ(sheet.rows[1],
              (std::vector<XlsxValue>{false, double('R'), std::string("2026-12-16 09:05:07"),
                                      std::string("2026-12-16"), std::string("09:05:07"), 10.0}));
    EXPECT_EQ(sheet.rows[2],
              (std::vector<XlsxValue>{true, double('N'), std::string("2026-12-17 12:00:59"),
                                      std::string("2026-12-17"), std::string("12:00:59"), 30.0}));
    // A row without a date writes empty texts rather than a made-up date.
    EXPECT_EQ(sheet.rows[0][2], XlsxValue(std::string()));
}

// Widening alone would turn 1382.15f into 1382.1500244140625. The export has to find the shortest
// decimal that names the float and write that as a double.
TEST_F(GridExportTest, FloatsAreWrittenAsTheirShortestDecimal)
{
    struct Case
    {
        float value;
        double written;
    };
    const Case cases[] = {
        {1382.15f, 1382.15}, {0.1f, 0.1}, {-24.35f, -24.35}, {9875.5f, 9875.5}, {3e-7f, 3e-7}};
    m_View.columns = {Column("Last", Col::Last)};
    // One row only, data row 0, whose value each case overwrites.
    m_View.shownRows = {0};
    m_View.rowCount = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        {
            // The inner block releases the lock once the value is set, before the export reads the
            // table.
            DataTable::ScopedLock lock(*m_Table);
            m_Table->GetRow(0)->SetFloat(Col::Last, c.value);
        }
        const GridExportSheet sheet = BuildGridExport(m_Table.get(), m_View);
        ASSERT_EQ(sheet.rows.size(), 1u);
        EXPECT_EQ(sheet.rows[0][0], XlsxValue(c.written));
    }
}

// The row order stays 2, 0, 1 and only the direction flips, so the export walks it from the end:
// position 2 is data row 1, TLKM. The numbers still run 1, 2, 3 down the sheet.
TEST_F(GridExportTest, DescendingSortNumbersRowsDownTheSheet)
{
    // The table has nine columns, so 99 lies outside them and has no type to look up.
    m_View.columns = {Column("No.", -1), Column("Code", Col::Code), Column("Odd", 99)};
    m_View.ascending = false;
    const GridExportSheet sheet = BuildGridExport(m_Table.get(), m_View);
    ASSERT_EQ(sheet.rows.size(), 3u);
    const char* codes[] = {"TLKM", "BBCA", "ASII"};
    for (std::size_t r = 0; r < 3; ++r)
    {
        SCOPED_TRACE(r);
        // The row number and a column of no known type both count 1, 2, 3.
        EXPECT_EQ(sheet.rows[r],
                  (std::vector<XlsxValue>{double(r + 1), std::string(codes[r]), double(r + 1)}));
    }
}

TEST_F(GridExportTest, SummaryBarRowIsLeftOut)
{
    m_View.columns = {Column("Code", Col::Code)};
    struct Case
    {
        int rowCount;
        bool summaryShown;
        std::size_t exported;
    };
    // The bar's row is taken off the count: 4 shown rows with a bar leave 3, and 3 leave 2. With
    // no rows at all the result is 0, not -1.
    const Case cases[] = {{4, true, 3}, {3, false, 3}, {3, true, 2}, {0, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rowCount);
        m_View.rowCount = c.rowCount;
        m_View.summaryShown = c.summaryShown;
        EXPECT_EQ(BuildGridExport(m_Table.get(), m_View).rows.size(), c.exported);
    }
}

// The view still claims three rows, but with a null table the export must not try to read them.
TEST_F(GridExportTest, WithoutTableOnlyTheHeader)
{
    m_View.columns = {Column("Code", Col::Code)};
    const GridExportSheet sheet = BuildGridExport(nullptr, m_View);
    EXPECT_EQ(sheet.labels, (std::vector<std::string>{"Code"}));
    EXPECT_TRUE(sheet.rows.empty());
}

// Adds the file side to the table and view above: Content makes a sheet of a chosen size, Read
// loads what was written.
class GridExportFileTest : public GridExportTest
{
protected:
    // Takes the first rows of the view, from 0 to 3: one row is ASII, two add BBCA, three add
    // TLKM, the only halted one. Code is 300 wide on purpose, beyond the 255 a file's column may
    // have.
    GridExportSheet Content(std::size_t rows) const
    {
        GridExportView view = m_View;
        view.columns = {Column("No.", -1, 30), Column("Code", Col::Code, 300), Column("Halted", Col::Halted)};
        view.rowCount = static_cast<int>(rows);
        // Growing the vector past three would fill it with zeros, which are valid data rows and
        // would repeat BBCA.
        view.shownRows.resize(rows > 3 ? 3 : rows);
        return BuildGridExport(m_Table.get(), view);
    }

    // Uses EXPECT because gtest's ASSERT can't be used in a function that returns a value; after a
    // failed load the test carries on with whatever the workbook holds.
    XlsxWorkbook Read(const std::string& path) const
    {
        XlsxWorkbook workbook;
        std::string error;
        EXPECT_TRUE(workbook.Load(path, error)) << error;
        return workbook;
    }

    TempWorkDir m_Dir;
};

TEST_F(GridExportFileTest, NewWorkbookHoldsOnlyTheExportedSheet)
{
    std::string error;
    ASSERT_TRUE(ExportGridToWorkbook("q.xlsx", "Stock Quote", Content(3), error)) << error;
    const XlsxWorkbook book = Read("q.xlsx");
    ASSERT_EQ(book.GetSheets().size(), 1u);
    const XlsxWorkbook::Sheet& sheet = book.GetSheets()[0];
    EXPECT_EQ(sheet.GetName(), "Stock Quote");
    EXPECT_EQ(sheet.Get(0, 1), XlsxValue(std::string("Code")));
    // Rows and columns count from 0 and the header is row 0, so the third data row is 3 here and 4
    // in the XML below.
    EXPECT_EQ(sheet.Get(3, 1), XlsxValue(std::string("TLKM")));
    EXPECT_EQ(sheet.Get(3, 0), XlsxValue(3.0));
    // The width is the pixel count unchanged, clamped to the format's widest.
    EXPECT_EQ(sheet.GetColumnWidths().at(0), 30.0);
    EXPECT_EQ(sheet.GetColumnWidths().at(1), 255.0);

    // In the sheet's own XML a boolean is typed as one and a number is no string.
    const std::string xml = ReadArchiveEntry("q.xlsx", "xl/worksheets/sheet1.xml");
    // Looks at the raw text because a reader could convert types and hide a wrong one. Row 4 is
    // TLKM: a true boolean in C, a plain number in A, and in B an index into the shared texts.
    EXPECT_NE(xml.find(R"(<c r="C4" t="b"><v>1</v></c>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<c r="A4"><v>3</v></c>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<c r="B4" t="s">)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<col min="1" max="1" width="30" )"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<col min="2" max="2" width="255" )"), std::string::npos) << xml;
}

TEST_F(GridExportFileTest, ExportIntoAKeptWorkbookLeavesItsOtherSheetsAsStored)
{
    struct Case
    {
        const char* label;
        // Written one after the other into the same file, so a later one meets the result of the
        // earlier.
        std::vector<std::string> exports;
        std::vector<std::string> sheets; // in workbook order afterwards
        std::set<std::string> changed;   // the entries that may differ from the stored ones
    };
    // In the third case the first export uses up Sheet1, so the second needs a new part, which
    // also changes the relationships and the content types. The shared texts are in none of the
    // lists, so a text new to the workbook, such as TLKM, has to be stored in the sheet's own
    // part.
    const Case cases[] = {
        {"a new name takes the place of Sheet1",
         {"Stock Quote"},
         {"Prices", "Stock Quote", "Notes"},
         {"xl/workbook.xml", "docProps/app.xml", "xl/worksheets/sheet2.xml"}},
        {"a sheet of that name is written where it stands",
         {"notes"},
         {"Prices", "Sheet1", "Notes"},
         {"xl/worksheets/sheet3.xml"}},
        {"a further sheet comes after the last",
         {"Stock Quote", "Index Quote"},
         {"Prices", "Stock Quote", "Notes", "Index Quote"},
         {"xl/workbook.xml", "docProps/app.xml", "xl/worksheets/sheet2.xml", "xl/_rels/workbook.xml.rels",
          "[Content_Types].xml"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each case starts from a newly written file; the cells and the raw entries are both taken
        // before the first export touches it.
        WriteKeptWorkbook("kept.xlsx");
        const XlsxWorkbook before = Read("kept.xlsx");
        const std::map<std::string, std::string> stored = ReadArchiveEntries("kept.xlsx");
        std::string error;
        for (const std::string& sheet : c.exports)
        {
            ASSERT_TRUE(ExportGridToWorkbook("kept.xlsx", sheet, Content(3), error)) << error;
        }

        const XlsxWorkbook after = Read("kept.xlsx");
        std::vector<std::string> names;
        for (const XlsxWorkbook::Sheet& sheet : after.GetSheets())
            names.push_back(sheet.GetName());
        EXPECT_EQ(names, c.sheets);

        // Read again the way the program reads, the kept sheets hold what they held.
        for (const XlsxWorkbook::Sheet& kept : before.GetSheets())
        {
            // Sheet1 is left out of this comparison in every case, as it may have given up its
            // place. Where it stays, the comparison of stored bytes below covers it.
            const bool exported =
                std::any_of(c.exports.begin(), c.exports.end(),
                            [&](const std::string& e) { return SameName(e, kept.GetName()); }) ||
                kept.GetName() == "Sheet1";
            const XlsxWorkbook::Sheet* again = after.FindSheet(kept.GetName());
            // Comes before the null check, because a replaced Sheet1 is rightly not found.
            if (exported)
                continue;
            ASSERT_NE(again, nullptr) << kept.GetName();
            ASSERT_EQ(again->GetRowCount(), kept.GetRowCount()) << kept.GetName();
            for (int r = 0; r < kept.GetRowCount(); ++r)
                EXPECT_EQ(again->GetRow(r), kept.GetRow(r)) << kept.GetName() << " row " << r + 1;
        }
        for (const std::string& sheet : c.exports)
        {
            const XlsxWorkbook::Sheet* written = after.FindSheet(sheet);
            ASSERT_NE(written, nullptr) << sheet;
            // Every export here writes the same three rows, so the header, the last code and its
            // boolean stand at the same cells in each sheet.
            EXPECT_EQ(written->Get(0, 1), XlsxValue(std::string("Code"))) << sheet;
            EXPECT_EQ(written->Get(3, 1), XlsxValue(std::string("TLKM"))) << sheet;
            EXPECT_EQ(written->Get(3, 2), XlsxValue(true)) << sheet;
        }

        // Formulas, formats, merged cells and shared texts are in parts the
        // export never writes: each keeps its stored bytes.
        const std::map<std::string, std::string> now = ReadArchiveEntries("kept.xlsx");
        for (const auto& [name, bytes] : stored)
        {
            if (c.changed.count(name) == 0)
            {
                // Stops before at(), which would throw on a missing entry and hide its name.
                ASSERT_EQ(now.count(name), 1u) << name;
                EXPECT_EQ(now.at(name), bytes) << name;
            }
        }
        // Exactly one sheet may be marked as selected. With two, a spreadsheet program opens them
        // as a group and an edit in one goes into both.
        int selected = 0;
        for (const auto& [name, bytes] : now)
        {
            if (name.starts_with("xl/worksheets/") && bytes.find(R"(tabSelected="1")") != std::string::npos)
                ++selected;
            // The written cells use no format of the workbook's styles.
            if (stored.count(name) == 0 || c.changed.count(name) != 0)
            {
                // The blank before s matters: without it the search would also hit xmlns=, which
                // ends in the same letters.
                EXPECT_EQ(bytes.find(" s=\""), std::string::npos) << name;
            }
        }
        EXPECT_EQ(selected, 1);
        // This part repeats the sheet names and their number, so it has to be brought in line
        // whenever the list of sheets changes.
        const std::string& titles = now.at("docProps/app.xml");
        for (const std::string& sheet : c.sheets)
            EXPECT_NE(titles.find("<vt:lpstr>" + sheet + "</vt:lpstr>"), std::string::npos) << titles;
        EXPECT_NE(titles.find("<vt:i4>" + std::to_string(c.sheets.size()) + "</vt:i4>"), std::string::npos)
            << titles;
    }
}

TEST_F(GridExportFileTest, ASecondExportReplacesItsSheetWholeAndNamesItsAccount)
{
    std::string error;
    GridExportSheet first = Content(3);
    first.account = "0011D0001";
    ASSERT_TRUE(ExportGridToWorkbook("q.xlsx", "Acc", first, error)) << error;
    ASSERT_TRUE(ExportGridToWorkbook("q.xlsx", "Dist", Content(2), error)) << error;
    GridExportSheet second = Content(1);
    second.account = "0011S0002";
    second.widths = {40};
    second.labels = {"No."};
    // The rows are cut to one value each to match the single label and width.
    for (std::vector<XlsxValue>& row : second.rows)
        row.resize(1);
    // Lower case on purpose: it must find "Acc" and replace it, not add a third sheet, and the
    // stored spelling stays.
    ASSERT_TRUE(ExportGridToWorkbook("q.xlsx", "acc", second, error)) << error;

    const XlsxWorkbook book = Read("q.xlsx");
    ASSERT_EQ(book.GetSheets().size(), 2u);
    const XlsxWorkbook::Sheet* acc = book.FindSheet("Acc");
    const XlsxWorkbook::Sheet* dist = book.FindSheet("Dist");
    ASSERT_TRUE(acc && dist);
    EXPECT_EQ(acc->GetName(), "Acc");
    // The title row, the header and the one row: nothing of the longer,
    // wider export of the other account.
    ASSERT_EQ(acc->GetRowCount(), 3);
    EXPECT_EQ(acc->GetRow(0),
              (std::vector<XlsxValue>{std::string(AccountTitleLabel), std::string("0011S0002")}));
    EXPECT_EQ(acc->GetRow(1), std::vector<XlsxValue>{std::string("No.")});
    EXPECT_EQ(acc->GetRow(2), std::vector<XlsxValue>{1.0});
    // The first export had three widths; one left shows that the old column settings went with the
    // old cells.
    EXPECT_EQ(acc->GetColumnWidths().size(), 1u);
    // The other sheet, of no account, as it was written.
    EXPECT_EQ(dist->GetRowCount(), 3);
    // Without an account there is no title row, so the header is row 0 and the two data rows
    // follow: three in all.
    EXPECT_EQ(dist->Get(0, 1), XlsxValue(std::string("Code")));
    EXPECT_EQ(dist->Get(2, 0), XlsxValue(2.0));
}

TEST_F(GridExportFileTest, FailedExportLeavesTheFileAsItWas)
{
    // Starts like a zip archive, so a check of the first bytes alone would accept it. The blank
    // after \x04 also ends the escape; a hex digit there would become part of it.
    WriteFileBytes("damaged.xlsx", "PK\x03\x04 not really a workbook");
    std::string error;
    EXPECT_FALSE(ExportGridToWorkbook("damaged.xlsx", "Quote", Content(3), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes("damaged.xlsx"), "PK\x03\x04 not really a workbook");

    ASSERT_TRUE(ExportGridToWorkbook("good.xlsx", "Quote", Content(3), error)) << error;
    const std::string before = ReadFileBytes("good.xlsx");
    // A slash, brackets, an empty name and one of 34 characters, where a sheet name may have 31 at
    // most.
    for (const char* refused : {"a/b", "[x]", "", "1234567890123456789012345678901234"})
    {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(ExportGridToWorkbook("good.xlsx", refused, Content(1), error));
        EXPECT_EQ(ReadFileBytes("good.xlsx"), before);
    }

    // A folder that cannot be written (root may write anywhere: nothing to prove then).
    std::filesystem::create_directory("locked");
    // Written while the folder is still open, so that the attempt below has an existing file to
    // spoil.
    ASSERT_TRUE(ExportGridToWorkbook("locked/q.xlsx", "Quote", Content(3), error)) << error;
    const std::string locked = ReadFileBytes("locked/q.xlsx");
    // Reading stays possible for the comparison, but no file can be created or renamed in the
    // folder. The file's own permissions don't change, so the refusal comes from the folder.
    std::filesystem::permissions("locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (!IsWritableDespitePermissions("locked"))
    {
        EXPECT_FALSE(ExportGridToWorkbook("locked/q.xlsx", "Quote", Content(1), error));
        EXPECT_EQ(ReadFileBytes("locked/q.xlsx"), locked);
    }
    // Given back before the next block, so that there only the size limit can make the write fail.
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);

    // Writes that fail half-way (a full disk; also what the locked folder is
    // for a test that runs as root) leave the file as it was too.
    {
        // Too small for the whole workbook, and binding for root as well. The block ends the limit
        // before the file is read and compared.
        ScopedFileSizeLimit limit(2048);
        EXPECT_FALSE(ExportGridToWorkbook("locked/q.xlsx", "Quote", Content(1), error));
    }
    EXPECT_EQ(ReadFileBytes("locked/q.xlsx"), locked);
}

TEST_F(GridExportFileTest, SeveralSheetsAreWrittenAsOneExportAllOrNone)
{
    WriteKeptWorkbook("kept.xlsx");
    const std::map<std::string, std::string> stored = ReadArchiveEntries("kept.xlsx");
    std::string error;
    // Both sheets go in with one write: Acc takes the place of Sheet1, and Dist, finding none
    // left, comes after Notes.
    ASSERT_TRUE(ExportGridsToWorkbook("kept.xlsx", {{"Acc", Content(3)}, {"Dist", Content(2)}}, error))
        << error;
    const XlsxWorkbook book = Read("kept.xlsx");
    std::vector<std::string> names;
    for (const XlsxWorkbook::Sheet& sheet : book.GetSheets())
        names.push_back(sheet.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Prices", "Acc", "Notes", "Dist"}));
    // The header and three data rows; without an account there is no title row.
    EXPECT_EQ(book.FindSheet("Acc")->GetRowCount(), 4);
    EXPECT_EQ(book.FindSheet("Dist")->GetRowCount(), 3);
    const std::map<std::string, std::string> written = ReadArchiveEntries("kept.xlsx");
    for (const char* kept : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet3.xml", "xl/styles.xml"})
    {
        ASSERT_TRUE(stored.count(kept) && written.count(kept)) << kept;
        EXPECT_EQ(written.at(kept), stored.at(kept)) << kept;
    }
    // The partly written file has this name beside the target and must be gone after success, as
    // after the failures below.
    EXPECT_FALSE(std::filesystem::exists("kept.xlsx.part"));

    // A later sheet refused, or a write failing part way: none of them is in.
    const std::string before = ReadFileBytes("kept.xlsx");
    // The first name is acceptable and only the second is refused, so an export that saved sheet
    // by sheet would already have changed the file.
    EXPECT_FALSE(ExportGridsToWorkbook("kept.xlsx", {{"Acc", Content(1)}, {"a/b", Content(1)}}, error));
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two binary
    // archives.
    EXPECT_TRUE(ReadFileBytes("kept.xlsx") == before) << "the file as it was";
    {
        // Sixty-four bytes above the present size: the write gets far before it fails, since the
        // added sheet needs more than that.
        ScopedFileSizeLimit limit(static_cast<rlim_t>(before.size()) + 64);
        EXPECT_FALSE(ExportGridsToWorkbook("kept.xlsx", {{"Acc", Content(3)}, {"More", Content(3)}}, error));
    }
    EXPECT_TRUE(ReadFileBytes("kept.xlsx") == before) << "the file as it was";
    EXPECT_FALSE(std::filesystem::exists("kept.xlsx.part"));
}

TEST_F(GridExportFileTest, ExportsFolderIsCreatedWhenMissing)
{
    const std::filesystem::path folder = ExportsFolder();
    EXPECT_EQ(folder, std::filesystem::current_path() / "Exports");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The second call finds the folder in place and must return the same path rather than fail
    // because it exists.
    EXPECT_EQ(ExportsFolder(), folder);
}
} // namespace
