#include <random>

#include <gtest/gtest.h>

#include "stream/FrameScanner.h"
#include "tests/stream/StreamTestUtil.h"

namespace
{
struct Seen
{
    std::uint8_t type;
    Bytes payload;
    bool crcOk;
};

class FrameScannerTest : public ::testing::Test
{
protected:
    void Feed(const Bytes& bytes)
    {
        m_Scanner.Feed(bytes.data(), bytes.size(),
                       [this](const StreamFrame& f)
                       {
                           m_Seen.push_back({f.Type, Bytes(f.Payload, f.Payload + f.Length),
                                             BinaryPackets::Crc32(f.Payload, f.Length) == f.Crc});
                       });
    }

    FrameScanner m_Scanner;
    std::vector<Seen> m_Seen;
};

const Bytes Abc = {0x61, 0x62, 0x63};
const Bytes Escaped = {0x01, 0xEE, 0xCD, 0x02, 0xEF, 0xDE};
} // namespace

TEST_F(FrameScannerTest, FrameSplitOverManyReadsIsHandedOverOnce)
{
    const Bytes frame = MakeFrame(20, Escaped);
    for (std::uint8_t b : frame)
        Feed({b});
    ASSERT_EQ(m_Seen.size(), 1u);
    EXPECT_EQ(m_Seen[0].type, 20);
    EXPECT_EQ(m_Seen[0].payload, Escaped);
    EXPECT_TRUE(m_Seen[0].crcOk);
}

TEST_F(FrameScannerTest, FramesSplitAtAnyByteBetweenTwoReads)
{
    // Whichever frame a read boundary cuts, it is completed from the kept
    // part; the frames that arrive whole are read where they lie.
    const Bytes stream = Concat({MakeFrame(20, Escaped), MakeFrame(21, Abc), MakeFrame(22, Escaped)});
    for (std::size_t cut = 0; cut <= stream.size(); ++cut)
    {
        m_Seen.clear();
        m_Scanner.Reset();
        Feed(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut)));
        Feed(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(cut), stream.end()));
        ASSERT_EQ(m_Seen.size(), 3u) << "cut at " << cut;
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(m_Seen[i].type, 20 + i) << "cut at " << cut;
            EXPECT_EQ(m_Seen[i].payload, i == 1 ? Abc : Escaped) << "cut at " << cut;
            EXPECT_TRUE(m_Seen[i].crcOk) << "cut at " << cut;
        }
    }
}

TEST_F(FrameScannerTest, SkipsGarbageAndBrokenStarts)
{
    // Garbage, a CD without DE, an end byte outside a frame, then two good frames back to back.
    Feed(Concat({{0x00, 0xEF, 0x41, 0xCD, 0x41, 0xEE}, MakeFrame(20, Abc), MakeFrame(21, Escaped)}));
    ASSERT_EQ(m_Seen.size(), 2u);
    EXPECT_EQ(m_Seen[0].payload, Abc);
    EXPECT_EQ(m_Seen[1].type, 21);
    EXPECT_EQ(m_Seen[1].payload, Escaped);
}

TEST_F(FrameScannerTest, DoubleStartByteLosesThatFrame)
{
    const Bytes frame = MakeFrame(20, Abc);
    Feed(Concat({{0xCD}, frame, frame}));
    ASSERT_EQ(m_Seen.size(), 1u) << "CD CD DE ... EF: the second CD is not a new start";
}

TEST_F(FrameScannerTest, StartByteInsideABodyDoesNotRestart)
{
    Bytes broken = MakeFrame(20, Abc);
    broken.insert(broken.begin() + 4, {0xCD, 0xDE}); // damage: raw start bytes in the body
    Feed(Concat({broken, MakeFrame(22, Abc)}));
    ASSERT_EQ(m_Seen.size(), 2u);
    EXPECT_FALSE(m_Seen[0].crcOk) << "the damaged frame fails its CRC";
    EXPECT_TRUE(m_Seen[1].crcOk) << "and the next one is read normally";
    EXPECT_EQ(m_Seen[1].type, 22);
}

