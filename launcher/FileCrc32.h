#pragma once

#include <cstdint>
#include <filesystem>

/// The CRC-32 of a file's bytes, as zlib and zip archives compute it
/// (reflected polynomial 0x04C11DB7, initial value and final exclusive-or
/// 0xFFFFFFFF). A file that cannot be opened, or an empty file, gives 0.
/// Streams the file; any thread.
std::uint32_t FileCrc32(const std::filesystem::path& path);
