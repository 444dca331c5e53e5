#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "stream/BinaryPackets.h"
#include "stream/FixedCodeInflater.h"
#include "tests/stream/StreamTestUtil.h"

namespace
{
/// Writes a deflate stream bit by bit, first bit lowest, the way a block
/// with the fixed codes is laid out.
class BitWriter
{
public:
    /// A field of `count` bits, lowest first.
    void Put(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            PutBit((value >> i) & 1);
    }
    /// A Huffman code, its highest bit first.
    void PutCode(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            PutBit((code >> i) & 1);
    }
    void Header(bool last, int type) { Put((last ? 1u : 0u) | static_cast<std::uint32_t>(type) << 1, 3); }
    void Literal(std::uint8_t byte)
    {
        if (byte < 144)
            PutCode(0x30u + byte, 8);
        else
            PutCode(0x190u + byte - 144u, 9);
    }
    void EndOfBlock() { PutCode(0, 7); }
    /// A literal/length symbol from 280 on (eight-bit codes).
    void HighSymbol(int symbol) { PutCode(0xC0u + static_cast<std::uint32_t>(symbol - 280), 8); }
    /// Length 3 (symbol 257) or 258 (symbol 285): neither has extra bits.
    void Match(int length, int distanceCode, std::uint32_t distanceExtra, int extraBits)
    {
        if (length == 3)
            PutCode(1, 7);
        else
            HighSymbol(285);
        PutCode(static_cast<std::uint32_t>(distanceCode), 5);
        Put(distanceExtra, extraBits);
    }
    /// Up to the next byte boundary, as a stored block's header needs.
    void Align()
    {
        while (m_Bits != 0)
            PutBit(0);
    }
    void Raw(const Bytes& bytes)
    {
        Align();
        std::copy(bytes.begin(), bytes.end(), std::back_inserter(m_Bytes));
    }
    Bytes Finish()
    {
        Align();
        return m_Bytes;
    }

private:
    void PutBit(std::uint32_t bit)
    {
        if (m_Bits == 0)
            m_Bytes.push_back(0);
        m_Bytes.back() = static_cast<std::uint8_t>(m_Bytes.back() | bit << m_Bits);
        m_Bits = (m_Bits + 1) % 8;
    }

    Bytes m_Bytes;
    int m_Bits = 0;
};

/// A zlib stream around deflate blocks: header, blocks, the check value of `content`.
Bytes ZlibStream(const Bytes& blocks, const Bytes& content)
{
    const uLong check = adler32(adler32(0, nullptr, 0), content.data(), static_cast<uInt>(content.size()));
    return Concat({{0x78, 0x01},
                   blocks,
                   {static_cast<std::uint8_t>(check >> 24), static_cast<std::uint8_t>(check >> 16),
                    static_cast<std::uint8_t>(check >> 8), static_cast<std::uint8_t>(check)}});
}

/// Numbers and zeros, as records hold them, so that a compressor finds matches.
Bytes RecordLike(std::size_t size)
{
    Bytes bytes(size, 0);
    for (std::size_t i = 0; i < size; i += 5)
        bytes[i] = static_cast<std::uint8_t>(i * 37 % 251);
    return bytes;
}

/// The literals of `pattern` (one to four), then a match of 258 at their
/// count: the pattern repeated, the match reading what it writes.
Bytes RunStream(const std::string& pattern)
{
    BitWriter w;
    w.Header(true, 1);
    Bytes content;
    for (const char c : pattern)
        w.Literal(static_cast<std::uint8_t>(c));
    w.Match(258, static_cast<int>(pattern.size()) - 1, 0, 0);
    w.EndOfBlock();
    for (std::size_t i = 0; i < pattern.size() + 258; ++i)
        content.push_back(static_cast<std::uint8_t>(pattern[i % pattern.size()]));
    return ZlibStream(w.Finish(), content);
}

/// 32 KiB stored, then a match of 258 at the longest distance: the window's first bytes again.
Bytes WindowEdgeStream(Bytes& content)
{
    const Bytes window = RecordLike(32768);
    content = Concat({window, Bytes(window.begin(), window.begin() + 258)});
    BitWriter w;
    w.Header(false, 0);
    w.Align();
    w.Raw({0x00, 0x80, 0xFF, 0x7F}); // length 32768 and its complement
    w.Raw(window);
    w.Header(true, 1);
    w.Match(258, 29, 8191, 13); // 24577 + 8191
    w.EndOfBlock();
    return ZlibStream(w.Finish(), content);
}

/// Literals, then one pair or symbol that `damage` writes, then the end.
template <typename Damage>
Bytes DamagedFixedStream(Damage damage)
{
    BitWriter w;
    w.Header(true, 1);
    for (const char c : std::string("BBCA"))
        w.Literal(static_cast<std::uint8_t>(c));
    damage(w);
    w.EndOfBlock();
    return ZlibStream(w.Finish(), Bytes{'B', 'B', 'C', 'A'});
}

struct Case
{
    const char* Name;
    Bytes Input;
    int Capacity;
    int Decoded; ///< what FixedCodeInflater gives
};
} // namespace

