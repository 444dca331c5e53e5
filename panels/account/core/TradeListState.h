#pragma once

#include <string>
#include <vector>

#include "tables/KeyedRowCopy.h"
#include "tables/TopicTable.h"

class AccountData;
class DataTable;

/// What the Trade List and Trade History panels work out without a window:
/// the account a picker's text names, the export's names, and the Trade
/// List's copy of the engine's trade table of one account.
namespace TradeListState
{
/// The trade list's account in a picker's text "code name": the text up to
/// the first blank.
std::string AccountOfPicker(const std::string& text);

/// "TradeList_YYYY_MM_DD.xlsx" of a local date (`month` 1 to 12); its sheet
/// is the order list's, "YYYY_MM_DD" (OrderListState::ExportSheetName).
std::string ExportFileName(int year, int month, int day);
/// The trade history's export, the same file every day.
inline constexpr const char* HistoryExportFileName = "TradeHistory.xlsx";

/// The engine's trade table of `account` (the first whose Key is the id,
/// byte for byte); null when no reply for it was read. Takes the lists'
/// lock itself and adds no table.
TopicTablePtr FindTradeTable(AccountData& data, const std::string& account);
/// The trades of `table` with a trade number, copied out under its lock
/// (KeyedRowCopy::CopyOut), for KeyedRowCopy::Refill into the panel's own.
std::vector<KeyedRowCopy::Cells> CopyTrades(const TopicTablePtr& table);
} // namespace TradeListState
