// The engine thread against the simulated broker's stream server over real
// sockets on 127.0.0.1.
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/TIKOProClass.h"
#include "engine/market/MarketData.h"
#include "engine/session/Session.h"
#include "engine/stream/MarketColumns.h"
#include "engine/stream/StreamClock.h"
#include "engine/stream/StreamConnection.h"
#include "engine/stream/TopicColumns.h"
#include "stream/BookLevelRecord.h"
#include "stream/LoginRecord.h"
#include "stream/StreamRecordType.h"
#include "stream/SubscriptionRecord.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WaitFor.h"

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
using Received = SimStreamFrame;

constexpr std::uint8_t LoginType = 53;
constexpr std::uint8_t IndexType = 3; // a plain record of 64 bytes
/// A plain record of 40 bytes (an exchange rate) that no test subscribes to:
/// the tests' barrier.
constexpr std::uint8_t BarrierType = 19;

/// A clock that moves only when the test moves it.
class ManualClock final : public StreamClock
{
public:
    TimePoint Now() const override { return TimePoint(std::chrono::nanoseconds(m_Now.load())); }
    void Advance(std::chrono::nanoseconds by) { m_Now.fetch_add(by.count()); }

private:
    std::atomic<std::int64_t> m_Now{std::chrono::nanoseconds(std::chrono::hours(1)).count()};
};

/// An engine that notes every record its thread dispatches.
class RecordingEngine : public TIKOProClass
{
public:
    struct Dispatched
    {
        std::uint8_t Type = 0;
        Bytes Record;
        bool operator==(const Dispatched&) const = default;
    };

    // The thread calls DispatchRecord, which this class overrides: it must
    // end before this part of the object goes.
    ~RecordingEngine() override { StopThread(); }

    std::vector<Dispatched> Records() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Records;
    }

    /// The records of these types only: the simulator also answers the list
    /// requests and its exchange publishes notices to every connection.
    std::vector<Dispatched> Records(std::initializer_list<std::uint8_t> types) const
    {
        std::vector<Dispatched> records = Records();
        std::erase_if(records, [&](const Dispatched& r)
                      { return std::find(types.begin(), types.end(), r.Type) == types.end(); });
        return records;
    }

protected:
    void DispatchRecord(std::uint8_t type, std::span<const std::uint8_t> record) override
    {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Records.push_back({type, Bytes(record.begin(), record.end())});
        }
        TIKOProClass::DispatchRecord(type, record);
    }

private:
    mutable std::mutex m_Lock;
    std::vector<Dispatched> m_Records;
};

/// The fixture stocks of the simulated broker by code, with their names.
std::map<std::string, std::string> FixtureStockNames()
{
    std::ifstream in(std::string(TICKORA_SIM_DATA_DIR) + "/stocks.json");
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::map<std::string, std::string> names;
    if (doc.IsObject() && doc.HasMember("stocks"))
        for (const rapidjson::Value& stock : doc["stocks"].GetArray())
            names[stock["code"].GetString()] = stock["name"].GetString();
    return names;
}

Bytes IndexRecord(std::uint8_t seed)
{
    Bytes record(64);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(seed + i);
    return record;
}

std::vector<Received> OfConnection(const std::vector<Received>& frames, int connection)
{
    std::vector<Received> result;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(result),
                 [&](const Received& r) { return r.Connection == connection; });
    return result;
}

std::vector<int> Types(const std::vector<Received>& frames)
{
    std::vector<int> types;
    for (const Received& r : frames)
        types.push_back(r.Type);
    return types;
}

class StreamConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Engine.GetStream().SetServer("127.0.0.1", std::to_string(m_Sim.StreamPort()));
        SetSession("budi.santoso", "9F2C4A7E1B3D5F60718293A4B5C6D7E8");
    }

    void SetSession(const std::string& user, const std::string& session)
    {
        m_Engine.GetSession().Begin(user, {}, session);
    }

    /// Logs in (state 1) and waits until the connect is over: the stock list is the last thing it asks for.
    void StartLoggedIn()
    {
        m_Engine.GetSession().SetState(SessionState::LoggedIn);
        ASSERT_TRUE(m_Engine.StartThread());
        ASSERT_TRUE(ListsAskedOn(1));
    }

    /// Proves that every record the simulator sent before now has been
    /// dispatched: one connection delivers in order, so once a marker pushed
    /// now arrives, nothing sent earlier is still on its way.
    void RecordBarrier()
    {
        Bytes marker(40, 0);
        marker[0] = ++m_Barriers;
        m_Sim.PushStreamRecord(BarrierType, marker);
        ASSERT_TRUE(WaitFor(
            [&]
            {
                const auto records = m_Engine.Records({BarrierType});
                return !records.empty() && records.back().Record == marker;
            }));
    }

    /// Proves that everything the terminal sent before now has reached the
    /// simulator: a record sent now (an unsubscribe of a feed nobody holds,
    /// which changes nothing) goes out behind it on the same connection, and
    /// once the simulator logged it, nothing earlier is missing.
    void SentBarrier()
    {
        const auto count = [&]
        {
            const auto frames = m_Sim.StreamReceived();
            return std::count_if(frames.begin(), frames.end(),
                                 [](const Received& r) { return r.Type == StreamRecordType::WorldIndices; });
        };
        const auto before = count();
        m_Engine.SendWorldIndicesUnsubscribe();
        ASSERT_TRUE(WaitFor([&] { return count() > before; }));
    }

    /// Waits until the engine thread has gone round its loop `passes` more times.
    bool PassesGoBy(std::uint64_t passes)
    {
        const std::uint64_t until = m_Engine.GetStream().GetPasses() + passes;
        return WaitFor([&] { return m_Engine.GetStream().GetPasses() >= until; });
    }

    bool ListsAskedOn(int connection)
    {
        return WaitFor(
            [&]
            {
                const auto frames = OfConnection(m_Sim.StreamReceived(), connection);
                return std::any_of(frames.begin(), frames.end(),
                                   [](const Received& r) { return r.Type == StreamRecordType::StockList; });
            });
    }

    SimProcess m_Sim;
    ManualClock m_Clock; // before the engine, which may read it until it goes
    RecordingEngine m_Engine;
    std::uint8_t m_Barriers = 0;
};
} // namespace

TEST_F(StreamConnectionTest, LogsInAfterOneSecondThenResubscribesAndAsksForTheLists)
{
    // Subscriptions made before the connection exists go out after the login.
    m_Engine.SubscribeIndices();
    ASSERT_NE(m_Engine.SubscribeTradeBook("TB.BBCA.RG"), nullptr);
    m_Engine.SubscribeQuotes("SQ.TLKM.RG");
    StartLoggedIn();

    const auto frames = m_Sim.StreamReceived();
    namespace Type = StreamRecordType;
    ASSERT_EQ(Types(frames), (std::vector<int>{LoginType, Type::Indices, Type::TradeBook, Type::Quotes,
                                               Type::Remarks, Type::Notations, Type::StockList}));
    for (const Received& frame : frames)
    {
        EXPECT_TRUE(frame.CrcOk) << int(frame.Type);
        EXPECT_EQ(frame.Record.size(), 176u) << int(frame.Type);
    }

    // The accept is stamped when the server's thread gets to it, which on a
    // loaded machine may be a little after the connect.
    EXPECT_GE(frames[0].AtMs, 900) << "the login waits a second after the connect";
    std::array<std::uint8_t, 176> login{};
    login[0] = 1;
    std::memcpy(&login[82], "budi.santoso", 12);
    std::memcpy(&login[114], "9F2C4A7E1B3D5F60718293A4B5C6D7E8", 32);
    std::memcpy(&login[146], "3.4.0.28", 8);
    EXPECT_TRUE(std::equal(login.begin(), login.end(), frames[0].Record.begin()));

    const SubscriptionRecord book = SubscriptionRecord::FromBytes(frames[2].Record.data());
    EXPECT_EQ(book.Action, 1);
    EXPECT_EQ(book.StockCode, "BBCA");
    EXPECT_EQ(book.Board, 1);
    const SubscriptionRecord quote = SubscriptionRecord::FromBytes(frames[3].Record.data());
    EXPECT_EQ(quote.StockCode, "TLKM");
    for (std::size_t i = 4; i < 7; ++i)
        EXPECT_EQ(SubscriptionRecord::FromBytes(frames[i].Record.data()).Action, 0) << "list requests";
    EXPECT_EQ(m_Engine.GetStream().GetConnected(), 1);
}

