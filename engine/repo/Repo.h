#pragma once

#include <mutex>
#include <string>

#include "tables/DataTable.h"

/// The e-Repo service's tables (key column 0 each) and its message; no
/// service fills them yet. Any thread: the tables guard themselves, the
/// message sits behind the concern's lock.
class Repo
{
public:
    /// Declares the tables' columns.
    Repo();

    DataTable& GetCustomerSummaryTable() { return m_CustomerSummaryTable; }
    DataTable& GetContractTable() { return m_ContractTable; }
    DataTable& GetCollateralSourceTable() { return m_CollateralSourceTable; }
    DataTable& GetBankAccountTable() { return m_BankAccountTable; }
    DataTable& GetStockCountTable() { return m_StockCountTable; }
    DataTable& GetContractCollateralTable() { return m_ContractCollateralTable; }

    std::string GetRepoMessage() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_RepoMessage;
    }
    void SetRepoMessage(std::string message)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_RepoMessage = std::move(message);
    }

private:
    DataTable m_CustomerSummaryTable;
    DataTable m_ContractTable;
    DataTable m_CollateralSourceTable;
    DataTable m_BankAccountTable;
    DataTable m_StockCountTable;
    DataTable m_ContractCollateralTable;
    mutable std::mutex m_Lock;
    std::string m_RepoMessage;
};
