/*
 * A loopback TCP server for tests that runs on one thread. Serve() polls the listener, an eventfd
 * and every connection; received bytes go through Read() and a frame scanner to OnFrame(), which
 * logs each frame and queues its reply. Public calls queue frames or change state under m_Mutex,
 * then wake the poll where the serving thread has something to do. Queue() builds the framed bytes
 * and cuts them into timed pieces, which Write() sends once they fall due. m_Mutex is released
 * only while the thread polls, so answers run with it held.
 */
#include "sim/SimStreamServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sim/LoopbackListener.h"
#include "stream/BinaryPackets.h"
#include "stream/FrameScanner.h"
#include "stream/ShortRecord.h"
#include "stream/StreamRecordType.h"
#include "stream/StreamTopic.h"

namespace
{
using Clock = std::chrono::steady_clock;

// Treated apart from the other types: it is logged without its content and gets no reply, even if
// an answer is registered for it.
constexpr std::uint8_t LoginType = 53;

/// One line of the activity log: the frame's kind and, for a subscription,
/// what it asks for. The login's content (user and session id) stays out.
std::string DescribeFrame(const SimStreamFrame& frame)
{
    std::string line = "stream #" + std::to_string(frame.Connection) + " ";
    if (!frame.CrcOk)
        return line + "type " + std::to_string(frame.Type) + " with a bad CRC";
    if (frame.Type == LoginType)
        return line + "login";
    if (frame.Type == StreamRecordType::KeepAlive)
        return line + "keep-alive";
    line += "type " + std::to_string(frame.Type);
    // The size is checked first because FromBytes gets a bare pointer. A record of another size is
    // named by its type alone; type 40 with action 1 and stock code ABC on connection 2 gives
    // "stream #2 type 40 subscribe ABC".
    if (frame.Record.size() == SubscriptionRecord::Size)
    {
        const SubscriptionRecord request = SubscriptionRecord::FromBytes(frame.Record.data());
        line += request.Action == 1 ? " subscribe" : " unsubscribe or list";
        if (!request.StockCode.empty())
            line += " " + request.StockCode;
        if (!request.BrokerCode.empty())
            line += " " + request.BrokerCode;
    }
    return line;
}
// Upper bound in bytes for one inflated client record; OnFrame sizes its buffer with it before
// inflating.
constexpr int InflateCapacity = 1024;

// The client's records travel deflated, but for the short ones.
bool IsPlainFromClient(std::uint8_t type)
{
    return IsShortRequestType(type);
}
} // namespace

// One accepted client. It owns its socket, so erasing it from m_Connections is what closes the
// descriptor.
struct SimStreamServer::Connection
{
    int Fd = -1;
    int Id = 0;
    Clock::time_point AcceptedAt;
    // One scanner per connection, since a read can end in the middle of a frame and the rest must
    // be joined to bytes of the same client.
    std::unique_ptr<FrameScanner> Scanner = std::make_unique<FrameScanner>();
    // Due times never decrease from front to back, so the front piece is the next one to send;
    // Write() and NextDue() look no further.
    std::deque<Piece> Pending;

    ~Connection()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
};

SimStreamServer::SimStreamServer() = default;

SimStreamServer::~SimStreamServer()
{
    // A std::thread destroyed while still joinable ends the process, so the server must be stopped
    // before its members go.
    Stop();
}

void SimStreamServer::SetAnswer(std::uint8_t type, Answer answer)
{
    // OnFrame calls answers with this mutex held. Once an answer is removed here it is no longer
    // running and will not be called again, so its owner may go. For the same reason an answer
    // must not call the server's locking methods.
    const std::lock_guard lock(m_Mutex);
    if (answer)
        m_Answers[type] = std::move(answer);
    else
        m_Answers.erase(type);
}

int SimStreamServer::Start(int port)
{
    const LoopbackListener listener = ListenOnLoopback(port, SOCK_NONBLOCK, "stream server");
    m_Listener = listener.fd;
    m_WakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Started last: Serve() reads both descriptors from its first round on.
    m_Thread = std::thread([this] { Serve(); });
    return listener.port;
}

