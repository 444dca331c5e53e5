/*
 * Runs the HTTPS client functions against a simulated broker and checks both ends of a transfer:
 * the HttpReply the caller gets, and the requests and connection counts the simulator recorded. A
 * test scripts the simulator's behaviour (a fixed reply, a delay, a hold, a closed connection)
 * before it sends the request that is to meet it. The fixture's settings carry one connection
 * cache, so the number of accepted connections depends on the order of the requests within a test.
 * The download tests add a work folder and check the file on disk as well.
 */
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"
#include "transport/HttpConnectionCache.h"
#include "transport/HttpTransport.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
/// A port on 127.0.0.1 that nothing listens on.
int ClosedPort()
{
    // The socket is bound but never set to listen, and it is closed before the number is returned,
    // so a connection to that port is refused at once instead of timing out.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero initialisation leaves sin_port at 0, which asks the kernel to pick a free port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // In and out: getsockname reads the buffer's size from it and writes back the size of the
    // address.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The kernel stores the port in network byte order: 8080 is held as the bytes 1F 90, and
    // without ntohs a little-endian machine would read 36895.
    return ntohs(address.sin_port);
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty
// connection cache and its first transfer has neither a connection to reuse nor a session to
// resume.
class HttpTransportTest : public SimBrokerTest
{
protected:
    HttpTransportTest()
    {
        // The simulator's certificate comes from a throw-away CA. Without this bundle a transfer
        // fails the certificate check, as AServerWhoseAuthorityIsNotTrustedFails shows.
        m_Settings.caBundle = m_Sim.CaFile();
        // As the engine's settings: every transfer goes through the cache.
        m_Settings.connections = std::make_shared<HttpConnectionCache>();
    }

    // Connections, not requests: the count stays the same when a transfer reuses a connection and
    // goes up by one when it opens a new one.
    int Accepted() const { return m_Sim.HttpsConnections().accepted; }

    // Keep this before m_Settings. Members are destroyed in reverse order, so the fixture lets go
    // of the connection cache while the library object still exists.
    HttpLibrary m_Library;
    TransferSettings m_Settings;
};

// The body already holds its own '=' and '&'. It must arrive as the same 43 bytes, so a client
// that encoded it once more would fail both the body and the length check.
TEST_F(HttpTransportTest, FormPostSendsTheBodyByteForByteWithTheFormTypeAndNothingElse)
{
    const std::string body = "request=viewOrder&brokerAccountId=0011D0001";
    const HttpReply reply = HttpPost(m_Sim.Url("/tk2/orderStatus"), body, {}, m_Settings);
    // ASSERT, so that a failed transfer stops the test here with its error text rather than with
    // misleading mismatches further down.
    ASSERT_TRUE(reply.completed) << reply.error;

    const auto received = m_Sim.Received();
    // ASSERT again: indexing received[0] in an empty list would be undefined behaviour.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/tk2/orderStatus");
    EXPECT_EQ(received[0].query, "");
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(received[0].Header("Content-Length"), std::to_string(body.size()));
    // No cookie list was passed, so no Cookie header may appear. Without Accept-Encoding the
    // client has not offered to take a compressed reply.
    EXPECT_FALSE(received[0].HasHeader("User-Agent"));
    EXPECT_FALSE(received[0].HasHeader("Cookie"));
    EXPECT_FALSE(received[0].HasHeader("Accept-Encoding"));
}

// libcurl gives a POST the form type by default, so the JSON type has to replace that header and
// not stand beside it.
TEST_F(HttpTransportTest, JsonPostSendsExactlyOneJsonContentTypeAndKeepsTheQuery)
{
    const std::string body = R"({"source":5,"stockCode":"BBCA"})";
    const HttpReply reply = HttpPostJson(
        m_Sim.Url("/tk2/oltOrder?request=orderAdvanced&brokerAccountId=0011D0001"), body, {}, m_Settings);
    ASSERT_TRUE(reply.completed) << reply.error;

    const auto received = m_Sim.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].query, "request=orderAdvanced&brokerAccountId=0011D0001");
    // The simulator files a request under this name, and scripts such as NextReply pick their
    // request by it. Here it can only come from the query, since the JSON body has no request
    // parameter.
    EXPECT_EQ(received[0].name, "orderAdvanced");
    EXPECT_EQ(received[0].body, body);
    // Looking up one header by name would not reveal a second one, so the lines are counted.
    // Header names are case-insensitive, hence strcasecmp.
    int contentTypes = 0;
    for (const auto& [name, value] : received[0].headers)
        contentTypes += (strcasecmp(name.c_str(), "Content-Type") == 0) ? 1 : 0;
    EXPECT_EQ(contentTypes, 1);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
}

