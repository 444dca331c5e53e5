#include "stream/FixedCodeInflater.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "stream/WireFormat.h"

namespace
{
// A table entry: the bits it reads in the low byte (the shift that drops
// them reads it as it stands), the literal, length or distance from bit 16,
// and flags. Where a code and all its extra bits fit the table's index, the
// entry is one per value of the extra bits and holds the value itself; a
// longer one (SlowFlag) reads only its code and keeps the count of its
// extra bits in bits 8-11. A literal sets the top bit, so the commonest
// test is a sign test.
constexpr std::uint32_t ExtraShift = 8;
constexpr std::uint32_t SlowFlag = 1u << 12;
constexpr std::uint32_t EndFlag = 1u << 13;
constexpr std::uint32_t InvalidFlag = 1u << 14;
constexpr std::uint32_t LiteralFlag = 1u << 31;

constexpr std::uint32_t TableEntry(int bits, int extra, std::uint32_t flags, int value)
{
    return static_cast<std::uint32_t>(bits) | static_cast<std::uint32_t>(extra) << ExtraShift | flags |
           static_cast<std::uint32_t>(value) << 16;
}

constexpr bool IsLiteral(std::uint32_t entry)
{
    return (entry & LiteralFlag) != 0;
}

/// The bits an entry reads, as a shift count.
constexpr unsigned EntryBits(std::uint32_t entry)
{
    return entry & 63;
}

/// The value of an entry, literal, length or distance (without the extra bits of a slow one).
constexpr std::size_t EntryValue(std::uint32_t entry)
{
    return entry >> 16 & 0x7FFF;
}

// The longest fixed literal/length code is nine bits, and with their extra
// bits the lengths up to 34 fit as well. Every fixed distance code is five
// bits; with their extra bits the distances up to 128 fit ten, and a record
// of a few hundred bytes seldom reaches further.
constexpr int LitLenIndexBits = 9;
constexpr int DistanceCodeBits = 5;
constexpr int DistanceIndexBits = 10;

// What one length and distance pair reads at most: the longest literal/length
// code, its extra bits, the distance code and its extra bits.
constexpr unsigned BitsPerSymbol = LitLenIndexBits + 5 + DistanceCodeBits + 13;

constexpr std::array<int, 29> LengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

/// A Huffman code as the stream carries it: its first bit lowest.
constexpr std::uint32_t Reversed(std::uint32_t code, int length)
{
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i, code >>= 1)
        reversed = reversed << 1 | (code & 1);
    return reversed;
}

/// Enters a code (its first bit lowest) at every index it begins: with
/// every value of its extra bits when they fit the index, else once as slow.
template <std::size_t Size>
constexpr void EnterCode(std::array<std::uint32_t, Size>& table, std::uint32_t code, int length, int extra,
                         std::uint32_t flags, int value)
{
    const bool fits = (std::size_t{1} << (length + extra)) <= Size;
    const int read = fits ? length + extra : length;
    const int values = fits ? 1 << extra : 1;
    for (int e = 0; e < values; ++e)
    {
        const std::uint32_t entry =
            fits ? TableEntry(read, 0, flags, value + e) : TableEntry(read, extra, flags | SlowFlag, value);
        for (std::uint32_t index = code | static_cast<std::uint32_t>(e) << length; index < Size;
             index += 1u << read)
            table[index] = entry;
    }
}

/// The fixed literal/length code, indexed by the stream's next nine bits.
constexpr std::array<std::uint32_t, 1u << LitLenIndexBits> LitLenTable = []
{
    std::array<std::uint32_t, 1u << LitLenIndexBits> table{};
    for (int symbol = 0; symbol < 288; ++symbol)
    {
        int length = 0;
        int code = 0;
        if (symbol < 144)
            length = 8, code = 0x30 + symbol;
        else if (symbol < 256)
            length = 9, code = 0x190 + symbol - 144;
        else if (symbol < 280)
            length = 7, code = symbol - 256;
        else
            length = 8, code = 0xC0 + symbol - 280;
        const std::uint32_t reversed = Reversed(static_cast<std::uint32_t>(code), length);
        if (symbol < 256)
            EnterCode(table, reversed, length, 0, LiteralFlag, symbol);
        else if (symbol == 256)
            EnterCode(table, reversed, length, 0, EndFlag, 0);
        else if (symbol < 286)
            EnterCode(table, reversed, length, LengthExtra[static_cast<std::size_t>(symbol - 257)], 0,
                      LengthBase[static_cast<std::size_t>(symbol - 257)]);
        else
            EnterCode(table, reversed, length, 0, InvalidFlag, 0);
    }
    return table;
}();