void SimStreamServer::Stop()
{
    // Without a running thread there is nothing to stop, which lets the destructor follow an
    // explicit Stop().
    if (!m_Thread.joinable())
        return;
    {
        const std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    // The poll may be waiting without a time limit and would not notice the flag by itself. The
    // descriptors are closed only after the join, because the thread polls them until then.
    Wake();
    m_Thread.join();
    m_Connections.clear();
    ::close(m_Listener);
    ::close(m_WakeFd);
    m_Listener = m_WakeFd = -1;
}

void SimStreamServer::Push(Record record)
{
    {
        // The asked damage is used up by this call even when no connection is open.
        const std::lock_guard lock(m_Mutex);
        // The damage goes to the first connection's copy only, as one frame.
        unsigned faults = std::exchange(m_NextFaults, 0u);
        for (const auto& connection : m_Connections)
            Queue(*connection, record, std::exchange(faults, 0u));
    }
    Wake();
}

void SimStreamServer::Publish(const std::vector<Record>& records)
{
    {
        const std::lock_guard lock(m_Mutex);
        for (const auto& connection : m_Connections)
            for (const Record& record : records)
                Queue(*connection, record);
        // Counts copies, not records: 4 records to 2 connections add 8.
        m_Published += records.size() * m_Connections.size();
    }
    Wake();
}

void SimStreamServer::DamageNext(unsigned faults)
{
    const std::lock_guard lock(m_Mutex);
    // Requests add up until the next Push: a split (1) and then a wrong size (4) leave 5, and both
    // hit the same frame.
    m_NextFaults |= faults;
}

void SimStreamServer::DropConnections()
{
    {
        const std::lock_guard lock(m_Mutex);
        // The serving thread's poll holds the sockets open until it returns:
        // shut them down first, so that the clients see the end at once.
        for (const auto& connection : m_Connections)
            ::shutdown(connection->Fd, SHUT_RDWR);
        // Counted here because Serve() counts only the connections it removes itself.
        m_Ended += static_cast<int>(m_Connections.size());
        m_Connections.clear();
    }
    Wake();
}

std::vector<SimStreamServer::Received> SimStreamServer::ReceivedFrames() const
{
    const std::lock_guard lock(m_Mutex);
    return m_Log;
}

std::uint64_t SimStreamServer::PublishedRecords() const
{
    const std::lock_guard lock(m_Mutex);
    return m_Published;
}

int SimStreamServer::AcceptedConnections() const
{
    const std::lock_guard lock(m_Mutex);
    return m_Accepted;
}

int SimStreamServer::EndedConnections() const
{
    const std::lock_guard lock(m_Mutex);
    return m_Ended;
}

void SimStreamServer::Reset()
{
    // Open connections, registered answers and the published count stay. Connection numbers come
    // from m_Accepted, so the next client is number 1 again while older ones keep theirs.
    const std::lock_guard lock(m_Mutex);
    m_Log.clear();
    m_Accepted = 0;
    m_Ended = 0;
    m_NextFaults = 0;
}

void SimStreamServer::Wake() const
{
    // The eventfd keeps its count until it is read, so a wake that comes between Serve()'s unlock
    // and its poll is not lost. Several wakes add up and are cleared by one read.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_WakeFd, &one, sizeof one);
}

void SimStreamServer::Serve()
{
    std::vector<pollfd> fds;
    std::vector<Connection*> polled;
    for (;;)
    {
        int timeout = -1;
        {
            const std::lock_guard lock(m_Mutex);
            if (m_Stopping)
                return;
            // The wake descriptor and the listener hold places 0 and 1, so polled[i] belongs to
            // fds[i + 2]. Both lists must be filled in step.
            fds.assign({{m_WakeFd, POLLIN, 0}, {m_Listener, POLLIN, 0}});
            polled.clear();
            const Clock::time_point now = Clock::now();
            for (const auto& connection : m_Connections)
            {
                // POLLOUT is asked for only when a piece is due; an idle socket is nearly always
                // writable and would end every poll at once.
                const bool due = !connection->Pending.empty() && connection->Pending.front().Due <= now;
                fds.push_back({connection->Fd, static_cast<short>(POLLIN | (due ? POLLOUT : 0)), 0});
                polled.push_back(connection.get());
            }
            // With nothing queued the timeout stays -1 and the poll waits for an event. Otherwise
            // the wait is rounded up: 149.3 ms becomes 150, as 149 would wake the thread before
            // the piece is due.
            const Clock::time_point next = NextDue();
            if (next != Clock::time_point::max())
                timeout = static_cast<int>(std::max<std::int64_t>(
                    0, std::chrono::ceil<std::chrono::milliseconds>(next - now).count()));
        }
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return;

        const std::lock_guard lock(m_Mutex);
        if (fds[0].revents & POLLIN)
        {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(m_WakeFd, &count, sizeof count);
        }
        if (fds[1].revents & POLLIN)
            Accept();
        // A connection dropped by a test while this thread polled is gone
        // from the list; only those still listed are served.
        for (std::size_t i = 0; i < polled.size(); ++i)
        {
            auto it = std::find_if(m_Connections.begin(), m_Connections.end(),
                                   [&](const auto& c) { return c.get() == polled[i]; });
            if (it == m_Connections.end())
                continue;
            const short events = fds[i + 2].revents;
            // Read comes first, so a reply it queues can leave in the same round. Write runs
            // without asking for POLLOUT, since it checks the due times itself and the socket does
            // not block.
            const bool open = (!(events & (POLLIN | POLLHUP | POLLERR)) || Read(**it)) && Write(**it);
            if (!open)
            {
                m_Connections.erase(it);
                ++m_Ended;
            }
        }
    }
}

void SimStreamServer::Accept()
{
    for (;;)
    {
        // The listener does not block, so the loop takes every waiting client and ends when
        // accept4 fails.
        const int fd = ::accept4(m_Listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Without TCP_NODELAY the kernel could hold back a small piece until earlier data is
        // acknowledged, and merge the pieces of a split frame.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>();
        connection->Fd = fd;
        connection->Id = ++m_Accepted;
        connection->AcceptedAt = Clock::now();
        m_Connections.push_back(std::move(connection));
    }
}

bool SimStreamServer::Read(Connection& connection)
{
    std::uint8_t buffer[16384];
    for (;;)
    {
        const ssize_t n = ::recv(connection.Fd, buffer, sizeof buffer, 0);
        if (n == 0)
            return false;
        // An empty socket or an interrupted call leaves the connection open; other errors end it.
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        connection.Scanner->Feed(buffer, static_cast<std::size_t>(n),
                                 [&](const StreamFrame& frame) { OnFrame(connection, frame); });
    }
}

bool SimStreamServer::Write(Connection& connection)
{
    const Clock::time_point now = Clock::now();
    while (!connection.Pending.empty() && connection.Pending.front().Due <= now)
    {
        std::vector<std::uint8_t>& bytes = connection.Pending.front().Bytes;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE,
        // which would by default kill the process.
        const ssize_t n = ::send(connection.Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        // After a partial send the unsent rest stays at the front, so the byte order holds and a
        // later round goes on from there.
        bytes.erase(bytes.begin(), bytes.begin() + n);
        if (!bytes.empty())
            return true;
        connection.Pending.pop_front();
    }
    return true;
}

void SimStreamServer::OnFrame(Connection& connection, const StreamFrame& frame)
{
    Received received;
    received.Connection = connection.Id;
    received.AtMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - connection.AcceptedAt).count();
    received.Type = frame.Type;
    // The CRC covers the payload as it travelled, so it is checked before inflating.
    received.CrcOk = BinaryPackets::Crc32(frame.Payload, frame.Length) == frame.Crc;
    if (IsPlainFromClient(frame.Type))
        received.Record.assign(frame.Payload, frame.Payload + frame.Length);
    else
    {
        received.Record.resize(InflateCapacity);
        const int n =
            BinaryPackets::Inflate(received.Record.data(), InflateCapacity, frame.Payload, frame.Length);
        received.Record.resize(static_cast<std::size_t>(std::max(n, 0)));
    }
    // Logged before the CRC check below, so tests also see damaged frames, which get no reply.
    m_Log.push_back(received);
    if (m_ActivityLog)
        m_ActivityLog->Write(DescribeFrame(received));
    if (!received.CrcOk)
        return;

    if (frame.Type == StreamRecordType::KeepAlive)
    {
        const auto bytes = ShortRecord{1, {}}.ToBytes();
        Queue(connection, {StreamRecordType::KeepAlive, {bytes.begin(), bytes.end()}, false});
        return;
    }
    const auto answer = m_Answers.find(frame.Type);
    if (frame.Type == LoginType || answer == m_Answers.end())
        return;
    // The short records (ETF topics) are answered like subscriptions: their
    // action, and their code in the stock code.
    SubscriptionRecord request;
    if (IsPlainFromClient(frame.Type) && received.Record.size() == ShortRecord::Size)
    {
        const ShortRecord shortRecord = ShortRecord::FromBytes(received.Record.data());
        request.Action = shortRecord.Action;
        request.StockCode = shortRecord.Code;
    }
    else if (received.Record.size() == SubscriptionRecord::Size)
        request = SubscriptionRecord::FromBytes(received.Record.data());
    else
        return;
    for (const Record& record : answer->second(frame.Type, request))
        Queue(connection, record);
}

void SimStreamServer::Queue(Connection& connection, const Record& record, unsigned faults)
{
    // The caller holds m_Mutex. Nothing is sent here: public callers must call Wake() afterwards,
    // while replies from OnFrame go out in Serve()'s current round.
    std::vector<std::uint8_t> bytes = record.Bytes;
    if (faults & SimStreamWrongSize)
        bytes.push_back(0);
    if (record.Deflate)
    {
        // Leaves room for data that does not shrink: 1000 bytes get a buffer of 1000 + 125 + 64 =
        // 1189.
        std::vector<std::uint8_t> deflated(bytes.size() + bytes.size() / 8 + 64);
        deflated.resize(static_cast<std::size_t>(BinaryPackets::Deflate(deflated.data(), bytes.data(),
                                                                        static_cast<int>(bytes.size()),
                                                                        static_cast<int>(deflated.size()))));
        bytes = std::move(deflated);
    }
    const int length = static_cast<int>(bytes.size());
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(BinaryPackets::MaxFrameSize(length)));
    // Taken after the extra byte and the compression, so a wrong-size record still passes the CRC
    // check. The inverted value can never match.
    std::uint32_t crc = BinaryPackets::Crc32(bytes.data(), length);
    if (faults & SimStreamCorruptCrc)
        crc = ~crc;
    frame.resize(static_cast<std::size_t>(
        BinaryPackets::BuildFrameWithCrc(frame.data(), record.Type, bytes.data(), length, crc)));

    // Pieces leave in order: a frame queued behind a split one waits for it.
    Clock::time_point due = Clock::now();
    if (!connection.Pending.empty())
        due = std::max(due, connection.Pending.back().Due);
    const int pieces = (faults & SimStreamSplit) ? SplitPieces : 1;
    // Rounded up so that no more than the wanted pieces result: 100 bytes in 3 pieces give a step
    // of 34 and pieces of 34, 34 and 32 bytes, due at 0, 150 and 300 ms.
    const std::size_t step =
        (frame.size() + static_cast<std::size_t>(pieces) - 1) / static_cast<std::size_t>(pieces);
    for (std::size_t at = 0; at < frame.size(); at += step)
    {
        const auto end = frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), at + step));
        connection.Pending.push_back({{frame.begin() + static_cast<std::ptrdiff_t>(at), end}, due});
        due += SplitPause;
    }
}

Clock::time_point SimStreamServer::NextDue() const
{
    // The maximum stands for an empty queue on every connection; Serve() tests for it before
    // computing a timeout.
    Clock::time_point next = Clock::time_point::max();
    for (const auto& connection : m_Connections)
        if (!connection->Pending.empty())
            next = std::min(next, connection->Pending.front().Due);
    return next;
}
