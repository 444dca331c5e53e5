#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The text keys of a table and their row ids, looked up for nearly every
/// record the stream brings. Open addressing with linear probing over a
/// power-of-two array whose slots hold the keys themselves: a lookup reads
/// one or two neighbouring slots instead of chasing list nodes around the
/// heap. Keys are never empty. No order, no lock of its own (the table's).
class TextKeyIndex
{
public:
    /// The row id of the key, or -1.
    int Find(std::string_view key) const
    {
        if (m_Count == 0)
            return -1;
        const std::uint64_t hash = Hash(key);
        for (std::size_t i = Home(hash);; i = Next(i))
        {
            const Slot& slot = m_Slots[i];
            if (slot.RowId < 0)
                return -1;
            if (slot.Hash == hash && slot.Key == key)
                return slot.RowId;
        }
    }
    /// Enters the key with its row id; false, and nothing changed, when the
    /// key is there already.
    bool Insert(std::string_view key, int rowId);
    /// Removes the key; false when it is not there.
    bool Erase(std::string_view key);
    void Clear();
    std::size_t Size() const { return m_Count; }

private:
    struct Slot
    {
        std::uint64_t Hash = 0;
        int RowId = -1; // -1: the slot is free
        std::string Key;
    };

    /// FNV-1a: keys are codes of a few characters.
    static std::uint64_t Hash(std::string_view key)
    {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char c : key)
        {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
        return hash;
    }
    /// The slot a hash belongs in: its top bits after a Fibonacci multiply,
    /// which spreads the low-entropy FNV bits of short keys over the array.
    std::size_t Home(std::uint64_t hash) const
    {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> m_Shift);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_Slots.size() - 1); }
    /// Doubles the array (or makes the first one) and re-enters every key.
    void Grow();

    std::vector<Slot> m_Slots;
    std::size_t m_Count = 0;
    int m_Shift = 64;
};