TEST_F(FrameScannerTest, BodyLengthLimit)
{
    // Bodies of 16,382 and 16,383 escaped bytes, each followed by a good frame.
    for (int length : {FrameScanner::BodyLimit - 1, FrameScanner::BodyLimit})
    {
        m_Seen.clear();
        Bytes frame = {0xCD, 0xDE};
        frame.insert(frame.end(), static_cast<std::size_t>(length), 0x41);
        frame.push_back(0xEF);
        Feed(Concat({frame, MakeFrame(20, Abc)}));
        if (length == FrameScanner::BodyLimit - 1)
        {
            ASSERT_EQ(m_Seen.size(), 2u);
            EXPECT_EQ(m_Seen[0].payload.size(), static_cast<std::size_t>(length - 5));
        }
        else
            ASSERT_EQ(m_Seen.size(), 1u) << "the oversized body is dropped";
        EXPECT_EQ(m_Seen.back().payload, Abc);
    }
}

TEST_F(FrameScannerTest, ShortBodiesAreDropped)
{
    // Four un-escaped bytes (eight on the wire) cannot hold a type and a CRC; five can.
    Feed({0xCD, 0xDE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEF});
    Feed({0xCD, 0xDE, 0xEF});
    EXPECT_TRUE(m_Seen.empty());
    Feed(MakeFrame(9, {}));
    ASSERT_EQ(m_Seen.size(), 1u);
    EXPECT_TRUE(m_Seen[0].payload.empty());
    EXPECT_TRUE(m_Seen[0].crcOk);
}

TEST_F(FrameScannerTest, ResetDropsAHalfReadFrame)
{
    const Bytes frame = MakeFrame(20, Abc);
    Feed(Bytes(frame.begin(), frame.begin() + 5));
    m_Scanner.Reset();
    Feed(Bytes(frame.begin() + 5, frame.end()));
    Feed(frame);
    ASSERT_EQ(m_Seen.size(), 1u);
    EXPECT_EQ(m_Seen[0].payload, Abc);
}

TEST_F(FrameScannerTest, AStreamReadWholeGivesWhatItGivesReadByteByByte)
{
    // Read a byte at a time, every body is kept and un-escaped once it has
    // ended; read whole, each is un-escaped where it lies as its end is
    // searched for. Payloads rich in the wire's special bytes put escapes and
    // ends at every offset of the search's 16-byte steps, and raw special
    // bytes between and inside frames make broken starts, stray ends and
    // lone escapes.
    std::mt19937 random(7);
    const std::uint8_t specials[] = {0xCD, 0xDE, 0xEE, 0xEF, 0xFE, 0xED, 0xDC, 0x41};
    Bytes stream;
    for (int f = 0; f < 400; ++f)
    {
        Bytes payload(random() % 70);
        for (std::uint8_t& b : payload)
            b = random() % 3 == 0 ? specials[random() % 8] : static_cast<std::uint8_t>(random());
        Bytes frame = MakeFrame(static_cast<std::uint8_t>(random()), payload);
        if (random() % 5 == 0)
            frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(random() % frame.size()),
                         specials[random() % 8]);
        stream.insert(stream.end(), frame.begin(), frame.end());
        if (random() % 4 == 0)
            stream.push_back(specials[random() % 8]);
    }
    for (const std::uint8_t b : stream)
        Feed({b});
    const std::vector<Seen> byteByByte = std::move(m_Seen);
    m_Seen.clear();
    m_Scanner.Reset();
    Feed(stream);
    ASSERT_GT(byteByByte.size(), 300u);
    ASSERT_EQ(m_Seen.size(), byteByByte.size());
    for (std::size_t i = 0; i < m_Seen.size(); ++i)
    {
        EXPECT_EQ(m_Seen[i].type, byteByByte[i].type) << "frame " << i;
        EXPECT_EQ(m_Seen[i].payload, byteByByte[i].payload) << "frame " << i;
        EXPECT_EQ(m_Seen[i].crcOk, byteByByte[i].crcOk) << "frame " << i;
    }
}
