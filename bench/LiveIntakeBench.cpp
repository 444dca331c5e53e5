// The live stream into the running engine: a stream server of the
// benchmark's own on 127.0.0.1 sends a busy market's quotes and running
// trades, and the real engine thread connects, logs in and takes them into
// its tables, as in the running terminal. Two figures from one connection:
//   records per second  the server writes as fast as the engine reads
//                       (items/s; the engine thread is one core)
//   p50_us, p99_us      at 10,000 records a second, from the moment the
//                       server wrote a record's frame into the loopback
//                       socket (its arrival, less the kernel's copy) to the
//                       moment the engine committed it to its table
//   engine_cpu_share    at 10,000 records a second, the engine thread's CPU
//                       time over the paced run's wall time (its wake-ups
//                       for each arriving batch included)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "bench/MarketMix.h"
#include "engine/TIKOProClass.h"
#include "engine/session/Session.h"
#include "engine/stream/StreamConnection.h"
#include "stream/FrameScanner.h"
#include "stream/StreamRecordType.h"

namespace
{
using namespace MarketMix;
using Clock = std::chrono::steady_clock;

constexpr int ThroughputRounds = 10; // times the mix is sent back to back
constexpr int PacedRate = 10000;     // records a second

/// An engine that notes when each record it dispatches is in its table.
class IntakeEngine : public TIKOProClass
{
public:
    // The thread calls DispatchRecord, which this class overrides: it must
    // end before this part of the object goes.
    ~IntakeEngine() override { StopThread(); }

    /// Notes the commit times of the next `count` records from now on.
    void Expect(std::size_t count)
    {
        m_Commits.assign(count, Clock::time_point());
        m_Committed.store(0, std::memory_order_release);
        m_Counting.store(true, std::memory_order_release);
    }
    std::size_t Committed() const { return m_Committed.load(std::memory_order_acquire); }
    const std::vector<Clock::time_point>& Commits() const { return m_Commits; }

    /// The engine thread's CPU time so far, in seconds; 0 before it counted a record.
    double EngineThreadSeconds() const
    {
        timespec now{};
        if (!m_HaveClock.load(std::memory_order_acquire) || clock_gettime(m_Clock, &now) != 0)
            return 0;
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    /// Public: the reference lists are loaded through it before the thread runs.
    void DispatchRecord(std::uint8_t type, std::span<const std::uint8_t> record) override
    {
        TIKOProClass::DispatchRecord(type, record);
        if (!m_Counting.load(std::memory_order_acquire))
            return;
        // Only the engine thread dispatches while counting.
        if (!m_HaveClock.load(std::memory_order_relaxed) &&
            pthread_getcpuclockid(pthread_self(), &m_Clock) == 0)
            m_HaveClock.store(true, std::memory_order_release);
        const std::size_t n = m_Committed.load(std::memory_order_relaxed);
        if (n < m_Commits.size())
        {
            m_Commits[n] = Clock::now();
            m_Committed.store(n + 1, std::memory_order_release);
        }
    }

private:
    std::atomic<bool> m_Counting{false};
    std::atomic<bool> m_HaveClock{false};
    clockid_t m_Clock{};
    std::atomic<std::size_t> m_Committed{0};
    std::vector<Clock::time_point> m_Commits;
};

/// A one-connection stream server on 127.0.0.1: it takes what the terminal
/// sends (counting the frames) and writes what the benchmark gives it.
class StreamServer
{
public:
    StreamServer()
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(m_Listener, 1);
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_Port = ntohs(address.sin_port);
    }
    ~StreamServer()
    {
        m_Stop = true;
        if (m_Reader.joinable())
            m_Reader.join();
        if (m_Connection >= 0)
            ::close(m_Connection);
        ::close(m_Listener);
    }

    int Port() const { return m_Port; }

