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
            const void* end = std::memchr(data + i, BinaryPackets::EndByte, span);
            const std::size_t run =
                end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (data + i)) : span;
            std::memcpy(m_Body.data() + m_BodyLength, data + i, run);
            m_BodyLength += static_cast<int>(run);
            i += run;
            if (end)
            {
                ++i;
                m_State = State::Hunting;
                if (HandOver())
                {
                    m_FrameReady = true;
                    return i;
                }
            }
            else if (m_BodyLength >= BodyLimit)
                m_State = State::Hunting;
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

bool FrameScanner::HandOver()
{
    const int n = BinaryPackets::Unescape(m_Body.data(), m_Unescaped.data(), m_BodyLength, BodyLimit);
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
