#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class WakeEvent;

/// A connected TCP socket of our own over POSIX: non-blocking, with the
/// stream client's options (receive buffer 16 MiB, no Nagle delay, address
/// reuse, no linger on close). Closed when destroyed.
///
/// One thread may receive while another sends (under its own lock): the two
/// share nothing but the descriptor.
class TcpSocket
{
public:
    /// The receive buffer asked of the system (it may grant less).
    static constexpr int ReceiveBufferSize = 16 * 1024 * 1024;
    /// How long Send waits for room in the system's buffer before it gives
    /// the connection up.
    static constexpr std::chrono::milliseconds SendTimeout{2000};

    /// Resolves `host` and `service` (any address family, TCP) and connects to
    /// the first address that answers, each within `timeout`. `cancelled` is
    /// asked every few tens of milliseconds while a connect is pending; when
    /// it says true the attempt ends at once. Null on any failure. Name
    /// resolution itself cannot be cancelled.
    static std::unique_ptr<TcpSocket> Connect(const std::string& host, const std::string& service,
                                              std::chrono::milliseconds timeout,
                                              const std::function<bool()>& cancelled);

    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    /// Writes all `length` bytes, waiting up to SendTimeout for room; returns
    /// `length`, or -1 when the connection failed or stayed full. After a
    /// failure the connection is shut down, so that the reader sees it end
    /// rather than a frame cut in half. Never raises SIGPIPE.
    int Send(const std::uint8_t* data, int length);

    /// Takes what has arrived, up to `capacity` bytes, without waiting: the
    /// count (> 0), 0 when nothing is waiting, or -1 when the connection is
    /// over (closed by the peer or failed).
    int Receive(std::uint8_t* buffer, int capacity);

    /// How a wait for incoming data ended.
    enum class Wait
    {
        Readable, ///< data (or the connection's end) is waiting for Receive
        Woken,    ///< the wake event was set
        TimedOut,
    };
    /// Waits up to `timeout` until something can be received or `wake` is
    /// set, whichever comes first. The reading thread only.
    Wait WaitReadable(std::chrono::milliseconds timeout, const WakeEvent& wake) const;

private:
    explicit TcpSocket(int descriptor) : m_Descriptor(descriptor) {}

    int m_Descriptor;
};

/// The machine's own IPv4 address as dotted text: the first IPv4 address its
/// host name resolves to, or "127.0.0.1" when the name is empty or does not
/// resolve to one.
std::string LocalIPv4Address();
