#include "FrameScanner.h"

#include "BinaryPackets.h"

bool FrameScanner::Push(std::uint8_t byte)
{
    switch (m_State)
    {
    case State::Hunting:
        if (byte == BinaryPackets::StartByte1)
        {
            m_BodyLength = 0;
            m_State = State::StartSeen;
        }
        return false;
    case State::StartSeen:
        // A second CD here is not a new start: the frame is lost and the
        // scan hunts again, as the server's own scanner does.
        m_State = byte == BinaryPackets::StartByte2 ? State::InBody : State::Hunting;
        return false;
    case State::InBody:
        if (byte == BinaryPackets::EndByte)
        {
            m_State = State::Hunting;
            return HandOver();
        }
        // A start byte inside a body does not restart the scan either; a
        // damaged frame simply fails its CRC.
        m_Body[static_cast<std::size_t>(m_BodyLength++)] = byte;
        if (m_BodyLength >= BodyLimit)
            m_State = State::Hunting;
        return false;
    }
    return false;
}

void FrameScanner::Reset()
{
    m_State = State::Hunting;
    m_BodyLength = 0;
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
