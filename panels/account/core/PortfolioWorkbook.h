#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/core/GridExport.h"
#include "ui/core/XlsxWorkbook.h"

class DataTable;

/// "Portfolio_YYYY_MM_DD.xlsx", the day's portfolio workbook (month 1 to 12).
std::string PortfolioWorkbookName(int year, int month, int day);

/// Empties `sheet`, then writes `account`'s title row (WriteAccountTitle)
/// and below it the balances of the first row of `tradingLimit` (the
/// trading-limit columns): the labels "Name" to "Equity" in column A, NAME as
/// text and the seven amounts as numbers of full value in column B. No row
/// (or no table): the title row alone. Takes the table's lock.
void WriteBalanceSheet(const DataTable* tradingLimit, const std::string& account, XlsxWorkbook::Sheet& sheet);

/// Empties `sheet`, then writes `account`'s title row and below it one
/// column per settlement day 0 to 4 of `receivablePayable` (DAY, DATE,
/// VALUE) present in it, column A for day 0: "T + n", the DATE text and the
/// VALUE number. Takes the table's lock.
void WriteRecPayableSheet(const DataTable* receivablePayable, const std::string& account,
                          XlsxWorkbook::Sheet& sheet);

/// One grid page of the workbook: its sheet name and what its grid shows.
struct PortfolioWorkbookPage
{
    std::string sheetName;
    GridExportSheet content;
};

/// Everything the portfolio panel exports. The tables are the rows the
/// panel shows; null leaves its sheet empty. A page the panel lacks is left out.
struct PortfolioWorkbookContent
{
    /// The account whose portfolio it is: every sheet opens with its title
    /// row, the grid pages' own `account` aside.
    std::string account;
    const DataTable* tradingLimit = nullptr;
    const DataTable* receivablePayable = nullptr;
    /// The holdings page, written between "Balance" and "RecPayable".
    std::optional<GridExportSheet> portfolio;
    /// The cash and fund pages, written after "RecPayable", in order.
    std::vector<PortfolioWorkbookPage> pages;
};

/// Writes the workbook at `path` in one save: the existing file's sheets
/// are read (a new file starts with "Sheet1"), then "Balance", "Portfolio",
/// "RecPayable" and the pages are each replaced whole, the grid pages as the
/// grid export replaces its sheet (ReplaceGridSheet), and the whole is saved
/// through a temporary file renamed over `path`. So a new file reads
/// "Portfolio", "Balance", "RecPayable", then the pages, and a second export
/// of the day keeps no row of the first. False, with the reason and `path`
/// left as it was, when the file is no workbook or cannot be written.
bool WritePortfolioWorkbook(const std::string& path, const PortfolioWorkbookContent& content,
                            std::string& error);
