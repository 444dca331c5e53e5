#include "stream/BinaryPackets.h"

#include <cstring>
#include <libdeflate.h>
#include <vector>
#include <zlib.h>

#include "stream/FixedCodeInflater.h"

namespace
{
// The stream's CRC is the common reflected CRC-32 with another starting
// register (BAADF00D reflected: B00FB55D). libdeflate's crc32, like zlib's,
// takes the previous result, not the register, and undoes the final XOR
// first, so starting it from the CRC of no bytes runs exactly the stream's
// function, with carry-less multiplication where the processor has it.
constexpr std::uint32_t CrcOfNoBytes = 0x4FF04AA2;

// zlib's window bits for "zlib or gzip header, detected automatically".
constexpr int AutoDetectWindowBits = 15 + 32;

/// Writes one byte through the escape table; returns the bytes written.
int PutEscaped(std::uint8_t* out, std::uint8_t byte)
{
    switch (byte)
    {
    case BinaryPackets::EscapeByte:
    case BinaryPackets::EndByte:
    case BinaryPackets::StartByte1:
    case BinaryPackets::StartByte2:
        out[0] = BinaryPackets::EscapeByte;
        // The second byte is the escaped byte with its nibbles swapped.
        out[1] = static_cast<std::uint8_t>((byte << 4) | (byte >> 4));
        return 2;
    default:
        out[0] = byte;
        return 1;
    }
}

struct InflateResult
{
    int Count = 0;
    bool Opened = false; // the header was accepted (false: nothing usable)
};

/// Runs an opened (or freshly reset) stream over one record.
InflateResult RunInflate(z_stream& zs, std::uint8_t* out, int capacity, const std::uint8_t* in, int length)
{
    InflateResult result;
    zs.next_in = const_cast<Bytef*>(in); // zlib's interface is not const-correct; it only reads
    zs.avail_in = static_cast<uInt>(length);
    zs.next_out = out;
    zs.avail_out = static_cast<uInt>(capacity);
    int rc = Z_OK;
    while (rc == Z_OK && zs.avail_out > 0)
        rc = inflate(&zs, Z_NO_FLUSH);
    const int count = capacity - static_cast<int>(zs.avail_out);
    bool overflow = false;
    if (rc == Z_OK)
    {
        // The destination is full before the stream said it ended: one more
        // byte tells a record that exactly fits from one that does not.
        std::uint8_t probe = 0;
        zs.next_out = &probe;
        zs.avail_out = 1;
        rc = inflate(&zs, Z_NO_FLUSH);
        overflow = zs.avail_out == 0;
    }
    result.Opened = rc == Z_STREAM_END || count > 0 || overflow;
    result.Count = overflow ? -1 : count;
    return result;
}

InflateResult InflateStream(std::uint8_t* out, int capacity, const std::uint8_t* in, int length)
{
    if (capacity < 0 || length <= 0)
        return {};
    z_stream zs{};
    if (inflateInit2(&zs, AutoDetectWindowBits) != Z_OK)
        return {};
    const InflateResult result = RunInflate(zs, out, capacity, in, length);
    inflateEnd(&zs);
    return result;
}
} // namespace

std::uint32_t BinaryPackets::Crc32(const std::uint8_t* data, int length)
{
    if (length <= 0)
        return static_cast<std::uint32_t>(CrcOfNoBytes);
    return libdeflate_crc32(static_cast<std::uint32_t>(CrcOfNoBytes), data, static_cast<std::size_t>(length));
}

int BinaryPackets::BuildFrame(std::uint8_t* out, std::uint8_t type, const std::uint8_t* payload, int length)
{
    return BuildFrameWithCrc(out, type, payload, length, Crc32(payload, length));
}

int BinaryPackets::BuildFrameWithCrc(std::uint8_t* out, std::uint8_t type, const std::uint8_t* payload,
                                     int length, std::uint32_t crc)
{
    int n = 0;
    out[n++] = StartByte1;
    out[n++] = StartByte2;
    out[n++] = type;
    for (int i = 0; i < length; ++i)
        n += PutEscaped(out + n, payload[i]);
    for (int shift = 0; shift < 32; shift += 8)
        n += PutEscaped(out + n, static_cast<std::uint8_t>(crc >> shift));
    out[n++] = EndByte;
    return n;
}

int BinaryPackets::Unescape(const std::uint8_t* in, std::uint8_t* out, int length, int capacity)
{
    int n = 0;
    int i = 0;
    while (i < length)
    {
        // Copy the run up to the next escape byte at once: most bytes are plain.
        const void* escape = std::memchr(in + i, EscapeByte, static_cast<std::size_t>(length - i));
        const int run =
            escape ? static_cast<int>(static_cast<const std::uint8_t*>(escape) - (in + i)) : length - i;
        if (run > capacity - n)
            return -1;
        std::memcpy(out + n, in + i, static_cast<std::size_t>(run));
        n += run;
        i += run;
        if (!escape)
            break;
        if (n >= capacity)
            return -1;
        // Not a pair: the EE stands for itself and the next byte is read on its own.
        std::uint8_t byte = EscapeByte;
        if (i + 1 < length && EscapedPair(in[i + 1], byte))
            ++i;
        out[n++] = byte;
        ++i;
    }
    return n;
}

