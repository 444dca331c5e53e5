/*
 * Checks the packet codec from the bottom up: the CRC alone, then whole frames and their escaping,
 * then compression, and last InflateAfterType on the body of a frame. A frame is CD DE, a type
 * byte, the escaped payload, the escaped CRC of the payload with its low byte first, and EF. The
 * helpers build records and compressed input for the later tests. Where a limit is tested, the
 * output is first filled with 0x55, so that a write past the capacity shows up.
 */
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "stream/BinaryPackets.h"
#include "tests/stream/StreamTestUtil.h"

namespace
{
std::uint32_t Crc(const Bytes& data)
{
    return BinaryPackets::Crc32(data.data(), static_cast<int>(data.size()));
}

Bytes Deflated(const Bytes& record)
{
    // The 64 spare bytes leave room for the wrapper and for input that hardly shrinks. Deflate
    // returns 0 when the output does not fit, which would make this an empty result.
    Bytes out(record.size() + 64);
    const int n = BinaryPackets::Deflate(out.data(), record.data(), static_cast<int>(record.size()),
                                         static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

/// A quote-sized record that compresses the way real ones do: mostly zeros, some numbers.
Bytes SampleRecord(std::size_t size)
{
    Bytes record(size, 0);
    const char code[] = "BBCA";
    std::memcpy(record.data(), code, 4);
    // Every seventh byte from offset 20 gets a number and the bytes between stay zero. The value
    // wraps to eight bits: at offset 20 it is 740, stored as 228.
    for (std::size_t i = 20; i < size; i += 7)
        record[i] = static_cast<std::uint8_t>(i * 37);
    return record;
}
} // namespace

TEST(BinaryPacketsTest, Crc32CheckValues)
{
    const std::string check = "123456789";
    EXPECT_EQ(BinaryPackets::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), 9), 0x238BCF09u);
    // No data and a null pointer are allowed. The result is then the start value with all bits
    // flipped: B00FB55D becomes 4FF04AA2.
    EXPECT_EQ(BinaryPackets::Crc32(nullptr, 0), 0x4FF04AA2u);
    EXPECT_EQ(Crc({0x61, 0x62, 0x63}), 0x58F39D10u);
}

TEST(BinaryPacketsTest, Crc32MatchesTheBitwiseDefinitionAtEveryLengthAndAlignment)
{
    // The definition one bit at a time, to hold the table-driven code to it
    // over the lengths and start offsets where word-wise code splits its work.
    const auto bitwise = [](const std::uint8_t* data, int length)
    {
        // The usual CRC-32 starts from FFFFFFFF. With this start value the results differ from
        // those of zlib's crc32 begun at 0, so the two are not interchangeable.
        std::uint32_t reg = 0xB00FB55D; // BAADF00D, reflected
        for (int i = 0; i < length; ++i)
        {
            reg ^= data[i];
            // Works from the lowest bit up, with the CRC-32 polynomial in its reflected form.
            for (int bit = 0; bit < 8; ++bit)
                reg = (reg >> 1) ^ ((reg & 1) ? 0xEDB88320u : 0u);
        }
        return reg ^ 0xFFFFFFFFu;
    };
    // Large enough for the furthest read, offset 7 plus length 1024, which is 1031 bytes.
    Bytes data(1100);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 131 + (i >> 3));
    for (int offset = 0; offset < 8; ++offset)
        for (int length : {0, 1, 3, 4, 7, 8, 9, 31, 32, 33, 40, 41, 63, 64, 65, 180, 220, 1024})
            EXPECT_EQ(BinaryPackets::Crc32(data.data() + offset, length),
                      bitwise(data.data() + offset, length))
                << "offset " << offset << ", length " << length;
}

