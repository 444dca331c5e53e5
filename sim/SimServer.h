#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "sim/SimBroker.h"
#include "sim/SimCertificates.h"
#include "sim/SimControl.h"
#include "sim/SimMarketFeed.h"
#include "sim/SimRoutes.h"
#include "sim/SimStreamServer.h"
#include "sim/SimTlsConnections.h"

namespace httplib
{
class Server;
class Request;
struct Response;
} // namespace httplib

/// The simulated broker's listeners, all on 127.0.0.1:
/// - the HTTPS server of the trading server's requests and the web paths,
///   with a certificate for "localhost" and 127.0.0.1;
/// - a second HTTPS server with a certificate for another host name, so tests
///   can see the client refuse it;
/// - a plain-HTTP control server for tests: "POST /control/next" (JSON:
///   request, status, body, content_type, headers as [name, value] pairs,
///   delay_ms, close, and for the update server stall_after, cut_after,
///   pad_to) scripts the next
///   reply to a request name or plain path, "GET /control/requests" returns
///   the received requests, "POST /control/reset" forgets both, restores
///   the broker's books and forgets the stream server's log;
/// - on the same control server, the stream server's: "POST
///   /control/stream/push" (JSON: type, record as hex, deflate) sends a
///   record to every stream connection, "POST /control/stream/damage" (JSON:
///   faults, a list of "split", "corrupt-crc", "wrong-size") damages the next
///   record pushed so, "POST /control/stream/drop" closes every stream connection, and
///   "GET /control/stream/received" returns the connections accepted and the
///   frames received (connection, at_ms, type, crc_ok, record as hex), and
///   "GET /control/stream/published" {"records"}: the market records sent
///   since start, counted once per connection, and
///   "GET /control/stream/topics" the topics the market feed holds now, in
///   the order of their first subscribe (a JSON array of objects: type, the
///   frame type asked on, and key, the terminal's key text, empty for a feed);
/// - and the HTTPS server's connections: "GET /control/connections" returns
///   {"accepted", "resumed", "open"}: the TLS connections accepted since the
///   start or the last reset, how many of them resumed a session, and how many
///   are open now; "POST /control/connections/close" closes every open one.
///
/// The HTTPS server keeps a connection open for a minute and 500 requests,
/// as a broker's front end does, so a client's requests can share one.
class SimServer
{
public:
    struct Ports
    {
        int https = 0;
        int wrongName = 0;
        int control = 0;
    };

    SimServer(const SimRoutes& routes, SimControl& control, SimBroker& broker, SimStreamServer& stream,
              const SimMarketFeed& feed);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    /// Binds the ports (0: any free port) and serves until Stop(); returns the
    /// bound ports once every listener runs. Throws std::runtime_error.
    Ports Start(const SimCertificates::Identity& server, const SimCertificates::Identity& wrongName,
                const Ports& requested);
    /// Wakes delayed replies, stops the listeners and joins their threads.
    void Stop();

private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    void Script(const httplib::Request& request, httplib::Response& response);
    void StreamPush(const httplib::Request& request, httplib::Response& response);
    void ReleaseHeld(const httplib::Request& request, httplib::Response& response);
    void StreamDamage(const httplib::Request& request, httplib::Response& response);
    std::string StreamLogJson() const;
    std::string StreamTopicsJson() const;
    int Listen(httplib::Server& server, int port);
    /// Lets `server` keep its connections as a broker's front end does.
    static void KeepConnections(httplib::Server& server);

    const SimRoutes& m_Routes;
    SimControl& m_Control;
    SimBroker& m_Broker;
    SimStreamServer& m_Stream;
    const SimMarketFeed& m_Feed;
    /// Before the servers: it must outlive every connection they hold.
    SimTlsConnections m_TlsConnections;
    std::vector<std::unique_ptr<httplib::Server>> m_Servers;
    std::vector<std::thread> m_Threads;
};
