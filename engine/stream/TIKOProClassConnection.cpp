// The engine thread: the one reader of the stream. It keeps the connection
// to the stream server open while the session allows it, logs in, restores
// the subscriptions, keeps the line alive and hands every incoming record to
// its handler. It posts no events: handlers write into the engine's tables.
#include <array>

#include "engine/TIKOProClass.h"
#include "engine/stream/StreamRecordHandlers.h"
#include "platform/TcpSocket.h"
#include "stream/BinaryPackets.h"
#include "stream/LoginRecord.h"
#include "stream/StreamReceiver.h"

namespace
{
constexpr int LoginType = 53;
constexpr int ReceiveBufferSize = 131072;
// The stream server expects the login a moment after the connect, not at once.
constexpr std::chrono::milliseconds LoginDelay(1000);
constexpr std::chrono::milliseconds AfterData(10);
constexpr std::chrono::milliseconds Idle(100);

/// The engine's view of the platform socket: the senders write through it,
/// the engine thread also reads through it.
class TcpStreamSocket final : public StreamSocket
{
public:
    explicit TcpStreamSocket(std::unique_ptr<TcpSocket> socket) : m_Socket(std::move(socket)) {}

    int Send(const std::uint8_t* data, int length) override { return m_Socket->Send(data, length); }
    int Receive(std::uint8_t* buffer, int capacity) { return m_Socket->Receive(buffer, capacity); }

private:
    std::unique_ptr<TcpSocket> m_Socket;
};
} // namespace

struct TIKOProClass::StreamThreadState
{
    explicit StreamThreadState(TIKOProClass& engine)
        : Receiver([&engine](std::uint8_t type, std::span<const std::uint8_t> record)
                   { engine.DispatchRecord(type, record); })
    {
    }

    StreamReceiver Receiver;
    std::array<std::uint8_t, ReceiveBufferSize> Buffer{};
    /// The socket in m_Stream.m_Socket while it is open, else null. Only
    /// this thread replaces m_Socket, so the pointer stays valid meanwhile.
    TcpStreamSocket* Reader = nullptr;
    int Passes = 0;
};

wxThread::ExitCode TIKOProClass::Entry()
{
    wxThread::SetNameForCurrent("TIKOProClass");
    const std::string localIp = LocalIPv4Address();
    {
        std::lock_guard<std::mutex> lock(m_StreamShared.m_Lock);
        m_StreamShared.m_LocalIp = localIp;
    }

    const auto state = std::make_unique<StreamThreadState>(*this);
    CloseStream(*state);
    while (!IsStopRequested())
    {
        if (m_Stream.m_Connected.load() == 0 && SessionAllowsStream())
            ConnectStream(*state);
        // A connection left open while the session is outside 1 and 5 is
        // kept but not read: a re-login that returns to 1 reads it again.
        if (m_Stream.m_Connected.load() == 1 && SessionAllowsStream())
            ReadStream(*state);
        else
            WaitForStopRequest(Idle);
    }
    CloseStream(*state);
    return nullptr;
}

bool TIKOProClass::SessionAllowsStream() const
{
    const int state = m_Session.m_SessionState.load();
    return state == 1 || state == 5;
}

void TIKOProClass::ConnectStream(StreamThreadState& state)
{
    auto socket = TcpSocket::Connect(m_Stream.m_StreamServer, m_Stream.m_StreamPort,
                                     m_Stream.m_Timing.ConnectTimeout, [this] { return IsStopRequested(); });
    if (!socket)
        return;
    {
        auto stream = std::make_unique<TcpStreamSocket>(std::move(socket));
        state.Reader = stream.get();
        std::lock_guard<std::mutex> lock(m_Stream.m_SendLock);
        m_Stream.m_Socket = std::move(stream);
    }
    // A frame half read on the last connection must not swallow the first
    // one of this connection.
    state.Receiver.Reset();
    m_Stream.m_LastReceiveTime = wxDateTime::UNow();

    if (WaitForStopRequest(LoginDelay) || !SessionAllowsStream())
    {
        // The session ended meanwhile: the next connect opens a new socket.
        CloseStream(state);
        return;
    }

    const LoginRecord login{GetUserId(), GetSessionId()};
    const auto bytes = login.ToBytes();
    const std::vector<std::uint8_t> frame =
        BinaryPackets::DeflatedFrame(LoginType, bytes.data(), LoginRecord::Size);
    {
        std::lock_guard<std::mutex> lock(m_Stream.m_SendLock);
        if (!frame.empty() && m_Stream.m_Socket->Send(frame.data(), static_cast<int>(frame.size())) >= 0)
            m_Stream.m_Connected.store(1);
    }
    if (m_Stream.m_Connected.load() == 0)
    {
        CloseStream(state);
        return;
    }

    ResubscribeAll();
    RequestRemarks();
    RequestNotations();
    RequestStockList();
    m_Stream.m_LastKeepAliveTime = wxDateTime::UNow();
    state.Passes = 0;
}

void TIKOProClass::ReadStream(StreamThreadState& state)
{
    const int received = state.Reader->Receive(state.Buffer.data(), ReceiveBufferSize);
    if (received > 0)
    {
        m_Stream.m_LastReceiveTime = wxDateTime::UNow();
        state.Receiver.Receive(state.Buffer.data(), static_cast<std::size_t>(received),
                               [this] { return IsStopRequested(); });
        WaitForStopRequest(AfterData);
    }
    else if (received == 0)
        WaitForStopRequest(Idle);
    else
        CloseStream(state);

    // Counted in passes rather than timed on its own, so a busy line checks
    // as often as an idle one: at most about 101 passes late.
    if (++state.Passes > m_Stream.m_Timing.KeepAliveCheckPasses)
    {
        state.Passes = 0;
        const wxDateTime now = wxDateTime::UNow();
        if ((now - m_Stream.m_LastKeepAliveTime).GetMilliseconds() >
            m_Stream.m_Timing.KeepAliveInterval.count())
        {
            m_Stream.m_LastKeepAliveTime = now;
            SendKeepAlive();
        }
    }
}

void TIKOProClass::CloseStream(StreamThreadState& state)
{
    std::lock_guard<std::mutex> lock(m_Stream.m_SendLock);
    m_Stream.m_Socket.reset();
    m_Stream.m_Connected.store(0);
    state.Reader = nullptr;
}

void TIKOProClass::DispatchRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    if (const RecordHandler handler = FindRecordHandler(type))
        (this->*handler)(type, record);
}
