#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A zip archive read from a file, as the update server packs programs: its
/// central directory lists the entries, and each entry is unpacked with its
/// size and CRC-32 checked against the directory. Stored and deflated
/// entries are read; encrypted ones, other methods and archives split over
/// several files or in the 64-bit form are refused. Names are the bytes the
/// archive holds (UTF-8 in this system's archives), unchecked: the caller
/// decides which names it accepts. One thread uses an object.
class ZipArchive
{
public:
    struct Entry
    {
        std::string name;
        std::uint32_t crc = 0;
        /// Unpacked size in bytes.
        std::uint64_t size = 0;
        std::uint64_t packedSize = 0;
        std::uint16_t method = 0;
        std::uint16_t flags = 0;
        std::uint64_t localHeader = 0;
    };

    /// Reads the central directory; IsOpen() tells whether the file is a readable archive.
    explicit ZipArchive(const std::filesystem::path& path);

    bool IsOpen() const { return m_Open; }
    /// The entries in archive order.
    const std::vector<Entry>& Entries() const { return m_Entries; }

    /// Unpacks `entry`, handing its bytes to `sink` in order as they come.
    /// True only when the whole entry arrived and its size and CRC-32 are
    /// the directory's; false when the data is damaged, the sink refused a
    /// chunk, or `stop` was set (looked at between chunks). After false the
    /// sink may have had part of the bytes: callers discard them.
    bool Extract(const Entry& entry, const std::function<bool(std::string_view)>& sink,
                 const std::atomic<bool>* stop = nullptr);

private:
    bool ReadAt(std::uint64_t offset, void* out, std::uint64_t size);
    bool ReadDirectory();
    bool Copy(std::uint64_t offset, const Entry& entry, const std::function<bool(std::string_view)>& sink,
              const std::atomic<bool>* stop);
    bool Inflate(std::uint64_t offset, const Entry& entry, const std::function<bool(std::string_view)>& sink,
                 const std::atomic<bool>* stop);

    std::ifstream m_File;
    std::uint64_t m_Size = 0;
    /// Where the central directory starts: no entry's data may reach past it.
    std::uint64_t m_DirectoryStart = 0;
    std::vector<Entry> m_Entries;
    bool m_Open = false;
};