int BinaryPackets::Deflate(std::uint8_t* out, const std::uint8_t* in, int length, int capacity)
{
    if (length < 0 || capacity <= 0)
        return 0;
    // A record is a few hundred bytes: a window just over its length and the
    // smallest hash table compress it about as well, where zlib's defaults set
    // up (and clear) some 256 KiB for every record. Any inflater reads the
    // stream: the header names the window.
    int windowBits = 9;
    while (windowBits < MAX_WBITS && (1 << windowBits) < length)
        ++windowBits;
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 1, Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    std::vector<std::uint8_t> buffer(deflateBound(&stream, static_cast<uLong>(length)));
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(length);
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong size = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END || size == 0 || size > static_cast<uLong>(capacity))
        return 0;
    std::memcpy(out, buffer.data(), size);
    return static_cast<int>(size);
}

std::vector<std::uint8_t> BinaryPackets::Frame(std::uint8_t type, const std::uint8_t* payload, int length)
{
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(MaxFrameSize(length)));
    frame.resize(static_cast<std::size_t>(BuildFrame(frame.data(), type, payload, length)));
    return frame;
}

std::vector<std::uint8_t> BinaryPackets::DeflatedFrame(std::uint8_t type, const std::uint8_t* record,
                                                       int length)
{
    std::vector<std::uint8_t> payload(compressBound(static_cast<uLong>(length)));
    const int size = Deflate(payload.data(), record, length, static_cast<int>(payload.size()));
    if (size == 0)
        return {};
    return Frame(type, payload.data(), size);
}

int BinaryPackets::Inflate(std::uint8_t* out, int capacity, const std::uint8_t* in, int length)
{
    return InflateStream(out, capacity, in, length).Count;
}

struct BinaryPackets::Inflater::Streams
{
    z_stream Zs{};
    bool ZsReady = false;
    libdeflate_decompressor* Fast = nullptr;
};

BinaryPackets::Inflater::Inflater() : m_Streams(std::make_unique<Streams>())
{
    m_Streams->ZsReady = inflateInit2(&m_Streams->Zs, AutoDetectWindowBits) == Z_OK;
    m_Streams->Fast = libdeflate_alloc_decompressor();
}

BinaryPackets::Inflater::~Inflater()
{
    if (m_Streams->ZsReady)
        inflateEnd(&m_Streams->Zs);
    if (m_Streams->Fast)
        libdeflate_free_decompressor(m_Streams->Fast);
}

int BinaryPackets::Inflater::Inflate(std::uint8_t* out, int capacity, const std::uint8_t* in, int length)
{
    if (capacity < 0 || length <= 0)
        return 0;
    // A record's stream is short and its blocks fixed-coded: set up for
    // nothing else, the decoder of such streams takes a fraction of the
    // general decoders' time. Any other stream starts again below.
    const int fixed = FixedCodeInflater::Inflate(out, capacity, in, length);
    if (fixed != FixedCodeInflater::NotDecoded)
        return fixed;
    // libdeflate decodes a whole zlib stream in about half zlib's time. It
    // either decodes the complete stream, checksum included, which zlib would
    // decode to the same bytes, or refuses; every stream it refuses (gzip, a
    // damaged or truncated one, one that does not fit) goes through zlib, so
    // what such a stream gives is zlib's to say.
    std::size_t produced = 0;
    std::size_t consumed = 0;
    if (m_Streams->Fast &&
        libdeflate_zlib_decompress_ex(m_Streams->Fast, in, static_cast<std::size_t>(length), out,
                                      static_cast<std::size_t>(capacity), &consumed,
                                      &produced) == LIBDEFLATE_SUCCESS)
        return static_cast<int>(produced);
    // A reset keeps the state and the window zlib allocated for the last
    // record, where a new stream would allocate both again.
    if (!m_Streams->ZsReady || inflateReset(&m_Streams->Zs) != Z_OK)
        return BinaryPackets::Inflate(out, capacity, in, length);
    return RunInflate(m_Streams->Zs, out, capacity, in, length).Count;
}

int BinaryPackets::InflateAfterType(const std::uint8_t* body, std::uint8_t* out, int length, int capacity)
{
    if (capacity < 1 || length > WorkBufferSize)
        return 0;
    const int n = Unescape(body, m_WorkBuffer.data(), length, WorkBufferSize);
    if (n < 1)
        return 0;
    const InflateResult inflated = InflateStream(out + 1, capacity - 1, m_WorkBuffer.data() + 1, n - 1);
    if (inflated.Count < 0)
        return -1;
    if (!inflated.Opened)
        return 1;
    out[0] = m_WorkBuffer[0];
    return 1 + inflated.Count;
}
