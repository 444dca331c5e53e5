#pragma once

#include <functional>
#include <string>
#include <vector>

class DataTable;
class ReferenceData;

/// The portfolio panel's two grids' tables, headless: their columns, and the
/// fills from the rows its own portfolio and cash-flow requests read. A fill
/// copies the source rows out under the source's lock first and only then
/// writes its table under that table's lock: never two table locks at once.

/// Columns of the holdings table ("Portfolio" page), keyed on the stock code.
namespace HoldingColumn
{
enum : int
{
    Stock = 0,
    AvgPrice,
    LastPrice,
    Volume,
    Value,
    GainLoss,
    GainLossPercent,
    Lots,
    Notes,
    HaircutPercent,
};
} // namespace HoldingColumn

/// Columns of the cash-detail table ("Cash Detail" page), keyed on the row number.
namespace CashDetailColumn
{
enum : int
{
    Row = 0,
    DueDate,
    Description,
    Amount,
    Balance,
};
} // namespace CashDetailColumn

/// One holding as the portfolio reply gave it; -1 is a cell without a colour.
struct Holding
{
    std::string code;
    double avgPrice = 0;
    double lastPrice = 0;
    double volume = 0;
    double value = 0;
    double gainLoss = 0;
    double gainLossPercent = 0;
    double lots = 0;
    double haircutPercent = 0;
    int lastColour = -1;
    int gainLossColour = -1;
    int gainLossPercentColour = -1;
};

/// One cash movement as the cash-flow reply gave it.
struct CashMovement
{
    int row = 0;
    std::string dueDate;
    std::string description;
    double amount = 0;
    double balance = 0;
    int amountColour = -1;
    int balanceColour = -1;
};

void DeclareHoldingsTable(DataTable& table);
void DeclareCashDetailTable(DataTable& table);

/// The rows of a portfolio table (TableSchemas::DeclarePortfolio) with a
/// stock code, in commit order; a missing cell is 0.
std::vector<Holding> ReadHoldings(const DataTable& portfolio);
/// The rows of a cash-flow table (TableSchemas::DeclareCashFlow) whose ROW is 0 or more.
std::vector<CashMovement> ReadCashMovements(const DataTable& cashFlow);

/// The notation letters shown beside a stock, each followed by a space.
using NotationLetters = std::function<std::string(const std::string& code)>;
/// The stock's notation letters and then its letter at position 29, from
/// the reference data, which must outlive the function.
NotationLetters NotationLettersOf(const ReferenceData& reference);

/// Replaces the holdings table's rows; a code seen twice keeps one row with
/// the later values.
void FillHoldings(DataTable& holdings, const std::vector<Holding>& rows, const NotationLetters& notes);
/// Replaces the cash-detail table's rows; a ROW seen twice keeps one row.
void FillCashDetail(DataTable& cashDetail, const std::vector<CashMovement>& rows);
