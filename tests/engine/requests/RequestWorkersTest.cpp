/*
 * Runs the request workers against the simulated broker and checks what each one sends, what it
 * leaves for its owner and what it logs. A test fills a worker's inputs, runs it to its end and
 * reads code, response and cookies, while the simulator keeps the requests it received for
 * comparison. A run uses up the body, so a body has to be read before the run and set again for
 * the next one. The later tests cover cancelling, owners that go away while a request is under
 * way, exceptions and the wiping of secrets.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/requests/account_threads.h"
#include "engine/requests/login3thread.h"
#include "engine/requests/order_threads.h"
#include "engine/servers/Servers.h"
#include "tests/support/RequestPolling.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "transport/OwnedRequest.h"
#include "transport/RequestJoiner.h"

using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::UnorderedElementsAre;
using namespace thread_wrapper;

namespace
{
constexpr const char* kLoginBody = R"({"user":"demo01","password":"Tickora#01"})";
// The exception's text, which has to turn up unchanged in a worker's response and, for orders, in
// the log.
constexpr const char* kThrown = "out of memory";

/// A kind whose body throws before it sends anything.
template <class Kind>
class Throwing final : public Kind
{
protected:
    // Only the body is replaced. The setters, the fields and the handling of an exception remain
    // those of the real kind.
    void Run() override { throw std::runtime_error(kThrown); }
};

/// How a run ends.
enum class Path
{
    Reply,
    FailedTransfer,
    Cancelled,
    Thrown,
};

// Labels the failures of RunAlong with the path they came from. The value after the switch is
// reached only by a number outside the enum.
const char* Name(Path path)
{
    switch (path)
    {
    case Path::Reply:
        return "reply";
    case Path::FailedTransfer:
        return "failed transfer";
    case Path::Cancelled:
        return "cancelled";
    case Path::Thrown:
        return "thrown";
    }
    return "?";
}

/// Empty, and no byte of its buffer (up to the capacity it keeps) spells `secret`.
::testing::AssertionResult HoldsNoTrace(const std::string& field, std::string_view secret)
{
    if (!field.empty())
        return ::testing::AssertionFailure() << "still holds \"" << field << "\"";
    // Emptying a string usually leaves its old characters in the buffer, so a check for emptiness
    // alone would pass even if nothing had been overwritten.
    if (std::string_view(field.data(), field.capacity()).find(secret) != std::string_view::npos)
        return ::testing::AssertionFailure() << "its buffer still spells " << secret;
    return ::testing::AssertionSuccess();
}

// Returns only lines that end in a line break: "a\r\nb" gives just "a", and an empty text gives
// none. The step of 2 skips both characters of the break.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start))
    {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Plays the part of the workers' owner. The members hold server addresses and transfer settings
// that lead to the simulator, and a log folder inside the scratch directory.
class RequestWorkersTest : public SimBrokerTest
{
protected:
    RequestWorkersTest()
    {
        m_Transfer.caBundle = m_Sim.CaFile();
        m_Servers.m_Server = "127.0.0.1";
        m_Servers.m_SecurePort = std::to_string(m_Sim.HttpsPort());
        m_Servers.m_DataURL = "/tk2/tickoraData";
        m_Servers.m_OrderURL = "/tk2/oltOrder";
        m_Servers.m_StatusURL = "/tk2/orderStatus";
    }

    /// The owner's part: inputs, Start, poll until done, TryFinish.
    void Run(thread_request& request)
    {
        // Set for every run, because a worker starts with settings that do not know the
        // simulator's CA file.
        request.m_Transfer = m_Transfer;
        RunToDone(request);
    }

    /// Logs demo01 in and returns the session's cookie lines.
    CookieList Login()
    {
        OwnedRequest<login3thread> login;
        login->m_Url = m_Servers.SecureUrl(m_Servers.m_DataURL) + "?request=login3";
        login->m_PostFields = kLoginBody;
        Run(*login);
        EXPECT_EQ(login->m_Code, 200);
        // The lines are copied out, since the worker ends with this function.
        return login->m_Cookies;
    }

    std::string Unreachable() const
    {
        // Port 1 on the loopback: nothing listens there, the connection is refused at once.
        return "https://127.0.0.1:1/tk2/oltOrder";
    }

    /// Runs a worker of `Kind` (of Throwing<Kind> for Path::Thrown) to its
    /// end along `path`, after `prepare` set it up for a reply; `request` names
    /// it for the simulator, which holds the reply of a run to be cancelled.
    /// `check` then looks at what the run left.
    template <class Kind>
    void RunAlong(Path path, const char* request, const std::function<void(Kind&)>& prepare,
                  const std::function<void(const Kind&)>& check)
    {
        SCOPED_TRACE(Name(path));
        // A generic lambda, because Kind and Throwing<Kind> are different types that have to go
        // through the same steps.
        const auto run = [&](Kind& worker)
        {
            prepare(worker);
            worker.m_Transfer = m_Transfer;
            // Has to follow prepare, which sets the real address.
            if (path == Path::FailedTransfer)
                worker.m_Url = Unreachable();
            if (path != Path::Cancelled)
            {
                RunToDone(worker);
            }
            else
            {
                // Forgets the requests of earlier runs. Otherwise WaitForServer(1) would return at
                // once and Cancel could come before this request was sent.
                m_Sim.Reset();
                m_Sim.DelayNext(request, std::chrono::seconds(20));
                ASSERT_TRUE(worker.Start());
                // Once the simulator has the whole request, the worker can only be waiting for the
                // delayed reply, which is the state to be cancelled.
                WaitForServer(1);
                worker.Cancel();
                // Cancel only asks the worker to stop. TryFinish is called after the state has
                // left Running, so it has a finished run to collect.
                while (worker.GetState() == thread_request::Running)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                EXPECT_EQ(worker.m_Response, "Transfer cancelled");
                EXPECT_TRUE(worker.TryFinish());
            }
            check(worker);
        };
        if (path == Path::Thrown)
        {
            OwnedRequest<Throwing<Kind>> worker;
            run(*worker);
            // Shows that the run really ended through the exception and not through a reply.
            EXPECT_EQ(worker->m_Response, kThrown);
        }
        else
        {
            OwnedRequest<Kind> worker;
            run(*worker);
        }
    }

    /// Waits until the simulator has received `count` requests (their bodies whole).
    void WaitForServer(size_t count) const
    {
        // There is no time limit, so call this only after the requests have been started.
        while (m_Sim.Received().size() < count)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    std::string LogOfToday() const
    {
        return ReadFileBytes(m_LogFolder / DailyRequestLog::FileName(std::time(nullptr)));
    }

    ~RequestWorkersTest() override
    {
        // Orders whose owners went run on: they end before the simulator and
        // the transfer library do.
        m_Joiner.JoinAll();
    }

    // Declared first among the members and so destroyed last, after the joiner and whatever still
    // makes transfers.
    HttpLibrary m_Library;
    /// Where the orders of the owners that go first are handed.
    RequestJoiner m_Joiner;
    TransferSettings m_Transfer;
    TIKOProClass::ServerSettings m_Servers;
    TempWorkDir m_WorkDir;
    // Built from m_WorkDir and therefore declared after it.
    const std::filesystem::path m_LogFolder = m_WorkDir.Path() / "Tickora" / "LOG";
};

// A 404 is a completed transfer and keeps its status and body. Code 1 stands for a transfer that
// failed, with the error text in place of the body.
TEST_F(RequestWorkersTest, GetLeavesTheStatusAndBodyOrCodeOneAndTheError)
{
    OwnedRequest<getrequest_thread> get;
    get->m_Url = m_Sim.Url("/no/such/page");
    Run(*get);
    EXPECT_EQ(get->m_Code, 404);
    EXPECT_EQ(get->m_Response, "Not Found");

    // The same worker is run again, so the second result has to replace the first one completely.
    get->m_Url = Unreachable();
    Run(*get);
    EXPECT_EQ(get->m_Code, 1);
    // The first letter is left out because the library's message may spell the word with a capital
    // or a small one.
    EXPECT_THAT(get->m_Response, HasSubstr("onnect"));
}

// Each body setter writes exactly its request's form, with every value
// percent-encoded so that a value cannot add or override a parameter.
TEST_F(RequestWorkersTest, AccountFormBodiesAreExactAndEncoded)
{
    struct Case
    {
        // A function and not a finished request, because an owner can be moved but not copied, and
        // an initializer list cannot hold such values.
        std::function<OwnedRequest<postrequest_thread>()> make;
        std::string body;
    };
    // The template parameter lets one lambda take an owner of each account request. The request is
    // then handed on as its common base, so the loop below can treat all cases alike.
    const auto viaBase = []<class Kind>(OwnedRequest<Kind> request)
    {
        // Owners may set the account through the account-related base.
        static_cast<account_related&>(*request).SetAccount("0011D0001&pin=1");
        return OwnedRequest<postrequest_thread>(std::move(request));
    };
    const Case cases[] = {
        {[]
         {
             OwnedRequest<storepinthread> pin;
             // The value holds the characters that would break a form: & becomes %26, = becomes
             // %3D and % becomes %25, which gives 24%266%3D1%25.
             pin->SetPin("0011D0001", "24&6=1%");
             EXPECT_EQ(pin->m_AccountId, "0011D0001");
             EXPECT_EQ(pin->m_Value2, "") << "the PIN lives only in the body";
             return OwnedRequest<postrequest_thread>(std::move(pin));
         },
         "request=storePin&brokerAccountId=0011D0001&pin=24%266%3D1%25"},
        {[&] { return viaBase(OwnedRequest<portfoliothread>()); },
         "request=viewPortfolio&brokerAccountId=0011D0001%26pin%3D1"},
        {[&] { return viaBase(OwnedRequest<orderlistthread>()); },
         "request=viewOrder&brokerAccountId=0011D0001%26pin%3D1"},
        {[&] { return viaBase(OwnedRequest<tradelistthread>()); },
         "request=viewTradeDone&brokerAccountId=0011D0001%26pin%3D1"},
        {[&] { return viaBase(OwnedRequest<ispinvalidthread>()); },
         "request=isPinValid&brokerAccountId=0011D0001%26pin%3D1"},
    };
    for (const Case& test : cases)
    {
        m_Sim.Reset();
        OwnedRequest<postrequest_thread> request = test.make();
        // The body is compared before the run, which may use it up, and again below as the
        // simulator received it.
        EXPECT_EQ(request->m_PostFields, test.body);
        request->m_Url = m_Servers.SecureUrl(m_Servers.m_StatusURL);
        Run(*request);
        const auto received = m_Sim.Received();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].body, test.body);
        EXPECT_EQ(request->m_Code, 401) << "without a session the broker refuses";
    }
}

TEST_F(RequestWorkersTest, LoginCapturesTheSessionCookieAndLaterRequestsSendIt)
{
    OwnedRequest<login3thread> login;
    login->m_Url = m_Servers.SecureUrl(m_Servers.m_DataURL) + "?request=login3";
    login->m_PostFields = kLoginBody;
    login->m_UserAgent = curl_version();
    Run(*login);
    ASSERT_EQ(login->m_Code, 200);
    EXPECT_THAT(login->m_Response, HasSubstr(R"("result":"true")"));
    ASSERT_EQ(login->m_Cookies.size(), 1u);
    // The captured line has a tab between the cookie's name and its value. When it is sent back,
    // the header has the form JSESSIONID=value.
    EXPECT_THAT(login->m_Cookies[0], HasSubstr("JSESSIONID\t" + login->m_JSessionId));
    EXPECT_THAT(login->m_JSessionId, MatchesRegex("[0-9A-F]{32}"));

    const auto loginReceived = m_Sim.Received();
    ASSERT_EQ(loginReceived.size(), 1u);
    EXPECT_EQ(loginReceived[0].Header("User-Agent"), curl_version());
    EXPECT_EQ(loginReceived[0].Header("Content-Type"), "application/json");
    // The first login has no cookie yet, so none may be sent.
    EXPECT_FALSE(loginReceived[0].HasHeader("Cookie"));

    OwnedRequest<storepinthread> pin;
    pin->SetPin("0011D0001", "246810");
    pin->m_Url = m_Servers.SecureUrl(m_Servers.m_StatusURL);
    // Workers share no session by themselves. The owner has to copy the cookie lines into each
    // one.
    pin->m_Cookies = login->m_Cookies;
    Run(*pin);
    EXPECT_EQ(pin->m_Code, 200);
    EXPECT_EQ(pin->m_Response, "true");
    EXPECT_EQ(m_Sim.Received().back().Header("Cookie"), "JSESSIONID=" + login->m_JSessionId);

    // A second attempt adds its lines to the first ones; the newest id wins.
    // The first run spent the body: it is set again, as before every start.
    const std::string first = login->m_JSessionId;
    login->m_PostFields = kLoginBody;
    Run(*login);
    EXPECT_EQ(login->m_Cookies.size(), 2u);
    EXPECT_NE(login->m_JSessionId, first);
    EXPECT_THAT(login->m_Cookies[1], HasSubstr(login->m_JSessionId));
}

TEST_F(RequestWorkersTest, OnlyAnAcceptedLoginCapturesCookies)
{
    // Two cookies, so that a count of 2 shows that both were captured and not only the session's.
    const SimProcess::Headers setCookies = {{"Set-Cookie", "JSESSIONID=ABCDEF; Path=/"},
                                            {"Set-Cookie", "ROUTE=r1; Path=/tk2"}};
    struct Case
    {
        int status;
        std::string body;
        size_t cookies;
    };
    // Cookies are taken only with status 200 and a body that is neither empty nor "false". The
    // last case has an accepting body under status 500 and still captures none.
    const Case cases[] = {
        {200, R"({"result":"true"})", 2},
        {200, "false", 0},
        {200, "", 0},
        {500, R"({"result":"true"})", 0},
    };
    for (const Case& test : cases)
    {
        OwnedRequest<login3thread> login;
        // A marker that only a captured session cookie may replace.
        login->m_JSessionId = "before";
        login->m_Url = m_Servers.SecureUrl(m_Servers.m_DataURL) + "?request=login3";
        m_Sim.NextReply("login3", test.status, test.body, setCookies);
        Run(*login);
        EXPECT_EQ(login->m_Code, test.status);
        EXPECT_EQ(login->m_Cookies.size(), test.cookies) << test.status << " " << test.body;
        EXPECT_EQ(login->m_JSessionId, test.cookies > 0 ? "ABCDEF" : "before");
    }

    OwnedRequest<login3thread> failed;
    failed->m_Url = Unreachable();
    Run(*failed);
    EXPECT_EQ(failed->m_Code, 1) << "a failed transfer is a failed attempt, not a reply";
    // Without a reply there is nothing to capture, so the list stays empty.
    EXPECT_THAT(failed->m_Cookies, IsEmpty());
}

TEST_F(RequestWorkersTest, WithdrawAndAmendSendTheirFormsAndLogTheirLines)
{
    OwnedRequest<withdraworderthread> withdraw;
    withdraw->m_LogFolder = m_LogFolder;
    withdraw->SetOrder("0011D0001", "5", "0", "9150", "BBCA", "RG", "100001", "9000000001");
    // The field order is part of the check, since the text is compared as a whole.
    const std::string withdrawBody =
        "request=orderWithdraw&brokerAccountId=0011D0001&source=5&command=0&price=9150"
        "&stockCode=BBCA&boardCode=RG&orderId=100001&jsxId=9000000001";
    EXPECT_EQ(withdraw->m_PostFields, withdrawBody);
    withdraw->m_Url = m_Servers.SecureUrl(m_Servers.m_OrderURL);

    OwnedRequest<amendorderthread> amend;
    amend->m_LogFolder = m_LogFolder;
    amend->SetOrder("0011D0001", "5", "1", "0", "3140", "25", "TLKM", "RG", "100002", "9000000002");
    const std::string amendBody =
        "request=orderAmend&brokerAccountId=0011D0001&source=5&command=1&expiry=0"
        "&price=3140&volume=25&stockCode=TLKM&boardCode=RG&orderId=100002&jsxId=9000000002";
    EXPECT_EQ(amend->m_PostFields, amendBody);
    amend->m_Url = m_Servers.SecureUrl(m_Servers.m_OrderURL);

    const std::time_t before = std::time(nullptr);
    // Run one after the other, so the withdraw line is certain to come first in the log.
    Run(*withdraw);
    Run(*amend);
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(withdraw->m_Code, 200);
    EXPECT_EQ(withdraw->m_Response, "41\r\n") << "without a session the broker answers Invalid Session";

    const auto received = m_Sim.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].body, withdrawBody);
    EXPECT_EQ(received[1].body, amendBody);

    // Both lines carry the start time; the amend line has neither the expiry nor the volume.
    const std::string log = LogOfToday();
    EXPECT_THAT(log, MatchesRegex(R"(\[[-0-9: ]{19}\] Withdraw 0011D0001 0 9150 BBCA RG 100001 9000000001)"
                                  "\r\n"
                                  R"(\[[-0-9: ]{19}\] Amend 0011D0001 1 3140 TLKM RG 100002 9000000002)"
                                  "\r\n"));
    // Each stamp lies between the clock read before the first request and the one
    // after the second (the stamps' fixed layout orders them as text), however many
    // second boundaries a loaded machine lets the two requests span.
    const std::string earliest = DailyRequestLog::FormatTime(before);
    const std::string latest = DailyRequestLog::FormatTime(after);
    // The positions are the start of the first line and the start of the second, just after the
    // first line break.
    for (const std::size_t at : {std::size_t{0}, log.find("\r\n") + 2})
    {
        // Skips the opening bracket and takes the 19 characters of the stamp.
        const std::string stamp = log.substr(at + 1, 19);
        EXPECT_LE(earliest, stamp) << "a line stamped before its request";
        EXPECT_LE(stamp, latest) << "a line stamped after its request";
    }
}

TEST_F(RequestWorkersTest, OrderWorkersReportTheStatusOrCodeZeroAndLogTheErrorAlone)
{
    OwnedRequest<withdraworderthread> withdraw;
    withdraw->m_LogFolder = m_LogFolder;
    withdraw->SetOrder("0011D0001", "5", "0", "9150", "BBCA", "RG", "100001", "9000000001");

    withdraw->m_Url = m_Servers.SecureUrl(m_Servers.m_OrderURL);
    m_Sim.NextReply("orderWithdraw", 500, "busy");
    // The first of two runs of one worker. This one gets a reply, so its log entry is the stamped
    // line.
    Run(*withdraw);
    EXPECT_EQ(withdraw->m_Code, 500) << "the status is reported, not judged";
    EXPECT_EQ(withdraw->m_Response, "busy");

    withdraw->m_Url = Unreachable();
    Run(*withdraw);
    // Order workers report a failed transfer as code 0, where the other request workers report 1.
    EXPECT_EQ(withdraw->m_Code, 0);
    EXPECT_THAT(withdraw->m_Response, HasSubstr("onnect"));

    const std::string log = LogOfToday();
    EXPECT_THAT(log, MatchesRegex(R"(\[[-0-9: ]{19}\] Withdraw 0011D0001 0 9150 BBCA RG 100001 9000000001)"
                                  "\r\n.*\r\n"));
    // The second run left the error text and nothing else: no stamped line is written for an order
    // that did not get through.
    EXPECT_EQ(log.substr(log.find("\r\n") + 2), withdraw->m_Response + "\r\n");
}

TEST_F(RequestWorkersTest, AnOrderWorkerWhoseLogCannotBeOpenedStillSends)
{
    // The log folder's parent is a plain file, so the folder cannot be created and no log can be
    // opened. The order has to reach the server all the same.
    WriteFileBytes(m_WorkDir.Path() / "blocked", "a file where the folder should be");
    OwnedRequest<withdraworderthread> withdraw;
    withdraw->m_LogFolder = m_WorkDir.Path() / "blocked" / "LOG";
    withdraw->SetOrder("0011D0001", "5", "0", "9150", "BBCA", "RG", "100001", "9000000001");
    withdraw->m_Url = m_Servers.SecureUrl(m_Servers.m_OrderURL);
    Run(*withdraw);
    EXPECT_EQ(withdraw->m_Code, 200);
    EXPECT_EQ(m_Sim.Received().size(), 1u);
}

TEST_F(RequestWorkersTest, AdvancedOrderBuildsItsUrlAndJsonAndLogsTheCodesAsNumbers)
{
    OwnedRequest<advancedorderthread> order;
    order->m_LogFolder = m_LogFolder;
    // Filled twice on purpose. The second call has to replace address and body completely, leaving
    // nothing of TLKM, TN or the first account.
    order->SetOrder(m_Servers, "0011D0001", 0, 0, 0, 50, "TLKM", "TN", 0, 0);
    // The account needs encoding in the address, where & becomes %26, and the stock code needs
    // escaping in the JSON, where the quote and the backslash each get a backslash in front.
    order->SetOrder(m_Servers, "00&11", 1, 3, 9150, 10, "BB\"C\\A", "RG", 1, 2);
    EXPECT_EQ(order->m_Url, m_Sim.Url("/tk2/oltOrder?request=orderAdvanced&brokerAccountId=00%2611"));
    const std::string body =
        R"({"source":5,"command":1,"expiry":3,"randomizeSplit":0,"numberOfSplit":1,"enableSplitPriceStep":0,)"
        R"("splitPriceStep":0,"isEnabledAutoBuySell":1,"autoBuySellPriceFrac":2,"price":9150,"volumeInLot":10,)"
        R"("stockCode":"BB\"C\\A","boardCode":"RG"})";
    EXPECT_EQ(order->m_PostFields, body);

    Run(*order);
    const auto received = m_Sim.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, body);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    // The log shows the values as they were given, neither encoded nor escaped, and the line ends
    // with a space after the board.
    EXPECT_THAT(LogOfToday(), MatchesRegex(R"(\[[-0-9: ]{19}\] AdvancedOrder 00&11 1 3 9150 10 BB"C\\A RG )"
                                           "\r\n"));
}

// A market order goes out at price 0, and a volume beyond 32 bits as a plain number.
TEST_F(RequestWorkersTest, AMarketOrderOfAVolumeBeyond32BitsKeepsBothInTheJson)
{
    OwnedRequest<advancedorderthread> order;
    // The volume is above 4294967295, the largest unsigned 32-bit number, so a narrower type on
    // the way to the JSON would change it.
    order->SetOrder(m_Servers, "0011D0001", 0, 0, 0, 5'000'000'000, "TLKM", "RG", 0, 0);
    EXPECT_EQ(
        order->m_PostFields,
        R"({"source":5,"command":0,"expiry":0,"randomizeSplit":0,"numberOfSplit":1,"enableSplitPriceStep":0,)"
        R"("splitPriceStep":0,"isEnabledAutoBuySell":0,"autoBuySellPriceFrac":0,"price":0,)"
        R"("volumeInLot":5000000000,"stockCode":"TLKM","boardCode":"RG"})");
}

// The whole road of an order through the simulated broker: login, PIN, order,
// order list.
// On a link to the broker every new connection costs round trips before the
// order can leave: after the login, the session's requests open none.
TEST_F(RequestWorkersTest, AnOrderOfALoggedInUserReachesTheOrderListAndTheSessionOpensNoNewConnection)
{
    // The settings pass through Servers and come back as the engine would hand them out. Run
    // copies them into each worker, and the connection count at the end depends on these shared
    // settings.
    Servers engineServers;
    engineServers.SetTransfer(m_Transfer);
    m_Transfer = engineServers.GetTransfer();
    const CookieList session = Login();
    // The count to compare with at the end. The login may open one connection, and all later
    // requests have to use it again.
    const int afterLogin = m_Sim.HttpsConnections().accepted;
    EXPECT_EQ(afterLogin, 1);

    OwnedRequest<storepinthread> pin;
    pin->SetPin("0011D0001", "246810");
    pin->m_Url = m_Servers.SecureUrl(m_Servers.m_StatusURL);
    pin->m_Cookies = session;
    Run(*pin);
    ASSERT_EQ(pin->m_Response, "true");

    OwnedRequest<advancedorderthread> order;
    order->m_LogFolder = m_LogFolder;
    order->m_Cookies = session;
    order->SetOrder(m_Servers, "0011D0001", 0, 0, 10025, 10, "BBCA", "RG", 0, 0);
    Run(*order);
    EXPECT_EQ(order->m_Code, 200);
    // With the session the broker answers 0, where an order without one gets 41.
    EXPECT_EQ(order->m_Response, "0\r\n");

    OwnedRequest<orderlistthread> orders;
    orders->SetAccount("0011D0001");
    orders->m_Url = m_Servers.SecureUrl(m_Servers.m_StatusURL);
    orders->m_Cookies = session;
    Run(*orders);
    EXPECT_EQ(orders->m_Code, 200);
    // After the orders the account started the day with.
    EXPECT_THAT(
        orders->m_Response,
        ContainsRegex("\n"
                      R"(\{"id":"100001","data":\["[0-9:]{8}","9000000001","BBCA",0,10025,10,0,10,"RG",2,)"
                      R"("demo01","0","Limit","","","100001"\]\})"
                      "\n$"));

    OwnedRequest<withdraworderthread> withdraw;
    withdraw->m_LogFolder = m_LogFolder;
    withdraw->SetOrder("0011D0001", "5", "0", "9150", "BBCA", "RG", "100001", "9000000001");
    withdraw->m_Url = m_Servers.SecureUrl(m_Servers.m_OrderURL);
    withdraw->m_Cookies = session;
    Run(*withdraw);
    // Tells only that a reply with this status came. The broker's answer to the withdrawal is in
    // the body, which is not checked here.
    EXPECT_EQ(withdraw->m_Code, 200);

    OwnedRequest<ispinvalidthread> pinCheck;
    pinCheck->SetAccount("0011D0001");
    pinCheck->m_Url = m_Servers.SecureUrl(m_Servers.m_StatusURL);
    pinCheck->m_Cookies = session;
    Run(*pinCheck);
    EXPECT_EQ(pinCheck->m_Code, 200);

    std::vector<std::string> names;
    for (const SimRequest& request : m_Sim.Received())
        names.push_back(request.name);
    // Compares the whole list in order, so an additional or repeated request would fail as well.
    EXPECT_THAT(names, ElementsAre("login3", "storePin", "orderAdvanced", "viewOrder", "orderWithdraw",
                                   "isPinValid"));
    EXPECT_EQ(m_Sim.HttpsConnections().accepted, afterLogin);
}

TEST_F(RequestWorkersTest, ABusyWorkerIsCancelledAndJoinedAtOnce)
{
    // The delay is far longer than the 500 milliseconds allowed below, so a worker that waited for
    // its reply could not pass.
    m_Sim.DelayNext("viewOrder", std::chrono::seconds(20));
    const auto waitForServer = [this]
    {
        while (m_Sim.Received().empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };

    // Held in an optional so that the test can end the owner at a chosen moment with reset(). The
    // reference taken from it must not be used after that.
    std::optional<OwnedRequest<orderlistthread>> owner(std::in_place);
    orderlistthread& orders = owner->Get();
    orders.SetAccount("0011D0001");
    orders.m_Url = m_Servers.SecureUrl(m_Servers.m_StatusURL);
    orders.m_Transfer = m_Transfer;
    ASSERT_TRUE(orders.Start());
    waitForServer();
    auto asked = std::chrono::steady_clock::now();
    orders.Cancel();
    while (orders.GetState() == thread_request::Running)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
    // A cancelled request looks like a failed transfer to its owner, and only the text tells them
    // apart.
    EXPECT_EQ(orders.m_Code, 1);
    EXPECT_EQ(orders.m_Response, "Transfer cancelled");
    EXPECT_TRUE(orders.TryFinish());

    // An owner going away with a request in flight does not wait for the time-out.
    m_Sim.Reset();
    m_Sim.DelayNext("viewOrder", std::chrono::seconds(20));
    // The same worker can start again, because TryFinish has closed the cancelled run.
    ASSERT_TRUE(orders.Start());
    waitForServer();
    asked = std::chrono::steady_clock::now();
    // Destroying the owner has to cancel the request and wait for the worker. Without the cancel
    // this would take the remaining part of the 20 seconds.
    owner.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
}

// The password, the PIN and the bodies that carry them are overwritten when
// the transfer ends, however it ends; what the owner reads afterwards stays.
TEST_F(RequestWorkersTest, ARunLeavesNoTraceOfThePasswordPinOrBodyOnAnyPath)
{
    // Every path has to wipe the secrets by itself, since a transfer that fails or throws never
    // gets to the handling of a reply.
    for (const Path path : {Path::Reply, Path::FailedTransfer, Path::Cancelled, Path::Thrown})
    {
        RunAlong<login3thread>(
            path, "login3",
            [&](login3thread& login)
            {
                login.m_Url = m_Servers.SecureUrl(m_Servers.m_DataURL) + "?request=login3";
                login.SetLogin("demo01", "Tickora#01", "device", "meja", "brand", "model", "6.1");
            },
            [&](const login3thread& login)
            {
                EXPECT_TRUE(HoldsNoTrace(login.m_Password, "Tickora#01"));
                EXPECT_TRUE(HoldsNoTrace(login.m_PostFields, "Tickora#01"));
                EXPECT_EQ(login.m_User, "demo01");
                if (path == Path::Reply)
                {
                    // Checked for the reply only, because the other paths end without a status
                    // from the server.
                    EXPECT_EQ(login.m_Code, 200);
                    EXPECT_THAT(login.m_JSessionId, MatchesRegex("[0-9A-F]{32}")) << "an output stays";
                }
            });
        RunAlong<storepinthread>(
            path, "storePin",
            [&](storepinthread& pin)
            {
                pin.SetPin("0011D0001", "246810");
                pin.m_Url = m_Servers.SecureUrl(m_Servers.m_StatusURL);
            },
            [&](const storepinthread& pin)
            {
                EXPECT_TRUE(HoldsNoTrace(pin.m_PostFields, "246810"));
                EXPECT_EQ(pin.m_AccountId, "0011D0001");
                if (path == Path::Reply)
                {
                    // No cookies were given to this worker, so the broker refuses it. What matters
                    // is that the status outlives the wiping.
                    EXPECT_EQ(pin.m_Code, 401) << "the reply stays";
                }
            });
        // An order is never cut short, so it has no cancelled path.
        if (path == Path::Cancelled)
            continue;
        RunAlong<withdraworderthread>(
            path, "orderWithdraw",
            [&](withdraworderthread& withdraw)
            {
                withdraw.m_LogFolder = m_LogFolder;
                withdraw.SetOrder("0011D0001", "5", "0", "9150", "BBCA", "RG", "100001", "9000000001");
                withdraw.m_Url = m_Servers.SecureUrl(m_Servers.m_OrderURL);
            },
            [&](const withdraworderthread& withdraw)
            {
                // An order carries no password, so the request's name serves as the text to look
                // for. It stands at the start of the body.
                EXPECT_TRUE(HoldsNoTrace(withdraw.m_PostFields, "orderWithdraw"));
                EXPECT_EQ(withdraw.m_Account, "0011D0001") << "the log line's fields stay";
                EXPECT_EQ(withdraw.m_JsxId, "9000000001");
            });
    }
}

// The server may already hold an order whose window closes: the request runs
// on to its reply, and the log keeps the stamped line of what was sent.
TEST_F(RequestWorkersTest, AnOrderWhoseOwnerGoesAfterSendingEndsAndLogsItsStampedLine)
{
    const std::string orderUrl = m_Servers.SecureUrl(m_Servers.m_OrderURL);
    // Owners of three different kinds are kept as owners of the common base, so one loop can start
    // them and one clear() can end them.
    std::vector<OwnedRequest<thread_request>> owners;
    {
        // The joiner given here takes over the request when its owner goes, so the owner neither
        // cancels it nor waits for it.
        OwnedRequest<withdraworderthread> withdraw(m_Joiner);
        withdraw->m_LogFolder = m_LogFolder;
        withdraw->SetOrder("0011D0001", "5", "0", "9150", "BBCA", "RG", "100001", "9000000001");
        withdraw->m_Url = orderUrl;
        owners.emplace_back(std::move(withdraw));

        OwnedRequest<amendorderthread> amend(m_Joiner);
        amend->m_LogFolder = m_LogFolder;
        amend->SetOrder("0011D0001", "5", "1", "0", "3140", "25", "TLKM", "RG", "100002", "9000000002");
        amend->m_Url = orderUrl;
        owners.emplace_back(std::move(amend));

        OwnedRequest<advancedorderthread> order(m_Joiner);
        order->m_LogFolder = m_LogFolder;
        order->SetOrder(m_Servers, "0011D0001", 0, 0, 10025, 10, "BBCA", "RG", 0, 0);
        owners.emplace_back(std::move(order));
    }
    // Keeps the replies back long enough for the owners to go while all three requests are still
    // under way.
    for (const char* request : {"orderWithdraw", "orderAmend", "orderAdvanced"})
        m_Sim.DelayNext(request, std::chrono::seconds(3));
    for (OwnedRequest<thread_request>& owner : owners)
    {
        owner->m_Transfer = m_Transfer;
        ASSERT_TRUE(owner->Start());
    }
    // All three orders have to be at the server first, since the test is about orders already sent
    // when their owners go.
    WaitForServer(owners.size());
    for (const OwnedRequest<thread_request>& owner : owners)
        ASSERT_EQ(owner->GetState(), thread_request::Running) << "the server still holds every reply";

    // Ends the three owners while their requests run. Their workers, with the fields the log lines
    // need, have to live on in m_Joiner.
    owners.clear();
    // Waits for the three replies. Read any earlier, the log could still lack lines.
    m_Joiner.JoinAll();
    // The workers run side by side, so the order of their lines is not fixed.
    EXPECT_THAT(Lines(LogOfToday()),
                UnorderedElementsAre(
                    MatchesRegex(R"(\[[-0-9: ]{19}\] Withdraw 0011D0001 0 9150 BBCA RG 100001 9000000001)"),
                    MatchesRegex(R"(\[[-0-9: ]{19}\] Amend 0011D0001 1 3140 TLKM RG 100002 9000000002)"),
                    MatchesRegex(R"(\[[-0-9: ]{19}\] AdvancedOrder 0011D0001 0 0 10025 10 BBCA RG )")));
}

TEST_F(RequestWorkersTest, AnOrderWorkerThatThrowsReportsCodeZeroAndLogsTheError)
{
    OwnedRequest<Throwing<withdraworderthread>> withdraw;
    withdraw->m_LogFolder = m_LogFolder;
    withdraw->SetOrder("0011D0001", "5", "0", "9150", "BBCA", "RG", "100001", "9000000001");
    // The address is a working one, so only the exception can keep the request from being sent.
    withdraw->m_Url = m_Servers.SecureUrl(m_Servers.m_OrderURL);
    Run(*withdraw);
    EXPECT_EQ(withdraw->m_Code, 0);
    EXPECT_EQ(withdraw->m_Response, kThrown);

    OwnedRequest<Throwing<advancedorderthread>> order;
    order->m_LogFolder = m_LogFolder;
    order->SetOrder(m_Servers, "0011D0001", 0, 0, 10025, 10, "BBCA", "RG", 0, 0);
    Run(*order);
    EXPECT_EQ(order->m_Code, 0);
    EXPECT_EQ(order->m_Response, kThrown);

    // One line for each worker, with the error text alone. The stamped line is missing because
    // nothing was sent.
    EXPECT_EQ(LogOfToday(), std::string(kThrown) + "\r\n" + kThrown + "\r\n");
    EXPECT_THAT(m_Sim.Received(), IsEmpty());
}
} // namespace
