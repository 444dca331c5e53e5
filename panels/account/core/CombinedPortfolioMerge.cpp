/*
 * Folds one account's portfolio or trading-limit rows into wide tables that hold the accounts side
 * by side, with the totals in the group after the last account. A stock merge copies the source
 * rows into plain structs, finds or adds each stock's row by code, writes the account's cells and
 * rebuilds that row's totals. A balance merge does the same for seven item rows, worked out from a
 * single source row. Totals are summed from the stored cells instead of being adjusted by
 * differences, so merging an account again replaces its share. Columns are addressed by computed
 * number, so the matching Declare function has to run before the first merge.
 */
#include "panels/account/core/CombinedPortfolioMerge.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/accountdata/PortfolioRequests.h"
#include "engine/stream/StreamColour.h"
#include "tables/ColumnSchema.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace
{
using CombinedStockColumn::Of;
using Field = CombinedStockColumn::Field;

/// A number cell as a double; a text cell, or a cell the row lacks, is 0.
double NumberAt(const DataRow& row, int column)
{
    if (column >= row.GetCellCount())
        return 0;
    const CellValue& cell = row.GetCell(column);
    return cell.GetText() ? 0 : cell.ToDouble();
}

// Accepts 0 to 9. It checks account indexes and also the totals group, whose index equals the
// number of accounts: three accounts fill groups 0 to 2 and total in group 3, while ten accounts
// leave no group for totals.
bool IsAccountGroup(int group)
{
    return group >= 0 && group < kCombinedGroups;
}

/// One source row copied out of its table.
struct Position
{
    std::string code;
    double avgPrice = 0;
    double last = 0;
    /// The group's TVOLUME to HAIRCUT% in column order.
    std::array<double, 7> fields{};
};

std::vector<Position> CopyPositions(const DataTable& portfolio, CombinedStockMerge variant)
{
    using namespace PortfolioColumn;
    // The positions are owned copies, so they stay valid once the lock ends on return.
    std::vector<Position> positions;
    DataTable::ScopedLock lock(portfolio);
    for (int i = 0; i < portfolio.GetRowCount(); ++i)
    {
        const DataRow* row = portfolio.GetRow(i);
        if (row == nullptr)
            continue;
        Position p;
        row->GetString(StockCode, p.code);
        // The code is the key of the merged row, so a row without one has nowhere to go.
        if (p.code.empty())
            continue;
        p.avgPrice = NumberAt(*row, AvgPrice);
        p.last = NumberAt(*row, LastPrice);
        // The order must follow Field from TotalVolume to HaircutPercent, because the merge writes
        // entry i to column TotalVolume + i.
        p.fields = {NumberAt(*row, TotalVolume), NumberAt(*row, RemainingVolume),
                    NumberAt(*row, PositionValue), NumberAt(*row, GainLoss),
                    NumberAt(*row, GainLossPercentage),
                    // The full reply's haircut is a percentage: it takes the haircut column.
                    NumberAt(*row, variant == CombinedStockMerge::Full ? HaircutPercent : HaircutAmount),
                    NumberAt(*row, HaircutPercent)};
        positions.push_back(std::move(p));
    }
    return positions;
}

void ColourGains(DataRow& row, int group, double gain)
{
    // One colour serves all three cells. It comes from the gain's sign, not from each cell's own
    // value: an average price is coloured red or green by the gain beside it.
    const int colour = StreamColour::Direction(gain, 0);
    for (const Field field : {Field::AvgPrice, Field::GainLoss, Field::GainLossPercentage})
        row.SetTextColour(Of(group, field), colour);
}

void WriteStockTotals(DataRow& row, CombinedStockMerge variant, int accounts)
{
    double volume = 0;
    double value = 0;
    double gain = 0;
    double haircut = 0;
    // The cap keeps an account count above ten from addressing columns past the last group.
    for (int j = 0; j < std::min(accounts, kCombinedGroups); ++j)
    {
        const double groupValue = NumberAt(row, Of(j, Field::Value));
        const double groupGain = NumberAt(row, Of(j, Field::GainLoss));
        volume += NumberAt(row, Of(j, Field::TotalVolume));
        value += groupValue;
        gain += groupGain;
        // Weights a percentage by the group's value: 20 percent of 1000 and 40 percent of 3000 add
        // up to 1400, which is 35 percent of 4000. This only has a meaning when the column holds
        // percentages, so the result is stored for a full fetch alone.
        haircut += NumberAt(row, Of(j, Field::Haircut)) * groupValue / 100;
        ColourGains(row, j, groupGain);
    }
    if (!IsAccountGroup(accounts))
        return;
    const double cost = value - gain;
    // The guards here and below store 0 where a division by zero volume, cost or value would
    // otherwise give infinity or NaN.
    row.SetDouble(Of(accounts, Field::AvgPrice), volume == 0 ? 0 : cost / volume);
    row.SetDouble(Of(accounts, Field::TotalVolume), volume);
    row.SetDouble(Of(accounts, Field::Value), value);
    row.SetDouble(Of(accounts, Field::GainLoss), gain);
    row.SetDouble(Of(accounts, Field::GainLossPercentage), cost > 0 ? gain * 100 / cost : 0);
    if (variant == CombinedStockMerge::Full)
        row.SetDouble(Of(accounts, Field::Haircut), value > 0 ? haircut * 100 / value : 0);
    ColourGains(row, accounts, gain);
}

/// The balance items of one trading-limit row, in kCombinedBalanceItems order.
std::array<double, kCombinedBalanceItems.size()> BalanceItems(double cash, double stocks, double equity,
                                                              double haircut)
{
    // Equity is passed through as given, not computed as cash plus stocks. With cash 200, stocks
    // 800 and haircut 500, the market price ratio is 25, the haircut equity 700 and the haircut
    // ratio 40. A zero divisor gives a ratio of 0.
    return {cash,
            stocks,
            equity,
            stocks == 0 ? 0 : cash * 100 / stocks,
            haircut,
            haircut + cash,
            haircut == 0 ? 0 : cash * 100 / haircut};
}

void Declare(DataTable& table, short type, const std::string& key, const std::string& label)
{
    table.AddColumn(type, key, label, 0, 1, 1, 30);
}
} // namespace