TEST_F(HttpTransportTest, GetSendsTheQueryAndNoBody)
{
    const HttpReply reply = HttpGet(m_Sim.Url("/tk2/tickoraData?request=stockInitOneDay"), {}, m_Settings);
    ASSERT_TRUE(reply.completed) << reply.error;

    const auto received = m_Sim.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].query, "request=stockInitOneDay");
    EXPECT_EQ(received[0].body, "");
}

// completed says only that a whole reply arrived, not that the request succeeded. A caller has to
// look at status too, since 500 and 404 both count as completed.
TEST_F(HttpTransportTest, AnyStatusIsACompletedReplyWithItsBody)
{
    m_Sim.NextReply("viewOrder", 500, "<html>Internal Server Error</html>");
    const HttpReply error = HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings);
    EXPECT_TRUE(error.completed);
    EXPECT_EQ(error.status, 500);
    EXPECT_EQ(error.body, "<html>Internal Server Error</html>");

    const HttpReply unknown = HttpGet(m_Sim.Url("/no/such/path"), {}, m_Settings);
    EXPECT_TRUE(unknown.completed);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, "Not Found");
}

// The caller gets the 302 itself together with its body. The single recorded request shows that
// /elsewhere was never fetched.
TEST_F(HttpTransportTest, ARedirectIsNotFollowed)
{
    m_Sim.NextReply("/moved", 302, "moved", {{"Location", "/elsewhere"}});
    const HttpReply reply = HttpGet(m_Sim.Url("/moved"), {}, m_Settings);
    EXPECT_TRUE(reply.completed);
    EXPECT_EQ(reply.status, 302);
    EXPECT_EQ(reply.body, "moved");
    EXPECT_EQ(m_Sim.Received().size(), 1u);
}

// Every way a transfer can fail ends on the error path with the program's
// own words, which name the server, never libcurl's English and never with a
// body that a caller could mistake for a reply.
TEST_F(HttpTransportTest, FailedTransfersNeverCarryABody)
{
    const std::string sim = "127.0.0.1 port " + std::to_string(m_Sim.HttpsPort());
    // A copy, so that the 300 ms limit applies to the first transfer only and the later failures
    // are not mistaken for timeouts.
    TransferSettings shortTimeout = m_Settings;
    shortTimeout.timeout = std::chrono::milliseconds(300);
    // The delay is ten times the limit, so the timeout is bound to come first.
    m_Sim.DelayNext("viewOrder", std::chrono::milliseconds(3000));
    const HttpReply timedOut = HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, shortTimeout);
    EXPECT_FALSE(timedOut.completed);
    EXPECT_EQ(timedOut.error, "The server " + sim + " did not answer in time: the transfer timed out.");
    EXPECT_THAT(timedOut.body, IsEmpty());

    const int closedPort = ClosedPort();
    const HttpReply refused =
        HttpGet("https://127.0.0.1:" + std::to_string(closedPort) + "/tk2/tickoraData", {}, m_Settings);
    EXPECT_FALSE(refused.completed);
    EXPECT_EQ(refused.error, "Could not connect to 127.0.0.1 port " + std::to_string(closedPort) +
                                 ": the server is not answering, or the network is down.");

    // The timed-out transfer's connection is gone and the refused one never existed, so this POST
    // goes out on a new connection. That is why the error names the server here, unlike the
    // NotSentAgainError() expected when a reused connection closes under a POST.
    m_Sim.CloseNext("viewTradeDone");
    const HttpReply closed = HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewTradeDone", {}, m_Settings);
    EXPECT_FALSE(closed.completed);
    EXPECT_EQ(closed.error, "The connection to " + sim + " broke off before the reply was complete.");

    // The .invalid top-level domain is reserved and never resolves. The URL gives no port, so the
    // message must show the https default, 443.
    const HttpReply unknown = HttpGet("https://trading.invalid/tk2/tickoraData", {}, m_Settings);
    EXPECT_FALSE(unknown.completed);
    EXPECT_EQ(unknown.error,
              "The server trading.invalid port 443 could not be found: check the server in the connection "
              "settings.");

    // libcurl can also read file URLs, so the transport has to refuse the scheme for this to fail.
    // Only the failure is checked, not its wording.
    const HttpReply notWeb = HttpGet("file:///etc/hostname", {}, m_Settings);
    EXPECT_FALSE(notWeb.completed);
}

