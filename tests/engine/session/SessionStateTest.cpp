/*
 * Checks how a server reply moves the engine's session to its next state. Login replies go through
 * ProcessLoginV3, heartbeat replies through ParseIsLoginReply, and the tests then read the state,
 * message and second-factor texts back from the Session. Most tests first fill the session with
 * known "earlier" values, because a reply that leaves a text alone is as much part of the rules as
 * one that replaces it. The last test reads the device identity from a temporary configuration
 * directory and expects a second engine to find the same one.
 */
#include "engine/TIKOProClass.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/session/Session.h"
#include "platform/DeviceIdentity.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempWorkDir.h"

namespace
{
// The message a login leaves when its reply cannot be understood at all, in contrast to a refusal,
// which shows the server's own words.
const std::string SettingsMessage = "Please Check Settings or Internet Connection";

// One login reply and what the session must hold after it. In the three optional texts nullopt and
// "" differ: nullopt expects the earlier text to survive, "" expects it to be emptied.
struct LoginCase
{
    std::string reply;
    int state;
    /// The message the state leaves; nullopt: the one before the reply.
    std::optional<std::string> message;
    /// Second-factor texts; nullopt: those before the reply.
    std::optional<std::string> token = std::nullopt;
    std::optional<std::string> reason = std::nullopt;
};

// The extra text is placed just before the closing brace, so it must be empty or begin with a
// comma. For example, ,"2FAReason":"Drift" adds a fourth member after the token.
std::string TwoFactorReply(const std::string& extra)
{
    return R"({"result":"false","message":"2FARequired","authenticationChallengeToken":"T-1")" + extra + "}";
}

class SessionStateTest : public ::testing::Test
{
protected:
    // Gives every text a recognisable value, so that a test can tell "left alone" from "emptied".
    void SetEarlierSession()
    {
        Session& session = m_Engine.GetSession();
        session.SetState(SessionState::LoggedIn);
        session.SetMessage("earlier message");
        session.SetChallenge("earlier token", "earlier reason");
        session.SetAvailableMethods(R"([{"method":"SMS"}])");
    }

    TIKOProClass m_Engine;
};
} // namespace

