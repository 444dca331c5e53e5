#include "tables/TextKeyIndex.h"

#include <utility>

namespace
{
constexpr std::size_t FirstSize = 16;
} // namespace

bool TextKeyIndex::Insert(std::string_view key, int rowId)
{
    // Kept at most half full, so that a probe ends after a slot or two.
    if (2 * (m_Count + 1) > m_Slots.size())
        Grow();
    const std::uint64_t hash = Hash(key);
    std::size_t i = Home(hash);
    for (; m_Slots[i].RowId >= 0; i = Next(i))
        if (m_Slots[i].Hash == hash && m_Slots[i].Key == key)
            return false;
    m_Slots[i].Hash = hash;
    m_Slots[i].RowId = rowId;
    m_Slots[i].Key.assign(key);
    ++m_Count;
    return true;
}

bool TextKeyIndex::Erase(std::string_view key)
{
    if (m_Count == 0)
        return false;
    const std::uint64_t hash = Hash(key);
    std::size_t hole = Home(hash);
    for (;; hole = Next(hole))
    {
        if (m_Slots[hole].RowId < 0)
            return false;
        if (m_Slots[hole].Hash == hash && m_Slots[hole].Key == key)
            break;
    }
    // Without tombstones: each later key of the run that may sit in the hole
    // (its home is not between the hole and itself) moves back into it.
    for (std::size_t i = Next(hole); m_Slots[i].RowId >= 0; i = Next(i))
    {
        const std::size_t home = Home(m_Slots[i].Hash);
        const bool homeAfterHole = hole <= i ? hole < home && home <= i : hole < home || home <= i;
        if (homeAfterHole)
            continue;
        std::swap(m_Slots[hole], m_Slots[i]);
        hole = i;
    }
    m_Slots[hole].RowId = -1;
    m_Slots[hole].Key.clear();
    --m_Count;
    return true;
}

void TextKeyIndex::Clear()
{
    m_Slots.clear();
    m_Count = 0;
    m_Shift = 64;
}

void TextKeyIndex::Grow()
{
    const std::size_t size = m_Slots.empty() ? FirstSize : 2 * m_Slots.size();
    std::vector<Slot> old = std::exchange(m_Slots, std::vector<Slot>(size));
    m_Shift = 64;
    for (std::size_t n = size; n > 1; n /= 2)
        --m_Shift;
    for (Slot& slot : old)
    {
        if (slot.RowId < 0)
            continue;
        std::size_t i = Home(slot.Hash);
        while (m_Slots[i].RowId >= 0)
            i = Next(i);
        m_Slots[i] = std::move(slot);
    }
}
