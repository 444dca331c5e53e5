#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/stream/StreamClock.h"
#include "engine/stream/StreamConnection.h"
#include "stream/StreamReceiver.h"

class Session;
class StopSignal;
class Subscriptions;
class TcpStreamSocket;

/// The body of the engine thread: the one reader of the stream. While the
/// session allows it, it keeps the connection to the stream server open,
/// logs in, restores the subscriptions, asks for the lists, keeps the line
/// alive and hands every incoming record to the sink. It posts no events:
/// the sink writes into the engine's tables.
///
/// Lives on the engine thread for one run (about 160 KiB: keep it on the heap).
class StreamThread
{
public:
    StreamThread(StreamConnection& stream, Subscriptions& subscriptions, const Session& session,
                 const StopSignal& stop, StreamReceiver::Sink sink);
    ~StreamThread();
    StreamThread(const StreamThread&) = delete;
    StreamThread& operator=(const StreamThread&) = delete;

    /// Runs until the stop is requested, then closes the connection.
    void Run();

private:
    /// Opens the connection and logs in when the session allows it; then
    /// resubscribes and asks for the lists.
    void Connect();
    /// One read pass over the open connection: reads until the socket is
    /// drained (or a bounded amount, so that a line that never falls silent
    /// still lets the keep-alive be checked), checks the keep-alive, then
    /// waits on the socket for more.
    void Read();
    /// Sends a keep-alive when its interval has passed, checked as Timing says.
    void CheckKeepAlive(const StreamConnection::Timing& timing);
    /// Closes the connection under the send lock; it is no longer connected.
    void Close();
    /// True while the session state lets the thread connect and read (1 or 5).
    bool SessionAllowsStream() const;

    static constexpr int ReceiveBufferSize = 131072;
    /// The most buffers one pass reads: about 1 MiB, a few tens of
    /// milliseconds of work at full speed.
    static constexpr int MaxReadsPerPass = 8;

    StreamConnection& m_Stream;
    Subscriptions& m_Subscriptions;
    const Session& m_Session;
    const StopSignal& m_Stop;
    StreamReceiver m_Receiver;
    std::array<std::uint8_t, ReceiveBufferSize> m_Buffer{};
    /// The socket attached to the stream connection while it is open, else
    /// null. Only this thread replaces it, so the pointer stays valid meanwhile.
    TcpStreamSocket* m_Reader = nullptr;
    int m_Passes = 0;
    StreamClock::TimePoint m_LastKeepAliveCheck{};
};