TEST(BinaryPacketsTest, WorkedFramesAreByteExact)
{
    Bytes keepAlive(56, 0);
    keepAlive[0] = 1;
    // CD DE 18, the 56 payload bytes, C9 D3 2F 98, EF.
    Bytes keepAliveFrame(64, 0);
    const std::uint8_t head[] = {0xCD, 0xDE, 0x18, 0x01};
    const std::uint8_t tail[] = {0xC9, 0xD3, 0x2F, 0x98, 0xEF};
    std::copy(std::begin(head), std::end(head), keepAliveFrame.begin());
    std::copy(std::begin(tail), std::end(tail), keepAliveFrame.end() - 5);

    struct Case
    {
        std::uint8_t type;
        Bytes payload;
        Bytes frame;
    };
    // In the first case the CRC 58F39D10 goes out as 10 9D F3 58, and it covers abc without the
    // type byte. In the second, EE becomes EE EE and CD becomes EE DC, so four payload bytes take
    // six and the frame is 3 + 6 + 4 + 1 = 14 bytes long.
    const Case cases[] = {
        {20, {0x61, 0x62, 0x63}, {0xCD, 0xDE, 0x14, 0x61, 0x62, 0x63, 0x10, 0x9D, 0xF3, 0x58, 0xEF}},
        {20,
         {0x01, 0xEE, 0xCD, 0x02},
         {0xCD, 0xDE, 0x14, 0x01, 0xEE, 0xEE, 0xEE, 0xDC, 0x02, 0xD8, 0xE9, 0x6E, 0xC2, 0xEF}},
        {24, keepAlive, keepAliveFrame},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MakeFrame(c.type, c.payload), c.frame);
    }
    EXPECT_EQ(keepAliveFrame.size(), 64u);
    // Ties the fixed tail above to the checksum: 982FD3C9 with its low byte first is C9 D3 2F 98.
    EXPECT_EQ(Crc(keepAlive), 0x982FD3C9u);
}

TEST(BinaryPacketsTest, EveryReservedByteIsEscapedInPayloadAndCrc)
{
    // An escaped byte becomes EE followed by the byte with its two hex digits swapped, as CD gives
    // EE DC. CD, DE and EF therefore do not appear inside the escaped payload, and the markers
    // stay unambiguous.
    const Bytes frame = MakeFrame(1, {0xCD, 0xDE, 0xEE, 0xEF, 0x41});
    const Bytes escapedPayload = {0xCD, 0xDE, 0x01, 0xEE, 0xDC, 0xEE, 0xED, 0xEE, 0xEE, 0xEE, 0xFE, 0x41};
    // Four CRC bytes and the end byte must follow, or more if the CRC needs escapes. The check
    // also keeps std::equal from reading past a short frame.
    ASSERT_GE(frame.size(), escapedPayload.size() + 5);
    EXPECT_TRUE(std::equal(escapedPayload.begin(), escapedPayload.end(), frame.begin()));

    // A payload whose CRC holds a reserved byte: that CRC byte is escaped as well.
    const std::map<std::uint8_t, std::uint8_t> pairs = {
        {0xCD, 0xDC}, {0xDE, 0xED}, {0xEE, 0xEE}, {0xEF, 0xFE}};
    // Which payload has such a CRC is not known beforehand, so the second byte is varied until one
    // turns up.
    for (int i = 0; i < 256; ++i)
    {
        const Bytes payload = {0x30, static_cast<std::uint8_t>(i)};
        const std::uint32_t crc = Crc(payload);
        Bytes expected = {0xCD, 0xDE, 0x07, 0x30, static_cast<std::uint8_t>(i)};
        bool escapedCrc = false;
        for (int shift = 0; shift < 32; shift += 8)
        {
            const auto b = static_cast<std::uint8_t>(crc >> shift);
            if (const auto pair = pairs.find(b); pair != pairs.end())
            {
                expected.insert(expected.end(), {0xEE, pair->second});
                escapedCrc = true;
            }
            else
                expected.push_back(b);
        }
        // Payloads with a reserved second byte are passed over too, because the expected frame
        // holds that byte unescaped.
        if (!escapedCrc || pairs.count(static_cast<std::uint8_t>(i)))
            continue;
        expected.push_back(0xEF);
        EXPECT_EQ(MakeFrame(7, payload), expected);
        return;
    }
    // Reached only if no candidate fitted, so the test cannot pass without having compared a
    // frame.
    FAIL() << "no payload with a reserved CRC byte found";
}

