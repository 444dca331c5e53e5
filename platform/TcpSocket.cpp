#include "platform/TcpSocket.h"

#include "platform/WakeEvent.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// How often a pending connect looks at the cancel request: short enough that
// a stop never waits noticeably on a server that does not answer.
constexpr std::chrono::milliseconds CancelCheck(50);

struct AddressList
{
    addrinfo* Head = nullptr;
    ~AddressList()
    {
        if (Head)
            ::freeaddrinfo(Head);
    }
};

void SetStreamOptions(int descriptor)
{
    // Options the system refuses are not worth failing the connection over:
    // each only tunes a connection that works without it.
    const int receiveBuffer = TcpSocket::ReceiveBufferSize;
    const int on = 1;
    const linger noLinger{0, 0};
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
}

/// Waits for a non-blocking connect to finish; true when it succeeded.
bool FinishConnect(int descriptor, std::chrono::milliseconds timeout, const std::function<bool()>& cancelled)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        if (cancelled && cancelled())
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{descriptor, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min(left, CancelCheck).count()));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0)
        {
            int error = 0;
            socklen_t size = sizeof error;
            return ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
}

bool WaitWritable(int descriptor, std::chrono::steady_clock::time_point deadline)
{
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry{descriptor, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}
} // namespace

std::unique_ptr<TcpSocket> TcpSocket::Connect(const std::string& host, const std::string& service,
                                              std::chrono::milliseconds timeout,
                                              const std::function<bool()>& cancelled)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    AddressList addresses;
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses.Head) != 0)
        return nullptr;

    // Every address in turn: "localhost" resolves to ::1 first, and a server
    // listening on 127.0.0.1 alone must still be reached.
    for (const addrinfo* address = addresses.Head; address; address = address->ai_next)
    {
        const int descriptor = ::socket(
            address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (descriptor < 0)
            continue;
        // A blocking connect could keep the caller for the system's whole
        // SYN time-out (minutes) on a host that does not answer.
        const bool connected = ::connect(descriptor, address->ai_addr, address->ai_addrlen) == 0 ||
                               (errno == EINPROGRESS && FinishConnect(descriptor, timeout, cancelled));
        if (connected)
        {
            SetStreamOptions(descriptor);
            return std::unique_ptr<TcpSocket>(new TcpSocket(descriptor));
        }
        ::close(descriptor);
        if (cancelled && cancelled())
            return nullptr;
    }
    return nullptr;
}

TcpSocket::~TcpSocket()
{
    ::close(m_Descriptor);
}

int TcpSocket::Send(const std::uint8_t* data, int length)
{
    const auto deadline = std::chrono::steady_clock::now() + SendTimeout;
    int sent = 0;
    while (sent < length)
    {
        // MSG_NOSIGNAL: a peer that has gone away gives EPIPE here instead
        // of a signal that would end the whole program.
        const ssize_t n =
            ::send(m_Descriptor, data + sent, static_cast<std::size_t>(length - sent), MSG_NOSIGNAL);
        if (n > 0)
        {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitWritable(m_Descriptor, deadline))
            continue;
        // Part of a frame may be on the wire already; the rest of the stream
        // would be read out of step. Ending the connection makes the reader
        // reconnect and resubscribe instead.
        ::shutdown(m_Descriptor, SHUT_RDWR);
        return -1;
    }
    return length;
}

int TcpSocket::Receive(std::uint8_t* buffer, int capacity)
{
    for (;;)
    {
        const ssize_t n = ::recv(m_Descriptor, buffer, static_cast<std::size_t>(capacity), 0);
        if (n > 0)
            return static_cast<int>(n);
        if (n == 0)
            return -1;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

TcpSocket::Wait TcpSocket::WaitReadable(std::chrono::milliseconds timeout, const WakeEvent& wake) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        // Checked before the socket: a stop must win over a line that never falls silent.
        pollfd entries[2] = {{wake.Descriptor(), POLLIN, 0}, {m_Descriptor, POLLIN, 0}};
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = ::poll(entries, 2, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            // Receive then reports the failure, if it is the socket's.
            return Wait::Readable;
        if (entries[0].revents & POLLIN)
            return Wait::Woken;
        // An error or a hang-up is for Receive to report.
        if (entries[1].revents != 0)
            return Wait::Readable;
        if (ready == 0 || left.count() <= 0)
            return Wait::TimedOut;
    }
}

std::string LocalIPv4Address()
{
    char name[1024] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "127.0.0.1";
    addrinfo hints{};
    hints.ai_family = AF_INET;
    AddressList addresses;
    if (::getaddrinfo(name, nullptr, &hints, &addresses.Head) != 0 || !addresses.Head)
        return "127.0.0.1";
    const auto* address = reinterpret_cast<const sockaddr_in*>(addresses.Head->ai_addr);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&address->sin_addr.s_addr);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}
