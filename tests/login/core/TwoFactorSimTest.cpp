/*
 * Runs logins that need a second factor against the simulated server, checking the raw HTTP
 * replies as well as what MFAFlow reads out of them. Each test picks a device identity and makes a
 * login attempt, which leaves a challenge token in the engine's session. The helpers then build
 * request bodies from that token and post them with the session's cookies. An attempt therefore
 * has to come before the first use of the token. One test follows a device that registers and
 * passes the code, the other the requests that are refused.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/servers/ServerSettings.h"
#include "engine/session/Session.h"
#include "login/core/MFAFlow.h"
#include "tests/login/core/LoginSimFixture.h"
#include "transport/HttpTransport.h"

using ::testing::MatchesRegex;

namespace
{
class TwoFactorSimTest : public LoginSimFixture
{
protected:
    /// A second-factor request of the session, as the dialog sends it.
    HttpReply Post(const std::string& request, const std::string& body) const
    {
        const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
        return HttpPostJson(servers.SecureUrl(servers.m_DataURL) + "?request=" + request, body,
                            m_Engine.GetSessionCookies(), m_Engine.GetTransferSettings());
    }

    // Reads the token from the session at each call, so a body built after another attempt carries
    // whatever challenge the session then holds.
    std::string Token() const
    {
        return MFAFlow::TokenBody(m_Engine.GetSession().GetSecondFactor().m_AuthChallengeToken);
    }
    std::string Otp(const std::string& code) const
    {
        return MFAFlow::OtpBody(m_Engine.GetSession().GetSecondFactor().m_AuthChallengeToken, code);
    }
};
} // namespace

TEST_F(TwoFactorSimTest, AnUntrustedDeviceRegistersAndPassesTheCode)
{
    SetDevice(kSimUntrustedDevice);
    OwnedRequest<login3thread> login;
    // The untrusted device ends the attempt with 8 and the drifted one below with 9, while 1 is a
    // login that needs no second factor.
    ASSERT_EQ(Attempt(*login, "demo06", "Tickora#06"), 8);

    const HttpReply registered = Post("registerTrustedDevice", Token());
    EXPECT_EQ(registered.status, 200);
    const MFAFlow::RegisterOutcome methods = MFAFlow::ReadRegisterReply(registered.body);
    ASSERT_TRUE(methods.methods) << registered.body;
    EXPECT_TRUE(MFAFlow::ParseMethods(*methods.methods).sms);

    const HttpReply sent = Post("sendTwoFASMS", Token());
    EXPECT_EQ(sent.status, 200);
    EXPECT_THAT(sent.body,
                MatchesRegex(R"(\{"messageId":"smsmid-[0-9A-F]{16}","phoneNumber":"\+62812\*\*\*\*7731",)"
                             R"("retryAfterSeconds":60\})"));

    // Asked again before the wait ends: refused with the time still to wait.
    const HttpReply early = Post("sendTwoFAWA", Token());
    EXPECT_EQ(early.status, 429);
    const MFAFlow::SendOutcome refused = MFAFlow::ReadSendReply(early.body, MFAFlow::Method::WhatsApp);
    EXPECT_EQ(refused.message, "Please wait before requesting a new code");
    EXPECT_TRUE(refused.showOtpPage);
    // The wait is shared by both channels: the SMS just sent holds back WhatsApp too. One second
    // of the 60 may have passed by now, so 59 is accepted.
    EXPECT_GE(refused.wait, 59);
    EXPECT_LE(refused.wait, 60);

    // A wrong code is answered with status and body as usual and does not spend the challenge, so
    // the right one still passes two lines on, even through the other channel's request.
    EXPECT_EQ(Post("validateTwoFASMS", Otp("000000")).body, R"({"isValidOTP":false})");
    EXPECT_EQ(Heartbeat(), "false") << "no session before the code passes";
    EXPECT_EQ(Post("validateTwoFAWA", Otp("482913")).body, R"({"isValidOTP":true})");
    EXPECT_EQ(Heartbeat(), "true");
    // The challenge is spent once it passed.
    EXPECT_EQ(Post("validateTwoFASMS", Otp("482913")).status, 401);

    // The device is trusted from now on: the next login needs no second factor.
    OwnedRequest<login3thread> again;
    EXPECT_EQ(Attempt(*again, "demo06", "Tickora#06"), 1);
}

TEST_F(TwoFactorSimTest, RefusedChallenges)
{
    SetDevice(kSimDriftDevice);
    OwnedRequest<login3thread> login;
    ASSERT_EQ(Attempt(*login, "demo06", "Tickora#06"), 9);

    // Only an untrusted or new device may be registered.
    const MFAFlow::RegisterOutcome drift =
        MFAFlow::ReadRegisterReply(Post("registerTrustedDevice", Token()).body);
    EXPECT_EQ(drift.message, "This device cannot be registered as trusted");
    EXPECT_FALSE(drift.methods);

    const std::string wrongToken = MFAFlow::TokenBody("0123456789ABCDEF01234567");
    for (const char* request : {"registerTrustedDevice", "sendTwoFASMS", "sendTwoFAWA"})
    {
        SCOPED_TRACE(request);
        const HttpReply reply = Post(request, wrongToken);
        EXPECT_EQ(reply.status, 401);
        EXPECT_EQ(MFAFlow::ReadSendReply(reply.body, MFAFlow::Method::Sms).message,
                  "Invalid authentication challenge");
    }
    // An empty token is refused like a wrong one, with 401, whereas a body that is not JSON gives
    // 400.
    EXPECT_EQ(Post("validateTwoFASMS", MFAFlow::OtpBody("", "482913")).status, 401);
    EXPECT_EQ(Post("sendTwoFASMS", "not json").status, 400);

    // A right code before any code was sent does not pass.
    EXPECT_EQ(Post("validateTwoFASMS", Otp("482913")).body, R"({"isValidOTP":false})");
    const HttpReply sent = Post("sendTwoFAWA", Token());
    EXPECT_THAT(sent.body, ::testing::HasSubstr(R"("messageId":"wamid.)"));
    EXPECT_EQ(Post("validateTwoFAWA", Otp("482913")).body, R"({"isValidOTP":true})");
    OwnedRequest<login3thread> again;
    // Passing the code opened this session only. Without a registration the same device gets 9
    // again.
    EXPECT_EQ(Attempt(*again, "demo06", "Tickora#06"), 9)
        << "a device that was not registered stays untrusted";
}
