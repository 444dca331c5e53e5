/*
 * Builds a zip archive in memory, byte by byte, so that tests can also make archives whose
 * announced values are false. For each entry MakeTestZip appends a local header, the name and the
 * data to the archive, and collects a matching directory record on the side. The directory and the
 * end record follow once the entries are written, because they need the final offsets and sizes.
 * Multi-byte numbers go through two small helpers that fix the byte order.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

/// One entry of an archive a test builds, with the lies it may tell.
struct TestZipEntry
{
    TestZipEntry(std::string name_, std::string bytes_, bool deflate_ = false,
                 std::optional<std::uint32_t> crc_ = std::nullopt,
                 std::optional<std::uint32_t> size_ = std::nullopt)
        : name(std::move(name_)), bytes(std::move(bytes_)), deflate(deflate_), crc(crc_), size(size_)
    {
    }

    std::string name;
    std::string bytes;
    // Packs the data with deflate; otherwise the bytes are stored as they are.
    bool deflate = false;
    /// Announced in place of the true CRC-32.
    std::optional<std::uint32_t> crc;
    /// Announced in place of the true unpacked size.
    std::optional<std::uint32_t> size;
};

/// The bytes of a zip archive holding `entries` in order, names as given
/// (nothing is checked: tests build the archives a hostile server would).
inline std::string MakeTestZip(const std::vector<TestZipEntry>& entries)
{
    // Low byte first, as zip demands on any machine: 0x5821 is written as 0x21, then 0x58.
    const auto put16 = [](std::string& out, std::uint32_t v)
    {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto put32 = [&](std::string& out, std::uint32_t v)
    {
        put16(out, v & 0xFFFF);
        put16(out, v >> 16);
    };
    std::string archive;
    std::string directory;
    for (const TestZipEntry& entry : entries)
    {
        std::string packed = entry.bytes;
        if (entry.deflate)
        {
            z_stream stream{};
            // The negative window size makes zlib write a raw deflate stream. Zip readers expect
            // no zlib header or checksum around the data.
            deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            // Room for the worst case, so a single call with Z_FINISH can complete the stream. The
            // string is cut to the true length afterwards.
            packed.resize(deflateBound(&stream, entry.bytes.size()));
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.bytes.data()));
            stream.avail_in = static_cast<uInt>(entry.bytes.size());
            stream.next_out = reinterpret_cast<Bytef*>(packed.data());
            stream.avail_out = static_cast<uInt>(packed.size());
            deflate(&stream, Z_FINISH);
            packed.resize(stream.total_out);
            deflateEnd(&stream);
        }
        // Computed over the unpacked bytes, even for a deflated entry, unless the test announces
        // its own value.
        const std::uint32_t crc = entry.crc.value_or(static_cast<std::uint32_t>(crc32(
            0L, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size()))));
        const std::uint32_t size = entry.size.value_or(static_cast<std::uint32_t>(entry.bytes.size()));
        // Must be taken before anything of this entry is appended, as the directory points to the
        // start of the local header. A stored first entry \"a\" with 3 bytes takes 30 + 1 + 3
        // bytes, so the second entry's offset is 34.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        const std::uint32_t method = entry.deflate ? 8 : 0;

        put32(archive, 0x04034b50);
        for (const std::uint32_t v : {20u, 0u, method, 0u, 0x5821u})
            put16(archive, v);
        put32(archive, crc);
        // The packed size is the true one even when the unpacked size lies, so a reader can still
        // find the end of the data.
        put32(archive, static_cast<std::uint32_t>(packed.size()));
        put32(archive, size);
        put16(archive, static_cast<std::uint32_t>(entry.name.size()));
        put16(archive, 0);
        archive += entry.name;
        archive += packed;

        // Repeats the method, checksum, sizes and name of the local header, so an announced lie is
        // the same in both places.
        put32(directory, 0x02014b50);
        for (const std::uint32_t v : {0x031Eu, 20u, 0u, method, 0u, 0x5821u})
            put16(directory, v);
        put32(directory, crc);
        put32(directory, static_cast<std::uint32_t>(packed.size()));
        put32(directory, size);
        put16(directory, static_cast<std::uint32_t>(entry.name.size()));
        for (int i = 0; i < 4; ++i)
            put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory += entry.name;
    }
    // Taken before the directory is appended, since the end record has to give the place where it
    // begins.
    const auto directoryStart = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    // The count is written twice: the entries on this disk and in the whole archive, which are
    // equal for an archive in one piece.
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, directoryStart);
    put16(archive, 0);
    return archive;
}
