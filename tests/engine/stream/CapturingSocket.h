#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/stream/StreamSocket.h"
#include "stream/BinaryPackets.h"
#include "stream/FrameScanner.h"
#include "stream/ShortRecord.h"
#include "stream/StreamRecordType.h"
#include "stream/StreamTopic.h"
#include "stream/SubscriptionRecord.h"

/// One frame the engine wrote, decoded the way the server reads it.
struct SentFrame
{
    std::uint8_t Type = 0;
    std::vector<std::uint8_t> Wire;
    std::chrono::steady_clock::time_point Time;
    int Frames = 0; ///< complete frames found in the one write (always 1 when sound)
    bool CrcOk = false;
    bool Short = false; ///< a 56-byte record, framed as it is
    int RecordSize = 0; ///< bytes of the record after inflating (or the short record's size)
    SubscriptionRecord Record;
    ShortRecord ShortRec;
};

/// What a capturing socket saw; shared with the test, which outlives the engine's socket.
struct Capture
{
    std::mutex Lock;
    std::vector<SentFrame> Frames;

    std::vector<SentFrame> Take()
    {
        std::lock_guard<std::mutex> lock(Lock);
        return std::exchange(Frames, {});
    }
};

/// The stream socket of the tests: records every write instead of sending it.
class CapturingSocket : public StreamSocket
{
public:
    explicit CapturingSocket(std::shared_ptr<Capture> capture) : m_Capture(std::move(capture)) {}

    int Send(const std::uint8_t* data, int length) override
    {
        SentFrame sent;
        sent.Wire.assign(data, data + length);
        sent.Time = std::chrono::steady_clock::now();
        auto scanner = std::make_unique<FrameScanner>();
        scanner->Feed(data, static_cast<std::size_t>(length),
                      [&](const StreamFrame& f)
                      {
                          ++sent.Frames;
                          sent.Type = f.Type;
                          sent.CrcOk = BinaryPackets::Crc32(f.Payload, f.Length) == f.Crc;
                          // News, keep-alive and ETF records travel plain; every other record is deflated.
                          if (IsShortRequestType(f.Type))
                          {
                              sent.Short = true;
                              sent.RecordSize = f.Length;
                              sent.ShortRec = ShortRecord::FromBytes(f.Payload);
                              return;
                          }
                          std::uint8_t record[1024];
                          sent.RecordSize =
                              BinaryPackets::Inflate(record, sizeof record, f.Payload, f.Length);
                          if (sent.RecordSize == SubscriptionRecord::Size)
                              sent.Record = SubscriptionRecord::FromBytes(record);
                      });
        std::lock_guard<std::mutex> lock(m_Capture->Lock);
        m_Capture->Frames.push_back(std::move(sent));
        return length;
    }

private:
    std::shared_ptr<Capture> m_Capture;
};
