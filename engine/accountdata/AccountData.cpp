#include "engine/accountdata/AccountData.h"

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