TEST(BinaryPacketsTest, UnescapeKeepsLoneEscapeBytes)
{
    struct Case
    {
        Bytes in;
        Bytes out;
    };
    // EE is dropped only before DC, ED, EE or FE. Before another byte, or at the end of the input,
    // it is kept. Pairs are taken from the left: of three EE, the first two give one and the third
    // stands alone.
    const Case cases[] = {
        {{0xEE, 0xFE, 0xEE, 0xED, 0xEE, 0xDC, 0xEE, 0xEE}, {0xEF, 0xDE, 0xCD, 0xEE}},
        {{0xEE, 0x41}, {0xEE, 0x41}},
        {{0x10, 0xEE}, {0x10, 0xEE}},
        {{0xEE, 0xEE, 0xEE}, {0xEE, 0xEE}},
        {{0xEE, 0x41, 0xEE, 0xFE}, {0xEE, 0x41, 0xEF}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        // The extra byte keeps the buffer from being empty in the last case. The input length is
        // enough as capacity, since unescaping never makes data longer.
        Bytes out(c.in.size() + 1, 0x55);
        const int n = BinaryPackets::Unescape(c.in.data(), out.data(), static_cast<int>(c.in.size()),
                                              static_cast<int>(c.in.size()));
        ASSERT_GE(n, 0);
        out.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(out, c.out);
    }
}

TEST(BinaryPacketsTest, UnescapeNeverWritesPastCapacity)
{
    const Bytes in = {1, 2, 0xEE, 0xFE, 3};
    Bytes out(5, 0x55);
    // Five bytes shrink to four, 1 2 EF 3, so a capacity of 4 just fits and 3 gives -1. The failed
    // run may have changed the first three bytes, so only those from out[3] on are checked.
    EXPECT_EQ(BinaryPackets::Unescape(in.data(), out.data(), 5, 4), 4);
    EXPECT_EQ(BinaryPackets::Unescape(in.data(), out.data(), 5, 3), -1);
    EXPECT_EQ(out[3], 3) << "the last successful run wrote four bytes";
    EXPECT_EQ(out[4], 0x55);
}

TEST(BinaryPacketsTest, DeflateInflateRoundTrip)
{
    const Bytes record = SampleRecord(176);
    const Bytes deflated = Deflated(record);
    ASSERT_GT(deflated.size(), 2u);
    // One zlib stream (RFC 1950): deflate method, header check multiple of 31.
    EXPECT_EQ(deflated[0] & 0x0F, 8);
    // The first two bytes, read as one big-endian number, must divide by 31, as for 78 01: 30721 =
    // 31 * 991.
    EXPECT_EQ((deflated[0] * 256 + deflated[1]) % 31, 0);

    // The receive loop passes the payload together with the CRC that follows it.
    const std::uint32_t crc = Crc(deflated);
    const Bytes withCrc =
        Concat({deflated,
                {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8),
                 static_cast<std::uint8_t>(crc >> 16), static_cast<std::uint8_t>(crc >> 24)}});
    // All three inputs must give the same record: the bare stream, the stream with four bytes
    // after its end, which must be ignored, and a gzip stream. Adding 16 to the window bits is how
    // zlib is asked for the gzip format.
    for (const Bytes& input :
         {deflated, withCrc, ZlibCompressed(record, Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY, 15 + 16)})
    {
        Bytes out(1024, 0);
        const int n = BinaryPackets::Inflate(out.data(), 1024, input.data(), static_cast<int>(input.size()));
        ASSERT_EQ(n, 176);
        out.resize(176);
        EXPECT_EQ(out, record);
    }
}

