/*
 * Builds the portfolio workbook in memory and saves it once at the end. It starts from the file
 * already at the path, or from an empty workbook with one "Sheet1". The balance and settlement-day
 * sheets are filled from tables, each read under its own lock, while the grid pages arrive as
 * finished content and only receive the account. Sheets are found by name, so an export into an
 * existing file rewrites the same sheets instead of adding more. A file that cannot be loaded ends
 * the export before anything is written.
 */
#include "panels/account/core/PortfolioWorkbook.h"

#include <array>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace
{
struct BalanceRow
{
    const char* label;
    const char* column;
};

// The position is the row below the title: "Cash" is entry 3 and lands on line top + 3. Entry 0 is
// the one written as text, the rest as numbers, so NAME has to stay first.
constexpr std::array<BalanceRow, 8> kBalanceRows{{
    {"Name", "NAME"},
    {"Trading Limit", "TRADINGLIMIT"},
    {"Ratio(%)", "LIMITRATIO"},
    {"Cash", "CASHBALANCE"},
    {"Nett Transaction", "TODAYTRANSACTION"},
    {"Cash T+3", "DUEDATEBALANCE"},
    {"Stock Value", "STOCKVALUE"},
    {"Equity", "POINTVALUE"},
}};

// The day doubles as the column index and as the index into the `written` flags, so this one bound
// limits both.
constexpr int kRecPayableDays = 5;

/// The sheet of that name, added after the last when the workbook lacks it.
XlsxWorkbook::Sheet& SheetOf(XlsxWorkbook& workbook, const std::string& name)
{
    if (XlsxWorkbook::Sheet* sheet = workbook.FindSheet(name))
        return *sheet;
    return workbook.AddSheet(name);
}

// `content` is taken by value, so putting the account in changes a copy and the caller's page
// keeps its own.
void WriteGridPage(XlsxWorkbook& workbook, const std::string& name, const std::string& account,
                   GridExportSheet content)
{
    content.account = account;
    ReplaceGridSheet(workbook, name, content);
}
} // namespace

std::string PortfolioWorkbookName(int year, int month, int day)
{
    return fmt::format("Portfolio_{:04d}_{:02d}_{:02d}.xlsx", year, month, day);
}

void WriteBalanceSheet(const DataTable* tradingLimit, const std::string& account, XlsxWorkbook::Sheet& sheet)
{
    // Cleared before the table is checked, so a missing or empty table leaves the title alone and
    // no balances of an earlier export.
    sheet.Clear();
    const int top = WriteAccountTitle(account, sheet);
    if (tradingLimit == nullptr)
        return;
    // Taken before the row is looked up and held until the return, because `row` points into the
    // table while its cells are read.
    DataTable::ScopedLock lock(*tradingLimit);
    const DataRow* row = tradingLimit->GetRowCount() > 0 ? tradingLimit->GetRow(0) : nullptr;
    if (row == nullptr)
        return;
    for (std::size_t i = 0; i < kBalanceRows.size(); ++i)
    {
        const int line = top + static_cast<int>(i);
        sheet.Set(line, 0, std::string(kBalanceRows[i].label));
        if (i == 0)
        {
            std::string name;
            row->GetStringByKey(kBalanceRows[i].column, name);
            sheet.Set(line, 1, name);
            continue;
        }
        double value = 0;
        row->GetDoubleByKey(kBalanceRows[i].column, value);
        sheet.Set(line, 1, value);
    }
}

void WriteRecPayableSheet(const DataTable* receivablePayable, const std::string& account,
                          XlsxWorkbook::Sheet& sheet)
{
    sheet.Clear();
    const int top = WriteAccountTitle(account, sheet);
    if (receivablePayable == nullptr)
        return;
    // One flag per day: the first row of a day wins, and later rows with the same day are skipped.
    std::array<bool, kRecPayableDays> written{};
    DataTable::ScopedLock lock(*receivablePayable);
    for (int i = 0; i < receivablePayable->GetRowCount(); ++i)
    {
        const DataRow* row = receivablePayable->GetRow(i);
        // -1 is outside the accepted days, so a null row falls out at the range test below.
        int day = -1;
        if (row != nullptr)
            row->GetIntByKey("DAY", day);
        // The range is tested before the flag is read, which keeps the index inside the array. DAY
        // 5 is skipped; DAY 2 goes on.
        if (day < 0 || day >= kRecPayableDays || written[static_cast<std::size_t>(day)])
            continue;
        written[static_cast<std::size_t>(day)] = true;
        std::string date;
        double value = 0;
        row->GetStringByKey("DATE", date);
        row->GetDoubleByKey("VALUE", value);
        // The column comes from the day and not from the row's position, so days 0 and 2 alone
        // fill columns A and C and leave B blank.
        sheet.Set(top, day, fmt::format("T + {}", day));
        sheet.Set(top + 1, day, date);
        sheet.Set(top + 2, day, value);
    }
}

bool WritePortfolioWorkbook(const std::string& path, const PortfolioWorkbookContent& content,
                            std::string& error)
{
    XlsxWorkbook workbook;
    // With an error code, exists() reports a failure through `ec` instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
    {
        if (!workbook.Load(path, error))
        {
            // Load has put its reason in `error`; the prefix makes it read as being about the
            // file. Returning here comes before Save, so the file on disk is not touched.
            error = "the file " + error;
            return false;
        }
    }
    else
        workbook.AddSheet("Sheet1");

    WriteBalanceSheet(content.tradingLimit, content.account, SheetOf(workbook, "Balance"));
    if (content.portfolio)
        WriteGridPage(workbook, "Portfolio", content.account, *content.portfolio);
    WriteRecPayableSheet(content.receivablePayable, content.account, SheetOf(workbook, "RecPayable"));
    for (const PortfolioWorkbookPage& page : content.pages)
        WriteGridPage(workbook, page.sheetName, content.account, page.content);
    return workbook.Save(path, error);
}
