#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <wx/datetime.h>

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

void AddRow(DataTable& table, const std::string& code, bool halted, char board, std::int64_t lots, float last,
            const wxDateTime& when, int freq)
{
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
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_Previous);
        m_PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Previous);
        std::signal(SIGXFSZ, m_PreviousHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_Previous{};
    void (*m_PreviousHandler)(int) = nullptr;
};

const wxDateTime Morning(16, wxDateTime::Dec, 2026, 9, 5, 7);
const wxDateTime Noon(17, wxDateTime::Dec, 2026, 12, 0, 59);

class GridExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Table = MakeTable();
        AddRow(*m_Table, "BBCA", false, 'R', 5000000000LL, 9875.5f, Morning, 10); // data row 0
        AddRow(*m_Table, "TLKM", true, 'N', 12, 3950.0f, Noon, 30);               // data row 1
        AddRow(*m_Table, "ASII", false, 'T', 0, 5125.0f, wxDateTime(), 20);       // data row 2, no date
        // Ascending by code: ASII, BBCA, TLKM.
        m_View.shownRows = {2, 0, 1};
        m_View.rowCount = 3;
    }

    static GridExportColumn Column(const char* label, int dataColumn, int width = 50, bool visible = true)
    {
        return GridExportColumn{label, width, dataColumn, visible};
    }

    std::shared_ptr<DataTable> m_Table;
    GridExportView m_View;
};

TEST_F(GridExportTest, VisibleColumnsSideBySideInDisplayOrderWithTheirWidths)
{
    // The user moved Last before Code and hid Freq.
    m_View.columns = {Column("No.", -1, 30), Column("Last", Col::Last, 61), Column("Code", Col::Code, 62),
                      Column("Freq", Col::Freq, 63, false), Column("Lots", Col::Lots, 400)};
    const GridExportSheet sheet = BuildGridExport(m_Table.get(), m_View);
    EXPECT_EQ(sheet.labels, (std::vector<std::string>{"No.", "Last", "Code", "Lots"}));
    EXPECT_EQ(sheet.widths, (std::vector<double>{30, 61, 62, 400}));
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[0], (std::vector<XlsxValue>{1.0, 5125.0, std::string("ASII"), 0.0}));
    EXPECT_EQ(sheet.rows[1], (std::vector<XlsxValue>{2.0, 9875.5, std::string("BBCA"), 5000000000.0}));
}

TEST_F(GridExportTest, CellsByType)
{
    m_View.columns = {Column("Halted", Col::Halted), Column("Board", Col::Board), Column("When", Col::When),
                      Column("Day", Col::Day),       Column("At", Col::At),       Column("Freq", Col::Freq)};
    const GridExportSheet sheet = BuildGridExport(m_Table.get(), m_View);
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[1],
              (std::vector<XlsxValue>{false, double('R'), std::string("2026-12-16 09:05:07"),
                                      std::string("2026-12-16"), std::string("09:05:07"), 10.0}));
    EXPECT_EQ(sheet.rows[2],
              (std::vector<XlsxValue>{true, double('N'), std::string("2026-12-17 12:00:59"),
                                      std::string("2026-12-17"), std::string("12:00:59"), 30.0}));
    // A row without a date writes empty texts rather than a made-up date.
    EXPECT_EQ(sheet.rows[0][2], XlsxValue(std::string()));
}

TEST_F(GridExportTest, DescendingSortNumbersRowsDownTheSheet)
{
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
    const Case cases[] = {{4, true, 3}, {3, false, 3}, {3, true, 2}, {0, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rowCount);
        m_View.rowCount = c.rowCount;
        m_View.summaryShown = c.summaryShown;
        EXPECT_EQ(BuildGridExport(m_Table.get(), m_View).rows.size(), c.exported);
    }
}

TEST_F(GridExportTest, WithoutTableOnlyTheHeader)
{
    m_View.columns = {Column("Code", Col::Code)};
    const GridExportSheet sheet = BuildGridExport(nullptr, m_View);
    EXPECT_EQ(sheet.labels, (std::vector<std::string>{"Code"}));
    EXPECT_TRUE(sheet.rows.empty());
}

class GridExportFileTest : public GridExportTest
{
protected:
    GridExportSheet Content(std::size_t rows) const
    {
        GridExportView view = m_View;
        view.columns = {Column("No.", -1, 30), Column("Code", Col::Code, 300), Column("Halted", Col::Halted)};
        view.rowCount = static_cast<int>(rows);
        view.shownRows.resize(rows > 3 ? 3 : rows);
        return BuildGridExport(m_Table.get(), view);
    }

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
    EXPECT_EQ(sheet.Get(3, 1), XlsxValue(std::string("TLKM")));
    EXPECT_EQ(sheet.Get(3, 0), XlsxValue(3.0));
    // The width is the pixel count unchanged, clamped to the format's widest.
    EXPECT_EQ(sheet.GetColumnWidths().at(0), 30.0);
    EXPECT_EQ(sheet.GetColumnWidths().at(1), 255.0);