    /// Takes the terminal's connection and reads it from then on.
    bool Accept()
    {
        m_Connection = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (m_Connection < 0)
            return false;
        const int on = 1;
        ::setsockopt(m_Connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        m_Reader = std::thread([this] { ReadRequests(); });
        return true;
    }

    /// Frames of `type` received so far.
    int Received(std::uint8_t type) const { return type == StreamRecordType::StockList ? m_Lists.load() : 0; }

    bool Send(const Bytes& bytes) const
    {
        std::size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t n = ::send(m_Connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    void ReadRequests()
    {
        FrameScanner scanner;
        std::uint8_t buffer[4096];
        while (!m_Stop)
        {
            pollfd entry{m_Connection, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0)
                continue;
            const ssize_t n = ::recv(m_Connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            scanner.Feed(buffer, static_cast<std::size_t>(n),
                         [this](const StreamFrame& frame)
                         {
                             if (frame.Type == StreamRecordType::StockList)
                                 ++m_Lists;
                         });
        }
    }

    int m_Listener = -1;
    int m_Connection = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Lists{0};
    std::thread m_Reader;
};

template <typename Done>
bool WaitUntil(Done done, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!done())
    {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void BM_LiveStreamIntoTheEngineThread(benchmark::State& state)
{
    // The engine thread is a wxThread.
    const wxInitializer wx;
    const Mix& mix = QuotesAndTrades();
    auto engine = std::make_unique<IntakeEngine>();
    LoadReferenceLists([&](std::uint8_t type, std::span<const std::uint8_t> record)
                       { engine->DispatchRecord(type, record); },
                       engine->GetReference());
    engine->SetSyariahAccountFlag(true);
    engine->SubscribeRunningTrade();
    engine->SubscribeAllQuotes();

    StreamServer server;
    engine->GetStream().SetServer("127.0.0.1", std::to_string(server.Port()));
    engine->GetSession().Begin("bench", {}, "0123456789ABCDEF0123456789ABCDEF");
    engine->GetSession().SetState(SessionState::LoggedIn);
    if (!engine->StartThread() || !server.Accept())
    {
        state.SkipWithError("the engine did not connect");
        return;
    }
    // The list request is the last thing a connect sends: the thread reads from then on.
    if (!WaitUntil([&] { return server.Received(StreamRecordType::StockList) > 0; },
                   std::chrono::seconds(30)))
    {
        state.SkipWithError("the engine did not log in");
        return;
    }

    Bytes burst;
    for (int round = 0; round < ThroughputRounds; ++round)
        burst.insert(burst.end(), mix.Wire.begin(), mix.Wire.end());
    const std::size_t burstRecords = mix.Frames.size() * ThroughputRounds;
    const std::size_t pacedRecords = mix.Frames.size();

    double seconds = 0;
    double engineShare = 0;
    std::vector<double> latencies;
    for (auto _ : state)
    {
        // As fast as the engine reads.
        engine->Expect(burstRecords);
        const auto start = Clock::now();
        if (!server.Send(burst) ||
            !WaitUntil([&] { return engine->Committed() == burstRecords; }, std::chrono::seconds(120)))
        {
            state.SkipWithError("the records did not all reach the tables");
            return;
        }
        seconds = std::chrono::duration<double>(engine->Commits().back() - start).count();

        // Paced as a busy exchange sends: each record at its own moment.
        engine->Expect(pacedRecords);
        std::vector<Clock::time_point> sent(pacedRecords);
        const double engineBefore = engine->EngineThreadSeconds();
        const auto first = Clock::now();
        for (std::size_t i = 0; i < pacedRecords; ++i)
        {
            std::this_thread::sleep_until(first + std::chrono::nanoseconds(1'000'000'000LL / PacedRate) *
                                                      static_cast<std::int64_t>(i));
            sent[i] = Clock::now();
            if (!server.Send(mix.Frames[i]))
            {
                state.SkipWithError("the connection ended");
                return;
            }
        }
        if (!WaitUntil([&] { return engine->Committed() == pacedRecords; }, std::chrono::seconds(30)))
        {
            state.SkipWithError("the paced records did not all reach the tables");
            return;
        }
        engineShare = (engine->EngineThreadSeconds() - engineBefore) /
                      std::chrono::duration<double>(engine->Commits().back() - first).count();
        latencies.clear();
        for (std::size_t i = 0; i < pacedRecords; ++i)
            latencies.push_back(
                std::chrono::duration<double, std::micro>(engine->Commits()[i] - sent[i]).count());
    }
    state.counters["records_per_s"] = static_cast<double>(burstRecords) / seconds;
    state.counters["p50_us"] = Percentile(latencies, 0.50);
    state.counters["p99_us"] = Percentile(latencies, 0.99);
    state.counters["max_us"] = Percentile(latencies, 1.0);
    state.counters["engine_cpu_share"] = engineShare;
}
// One connection (with the stream's login wait of a second) per run.
BENCHMARK(BM_LiveStreamIntoTheEngineThread)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
