// The portfolio workbook, written and read back: a new file's sheet order,
// the "Balance" and "RecPayable" cells, a second export of the day with
// fewer holdings, and a target that cannot be written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "panels/account/core/PortfolioWorkbook.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/support/TempWorkDir.h"
#include "ui/core/XlsxWorkbook.h"

namespace portfolio_workbook_test
{
// Gives the names in workbook order, so one comparison checks which sheets exist and where they
// stand.
std::vector<std::string> SheetNames(const XlsxWorkbook& workbook)
{
    std::vector<std::string> names;
    for (const XlsxWorkbook::Sheet& sheet : workbook.GetSheets())
        names.push_back(sheet.GetName());
    return names;
}

/// A grid page of one column "Code" and a row per code.
GridExportSheet Codes(const std::vector<std::string>& codes)
{
    GridExportSheet content;
    // The label takes row 0 of the sheet, so code i is read back at row i + 1: with {"BBCA",
    // "TLKM"}, "TLKM" is at (2, 0).
    content.labels = {"Code"};
    content.widths = {60};
    for (const std::string& code : codes)
        content.rows.push_back({code});
    return content;
}

// gtest builds a new fixture for each test, so each one starts with freshly filled tables and its
// own m_Dir. The tests change neither table; a case that needs other input puts its own table in
// the content.
class PortfolioWorkbookTest : public ::testing::Test
{
protected:
    PortfolioWorkbookTest()
    {
        // The columns have to be declared before the first BeginRow, because the setters below
        // address them by key.
        TableSchemas::DeclareTradingLimit(m_Limits);
        TableSchemas::DeclareReceivablePayable(m_Days);
        DataRow* row = m_Limits.BeginRow();
        row->SetStringByKey("NAME", "BUDI SANTOSO");
        row->SetDoubleByKey("TRADINGLIMIT", 125000000.75);
        row->SetDoubleByKey("LIMITRATIO", 12.5);
        // The amounts all differ and some are negative, so a value written beside the wrong label,
        // or without its sign, fails the comparison.
        row->SetDoubleByKey("CASHBALANCE", -2500000);
        row->SetDoubleByKey("DUEDATEBALANCE", 750000);
        row->SetDoubleByKey("TODAYTRANSACTION", -1250.4);
        row->SetDoubleByKey("STOCKVALUE", 10000000);
        row->SetDoubleByKey("POINTVALUE", 7250000.25);
        m_Limits.CommitRow();
        // Days 0 to 3 only, out of order: column E stays empty.
        for (int day : {2, 0, 1, 3})
        {
            DataRow* due = m_Days.BeginRow();
            due->SetIntByKey("DAY", day);
            due->SetStringByKey("DATE", "2025-03-0" + std::to_string(7 + day));
            // Each day gets its own amount, for example -1000.5 * 3 = -3001.5 for day 2, so a
            // value placed under the wrong day is noticed.
            due->SetDoubleByKey("VALUE", -1000.5 * (day + 1));
            m_Days.CommitRow();
        }
    }

    // Builds a full export request around the given holdings. The content only points at the
    // fixture's two tables, so it must not outlive the fixture. Each detail page holds its own
    // name as its single code, which ties the page's content to its sheet name.
    PortfolioWorkbookContent Content(const std::vector<std::string>& holdings)
    {
        PortfolioWorkbookContent content;
        content.tradingLimit = &m_Limits;
        content.receivablePayable = &m_Days;
        content.portfolio = Codes(holdings);
        for (const char* name : {"Cash Details", "Deposit History", "Withdrawal History", "Dividend History"})
            content.pages.push_back({name, Codes({name})});
        return content;
    }

    XlsxWorkbook Read() const
    {
        XlsxWorkbook workbook;
        std::string error;
        // EXPECT and not ASSERT, since gtest's fatal checks need a function that returns void. A
        // failed load is recorded and the workbook is returned as it stands.
        EXPECT_TRUE(workbook.Load(m_Path, error)) << error;
        return workbook;
    }

