#pragma once

#include <string>

#include "tables/TopicTable.h"

class AccountData;
class DataTable;
class Servers;
class Session;
namespace thread_wrapper
{
class tradelistthread;
} // namespace thread_wrapper

/// Today's done trades of each account, from the "viewTradeDone" reply the
/// main window's worker fetches: one table per account (Key = the account
/// id, byte for byte), created on first use and kept for the engine's life.
namespace TradeListReply
{
/// The account's trade table; the first call for an account adds it, empty,
/// with the trade columns. Any thread.
TopicTablePtr TradeListTable(AccountData& data, const std::string& account);

/// Reads a viewTradeDone reply (one {"data": [trade number, time, code,
/// price, lots, side]} per line) into `table`. A known trade number is
/// updated in place, a new one added; each in one hold of the table's lock.
/// Sides 0 "B" and 2 "MB" put price x lots x 100 in B Val, 1 "S" and 3 "SS"
/// in S Val; another side leaves those three cells. An empty trade number
/// skips its line; the first line that is not JSON or not of that shape
/// ends the reading, keeping the trades before it. True when the reply read
/// to its end (an empty reply is a day without trades; blank lines are
/// passed over); false when such a line ended it: the reply is no trade list.
bool ReadTradeListLines(const std::string& reply, DataTable& table);

/// The account's table (TradeListTable), then the reply into it: ReadTradeListLines' answer.
bool ProcessTradeList(AccountData& data, const std::string& account, const std::string& reply);
/// Readies a "viewTradeDone" worker for `account` as OrderListData's
/// PrepareOrderList readies "viewOrder". The owner's thread.
void PrepareTradeList(thread_wrapper::tradelistthread& worker, const Servers& servers, const Session& session,
                      const std::string& account);
} // namespace TradeListReply