TEST_F(HttpTransportTest, TheCertificateMustNameTheHost)
{
    // The certificate has to cover the address as well as the name. The path does not matter: a
    // 404 would still be a completed reply.
    for (const char* host : {"127.0.0.1", "localhost"})
    {
        const HttpReply reply = HttpGet(
            "https://" + std::string(host) + ":" + std::to_string(m_Sim.HttpsPort()) + "/x", {}, m_Settings);
        EXPECT_TRUE(reply.completed) << host << ": " << reply.error;
    }
    // Clears the requests recorded by the loop, so that the empty list expected below speaks for
    // the wrong-name transfer alone.
    m_Sim.Reset();

    // The body carries a PIN. The certificate is checked during the handshake, before any part of
    // the request goes out, so a wrong name must leave the simulator with nothing received.
    const HttpReply wrongName =
        HttpPost("https://127.0.0.1:" + std::to_string(m_Sim.WrongNamePort()) + "/tk2/orderStatus",
                 "request=storePin&brokerAccountId=0011D0001&pin=246810", {}, m_Settings);
    EXPECT_FALSE(wrongName.completed);
    EXPECT_EQ(wrongName.error, "The server 127.0.0.1 port " + std::to_string(m_Sim.WrongNamePort()) +
                                   " could not prove it is that server: its certificate is not trusted or "
                                   "names another server. Nothing was sent.");
    EXPECT_THAT(m_Sim.Received(), IsEmpty()) << "nothing may be sent to a host that failed the check";
}

// Same server and same URL as in the passing tests; only the trusted CA differs. Default settings
// name no bundle, so the check has to fail before the PIN in the body is sent.
TEST_F(HttpTransportTest, AServerWhoseAuthorityIsNotTrustedFails)
{
    const TransferSettings systemStore; // the machine's store does not hold the throw-away CA
    const HttpReply reply =
        HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=storePin&pin=246810", {}, systemStore);
    EXPECT_FALSE(reply.completed);
    EXPECT_THAT(reply.error, HasSubstr("certificate"));
    EXPECT_THAT(m_Sim.Received(), IsEmpty());
}

TEST_F(HttpTransportTest, CookieLinesReachOnlyTheHostAndPathTheyWereIssuedFor)
{
    // Tab-separated lines in the Netscape cookie file format. The #HttpOnly_ prefix marks a cookie
    // and is not a comment, and an expiry of 0 makes a session cookie. The third line belongs to
    // another host and must not show up in either request.
    const CookieList cookies = {
        "#HttpOnly_127.0.0.1\tFALSE\t/\tTRUE\t0\tJSESSIONID\tA1B2C3",
        "127.0.0.1\tFALSE\t/tk2/orderStatus\tTRUE\t0\tSTATUS\t7",
        "broker.example\tFALSE\t/\tTRUE\t0\tOTHER\tnever",
    };
    ASSERT_TRUE(HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", cookies, m_Settings).completed);
    ASSERT_TRUE(HttpPost(m_Sim.Url("/tk2/tickoraData"), "request=idxTime", cookies, m_Settings).completed);

    const auto received = m_Sim.Received();
    ASSERT_EQ(received.size(), 2u);
    // Both cookies match this path, and the one with the longer path comes first: /tk2/orderStatus
    // before /. The second request, to /tk2/tickoraData, matches only the / cookie.
    EXPECT_EQ(received[0].Header("Cookie"), "STATUS=7; JSESSIONID=A1B2C3");
    EXPECT_EQ(received[1].Header("Cookie"), "JSESSIONID=A1B2C3");
}

// The reply is held back for 20 seconds, so a return within 500 ms shows that the flag is looked
// at during the wait and not only when data arrives.
TEST_F(HttpTransportTest, ARunningTransferStopsAtOnceWhenAskedTo)
{
    m_Sim.DelayNext("viewOrder", std::chrono::seconds(20));
    // Written on this thread while the transfer reads it on the worker, so it has to be atomic,
    // and it must outlive the transfer that holds its address.
    std::atomic<bool> stop{false};
    HttpReply reply;
    std::thread worker(
        [&] { reply = HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings, &stop); });
    // Wait until the request is on the server, so the stop hits a transfer in flight.
    while (m_Sim.Received().empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const auto asked = std::chrono::steady_clock::now();
    stop.store(true);
    // The worker writes reply, so it may be read only after the join.
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
    EXPECT_FALSE(reply.completed);
    EXPECT_EQ(reply.error, "Transfer cancelled");

    // The cancelled transfer's connection went with it: the next request
    // neither reads the abandoned reply nor waits for it.
    const HttpReply next = HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewTradeDone", {}, m_Settings);
    EXPECT_TRUE(next.completed) << next.error;
    EXPECT_EQ(m_Sim.Received().size(), 2u);
    // One connection for the cancelled transfer and one for the next request. Had the first been
    // kept for reuse, the count would be 1.
    EXPECT_EQ(Accepted(), 2);

    // Asked before it starts, it sends nothing, though the live connection
    // could carry request and reply at once.
    const HttpReply early =
        HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings, &stop);
    EXPECT_EQ(early.error, "Transfer cancelled");
    EXPECT_EQ(m_Sim.Received().size(), 2u);
}

