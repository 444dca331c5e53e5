/*
 * Declares the tables behind the holdings and cash-detail grids and fills them from the fetched
 * tables. Data moves in two stages: a read function copies the source rows into plain structs
 * under the source's lock, then a fill function replaces the grid table's rows under that table's
 * own lock. Source cells are found by key and grid cells by column number, so the declarations
 * here must keep the order of the column enums.
 */
#include "panels/account/core/PortfolioFills.h"

#include "engine/reference/RemarkNotations.h"
#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace
{
// A cell that yields no value leaves the initial 0 in place, so callers need no check of their
// own.
double Number(const DataRow& row, const char* key)
{
    double value = 0;
    row.GetDoubleByKey(key, value);
    return value;
}

// The colour is stored by column number, so the key is first looked up in the table's schema; a
// key the schema lacks gives -1, the mark for no colour.
int Colour(const DataTable& table, const DataRow& row, const char* key)
{
    const int column = table.GetSchema().GetIndex(key);
    return column < 0 ? -1 : row.GetTextColour(column);
}

void Declare(DataTable& table, short type, const char* key, const char* label, int width = 30)
{
    table.AddColumn(type, key, label, 0, 1, 1, width);
}
} // namespace

// The order of the calls must match HoldingColumn, because FillHoldings writes by number:
// "SPECIAL_NOTES" is declared ninth and so is column 8, HoldingColumn::Notes. A column inserted
// here without its enum entry would shift the values after it into the wrong cells.
void DeclareHoldingsTable(DataTable& table)
{
    table.Reset();
    Declare(table, ColumnType::Text, "STOCK_CODE", "Stock");
    Declare(table, ColumnType::Double, "AVG_PRICE", "Avg");
    Declare(table, ColumnType::Double, "LAST_PRICE", "Last");
    Declare(table, ColumnType::Double, "TVOLUME", "T Vol");
    Declare(table, ColumnType::Double, "VALUE", "Value");
    Declare(table, ColumnType::Double, "GAIN_LOSS", "G/(L)");
    Declare(table, ColumnType::Double, "GAIN_LOSS_PERCENTAGE", "%");
    Declare(table, ColumnType::Double, "TVOLUMELOT", "T Lot");
    Declare(table, ColumnType::Text, "SPECIAL_NOTES", "Display", 5);
    Declare(table, ColumnType::Double, "HAIRCUTPCT", "%");
    // FillHoldings finds a stock's existing row through this key.
    table.SetKeyColumn(HoldingColumn::Stock);
}

// The order must match CashDetailColumn, as FillCashDetail writes by number.
void DeclareCashDetailTable(DataTable& table)
{
    table.Reset();
    Declare(table, ColumnType::Int, "ROW", "No.");
    Declare(table, ColumnType::Text, "DUE_DATE", "Due Date");
    Declare(table, ColumnType::Text, "DESCRIPTION", "Description");
    Declare(table, ColumnType::Double, "AMOUNT", "Amount");
    Declare(table, ColumnType::Double, "BALANCE", "Balance");
    // An integer key, which is why FillCashDetail searches with FindRowByInt.
    table.SetKeyColumn(CashDetailColumn::Row);
}

NotationLetters NotationLettersOf(const ReferenceData& reference)
{
    // Holds a reference and looks the letters up at each call, so it gives what the reference data
    // holds at that time.
    return [&reference](const std::string& code)
    {
        return RemarkNotations::GetNotationCodes(reference, code, " ") +
               RemarkNotations::GetNotationCodeAt29(reference, code, " ");
    };
}

std::vector<Holding> ReadHoldings(const DataTable& portfolio)
{
    std::vector<Holding> rows;
    // Held until the function returns, since the row pointers and their colours are read straight
    // from the table; the returned copies need no lock.
    DataTable::ScopedLock lock(portfolio);
    for (int i = 0; i < portfolio.GetRowCount(); ++i)
    {
        const DataRow* row = portfolio.GetRow(i);
        if (row == nullptr)
            continue;
        Holding holding;
        row->GetStringByKey("STOCK_CODE", holding.code);
        // The code is the key of the holdings table, so a row without one has nothing to be filed
        // under.
        if (holding.code.empty())
            continue;
        holding.avgPrice = Number(*row, "AVG_PRICE");
        holding.lastPrice = Number(*row, "LAST_PRICE");
        holding.volume = Number(*row, "TVOLUME");
        holding.value = Number(*row, "VALUE");
        holding.gainLoss = Number(*row, "GAIN_LOSS");
        holding.gainLossPercent = Number(*row, "GAIN_LOSS_PERCENTAGE");
        holding.lots = Number(*row, "TVOLUMELOT");
        holding.haircutPercent = Number(*row, "HAIRCUTP");
        // Colours are taken over from the source cells rather than worked out from the values
        // here.
        holding.lastColour = Colour(portfolio, *row, "LAST_PRICE");
        holding.gainLossColour = Colour(portfolio, *row, "GAIN_LOSS");
        holding.gainLossPercentColour = Colour(portfolio, *row, "GAIN_LOSS_PERCENTAGE");
        rows.push_back(std::move(holding));
    }
    return rows;
}

