/*
 * Finds an account's trade table in the engine's lists and copies its trades out, so a panel can
 * work on its own rows.
 */
#include "panels/account/core/TradeListState.h"

#include <mutex>

#include "engine/accountdata/AccountData.h"
#include "tables/DataTable.h"
#include "trading/OrderListState.h"

std::string TradeListState::AccountOfPicker(const std::string& text)
{
    // Without a blank, find gives npos and the whole text is the account.
    return text.substr(0, text.find(' '));
}

std::string TradeListState::ExportFileName(int year, int month, int day)
{
    return "TradeList_" + OrderListState::ExportSheetName(year, month, day) + ".xlsx";
}

TopicTablePtr TradeListState::FindTradeTable(AccountData& data, const std::string& account)
{
    // Held for the whole walk and released on return; it guards the list, not the rows.
    const std::unique_lock<std::mutex> lock = data.LockLists();
    for (const TopicTablePtr& table : data.GetTradeListTables())
        if (table && table->Key == account)
            return table;
    return nullptr;
}

std::vector<KeyedRowCopy::Cells> TradeListState::CopyTrades(const TopicTablePtr& table)
{
    // A null table, as FindTradeTable returns for an unknown account, reads as no trades.
    if (!table)
        return {};
    return KeyedRowCopy::CopyOut(table->Table);
}
