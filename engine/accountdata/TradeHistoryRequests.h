#pragma once

#include <atomic>
#include <string>

class DataTable;
class Servers;
class Session;

/// One account's trades of earlier days ("viewHistoryTrade", status path);
/// the server chooses which. The table holds the rows of the last fetch only.
namespace TradeHistoryRequests
{
std::string ViewHistoryTradeBody(const std::string& account);

/// Empties `history` and refills it from a viewHistoryTrade reply (one array
/// [date and time, trade number, code, side "0"-"3", price, shares, fee] per
/// line), all in one hold of its lock: a reader never sees half a refill and
/// two refills never mix. A line of another shape or with an empty trade
/// number is skipped; the first line that is not JSON ends the reading. A
/// known trade number takes the later line's values. VOLUME_LOT is the
/// shares / 100 rounded toward zero; a side other than the four exact texts
/// leaves B/S empty. True when the reply read to its end (an empty reply is
/// a history without trades); false when a line that is not blank is not
/// JSON (a gateway's page), the rows before it kept.
bool ReadHistoryLines(const std::string& reply, DataTable& history);

/// The request (outside the table's lock), then ReadHistoryLines: 1. A failed
/// transfer or a status other than 200 empties the table and gives -1.
/// Blocks for the transfer (a worker thread); `stop` ends it once set.
int ViewHistoryTrade(const Servers& servers, const Session& session, DataTable& history,
                     const std::string& account, const std::atomic<bool>* stop = nullptr);
} // namespace TradeHistoryRequests
