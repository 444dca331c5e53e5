#pragma once

#include <string>

#include "engine/accountdata/HeldOrderList.h"

class DataTable;

/// Column positions of the trailing order tables, as TableSchemas declares them.
namespace TrailingOrderColumn
{
enum : int
{
    Id = 0,
    CustId,
    BS,
    StockCode,
    Board,
    TriggerPrice,
    StopPrice,
    ExecutedPrice,
    Volume,
    InputUser,
    SourceId,
    EffectiveDate,
    DueDate,
    AutoPriceStep,
    Status,
    Description,
    Notes,
    Check,
};
} // namespace TrailingOrderColumn

/// Trailing orders, which the trading server holds and fires once the price
/// has moved the given percentage from its reference: each account's list
/// ("trailingOrderList", to the status path) in one table per account in
/// AccountData's trailing list (Key = the account id). The orders go out
/// through newtrailingorderthread and canceltrailingorderthread
/// (engine/requests/order_threads.h).
///
/// Each object of a reply fills the row of its "OrderId" (one without is
/// skipped): the side as a word ("BS"), "StartDate" as the effective date,
/// "ResultNote" as the notes, the check mark cleared, and the status as a
/// word with its text colour ("Status": 0 or absent RMS Rejected, 1 Open,
/// 2 Executed, 3 Withdrawn; another value leaves the cell as it was, empty
/// on a new row). Only "Open" can still be withdrawn. Colours are 0x00BBGGRR.
namespace TrailingOrders
{
/// The list's tables, columns, request and merge: what HeldOrderList's
/// FindOrCreateTable, Process and Fetch are given for this kind of list.
extern const HeldOrderList::Kind List;

/// Merges a list reply into `table` (HeldOrderList::ReadLines): 1 when read
/// to the end, -1 at a line that stopped it. Any thread.
int MergeList(DataTable& table, const std::string& reply);
} // namespace TrailingOrders
