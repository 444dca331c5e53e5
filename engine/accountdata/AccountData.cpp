/*
 * Holds the account state that sits beside the tables, with one mutex guarding the list vectors,
 * the margin rewards, the reply texts and the failure texts. The getters return copies taken under
 * that lock, so a later setter cannot change what a caller already has. The mutex is not
 * recursive: code that holds LockLists() must not call these accessors or FindOrAddAccountTable,
 * or it deadlocks.
 */
#include "engine/accountdata/AccountData.h"

#include <memory>

#include "engine/TableSchemas.h"

AccountData::AccountData()
{
    TableSchemas::Declare(*this);
}

std::array<double, 2> AccountData::GetMarginRewards() const
{
    std::lock_guard<std::mutex> lock(m_ListsLock);
    return m_MarginRewards;
}

void AccountData::SetMarginRewards(const std::array<double, 2>& rewards)
{
    std::lock_guard<std::mutex> lock(m_ListsLock);
    m_MarginRewards = rewards;
}

// The list comes as a getter's address so that it is reached only once the lock is held. One hold
// covers both the search and the push, so two threads asking for a new account together share one
// table.
TopicTablePtr AccountData::FindOrAddAccountTable(std::vector<TopicTablePtr>& (AccountData::*list)(),
                                                 const std::string& account,
                                                 void (*declare)(DataTable& table))
{
    const auto lock = LockLists();
    std::vector<TopicTablePtr>& tables = (this->*list)();
    for (const TopicTablePtr& table : tables)
    {
        if (table->Key == account)
            return table;
    }
    auto table = std::make_shared<TopicTable>();
    table->Key = account;
    // The columns are declared before the table joins the list, so no other thread can find it
    // without them.
    declare(table->Table);
    tables.push_back(table);
    return table;
}

std::string AccountData::GetWdSubmitReply() const
{
    std::lock_guard<std::mutex> lock(m_ListsLock);
    return m_WdSubmitReply;
}

void AccountData::SetWdSubmitReply(const std::string& reply)
{
    std::lock_guard<std::mutex> lock(m_ListsLock);
    m_WdSubmitReply = reply;
}

std::string AccountData::GetListFailure(FetchedList list, const std::string& account) const
{
    std::lock_guard<std::mutex> lock(m_ListsLock);
    const auto found = m_ListFailures.find({list, account});
    return found == m_ListFailures.end() ? std::string() : found->second;
}

void AccountData::SetListFailure(FetchedList list, const std::string& account, const std::string& failure)
{
    std::lock_guard<std::mutex> lock(m_ListsLock);
    // An empty text removes the entry, so the map holds failures only and GetListFailure reads a
    // missing entry as "".
    if (failure.empty())
        m_ListFailures.erase({list, account});
    else
        m_ListFailures[{list, account}] = failure;
}

std::string AccountData::GetWdCancelReply() const
{
    std::lock_guard<std::mutex> lock(m_ListsLock);
    return m_WdCancelReply;
}

void AccountData::SetWdCancelReply(const std::string& reply)
{
    std::lock_guard<std::mutex> lock(m_ListsLock);
    m_WdCancelReply = reply;
}
