#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/// The stream's frame codec: CD DE, a type byte, the escaped payload, the
/// escaped little-endian CRC-32 of the unescaped payload, EF.
///
/// Every operation but InflateAfterType keeps no state and may run on any
/// thread at once. InflateAfterType uses the instance's work buffer, so one
/// instance must not run it on two threads at once.
///
/// Lengths and results are signed 32-bit counts of bytes. The decoding
/// operations never write past `capacity`, the size of their destination.
class BinaryPackets
{
public:
    static constexpr std::uint8_t StartByte1 = 0xCD;
    static constexpr std::uint8_t StartByte2 = 0xDE;
    static constexpr std::uint8_t EscapeByte = 0xEE;
    static constexpr std::uint8_t EndByte = 0xEF;
    /// Size of the work buffer of InflateAfterType: the longest body it takes.
    static constexpr int WorkBufferSize = 10000;

    /// The longest frame of a payload of `length` bytes: 3 header bytes, every
    /// payload and CRC byte escaped, the end byte.
    static constexpr int MaxFrameSize(int length) { return 2 * length + 12; }

    BinaryPackets() = default;

    /// CRC-32 over `length` bytes (polynomial 04C11DB7 reflected, initial
    /// value BAADF00D, final XOR FFFFFFFF); 0x4FF04AA2 for no bytes.
    static std::uint32_t Crc32(const std::uint8_t* data, int length);

    /// Writes one complete frame of the payload into `out`, which must hold
    /// MaxFrameSize(length) bytes; returns the number of bytes written.
    static int BuildFrame(std::uint8_t* out, std::uint8_t type, const std::uint8_t* payload, int length);
    /// The same with the CRC given rather than computed: the simulated
    /// broker sends damaged frames with it.
    static int BuildFrameWithCrc(std::uint8_t* out, std::uint8_t type, const std::uint8_t* payload,
                                 int length, std::uint32_t crc);

    /// One complete frame of the payload, as the wire carries it.
    static std::vector<std::uint8_t> Frame(std::uint8_t type, const std::uint8_t* payload, int length);

    /// The record deflated (Deflate) and framed; empty when it could not be
    /// compressed.
    static std::vector<std::uint8_t> DeflatedFrame(std::uint8_t type, const std::uint8_t* record, int length);

    /// Un-escapes `length` body bytes into `out`; returns the count written
    /// (never more than `length`), or -1 when it does not fit `capacity`.
    static int Unescape(const std::uint8_t* in, std::uint8_t* out, int length, int capacity);
    /// The byte an escape byte followed by `second` stands for; false when
    /// the two are no pair, and the escape byte stands for itself.
    static bool EscapedPair(std::uint8_t second, std::uint8_t& byte)
    {
        switch (second)
        {
        case 0xFE:
            byte = EndByte;
            return true;
        case 0xED:
            byte = StartByte2;
            return true;
        case 0xDC:
            byte = StartByte1;
            return true;
        case 0xEE:
            byte = EscapeByte;
            return true;
        default:
            return false;
        }
    }

    /// Compresses `length` bytes into one zlib stream at the default level;
    /// returns the compressed length, or 0 (and `out` untouched) when nothing
    /// was produced or the stream does not fit `capacity`.
    static int Deflate(std::uint8_t* out, const std::uint8_t* in, int length, int capacity);

    /// Decompresses the zlib or gzip stream at the start of `in`; bytes after
    /// its end (such as a frame's CRC) are ignored. Returns the count written:
    /// 0 when the stream cannot be opened, what was produced before a damaged
    /// or truncated stream ends, and -1 when the output does not fit
    /// `capacity` (the record is then unusable).
    static int Inflate(std::uint8_t* out, int capacity, const std::uint8_t* in, int length);

    /// Inflate for a receiver that inflates record after record: its
    /// decoders are set up once and kept. The same count as Inflate, and the
    /// same bytes up to it (bytes past the count within `capacity` may
    /// differ). One thread at a time; not copyable.
    class Inflater
    {
    public:
        Inflater();
        ~Inflater();
        Inflater(const Inflater&) = delete;
        Inflater& operator=(const Inflater&) = delete;

        /// As BinaryPackets::Inflate.
        int Inflate(std::uint8_t* out, int capacity, const std::uint8_t* in, int length);

    private:
        struct Streams; // the decoders' states, kept out of this header
        std::unique_ptr<Streams> m_Streams;
    };

    /// Un-escapes a whole frame body, copies its type byte to out[0] and
    /// decompresses the rest into out from position 1; returns 1 + the
    /// decompressed length. When the stream cannot be opened: 1, with out[0]
    /// unwritten. A body longer than WorkBufferSize, or a capacity below 1,
    /// gives 0; output that does not fit gives -1.
    int InflateAfterType(const std::uint8_t* body, std::uint8_t* out, int length, int capacity);

private:
    std::array<std::uint8_t, WorkBufferSize> m_WorkBuffer{};
};
