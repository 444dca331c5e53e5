#pragma once

#include <cstdint>
#include <vector>

/// One frame the simulated stream server received, as its log and the
/// control interface give it back to tests.
struct SimStreamFrame
{
    int Connection = 0;    ///< 1 for the first accepted connection, counting up
    std::int64_t AtMs = 0; ///< milliseconds from the connection's accept to the frame
    std::uint8_t Type = 0;
    bool CrcOk = false;
    /// The record: inflated for the deflated types, as it came for the plain
    /// ones (keep-alive, news, ETF topics).
    std::vector<std::uint8_t> Record;
};

/// Damage a test asks the stream server to do to the next record it pushes.
enum SimStreamFault : unsigned
{
    /// Sent in three writes, 150 ms apart, so that the client reads it in as
    /// many pieces.
    SimStreamSplit = 1,
    /// Its CRC does not match the payload.
    SimStreamCorruptCrc = 2,
    /// One zero byte more than the record's size (CRC over all of it).
    SimStreamWrongSize = 4,
};
