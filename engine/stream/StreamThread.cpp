// The engine thread: the one reader of the stream. It keeps the connection
// to the stream server open while the session allows it, logs in, restores
// the subscriptions, keeps the line alive and hands every incoming record to
// its handler. It posts no events: handlers write into the engine's tables.
#include "engine/stream/StreamThread.h"

#include <chrono>

#include "engine/session/Session.h"
#include "engine/stream/StopSignal.h"
#include "engine/stream/StreamConnection.h"
#include "engine/subscriptions/StreamRequestSender.h"
#include "engine/subscriptions/Subscriptions.h"
#include "platform/TcpSocket.h"
#include "stream/BinaryPackets.h"
#include "stream/LoginRecord.h"

namespace
{
constexpr int LoginType = 53;
// The stream server expects the login a moment after the connect, not at once.
constexpr std::chrono::milliseconds LoginDelay(1000);
// How long the thread rests while it has no connection to read.
constexpr std::chrono::milliseconds Idle(100);
} // namespace

/// The engine's view of the platform socket: the senders write through it,
/// the engine thread also reads through it.
class TcpStreamSocket final : public StreamSocket
{
public:
    explicit TcpStreamSocket(std::unique_ptr<TcpSocket> socket) : m_Socket(std::move(socket)) {}

    int Send(const std::uint8_t* data, int length) override { return m_Socket->Send(data, length); }
    int Receive(std::uint8_t* buffer, int capacity) { return m_Socket->Receive(buffer, capacity); }
    void WaitReadable(std::chrono::milliseconds timeout, const StopSignal& stop) const
    {
        m_Socket->WaitReadable(timeout, stop.GetWakeEvent());
    }

private:
    std::unique_ptr<TcpSocket> m_Socket;
};

StreamThread::StreamThread(StreamConnection& stream, Subscriptions& subscriptions, const Session& session,
                           const StopSignal& stop, StreamReceiver::Sink sink)
    : m_Stream(stream), m_Subscriptions(subscriptions), m_Session(session), m_Stop(stop),
      m_Receiver(std::move(sink))
{
}

StreamThread::~StreamThread() = default;

void StreamThread::Run()
{
    m_Stream.SetLocalIp(LocalIPv4Address());
    Close();
    while (!m_Stop.IsRequested())
    {
        m_Stream.CountPass();
        if (!m_Stream.IsConnected() && SessionAllowsStream())
            Connect();
        // A connection left open while the session is outside 1 and 5 is
        // kept but not read: a re-login that returns to 1 reads it again.
        if (m_Stream.IsConnected() && SessionAllowsStream())
            Read();
        else
            m_Stop.WaitFor(Idle);
    }
    Close();
}

bool StreamThread::SessionAllowsStream() const
{
    return AllowsStream(m_Session.GetState());
}

void StreamThread::Connect()
{
    // Read at every attempt: the server may be changed while the thread runs.
    const StreamConnection::Endpoint server = m_Stream.GetServer();
    m_Stream.CountConnectAttempt();
    auto socket = TcpSocket::Connect(server.m_Host, server.m_Port, m_Stream.GetTiming().ConnectTimeout,
                                     [this] { return m_Stop.IsRequested(); });
    if (!socket)
        return;
    auto stream = std::make_unique<TcpStreamSocket>(std::move(socket));
    m_Reader = stream.get();
    m_Stream.Attach(std::move(stream));
    // A frame half read on the last connection must not swallow the first
    // one of this connection.
    m_Receiver.Reset();
    m_Stream.MarkReceived(m_Stream.Now());

    if (m_Stop.WaitFor(LoginDelay) || !SessionAllowsStream())
    {
        // The session ended meanwhile: the next connect opens a new socket.
        Close();
        return;
    }

    const LoginRecord login{m_Session.GetUserId(), m_Session.GetSessionId()};
    const auto bytes = login.ToBytes();
    const std::vector<std::uint8_t> frame =
        BinaryPackets::DeflatedFrame(LoginType, bytes.data(), LoginRecord::Size);
    if (frame.empty() || !m_Stream.SendLogin(frame.data(), static_cast<int>(frame.size())))
    {
        Close();
        return;
    }

    m_Subscriptions.ResubscribeAll(m_Stop);
    SendStreamLookup(m_Stream, StreamTopicId::Remarks);
    SendStreamLookup(m_Stream, StreamTopicId::Notations);
    SendStreamLookup(m_Stream, StreamTopicId::StockList);
    m_Stream.MarkKeepAlive(m_Stream.Now());
    m_Passes = 0;
    m_LastKeepAliveCheck = m_Stream.Now();
}

void StreamThread::Read()
{
    bool received = false;
    for (int reads = 0; reads < MaxReadsPerPass; ++reads)
    {
        const int count = m_Reader->Receive(m_Buffer.data(), ReceiveBufferSize);
        if (count < 0)
        {
            Close();
            return;
        }
        if (count == 0)
            break;
        received = true;
        m_Stream.MarkReceived(m_Stream.Now());
        m_Receiver.Receive(m_Buffer.data(), static_cast<std::size_t>(count),
                           [this] { return m_Stop.IsRequested(); });
        if (m_Stop.IsRequested())
            return;
        // Less than a buffer: the socket held no more, and asking again
        // would only cost a call that finds nothing.
        if (count < ReceiveBufferSize)
            break;
    }

    const StreamConnection::Timing timing = m_Stream.GetTiming();
    CheckKeepAlive(timing);
    // Data arriving ends the wait at once; the bounds only pace the passes
    // (and so the keep-alive check) while the line is quiet.
    m_Reader->WaitReadable(received ? timing.AfterDataWait : timing.IdleWait, m_Stop);
}

void StreamThread::CheckKeepAlive(const StreamConnection::Timing& timing)
{
    // Counted in passes, and timed as well: a pass may now last from a few
    // microseconds (data keeps arriving) to the idle wait.
    const auto now = m_Stream.Now();
    if (++m_Passes <= timing.KeepAliveCheckPasses && now - m_LastKeepAliveCheck < timing.KeepAliveCheckPeriod)
        return;
    m_Passes = 0;
    m_LastKeepAliveCheck = now;
    if (now - m_Stream.GetLastKeepAlive() > timing.KeepAliveInterval)
    {
        m_Stream.MarkKeepAlive(now);
        SendStreamLookup(m_Stream, StreamTopicId::KeepAlive);
    }
}

void StreamThread::Close()
{
    m_Stream.Close();
    m_Reader = nullptr;
}