    // Must stay above m_Path, whose initializer calls m_Dir.Path(); members are initialized in the
    // order they are declared.
    TempWorkDir m_Dir;
    std::string m_Path = (m_Dir.Path() / PortfolioWorkbookName(2025, 3, 7)).string();
    DataTable m_Limits;
    DataTable m_Days;
};

TEST_F(PortfolioWorkbookTest, ANewFileHoldsEverySheetInTheGridExportsOrder)
{
    EXPECT_EQ(PortfolioWorkbookName(2025, 3, 7), "Portfolio_2025_03_07.xlsx");
    std::string error;
    // Fatal, because everything below reads the file this call creates.
    ASSERT_TRUE(WritePortfolioWorkbook(m_Path, Content({"BBCA", "TLKM"}), error)) << error;
    const XlsxWorkbook workbook = Read();
    EXPECT_EQ(SheetNames(workbook),
              (std::vector<std::string>{"Portfolio", "Balance", "RecPayable", "Cash Details",
                                        "Deposit History", "Withdrawal History", "Dividend History"}));

    const XlsxWorkbook::Sheet& balance = *workbook.FindSheet("Balance");
    // Labels and values in sheet order, which is not the order the fixture fills them in:
    // TODAYTRANSACTION comes back as "Nett Transaction" ahead of DUEDATEBALANCE, which is "Cash
    // T+3".
    const std::vector<std::pair<std::string, XlsxValue>> expected = {
        {"Name", std::string("BUDI SANTOSO")},
        {"Trading Limit", 125000000.75},
        {"Ratio(%)", 12.5},
        {"Cash", -2500000.0},
        {"Nett Transaction", -1250.4},
        {"Cash T+3", 750000.0},
        {"Stock Value", 10000000.0},
        {"Equity", 7250000.25},
    };
    // Fatal, as the loop below takes its row numbers from the expected list and relies on both
    // having the same length.
    ASSERT_EQ(balance.GetRowCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(balance.Get(static_cast<int>(i), 0), XlsxValue(expected[i].first));
        EXPECT_EQ(balance.Get(static_cast<int>(i), 1), expected[i].second);
    }

    // This sheet runs sideways: a column per day, with the heading in row 0, the date in row 1 and
    // the value in row 2. The rows were committed as days 2, 0, 1, 3, so a match shows that DAY
    // picks the column and not the row's place in the table.
    const XlsxWorkbook::Sheet& days = *workbook.FindSheet("RecPayable");
    for (int day = 0; day < 4; ++day)
    {
        SCOPED_TRACE(day);
        EXPECT_EQ(days.Get(0, day), XlsxValue(std::string("T + ") + std::to_string(day)));
        EXPECT_EQ(days.Get(1, day), XlsxValue("2025-03-0" + std::to_string(7 + day)));
        // The fixture's formula again: column 0 holds -1000.5 and column 3 holds -4002.
        EXPECT_EQ(days.Get(2, day), XlsxValue(-1000.5 * (day + 1)));
    }
    // A default XlsxValue compares equal to a cell that was not written. Index 4 is column E, the
    // first one after day 3.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(days.Get(row, 4), XlsxValue()) << "no day 4, column E stays empty";

    const XlsxWorkbook::Sheet& holdings = *workbook.FindSheet("Portfolio");
    EXPECT_EQ(holdings.Get(0, 0), XlsxValue(std::string("Code")));
    EXPECT_EQ(holdings.Get(2, 0), XlsxValue(std::string("TLKM")));
    EXPECT_EQ(workbook.FindSheet("Dividend History")->Get(1, 0), XlsxValue(std::string("Dividend History")));
}

TEST_F(PortfolioWorkbookTest, ASecondExportOfTheDayLeavesNoRowOfTheFirst)
{
    std::string error;
    // Three holdings first, so the later export with one has two rows it could leave behind.
    ASSERT_TRUE(WritePortfolioWorkbook(m_Path, Content({"BBCA", "TLKM", "UNVR"}), error)) << error;
    // Sold since, and the balances are gone with the account's last fetch.
    PortfolioWorkbookContent later = Content({"BBCA"});
    // Two ways of having no data are tried together: a declared table without rows here, and a
    // null pointer for the receivables below. Both must still give their sheet, only without rows.
    DataTable none;
    TableSchemas::DeclareTradingLimit(none);
    later.tradingLimit = &none;
    later.receivablePayable = nullptr;
    ASSERT_TRUE(WritePortfolioWorkbook(m_Path, later, error)) << error;

    const XlsxWorkbook workbook = Read();
    EXPECT_EQ(workbook.GetSheets().size(), 7u);
    EXPECT_EQ(workbook.GetSheets().front().GetName(), "Portfolio");
    const XlsxWorkbook::Sheet& holdings = *workbook.FindSheet("Portfolio");
    // The label and "BBCA". Rows left from the first export would make it 4.
    EXPECT_EQ(holdings.GetRowCount(), 2);
    EXPECT_EQ(holdings.Get(1, 0), XlsxValue(std::string("BBCA")));
    EXPECT_EQ(workbook.FindSheet("Balance")->GetRowCount(), 0) << "no trading-limit row: an empty sheet";
    EXPECT_EQ(workbook.FindSheet("RecPayable")->GetRowCount(), 0);
}

TEST_F(PortfolioWorkbookTest, ATargetThatCannotBeWrittenKeepsWhatWasThereAndSaysWhy)
{
    // A folder where the file would be, and a file that is no workbook.
    std::filesystem::create_directory(m_Path);
    // The folder gets a file of its own, so a writer that cleared the folder away to make room
    // would be found out by the missing marker.
    std::filesystem::path marker = std::filesystem::path(m_Path) / "kept.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // export is tried.
    std::ofstream(marker) << "mine";
    std::string error;
    EXPECT_FALSE(WritePortfolioWorkbook(m_Path, Content({"BBCA"}), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::exists(marker));

    const std::string other = (m_Dir.Path() / "Portfolio_2025_03_08.xlsx").string();
    std::ofstream(other) << "not a workbook";
    // Emptied so that the text checked below can only come from the second attempt.
    error.clear();
    EXPECT_FALSE(WritePortfolioWorkbook(other, Content({"BBCA"}), error));
    EXPECT_NE(error.find("the file"), std::string::npos) << error;
    std::ifstream kept(other);
    // The default-constructed iterator marks the end of the stream, so the whole file is compared
    // and an added or lost byte fails.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a workbook");
}
} // namespace portfolio_workbook_test