/// The fixed distance code, indexed by the stream's next ten bits.
constexpr std::array<std::uint32_t, 1u << DistanceIndexBits> DistanceTable = []
{
    std::array<std::uint32_t, 1u << DistanceIndexBits> table{};
    for (std::size_t symbol = 0; symbol < 32; ++symbol)
    {
        const std::uint32_t reversed = Reversed(static_cast<std::uint32_t>(symbol), DistanceCodeBits);
        if (symbol < DistanceBase.size())
            EnterCode(table, reversed, DistanceCodeBits, DistanceExtra[symbol], 0, DistanceBase[symbol]);
        else
            EnterCode(table, reversed, DistanceCodeBits, 0, InvalidFlag, 0);
    }
    return table;
}();

/// The stream's bits, first bit lowest. Past the input it reads zero bits,
/// and Overrun tells that it did: a fixed block then ends within one symbol
/// (seven zero bits are its end code), and a stored block's length is
/// checked against the input.
class BitReader
{
public:
    BitReader(const std::uint8_t* in, std::size_t length, std::size_t start)
        : m_In(in), m_Length(length), m_Next(start)
    {
    }

    /// Fills the buffer to at least 56 bits, leaving fewer than 64.
    void Refill()
    {
        if (m_Next + sizeof(std::uint64_t) <= m_Length) [[likely]]
        {
            // Whole bytes join the count; the bits of the next byte that
            // also landed above it are that byte's own, ORed in again later.
            m_Buffer |= WireFormat::GetU64(m_In + m_Next) << m_Count;
            m_Next += (63 - m_Count) >> 3;
            m_Count |= 56;
            return;
        }
        for (; m_Count < 56; m_Count += 8, ++m_Next)
            if (m_Next < m_Length)
                m_Buffer |= static_cast<std::uint64_t>(m_In[m_Next]) << m_Count;
    }

    unsigned Count() const { return m_Count; }
    std::uint32_t Peek(unsigned bits) const
    {
        return static_cast<std::uint32_t>(m_Buffer & ((std::uint64_t{1} << bits) - 1));
    }
    /// The `bits` bits after the next `skip`.
    std::uint32_t PeekAt(unsigned skip, unsigned bits) const
    {
        return static_cast<std::uint32_t>(m_Buffer >> skip & ((std::uint64_t{1} << bits) - 1));
    }
    void Drop(unsigned bits)
    {
        m_Buffer >>= bits;
        m_Count -= bits;
    }

    /// More bits were read than the input holds.
    bool Overrun() const { return m_Next * 8 - m_Count > m_Length * 8; }

    /// Goes on to the next whole byte; returns its position, which may lie
    /// past the input after an overrun.
    std::size_t AlignToByte()
    {
        Drop(m_Count & 7);
        const std::size_t at = m_Next - m_Count / 8;
        m_Buffer = 0;
        m_Count = 0;
        m_Next = at;
        return at;
    }
    /// Skips bytes from a byte boundary (AlignToByte).
    void SkipBytes(std::size_t count) { m_Next += count; }

private:
    const std::uint8_t* m_In;
    std::size_t m_Length;
    std::size_t m_Next;         // the first byte not yet in the buffer
    std::uint64_t m_Buffer = 0; // bits above the count are zero or the next byte's
    unsigned m_Count = 0;
};

/// For a distance below a word, its smallest multiple of at least a word: a
/// stretch repeating every `distance` bytes also repeats every so many.
constexpr std::array<std::size_t, sizeof(std::uint64_t)> WholeWordDistance{0, 8, 8, 9, 8, 10, 12, 14};

/// Copies an earlier stretch of the output; `room` is what the output holds
/// from `to` on, at least `length`.
void CopyMatch(std::uint8_t* to, std::size_t distance, std::size_t length, std::size_t room)
{
    constexpr std::size_t Word = sizeof(std::uint64_t);
    const std::uint8_t* from = to - distance;
    if (room < length + 2 * Word) [[unlikely]]
    {
        for (std::size_t i = 0; i < length; ++i)
            to[i] = from[i];
        return;
    }
    // The first word byte by byte, which a distance below a word needs and
    // any other takes as well: which it is would be guessed wrong often.
    // After it the stretch repeats at a distance of a word or more, and goes
    // word by word; the last word may run past the match, within room.
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = from[3];
    to[4] = from[4];
    to[5] = from[5];
    to[6] = from[6];
    to[7] = from[7];
    // Both read before the choice, which then needs no branch.
    const std::size_t wholeWord = WholeWordDistance[distance % Word];
    const std::size_t stride = distance < Word ? wholeWord : distance;
    std::uint8_t* at = to + Word;
    std::uint8_t* const end = to + length;
    std::memcpy(at, at - stride, Word);
    for (at += Word; at < end; at += Word)
        std::memcpy(at, at - stride, Word);
}