bool IsCombinedRatioItem(const std::string& item)
{
    // Positions 3 and 6 are the two quotients BalanceItems computes, so reordering the item list
    // means changing these indexes as well.
    return item == kCombinedBalanceItems[3] || item == kCombinedBalanceItems[6];
}

void DeclareCombinedStockTable(DataTable& table)
{
    table.Reset();
    Declare(table, ColumnType::Text, "STOCK", "Stock");
    Declare(table, ColumnType::Double, "LAST", "Last");
    // The order must match Field, since Of derives a column from it: VALUE1 is column 2 + 8 * 1 +
    // 3 = 13.
    static constexpr std::array<std::array<const char*, 2>, kCombinedGroupColumns> kFields{{
        {"AVG_PRICE", "Avg"},
        {"TVOLUME", "TVol"},
        {"RVOLUME", "RVol"},
        {"VALUE", "Value"},
        {"GAIN_LOSS", "G/(L)"},
        {"GAIN_LOSS_PERCENTAGE", "%"},
        {"HAIRCUT", "Haircut"},
        {"HAIRCUT%", "Haircut%"},
    }};
    for (int group = 0; group < kCombinedGroups; ++group)
    {
        const std::string digit = std::to_string(group);
        for (const auto& [key, label] : kFields)
            Declare(table, ColumnType::Double, key + digit, label + digit);
    }
    table.SetKeyColumn(CombinedStockColumn::Stock);
}

void DeclareCombinedBalanceTable(DataTable& table)
{
    table.Reset();
    Declare(table, ColumnType::Text, "ITEMS", "Items");
    // ITEMS takes column 0, so the value of account k sits in column k + 1. The balance merge
    // relies on that shift.
    for (int column = 0; column < kCombinedGroups; ++column)
    {
        const std::string key = "VALUE" + std::to_string(column);
        Declare(table, ColumnType::Double, key, key);
    }
    table.SetKeyColumn(0);
}

