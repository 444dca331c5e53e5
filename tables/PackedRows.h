#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataRow;

/// The rows of a table that keeps them packed (DataTable::KeepRowsPacked):
/// each row's cells and colours as the few bytes its values take (a kind
/// byte, then 1 to 8 bytes, or a text's length and bytes), where a row of
/// cells takes 16 bytes a cell and four growing sequences of attributes
/// beside them. For lists that only grow, all day, and whose rows a window
/// reads a few at a time: a stock's trades.
///
/// A row once packed never changes: a row written again is packed anew at
/// the end. So a table's readers' copy reads the writer's bytes themselves
/// (ShareFrom), never a copy of them. Highlight bits are not kept.
/// No lock of its own: its table's.
class PackedRows
{
public:
    /// Where a row's bytes lie.
    using Handle = std::uint32_t;

    /// Packs `row` after the rows packed so far: its cells, text and
    /// background colours and strike-through bits.
    Handle Append(const DataRow& row);
    /// The row of `handle` into `row`, which is bound to the table's schema
    /// and loses everything it held: its highlight bits all clear.
    void Unpack(Handle handle, DataRow& row) const;
    /// Forgets every row.
    void Clear();
    /// Makes every row `source` has packed so far readable here, through
    /// the same bytes. Under both tables' locks.
    void ShareFrom(const PackedRows& source);
    /// The bytes the rows take, with the room left in the last block.
    std::size_t GetBytes() const;

private:
    struct Block
    {
        std::unique_ptr<char[]> Bytes;
        std::uint32_t Size = 0;
        std::uint32_t Used = 0;
    };
    /// Room for `size` more bytes in the last block, which a new one gives when it lacks it.
    Block& RoomFor(std::size_t size);

    std::vector<std::shared_ptr<Block>> m_Blocks;
    std::string m_Packing; // the row being packed, its room kept
};
