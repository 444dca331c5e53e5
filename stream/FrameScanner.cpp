#include "stream/FrameScanner.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
            if (m_BodyLength == 0)
            {
                // A body that begins in this data is un-escaped while its end
                // is searched for, in one pass; only one cut off by the end of
                // the data is kept and searched again below.
                const UnescapedBody whole = UnescapeToEnd(body, span);
                if (whole.End >= 0)
                {
                    i += static_cast<std::size_t>(whole.End) + 1;
                    m_State = State::Hunting;
                    if (SetFrame(whole.Length))
                    {
                        m_FrameReady = true;
                        return i;
                    }
                    break;
                }
            }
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

FrameScanner::UnescapedBody FrameScanner::UnescapeToEnd(const std::uint8_t* in, std::size_t span)
{
    std::uint8_t* out = m_Unescaped.data();
    std::size_t i = 0;
    int n = 0;
    // Returns true when the byte at i (an end or an escape byte) ended the body.
    const auto special = [&]() -> bool
    {
        if (in[i] == BinaryPackets::EndByte)
            return true;
        // An escape byte: a pair stands for one byte; the escape byte alone
        // (before the end, an unknown second byte or the end of the data)
        // stands for itself, as BinaryPackets::Unescape reads it.
        std::uint8_t byte = BinaryPackets::EscapeByte;
        if (i + 1 < span && BinaryPackets::EscapedPair(in[i + 1], byte))
            ++i;
        out[n++] = byte;
        ++i;
        return false;
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time: stored whole, then the count moves only past
    // the plain ones. Un-escaping never lengthens, so out + n + 16 stays
    // within the buffer as long as in + i + 16 stays within the span.
    const __m128i end = _mm_set1_epi8(static_cast<char>(BinaryPackets::EndByte));
    const __m128i escape = _mm_set1_epi8(static_cast<char>(BinaryPackets::EscapeByte));
    while (i + 16 <= span)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), block);
        const auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, end), _mm_cmpeq_epi8(block, escape))));
        if (found == 0)
        {
            i += 16;
            n += 16;
            continue;
        }
        const int plain = __builtin_ctz(found);
        i += static_cast<std::size_t>(plain);
        n += plain;
        if (special())
            return {static_cast<int>(i), n};
    }
#endif
    while (i < span)
    {
        const std::uint8_t byte = in[i];
        if (byte != BinaryPackets::EndByte && byte != BinaryPackets::EscapeByte)
        {
            out[n++] = byte;
            ++i;
        }
        else if (special())
            return {static_cast<int>(i), n};
    }
    return {-1, n};
}

bool FrameScanner::HandOver(const std::uint8_t* body, int length)
{
    return SetFrame(BinaryPackets::Unescape(body, m_Unescaped.data(), length, BodyLimit));
}

bool FrameScanner::SetFrame(int n)
{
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