std::vector<CashMovement> ReadCashMovements(const DataTable& cashFlow)
{
    std::vector<CashMovement> rows;
    DataTable::ScopedLock lock(cashFlow);
    for (int i = 0; i < cashFlow.GetRowCount(); ++i)
    {
        const DataRow* row = cashFlow.GetRow(i);
        if (row == nullptr)
            continue;
        CashMovement movement;
        // Replaces the struct's default of 0, which is a valid row number: a row without a ROW
        // cell stays at -1 and is skipped, while a real ROW of 0 is kept.
        movement.row = -1;
        row->GetIntByKey("ROW", movement.row);
        if (movement.row < 0)
            continue;
        row->GetStringByKey("DUE_DATE", movement.dueDate);
        row->GetStringByKey("DESCRIPTION", movement.description);
        movement.amount = Number(*row, "AMOUNT");
        movement.balance = Number(*row, "BALANCE");
        movement.amountColour = Colour(cashFlow, *row, "AMOUNT");
        movement.balanceColour = Colour(cashFlow, *row, "BALANCE");
        rows.push_back(std::move(movement));
    }
    return rows;
}

void FillHoldings(DataTable& holdings, const std::vector<Holding>& rows, const NotationLetters& notes)
{
    // One lock covers the clearing and the refill, so another thread that takes the lock does not
    // meet a half-filled table.
    DataTable::ScopedLock lock(holdings);
    holdings.Clear();
    for (const Holding& holding : rows)
    {
        // The table was just cleared, so a match can only be a row added earlier in this loop.
        // With the codes A, B, A and last prices 10, 5, 12, the third pass finds the first row
        // again and the table ends with two rows, A showing 12.
        DataRow* row = holdings.FindRow(holding.code);
        if (row == nullptr)
        {
            row = holdings.BeginRow();
            row->SetString(HoldingColumn::Stock, holding.code);
            // Asked for once per distinct code, when its row is created. An empty function gives
            // empty notes, as calling it would throw.
            row->SetString(HoldingColumn::Notes, notes ? notes(holding.code) : std::string());
        }
        row->SetDouble(HoldingColumn::AvgPrice, holding.avgPrice);
        row->SetDouble(HoldingColumn::LastPrice, holding.lastPrice);
        row->SetDouble(HoldingColumn::Volume, holding.volume);
        row->SetDouble(HoldingColumn::Value, holding.value);
        row->SetDouble(HoldingColumn::GainLoss, holding.gainLoss);
        row->SetDouble(HoldingColumn::GainLossPercent, holding.gainLossPercent);
        row->SetDouble(HoldingColumn::Lots, holding.lots);
        row->SetDouble(HoldingColumn::HaircutPercent, holding.haircutPercent);
        row->SetTextColour(HoldingColumn::LastPrice, holding.lastColour);
        row->SetTextColour(HoldingColumn::GainLoss, holding.gainLossColour);
        row->SetTextColour(HoldingColumn::GainLossPercent, holding.gainLossPercentColour);
        holdings.CommitRow();
    }
}

// Works as FillHoldings does, with the row number as the key: movements numbered 0, 1, 1 leave two
// rows, the second holding the values of the last movement.
void FillCashDetail(DataTable& cashDetail, const std::vector<CashMovement>& rows)
{
    DataTable::ScopedLock lock(cashDetail);
    cashDetail.Clear();
    for (const CashMovement& movement : rows)
    {
        DataRow* row = cashDetail.FindRowByInt(movement.row);
        if (row == nullptr)
        {
            row = cashDetail.BeginRow();
            row->SetInt(CashDetailColumn::Row, movement.row);
        }
        row->SetString(CashDetailColumn::DueDate, movement.dueDate);
        row->SetString(CashDetailColumn::Description, movement.description);
        row->SetDouble(CashDetailColumn::Amount, movement.amount);
        row->SetDouble(CashDetailColumn::Balance, movement.balance);
        row->SetTextColour(CashDetailColumn::Amount, movement.amountColour);
        row->SetTextColour(CashDetailColumn::Balance, movement.balanceColour);
        cashDetail.CommitRow();
    }
}