TEST_F(HttpTransportTest, RequestsToAHostGoOverOneConnectionAndEachConnectionResumesOnlyItsOwnSession)
{
    ASSERT_TRUE(HttpGet(m_Sim.Url("/tk2/tickoraData?request=stockInitOneDay"), {}, m_Settings).completed);
    ASSERT_TRUE(HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings).completed);
    ASSERT_TRUE(
        HttpPostJson(m_Sim.Url("/tk2/oltOrder?request=orderAdvanced"), "{}", {}, m_Settings).completed);
    // The three requests ran one after another, so each found the connection idle again, whatever
    // its method or path.
    EXPECT_EQ(Accepted(), 1);

    // While one request is held, another to the same host needs a connection
    // of its own; the first one's session, in use on the other thread, is
    // not handed to it.
    const auto twoAtOnce = [&]
    {
        // Held until Release, not for a fixed time, so both requests are sure to be under way
        // together however slow the machine is.
        m_Sim.HoldNext("viewOrder");
        HttpReply held;
        std::thread worker(
            [&] { held = HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings); });
        // EXPECT, not ASSERT: a return from here would destroy a thread that is still joinable,
        // which ends the program. Release and join must be reached whatever the result.
        EXPECT_TRUE(WaitFor([&] { return m_Sim.Held("viewOrder") > 0; }));
        EXPECT_TRUE(
            HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewTradeDone", {}, m_Settings).completed);
        m_Sim.Release("viewOrder");
        worker.join();
        EXPECT_TRUE(held.completed);
    };
    twoAtOnce();
    SimProcess::TlsConnections connections = m_Sim.HttpsConnections();
    // The held request reused the idle connection and the other opened a second one: 1 + 1 = 2.
    // The new one made a full handshake, so none is resumed.
    EXPECT_EQ(connections.accepted, 2);
    EXPECT_EQ(connections.resumed, 0);

    // The server closes both: each connection comes back on its own session.
    m_Sim.CloseHttpsConnections();
    // The simulator must have closed both before the next round starts, or a request could still
    // find an open connection and the counts below would not hold.
    ASSERT_TRUE(WaitFor([&] { return m_Sim.HttpsConnections().open == 0; }));
    twoAtOnce();
    connections = m_Sim.HttpsConnections();
    // Two new connections on top of the 2 before make 4, and both resume: the two sessions are
    // kept apart, one for each connection.
    EXPECT_EQ(connections.accepted, 4);
    EXPECT_EQ(connections.resumed, 2);

    // Without a cache each transfer has a connection of its own.
    TransferSettings alone = m_Settings;
    // Drops the cache from this copy only; the fixture's settings keep theirs.
    alone.connections.reset();
    ASSERT_TRUE(HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, alone).completed);
    ASSERT_TRUE(HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, alone).completed);
    // The count goes from 4 to 6 although the cache still has idle connections to this host: the
    // two transfers use neither those nor each other's.
    EXPECT_EQ(Accepted(), 6);
}

