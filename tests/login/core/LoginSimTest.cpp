/*
 * Logs in to the simulator and follows the session through heartbeat and logout. An attempt runs a
 * worker, whose reply and cookies go to the engine, and the engine answers with a state number.
 * The tests then compare three sides: what the worker still holds, what the engine's session says
 * and what the simulator received. Heartbeat and logout send the cookies that the engine took
 * over, so they need a successful attempt first.
 */
#include <string>
#include <vector>

#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/servers/ServerSettings.h"
#include "engine/session/Session.h"
#include "tests/login/core/LoginSimFixture.h"
#include "transport/HttpTransport.h"

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

using LoginSimTest = LoginSimFixture;

TEST_F(LoginSimTest, TheLoginRequestCarriesTheExactBody)
{
    Session::Device device = m_Engine.GetSession().GetDevice();
    // The quotes must arrive escaped in the JSON body, while the ü goes through unchanged.
    device.m_DeviceGivenName = "Büro \"PC\"";
    m_Engine.GetSession().SetDevice(device);
    OwnedRequest<login3thread> worker;
    // The trailing white space of a pasted password goes; leading and inner blanks stay.
    EXPECT_EQ(Attempt(*worker, "demo01", "Tickora#01 \t\r\n"), 1);
    EXPECT_EQ(worker->m_Password, "") << "the run spent the password";

    // Written out by hand instead of taken from the worker, so the order of the fields and the
    // escaping are checked as well.
    const std::string body = std::string(R"({"user":"demo01","password":"Tickora#01","sourceid":"5",)") +
                             R"("version":"3.4.0.28","device_id":")" + kSimNewDevice + R"(",)" +
                             R"("device_brand":"x86_64 Family 6 Model 158 Stepping 10",)" +
                             R"("device_model":"Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz",)" +
                             R"("device_given_name":"Büro \"PC\"","user_agent":")" + curl_version() +
                             R"(",)" + R"("os_version":"6.1.0.13"})";
    // The worker no longer has the body, which leaves the simulator's copy for the comparison
    // below.
    EXPECT_EQ(worker->m_PostFields, "") << "and the body that carried it";

    const std::vector<SimRequest> received = m_Sim.Received();
    ASSERT_EQ(received.size(), 1u);
    const SimRequest& login = received[0];
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.path, "/tk2/tickoraData");
    EXPECT_EQ(login.query, "request=login3");
    EXPECT_EQ(login.body, body);
    EXPECT_EQ(login.Header("Content-Type"), "application/json");
    EXPECT_EQ(login.Header("User-Agent"), curl_version());
    EXPECT_FALSE(login.HasHeader("Cookie")) << "a login sends no stored cookie";

    OwnedRequest<login3thread> pasted;
    // SetLogin without a run: the run would empty the password, and this way the trimming is seen
    // to happen in SetLogin itself.
    pasted->SetLogin("demo01", "Tickora#01 \t\r\n", "", "", "", "", "");
    EXPECT_EQ(pasted->m_Password, "Tickora#01");

    OwnedRequest<login3thread> blank;
    // A password of nothing but blanks is trimmed to an empty one. The field still stands in the
    // body.
    blank->SetLogin("demo01", " \t ", "", "", "", "", "");
    EXPECT_EQ(blank->m_Password, "");
    EXPECT_THAT(blank->m_PostFields, HasSubstr(R"("password":"",)"));
}