void MergeCombinedStocks(DataTable& stocks, const DataTable& portfolio, CombinedStockMerge variant, int group,
                         int accounts)
{
    const std::vector<Position> positions = CopyPositions(portfolio, variant);
    DataTable::ScopedLock lock(stocks);
    for (const Position& p : positions)
    {
        DataRow* row = stocks.FindRow(p.code);
        if (row == nullptr)
        {
            row = stocks.BeginRow();
            row->SetString(CombinedStockColumn::Stock, p.code);
        }
        // The last price belongs to the stock, not to an account, so the latest merge wins
        // whichever account it came from.
        row->SetDouble(CombinedStockColumn::Last, p.last);
        if (IsAccountGroup(group))
        {
            row->SetDouble(Of(group, Field::AvgPrice), p.avgPrice);
            // A full fetch leaves HAIRCUT% as it was.
            const std::size_t fields = p.fields.size() - (variant == CombinedStockMerge::Full ? 1 : 0);
            // Seven entries are written for a portfolio fetch and six for a full one, which stops
            // after Haircut.
            for (std::size_t i = 0; i < fields; ++i)
                row->SetDouble(Of(group, static_cast<Field>(Field::TotalVolume + i)), p.fields[i]);
        }
        WriteStockTotals(*row, variant, accounts);
        stocks.CommitRow();
    }
}

void MergeCombinedBalance(DataTable& balance, const DataTable& tradingLimit, int column, int accounts)
{
    // Filled inside the inner block and used after it, so the source's lock has ended before the
    // balance table is locked.
    std::array<double, kCombinedBalanceItems.size()> items{};
    {
        DataTable::ScopedLock lock(tradingLimit);
        const DataRow* row = tradingLimit.GetRowCount() > 0 ? tradingLimit.GetRow(0) : nullptr;
        if (row == nullptr)
            return;
        const ColumnSchema& schema = tradingLimit.GetSchema();
        items = BalanceItems(
            NumberAt(*row, schema.GetIndex("CASHBALANCE")), NumberAt(*row, schema.GetIndex("STOCKVALUE")),
            NumberAt(*row, schema.GetIndex("POINTVALUE")), NumberAt(*row, schema.GetIndex("HAIRCUTVALUE")));
    }
    DataTable::ScopedLock lock(balance);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        DataRow* row = balance.FindRow(kCombinedBalanceItems[i]);
        if (row == nullptr)
        {
            row = balance.BeginRow();
            row->SetString(0, kCombinedBalanceItems[i]);
            for (int cell = 1; cell <= kCombinedGroups; ++cell)
                row->SetString(cell, "");
        }
        // An index outside the groups skips only this cell. The item rows are still created, and
        // the totals below are still recomputed.
        if (IsAccountGroup(column))
            row->SetDouble(column + 1, items[i]);
        balance.CommitRow();
    }
    // The totals read each summed item's row across the accounts' cells.
    const auto sumOf = [&](std::size_t item)
    {
        double sum = 0;
        if (const DataRow* row = balance.FindRow(kCombinedBalanceItems[item]))
        {
            // Cell 0 holds the item's text, so the accounts' cells run from 1 to the number of
            // accounts.
            for (int cell = 1; cell <= std::min(accounts, kCombinedGroups); ++cell)
                sum += NumberAt(*row, cell);
        }
        return sum;
    };
    if (!IsAccountGroup(accounts))
        return;
    // Only cash, stock value, equity and haircut value can be added up. The other items are worked
    // out again from those sums: cash 100 and 300 against stocks of 1000 each are ratios of 10 and
    // 30, but the total is 400 / 2000, or 20, not 40.
    const std::array<double, kCombinedBalanceItems.size()> totals =
        BalanceItems(sumOf(0), sumOf(1), sumOf(2), sumOf(4));
    for (std::size_t i = 0; i < totals.size(); ++i)
    {
        if (DataRow* row = balance.FindRow(kCombinedBalanceItems[i]))
        {
            row->SetDouble(accounts + 1, totals[i]);
            balance.CommitRow();
        }
    }
}
