#pragma once

#include <atomic>
#include <string>

class DataTable;
class ReferenceCache;
class Servers;

/// The brokers' ranking of a past day from the chart host: GET of the
/// chart host's base address (ServerSettings::m_ChartBase) followed by the
/// caller's path and query ("/api/v1/broker/ranking?date=2026-03-05"),
/// without the session's cookies, merged into the broker quote table that
/// the live broker feed also writes.
///
/// The reply is optional leading text, then one JSON object per line; each
/// element of a line's "result" array is one broker on one board
/// ("broker_code", "board", "tfreq", "tvol", "tval", "bfreq", "bvol",
/// "bval", "sfreq", "svol", "sval"). Rows merge by broker code: an element
/// writes its board's group, then the totals are summed again over the three
/// boards as the row holds them (figures the live feed wrote included). A new
/// row takes its name and colour from the broker list (white for colour 0);
/// an unlisted broker gets neither. What does not fit is skipped: a line that
/// is not an object or whose "result" is not an array, an element that is
/// not an object or whose code is not a text or empty; a board other than
/// "RG", "NG" or "TN" writes no group but the totals are still summed; a
/// figure missing or of another type counts 0.
namespace BrokerRankHistory
{
/// Reads `reply` into `table` (the broker quote table): 1 when the whole
/// reply was read; -1 when it is empty, holds no "{" or has a line that is
/// not JSON (the rows of the lines before it stay). The broker names and
/// colours come from `cache`, read before the table's lock is taken; each
/// element holds the table's lock from its lookup to its commit. Any thread
/// that holds no table lock.
int ReadReply(const std::string& reply, DataTable& table, ReferenceCache& cache);

/// GETs the ranking and reads a completed status-200 reply; a failed or
/// cancelled transfer or another status is -1 with the table unchanged.
/// Blocks for the transfer: worker threads only; `stop`, when given, ends
/// it once set.
int Load(const Servers& servers, DataTable& table, ReferenceCache& cache, const std::string& pathAndQuery,
         const std::atomic<bool>* stop = nullptr);
} // namespace BrokerRankHistory
