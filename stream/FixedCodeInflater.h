#pragma once

#include <cstdint>

/// Decodes the zlib streams records of a few hundred bytes come in: every
/// block stored or coded with the format's fixed Huffman codes. Such a short
/// stream costs a general decoder more in setting itself up than in decoding;
/// this one has its tables built at compile time and keeps no state, so any
/// thread may call it at any time.
///
/// It answers only for a stream it decodes completely and that fits; for any
/// other (a dynamic block, a gzip or preset-dictionary header, a damaged or
/// truncated stream, one that does not fit) it says so and a general decoder
/// must take the stream from its start. The check value after the last block
/// is not read: a decoder that reads it has written the same bytes by then.
class FixedCodeInflater
{
public:
    /// Returned when the stream is not one this decoder finishes.
    static constexpr int NotDecoded = -1;

    /// Decodes the zlib stream at the start of `in` into `out`; returns the
    /// count written, or NotDecoded. Never writes past `capacity`; bytes
    /// after the count within it may be overwritten, also when NotDecoded.
    static int Inflate(std::uint8_t* out, int capacity, const std::uint8_t* in, int length);
};