// One row per kind of answer. The demo06 rows use the same password, so the device alone decides
// between a finished login and a second step.
TEST_F(LoginSimTest, EachFixtureUserReachesItsState)
{
    struct Case
    {
        std::string user;
        std::string password;
        const char* device;
        int state;
        std::string message;
        std::string reason;
        /// What the heartbeat then hears for the session.
        std::string heartbeat;
    };
    const std::vector<Case> cases = {
        {"demo01", "Tickora#01", kSimNewDevice, 1, "", "", "true"},
        {"demo03", "Tickora#03", kSimNewDevice, 5, "", "", "change"},
        {"demo04", "Tickora#04", kSimNewDevice, 6, "", "", "false"},
        {"demo05", "Tickora#05", kSimNewDevice, 7, "", "", "false"},
        {"demo06", "Tickora#06", kSimNewDevice, 8, "RegisterNewDevice", "", "false"},
        {"demo06", "Tickora#06", kSimUntrustedDevice, 8, "Verify2FA", "Untrusted", "false"},
        {"demo06", "Tickora#06", kSimDriftDevice, 9, "Verify2FA", "Drift", "false"},
        {"demo06", "Tickora#06", kSimTrustedDevice, 1, "", "", "true"},
        {"demo01", "tickora#01", kSimNewDevice, 0, "Invalid User ID or Password", "", "false"},
        {"nobody", "Tickora#01", kSimNewDevice, 0, "Invalid User ID or Password", "", "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.user + " from " + c.device);
        Session& session = m_Engine.GetSession();
        // The session object is shared by all rows, so the message, the challenge token and the
        // methods are emptied here. What is checked below then comes from this row's attempt.
        session.SetMessage({});
        // Empties the token but passes the reason back unchanged. The row that expects an empty
        // reason stands before those that expect Untrusted and Drift.
        session.SetChallenge({}, session.GetSecondFactor().m_TwoFactorReason);
        session.SetAvailableMethods({});
        // Has to come before the attempt, which reads the device from the session.
        SetDevice(c.device);
        // A new worker for each row, since a used one keeps the cookies and session id of its
        // earlier attempts. The refused rows at the end rely on this when they expect an empty
        // session id.
        OwnedRequest<login3thread> worker;
        EXPECT_EQ(Attempt(*worker, c.user, c.password), c.state);
        EXPECT_EQ(session.GetMessage(), c.message);
        // The engine takes over the user id even when the login is refused.
        EXPECT_EQ(m_Engine.GetUserId(), c.user);
        if (c.state == 8 || c.state == 9)
        {
            const Session::SecondFactor secondFactor = session.GetSecondFactor();
            // The token differs from run to run, so its form is checked and not its value.
            EXPECT_THAT(secondFactor.m_AuthChallengeToken, MatchesRegex("[0-9A-F]{24}"));
            EXPECT_EQ(secondFactor.m_TwoFactorReason, c.reason);
            EXPECT_EQ(secondFactor.m_AvailableMethods, R"([{"method":"SMS"},{"method":"WhatsApp"}])");
        }
        // A wrong password opens no session; every other answer does.
        EXPECT_EQ(m_Engine.GetSessionId().empty(), c.state == 0);
        // A failed transfer would give an empty string, so "false" is a real answer from the
        // server.
        EXPECT_EQ(Heartbeat(), c.heartbeat);
    }
}

TEST_F(LoginSimTest, LoginHeartbeatAndLogout)
{
    OwnedRequest<login3thread> worker;
    ASSERT_EQ(Attempt(*worker, "demo01", "Tickora#01"), 1);
    // Saved because the logout further down clears the engine's own copy.
    const std::string sessionId = m_Engine.GetSessionId();
    EXPECT_THAT(sessionId, MatchesRegex("[0-9A-F]{32}"));
    ASSERT_EQ(m_Engine.GetSessionCookies().size(), 1u);
    // The stored line is tab-separated and ends with the name and the value of the cookie.
    EXPECT_THAT(m_Engine.GetSessionCookies()[0], EndsWith("\tJSESSIONID\t" + sessionId));

    // ParseIsLoginReply returns 1 here and also for the refused heartbeat near the end of this
    // test. The session state tells the two apart: 1 here, 3 there.
    EXPECT_EQ(m_Engine.ParseIsLoginReply(Heartbeat()), 1);
    EXPECT_EQ(static_cast<int>(m_Engine.GetSession().GetState()), 1);
    EXPECT_EQ(LastSessionCookie("isLogin"), "JSESSIONID=" + sessionId);

    EXPECT_TRUE(m_Engine.LogoutPin());
    EXPECT_EQ(LastSessionCookie("logoutPin"), "JSESSIONID=" + sessionId);

    // Copied before the logout empties the list, to try the old cookie on the server afterwards.
    const std::vector<std::string> session = m_Engine.GetSessionCookies();
    EXPECT_EQ(m_Engine.Logout(), 1) << "logout leaves the state alone";
    EXPECT_EQ(LastSessionCookie("logout"), "JSESSIONID=" + sessionId);
    EXPECT_THAT(m_Engine.GetSessionCookies(), IsEmpty());
    EXPECT_EQ(m_Engine.GetSessionId(), "");
    EXPECT_EQ(static_cast<int>(m_Engine.GetSession().GetState()), 1);

    // The server forgot the session: its old cookie is refused too.
    const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
    // Posts directly instead of through the engine, which has no cookies left to send.
    EXPECT_EQ(HttpPost(servers.SecureUrl(servers.m_DataURL), "request=isLogin", session,
                       m_Engine.GetTransferSettings())
                  .body,
              "false");
    EXPECT_EQ(m_Engine.ParseIsLoginReply(Heartbeat()), 1);
    EXPECT_EQ(static_cast<int>(m_Engine.GetSession().GetState()), 3);
    EXPECT_EQ(m_Engine.GetSession().GetMessage(), "Your Session has expired. Please re-login");
    EXPECT_FALSE(m_Engine.LogoutPin());
}

// Two attempts with one worker, the first from a new device and the second from a trusted one.
// Each opens a session of its own.
TEST_F(LoginSimTest, CookiesAccumulateAcrossAttemptsOfOneWorker)
{
    OwnedRequest<login3thread> worker;
    SetDevice(kSimNewDevice);
    ASSERT_EQ(Attempt(*worker, "demo06", "Tickora#06"), 8);
    const std::string first = m_Engine.GetSessionId();
    SetDevice(kSimTrustedDevice);
    ASSERT_EQ(Attempt(*worker, "demo06", "Tickora#06"), 1);
    const std::string second = m_Engine.GetSessionId();
    ASSERT_NE(first, second);

    EXPECT_EQ(worker->m_JSessionId, second);
    const std::vector<std::string> cookies = m_Engine.GetSessionCookies();
    // Both lines are kept, the older first. The order matters, because the heartbeat below must
    // send the newer session.
    ASSERT_EQ(cookies.size(), 2u);
    EXPECT_THAT(cookies[0], EndsWith("\tJSESSIONID\t" + first));
    EXPECT_THAT(cookies[1], EndsWith("\tJSESSIONID\t" + second));
    // Handed over in order, the newer cookie of the name replaces the older.
    EXPECT_EQ(Heartbeat(), "true");
    EXPECT_EQ(LastSessionCookie("isLogin"), "JSESSIONID=" + second);

    // A refused attempt sets no cookie: the lines and the session id stay.
    EXPECT_EQ(Attempt(*worker, "demo06", "wrong"), 0);
    // The worker was not replaced, so the earlier cookies and session id outlast the refusal.
    EXPECT_EQ(m_Engine.GetSessionCookies(), cookies);
    EXPECT_EQ(m_Engine.GetSessionId(), second);
    EXPECT_EQ(m_Engine.GetSession().GetMessage(), "Invalid User ID or Password");
}

TEST_F(LoginSimTest, PinLogoutIsTrueOnlyForAnAcceptedReply)
{
    OwnedRequest<login3thread> worker;
    ASSERT_EQ(Attempt(*worker, "demo01", "Tickora#01"), 1);

    // Status and body both count: a 500 with "true" fails, and so does a 200 with "false".
    m_Sim.NextReply("logoutPin", 500, "true");
    EXPECT_FALSE(m_Engine.LogoutPin()) << "an error page that says true";
    m_Sim.NextReply("logoutPin", 200, "false");
    EXPECT_FALSE(m_Engine.LogoutPin());
    m_Sim.CloseNext("logoutPin");
    EXPECT_FALSE(m_Engine.LogoutPin());
    // The prepared replies served one request each, so the simulator answers for itself again. The
    // failures before did not end the session.
    EXPECT_TRUE(m_Engine.LogoutPin());

    // Nothing listens on port 1: the transfer fails at once.
    const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
    // The setter takes the whole set of values, so the others are passed back unchanged and just
    // the secure port becomes 1.
    m_Engine.SetServerSettings(servers.m_Server, servers.m_Port, "1", servers.m_DataURL, servers.m_OrderURL,
                               servers.m_StatusURL, servers.m_DataServer, servers.m_DataPath);
    EXPECT_FALSE(m_Engine.LogoutPin());
    // The session is cleared on this side whether or not the server can be told.
    m_Engine.Logout();
    EXPECT_THAT(m_Engine.GetSessionCookies(), IsEmpty())
        << "an unreachable server still ends the session here";
    EXPECT_EQ(m_Engine.GetSessionId(), "");
}
