#pragma once

#include <string>

#include "engine/accountdata/HeldOrderList.h"

class DataTable;

/// Column positions of the GTC order tables, as TableSchemas declares them.
namespace GtcOrderColumn
{
enum : int
{
    Id = 0,
    CustId,
    BS,
    StockCode,
    MarketCode,
    SessionId,
    Price,
    OVolume,
    TVolume,
    SubscribeTime,
    InputUser,
    SourceId,
    EffectiveDate,
    DueDate,
    AutoPriceStep,
    SubscribeStatus,
    CancelUser,
    ExecNote,
    Check,
};
} // namespace GtcOrderColumn

/// Good-till-cancelled orders, which the trading server sends to the
/// exchange on the following trading days until they match, expire or are
/// withdrawn: each account's list ("gtcOrderList", to the status path) in
/// one table per account in AccountData's GTC list (Key = the account id).
/// The orders themselves go out through newgtcorderthread and
/// cancelgtcorderthread (engine/requests/order_threads.h).
///
/// Each object of a reply fills the row of its "GTCancelId" (one without is
/// skipped): the side as a word ("BS"), the automatic opposite order in
/// words when "AutoPriceStep" is given, the status as a word with its text
/// colour ("SubscribeStatus": 1 Open, 2 Match, 5 Withdrawn, else
/// Unsubscribed), and the check mark cleared. Colours are 0x00BBGGRR.
namespace GtcOrders
{
/// The list's tables, columns, request and merge: what HeldOrderList's
/// FindOrCreateTable, Process and Fetch are given for this kind of list.
extern const HeldOrderList::Kind List;

/// Merges a list reply into `table` (HeldOrderList::ReadLines): 1 when read
/// to the end, -1 at a line that stopped it. Any thread.
int MergeList(DataTable& table, const std::string& reply);
} // namespace GtcOrders
