// Arbitrary received bytes through the frame scanner and the decoders, the
// way the engine thread meets them, plus one property: a frame built from
// the input reads back as exactly that payload.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "stream/BinaryPackets.h"
#include "stream/FrameScanner.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Seen
{
    std::uint8_t type;
    std::vector<std::uint8_t> payload;
    std::uint32_t crc;
    bool operator==(const Seen&) const = default;
};

void DecodeReceivedBytes(const std::uint8_t* data, std::size_t size)
{
    // Kept between inputs only to spare the allocation; each input starts from a reset scanner.
    static FrameScanner scanner;
    static FrameScanner byteByByte;
    scanner.Reset();
    byteByByte.Reset();
    std::array<std::uint8_t, 1024> record{};
    std::vector<Seen> seen;
    scanner.Feed(
        data, size,
        [&](const StreamFrame& frame)
        {
            Check(frame.Length >= 0 && frame.Length <= FrameScanner::BodyLimit - FrameScanner::MinimumBody);
            seen.push_back({frame.Type, {frame.Payload, frame.Payload + frame.Length}, frame.Crc});
            // Inflate whatever came, with the CRC bytes behind it as the receive
            // loop passes them: the decoder must survive any payload.
            const int n = BinaryPackets::Inflate(record.data(), static_cast<int>(record.size()),
                                                 frame.Payload, frame.Length + 4);
            Check(n >= -1 && n <= static_cast<int>(record.size()));
            // The receiver's kept decoders give the same record.
            static BinaryPackets::Inflater inflater;
            std::array<std::uint8_t, 1024> again{};
            Check(inflater.Inflate(again.data(), static_cast<int>(again.size()), frame.Payload,
                                   frame.Length + 4) == n);
            Check(n <= 0 || std::memcmp(again.data(), record.data(), static_cast<std::size_t>(n)) == 0);
        });

    // The bulk scan must find exactly what a byte-by-byte scan finds.
    std::size_t next = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (byteByByte.Push(data[i]))
        {
            const StreamFrame& f = byteByByte.Frame();
            Check(next < seen.size() && seen[next] == Seen{f.Type, {f.Payload, f.Payload + f.Length}, f.Crc});
            ++next;
        }
    Check(next == seen.size());

    static BinaryPackets codec;
    const int length = static_cast<int>(size < 20000 ? size : 20000);
    const int n = codec.InflateAfterType(data, record.data(), length, static_cast<int>(record.size()));
    Check(n >= -1 && n <= static_cast<int>(record.size()));

    std::vector<std::uint8_t> unescaped(size / 2 + 1);
    const int u = BinaryPackets::Unescape(data, unescaped.data(), length, static_cast<int>(unescaped.size()));
    Check(u >= -1 && u <= static_cast<int>(unescaped.size()));
}

void FrameRoundTrip(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return;
    const std::uint8_t type = data[0] & 0x7F;
    const int length = static_cast<int>(size - 1 < 4000 ? size - 1 : 4000);
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(BinaryPackets::MaxFrameSize(length)));
    const int n = BinaryPackets::BuildFrame(frame.data(), type, data + 1, length);
    Check(n <= static_cast<int>(frame.size()));

    static FrameScanner scanner;
    scanner.Reset();
    int frames = 0;
    scanner.Feed(frame.data(), static_cast<std::size_t>(n),
                 [&](const StreamFrame& f)
                 {
                     ++frames;
                     Check(f.Type == type && f.Length == length);
                     Check(length == 0 ||
                           std::memcmp(f.Payload, data + 1, static_cast<std::size_t>(length)) == 0);
                     Check(BinaryPackets::Crc32(f.Payload, f.Length) == f.Crc);
                 });
    Check(frames == 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DecodeReceivedBytes(data, size);
    FrameRoundTrip(data, size);
    return 0;
}
