#pragma once

#include "workspace/core/WsLayoutFile.h"

class DataTable;

/// The engine's account table as the layout reader sees it: the rows in
/// their order, each account's identifier in column 0 and as its key. Reads
/// under the table's lock. The table outlives the list.
class AccountTableList : public WsAccountList
{
public:
    explicit AccountTableList(const DataTable& table) : m_Table(table) {}

    size_t GetAccountCount() const override;
    std::string GetFirstAccountId() const override;
    bool HasAccount(const std::string& id) const override;

private:
    const DataTable& m_Table;
};
