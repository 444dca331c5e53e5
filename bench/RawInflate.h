#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <zlib.h>

/// zlib alone over deflated records, a stream set up per record as a
/// receiver that keeps nothing between records would: the yardstick the
/// stream benchmarks compare the terminal's decoding with. Returns the bytes
/// inflated.
inline std::size_t InflateEach(const std::vector<std::vector<std::uint8_t>>& payloads)
{
    std::array<std::uint8_t, 1024> record{};
    std::size_t inflated = 0;
    for (const std::vector<std::uint8_t>& payload : payloads)
    {
        z_stream zs{};
        inflateInit2(&zs, 15 + 32);
        zs.next_in = const_cast<Bytef*>(payload.data());
        zs.avail_in = static_cast<uInt>(payload.size());
        zs.next_out = record.data();
        zs.avail_out = static_cast<uInt>(record.size());
        inflate(&zs, Z_FINISH);
        inflated += zs.total_out;
        inflateEnd(&zs);
    }
    return inflated;
}
