#include "stream/StreamReceiver.h"

#include "stream/BinaryPackets.h"
#include "stream/StreamRecordKind.h"

void StreamReceiver::Receive(const std::uint8_t* data, std::size_t length,
                             const std::function<bool()>& stopping)
{
    bool stop = false;
    m_Scanner.Feed(data, length,
                   [&](const StreamFrame& frame)
                   {
                       stop = stop || (stopping && stopping());
                       if (!stop)
                           Dispatch(frame);
                   });
}

void StreamReceiver::Dispatch(const StreamFrame& frame)
{
    const StreamRecordKind* kind = FindStreamRecordKind(frame.Type);
    if (!kind)
        return;

    if (kind->Size > 0)
    {
        // The CRC covers exactly the record's size: the server's CRC over a
        // payload of another length does not match (a shorter one would
        // otherwise be read past its end).
        if (frame.Length < kind->Size || BinaryPackets::Crc32(frame.Payload, kind->Size) != frame.Crc)
            return;
        m_Sink(frame.Type, {frame.Payload, static_cast<std::size_t>(kind->Size)});
        return;
    }

    if (BinaryPackets::Crc32(frame.Payload, frame.Length) != frame.Crc)
        return;
    if (!kind->Deflated)
    {
        m_Sink(frame.Type, {frame.Payload, static_cast<std::size_t>(frame.Length)});
        return;
    }
    // A stream that cannot be opened or that does not fit the record buffer
    // gives no record at all; a damaged one gives what it inflated to, which
    // the handler drops when it is shorter than the layout.
    const int inflated = m_Inflater.Inflate(m_Record.data(), RecordBufferSize, frame.Payload, frame.Length);
    if (inflated > 0)
        m_Sink(frame.Type, {m_Record.data(), static_cast<std::size_t>(inflated)});
}