TEST(FixedCodeInflaterTest, DecodesWhatItTakesAsZlibDoesAndLeavesTheRestToIt)
{
    const Bytes record = RecordLike(300);
    const Bytes fixed = ZlibCompressed(record, Z_DEFAULT_COMPRESSION, Z_FIXED);
    const Bytes stored = ZlibCompressed(record, 0, Z_DEFAULT_STRATEGY);
    // Few letters, some far commoner than others: codes of their own pay.
    Bytes text;
    std::uint32_t draw = 1;
    for (int i = 0; i < 600; ++i, draw = draw * 1103515245 + 12345)
        text.push_back(static_cast<std::uint8_t>("eeeeeeeetttaaon"[(draw >> 16) % 15]));
    const Bytes dynamic = ZlibCompressed(text, Z_DEFAULT_COMPRESSION, Z_HUFFMAN_ONLY);
    ASSERT_EQ(dynamic[2] >> 1 & 3, 2) << "the text compresses to a dynamic block";
    Bytes edgeContent;
    const Bytes windowEdge = WindowEdgeStream(edgeContent);
    const int edgeSize = static_cast<int>(edgeContent.size());
    const auto cut = [](const Bytes& bytes, std::size_t size)
    {
        return Bytes(bytes.begin(), bytes.begin() + size);
    };
    Bytes badStoredLength = stored;
    badStoredLength[5] ^= 0x01; // the complement of the length no longer matches
    Bytes presetDictionary = fixed;
    presetDictionary[1] = 0xBB; // FDICT set, header check kept: 0x78BB is a multiple of 31

    const Case cases[] = {
        {"fixed", fixed, 400, 300},
        {"fixed, exactly fits", fixed, 300, 300},
        {"fixed, one byte short", fixed, 299, FixedCodeInflater::NotDecoded},
        {"stored", stored, 400, 300},
        {"stored, one byte short", stored, 299, FixedCodeInflater::NotDecoded},
        {"stored, bad length check", badStoredLength, 400, FixedCodeInflater::NotDecoded},
        {"dynamic", dynamic, 1024, FixedCodeInflater::NotDecoded},
        {"run at distance 1", RunStream("A"), 300, 259},
        {"run at distance 1, exactly fits", RunStream("A"), 259, 259},
        {"run at distance 3", RunStream("xyz"), 300, 261},
        {"window edge", windowEdge, edgeSize + 100, edgeSize},
        {"window edge, truncated", cut(windowEdge, windowEdge.size() - 8), edgeSize + 100,
         FixedCodeInflater::NotDecoded},
        // The check value is of the four literals alone: zlib still gives all seven bytes.
        {"distance back to the start", DamagedFixedStream([](BitWriter& w) { w.Match(3, 3, 0, 0); }), 100, 7},
        {"distance one past the start", DamagedFixedStream([](BitWriter& w) { w.Match(3, 4, 0, 1); }), 100,
         FixedCodeInflater::NotDecoded},
        {"distance code 30", DamagedFixedStream([](BitWriter& w) { w.Match(3, 30, 0, 0); }), 100,
         FixedCodeInflater::NotDecoded},
        {"literal/length code 286", DamagedFixedStream([](BitWriter& w) { w.HighSymbol(286); }), 100,
         FixedCodeInflater::NotDecoded},
        {"block type 3", ZlibStream({0x07}, {}), 100, FixedCodeInflater::NotDecoded},
        {"truncated", cut(fixed, fixed.size() / 2), 400, FixedCodeInflater::NotDecoded},
        {"last block without its check value", cut(fixed, fixed.size() - 4), 400, 300},
        {"preset dictionary", presetDictionary, 400, FixedCodeInflater::NotDecoded},
        {"gzip", {0x1F, 0x8B, 0x08, 0x00}, 400, FixedCodeInflater::NotDecoded},
    };
    BinaryPackets::Inflater inflater;
    for (const Case& c : cases)
    {
        const auto room = static_cast<std::size_t>(c.Capacity) + 1;
        const int length = static_cast<int>(c.Input.size());
        Bytes expected(room, 0x55);
        const int want = BinaryPackets::Inflate(expected.data(), c.Capacity, c.Input.data(), length);

        Bytes decoded(room, 0x55);
        EXPECT_EQ(FixedCodeInflater::Inflate(decoded.data(), c.Capacity, c.Input.data(), length), c.Decoded)
            << c.Name;
        EXPECT_EQ(decoded.back(), 0x55) << c.Name << ": written past the capacity";
        if (c.Decoded >= 0)
        {
            EXPECT_EQ(want, c.Decoded) << c.Name << ": zlib reads it otherwise";
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + c.Decoded, decoded.begin()))
                << c.Name;
        }

        // The receiver's inflater gives zlib's answer whoever decodes the stream.
        Bytes actual(room, 0x55);
        EXPECT_EQ(inflater.Inflate(actual.data(), c.Capacity, c.Input.data(), length), want) << c.Name;
        const auto upTo = static_cast<std::size_t>(std::max(want, 0));
        EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + upTo, actual.begin())) << c.Name;
        EXPECT_EQ(actual.back(), 0x55) << c.Name << ": written past the capacity";
    }
}
