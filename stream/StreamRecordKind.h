#pragma once

#include <cstdint>

/// How one incoming record type is checked before anything reads it.
struct StreamRecordKind
{
    std::uint8_t Type = 0;
    /// The record's size for an uncompressed type of fixed size: the CRC is
    /// taken over exactly this many bytes from the start of the payload, so a
    /// payload of another size is dropped. 0 for the other types, whose CRC
    /// covers the whole payload.
    int Size = 0;
    /// The payload is a zlib (or gzip) stream that inflates to the record.
    bool Deflated = false;
};

/// The kind of an incoming record type, or null for a type the terminal
/// does not read (24, the server's keep-alive, included).
const StreamRecordKind* FindStreamRecordKind(std::uint8_t type);
