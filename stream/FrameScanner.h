#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// A complete frame handed over by FrameScanner. Payload points into the
/// scanner and stays valid until its next Push or Reset.
struct StreamFrame
{
    std::uint8_t Type = 0;
    const std::uint8_t* Payload = nullptr;
    int Length = 0;
    /// The CRC the sender wrote; the record handler compares it, since some
    /// record types check only a fixed-size prefix of the payload.
    std::uint32_t Crc = 0;
};

/// The receiver's frame scanner: finds frames in the received bytes, byte by
/// byte, across reads of the socket, and hands each complete one over
/// un-escaped and split into type, payload and CRC.
///
/// A frame carries no length: the end byte delimits it. A damaged, truncated
/// or oversized frame is dropped silently and the scan goes on with the next
/// one. Owned by one thread (the engine thread); about 32 KiB.
class FrameScanner
{
public:
    /// A body that reaches this many escaped bytes is dropped, so the longest
    /// body accepted is one byte shorter.
    static constexpr int BodyLimit = 16383;
    /// Type byte and CRC: a shorter un-escaped body cannot be a frame.
    static constexpr int MinimumBody = 5;

    /// Feeds one received byte; true when it completed a frame, which Frame()
    /// then describes.
    bool Push(std::uint8_t byte)
    {
        Scan(&byte, 1);
        return m_FrameReady;
    }

    /// Feeds `length` bytes and calls onFrame(const StreamFrame&) for each
    /// complete frame, in order.
    template <typename OnFrame>
    void Feed(const std::uint8_t* data, std::size_t length, OnFrame&& onFrame)
    {
        while (length > 0)
        {
            const std::size_t used = Scan(data, length);
            data += used;
            length -= used;
            if (m_FrameReady)
                onFrame(m_Frame);
        }
    }

    const StreamFrame& Frame() const { return m_Frame; }

    /// Back to hunting for a start byte (a new connection).
    void Reset();

private:
    enum class State
    {
        Hunting,
        StartSeen,
        InBody,
    };

    /// Runs the scan over the bytes up to the end of the first frame it
    /// completes, or over all of them; returns the count consumed and sets
    /// m_FrameReady when a frame was completed.
    std::size_t Scan(const std::uint8_t* data, std::size_t length);
    /// Adds a part of a body that has not ended yet to the buffer.
    void Keep(const std::uint8_t* part, std::size_t length);
    /// Where a body's end byte lies from the body's start (-1: not within
    /// the span) and how many un-escaped bytes precede it.
    struct UnescapedBody
    {
        int End = -1;
        int Length = 0;
    };
    /// Un-escapes the body starting at `in` into the un-escaped buffer up to
    /// its end byte, searching at most `span` bytes.
    UnescapedBody UnescapeToEnd(const std::uint8_t* in, std::size_t span);
    /// Un-escapes and splits the body just ended; false when it is dropped.
    bool HandOver(const std::uint8_t* body, int length);
    /// Splits the `n` un-escaped bytes of the body just ended; false when it is dropped.
    bool SetFrame(int n);

    State m_State = State::Hunting;
    int m_BodyLength = 0;
    bool m_FrameReady = false;
    std::array<std::uint8_t, BodyLimit> m_Body{};
    std::array<std::uint8_t, BodyLimit> m_Unescaped{};
    StreamFrame m_Frame;
};
