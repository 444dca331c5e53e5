#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataTable;

/// What the Broker Ranking panel keeps of the engine's broker quote table,
/// without a window: the panel's own 46-column copy (BROKER_CODE and
/// BROKER_NAME, then trades, shares and value in total, bought and sold with
/// the net shares and value, for the whole market and for RG, NG and TN),
/// the copy rule, the grid's board map and the saved state. Any thread.
namespace BrokerQuoteRows
{
/// Columns of one block (market, RG, NG, TN) and the number of blocks.
constexpr int kBlockColumns = 11;
constexpr int kBlocks = 4;
constexpr int kFigureColumns = kBlockColumns * kBlocks;

/// One engine row as plain values, copied under the engine table's lock.
struct Row
{
    std::string code;
    std::string name;
    int codeColour = -1; ///< the engine row's BROKER_CODE colour; -1 for none
    /// Columns 2..45 in order; the FREQ ones hold whole numbers.
    std::array<double, kFigureColumns> figures{};
    /// The NETT_VOL and NETT_VAL colours of each block, -1 for none.
    std::array<int, kBlocks * 2> nettColours{};
};

/// The 46 columns keyed by BROKER_CODE, labels empty, the NETT ones flagged.
void DeclareTable(DataTable& table);

/// Every row of `engine` (a table with the broker quote table's keys; a key
/// it lacks reads 0), codes and names with blanks trimmed, rows whose code
/// is then empty skipped. Takes `engine`'s lock.
std::vector<Row> Copy(const DataTable& engine);
/// Writes the rows into the panel's table (declared by DeclareTable) in one
/// hold of its lock: a new code's row takes the code colour on code and
/// name; a known code's figures are overwritten in place.
void Write(const std::vector<Row>& rows, DataTable& table);

/// The data column grid column `gridColumn` shows on board `board` (0 all,
/// 1 RG, 2 NG, 3 TN): -1 for the row number (0), the code and name for 1
/// and 2, 11 × board + gridColumn − 1 for 3 to 13.
int DataColumn(int board, int gridColumn);

/// "[grid settings].YYYY-MM-DD".
struct State
{
    std::string settings;
    std::string date;
};
/// The settings inside the first "[...]", the date after the first "."
/// behind it (after the first "." when there is no "]").
State ParseState(std::string_view text);
std::string ComposeState(const State& state);
/// The date a restored state fetches, as "YYYY-MM-DD"; none for an empty or
/// unreadable one.
std::optional<std::string> FetchDate(const State& state);
} // namespace BrokerQuoteRows