// For the thread sanitizer: a burst of requests to one host, time and again
// on new connections, so that several connections resume and take the
// server's new tickets at the same moment on different threads.
TEST_F(HttpTransportTest, BurstsOfRequestsToAHostOnNewConnectionsAllComplete)
{
    constexpr int kAtOnce = 6;
    const std::string url = m_Sim.Url("/tk2/tickoraData?request=stockInitOneDay");
    for (int burst = 0; burst < 20; ++burst)
    {
        // Without this the later bursts would reuse open connections and make no handshakes, so
        // there would be nothing to resume.
        m_Sim.CloseHttpsConnections();
        ASSERT_TRUE(WaitFor([&] { return m_Sim.HttpsConnections().open == 0; }));
        // The workers hold references to both counters, so the joins below must come before the
        // end of this loop body.
        std::atomic<int> ready{0};
        std::atomic<int> completed{0};
        std::vector<std::thread> workers;
        for (int i = 0; i < kAtOnce; ++i)
            workers.emplace_back(
                [&]
                {
                    // All go together, as a page's timers send them.
                    ++ready;
                    // A start gate: each worker counts itself in and spins until all six are
                    // there, so the requests overlap instead of running one by one.
                    while (ready < kAtOnce)
                        std::this_thread::yield();
                    if (HttpGet(url, {}, m_Settings).completed)
                        ++completed;
                });
        for (std::thread& worker : workers)
            worker.join();
        EXPECT_EQ(completed, kAtOnce) << "burst " << burst;
    }
    // The first burst has no earlier session, so resumptions can only come from the other 19
    // bursts, 114 requests in all. The check asks for at least one and not for an exact number.
    EXPECT_GT(m_Sim.HttpsConnections().resumed, 0);
}

// The connection is already closed before the POST is sent, so moving to a new one cannot send the
// order twice. This differs from a connection that closes after the POST went out.
TEST_F(HttpTransportTest, AConnectionTheServerClosedWhileIdleIsLeftForANewOne)
{
    ASSERT_TRUE(HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings).completed);
    m_Sim.CloseHttpsConnections();
    // Waits for the close to take effect, so that the POST meets a dead connection and not one
    // that is just closing.
    ASSERT_TRUE(WaitFor([&] { return m_Sim.HttpsConnections().open == 0; }));

    const HttpReply reply =
        HttpPostJson(m_Sim.Url("/tk2/oltOrder?request=orderAdvanced"), "{}", {}, m_Settings);
    EXPECT_TRUE(reply.completed) << reply.error;
    // One arrival shows that the closed connection was noticed without using up the POST on it.
    EXPECT_EQ(m_Sim.Received("orderAdvanced").size(), 1u);
    EXPECT_EQ(Accepted(), 2);
}

// A GET changes nothing on the server, so repeating it does no harm, and the caller sees an
// ordinary 200 instead of the broken connection.
TEST_F(HttpTransportTest, AGetWhoseConnectionClosesUnderItGoesOutOnceMoreOnANewConnection)
{
    ASSERT_TRUE(HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings).completed);
    // Applies to one request only: the first attempt, on the connection left by the POST above, is
    // cut off, and the repeat gets its normal reply.
    m_Sim.CloseNext("stockInitOneDay");
    const HttpReply reply = HttpGet(m_Sim.Url("/tk2/tickoraData?request=stockInitOneDay"), {}, m_Settings);
    EXPECT_TRUE(reply.completed) << reply.error;
    EXPECT_EQ(reply.status, 200);
    // Both attempts reached the simulator. The first used connection 1 and the repeat opened
    // connection 2.
    EXPECT_EQ(m_Sim.Received("stockInitOneDay").size(), 2u);
    EXPECT_EQ(Accepted(), 2);
}