TEST(BinaryPacketsTest, InflateLimitsAndDamage)
{
    const Bytes record = SampleRecord(300);
    const Bytes deflated = Deflated(record);
    const int size = static_cast<int>(deflated.size());
    Bytes out(400, 0x55);

    EXPECT_EQ(BinaryPackets::Inflate(out.data(), 300, deflated.data(), size), 300) << "exactly fits";
    EXPECT_TRUE(std::equal(record.begin(), record.end(), out.begin()));
    // A record that does not fit gives -1 and not a partial length. Bytes below the capacity may
    // have been overwritten by then, so only the first one beyond it is checked.
    for (int capacity : {299, 100})
    {
        std::fill(out.begin(), out.end(), 0x55);
        EXPECT_EQ(BinaryPackets::Inflate(out.data(), capacity, deflated.data(), size), -1) << capacity;
        EXPECT_EQ(out[static_cast<std::size_t>(capacity)], 0x55) << "nothing written past the capacity";
    }

    const Bytes garbage = {0x12, 0x34, 0x56, 0x78, 0x9A};
    // Input that yields no data gives 0, which keeps it distinct from the -1 for too little room.
    EXPECT_EQ(BinaryPackets::Inflate(out.data(), 400, garbage.data(), 5), 0);
    EXPECT_EQ(BinaryPackets::Inflate(out.data(), 400, deflated.data(), 0), 0);
    EXPECT_EQ(BinaryPackets::Inflate(out.data(), 400, deflated.data(), 2), 0) << "a header alone";

    // A damaged stream ends the read; what came before is returned, never more than the record.
    const int truncated = BinaryPackets::Inflate(out.data(), 400, deflated.data(), size / 2);
    // How much comes out of half a stream depends on how it was compressed, so only the bounds are
    // fixed.
    EXPECT_GE(truncated, 0);
    EXPECT_LT(truncated, 300);
}

TEST(BinaryPacketsTest, AReusedInflaterGivesWhatAFreshStreamGives)
{
    const Bytes record = SampleRecord(300);
    const Bytes deflated = Deflated(record);
    const Bytes gzipped = ZlibCompressed(record, Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY, 15 + 16);
    const auto damaged = [](Bytes bytes, std::size_t at)
    {
        // The XOR with a nonzero value is certain to change the byte. The parameter is a copy, so
        // the good streams stay intact for the other cases.
        bytes[at] ^= 0x5A;
        return bytes;
    };
    const auto cut = [](const Bytes& bytes, std::size_t size)
    {
        return Bytes(bytes.begin(), bytes.begin() + size);
    };
    struct Case
    {
        const char* Name;
        Bytes Input;
        int Capacity;
    };
    // The damage is placed by format. The last byte of a zlib stream belongs to its check value. A
    // gzip stream ends in a four-byte CRC and a four-byte length, so size - 5 hits the CRC. Offset
    // 3 is the gzip flags byte.
    const Case cases[] = {
        {"whole", deflated, 400},
        {"exactly fits", deflated, 300},
        {"one byte short", deflated, 299},
        {"gzip", gzipped, 400},
        {"truncated", cut(deflated, deflated.size() / 2), 400},
        {"damaged check value", damaged(deflated, deflated.size() - 1), 400},
        {"damaged check value, exactly fits", damaged(deflated, deflated.size() - 1), 300},
        {"damaged data", damaged(deflated, deflated.size() / 2), 400},
        {"damaged header", damaged(deflated, 1), 400},
        {"gzip, damaged trailer", damaged(gzipped, gzipped.size() - 5), 400},
        {"gzip, damaged header", damaged(gzipped, 3), 400},
        {"header alone", cut(deflated, 2), 400},
        {"garbage", {0x12, 0x34, 0x56, 0x78, 0x9A}, 400},
        {"empty", {}, 400},
    };
    // One inflater through every case, each followed by a good record: what a
    // damaged record leaves in the stream must not reach the next one.
    BinaryPackets::Inflater inflater;
    for (const Case& c : cases)
    {
        // One byte more than the largest capacity of 400, so that index c.Capacity is always there
        // to be checked.
        Bytes expected(401, 0x55);
        Bytes actual(401, 0x55);
        const int length = static_cast<int>(c.Input.size());
        // The static Inflate sets the expected answer, so the cases need no results of their own:
        // the reused inflater has to match its 0 and -1 as well.
        const int want = BinaryPackets::Inflate(expected.data(), c.Capacity, c.Input.data(), length);
        EXPECT_EQ(inflater.Inflate(actual.data(), c.Capacity, c.Input.data(), length), want) << c.Name;
        // Without the lower bound of 0, a result of -1 would turn into a huge unsigned length.
        const auto upTo = static_cast<std::size_t>(std::max(want, 0));
        EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + upTo, actual.begin())) << c.Name;
        EXPECT_EQ(actual[static_cast<std::size_t>(c.Capacity)], 0x55)
            << c.Name << ": written past the capacity";

        // Cleared so that bytes left from the case just run cannot pass for the good record.
        std::fill(actual.begin(), actual.end(), 0);
        ASSERT_EQ(inflater.Inflate(actual.data(), 400, deflated.data(), static_cast<int>(deflated.size())),
                  300)
            << "after " << c.Name;
        EXPECT_TRUE(std::equal(record.begin(), record.end(), actual.begin())) << "after " << c.Name;
    }
}

