/*
 * Answers account questions from the data table; each call takes its own lock, so two calls in a
 * row may see different rows.
 */
#include "workspace/core/AccountTableList.h"

#include <algorithm>

#include "tables/DataTable.h"

size_t AccountTableList::GetAccountCount() const
{
    const DataTable::ScopedLock lock(m_Table);
    return static_cast<size_t>(std::max(0, m_Table.GetRowCount()));
}

std::string AccountTableList::GetFirstAccountId() const
{
    const DataTable::ScopedLock lock(m_Table);
    std::string id;
    // When no row 0 comes back, the identifier stays empty.
    if (const DataRow* row = m_Table.GetRow(0))
        row->GetString(0, id);
    return id;
}

bool AccountTableList::HasAccount(const std::string& id) const
{
    const DataTable::ScopedLock lock(m_Table);
    return m_Table.FindRow(id) != nullptr;
}