// The server may have taken the order (or the withdrawal) before the
// connection went: sending it again could place it twice.
TEST_F(HttpTransportTest, APostWhoseConnectionClosesUnderItIsNeverSentAgain)
{
    // request is the name the simulator knows the POST by. It is used to script the close and to
    // count the arrivals, and in the orderWithdraw case it also goes into the body.
    struct Case
    {
        HttpMethod method;
        std::string url;
        std::string request;
    };
    const std::vector<Case> cases = {
        {HttpMethod::JsonPost, m_Sim.Url("/tk2/oltOrder?request=orderAdvanced"), "orderAdvanced"},
        {HttpMethod::FormPost, m_Sim.Url("/tk2/oltOrder"), "orderWithdraw"},
        // Its parameters in the query: once its head is out, the server has it whole.
        {HttpMethod::FormPost, m_Sim.Url("/tk2/oltOrder?request=cancelGTCOrder&id=G1001"), "cancelGTCOrder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        // Forgets the previous case's requests, so the count of one below belongs to this case.
        m_Sim.Reset();
        // Leaves an idle connection in the cache. The POST under test then goes out on a reused
        // connection, the situation in which the GET test above expects a repeat.
        ASSERT_TRUE(HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings).completed);
        HttpRequest post;
        post.method = c.method;
        post.url = c.url;
        // The JSON case gets a JSON body. A form URL without a query gets its parameters in the
        // body, such as request=orderWithdraw&orderId=100001. The cancelGTCOrder case matches
        // neither branch and is sent with an empty body.
        if (c.method == HttpMethod::JsonPost)
            post.body = R"({"stockCode":"BBCA","price":9150})";
        else if (c.url.find('?') == std::string::npos)
            post.body = "request=" + c.request + "&orderId=100001";
        m_Sim.CloseNext(c.request);

        const HttpReply reply = PerformTransfer(post, m_Settings);
        EXPECT_FALSE(reply.completed);
        // A text of its own, so that the caller can tell a POST whose outcome is unknown from one
        // that never reached the server.
        EXPECT_EQ(reply.error, NotSentAgainError());
        EXPECT_EQ(m_Sim.Received(c.request).size(), 1u);

        const HttpReply next = HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, m_Settings);
        EXPECT_TRUE(next.completed) << next.error;
        // Counted again after another transfer, which shows that the POST was not put aside and
        // sent along with the next request.
        EXPECT_EQ(m_Sim.Received(c.request).size(), 1u);
    }
}