/// Decodes one fixed-code block after its header; false when it is damaged
/// or does not fit.
bool FixedBlock(BitReader& bits, std::uint8_t* out, std::size_t capacity, std::size_t& produced)
{
    std::size_t n = produced;
    const auto next = [&bits]
    {
        return LitLenTable[bits.Peek(LitLenIndexBits)];
    };
    const auto put = [&](std::uint32_t literal)
    {
        bits.Drop(EntryBits(literal));
        if (n >= capacity)
            return false;
        out[n++] = static_cast<std::uint8_t>(literal >> 16);
        return true;
    };
    for (;;)
    {
        // A refill holds two literals and a length and distance pair, or
        // three literals; most runs of literals between two pairs are that
        // short.
        static_assert(2 * LitLenIndexBits + BitsPerSymbol <= 56);
        bits.Refill();
        std::uint32_t entry = next();
        if (IsLiteral(entry))
        {
            // A literal's code is eight or nine bits: the symbol after it is
            // looked up at both places at once and the right one chosen,
            // where one look-up would wait for the literal's length first.
            const std::uint32_t first = entry;
            const std::uint32_t afterEight = LitLenTable[bits.PeekAt(8, LitLenIndexBits)];
            const std::uint32_t afterNine = LitLenTable[bits.PeekAt(9, LitLenIndexBits)];
            entry = EntryBits(first) == 8 ? afterEight : afterNine;
            bits.Drop(EntryBits(first));
            if (n >= capacity)
                return false;
            out[n++] = static_cast<std::uint8_t>(first >> 16);
            if (IsLiteral(entry))
            {
                if (!put(entry))
                    return false;
                entry = next();
                if (IsLiteral(entry))
                {
                    if (!put(entry))
                        return false;
                    continue;
                }
            }
        }
        bits.Drop(EntryBits(entry));
        if (entry & (EndFlag | InvalidFlag))
        {
            produced = n;
            return (entry & InvalidFlag) == 0;
        }
        std::size_t length = EntryValue(entry);
        if (entry & SlowFlag) [[unlikely]]
        {
            const unsigned extra = entry >> ExtraShift & 15;
            length += bits.Peek(extra);
            bits.Drop(extra);
        }
        const std::uint32_t code = DistanceTable[bits.Peek(DistanceIndexBits)];
        bits.Drop(EntryBits(code));
        std::size_t distance = EntryValue(code);
        if (code & (SlowFlag | InvalidFlag)) [[unlikely]]
        {
            if (code & InvalidFlag)
                return false;
            const unsigned extra = code >> ExtraShift & 15;
            distance += bits.Peek(extra);
            bits.Drop(extra);
        }
        if (distance > n || length > capacity - n)
            return false;
        CopyMatch(out + n, distance, length, capacity - n);
        n += length;
    }
}

/// Copies one stored block after its header; false when it is damaged,
/// truncated or does not fit.
bool StoredBlock(BitReader& bits, const std::uint8_t* in, std::size_t inLength, std::uint8_t* out,
                 std::size_t capacity, std::size_t& produced)
{
    const std::size_t at = bits.AlignToByte();
    if (at > inLength || inLength - at < 4)
        return false;
    const std::size_t length = in[at] | static_cast<std::size_t>(in[at + 1]) << 8;
    const std::size_t check = in[at + 2] | static_cast<std::size_t>(in[at + 3]) << 8;
    if ((length ^ check) != 0xFFFF || length > inLength - at - 4 || length > capacity - produced)
        return false;
    // A stored block may be empty, and `out` then need not point anywhere.
    if (length > 0)
        std::memcpy(out + produced, in + at + 4, length);
    produced += length;
    bits.SkipBytes(4 + length);
    return true;
}
} // namespace

int FixedCodeInflater::Inflate(std::uint8_t* out, int capacity, const std::uint8_t* in, int length)
{
    if (capacity < 0 || length < 2)
        return NotDecoded;
    // Deflate with a window of at most 32 KiB, no preset dictionary, a
    // header check that holds: what zlib opens as a zlib stream.
    const unsigned method = in[0];
    const unsigned flags = in[1];
    if ((method & 0x0F) != 8 || (method >> 4) > 7 || (flags & 0x20) != 0 || (method << 8 | flags) % 31 != 0)
        return NotDecoded;

    const auto inLength = static_cast<std::size_t>(length);
    const auto outCapacity = static_cast<std::size_t>(capacity);
    BitReader bits(in, inLength, 2);
    std::size_t produced = 0;
    bool last = false;
    while (!last)
    {
        bits.Refill();
        if (bits.Overrun())
            return NotDecoded;
        last = bits.Peek(1) != 0;
        const std::uint32_t type = bits.Peek(3) >> 1;
        bits.Drop(3);
        const bool decoded = type == 1   ? FixedBlock(bits, out, outCapacity, produced)
                             : type == 0 ? StoredBlock(bits, in, inLength, out, outCapacity, produced)
                                         : false;
        if (!decoded)
            return NotDecoded;
    }
    return bits.Overrun() ? NotDecoded : static_cast<int>(produced);
}
