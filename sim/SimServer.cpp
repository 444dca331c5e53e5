/*
 * Runs three loopback listeners: two TLS servers that share one handler, and a plain-HTTP server
 * whose routes steer that handler and the broker and stream objects behind it. A TLS request is
 * converted, recorded and matched with a scripted step, which may delay it, hold it or cut its
 * connection; the reply then comes from the script or from the routes. Control requests run on
 * threads of their own, so a test can release a reply that is already waiting. Start() returns
 * once all listeners run, and Stop() has to wake waiting handlers before it joins the threads.
 */
#include "sim/SimServer.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/socket.h>

#include "sim/SimHex.h"
#include "sim/requests/SimRequests.h"

namespace
{
constexpr const char* kLocalHost = "127.0.0.1";
// A broker's front end keeps a connection for a minute and hundreds of requests.
constexpr time_t kKeepAliveSeconds = 60;
constexpr size_t kKeepAliveRequests = 500;
// Each open connection holds a server thread while it waits for its next
// request; a terminal keeps a few per host, and a test may run several.
constexpr size_t kHttpsThreads = 64;

SimRequest Convert(const httplib::Request& in)
{
    SimRequest out;
    out.method = in.method;
    out.path = in.path;
    // The library's path is already decoded and cut at the "?"; only the target still has the
    // query as it was sent. Without a "?" the query stays empty.
    const size_t question = in.target.find('?');
    if (question != std::string::npos)
        out.query = in.target.substr(question + 1);
    out.body = in.body;
    for (const auto& [name, value] : in.headers)
    {
        // The server library files the peer's and its own address among the headers.
        if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT")
            out.headers.emplace_back(name, value);
    }
    // The query goes in before the body, and the first key wins: a POST to "/x?request=a" with the
    // form body "request=b" gets the name "a".
    SimParseParams(out.query, out.params);
    // rfind() at position 0 tests for a prefix, so a type followed by "; charset=UTF-8" still
    // counts as a form. Other bodies, such as JSON, add no parameters.
    if (in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        SimParseParams(out.body, out.params);
    out.name = out.Param("request");
    return out;
}

// Handlers return the result of this void function, which lets them refuse and leave in one
// statement.
void BadRequest(httplib::Response& response, const char* expected)
{
    response.status = 400;
    response.set_content(expected, "text/plain");
}

/// Drops the TCP connection under the TLS session: the client sees the
/// connection end without a reply.
void CloseConnection(const httplib::Request& request)
{
    // Uses shutdown() and not close(), because the library owns the descriptor and closes it
    // itself. Both directions end, so a reply the library writes after the handler returns does
    // not reach the client. On a connection without TLS nothing happens.
    if (request.ssl != nullptr)
        ::shutdown(SSL_get_fd(request.ssl), SHUT_RDWR);
}
} // namespace

// Opens no port and starts no thread. The five objects are kept by reference, so each must outlive
// this server.
SimServer::SimServer(const SimRoutes& routes, SimControl& control, SimBroker& broker, SimStreamServer& stream,
                     const SimMarketFeed& feed)
    : m_Routes(routes), m_Control(control), m_Broker(broker), m_Stream(stream), m_Feed(feed)
{
}

SimServer::~SimServer()
{
    Stop();
}

// Sets up all three servers with their routes before the first is bound, so no request can meet a
// server that lacks a route. If a later step throws, the servers already in m_Servers are left for
// Stop() to end.
SimServer::Ports SimServer::Start(const SimCertificates::Identity& server,
                                  const SimCertificates::Identity& wrongName, const Ports& requested)
{
    // Both TLS servers use the same handler, so a client that accepts the wrong certificate would
    // get the usual replies.
    const auto serve = [this](const httplib::Request& request, httplib::Response& response)
    {
        Serve(request, response);
    };
    auto https = std::make_unique<httplib::SSLServer>(server.cert.get(), server.key.get());
    auto wrong = std::make_unique<httplib::SSLServer>(wrongName.cert.get(), wrongName.key.get());
    // The library's constructor reports a certificate or key it cannot use only through
    // is_valid(), so this has to come before the context is used below.
    if (!https->is_valid() || !wrong->is_valid())
        throw std::runtime_error("cannot set up TLS");
    for (httplib::Server* tls :
         {static_cast<httplib::Server*>(https.get()), static_cast<httplib::Server*>(wrong.get())})
    {
        // The pattern takes every path, so an unknown one reaches Serve() too: it is recorded, can
        // be scripted and otherwise gets the routes' 404.
        tls->Get(".*", serve);
        tls->Post(".*", serve);
    }
    // Watched before it listens, so that the first connection is counted. The wrong-name server's
    // context is not handed over, so its connections are missing from these counts.
    m_TlsConnections.Watch(https->ssl_context());
    auto control = std::make_unique<httplib::Server>();
    control->Post("/control/next", [this](const httplib::Request& request, httplib::Response& response)
                  { Script(request, response); });
    control->Get("/control/requests", [this](const httplib::Request&, httplib::Response& response)
                 { response.set_content(m_Control.RequestsJson(), "application/json"); });
    control->Post("/control/release", [this](const httplib::Request& request, httplib::Response& response)
                  { ReleaseHeld(request, response); });
    control->Get("/control/held",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     // Plain decimal text. The name asked for must be the one Serve() waits under:
                     // the request name, or the path of a request without one.
                     response.set_content(std::to_string(m_Control.Held(request.get_param_value("request"))),
                                          "text/plain");
                 });
    control->Get("/control/connections", [this](const httplib::Request&, httplib::Response& response)
                 { response.set_content(m_TlsConnections.Json(), "application/json"); });
    control->Post("/control/connections/close",
                  [this](const httplib::Request&, httplib::Response& response)
                  {
                      m_TlsConnections.CloseAll();
                      response.set_content("ok", "text/plain");
                  });
    control->Post("/control/reset",
                  [this](const httplib::Request&, httplib::Response& response)
                  {
                      // The objects are reset one after another, with no lock around them all: a
                      // request served meanwhile can meet some already reset and others not. Tests
                      // should let their requests finish first.
                      m_Control.Reset();
                      m_TlsConnections.Reset();
                      m_Broker.Reset();
                      m_Stream.Reset();
                      response.set_content("ok", "text/plain");
                  });
    // The broker ends every session (a restart, the day's end): each
    // session's next request finds it unknown, and "isLogin" answers "false".
    control->Post("/control/sessions/end",
                  [this](const httplib::Request&, httplib::Response& response)
                  {
                      // Only the session table is emptied; the rest of the broker's state stays,
                      // unlike with a reset.
                      m_Broker.With([](SimBroker::State& state) { state.sessions.clear(); });
                      response.set_content("ok", "text/plain");
                  });
    // One more event of every corporate-action kind, so a reload shows one more row.
    control->Post("/control/corpactions/add",
                  [this](const httplib::Request&, httplib::Response& response)
                  {
                      // A counter, so calls add up: two posts raise it by two. The request body is
                      // not read.
                      m_Broker.With([](SimBroker::State& state) { ++state.corpActionsAdded; });
                      response.set_content("ok", "text/plain");
                  });
    // The daily consolidation: {"on": true} starts it, {"on": false} ends it.
    control->Post("/control/consolidation",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      rapidjson::Document doc;
                      doc.Parse(request.body.c_str());
                      // The type is checked as well as the presence, since RapidJSON asserts when
                      // GetBool() meets another type: {"on": 1} has to be refused here.
                      if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("on") ||
                          !doc["on"].IsBool())
                      {
                          response.status = 400;
                          response.set_content("expected {\"on\": true or false}", "text/plain");
                          return;
                      }
                      const bool on = doc["on"].GetBool();
                      m_Broker.With([on](SimBroker::State& state) { state.consolidating = on; });
                      response.set_content("ok", "text/plain");
                  });
    // A customer's fund investor account: {"user": "demo01", "status": "PENDING"}.
    control->Post("/control/funds/ifua",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      rapidjson::Document doc;
                      doc.Parse(request.body.c_str());
                      if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("user") ||
                          !doc["user"].IsString() || !doc.HasMember("status") || !doc["status"].IsString())
                      {
                          response.status = 400;
                          response.set_content("expected {\"user\": ..., \"status\": ...}", "text/plain");
                          return;
                      }
                      const std::string user = doc["user"].GetString();
                      const std::string status = doc["status"].GetString();
                      // The status is stored as given, without a check against known ones, so a
                      // misspelt one is accepted too.
                      m_Broker.With([&](SimBroker::State& state)
                                    { SimFundCustomerOf(state, user).ifua = status; });
                      response.set_content("ok", "text/plain");
                  });
    control->Post("/control/stream/push", [this](const httplib::Request& request, httplib::Response& response)
                  { StreamPush(request, response); });
    control->Post("/control/stream/damage",
                  [this](const httplib::Request& request, httplib::Response& response)
                  { StreamDamage(request, response); });
    control->Post("/control/stream/drop",
                  [this](const httplib::Request&, httplib::Response& response)
                  {
                      m_Stream.DropConnections();
                      response.set_content("ok", "text/plain");
                  });
    control->Get("/control/stream/received", [this](const httplib::Request&, httplib::Response& response)
                 { response.set_content(StreamLogJson(), "application/json"); });
    control->Get("/control/stream/published",
                 [this](const httplib::Request&, httplib::Response& response)
                 {
                     response.set_content("{\"records\":" + std::to_string(m_Stream.PublishedRecords()) + "}",
                                          "application/json");
                 });
    control->Get("/control/stream/topics", [this](const httplib::Request&, httplib::Response& response)
                 { response.set_content(StreamTopicsJson(), "application/json"); });

    Ports bound;
    // Has to come before Listen(): the library creates its thread pool when listening starts and
    // would not see a later change. The other two servers keep the library's default pool.
    KeepConnections(*https);
    // The control and wrong-name listeners' clients open one connection per
    // request; a short keep-alive lets Stop() end promptly.
    wrong->set_keep_alive_timeout(1);
    control->set_keep_alive_timeout(1);
    bound.https = Listen(*https, requested.https);
    // The listener's thread holds a reference to the server. Moving the unique_ptr leaves the
    // server at its address, so that reference stays valid. Only a server that was bound and has
    // its thread gets into the list.
    m_Servers.push_back(std::move(https));
    bound.wrongName = Listen(*wrong, requested.wrongName);
    m_Servers.push_back(std::move(wrong));
    bound.control = Listen(*control, requested.control);
    m_Servers.push_back(std::move(control));

    // The ten seconds are for all listeners together, not for each. The steady clock keeps a
    // change of the system time from shortening or stretching them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (const auto& listener : m_Servers)
    {
        // The wait matters to Stop() as well: the library's stop() acts only on a running server,
        // so one called too early would leave the join waiting for a listener that goes on.
        while (!listener->is_running())
        {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("a listener did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return bound;
}

void SimServer::KeepConnections(httplib::Server& server)
{
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    server.set_keep_alive_max_count(kKeepAliveRequests);
    // The library calls this once listening starts and takes ownership of the pool, hence the bare
    // new. A connection occupies its thread until it ends, so with 64 threads a 65th open
    // connection waits unanswered until another one closes.
    server.new_task_queue = []
    {
        return new httplib::ThreadPool(kHttpsThreads);
    };
}

// Binds the server to loopback and starts its accept loop on a new thread. Returns the requested
// port, or for port 0 the free one that was picked. On failure it throws before a thread is added.
int SimServer::Listen(httplib::Server& server, int port)
{
    // A reply goes out in several writes (TLS records, headers, body): with
    // Nagle's delay each later write waits for the client's delayed
    // acknowledgement, some 40 ms per request.
    server.set_tcp_nodelay(true);
    // The library listens with a backlog of 5, where a broker's front end
    // keeps a long queue: the login window fetches its ten banners at once,
    // and on a busy machine connections beyond the fifth waiting to be
    // accepted were dropped and tried again by the client a second later.
    // The socket is the one bound last; listening again sets its backlog.
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options(
        [&listening](socket_t sock)
        {
            // A callback set here replaces the library's own, so its default options have to be
            // applied by hand.
            httplib::default_socket_options(sock);
            listening = sock;
        });
    // One bind call returns a port and the other a bool; both are brought to one form, the port or
    // a value that is not positive. Asking for 8443 gives 8443, or -1 if the bind fails.
    const int bound =
        port == 0 ? server.bind_to_any_port(kLocalHost) : (server.bind_to_port(kLocalHost, port) ? port : -1);
    // The callback refers to a local variable, so it must not stay in the server after this
    // function returns.
    server.set_socket_options(httplib::default_socket_options);
    // The order counts: after a failed bind there may be no usable socket, and the || then skips
    // listen().
    if (bound <= 0 || ::listen(listening, SOMAXCONN) != 0)
        throw std::runtime_error("cannot bind " + std::string(kLocalHost) + ":" + std::to_string(port));
    // listen_after_bind() blocks until the server is stopped, so it needs its own thread. That
    // thread only borrows the server, which must live until the join.
    m_Threads.emplace_back([&server] { server.listen_after_bind(); });
    return bound;
}

void SimServer::Stop()
{
    // A handler in a delay or a hold keeps its pool thread, and the joins below wait for those
    // threads, so the sleepers are woken first. Serve() then closes their connections without a
    // reply.
    m_Control.Shutdown();
    // The servers stop accepting before the open connections are closed; otherwise a new one could
    // come in behind the sweep and keep its thread.
    for (const auto& server : m_Servers)
        server->stop();
    // A connection waiting for its next request would hold its thread, and
    // so the join, for the whole keep-alive time.
    m_TlsConnections.CloseAll();
    for (std::thread& thread : m_Threads)
    {
        if (thread.joinable())
            thread.join();
    }
    // The servers may go only now that no thread refers to them. With both lists empty, a second
    // call, such as the destructor's after an explicit Stop(), has nothing to stop or join.
    m_Threads.clear();
    m_Servers.clear();
}

// Runs on pool threads, so several requests can be in here at once. A scripted step applies in a
// fixed order: delay, hold, close, then the reply.
void SimServer::Serve(const httplib::Request& request, httplib::Response& response)
{
    const SimRequest simRequest = Convert(request);
    // Recorded before any waiting, so a test can already see a request whose reply is held back.
    // The ticket links this entry to its answer time at the end.
    const std::size_t ticket = m_Control.Record(simRequest);
    const std::optional<SimScriptStep> step = m_Control.Take(simRequest);
    if (step && step->delay.count() > 0 && !m_Control.Sleep(step->delay))
    {
        CloseConnection(request);
        return;
    }
    // The hold is keyed by the request name, or by the path if there is none; "/control/release"
    // has to send the same text.
    if (step && step->hold &&
        !m_Control.WaitForRelease(simRequest.name.empty() ? simRequest.path : simRequest.name))
    {
        CloseConnection(request);
        return;
    }
    // Closing wins over a scripted status or body, which are then not sent. Answered() is not
    // reached, so the log entry keeps its answer time of 0.
    if (step && step->close)
    {
        CloseConnection(request);
        return;
    }
    SimReply reply;
    // Either one makes the reply scripted: a status alone goes out with an empty body, a body
    // alone with 200. A step with neither, say only "delay_ms": 200, still gets the routes' normal
    // reply, and its content type and headers are not used.
    if (step && (step->status || step->body))
        reply = SimReply{step->status.value_or(200), step->body.value_or(std::string()), step->contentType,
                         step->headers};
    else
        reply = m_Routes.Dispatch(simRequest);
    response.status = reply.status;
    // set_header() adds and does not replace, so two "Set-Cookie" entries both go out.
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    response.set_content(reply.body, reply.contentType);
    // Marks the reply as ready, not as sent: the library writes it after this handler returns.
    m_Control.Answered(ticket);
}

// Only "request" is required. An optional member that is missing or has the wrong type is passed
// over without an error and leaves the step's default: "status": "500", a string, sets no status.
void SimServer::Script(const httplib::Request& request, httplib::Response& response)
{
    rapidjson::Document doc;
    doc.Parse(request.body.c_str(), request.body.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("request") || !doc["request"].IsString())
    {
        response.status = 400;
        response.set_content("expected a JSON object with \"request\"", "text/plain");
        return;
    }
    SimScriptStep step;
    if (doc.HasMember("status") && doc["status"].IsInt())
        step.status = doc["status"].GetInt();
    if (doc.HasMember("body") && doc["body"].IsString())
        step.body = std::string(doc["body"].GetString(), doc["body"].GetStringLength());
    if (doc.HasMember("content_type") && doc["content_type"].IsString())
        step.contentType = doc["content_type"].GetString();
    if (doc.HasMember("headers") && doc["headers"].IsArray())
    {
        for (const rapidjson::Value& header : doc["headers"].GetArray())
        {
            // An entry that is not a pair of strings is skipped; the other headers still apply.
            if (header.IsArray() && header.Size() == 2 && header[0].IsString() && header[1].IsString())
                step.headers.emplace_back(header[0].GetString(), header[1].GetString());
        }
    }
    // A negative delay is accepted but has no effect, since Serve() sleeps only for a positive
    // one.
    if (doc.HasMember("delay_ms") && doc["delay_ms"].IsInt())
        step.delay = std::chrono::milliseconds(doc["delay_ms"].GetInt());
    if (doc.HasMember("close") && doc["close"].IsBool())
        step.close = doc["close"].GetBool();
    // A missing, negative or fractional number gives an empty optional, which keeps "not set"
    // apart from an explicit 0.
    const auto size = [&doc](const char* key) -> std::optional<size_t>
    {
        if (doc.HasMember(key) && doc[key].IsUint64())
            return static_cast<size_t>(doc[key].GetUint64());
        return std::nullopt;
    };
    step.stallAfter = size("stall_after");
    step.cutAfter = size("cut_after");
    step.padTo = size("pad_to");
    if (doc.HasMember("hold") && doc["hold"].IsBool())
        step.hold = doc["hold"].GetBool();
    // Queued only when complete, so a request arriving meanwhile cannot take a half-filled step.
    m_Control.Push(doc["request"].GetString(), std::move(step));
    response.set_content("ok", "text/plain");
}

// Answers "ok" whether or not a reply is waiting under that name; "/control/held" tells the
// number.
void SimServer::ReleaseHeld(const httplib::Request& request, httplib::Response& response)
{
    rapidjson::Document doc;
    doc.Parse(request.body.c_str(), request.body.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("request") || !doc["request"].IsString())
        return BadRequest(response, "expected a JSON object with \"request\"");
    m_Control.Release(doc["request"].GetString());
    response.set_content("ok", "text/plain");
}

void SimServer::StreamPush(const httplib::Request& request, httplib::Response& response)
{
    rapidjson::Document doc;
    doc.Parse(request.body.c_str(), request.body.size());
    // The type is narrowed to one byte below, where 256 would silently become 0, so larger numbers
    // are refused here.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("type") || !doc["type"].IsUint() ||
        doc["type"].GetUint() > 255 || !doc.HasMember("record") || !doc["record"].IsString())
        return BadRequest(response, "expected a JSON object with \"type\" (0-255) and \"record\" (hex)");
    const auto bytes = SimFromHex({doc["record"].GetString(), doc["record"].GetStringLength()});
    if (!bytes)
        return BadRequest(response, "\"record\" is not hexadecimal");
    // Optional: if it is missing or not a boolean, the record goes out undeflated and no error is
    // reported.
    const bool deflate = doc.HasMember("deflate") && doc["deflate"].IsBool() && doc["deflate"].GetBool();
    m_Stream.Push({static_cast<std::uint8_t>(doc["type"].GetUint()), *bytes, deflate});
    response.set_content("ok", "text/plain");
}

void SimServer::StreamDamage(const httplib::Request& request, httplib::Response& response)
{
    rapidjson::Document doc;
    doc.Parse(request.body.c_str(), request.body.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("faults") || !doc["faults"].IsArray())
        return BadRequest(response, "expected a JSON object with \"faults\"");
    // Faults combine as bits, so ["split", "wrong-size"] asks for both on the same record. They
    // are gathered before the stream server is told, so one unknown name refuses the whole list.
    unsigned faults = 0;
    for (const rapidjson::Value& fault : doc["faults"].GetArray())
    {
        // An entry that is not a string becomes "", which matches no fault, and gets the same
        // refusal as an unknown name.
        const std::string name = fault.IsString() ? fault.GetString() : "";
        if (name == "split")
            faults |= SimStreamSplit;
        else if (name == "corrupt-crc")
            faults |= SimStreamCorruptCrc;
        else if (name == "wrong-size")
            faults |= SimStreamWrongSize;
        else
            return BadRequest(response, "a fault is one of \"split\", \"corrupt-crc\", \"wrong-size\"");
    }
    m_Stream.DamageNext(faults);
    response.set_content("ok", "text/plain");
}

// The counts and the frames come from separate calls while the stream server may be running, so
// the frames can include one from a connection that the count, read earlier, does not have yet.
std::string SimServer::StreamLogJson() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("connections");
    json.Int(m_Stream.AcceptedConnections());
    json.Key("ended");
    json.Int(m_Stream.EndedConnections());
    json.Key("frames");
    json.StartArray();
    for (const SimStreamFrame& frame : m_Stream.ReceivedFrames())
    {
        json.StartObject();
        json.Key("connection");
        json.Int(frame.Connection);
        json.Key("at_ms");
        json.Int64(frame.AtMs);
        json.Key("type");
        json.Uint(frame.Type);
        json.Key("crc_ok");
        json.Bool(frame.CrcOk);
        json.Key("record");
        const std::string hex = SimHex(frame.Record);
        json.String(hex.c_str(), static_cast<rapidjson::SizeType>(hex.size()));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string SimServer::StreamTopicsJson() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartArray();
    for (const SimMarketFeed::HeldTopic& topic : m_Feed.HeldTopics())
    {
        json.StartObject();
        json.Key("type");
        json.Uint(topic.Type);
        json.Key("key");
        // The writer escapes the key's text, and passing the length spares it from looking for the
        // end.
        json.String(topic.Key.c_str(), static_cast<rapidjson::SizeType>(topic.Key.size()));
        json.EndObject();
    }
    json.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}