TEST_F(StreamConnectionTest, SubscriptionsAreAnsweredIntoTheirTopics)
{
    const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.BBCA.RG");
    const TopicTablePtr trades = m_Engine.SubscribeTradeBook("TB.TLKM.RG");
    ASSERT_NE(book, nullptr);
    ASSERT_NE(trades, nullptr);
    StartLoggedIn();

    // The simulator's market keeps five bid and five offer levels around
    // BBCA's last price (its step there is 25), and TLKM trades now and then.
    // A tick's records arrive one by one: wait for a book they left whole.
    struct Sides
    {
        std::vector<float> Bids;
        std::vector<float> Offers;
    };
    const auto sides = [&]
    {
        Sides s;
        DataTable::ScopedLock lock(book->Table);
        for (int i = 0; i < book->Table.GetRowCount(); ++i)
        {
            const DataRow* row = book->Table.GetRow(i);
            const float price = row->GetCell(OrderBookColumn::Price).ToFloat();
            if (row->GetCell(OrderBookColumn::BidVolume).ToDouble() > 0)
                s.Bids.push_back(price);
            if (row->GetCell(OrderBookColumn::OfferVolume).ToDouble() > 0)
                s.Offers.push_back(price);
        }
        std::sort(s.Bids.begin(), s.Bids.end());
        std::sort(s.Offers.begin(), s.Offers.end());
        return s;
    };
    Sides book5;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            book5 = sides();
            return book5.Bids.size() == 5 && book5.Offers.size() == 5 &&
                   book5.Bids.back() < book5.Offers.front();
        }));
    for (const float price : book5.Bids)
        EXPECT_EQ(static_cast<int>(price) % 25, 0) << price;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            DataTable::ScopedLock lock(trades->Table);
            return trades->Table.GetRowCount() > 0;
        },
        20s));
}

