/*
 * Guards the connection with two locks: one for the endpoint, timing and local address, the other
 * for the socket and its logged-in flag. Changing a setting therefore does not wait for a socket
 * write in progress. Getters return copies, so a caller works on a consistent snapshot after the
 * lock is released. Frames passed to Send are dropped until Attach or SendLogin has set the flag,
 * and again after Close.
 */
#include "engine/stream/StreamConnection.h"

namespace
{
class SteadyStreamClock final : public StreamClock
{
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};
} // namespace

const StreamClock& StreamClock::Steady()
{
    // Built on first use, so a StreamConnection member initialiser can call this however early it
    // runs.
    static const SteadyStreamClock clock;
    return clock;
}

void StreamConnection::SetServer(const std::string& host, const std::string& port)
{
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    m_Server = {host, port};
}

StreamConnection::Endpoint StreamConnection::GetServer() const
{
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    return m_Server;
}

void StreamConnection::SetTiming(const Timing& timing)
{
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    m_Timing = timing;
}

StreamConnection::Timing StreamConnection::GetTiming() const
{
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    return m_Timing;
}

std::string StreamConnection::GetLocalIp() const
{
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    return m_LocalIp;
}

void StreamConnection::SetLocalIp(const std::string& ip)
{
    std::lock_guard<std::mutex> lock(m_SettingsLock);
    m_LocalIp = ip;
}

void StreamConnection::Attach(std::unique_ptr<StreamSocket> socket, bool loggedIn)
{
    std::lock_guard<std::mutex> lock(m_SendLock);
    m_Socket = std::move(socket);
    // A null socket leaves the flag at 0 even when loggedIn is true.
    m_Connected.store(loggedIn && m_Socket ? 1 : 0);
}

bool StreamConnection::SendLogin(const std::uint8_t* frame, int length)
{
    std::lock_guard<std::mutex> lock(m_SendLock);
    if (!m_Socket || m_Socket->Send(frame, length) < 0)
        return false;
    // Set before the lock is released and after the login is written, so no frame from Send can
    // precede the login. A failed write leaves the socket attached for the caller to close.
    m_Connected.store(1);
    return true;
}

void StreamConnection::Close()
{
    std::lock_guard<std::mutex> lock(m_SendLock);
    m_Socket.reset();
    m_Connected.store(0);
}

bool StreamConnection::HasSocket() const
{
    std::lock_guard<std::mutex> lock(m_SendLock);
    return m_Socket != nullptr;
}

void StreamConnection::Send(const std::uint8_t* frame, int length)
{
    // The connected test and the write are one step: the engine thread takes
    // this lock to close the socket, so no frame reaches a closed socket and
    // no two frames interleave on the wire. A failed write is not retried.
    std::lock_guard<std::mutex> lock(m_SendLock);
    if (m_Connected.load() == 1 && m_Socket)
        m_Socket->Send(frame, length);
}
