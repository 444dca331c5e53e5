#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/SimStreamServer.h"
#include "stream/StreamTopic.h"

class SimMarket;

/// Publishes the simulated market on the stream server.
///
/// A subscribe request is answered at once with the topic's whole picture
/// (deflated records, like the request), and the topic is remembered until
/// its unsubscribe; a tick moves the market and pushes every remembered
/// topic again (plain records where the type has a plain form): books and
/// summaries whole, trades from the last one sent. Order books, trade books,
/// the negotiated book, summaries by broker and by stock, time and sales, a
/// broker's trades, order queues, ETF ladders and ETF orders; the quotes of
/// one stock or of all (with their indicative prices), the indices, the
/// brokers' market-wide activity, world indices, exchange rates, the running
/// trade (a new subscriber gets the last 250 trades) and the news headlines
/// (from the first). An order-number request gets the order's detail once,
/// and every new exchange notice goes to everyone.
///
/// Topics are the server's, not a connection's: every connection receives
/// every push, and a reconnecting client's resubscription repeats requests
/// the feed already holds.
class SimMarketFeed
{
public:
    /// Answers the server's subscribe types from now on. Both outlive the feed.
    SimMarketFeed(SimMarket& market, SimStreamServer& server);
    /// Stops the timer.
    ~SimMarketFeed();
    SimMarketFeed(const SimMarketFeed&) = delete;
    SimMarketFeed& operator=(const SimMarketFeed&) = delete;

    /// Ticks every `interval` on a thread of its own until Stop().
    void Start(std::chrono::milliseconds interval);
    void Stop();
    /// One tick and its pushes, now.
    void Tick();

    /// The number of topics subscribed now.
    std::size_t TopicCount() const;

    /// A topic held now: the frame type its subscribe came on and its key as
    /// the terminal writes it ("OB.BBCA.RG", "SQ.BBCA.RG", "BBCA.RG.B.9800";
    /// empty for a feed, which the type names).
    struct HeldTopic
    {
        std::uint8_t Type = 0;
        std::string Key;
    };
    /// The topics held now, in the order of their first subscribe.
    std::vector<HeldTopic> HeldTopics() const;

private:
    using Record = SimStreamServer::Record;
    struct Topic
    {
        StreamTopicId Id = StreamTopicId::Count;
        std::string Code;
        std::string Board;
        std::string Broker;
        char Side = 0;
        float Price = 0;
        /// The last trade sent (time and sales, the running trade, a broker's
        /// buys) or headline, and a broker's last sale.
        std::int64_t LastTrade = 0;
        std::int64_t LastSale = 0;

        bool operator==(const Topic& other) const;
    };

    std::vector<Record> Answer(std::uint8_t type, const SubscriptionRecord& request);
    /// The topic's records; `whole` for the answer to a subscribe.
    std::vector<Record> Records(Topic& topic, bool whole);

    SimMarket& m_Market;
    SimStreamServer& m_Server;

    mutable std::mutex m_Lock;
    std::vector<Topic> m_Topics;
    std::int64_t m_LastNotice = 0;

    std::mutex m_TimerLock;
    std::condition_variable m_TimerWake;
    bool m_Stopping = false;
    std::thread m_Timer;
};
