#pragma once

#include <array>
#include <string>

class DataTable;

/// The combined portfolio's two tables, headless: their columns, and the
/// merges of one account's fetch into that account's columns with the totals
/// over all accounts recomputed.
///
/// Account k is its row in the engine's account table; with N accounts the
/// totals take group N (stock rows) and value column N (balance rows). Both
/// tables hold ten groups: an account index of -1 or of ten and above writes
/// none of its cells, and a total beyond the tenth group is not stored. Rows
/// are only added or overwritten, never removed.
///
/// A merge copies its source's rows out under the source's lock first and
/// only then writes its table under that table's lock: never two table
/// locks at once. Any thread.

/// The account groups each table holds.
inline constexpr int kCombinedGroups = 10;
/// The stock table's columns per group.
inline constexpr int kCombinedGroupColumns = 8;

/// The stock table's columns: STOCK and LAST, then group k's eight from
/// GroupColumn(k, field) on.
namespace CombinedStockColumn
{
enum : int
{
    Stock = 0,
    Last = 1,
};
/// The fields of a group, in column order from the group's first column.
enum Field : int
{
    AvgPrice = 0,
    TotalVolume,
    RemainingVolume,
    Value,
    GainLoss,
    GainLossPercentage,
    Haircut,
    HaircutPercent,
};
constexpr int Of(int group, Field field)
{
    return 2 + kCombinedGroupColumns * group + field;
}
} // namespace CombinedStockColumn

/// The balance rows' "Items" texts, in the order a new table lists them.
inline constexpr std::array<const char*, 7> kCombinedBalanceItems{
    "Cash/(Loan)",   "Stock Value",    "Equity",        "Market Price Ratio",
    "Haircut Value", "Haircut Equity", "Haircut Ratio",
};
/// The two items shown with two decimals.
bool IsCombinedRatioItem(const std::string& item);

/// Which portfolio request the stock rows came from: "viewPortfolio" keeps
/// the haircut amount in HAIRCUT and the percentage in HAIRCUT%;
/// "viewPortfolioAI1" puts the percentage in HAIRCUT and weights the total's
/// by value.
enum class CombinedStockMerge
{
    Portfolio,
    Full,
};

/// 82 columns keyed on STOCK: LAST, then per group AVG_PRICEk, TVOLUMEk,
/// RVOLUMEk, VALUEk, GAIN_LOSSk, GAIN_LOSS_PERCENTAGEk, HAIRCUTk, HAIRCUT%k.
void DeclareCombinedStockTable(DataTable& table);
/// ITEMS (the key) and VALUE0 to VALUE9.
void DeclareCombinedBalanceTable(DataTable& table);

/// Writes the rows of `portfolio` (TableSchemas::DeclarePortfolio) with a
/// code into group `group` of `stocks`, LAST for any index, and recomputes
/// each written row's totals over groups 0 to `accounts` - 1: volume, value,
/// gain, the average (value - gain) / volume, the gain in percent of the
/// cost, and for a full fetch the value-weighted haircut. Gain cells take the
/// sign colour of their group's gain, the total's of the summed gain.
void MergeCombinedStocks(DataTable& stocks, const DataTable& portfolio, CombinedStockMerge variant, int group,
                         int accounts);
/// Writes the items of the first row of `tradingLimit` (TableSchemas::
/// DeclareTradingLimit) into value column `column` of `balance` and
/// recomputes the totals of every item row; nothing when the table is empty.
/// A new item row starts with empty texts, read as 0.
void MergeCombinedBalance(DataTable& balance, const DataTable& tradingLimit, int column, int accounts);