// The sink returns true to go on and false to stop. A refusal makes the whole transfer a failed
// one, although the server did nothing wrong.
TEST_F(HttpTransportTest, ASinkTakesTheBodyAsItArrivesAndMayRefuseIt)
{
    HttpRequest request;
    request.method = HttpMethod::FormPost;
    request.url = m_Sim.Url("/tk2/orderStatus");
    request.body = "request=viewOrder";
    // Far larger than the chunks libcurl hands over by default, so taken has to be put together
    // from several calls.
    m_Sim.NextReply("viewOrder", 200, std::string(300'000, 'x'));
    std::string taken;
    const HttpReply whole = PerformTransferTo(request, m_Settings,
                                              [&taken](std::string_view chunk)
                                              {
                                                  taken += chunk;
                                                  return true;
                                              });
    EXPECT_TRUE(whole.completed);
    EXPECT_EQ(whole.status, 200);
    EXPECT_THAT(whole.body, IsEmpty()) << "the body went to the sink";
    EXPECT_EQ(taken, std::string(300'000, 'x'));

    // A scripted reply serves one request, so it has to be set again for the second transfer.
    m_Sim.NextReply("viewOrder", 200, std::string(300'000, 'x'));
    size_t kept = 0;
    const HttpReply refused = PerformTransferTo(request, m_Settings,
                                                [&kept](std::string_view chunk)
                                                {
                                                    // Checks before it counts, so kept never goes above
                                                    // 1000. A first chunk of 16384 bytes is refused at
                                                    // once, as 0 + 16384 > 1000. Smaller chunks only put
                                                    // the refusal off, since 300,000 bytes have to pass.
                                                    if (kept + chunk.size() > 1000)
                                                        return false;
                                                    kept += chunk.size();
                                                    return true;
                                                });
    EXPECT_FALSE(refused.completed);
}

TEST_F(HttpTransportTest, AStallLimitEndsATransferOfAServerThatSendsNothing)
{
    TransferSettings patient = m_Settings;
    // Zero means no overall limit. If it meant an immediate timeout, the error would be the
    // timed-out text and not the stall text expected below.
    patient.timeout = std::chrono::milliseconds(0);
    // With no overall limit, this second of silence is what ends the transfer, long before the
    // 20-second delay is over.
    patient.stallLimit = std::chrono::seconds(1);
    m_Sim.DelayNext("viewOrder", std::chrono::seconds(20));
    const HttpReply reply = HttpPost(m_Sim.Url("/tk2/orderStatus"), "request=viewOrder", {}, patient);
    EXPECT_FALSE(reply.completed);
    EXPECT_EQ(reply.error, "The server 127.0.0.1 port " + std::to_string(m_Sim.HttpsPort()) +
                               " stopped sending: the transfer was too slow and was ended.");
}

// Adds a work folder and a target path inside it. The banner folder is not created here: a test
// that expects a file there has to create it first.
class HttpDownloadTest : public HttpTransportTest
{
protected:
    TempWorkDir m_WorkDir;
    // Built from m_WorkDir, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const std::filesystem::path m_Target = m_WorkDir.Path() / "banner" / "promo.gif";
};

TEST_F(HttpDownloadTest, AWholeReplyReplacesTheFileByteForByte)
{
    // The length is given because the text holds a NUL: without it the string would end after the
    // 6 characters of GIF89a. The high byte and the line end would show up any text conversion on
    // the way to disk.
    const std::string bytes("GIF89a\0\x01\xff\r\n", 11);
    std::filesystem::create_directories(m_Target.parent_path());
    // The old content is 11 bytes long, the same as the new, so only a comparison of the bytes
    // tells whether the file was replaced.
    WriteFileBytes(m_Target, "old picture");
    m_Sim.NextReply("/banners/promo.gif", 200, bytes);

    const HttpReply reply = HttpDownload(m_Sim.Url("/banners/promo.gif"), m_Target, {}, m_Settings);
    EXPECT_TRUE(reply.completed) << reply.error;
    EXPECT_EQ(ReadFileBytes(m_Target), bytes);
    // A finished download may leave no partial file next to the target.
    EXPECT_FALSE(std::filesystem::exists(m_Target.string() + ".part"));
}

// A missing picture or a broken connection must not leave an error page or a
// truncated file where the picture belongs.
TEST_F(HttpDownloadTest, AFailedOrNon200DownloadLeavesTheFileAsItWas)
{
    std::filesystem::create_directories(m_Target.parent_path());
    WriteFileBytes(m_Target, "old picture");

    const HttpReply missing = HttpDownload(m_Sim.Url("/banners/promo.gif"), m_Target, {}, m_Settings);
    // Completed, although the file was not replaced: a caller must check for status 200 before it
    // takes the file for new.
    EXPECT_TRUE(missing.completed);
    EXPECT_EQ(missing.status, 404);

    // Twice: a GET whose reused connection closes goes out once more.
    m_Sim.CloseNext("/banners/promo.gif");
    m_Sim.CloseNext("/banners/promo.gif");
    const HttpReply broken = HttpDownload(m_Sim.Url("/banners/promo.gif"), m_Target, {}, m_Settings);
    EXPECT_FALSE(broken.completed);

    // Checked after both failures, the 404 and the broken connection, so neither may have touched
    // the file.
    EXPECT_EQ(ReadFileBytes(m_Target), "old picture");
    EXPECT_FALSE(std::filesystem::exists(m_Target.string() + ".part"));

    // The folder none does not exist. The download reports a failure and leaves it to the caller
    // to create the folder.
    const HttpReply noFolder =
        HttpDownload(m_Sim.Url("/banners/promo.gif"), m_WorkDir.Path() / "none" / "x.gif", {}, m_Settings);
    EXPECT_FALSE(noFolder.completed);
}

// Besides letters and digits, the marks - . _ ~ also pass unchanged. The rest is encoded byte by
// byte, so a value can go into a query or form body without ending its own parameter.
TEST(PercentEncodeTest, LeavesLettersAndDigitsAndEncodesEverythingElse)
{
    // Unencoded, 12&pin=9 would add a pin parameter of its own. A space becomes %20 and not '+',
    // and a real '+' becomes %2B, so the two stay distinct. A two-byte UTF-8 character gives two
    // escapes, which needs bytes above 0x7F treated as unsigned.
    const std::pair<std::string, std::string> cases[] = {
        {"0011D0001", "0011D0001"},
        {"BBCA-W.x_y~", "BBCA-W.x_y~"},
        {"12&pin=9", "12%26pin%3D9"},
        {"a b+c%", "a%20b%2Bc%25"},
        {"\"\\/?#", "%22%5C%2F%3F%23"},
        {"\xc3\xa9", "%C3%A9"},
        {"", ""},
    };
    for (const auto& [value, encoded] : cases)
        EXPECT_EQ(PercentEncode(value), encoded) << value;
}
} // namespace
