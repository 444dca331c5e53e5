/*
 * Reads a zip archive through its central directory and unpacks single entries in chunks of at
 * most 64 KiB. The constructor loads the directory once; Extract then locates an entry's data and
 * sends it through Copy or Inflate to the caller's sink. Reads share one file position without a
 * lock, so calls on one object must not overlap. The CRC is settled only after the last chunk, so
 * a sink may already hold bad data when Extract returns false, and the caller must discard it.
 */
#include "launcher/ZipArchive.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <zlib.h>

namespace
{
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint64_t kEndBytes = 22;
constexpr std::uint64_t kCentralBytes = 46;
constexpr std::uint64_t kLocalBytes = 30;
constexpr std::uint64_t kMaxComment = 65535;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr size_t kChunkBytes = 64 * 1024;

// Zip fields are little-endian whatever the machine.
std::uint16_t Get16(const unsigned char* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
// not fit a signed int. The bytes 50 4B 05 06 give 0x06054b50.
std::uint32_t Get32(const unsigned char* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// A null pointer means the caller offers no way to stop, so the work runs to its end.
bool Stopped(const std::atomic<bool>* stop)
{
    return stop != nullptr && stop->load();
}
} // namespace

ZipArchive::ZipArchive(const std::filesystem::path& path) : m_File(path, std::ios::binary)
{
    std::error_code error;
    m_Size = std::filesystem::file_size(path, error);
    // The size is tested first because ReadDirectory computes its offsets from it. If reading
    // fails halfway, the entries gathered so far are dropped, so a broken archive lists none.
    m_Open = !error && m_File && ReadDirectory();
    if (!m_Open)
        m_Entries.clear();
}

bool ZipArchive::ReadAt(std::uint64_t offset, void* out, std::uint64_t size)
{
    // Subtracting instead of adding keeps a huge offset or size from wrapping past the test. In a
    // file of 100 bytes, 20 bytes at offset 90 are refused because only 10 remain.
    if (offset > m_Size || size > m_Size - offset)
        return false;
    // A failed read leaves its error state on the stream, and without this every later read would
    // fail too.
    m_File.clear();
    m_File.seekg(static_cast<std::streamoff>(offset));
    m_File.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<bool>(m_File);
}

bool ZipArchive::ReadDirectory()
{
    if (m_Size < kEndBytes)
        return false;
    // The end record sits at the very end unless a comment follows it.
    const std::uint64_t tailSize = std::min<std::uint64_t>(m_Size, kEndBytes + kMaxComment);
    std::vector<unsigned char> tail(tailSize);
    if (!ReadAt(m_Size - tailSize, tail.data(), tailSize))
        return false;
    const unsigned char* end = nullptr;
    // Searches backwards from the last place a whole record fits. The decrement happens inside the
    // test, so offset 0 is still tried and the unsigned counter ends the loop before it is used
    // wrapped: a 22-byte tail starts at 1 and tries only 0.
    for (std::uint64_t at = tailSize - kEndBytes + 1; at-- > 0;)
    {
        const unsigned char* record = tail.data() + at;
        // The signature may also occur by chance inside a comment, so the record's comment length
        // must reach exactly to the end of the file. With a 32-byte tail, a record at 0 needs a
        // comment of 10 bytes.
        if (Get32(record) == kEndSignature && at + kEndBytes + Get16(record + 20) == tailSize)
        {
            end = record;
            break;
        }
    }
    if (end == nullptr)
        return false;
    const std::uint16_t disk = Get16(end + 4);
    const std::uint16_t directoryDisk = Get16(end + 6);
    const std::uint16_t entriesHere = Get16(end + 8);
    const std::uint16_t entries = Get16(end + 10);
    const std::uint32_t directorySize = Get32(end + 12);
    const std::uint32_t directoryStart = Get32(end + 16);
    // 0xFFFF and 0xFFFFFFFF announce the 64-bit form, which programs of this size never need.
    if (disk != 0 || directoryDisk != 0 || entriesHere != entries || entries == 0xFFFF ||
        directoryStart == 0xFFFFFFFF || directorySize == 0xFFFFFFFF)
        return false;
    // Turns the position within the tail into one within the file; the directory has to end at or
    // before it. The sum below is made in 64 bits so that two large 32-bit values cannot wrap.
    const std::uint64_t endOffset = m_Size - tailSize + static_cast<std::uint64_t>(end - tail.data());
    if (static_cast<std::uint64_t>(directoryStart) + directorySize > endOffset)
        return false;
    // Extract uses this as the upper limit for entry data.
    m_DirectoryStart = directoryStart;

    std::vector<unsigned char> directory(directorySize);
    if (!ReadAt(directoryStart, directory.data(), directorySize))
        return false;
    std::uint64_t at = 0;
    for (std::uint16_t i = 0; i < entries; ++i)
    {
        // The position never passes directorySize, so the subtraction cannot wrap. The fixed 46
        // bytes are checked before any field is read, and the full record again before the name is
        // copied.
        if (directorySize - at < kCentralBytes)
            return false;
        const unsigned char* record = directory.data() + at;
        if (Get32(record) != kCentralSignature)
            return false;
        Entry entry;
        entry.flags = Get16(record + 8);
        entry.method = Get16(record + 10);
        entry.crc = Get32(record + 16);
        entry.packedSize = Get32(record + 20);
        entry.size = Get32(record + 24);
        const std::uint16_t nameLength = Get16(record + 28);
        const std::uint16_t extraLength = Get16(record + 30);
        const std::uint16_t commentLength = Get16(record + 32);
        entry.localHeader = Get32(record + 42);
        // A record with an 8-byte name and no extra field or comment takes 54 bytes, which is
        // where the next one starts.
        const std::uint64_t recordSize = kCentralBytes + nameLength + extraLength + commentLength;
        if (directorySize - at < recordSize)
            return false;
        entry.name.assign(reinterpret_cast<const char*>(record + kCentralBytes), nameLength);
        m_Entries.push_back(std::move(entry));
        at += recordSize;
    }
    return true;
}

bool ZipArchive::Extract(const Entry& entry, const std::function<bool(std::string_view)>& sink,
                         const std::atomic<bool>* stop)
{
    if (!m_Open || (entry.flags & kFlagEncrypted) != 0)
        return false;
    std::array<unsigned char, kLocalBytes> local{};
    if (!ReadAt(entry.localHeader, local.data(), local.size()) || Get32(local.data()) != kLocalSignature)
        return false;
    // The name and extra lengths come from the local header, since its extra field may differ in
    // length from the directory's. A header at 0 with an 8-byte name and 28 extra bytes puts the
    // data at 30 + 8 + 28 = 66. Sizes and CRC are taken from the directory entry.
    const std::uint64_t data =
        entry.localHeader + kLocalBytes + Get16(local.data() + 26) + Get16(local.data() + 28);
    if (data > m_DirectoryStart || entry.packedSize > m_DirectoryStart - data)
        return false;
    // Copy reads entry.size bytes while the range test above covered packedSize, so the two must
    // agree.
    if (entry.method == kMethodStored)
        return entry.packedSize == entry.size && Copy(data, entry, sink, stop);
    if (entry.method == kMethodDeflated)
        return Inflate(data, entry, sink, stop);
    return false;
}

bool ZipArchive::Copy(std::uint64_t offset, const Entry& entry,
                      const std::function<bool(std::string_view)>& sink, const std::atomic<bool>* stop)
{
    std::vector<char> chunk(kChunkBytes);
    // This starting value is 0, so an empty entry passes only with a stored CRC of 0, and its sink
    // is never called.
    uLong crc = crc32(0L, Z_NULL, 0);
    std::uint64_t left = entry.size;
    while (left > 0)
    {
        if (Stopped(stop))
            return false;
        const std::uint64_t size = std::min<std::uint64_t>(left, chunk.size());
        if (!ReadAt(offset, chunk.data(), size))
            return false;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(size));
        if (!sink(std::string_view(chunk.data(), size)))
            return false;
        offset += size;
        left -= size;
    }
    return static_cast<std::uint32_t>(crc) == entry.crc;
}

bool ZipArchive::Inflate(std::uint64_t offset, const Entry& entry,
                         const std::function<bool(std::string_view)>& sink, const std::atomic<bool>* stop)
{
    z_stream stream{};
    // Negative window bits: raw deflate data, as zip stores it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    // Declared only after inflateInit2 succeeded, so that every return below releases zlib's state
    // exactly once.
    struct Ender
    {
        z_stream& stream;
        ~Ender() { inflateEnd(&stream); }
    } ender{stream};

    std::vector<unsigned char> in(kChunkBytes);
    std::vector<unsigned char> out(kChunkBytes);
    uLong crc = crc32(0L, Z_NULL, 0);
    std::uint64_t packedLeft = entry.packedSize;
    std::uint64_t produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END)
    {
        if (Stopped(stop))
            return false;
        if (stream.avail_in == 0)
        {
            if (packedLeft == 0)
                return false;
            const std::uint64_t size = std::min<std::uint64_t>(packedLeft, in.size());
            if (!ReadAt(offset, in.data(), size))
                return false;
            offset += size;
            packedLeft -= size;
            stream.next_in = in.data();
            stream.avail_in = static_cast<uInt>(size);
        }
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return false;
        // What inflate left unused of the buffer tells how much it wrote: 65,000 of 65,536 bytes
        // still free means 536 new ones.
        const size_t size = out.size() - stream.avail_out;
        // Counted before the sink is called, so the sink never receives more than entry.size
        // bytes.
        produced += size;
        // More bytes than the directory announced: damaged, or a bomb; either way not ours.
        if (produced > entry.size)
            return false;
        crc = crc32(crc, out.data(), static_cast<uInt>(size));
        if (size > 0 && !sink(std::string_view(reinterpret_cast<const char*>(out.data()), size)))
            return false;
    }
    // A stream that ends early has passed every test in the loop, so the total must be compared
    // here as well as the CRC.
    return produced == entry.size && static_cast<std::uint32_t>(crc) == entry.crc;
}