TEST(BinaryPacketsTest, DeflateLeavesOutputUntouchedWhenItDoesNotFit)
{
    const Bytes record = SampleRecord(176);
    const int needed = static_cast<int>(Deflated(record).size());
    Bytes out(static_cast<std::size_t>(needed), 0x55);
    // Too little room gives 0 here, where Inflate gives -1. Even the bytes within the capacity
    // must keep their 0x55.
    EXPECT_EQ(BinaryPackets::Deflate(out.data(), record.data(), 176, needed - 1), 0);
    EXPECT_EQ(out, Bytes(static_cast<std::size_t>(needed), 0x55));
    EXPECT_EQ(BinaryPackets::Deflate(out.data(), record.data(), 176, needed), needed);
}

TEST(BinaryPacketsTest, InflateAfterTypeDecodesAWholeBody)
{
    const Bytes record = SampleRecord(176);
    const Bytes frame = MakeFrame(36, Deflated(record));
    // Takes off CD DE in front and EF at the end. The type, the payload and the CRC remain, still
    // escaped, which is the form InflateAfterType expects.
    const Bytes body(frame.begin() + 2, frame.end() - 1);
    BinaryPackets codec;
    Bytes out(1024, 0);
    // The count includes the type byte: 1 + 176 = 177.
    ASSERT_EQ(codec.InflateAfterType(body.data(), out.data(), static_cast<int>(body.size()), 1024), 177);
    EXPECT_EQ(out[0], 36);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), out.begin() + 1));

    // The payload is not a zlib stream. The result is still 1, so a caller must not take that 1 as
    // a sign that out[0] was written.
    const Bytes plainFrame = MakeFrame(36, {1, 2, 3, 4, 5, 6});
    const Bytes plainBody(plainFrame.begin() + 2, plainFrame.end() - 1);
    out[0] = 0x55;
    EXPECT_EQ(codec.InflateAfterType(plainBody.data(), out.data(), static_cast<int>(plainBody.size()), 1024),
              1);
    EXPECT_EQ(out[0], 0x55) << "the type is not written when the stream cannot be opened";

    // One byte more than WorkBufferSize is refused with 0, while a record too large for the output
    // gives -1.
    const Bytes tooLong(BinaryPackets::WorkBufferSize + 1, 0x01);
    EXPECT_EQ(codec.InflateAfterType(tooLong.data(), out.data(), static_cast<int>(tooLong.size()), 1024), 0);
    EXPECT_EQ(codec.InflateAfterType(body.data(), out.data(), static_cast<int>(body.size()), 100), -1);
}
