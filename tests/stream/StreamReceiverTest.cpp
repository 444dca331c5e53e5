/*
 * Feeds hand-built wire bytes to a StreamReceiver and compares what reaches its handler with the
 * records that should come out. The fixture owns one receiver whose callback appends to a list, so
 * each test builds frames, passes them to Receive in one or several reads and then checks type,
 * bytes and order together. Receiver state survives between reads, so a loop that reuses the
 * fixture clears only the list. The last test needs no receiver and checks the table of record
 * kinds directly.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stream/BinaryPackets.h"
#include "stream/StreamReceiver.h"
#include "stream/StreamRecordKind.h"
#include "tests/stream/StreamTestUtil.h"

namespace
{
// The defaulted comparison covers the type and every record byte, so one EXPECT_EQ on a vector of
// these also checks count and order.
struct Dispatched
{
    std::uint8_t Type = 0;
    Bytes Record;
    bool operator==(const Dispatched&) const = default;
};

Bytes Pattern(std::size_t size, std::uint8_t seed = 1)
{
    Bytes bytes(size);
    // The sum is cut to eight bits: with seed 1 the bytes run 1, 8, 15, and index 37 gives 260,
    // stored as 4. A shorter pattern is a prefix of a longer one with the same seed, which the
    // padded-record case relies on.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7); // runs through the escaped bytes too
    return bytes;
}

Bytes DeflatedFrame(std::uint8_t type, const Bytes& record)
{
    return BinaryPackets::DeflatedFrame(type, record.data(), static_cast<int>(record.size()));
}

/// A frame whose CRC is computed over `crcBytes` of the payload only, as a
/// server that pads a record beyond its size would send it.
Bytes FrameWithCrcOver(std::uint8_t type, const Bytes& payload, int crcBytes)
{
    // The buffer starts at the largest size a frame of this payload can take and is then shrunk to
    // the length BuildFrameWithCrc returns.
    Bytes frame(static_cast<std::size_t>(BinaryPackets::MaxFrameSize(static_cast<int>(payload.size()))));
    frame.resize(static_cast<std::size_t>(
        BinaryPackets::BuildFrameWithCrc(frame.data(), type, payload.data(), static_cast<int>(payload.size()),
                                         BinaryPackets::Crc32(payload.data(), crcBytes))));
    return frame;
}

class StreamReceiverTest : public ::testing::Test
{
protected:
    void Feed(const Bytes& bytes) { m_Receiver->Receive(bytes.data(), bytes.size(), {}); }

    std::vector<Dispatched> m_Dispatched;
    // Declared after m_Dispatched, so the receiver is destroyed before the list its callback
    // writes to. The span is only a view, so the callback copies the bytes to keep them past the
    // call.
    std::unique_ptr<StreamReceiver> m_Receiver = std::make_unique<StreamReceiver>(
        [this](std::uint8_t type, std::span<const std::uint8_t> record) {
            m_Dispatched.push_back({type, Bytes(record.begin(), record.end())});
        });
};
} // namespace

TEST_F(StreamReceiverTest, ChecksEachRecordByItsKind)
{
    const Bytes index = Pattern(64);     // type 3: 64 bytes, plain
    const Bytes quote = Pattern(220, 9); // type 2: any size, plain
    const Bytes queue = Pattern(88, 3);  // type 71: deflated
    // With the CRC taken over all 65 bytes this must be refused for type 3; with the CRC over the
    // first 64 it is accepted, and the handler gets those 64 bytes, equal to index, without the
    // extra one.
    const Bytes longIndex = Pattern(65);
    const Bytes sixtyThree = Pattern(63);
    Bytes badCrc = MakeFrame(3, index);
    badCrc[10] ^= 0x01; // a payload byte that needs no escape in Pattern

    struct Case
    {
        const char* name;
        Bytes wire;
        std::vector<Dispatched> expected;
    };
    const Case cases[] = {
        {"fixed size, exact", MakeFrame(3, index), {{3, index}}},
        {"fixed size, one byte longer", MakeFrame(3, longIndex), {}},
        {"fixed size, one byte shorter", MakeFrame(3, sixtyThree), {}},
        {"fixed size, padded but checked over its size", FrameWithCrcOver(3, longIndex, 64), {{3, index}}},
        {"fixed size, damaged payload", badCrc, {}},
        {"variable size, whole payload", MakeFrame(2, quote), {{2, quote}}},
        {"deflated, inflated for the handler", DeflatedFrame(71, queue), {{71, queue}}},
        {"deflated twin that is not a zlib stream", MakeFrame(71, queue), {}},
        {"deflated record larger than the record buffer",
         DeflatedFrame(36, Pattern(StreamReceiver::RecordBufferSize + 1)),
         {}},
        {"deflated record exactly filling the record buffer",
         DeflatedFrame(36, Pattern(StreamReceiver::RecordBufferSize)),
         {{36, Pattern(StreamReceiver::RecordBufferSize)}}},
        {"server keep-alive, even with a wrong CRC",
         []
         {
             Bytes f = MakeFrame(24, Pattern(56));
             f[5] ^= 1;
             return f;
         }(),
         {}},
        {"type the terminal does not read", MakeFrame(99, Pattern(64)), {}},
        {"login type is never received", MakeFrame(53, Pattern(176)), {}},
    };
    for (const Case& c : cases)
    {
        // Only the list is cleared. The same receiver goes on to the next case, so a refused frame
        // must also leave it able to read the frame that follows.
        m_Dispatched.clear();
        Feed(c.wire);
        EXPECT_EQ(m_Dispatched, c.expected) << c.name;
    }
}

TEST_F(StreamReceiverTest, FrameSplitAtAnyPointIsDispatchedOnce)
{
    const Bytes record = Pattern(64);
    const Bytes frame = MakeFrame(3, record);
    for (std::size_t cut1 = 1; cut1 < frame.size(); ++cut1)
    {
        // The second cut halves what is left, rounding down, so the third piece always holds at
        // least one byte and nothing may be dispatched before it. At the last cut1 one byte
        // remains, cut2 equals cut1 and the middle read is empty.
        const std::size_t cut2 = cut1 + (frame.size() - cut1) / 2;
        m_Dispatched.clear();
        Feed(Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(cut1)));
        Feed(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(cut1),
                   frame.begin() + static_cast<std::ptrdiff_t>(cut2)));
        EXPECT_TRUE(m_Dispatched.empty()) << "cut at " << cut1;
        Feed(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(cut2), frame.end()));
        ASSERT_EQ(m_Dispatched, (std::vector<Dispatched>{{3, record}})) << "cut at " << cut1;
    }
}

TEST_F(StreamReceiverTest, FramesOfOneReadAreDispatchedInOrderAndGarbageSkipped)
{
    const Bytes a = Pattern(64, 1);
    const Bytes b = Pattern(40, 2);
    // Four stray bytes come before the first frame and one sits between the two, all in a single
    // read.
    Feed(Concat({{0x00, 0xEF, 0xCD, 0x41}, MakeFrame(3, a), {0x17}, MakeFrame(19, b)}));
    EXPECT_EQ(m_Dispatched, (std::vector<Dispatched>{{3, a}, {19, b}}));
}

TEST_F(StreamReceiverTest, NothingMoreIsDispatchedOnceStopping)
{
    const Bytes wire = Concat({MakeFrame(3, Pattern(64)), MakeFrame(3, Pattern(64, 5))});
    int asked = 0;
    // The first question answers false (1 > 1) and the second true (2 > 1), so one of the two
    // frames gets through when the receiver asks before each.
    m_Receiver->Receive(wire.data(), wire.size(), [&] { return ++asked > 1; });
    EXPECT_EQ(m_Dispatched.size(), 1u);
}

TEST_F(StreamReceiverTest, ResetDropsAFrameBegunOnTheLastConnection)
{
    const Bytes frame = MakeFrame(3, Pattern(64));
    // Twenty bytes are less than the 64-byte record alone, so the frame is left unfinished.
    // Without the Reset they would still stand in front of the next connection's bytes.
    Feed(Bytes(frame.begin(), frame.begin() + 20));
    m_Receiver->Reset();
    Feed(frame);
    EXPECT_EQ(m_Dispatched.size(), 1u) << "the new connection's first frame is read";
}

TEST(StreamRecordKinds, SizesOfThePlainFixedRecords)
{
    // Deflated twins and the variable running trade and quote check the whole payload.
    const std::pair<int, int> fixed[] = {{3, 64},  {4, 80},   {5, 48},   {6, 48},   {7, 160},  {8, 160},
                                         {9, 104}, {10, 104}, {11, 104}, {12, 112}, {13, 112}, {14, 40},
                                         {15, 80}, {18, 96},  {19, 40},  {20, 328}, {25, 192}, {27, 52},
                                         {28, 52}, {29, 128}, {30, 408}, {31, 192}, {32, 176}, {33, 72}};
    for (const auto& [type, size] : fixed)
    {
        const StreamRecordKind* kind = FindStreamRecordKind(static_cast<std::uint8_t>(type));
        // ASSERT rather than EXPECT, because the next lines dereference the pointer.
        ASSERT_NE(kind, nullptr) << type;
        EXPECT_EQ(kind->Size, size) << type;
        EXPECT_FALSE(kind->Deflated) << type;
    }
    for (int type : {52, 36, 72, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 71, 62, 63, 35, 56, 57, 54})
    {
        const StreamRecordKind* kind = FindStreamRecordKind(static_cast<std::uint8_t>(type));
        ASSERT_NE(kind, nullptr) << type;
        EXPECT_TRUE(kind->Deflated) << type;
        EXPECT_EQ(kind->Size, 0) << type;
    }
    // Types 24 and 53, which ChecksEachRecordByItsKind sends and expects to be dropped, are among
    // those that have no kind.
    for (int type : {0, 16, 17, 21, 22, 23, 24, 26, 34, 53, 70, 127, 255})
        EXPECT_EQ(FindStreamRecordKind(static_cast<std::uint8_t>(type)), nullptr) << type;
}
