#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sim/SimActivityLog.h"
#include "sim/SimStreamFrame.h"
#include "stream/SubscriptionRecord.h"

class FrameScanner;
struct StreamFrame;

/// The simulated broker's stream server: plain TCP on 127.0.0.1 speaking the
/// framed protocol through the terminal's own codec.
///
/// It logs every frame it receives, takes the login (which gets no reply),
/// answers a keep-alive with one, and answers subscriptions and list requests
/// with the records its answers give. Tests push records to every connection,
/// damage the next record they push (split over several writes, a wrong CRC,
/// one byte too many) and drop every connection.
///
/// One thread serves every connection; every public call is thread-safe.
class SimStreamServer
{
public:
    using Received = SimStreamFrame;

    /// One record to send.
    struct Record
    {
        std::uint8_t Type = 0;
        std::vector<std::uint8_t> Bytes;
        bool Deflate = false; ///< compressed before framing, as the deflated twins are
    };

    static constexpr int SplitPieces = 3;
    static constexpr std::chrono::milliseconds SplitPause{150};

    /// The records that answer a subscribe or list request of one type. A
    /// short request (the ETF topics) comes as a record with its action and
    /// its code in StockCode.
    using Answer = std::function<std::vector<Record>(std::uint8_t type, const SubscriptionRecord& request)>;

    SimStreamServer();
    ~SimStreamServer();
    SimStreamServer(const SimStreamServer&) = delete;
    SimStreamServer& operator=(const SimStreamServer&) = delete;

    /// Answers requests of `type` with `answer` from now on; an empty one
    /// stops answering them (an answer's owner going before the server).
    void SetAnswer(std::uint8_t type, Answer answer);
    /// Also names every received frame in `log` (null: no trace). Before Start().
    void SetActivityLog(SimActivityLog* log) { m_ActivityLog = log; }

    /// Listens on 127.0.0.1:`port` (0: any free port) and serves until Stop();
    /// returns the bound port. Throws std::runtime_error.
    int Start(int port);
    /// Closes every connection and joins the server's thread.
    void Stop();

    /// Sends the record to every open connection, with the damage asked for
    /// by DamageNext.
    void Push(Record record);
    /// Sends the records to every open connection, in order and undamaged:
    /// what the market publishes by itself.
    void Publish(const std::vector<Record>& records);
    /// Damages the next record Push sends (SimStreamFault values or-ed
    /// together); answers and published records are never damaged.
    void DamageNext(unsigned faults);
    /// Closes every open connection now; the clients see the stream end.
    void DropConnections();

    /// Every frame received since the start or the last Reset(), in order.
    std::vector<Received> ReceivedFrames() const;
    /// Connections accepted since the start or the last Reset().
    int AcceptedConnections() const;
    /// Connections over (the client closed, or DropConnections) since the
    /// start or the last Reset(): every frame of those is in the log.
    int EndedConnections() const;
    /// Records Publish queued since the start, one per connection it went to:
    /// the rate a measurement of the terminal under a live market reads.
    std::uint64_t PublishedRecords() const;
    /// Forgets the log, the accept count and pending damage.
    void Reset();

private:
    struct Connection;
    struct Piece
    {
        std::vector<std::uint8_t> Bytes;
        std::chrono::steady_clock::time_point Due;
    };

    void Serve();
    void Accept();
    /// Reads what arrived; false when the connection is over.
    bool Read(Connection& connection);
    /// Writes the pieces that are due; false when the connection is over.
    bool Write(Connection& connection);
    void OnFrame(Connection& connection, const StreamFrame& frame);
    void Queue(Connection& connection, const Record& record, unsigned faults = 0);
    /// The earliest due piece that is not yet written, if any.
    std::chrono::steady_clock::time_point NextDue() const;
    void Wake() const;

    mutable std::mutex m_Mutex;
    int m_Listener = -1;
    int m_WakeFd = -1;
    bool m_Stopping = false;
    int m_Accepted = 0;
    int m_Ended = 0;
    std::uint64_t m_Published = 0;
    unsigned m_NextFaults = 0;
    std::map<std::uint8_t, Answer> m_Answers;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    std::vector<Received> m_Log;
    SimActivityLog* m_ActivityLog = nullptr;
    std::thread m_Thread;
};
