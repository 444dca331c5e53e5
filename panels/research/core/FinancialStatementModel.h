#pragma once

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "panels/research/core/FinancialStatementRow.h"

class DataRow;
class DataTable;

/// The columns of a statement model's two tables: value column k is
/// FirstValue + k.
namespace StatementColumn
{
constexpr int Id = 0;          ///< int, the 1-based row number in order of creation
constexpr int Item = 1;        ///< text, the item code or row key: the key column
constexpr int Description = 2; ///< text, the item's "details" or the row's label
constexpr int FirstValue = 3;
} // namespace StatementColumn

/// How a model keeps its values: the report of one stock as doubles, the
/// comparison as number texts with six decimals (read back with ParseNumber).
enum class StatementValues
{
    Numbers,
    Texts,
};

/// The value columns a build fills.
struct StatementColumns
{
    /// Per value column: whether Item rows fill it.
    std::vector<bool> items;
    /// Derived rows fill value columns 0 up to, not including, this one.
    int derived = 0;
};

/// What reading a reply found.
struct StatementReading
{
    /// The reply was JSON. False: the values table kept what it had.
    bool parsed = false;
    /// The JSON parser's error code when it was not.
    int parseError = 0;
    /// The report of one stock: the periods counted (elements with a "period").
    int periods = 0;
};

/// "<quarter>Q <year>" of a period value YYYYMM read as a number (quarter =
/// month / 4 + 1, so months 3, 6, 9 and 12 give the quarters 1 to 4); a
/// value of 0 or below, or too large for a whole number, reads as absent and
/// gives `previous`, the text of the column before.
std::string PeriodText(double period, const std::string& previous);

/// The financial statements of one report or one comparison: the values
/// table the replies are read into (one row per item code) and the display
/// table the grid shows (one row per statement row, texts only), both keyed
/// by column 1. Numbers are written with FormatNumber and read back with
/// ParseNumber in the given locale.
///
/// GUI thread only; the grid's refresh worker reads the display table under
/// its lock, and every row is written under it.
class FinancialStatementModel
{
public:
    FinancialStatementModel(StatementValues values, int valueColumns, const std::locale& numbers);
    ~FinancialStatementModel();
    FinancialStatementModel(const FinancialStatementModel&) = delete;
    FinancialStatementModel& operator=(const FinancialStatementModel&) = delete;

    DataTable& GetValueTable() { return *m_Values; }
    const DataTable& GetValueTable() const { return *m_Values; }
    /// The table the grid shows; the grid's view shares it.
    const std::shared_ptr<DataTable>& GetDisplayTable() const { return m_Display; }
    int GetValueColumnCount() const { return m_Columns; }

    /// Empties both tables (their columns stay).
    void Clear();

    /// Stores one item in value column `column`: the row of `name` is found
    /// or begun (with the next ID and `details`), the value set (a double, or
    /// its text with six decimals) and the row committed. An empty name or a
    /// column outside the table stores nothing.
    void StoreItem(int column, const std::string& name, double value, const std::string& details);

    /// True when the values table has a row of `key`.
    bool HasValues(const std::string& key) const;
    /// The value of `key` in value column `column`; 0 without a row or a value.
    double ValueOf(const std::string& key, int column) const;
    /// The stored text of `key` in `column` (text values only); empty without one.
    std::string TextOf(const std::string& key, int column) const;

    /// Reads a report reply for `stock`: a root array of period objects, one
    /// per value column, at most as many as there are columns, or one period
    /// object for column 0. Elements with a "period" text are counted; with
    /// "stockCode" too, the "Period" row gets the period read as a number,
    /// and when the code equals `stock` (exactly) the items of its "data".
    /// Another root counts 0 periods.
    StatementReading ReadReport(const std::string& body, const std::string& stock);
    /// Reads the reply of comparison page `page` for `stock`: a root array
    /// only, element k going to column page + k ("STOCK" gets its
    /// "stockCode", its items when the code equals `stock`); elements past
    /// the last column, not objects, or without "period" and "stockCode"
    /// texts are skipped.
    StatementReading ReadPage(const std::string& body, int page, const std::string& stock);

    /// The columns of a report with `periods` periods: Item and Derived rows
    /// fill the first `periods` (at most every column).
    StatementColumns ReportColumns(int periods) const;
    /// The columns of a comparison: Item rows fill the columns whose "STOCK"
    /// text is not empty, Derived rows those before the first that is.
    StatementColumns CompareColumns() const;

    /// Adds the display row of `row` (none for an Item that no column
    /// carried or an unknown derived key) with its texts in `columns`.
    void AddStatementRow(const FinancialStatementRow& row, const StatementColumns& columns);
    /// Empties the display table and adds every row of StatementRows(`firstKey`, `firstLabel`).
    void BuildTable(const std::string& firstKey, const std::string& firstLabel,
                    const StatementColumns& columns);

private:
    /// Finds or begins the values row of `key` (the table's lock held) and
    /// returns it; the caller sets its cells and commits.
    DataRow* ValuesRow(const std::string& key, const std::string& description);
    /// Stores `value` in the row's value column as this model keeps values;
    /// texts with `decimals`.
    void PutValue(DataRow& row, int column, double value, int decimals) const;
    void AddDisplayRow(const FinancialStatementRow& row, const std::vector<std::string>& texts);
    /// The derived values of `key` in the first `count` columns; false for an unknown key.
    bool Derive(const std::string& key, int count, std::vector<double>& values, bool& shown);

    StatementValues m_Kind;
    int m_Columns;
    std::locale m_Numbers;
    std::unique_ptr<DataTable> m_Values;
    std::shared_ptr<DataTable> m_Display;
};