    // In the sheet's own XML a boolean is typed as one and a number is no string.
    const std::string xml = ReadArchiveEntry("q.xlsx", "xl/worksheets/sheet1.xml");
    EXPECT_NE(xml.find(R"(<c r="C4" t="b"><v>1</v></c>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<c r="A4"><v>3</v></c>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<c r="B4" t="s">)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<col min="1" max="1" width="30" )"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<col min="2" max="2" width="255" )"), std::string::npos) << xml;
}

TEST_F(GridExportFileTest, SecondSheetKeepsTheFirstAndShorterExportKeepsTheTail)
{
    std::string error;
    ASSERT_TRUE(ExportGridToWorkbook("q.xlsx", "Acc", Content(3), error)) << error;
    ASSERT_TRUE(ExportGridToWorkbook("q.xlsx", "Dist", Content(2), error)) << error;
    ASSERT_TRUE(ExportGridToWorkbook("q.xlsx", "acc", Content(1), error)) << error;

    const XlsxWorkbook book = Read("q.xlsx");
    ASSERT_EQ(book.GetSheets().size(), 2u);
    const XlsxWorkbook::Sheet* acc = book.FindSheet("Acc");
    const XlsxWorkbook::Sheet* dist = book.FindSheet("Dist");
    ASSERT_TRUE(acc && dist);
    EXPECT_EQ(acc->GetName(), "Acc");
    // Row 2 rewritten, rows 3 and 4 of the longer first export still there.
    EXPECT_EQ(acc->Get(1, 1), XlsxValue(std::string("ASII")));
    EXPECT_EQ(acc->Get(2, 1), XlsxValue(std::string("BBCA")));
    EXPECT_EQ(acc->Get(3, 1), XlsxValue(std::string("TLKM")));
    EXPECT_EQ(acc->Get(3, 2), XlsxValue(true));
    EXPECT_EQ(dist->Get(2, 0), XlsxValue(2.0));
    EXPECT_EQ(dist->GetRowCount(), 3);
}

TEST_F(GridExportFileTest, FailedExportLeavesTheFileAsItWas)
{
    WriteFileBytes("damaged.xlsx", "PK\x03\x04 not really a workbook");
    std::string error;
    EXPECT_FALSE(ExportGridToWorkbook("damaged.xlsx", "Quote", Content(3), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes("damaged.xlsx"), "PK\x03\x04 not really a workbook");

    ASSERT_TRUE(ExportGridToWorkbook("good.xlsx", "Quote", Content(3), error)) << error;
    const std::string before = ReadFileBytes("good.xlsx");
    for (const char* refused : {"a/b", "[x]", "", "1234567890123456789012345678901234"})
    {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(ExportGridToWorkbook("good.xlsx", refused, Content(1), error));
        EXPECT_EQ(ReadFileBytes("good.xlsx"), before);
    }

    // A folder that cannot be written (root may write anywhere: nothing to prove then).
    std::filesystem::create_directory("locked");
    ASSERT_TRUE(ExportGridToWorkbook("locked/q.xlsx", "Quote", Content(3), error)) << error;
    const std::string locked = ReadFileBytes("locked/q.xlsx");
    std::filesystem::permissions("locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (!IsWritableDespitePermissions("locked"))
    {
        EXPECT_FALSE(ExportGridToWorkbook("locked/q.xlsx", "Quote", Content(1), error));
        EXPECT_EQ(ReadFileBytes("locked/q.xlsx"), locked);
    }
    std::filesystem::permissions("locked", std::filesystem::perms::owner_all);

    // Writes that fail half-way (a full disk; also what the locked folder is
    // for a test that runs as root) leave the file as it was too.
    {
        ScopedFileSizeLimit limit(2048);
        EXPECT_FALSE(ExportGridToWorkbook("locked/q.xlsx", "Quote", Content(1), error));
    }
    EXPECT_EQ(ReadFileBytes("locked/q.xlsx"), locked);
}

TEST_F(GridExportFileTest, ExportsFolderIsCreatedWhenMissing)
{
    const std::filesystem::path folder = ExportsFolder();
    EXPECT_EQ(folder, std::filesystem::current_path() / "Exports");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ExportsFolder(), folder);
}
} // namespace