TEST_F(SessionStateTest, EveryLoginReplyLeadsToItsState)
{
    // The rows also fix the order and exactness of the checks. "firstuse, password expired" gives
    // 7, not 6, so first use is looked for before expiry. "password expired" gives 6 but "Password
    // Expired" gives 0, so case counts there. A second factor gives 8 for a new device or for the
    // reasons Untrusted, Expired and Dormant, and 9 for other reasons, a missing one or one that
    // is not text.
    const std::vector<LoginCase> cases = {
        {R"({"result":"true","message":"Login Success"})", 1, std::nullopt},
        {R"({"result":"true"})", 1, std::nullopt},
        {R"({"result":"true","message":5})", 1, std::nullopt},
        {R"({"result":"true","message":"password will expire, please change"})", 5, std::nullopt},
        {R"({"result":"true","message":"true-expired"})", 5, std::nullopt},
        {R"({"result":"true","message":"Expired soon"})", 1, std::nullopt},
        // A new device registers first, whatever the reason says.
        {TwoFactorReply(R"(,"nextFlow":"RegisterNewDevice","2FAReason":"Drift")"), 8, "RegisterNewDevice",
         "T-1", "Drift"},
        {TwoFactorReply(R"(,"nextFlow":"RegisterNewDevice")"), 8, "RegisterNewDevice", "T-1", ""},
        {TwoFactorReply(R"(,"2FAReason":"Untrusted")"), 8, "Verify2FA", "T-1", "Untrusted"},
        {TwoFactorReply(R"(,"2FAReason":"Expired")"), 8, "Verify2FA", "T-1", "Expired"},
        {TwoFactorReply(R"(,"2FAReason":"Dormant","nextFlow":"Other")"), 8, "Verify2FA", "T-1", "Dormant"},
        {TwoFactorReply(R"(,"2FAReason":"dormant")"), 9, "Verify2FA", "T-1", "dormant"},
        {TwoFactorReply(R"(,"2FAReason":"Drift")"), 9, "Verify2FA", "T-1", "Drift"},
        {TwoFactorReply(""), 9, "Verify2FA", "T-1", ""},
        {TwoFactorReply(R"(,"2FAReason":true)"), 9, "Verify2FA", "T-1", ""},
        // Exact match only: a trailing blank makes it an ordinary failure.
        {R"({"result":"false","message":"2FARequired ","nextFlow":"RegisterNewDevice"})", 0, "2FARequired "},
        {R"({"result":"false","message":"firstUse"})", 7, std::nullopt},
        {R"({"result":"false","message":"account firstuse"})", 7, std::nullopt},
        {R"({"result":"false","message":"firstuse, password expired"})", 7, std::nullopt},
        {R"({"result":"false","message":"password expired"})", 6, std::nullopt},
        {R"({"result":"false","message":"Password Expired"})", 0, "Password Expired"},
        {R"({"result":"false","message":"Invalid User ID or Password"})", 0, "Invalid User ID or Password"},
        {R"({"result":"false","message":"please change"})", 0, "please change"},
        {R"({"result":"false"})", 0, ""},
        // Anything but the strings "true" and "false" is a broken reply.
        {R"({"result":true,"message":"Login Success"})", 0, SettingsMessage},
        {R"({"result":false,"message":"2FARequired"})", 0, SettingsMessage},
        {R"({"result":"TRUE"})", 0, SettingsMessage},
        {R"({"message":"Login Success"})", 0, SettingsMessage},
        {"false", 0, SettingsMessage},
        {"", 0, SettingsMessage},
        {"<html><body>Bad Gateway</body></html>", 0, SettingsMessage},
        {R"([{"result":"true"}])", 0, SettingsMessage},
        {R"({"result":"true"} trailing)", 0, SettingsMessage},
    };
    for (const LoginCase& c : cases)
    {
        // Needed in every round, as the texts left by one case would otherwise be taken for the
        // earlier ones of the next.
        SetEarlierSession();
        const Session& session = m_Engine.GetSession();
        EXPECT_EQ(m_Engine.ProcessLoginV3(c.reply, {}, "demo01", ""), c.state) << c.reply;
        EXPECT_EQ(static_cast<int>(session.GetState()), c.state) << c.reply;
        // With nullopt the comparison falls back to the seeded text, so an unchanged message is
        // really checked and not skipped.
        EXPECT_EQ(session.GetMessage(), c.message.value_or("earlier message")) << c.reply;
        EXPECT_EQ(session.GetSecondFactor().m_AuthChallengeToken, c.token.value_or("earlier token"))
            << c.reply;
        EXPECT_EQ(session.GetSecondFactor().m_TwoFactorReason, c.reason.value_or("earlier reason"))
            << c.reply;
    }
}

TEST_F(SessionStateTest, AvailableMethodsAreKeptAsCompactJsonOnlyWhenSent)
{
    SetEarlierSession();
    // The blanks inside the sent array are gone in the stored text, which shows that the value is
    // written out again and not cut from the reply.
    m_Engine.ProcessLoginV3(
        TwoFactorReply(R"(,"availableMethods": [ {"method" : "SMS"}, {"method":"WhatsApp"} ])"), {}, "demo01",
        "");
    EXPECT_EQ(m_Engine.GetSession().GetSecondFactor().m_AvailableMethods,
              R"([{"method":"SMS"},{"method":"WhatsApp"}])");

    // Any type is written back; a failed or successful login carries it too.
    m_Engine.ProcessLoginV3(R"({"result":"false","message":"x","availableMethods":"none"})", {}, "demo01",
                            "");
    EXPECT_EQ(m_Engine.GetSession().GetSecondFactor().m_AvailableMethods, R"("none")");

    // This reply has no availableMethods, so the value from the reply before it stays, quotes
    // included.
    m_Engine.ProcessLoginV3(TwoFactorReply(""), {}, "demo01", "");
    EXPECT_EQ(m_Engine.GetSession().GetSecondFactor().m_AvailableMethods, R"("none")");
}

