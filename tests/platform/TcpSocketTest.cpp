/*
 * Checks TcpSocket over real loopback connections. Listener plays the server and hands out the
 * other end as a plain descriptor, so a test decides when data arrives and when the peer closes.
 * Receive never waits: it gives a byte count, 0 when nothing is there yet, or -1 once the
 * connection has ended, and the tests therefore poll it against a deadline.
 */
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/TcpSocket.h"

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A listening socket on 127.0.0.1 that accepts only when asked.
class Listener
{
public:
    explicit Listener(int backlog)
    {
        m_Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so bind lets the system pick a free one, which getsockname then reads
        // back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(m_Fd, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(m_Fd, backlog), 0);
        ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_Port = std::to_string(ntohs(address.sin_port));
    }
    ~Listener() { ::close(m_Fd); }

    const std::string& Port() const { return m_Port; }
    /// The next queued connection (blocking).
    int Accept() const { return ::accept(m_Fd, nullptr, nullptr); }

private:
    int m_Fd = -1;
    std::string m_Port;
};

// The empty last argument means that nothing cancels the connect.
std::unique_ptr<TcpSocket> ConnectNow(const std::string& port)
{
    return TcpSocket::Connect("127.0.0.1", port, 2s, {});
}
} // namespace

TEST(TcpSocket, SendsAndReceivesWithoutWaiting)
{
    Listener listener(4);
    const auto socket = ConnectNow(listener.Port());
    ASSERT_NE(socket, nullptr);
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);

    std::uint8_t buffer[64];
    EXPECT_EQ(socket->Receive(buffer, sizeof buffer), 0) << "nothing waiting: no wait, no failure";

    const std::uint8_t hello[] = {0xCD, 0xDE, 1, 2, 3};
    EXPECT_EQ(socket->Send(hello, sizeof hello), 5);
    std::uint8_t got[5] = {};
    // MSG_WAITALL blocks until all five bytes are there, as TCP may deliver them in pieces.
    EXPECT_EQ(::recv(peer, got, sizeof got, MSG_WAITALL), 5);
    EXPECT_EQ(std::memcmp(got, hello, 5), 0);

    EXPECT_EQ(::send(peer, hello, 3, 0), 3);
    int received = 0;
    for (const auto until = Clock::now() + 2s; received == 0 && Clock::now() < until;)
        received = socket->Receive(buffer, sizeof buffer);
    EXPECT_EQ(received, 3);

    ::close(peer);
    // Starts with the 3 from above and passes over any 0 until the close arrives as -1.
    for (const auto until = Clock::now() + 2s; received >= 0 && Clock::now() < until;)
        received = socket->Receive(buffer, sizeof buffer);
    EXPECT_EQ(received, -1) << "the peer's close ends the connection";
}

TEST(TcpSocket, ConnectFailsCleanly)
{
    int freePort = 0;
    {
        // Lives just long enough to learn a free port; once it is closed, a connect there is
        // refused.
        Listener closed(1);
        freePort = std::stoi(closed.Port());
    }
    EXPECT_EQ(ConnectNow(std::to_string(freePort)), nullptr) << "refused";
    EXPECT_EQ(TcpSocket::Connect("127.0.0.1", "no-such-service", 1s, {}), nullptr) << "unknown service";
}

TEST(TcpSocket, PendingConnectEndsAtItsTimeOutOrWhenCancelled)
{
    // With a backlog of 0 the system queues one connection; later ones get no
    // answer to their SYN, like a server that hangs.
    Listener full(0);
    // Takes the only place in the queue and is never accepted. It must stay open to the end of the
    // test, or the connects below could get through.
    const auto filler = ConnectNow(full.Port());
    ASSERT_NE(filler, nullptr);

    auto start = Clock::now();
    EXPECT_EQ(TcpSocket::Connect("127.0.0.1", full.Port(), 300ms, {}), nullptr);
    auto took = Clock::now() - start;
    // Ten milliseconds less than the time-out leave room for timer rounding.
    EXPECT_GE(took, 290ms);
    EXPECT_LT(took, 2s);

    std::atomic<bool> cancel{false};
    std::thread canceller(
        [&]
        {
            std::this_thread::sleep_for(100ms);
            cancel = true;
        });
    start = Clock::now();
    // The time-out of 60 s is far off, so a return within one second can only come from the
    // cancel, set after 100 ms.
    EXPECT_EQ(TcpSocket::Connect("127.0.0.1", full.Port(), 60s, [&] { return cancel.load(); }), nullptr);
    took = Clock::now() - start;
    canceller.join();
    EXPECT_LT(took, 1s) << "a cancel ends the wait at once";
}

TEST(TcpSocket, SendToAVanishedPeerFailsWithoutSignal)
{
    // The default action of SIGPIPE ends the process: this test dies if a send raises it.
    struct sigaction current
    {
    };
    ::sigaction(SIGPIPE, nullptr, &current);
    // If something had SIGPIPE ignored already, the sends below would prove nothing.
    ASSERT_EQ(current.sa_handler, SIG_DFL);

    Listener listener(4);
    const auto socket = ConnectNow(listener.Port());
    ASSERT_NE(socket, nullptr);
    ::close(listener.Accept());

    const std::uint8_t frame[256] = {};
    int result = 0;
    // The first send after the peer's close can still succeed, because the system just takes the
    // data. The peer's reset makes a later one fail, so the loop gives it up to 100 tries, 5 ms
    // apart.
    for (int i = 0; i < 100 && result >= 0; ++i)
    {
        result = socket->Send(frame, sizeof frame);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(result, -1);
    std::uint8_t buffer[16];
    EXPECT_EQ(socket->Receive(buffer, sizeof buffer), -1)
        << "a failed send ends the connection for the reader";
}

TEST(TcpSocket, LocalAddressIsDottedIPv4)
{
    const std::string address = LocalIPv4Address();
    in_addr parsed{};
    EXPECT_EQ(::inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
}
