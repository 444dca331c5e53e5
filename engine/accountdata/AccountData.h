#pragma once

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tables/DataTable.h"
#include "tables/TopicTable.h"

/// Data of the current account, filled by the account requests: the
/// account's tables and the per-account lists (one table per account,
/// Key = the account id).
///
/// Any thread. The tables guard themselves; the per-account lists sit behind
/// the concern's lock: hold LockLists() while reading or changing them.
class AccountData
{
public:
    /// Declares the tables' columns.
    AccountData();

    DataTable& GetConditionalOrderTable() { return m_ConditionalOrderTable; }
    DataTable& GetTradeHistoryTable() { return m_TradeHistoryTable; }
    /// One row, keyed by its double CASHT2: reach it by position.
    DataTable& GetTransactionLimitTable() { return m_TransactionLimitTable; }
    DataTable& GetPortfolioTable() { return m_PortfolioTable; }
    DataTable& GetTradingLimitTable() { return m_TradingLimitTable; }
    DataTable& GetReceivablePayableTable() { return m_ReceivablePayableTable; }
    DataTable& GetWithdrawableCashTable() { return m_WithdrawableCashTable; }
    DataTable& GetCashFlowTable() { return m_CashFlowTable; }
    DataTable& GetBankAccountTable() { return m_BankAccountTable; }
    DataTable& GetRightsAvailableTable() { return m_RightsAvailableTable; }

    /// Holds the per-account lists for the caller's scope.
    std::unique_lock<std::mutex> LockLists() { return std::unique_lock<std::mutex>(m_ListsLock); }
    /// The per-account lists; only while LockLists() is held.
    std::vector<TopicTablePtr>& GetOrderListTables() { return m_OrderListTables; }
    std::vector<TopicTablePtr>& GetTradeListTables() { return m_TradeListTables; }
    std::vector<TopicTablePtr>& GetWithdrawListTables() { return m_WithdrawListTables; }
    std::vector<TopicTablePtr>& GetGtcOrderListTables() { return m_GtcOrderListTables; }
    std::vector<TopicTablePtr>& GetTrailingOrderListTables() { return m_TrailingOrderListTables; }
    std::vector<TopicTablePtr>& GetRightsListTables() { return m_RightsListTables; }
    /// The table of `account` (the first whose Key is the id, byte for byte)
    /// in one of the per-account lists above, added with the columns
    /// `declare` gives on first use. Takes the lists' lock itself.
    TopicTablePtr FindOrAddAccountTable(std::vector<TopicTablePtr>& (AccountData::*list)(),
                                        const std::string& account, void (*declare)(DataTable& table));

    /// No loader fills these; the portfolio panel shows the first.
    std::array<double, 2> GetMarginRewards() const;
    void SetMarginRewards(const std::array<double, 2>& rewards);

    /// The per-account lists a fetch of which may fail while the list's
    /// table keeps what an earlier fetch brought.
    enum class FetchedList
    {
        Trades,
        Withdrawals,
        Orders,
    };
    /// Why the last fetch of `account`'s `list` failed (FetchFailure's
    /// words); "" after one that succeeded, or before any.
    std::string GetListFailure(FetchedList list, const std::string& account) const;
    void SetListFailure(FetchedList list, const std::string& account, const std::string& failure);

    /// The "msg" of the last withdrawal submit's reply; empty while one is out or after it failed.
    std::string GetWdSubmitReply() const;
    void SetWdSubmitReply(const std::string& reply);
    /// The same for the last withdrawal cancel.
    std::string GetWdCancelReply() const;
    void SetWdCancelReply(const std::string& reply);

private:
    DataTable m_ConditionalOrderTable;
    DataTable m_TradeHistoryTable;
    DataTable m_TransactionLimitTable;
    DataTable m_PortfolioTable;
    DataTable m_TradingLimitTable;
    DataTable m_ReceivablePayableTable;
    DataTable m_WithdrawableCashTable;
    DataTable m_CashFlowTable;
    DataTable m_BankAccountTable;
    DataTable m_RightsAvailableTable;

    mutable std::mutex m_ListsLock;
    std::vector<TopicTablePtr> m_OrderListTables;
    std::vector<TopicTablePtr> m_TradeListTables;
    std::vector<TopicTablePtr> m_WithdrawListTables;
    std::vector<TopicTablePtr> m_GtcOrderListTables;
    std::vector<TopicTablePtr> m_TrailingOrderListTables;
    std::vector<TopicTablePtr> m_RightsListTables;
    std::array<double, 2> m_MarginRewards{};
    std::string m_WdSubmitReply;
    std::string m_WdCancelReply;
    std::map<std::pair<FetchedList, std::string>, std::string> m_ListFailures;
};
