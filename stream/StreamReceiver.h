#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "stream/BinaryPackets.h"
#include "stream/FrameScanner.h"

struct StreamRecordKind;

/// The receiving side of the stream: cuts the received bytes into frames
/// (a frame may be split over any number of reads), checks each record's
/// CRC, inflates the deflated ones and hands every checked record of a known
/// type to the sink, in order. A record that fails a check, a type the
/// terminal does not read and the server's keep-alive are dropped silently.
///
/// Owned by the engine thread; about 34 KiB, so keep it on the heap.
class StreamReceiver
{
public:
    /// Room for one inflated record; a record that inflates to more is dropped.
    static constexpr int RecordBufferSize = 1024;

    /// Receives each checked record: its type and its bytes, valid only
    /// during the call. For a fixed-size type exactly that size; for a
    /// deflated one what it inflated to.
    using Sink = std::function<void(std::uint8_t type, std::span<const std::uint8_t> record)>;

    explicit StreamReceiver(Sink sink) : m_Sink(std::move(sink)) {}

    /// Feeds received bytes. `stopping` is asked before each record is handed
    /// over; once it says true, the rest of these bytes is not dispatched.
    void Receive(const std::uint8_t* data, std::size_t length, const std::function<bool()>& stopping);

    /// Forgets a frame begun on an earlier connection.
    void Reset() { m_Scanner.Reset(); }

private:
    void Dispatch(const StreamFrame& frame);

    FrameScanner m_Scanner;
    BinaryPackets::Inflater m_Inflater;
    std::array<std::uint8_t, RecordBufferSize> m_Record{};
    Sink m_Sink;
};
