#pragma once

#include <string>

#include "tables/DataTable.h"
#include "tables/TopicTable.h"

class AccountData;
class Servers;
class Session;
namespace thread_wrapper
{
class orderlistthread;
} // namespace thread_wrapper

/// Column positions of the order-list tables, as TableSchemas declares them.
namespace OrderListColumn
{
enum : int
{
    OrderNumber = 0,
    Time,
    IdxNumber,
    Stock,
    BuySell,
    Price,
    Volume,
    Balance,
    Traded,
    Market,
    Status,
    User,
    Expiry,
    OrderType,
    RejectNote,
    Check,
    BuyValue,
    SellValue,
    Auto,
    GroupId,
};
} // namespace OrderListColumn

/// Today's orders of each trading account, from the trading server's
/// "viewOrder" replies: one table per account in AccountData's order-list
/// list (Key = the account id), whose rows are added or updated in place and
/// never removed.
///
/// A reply holds one JSON object per line: "id" (the order number, the
/// row's key) and "data", an array of at least 12 elements: time, the
/// exchange's order number, stock, side code, price, volume, open and traded
/// volume (lots), board, status code, user, validity code; then optionally
/// order type, rejection note, automatic opposite order ("1:<fractions>")
/// and group id.
///
/// Colours are the toolkit's long form 0x00BBGGRR.
namespace OrderListData
{
/// The account's table: the first in the list whose Key equals the id byte
/// for byte, else a new one with the order-list columns, appended. Takes
/// the lists' lock itself. Any thread.
TopicTablePtr FindOrCreateTable(AccountData& data, const std::string& account);

/// Reads a reply into `table`, line after line; each row is found or begun,
/// filled and committed in one hold of the table's lock, the line parsed
/// before. A line that is not JSON ends the reading (rows before it stay) and
/// gives -1; a line of another shape is skipped. 1 when every line was read.
int ReadOrderList(DataTable& table, const std::string& reply);

/// Readies a "viewOrder" worker for `account`: the status path's URL, the
/// transfer settings, a copy of the session's cookie lines and the body. Its
/// owner reads a status-200 reply with ProcessOrderList. The owner's thread.
void PrepareOrderList(thread_wrapper::orderlistthread& worker, const Servers& servers, const Session& session,
                      const std::string& account);

/// The account's table, found or created, then the reply read into it.
int ProcessOrderList(AccountData& data, const std::string& account, const std::string& reply);
} // namespace OrderListData