TEST_F(SessionStateTest, EveryAttemptReplacesUserCookiesAndSessionId)
{
    // A line in the Netscape cookie format, with tabs between the fields; the name and the value
    // come last, and the #HttpOnly_ prefix marks a cookie hidden from scripts.
    const std::vector<std::string> first = {"#HttpOnly_127.0.0.1\tFALSE\t/\tTRUE\t0\tJSESSIONID\tAAA"};
    m_Engine.ProcessLoginV3(R"({"result":"true"})", first, "demo01", "AAA");
    EXPECT_EQ(m_Engine.GetUserId(), "demo01");
    EXPECT_EQ(m_Engine.GetSessionId(), "AAA");
    EXPECT_EQ(m_Engine.GetSessionCookies(), first);

    // A wrong password still leaves the attempt's user and cookies behind.
    const std::vector<std::string> both = {first[0], "127.0.0.1\tFALSE\t/\tFALSE\t0\tLANG\tid"};
    // The reply is no JSON and the login gives 0, yet user and cookies are replaced, so they do
    // not depend on the outcome.
    EXPECT_EQ(m_Engine.ProcessLoginV3("not json", both, "demo02", "AAA"), 0);
    EXPECT_EQ(m_Engine.GetUserId(), "demo02");
    EXPECT_EQ(m_Engine.GetSessionCookies(), both);
    // Empty arguments clear the stored values; they do not mean "keep the old ones".
    m_Engine.ProcessLoginV3(R"({"result":"false","message":"x"})", {}, "", "");
    EXPECT_EQ(m_Engine.GetUserId(), "");
    EXPECT_EQ(m_Engine.GetSessionId(), "");
    EXPECT_TRUE(m_Engine.GetSessionCookies().empty());
}

TEST_F(SessionStateTest, HeartbeatRepliesMoveTheState)
{
    struct HeartbeatCase
    {
        std::string reply;
        int state;
        std::string message;
    };
    const std::string kept = "earlier message";
    // "change" wins over "true", and "true" wins over "false" when a reply holds both. Only a
    // reply of no characters counts as a network failure: a single blank is an unknown word, and
    // like "maintenance" it leaves state and message alone.
    const std::vector<HeartbeatCase> cases = {
        {"true", 1, kept},
        {"change", 5, kept},
        {"true, please change", 5, kept},
        {"true false", 1, kept},
        {"false", 3, "Your Session has expired. Please re-login"},
        {"", 4, "Please Check Your Network / Internet Connection"},
        {"maintenance", 9, kept},
        {" ", 9, kept},
    };
    for (const HeartbeatCase& c : cases)
    {
        // State and message are set anew for each reply, so a case that changes nothing is
        // measured against these and not against the result of the case before.
        m_Engine.GetSession().SetState(SessionState::SecondFactorDelivery);
        m_Engine.GetSession().SetMessage(kept);
        // The return value is 1 even for an expired session or an empty reply, so callers have to
        // read the outcome from the state.
        EXPECT_EQ(m_Engine.ParseIsLoginReply(c.reply), 1);
        EXPECT_EQ(static_cast<int>(m_Engine.GetSession().GetState()), c.state) << '"' << c.reply << '"';
        EXPECT_EQ(m_Engine.GetSession().GetMessage(), c.message) << '"' << c.reply << '"';
    }
}

TEST_F(SessionStateTest, DeviceIdentityIsReadIntoTheEngineAndKeptAcrossRuns)
{
    TempWorkDir dir;
    // Declared after the directory, so the variable is restored before the directory object goes.
    // Both engines must read while it is in force.
    const ScopedEnv config("XDG_CONFIG_HOME", dir.Path().c_str());
    m_Engine.ReadDeviceIdentity();
    const Session::Device session = m_Engine.GetSession().GetDevice();
    EXPECT_TRUE(IsWellFormedDeviceId(session.m_DeviceId));
    // The file holds the id and a newline; the session holds the id alone.
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Tickora" / "device-id"), session.m_DeviceId + "\n");
    EXPECT_FALSE(session.m_DeviceGivenName.empty());
    EXPECT_FALSE(session.m_DeviceBrand.empty());
    EXPECT_FALSE(session.m_OsVersion.empty());

    // A second engine plays the next run. An equal id shows that it was read from the file and not
    // made afresh.
    TIKOProClass later;
    later.ReadDeviceIdentity();
    EXPECT_EQ(later.GetSession().GetDevice().m_DeviceId, session.m_DeviceId);
    EXPECT_EQ(later.GetSession().GetDevice().m_OsVersion, session.m_OsVersion);
}
