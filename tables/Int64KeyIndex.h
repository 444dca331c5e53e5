#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// The 64-bit integer keys of a table (trade and order numbers) and their
/// row ids: open addressing with linear probing over two arrays, the keys
/// and the ids, kept at most three quarters full: about 16 bytes a key,
/// where an ordered map takes a 64-byte node each. A stock's trades are a
/// day's worth of keys. No order, no removal, no lock of its own (the table's).
class Int64KeyIndex
{
public:
    /// The row id of the key, or -1.
    int Find(std::int64_t key) const
    {
        if (m_Count == 0)
            return -1;
        for (std::size_t i = Home(key);; i = Next(i))
        {
            if (m_Ids[i] < 0)
                return -1;
            if (m_Keys[i] == key)
                return m_Ids[i];
        }
    }
    /// Enters the key with its row id; false, and nothing changed, when the
    /// key is there already.
    bool Insert(std::int64_t key, int rowId);
    void Clear();
    std::size_t Size() const { return m_Count; }

private:
    std::size_t Home(std::int64_t key) const
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> m_Shift);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_Ids.size() - 1); }
    /// Doubles the arrays (or makes the first ones) and re-enters every key.
    void Grow();

    std::vector<std::int64_t> m_Keys;
    std::vector<std::int32_t> m_Ids; // -1: the slot is free
    std::size_t m_Count = 0;
    int m_Shift = 64;
};
