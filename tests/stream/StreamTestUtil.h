#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "stream/BinaryPackets.h"

using Bytes = std::vector<std::uint8_t>;

/// One frame of the payload, as the wire carries it.
inline Bytes MakeFrame(std::uint8_t type, const Bytes& payload)
{
    return BinaryPackets::Frame(type, payload.data(), static_cast<int>(payload.size()));
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// `content` compressed by zlib at `level` with `strategy`; `windowBits` as
/// deflateInit2 takes them (15 + 16 for a gzip stream).
inline Bytes ZlibCompressed(const Bytes& content, int level, int strategy, int windowBits = 15)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, strategy), Z_OK);
    // The bound leaves out a gzip header and trailer.
    Bytes out(deflateBound(&zs, static_cast<uLong>(content.size())) + 32);
    zs.next_in = const_cast<Bytef*>(content.data());
    zs.avail_in = static_cast<uInt>(content.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}
