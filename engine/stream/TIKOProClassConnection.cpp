// The engine thread: the one reader of the stream. It keeps the connection
// to the stream server open while the session allows it, logs in, restores
// the subscriptions, keeps the line alive and hands every incoming record to
// its handler. It posts no events: handlers write into the engine's tables.
#include <array>

#include <wx/string.h>

#include "engine/TIKOProClass.h"
#include "engine/session/Session.h"
#include "engine/stream/StreamConnection.h"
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
    /// The socket attached to the stream connection while it is open, else
    /// null. Only this thread replaces it, so the pointer stays valid meanwhile.
    TcpStreamSocket* Reader = nullptr;
    int Passes = 0;
};

wxThread::ExitCode TIKOProClass::Entry()
{
    wxThread::SetNameForCurrent("TIKOProClass");
    m_Stream->SetLocalIp(LocalIPv4Address());

    const auto state = std::make_unique<StreamThreadState>(*this);
    CloseStream(*state);
    while (!IsStopRequested())
    {
        if (!m_Stream->IsConnected() && SessionAllowsStream())
            ConnectStream(*state);
        // A connection left open while the session is outside 1 and 5 is
        // kept but not read: a re-login that returns to 1 reads it again.
        if (m_Stream->IsConnected() && SessionAllowsStream())
            ReadStream(*state);
        else
            WaitForStopRequest(Idle);
    }
    CloseStream(*state);
    return nullptr;
}

bool TIKOProClass::SessionAllowsStream() const
{
    return AllowsStream(m_Session->GetState());
}

void TIKOProClass::ConnectStream(StreamThreadState& state)
{
    // Read at every attempt: the server may be changed while the thread runs.
    const StreamConnection::Endpoint server = m_Stream->GetServer();
    auto socket = TcpSocket::Connect(server.m_Host, server.m_Port, m_Stream->GetTiming().ConnectTimeout,
                                     [this] { return IsStopRequested(); });
    if (!socket)
        return;
    auto stream = std::make_unique<TcpStreamSocket>(std::move(socket));
    state.Reader = stream.get();
    m_Stream->Attach(std::move(stream));
    // A frame half read on the last connection must not swallow the first
    // one of this connection.
    state.Receiver.Reset();
    m_Stream->MarkReceived(std::chrono::steady_clock::now());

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
    if (frame.empty() || !m_Stream->SendLogin(frame.data(), static_cast<int>(frame.size())))
    {
        CloseStream(state);
        return;
    }

    ResubscribeAll();
    RequestRemarks();
    RequestNotations();
    RequestStockList();
    m_Stream->MarkKeepAlive(std::chrono::steady_clock::now());
    state.Passes = 0;
}

void TIKOProClass::ReadStream(StreamThreadState& state)
{
    const int received = state.Reader->Receive(state.Buffer.data(), ReceiveBufferSize);
    if (received > 0)
    {
        m_Stream->MarkReceived(std::chrono::steady_clock::now());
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
    const StreamConnection::Timing timing = m_Stream->GetTiming();
    if (++state.Passes > timing.KeepAliveCheckPasses)
    {
        state.Passes = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_Stream->GetLastKeepAlive() > timing.KeepAliveInterval)
        {
            m_Stream->MarkKeepAlive(now);
            SendKeepAlive();
        }
    }
}

void TIKOProClass::CloseStream(StreamThreadState& state)
{
    m_Stream->Close();
    state.Reader = nullptr;
}

void TIKOProClass::DispatchRecord(std::uint8_t type, std::span<const std::uint8_t> record)
{
    if (const RecordHandler handler = FindRecordHandler(type))
        (this->*handler)(type, record);
}
