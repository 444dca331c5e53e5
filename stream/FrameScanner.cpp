#include "stream/FrameScanner.h"

#include <algorithm>
#include <cstring>

#include "stream/BinaryPackets.h"

std::size_t FrameScanner::Scan(const std::uint8_t* data, std::size_t length)
{
    // The scan is byte by byte in effect; whole runs of body or garbage are
    // searched and copied at once because a busy market delivers several
    // megabytes a minute through here.
    m_FrameReady = false;
    std::size_t i = 0;
    while (i < length)
    {
        switch (m_State)
        {
        case State::Hunting:
        {
            const void* start = std::memchr(data + i, BinaryPackets::StartByte1, length - i);
            if (!start)
                return length;
            i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(start) - data) + 1;
            m_BodyLength = 0;
            m_State = State::StartSeen;
            break;
        }
        case State::StartSeen:
            // A second CD here is not a new start: the frame is lost and the
            // scan hunts again, as the server's own scanner does.
            m_State = data[i++] == BinaryPackets::StartByte2 ? State::InBody : State::Hunting;
            break;
        case State::InBody:
        {
            // A start byte inside a body does not restart the scan either; a
            // damaged frame simply fails its CRC.
            const std::size_t room = static_cast<std::size_t>(BodyLimit - m_BodyLength);
            const std::size_t span = std::min(length - i, room);
            const std::uint8_t* body = data + i;
            const void* end = std::memchr(body, BinaryPackets::EndByte, span);
            std::size_t run =
                end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - body) : span;
            i += run;
            if (!end)
            {
                Keep(body, run);
                if (m_BodyLength >= BodyLimit)
                    m_State = State::Hunting;
                break;
            }
            ++i;
            m_State = State::Hunting;
            // A body that came whole in this data is unescaped from where it
            // lies; one begun in earlier data is completed in the buffer first.
            if (m_BodyLength > 0)
            {
                Keep(body, run);
                body = m_Body.data();
                run = static_cast<std::size_t>(m_BodyLength);
            }
            if (HandOver(body, static_cast<int>(run)))
            {
                m_FrameReady = true;
                return i;
            }
            break;
        }
        }
    }
    return i;
}

void FrameScanner::Reset()
{
    m_State = State::Hunting;
    m_BodyLength = 0;
    m_FrameReady = false;
}

void FrameScanner::Keep(const std::uint8_t* part, std::size_t length)
{
    std::memcpy(m_Body.data() + m_BodyLength, part, length);
    m_BodyLength += static_cast<int>(length);
}

bool FrameScanner::HandOver(const std::uint8_t* body, int length)
{
    const int n = BinaryPackets::Unescape(body, m_Unescaped.data(), length, BodyLimit);
    if (n < MinimumBody)
        return false;
    const std::uint8_t* crc = m_Unescaped.data() + n - 4;
    m_Frame.Type = m_Unescaped[0];
    m_Frame.Payload = m_Unescaped.data() + 1;
    m_Frame.Length = n - MinimumBody;
    m_Frame.Crc = static_cast<std::uint32_t>(crc[0]) | static_cast<std::uint32_t>(crc[1]) << 8 |
                  static_cast<std::uint32_t>(crc[2]) << 16 | static_cast<std::uint32_t>(crc[3]) << 24;
    return true;
}
