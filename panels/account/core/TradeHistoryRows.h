#pragma once

#include <string>

class DataTable;

/// The Trade History panel's own tables: the history reply of the panel's
/// own request is read into a table of the engine's trade-history columns
/// (TableSchemas::DeclareTradeHistory, with TradeHistoryRequests::
/// ReadHistoryLines), and the grid shows a copy of it with the value of
/// each trade in place of its fee.
namespace TradeHistoryRows
{
/// Columns of the table the grid shows.
enum Column
{
    TradeNumber,
    TransactionDate,
    Stock,
    BuySell,
    Price,
    /// Shares.
    Volume,
    /// Whole lots of 100 shares.
    VolumeLots,
    /// Shares x price, in rupiah.
    Value,
    Count,
};

/// TRADE_NO (the key), TRANS_DATE, STOCK, BUYSELL, PRICE, VOLUME,
/// VOLUME_LOT, VALUE (a double).
void DeclareShown(DataTable& shown);

/// Empties `shown` and fills it with the trades of `history` (a table of the
/// trade-history columns) that have a trade number: every cell but the fee
/// as it is, an unreadable date included, and VALUE = VOLUME x PRICE in
/// double precision. Takes each table's lock in turn, never both.
void Fill(DataTable& shown, const DataTable& history);
} // namespace TradeHistoryRows
