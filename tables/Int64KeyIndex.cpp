/*
 * Hashes 64-bit keys into open-addressed arrays: Insert makes room first, then probes from the
 * home slot to a match or a free slot, and Clear goes back to no arrays.
 */
#include "tables/Int64KeyIndex.h"

#include <utility>

namespace
{
constexpr std::size_t kFirstSlots = 16;
} // namespace

bool Int64KeyIndex::Insert(std::int64_t key, int rowId)
{
    // Of 16 slots twelve fill; the thirteenth key doubles them (52 > 48). With no slots, the first
    // key makes them.
    if (4 * (m_Count + 1) > 3 * m_Ids.size())
        Grow();
    std::size_t i = Home(key);
    for (; m_Ids[i] >= 0; i = Next(i))
        if (m_Keys[i] == key)
            return false;
    m_Keys[i] = key;
    m_Ids[i] = rowId;
    ++m_Count;
    return true;
}

void Int64KeyIndex::Clear()
{
    m_Keys.clear();
    m_Ids.clear();
    m_Count = 0;
    m_Shift = 64;
}

void Int64KeyIndex::Grow()
{
    const std::size_t size = m_Ids.empty() ? kFirstSlots : 2 * m_Ids.size();
    std::vector<std::int64_t> keys = std::exchange(m_Keys, std::vector<std::int64_t>(size));
    std::vector<std::int32_t> ids = std::exchange(m_Ids, std::vector<std::int32_t>(size, -1));
    m_Shift = 64;
    // 16 slots give a shift of 60, so Home keeps the top four bits of the product.
    for (std::size_t n = size; n > 1; n /= 2)
        --m_Shift;
    for (std::size_t old = 0; old < ids.size(); ++old)
    {
        if (ids[old] < 0)
            continue;
        std::size_t i = Home(keys[old]);
        while (m_Ids[i] >= 0)
            i = Next(i);
        m_Keys[i] = keys[old];
        m_Ids[i] = ids[old];
    }
}