TEST_F(StreamConnectionTest, AllQuotesFillTheQuoteTableForEveryListedStockAndKeepMoving)
{
    const std::map<std::string, std::string> names = FixtureStockNames();
    ASSERT_EQ(names.size(), 44u);
    m_Engine.SubscribeAllQuotes();
    StartLoggedIn();

    namespace Q = QuoteColumn;
    DataTable& quotes = m_Engine.GetMarket().GetStockQuoteTable().Table;
    // The first quotes may come before the stock list: their names follow with the next ones.
    const auto named = [&]
    {
        DataTable::ScopedLock lock(quotes);
        for (const auto& [code, name] : names)
        {
            const DataRow* row = quotes.FindRow(code + ".RG");
            if (!row || row->GetCell(Q::Name).ToString() != name)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(WaitFor(named, 30s));

    struct Seen
    {
        int Version = 0;
        std::map<std::string, std::pair<float, int>> LastAndFrequency;
    };
    const auto seen = [&]
    {
        Seen s;
        DataTable::ScopedLock lock(quotes);
        s.Version = quotes.GetVersion();
        for (const auto& [code, name] : names)
        {
            const DataRow* row = quotes.FindRow(code + ".RG");
            s.LastAndFrequency[code] = {row->GetCell(Q::Close).ToFloat(), row->GetCell(Q::Frequency).ToInt()};
        }
        return s;
    };
    {
        // What the stream's reference lists say about a bank in the LQ45.
        DataTable::ScopedLock lock(quotes);
        const DataRow* bbca = quotes.FindRow("BBCA.RG");
        EXPECT_EQ(bbca->GetCell(Q::Previous).ToFloat(), 10025.0f);
        EXPECT_EQ(bbca->GetCell(Q::Sector).ToString(), "FINANCE");
        EXPECT_EQ(bbca->GetCell(Q::SubSector).ToString(), "BANK");
        EXPECT_EQ(bbca->GetCell(Q::TradeBoard).ToString(), "Main Board");
        EXPECT_NE(bbca->GetCell(Q::Index).ToString().find("LQ45#"), std::string::npos);
        EXPECT_EQ(bbca->GetTextColour(Q::Code), 0xA3AEFC);
    }

    // The market moves on: the table's version and some stock's last price or trade count follow.
    const Seen before = seen();
    EXPECT_TRUE(WaitFor(
        [&]
        {
            const Seen now = seen();
            return now.Version > before.Version && now.LastAndFrequency != before.LastAndFrequency;
        },
        30s));
}

TEST_F(StreamConnectionTest, FrameSplitOverSeveralReadsIsDispatchedOnce)
{
    StartLoggedIn();
    const Bytes record = IndexRecord(7);
    m_Sim.DamageNextStreamFrame(SimStreamSplit);
    m_Sim.PushStreamRecord(IndexType, record);
    m_Sim.PushStreamRecord(IndexType, IndexRecord(9)); // behind the split frame: it must wait for it

    ASSERT_TRUE(WaitFor([&] { return m_Engine.Records({IndexType}).size() >= 2; }));
    RecordBarrier();
    EXPECT_EQ(m_Engine.Records({IndexType}),
              (std::vector<RecordingEngine::Dispatched>{{IndexType, record}, {IndexType, IndexRecord(9)}}));
}

TEST_F(StreamConnectionTest, DamagedRecordsAreDroppedAndTheStreamReadOn)
{
    // A stock the simulator does not list: only the levels pushed here reach its book.
    const TopicTablePtr book = m_Engine.SubscribeOrderBook("OB.XTST.RG");
    ASSERT_NE(book, nullptr);
    StartLoggedIn();
    const auto level = [](float price, double volume)
    {
        return BookLevelRecord{'B', "RG", "XTST", price, volume, 3}.ToBytes();
    };

    m_Sim.DamageNextStreamFrame(SimStreamCorruptCrc);
    m_Sim.PushStreamRecord(BookLevelRecord::OrderBookType, level(9000, 100));
    m_Sim.DamageNextStreamFrame(SimStreamWrongSize);
    m_Sim.PushStreamRecord(BookLevelRecord::OrderBookType, level(9025, 200));
    m_Sim.DamageNextStreamFrame(SimStreamCorruptCrc);
    m_Sim.PushStreamRecord(BookLevelRecord::OrderBookDeflatedType, level(9050, 300), true);
    m_Sim.DamageNextStreamFrame(SimStreamCorruptCrc);
    m_Sim.PushStreamRecord(StreamRecordType::KeepAlive,
                           Bytes(56)); // the server's keep-alive is ignored unchecked
    m_Sim.PushStreamRecord(BookLevelRecord::OrderBookDeflatedType, level(8975, 400), true);

    const auto books = [&]
    {
        return m_Engine.Records({BookLevelRecord::OrderBookType, BookLevelRecord::OrderBookDeflatedType});
    };
    ASSERT_TRUE(WaitFor([&] { return !books().empty(); }));
    RecordBarrier();
    const auto records = books();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Type, BookLevelRecord::OrderBookDeflatedType);
    {
        DataTable::ScopedLock lock(book->Table);
        ASSERT_EQ(book->Table.GetRowCount(), 1) << "only the sound level reaches the book";
        EXPECT_EQ(book->Table.GetRow(0)->GetCell(OrderBookColumn::Price).ToFloat(), 8975.0f);
    }
    EXPECT_EQ(m_Sim.StreamConnections(), 1) << "the connection stays";
    EXPECT_EQ(m_Engine.GetStream().GetConnected(), 1);
}

TEST_F(StreamConnectionTest, DroppedConnectionIsReopenedWithANewLoginAndTheSameSubscriptions)
{
    m_Engine.SubscribeRunningTrade();
    ASSERT_NE(m_Engine.SubscribeOrderBook("OB.ASII.NG"), nullptr);
    ASSERT_NE(m_Engine.SubscribeOrderTracking("BBRI.RG.B.4550"), nullptr);
    StartLoggedIn();

    // A later login has new session texts; the new connection must carry them.
    SetSession("budi.santoso", "0A1B2C3D4E5F");
    m_Sim.DropStreamConnections();
    ASSERT_TRUE(ListsAskedOn(2));
    EXPECT_EQ(m_Sim.StreamConnections(), 2);

    const auto all = m_Sim.StreamReceived();
    const auto first = OfConnection(all, 1);
    const auto second = OfConnection(all, 2);
    ASSERT_EQ(Types(second), Types(first));
    ASSERT_EQ(second.front().Type, LoginType);
    EXPECT_GE(second.front().AtMs, 900);
    EXPECT_EQ(LoginRecord::FromBytes(second.front().Record.data()).SessionId, "0A1B2C3D4E5F");
    for (std::size_t i = 1; i < second.size(); ++i)
        EXPECT_EQ(second[i].Record, first[i].Record) << "frame " << i;
    namespace Type = StreamRecordType;
    EXPECT_EQ(Types(second),
              (std::vector<int>{LoginType, Type::RunningTrade, Type::NegotiatedBid, Type::NegotiatedOffer,
                                Type::NegotiatedRemoval, Type::OrderTracking, Type::Remarks, Type::Notations,
                                Type::StockList}));
}

TEST_F(StreamConnectionTest, ConnectsOnlyWhileTheSessionStateIsOneOrFive)
{
    ASSERT_TRUE(m_Engine.StartThread());
    for (int state : {0, 3, 4, 6, 7, 8, 9})
    {
        m_Engine.GetSession().SetState(static_cast<SessionState>(state));
        ASSERT_TRUE(PassesGoBy(2)) << state;
    }
    EXPECT_EQ(m_Engine.GetStream().GetConnectAttempts(), 0u);
    EXPECT_EQ(m_Sim.StreamConnections(), 0);

    // A session that ends during the login's wait sends no login: the
    // socket is closed and the next connect opens a new one.
    m_Engine.GetSession().SetState(SessionState::PasswordChangeAdvised);
    ASSERT_TRUE(WaitFor([&] { return m_Sim.StreamConnections() == 1; }));
    m_Engine.GetSession().SetState(SessionState::Expired);
    // Once the simulator saw the connection end, it has logged all it carried.
    ASSERT_TRUE(WaitFor([&] { return m_Sim.EndedStreamConnections() == 1; }));
    EXPECT_TRUE(m_Sim.StreamReceived().empty());
    EXPECT_EQ(m_Engine.GetStream().GetConnected(), 0);

    m_Engine.GetSession().SetState(SessionState::LoggedIn);
    ASSERT_TRUE(ListsAskedOn(2));
    EXPECT_EQ(Types(m_Sim.StreamReceived()).front(), LoginType);
}

TEST_F(StreamConnectionTest, StopIsPromptWhileAConnectHangsAndDuringTheLoginWait)
{
    // A listener with a backlog of 0 queues one connection and leaves later
    // SYNs unanswered: the engine's connect hangs as on a dead host.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&address), size), 0);

    const std::string serverPort = m_Engine.GetStream().GetServer().m_Port;
    m_Engine.GetStream().SetServer("127.0.0.1", std::to_string(ntohs(address.sin_port)));
    StreamConnection::Timing patient = m_Engine.GetStream().GetTiming();
    patient.ConnectTimeout = 60s;
    m_Engine.GetStream().SetTiming(patient);
    m_Engine.GetSession().SetState(SessionState::LoggedIn);
    ASSERT_TRUE(m_Engine.StartThread());
    ASSERT_TRUE(WaitFor([&] { return m_Engine.GetStream().GetConnectAttempts() == 1; }));
    // Far below the connect's time-out of a minute: the stop cut it short.
    auto start = Clock::now();
    m_Engine.StopThread();
    EXPECT_LT(Clock::now() - start, 10s);
    ::close(filler);
    ::close(listener);

    // The same in the second between the connect and the login.
    m_Engine.GetStream().SetServer("127.0.0.1", serverPort);
    ASSERT_TRUE(m_Engine.StartThread());
    ASSERT_TRUE(WaitFor([&] { return m_Sim.StreamConnections() == 1; }));
    start = Clock::now();
    m_Engine.StopThread();
    // Under the second the login waits: the stop cut the wait short.
    EXPECT_LT(Clock::now() - start, 1s);
    ASSERT_TRUE(WaitFor([&] { return m_Sim.EndedStreamConnections() == 1; }));
    EXPECT_TRUE(m_Sim.StreamReceived().empty()) << "no login after the stop";
}

TEST_F(StreamConnectionTest, NoSignalWhenTheServerVanishesWhileTheTerminalSends)
{
    struct sigaction current
    {
    };
    ::sigaction(SIGPIPE, nullptr, &current);
    ASSERT_EQ(current.sa_handler, SIG_DFL)
        << "the default action ends the process: the test dies on a SIGPIPE";

    StartLoggedIn();
    m_Sim.DropStreamConnections();
    // The GUI thread keeps sending while the engine thread notices the loss.
    for (int i = 0; i < 300; ++i)
    {
        m_Engine.SendIndicesSubscribe();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(ListsAskedOn(2)) << "and the engine reconnects";
}

TEST_F(StreamConnectionTest, KeepAliveFollowsItsIntervalAndTheServersAnswerIsIgnored)
{
    // The engine's clock is the test's: the interval is checked by the
    // logic, whatever the machine's load does to the real time.
    m_Engine.GetStream().SetClock(m_Clock);
    StreamConnection::Timing checked = m_Engine.GetStream().GetTiming();
    checked.KeepAliveCheckPasses = 1;
    m_Engine.GetStream().SetTiming(checked);
    const auto keepAlives = [&]
    {
        std::vector<Received> found;
        for (const Received& frame : m_Sim.StreamReceived())
            if (frame.Type == StreamRecordType::KeepAlive)
                found.push_back(frame);
        return found;
    };
    // A second after the connect nothing is due yet; at the interval nothing
    // either (only past it); then exactly one per interval.
    const auto settle = [&]
    {
        ASSERT_TRUE(PassesGoBy(3));
        SentBarrier();
    };
    StartLoggedIn();
    settle();
    EXPECT_TRUE(keepAlives().empty());

    m_Clock.Advance(checked.KeepAliveInterval);
    settle();
    EXPECT_TRUE(keepAlives().empty()) << "due only after the interval";

    m_Clock.Advance(1ms);
    ASSERT_TRUE(WaitFor([&] { return keepAlives().size() == 1; }));
    settle();
    EXPECT_EQ(keepAlives().size(), 1u) << "never more often than the interval";

    m_Clock.Advance(checked.KeepAliveInterval + 1ms);
    ASSERT_TRUE(WaitFor([&] { return keepAlives().size() == 2; }));
    settle();
    const auto sent = keepAlives();
    ASSERT_EQ(sent.size(), 2u);
    for (const Received& frame : sent)
    {
        EXPECT_TRUE(frame.CrcOk);
        ASSERT_EQ(frame.Record.size(), 56u);
        EXPECT_EQ(frame.Record[0], 1);
    }
    RecordBarrier();
    EXPECT_TRUE(m_Engine.Records({StreamRecordType::KeepAlive}).empty())
        << "the server's keep-alive answers reach no handler";
}

TEST_F(StreamConnectionTest, DataAndTheStopEachEndTheWaitOnTheSocketAtOnce)
{
    // Waits far longer than any test runs: a record can only arrive, and the
    // stop only return, because each ends the wait it comes in.
    StreamConnection::Timing patient = m_Engine.GetStream().GetTiming();
    patient.AfterDataWait = std::chrono::hours(1);
    patient.IdleWait = std::chrono::hours(1);
    m_Engine.GetStream().SetTiming(patient);
    StartLoggedIn();
    for (int i = 0; i < 3; ++i)
        RecordBarrier();

    const auto start = Clock::now();
    m_Engine.StopThread();
    EXPECT_LT(Clock::now() - start, 30s) << "the stop ended the hour's wait";
    ASSERT_TRUE(WaitFor([&] { return m_Sim.EndedStreamConnections() == 1; }));
}

TEST_F(StreamConnectionTest, KeepAliveIsCheckedInTimeHoweverFewThePasses)
{
    // A line so busy (or so quiet) that the pass count never comes round:
    // the check still runs once its period has passed on the clock.
    m_Engine.GetStream().SetClock(m_Clock);
    StreamConnection::Timing timed = m_Engine.GetStream().GetTiming();
    timed.KeepAliveCheckPasses = std::numeric_limits<int>::max();
    m_Engine.GetStream().SetTiming(timed);
    const auto keepAlives = [&]
    {
        const auto frames = m_Sim.StreamReceived();
        return std::count_if(frames.begin(), frames.end(),
                             [](const Received& r) { return r.Type == StreamRecordType::KeepAlive; });
    };
    StartLoggedIn();
    m_Clock.Advance(timed.KeepAliveInterval + timed.KeepAliveCheckPeriod);
    ASSERT_TRUE(WaitFor([&] { return keepAlives() == 1; }));
    ASSERT_TRUE(PassesGoBy(3));
    SentBarrier();
    EXPECT_EQ(keepAlives(), 1) << "one per interval";
}
