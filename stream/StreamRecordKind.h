#pragma once

#include <cstdint>

#include "TIKOProClass.h"

/// How the engine thread reads one incoming record type: its checks and the
/// engine's handler that writes it into the tables.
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
    /// Writes one checked record into the engine's tables; null while no
    /// handler reads the type (the record is checked, then dropped).
    TIKOProClass::RecordHandler Handler = nullptr;
};

/// The kind of an incoming record type, or null for a type the terminal
/// does not read (24, the server's keep-alive, included).
const StreamRecordKind* FindStreamRecordKind(std::uint8_t type);
