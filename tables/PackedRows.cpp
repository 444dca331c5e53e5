/*
 * Stores table rows as compact byte strings in shared, append-only blocks. Append encodes a row
 * into a scratch string, asks RoomFor for a block with enough space, copies the bytes in and
 * returns a handle made of block number and offset. Unpack follows the handle and decodes in the
 * same field order, so the two must change together. Because written bytes are not altered
 * afterwards, ShareFrom can give another store the same blocks instead of copying rows.
 */
#include "tables/PackedRows.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "tables/DataRow.h"

namespace
{
// A block's bytes are addressed by 16 bits: blocks grow from 4 KiB to 64 KiB,
// and a row longer than that (a long text) takes a block of its own.
constexpr std::uint32_t kFirstBlock = 4096;
constexpr std::uint32_t kLargestBlock = 65536;
// A handle is the block number above these bits and the offset within them: block 2 at offset 300
// gives 2 * 65536 + 300 = 131372.
constexpr unsigned kOffsetBits = 16;

// A double that a float holds exactly (a price, a volume in lots, most
// changes) is packed in four bytes under this kind of its own.
constexpr std::uint8_t kDoubleAsFloat = 0x80;
// A text this long or longer gives its length in four bytes after the mark.
constexpr std::uint8_t kLongTextMark = 0xFF;

// Which attribute sequences a row packs.
constexpr std::uint8_t kTextColours = 1;
constexpr std::uint8_t kBackColours = 2;
constexpr std::uint8_t kStrikethrough = 4;

// Fields follow each other without padding, so values are copied bytewise rather than through a
// typed pointer, which could be misaligned. The size written is that of T, so each caller's
// argument type is part of the format.
template <typename T>
void PutBytes(std::string& out, T value)
{
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

/// Reads a packed row front to back.
class PackedReader
{
public:
    // No end is kept and nothing is checked: the caller must ask for the types and lengths that
    // Append wrote, in that order.
    explicit PackedReader(const char* at) : m_At(at) {}
    template <typename T>
    T Get()
    {
        T value;
        std::memcpy(&value, m_At, sizeof value);
        m_At += sizeof value;
        return value;
    }
    // The view points into the block itself, so it has to be used or copied while the block is
    // alive.
    std::string_view Text(std::size_t length)
    {
        const std::string_view text(m_At, length);
        m_At += length;
        return text;
    }

private:
    const char* m_At;
};

/// A colour sequence: its length, then how many colours differ from -1 and
/// those (column, colour). Rows colour a few columns each.
void PutColours(std::string& out, const std::vector<int>& colours)
{
    // Length, count and column numbers take one byte each, which limits a sequence to 255 entries.
    // Three entries with one set cost 1 + 1 + 5 = 7 bytes.
    PutBytes(out, static_cast<std::uint8_t>(colours.size()));
    const auto set = static_cast<std::uint8_t>(
        std::count_if(colours.begin(), colours.end(), [](int c) { return c != -1; }));
    PutBytes(out, set);
    for (std::size_t c = 0; c < colours.size(); ++c)
        if (colours[c] != -1)
        {
            PutBytes(out, static_cast<std::uint8_t>(c));
            PutBytes(out, static_cast<std::int32_t>(colours[c]));
        }
}

void GetColours(PackedReader& in, std::vector<int>& colours, std::size_t width)
{
    const std::size_t length = in.Get<std::uint8_t>();
    // The whole sequence is reset because the row may be a reused one. A stored length of 3 for a
    // row of 5 cells gives 5 entries, those not listed being -1.
    colours.assign(std::max(length, width), -1);
    for (int set = in.Get<std::uint8_t>(); set > 0; --set)
    {
        const std::uint8_t column = in.Get<std::uint8_t>();
        colours[column] = in.Get<std::int32_t>();
    }
}
} // namespace

// Builds the complete row before choosing a block, as its size is known only then. A row of one
// int without colours or strikethrough takes 7 bytes: cell count, kind, four for the value, and
// the sequences byte. Packing a row again appends new bytes under a new handle; the old bytes stay
// until the blocks are dropped.
PackedRows::Handle PackedRows::Append(const DataRow& row)
{
    std::string& out = m_Packing;
    out.clear();
    const int count = row.GetCellCount();
    PutBytes(out, static_cast<std::uint8_t>(count));
    const CellValue* cells = row.GetCells();
    for (int c = 0; c < count; ++c)
    {
        const CellValue& cell = cells[c];
        const auto kind = static_cast<std::uint8_t>(cell.GetKind());
        switch (cell.GetKind())
        {
        case CellValue::KindBool:
            PutBytes(out, kind);
            PutBytes(out, static_cast<std::uint8_t>(cell.ToBool()));
            break;
        case CellValue::KindChar:
            PutBytes(out, kind);
            PutBytes(out, cell.ToChar());
            break;
        case CellValue::KindShort:
            PutBytes(out, kind);
            PutBytes(out, cell.ToShort());
            break;
        case CellValue::KindInt:
            PutBytes(out, kind);
            PutBytes(out, cell.ToInt());
            break;
        case CellValue::KindInt64:
            PutBytes(out, kind);
            PutBytes(out, cell.ToInt64());
            break;
        case CellValue::KindFloat:
            PutBytes(out, kind);
            PutBytes(out, cell.ToFloat());
            break;
        case CellValue::KindDouble:
        {
            const double value = cell.ToDouble();
            const auto narrow = static_cast<float>(value);
            // The round trip decides: 0.5 survives it and takes four bytes, 0.1 does not and takes
            // eight. NaN compares unequal to itself, so it also keeps the full eight.
            if (static_cast<double>(narrow) == value)
            {
                PutBytes(out, static_cast<std::uint8_t>(kind | kDoubleAsFloat));
                PutBytes(out, narrow);
            }
            else
            {
                PutBytes(out, kind);
                PutBytes(out, value);
            }
            break;
        }
        case CellValue::KindText:
        {
            const std::string_view text = *cell.GetText();
            PutBytes(out, kind);
            // Lengths 0 to 254 fit in the single byte; 255 is the mark itself, so a text of
            // exactly 255 bytes already uses the long form.
            if (text.size() < kLongTextMark)
                PutBytes(out, static_cast<std::uint8_t>(text.size()));
            else
            {
                PutBytes(out, kLongTextMark);
                PutBytes(out, static_cast<std::uint32_t>(text.size()));
            }
            out.append(text);
            break;
        }
        case CellValue::KindDateTime:
            PutBytes(out, kind);
            PutBytes(out, cell.DateTimeMs());
            break;
        case CellValue::KindExtended:
            PutBytes(out, kind);
            out.append(cell.m_Bytes, CellValue::ExtendedBytes);
            break;
        }
    }
    const std::vector<int>& text = row.GetTextColours();
    const std::vector<int>& back = row.GetBackColours();
    const std::vector<std::uint8_t>& strike = row.GetStrikethroughBits();
    const bool anyStrike = std::find(strike.begin(), strike.end(), 1) != strike.end();
    const auto anySet = [](const std::vector<int>& colours)
    {
        return std::any_of(colours.begin(), colours.end(), [](int c) { return c != -1; });
    };
    // A row with default attributes pays only this one byte; Unpack fills in the defaults for each
    // sequence whose bit is missing.
    const std::uint8_t sequences = (anySet(text) ? kTextColours : 0) | (anySet(back) ? kBackColours : 0) |
                                   (anyStrike ? kStrikethrough : 0);
    PutBytes(out, sequences);
    if (sequences & kTextColours)
        PutColours(out, text);
    if (sequences & kBackColours)
        PutColours(out, back);
    if (sequences & kStrikethrough)
    {
        PutBytes(out, static_cast<std::uint8_t>(std::count(strike.begin(), strike.end(), 1)));
        for (std::size_t c = 0; c < strike.size(); ++c)
            if (strike[c])
                PutBytes(out, static_cast<std::uint8_t>(c));
    }

    Block& block = RoomFor(out.size());
    // RoomFor returns the last block, so size() - 1 is its number. The handle must be formed
    // before Used moves on, while Used is still where this row starts.
    const auto handle = static_cast<Handle>(((m_Blocks.size() - 1) << kOffsetBits) | block.Used);
    std::memcpy(block.Bytes.get() + block.Used, out.data(), out.size());
    block.Used += static_cast<std::uint32_t>(out.size());
    return handle;
}

PackedRows::Block& PackedRows::RoomFor(std::size_t size)
{
    if (!m_Blocks.empty())
    {
        Block& last = *m_Blocks.back();
        // The second condition keeps a row's start within the handle's 16 offset bits.
        if (last.Used + size <= last.Size && last.Used < kLargestBlock)
            return last;
    }
    // Sizes double from 4096 up to 65536. A row of 100000 bytes gets a block of exactly that size,
    // and the next block falls back to 65536. Space left at the end of the previous block is not
    // used again.
    const std::uint32_t grown =
        m_Blocks.empty() ? kFirstBlock : std::min(kLargestBlock, m_Blocks.back()->Size * 2);
    // Shared ownership lets a store that took this block through ShareFrom keep reading it after
    // this one has cleared.
    auto block = std::make_shared<Block>();
    block->Size = std::max(grown, static_cast<std::uint32_t>(size));
    block->Bytes = std::make_unique<char[]>(block->Size);
    m_Blocks.push_back(std::move(block));
    return *m_Blocks.back();
}

// Overwrites cells, colours, strikethrough and highlights alike, so a reused row shows nothing of
// its former contents. The handle must belong to the blocks held now; one from before a Clear no
// longer names its row.
void PackedRows::Unpack(Handle handle, DataRow& row) const
{
    const Block& block = *m_Blocks[handle >> kOffsetBits];
    PackedReader in(block.Bytes.get() + (handle & ((1u << kOffsetBits) - 1)));
    const std::size_t count = in.Get<std::uint8_t>();
    std::vector<CellValue>& cells = row.m_Cells;
    cells.resize(count);
    for (CellValue& cell : cells)
    {
        const std::uint8_t kind = in.Get<std::uint8_t>();
        // Masking the flag brings both widths of a double to the same case, which then tests the
        // flag to know how many bytes to read.
        switch (kind & ~kDoubleAsFloat)
        {
        case CellValue::KindBool:
            cell.Assign(in.Get<std::uint8_t>() != 0);
            break;
        case CellValue::KindChar:
            cell.Assign(in.Get<char>());
            break;
        case CellValue::KindShort:
            cell.Assign(in.Get<short>());
            break;
        case CellValue::KindInt:
            cell.Assign(in.Get<int>());
            break;
        case CellValue::KindInt64:
            cell.Assign(in.Get<std::int64_t>());
            break;
        case CellValue::KindFloat:
            cell.Assign(in.Get<float>());
            break;
        case CellValue::KindDouble:
            cell.Assign((kind & kDoubleAsFloat) ? static_cast<double>(in.Get<float>()) : in.Get<double>());
            break;
        case CellValue::KindText:
        {
            std::size_t length = in.Get<std::uint8_t>();
            if (length == kLongTextMark)
                length = in.Get<std::uint32_t>();
            // AssignText gets a view into the block, while the reader has already moved past the
            // text to the next kind byte.
            cell.AssignText(in.Text(length));
            break;
        }
        case CellValue::KindDateTime:
            // The cell is first made a plain integer, then its kind is switched by hand and the
            // stored value written over the zero.
            cell.Assign(std::int64_t(0));
            cell.m_Kind = CellValue::KindDateTime;
            cell.Store(in.Get<std::int64_t>());
            break;
        case CellValue::KindExtended:
            cell.Assign(std::int64_t(0));
            cell.m_Kind = CellValue::KindExtended;
            std::memcpy(cell.m_Bytes, in.Text(CellValue::ExtendedBytes).data(), CellValue::ExtendedBytes);
            break;
        }
    }
    const std::uint8_t sequences = in.Get<std::uint8_t>();
    if (sequences & kTextColours)
        GetColours(in, row.m_TextColours, count);
    else
        row.m_TextColours.assign(count, -1);
    if (sequences & kBackColours)
        GetColours(in, row.m_BackColours, count);
    else
        row.m_BackColours.assign(count, -1);
    row.m_Strikethrough.assign(count, 0);
    if (sequences & kStrikethrough)
        for (int set = in.Get<std::uint8_t>(); set > 0; --set)
        {
            const std::uint8_t column = in.Get<std::uint8_t>();
            // The stored bits may reach beyond the cell count, so the sequence grows to fit:
            // column 6 in a row of 5 cells makes it 7 long.
            if (row.m_Strikethrough.size() <= column)
                row.m_Strikethrough.resize(column + 1u, 0);
            row.m_Strikethrough[column] = 1;
        }
    // Highlights are not part of the packed form, so each unpacked row starts with none.
    row.m_Highlight.assign(count, 0);
}

void PackedRows::Clear()
{
    // Lets go of this store's references only; a block another store shares lives until that one
    // drops it too. Handles given out before become meaningless here.
    m_Blocks.clear();
}

void PackedRows::ShareFrom(const PackedRows& source)
{
    // The blocks before the source's last are full; its last may still
    // grow, past the bytes of every row handed over so far.
    m_Blocks.resize(source.m_Blocks.size());
    // Equal pointers mean the same block, since an address cannot be reused while this store still
    // holds its block. Skipping those avoids needless reference counting on each update; after the
    // source was cleared and refilled, the pointers differ and are replaced.
    for (std::size_t i = 0; i < m_Blocks.size(); ++i)
        if (m_Blocks[i] != source.m_Blocks[i])
            m_Blocks[i] = source.m_Blocks[i];
}

std::size_t PackedRows::GetBytes() const
{
    // Counts allocated sizes, unused tails included. A shared block counts in full in each store
    // that holds it.
    std::size_t bytes = 0;
    for (const std::shared_ptr<Block>& block : m_Blocks)
        bytes += block->Size;
    return bytes;
}
