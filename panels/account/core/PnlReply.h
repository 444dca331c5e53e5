#pragma once

#include <optional>
#include <string>

class DataTable;

/// The profit-and-loss window's two private tables and how a reply of the
/// trading server fills them: the "Out" page's realised profit and loss
/// ("pnl", "pnlPerStock") and the "In/Out" page's journal ("pnlJournal",
/// "pnlJournalPerStock"). Headless; the caller holds nothing of the table.
namespace PnlReply
{
enum class Page
{
    Out,
    InOut,
};

/// Columns of the Out table (16).
enum OutColumn
{
    OutId,
    OutAccount,
    OutTransDate,
    OutDescription,
    OutStatus,
    OutStock,
    OutBuySell,
    OutShares,
    OutPrice,
    OutValue,
    OutAverage,
    OutProfit,
    OutNetValue,
    OutNetAverage,
    OutNetProfit,
    OutGainPercent,
};

/// Columns of the journal table (21).
enum JournalColumn
{
    JournalId,
    JournalAccount,
    JournalTransDate,
    JournalDescription,
    JournalStatus,
    JournalStock,
    JournalBuySell,
    JournalShares,
    JournalPrice,
    JournalCommission,
    JournalSalesTax,
    JournalTotalVolume,
    JournalValue,
    JournalTotalValue,
    JournalAvgBuyPrice,
    JournalProfit,
    JournalNetValue,
    JournalNetTotalValue,
    JournalNetAvgBuyPrice,
    JournalNetProfit,
    JournalGainPercent,
};

/// Text colours (0x00BBGGRR) of the signed cells and the journal's descriptions.
inline constexpr int Green = 0x00FF00;
inline constexpr int Red = 0x0000FF;
inline constexpr int Yellow = 0x00FFFF;

/// Declares the page's table: every column labelled by its key, width 40,
/// the 64-bit "ID" the key, "TRANSDATE" a date.
void DeclareTable(Page page, DataTable& table);

/// Adds the rows of `reply` to `table` (declared for `page`), one line one
/// JSON document: a line whose "IsSuccess" is not true adds nothing, each
/// element of its "Result" one row numbered by the table's row count
/// before it (0, 1, ...) unless its "ClientNo" or "SharesCode" is empty,
/// a member is missing or of another type (the journal's "BuySell" is not
/// read for "Beg. Balance"). The first line that is not JSON ends the
/// reading, keeping the rows before it, and gives the message the user is
/// shown: "ProcessPnL: <code>" or "ProcessPnLStockJournal: <code>" with the
/// parser's error code. Nothing otherwise.
std::optional<std::string> Read(Page page, const std::string& reply, DataTable& table);

/// A value's colour: green above 0, red below, yellow at 0.
int SignColour(double value);
} // namespace PnlReply
