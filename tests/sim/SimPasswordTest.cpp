// The simulated broker's password rules, seen through the client's transport:
// the password dialogs' tests rely on them.
#include <gtest/gtest.h>

#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

namespace
{
class SimPasswordTest : public SimBrokerTest
{
protected:
    // The simulator's own CA file goes into m_Settings before any transfer, because every request
    // in these tests is made with those settings.
    SimPasswordTest() { m_Settings.caBundle = m_Sim.CaFile(); }

    HttpReply Json(const std::string& request, const std::string& body, const CookieList& cookies = {})
    {
        return HttpPostJson(m_Sim.Url("/tk2/tickoraData?request=" + request), body, cookies, m_Settings);
    }

    /// A reset session of demo01 whose code went out by SMS.
    std::string ResetToken()
    {
        const HttpReply methods = Json("forgotPassAvailableMethods", R"({"userId":"demo01"})");
        EXPECT_EQ(methods.status, 200);
        // The token is cut out by position: 17 is the length of {"sessionToken":" and the next 40
        // characters are the token. If the reply is laid out differently, the wrong text goes into
        // the later requests. A body shorter than 17 characters makes substr throw.
        const std::string token = methods.body.substr(17, 40);
        EXPECT_EQ(Json("forgotPassSendOTP", Body(token, R"("method":"SMS")")).status, 200);
        return token;
    }

    static std::string Body(const std::string& token, const std::string& members)
    {
        // The members are raw JSON text without braces and nothing is escaped. Body("t",
        // "method":"SMS") gives {"sessionToken":"t","method":"SMS"}.
        return R"({"sessionToken":")" + token + R"(",)" + members + "}";
    }

    CookieList Login(const std::string& user, const std::string& password)
    {
        // Built by hand because captureCookies has to be set on the request. The status is
        // dropped, so callers judge the login by whether the cookie list is empty.
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body = R"({"user":")" + user + R"(","password":")" + password + R"("})";
        login.captureCookies = true;
        return PerformTransfer(login, m_Settings).cookies;
    }

    HttpLibrary m_Library;
    TransferSettings m_Settings;
};
} // namespace

// Two sessions go through the steps in order: the first is used up by wrong codes, the second ends
// with a new password. The order matters, because each expectation depends on what the earlier
// requests left in the session.
TEST_F(SimPasswordTest, ResetSessionRules)
{
    EXPECT_EQ(Json("forgotPassAvailableMethods", R"({"userId":"nobody"})").body,
              R"({"message":"User ID tidak terdaftar"})");
    EXPECT_EQ(Json("forgotPassSendOTP", Body("unknown", R"("method":"SMS")")).status, 401);

    const std::string token = ResetToken();
    EXPECT_EQ(Json("forgotPassSetNewPassword",
                   Body(token, R"("newPassword":"Baru#2025x","confirmPassword":"Baru#2025x")"))
                  .status,
              401)
        << "no new password before the code is validated";
    EXPECT_EQ(Json("forgotPassValidateOTP", Body(token, R"("otp":"111111")")).body,
              R"({"isValid":false,"message":"Kode OTP salah, silakan periksa kembali"})");
    // The second of three wrong codes. A wrong code is still answered with 200, and the failure
    // shows only in the body.
    EXPECT_EQ(Json("forgotPassValidateOTP", Body(token, R"("otp":"111111")")).status, 200);
    EXPECT_EQ(Json("forgotPassValidateOTP", Body(token, R"("otp":"111111")")).body,
              R"({"isValid":false,"message":"Kode OTP salah 3 kali, silakan mulai lagi dari awal"})");
    // 482913 is the right code, as the next session shows, so the 401 comes from the ended session
    // and not from the code.
    EXPECT_EQ(Json("forgotPassValidateOTP", Body(token, R"("otp":"482913")")).status, 401)
        << "three wrong codes end the session";

    const std::string again = ResetToken();
    EXPECT_EQ(Json("forgotPassValidateOTP", Body(again, R"("otp":"482913")")).body, R"({"isValid":true})");
    // Tickora#01 is the password demo01 already has. It passes every other rule, so
    // passwordBeenUsed is the one flag that is true.
    const HttpReply used = Json("forgotPassSetNewPassword",
                                Body(again, R"("newPassword":"Tickora#01","confirmPassword":"Tickora#01")"));
    EXPECT_EQ(used.status, 400);
    EXPECT_EQ(used.body, R"({"message":"Password does not meet requirements","passwordTooShort":false,)"
                         R"("passwordRequiresNumber":false,"passwordRequiresSpecialCharacter":false,)"
                         R"("passwordRequiresUppercase":false,"passwordRequiresLowercase":false,)"
                         R"("passwordTooCommon":false,"passwordBeenUsed":true})");
    // The two entries differ only in the last character. This refusal and the one before it leave
    // the session open, since the same token succeeds in the next request.
    EXPECT_EQ(Json("forgotPassSetNewPassword",
                   Body(again, R"("newPassword":"Baru#2025x","confirmPassword":"Baru#2025y")"))
                  .status,
              400);
    EXPECT_EQ(Json("forgotPassSetNewPassword",
                   Body(again, R"("newPassword":"Baru#2025x","confirmPassword":"Baru#2025x")"))
                  .status,
              200);
    EXPECT_EQ(Json("forgotPassValidateOTP", Body(again, R"("otp":"482913")")).status, 401)
        << "a used session is gone";
}

TEST_F(SimPasswordTest, ChangeOfPasswordRules)
{
    // The same body is sent three times below, without cookies, with demo02's and with demo01's,
    // so only the session decides between 401 and success.
    const std::string change =
        R"({"userId":"demo01","plainOldPassword":"Tickora#01","plainNewPassword":"Ganti#2025"})";
    EXPECT_EQ(Json("changePwd2", change).status, 401) << "no session";
    EXPECT_EQ(Json("changePwd2", change, Login("demo02", "Tickora#02")).status, 401)
        << "another user's session";

    // Needs demo01 with its first password, which ResetSessionRules replaces with Baru#2025x. The
    // two tests therefore cannot share the state of one running simulator.
    const CookieList budi = Login("demo01", "Tickora#01");
    ASSERT_FALSE(budi.empty());
    EXPECT_EQ(Json("changePwd2",
                   R"({"userId":"demo01","plainOldPassword":"x","plainNewPassword":"Ganti#2025"})", budi)
                  .body,
              R"({"error":true,"message":"Old password is incorrect"})");
    // Password1! has upper and lower case, a digit, a special character and ten characters, so it
    // is the list of common passwords that catches it.
    const HttpReply weak =
        Json("changePwd2",
             R"({"userId":"demo01","plainOldPassword":"Tickora#01","plainNewPassword":"Password1!"})", budi);
    EXPECT_EQ(weak.status, 400);
    EXPECT_NE(weak.body.find(R"("error":true,)"), std::string::npos);
    EXPECT_NE(weak.body.find(R"("passwordTooCommon":true)"), std::string::npos);

    const HttpReply changed = Json("changePwd2", change, budi);
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, R"({"error":false,"message":"Password changed"})");
    // Fresh logins show that the stored password changed: the old one now yields no cookies and
    // the new one does.
    EXPECT_TRUE(Login("demo01", "Tickora#01").empty());
    EXPECT_FALSE(Login("demo01", "Ganti#2025").empty());
    // The session from before the change still works, and the first password stays in the history:
    // going from Tickora#01 to Ganti#2025 and back is refused.
    EXPECT_NE(Json("changePwd2",
                   R"({"userId":"demo01","plainOldPassword":"Ganti#2025","plainNewPassword":"Tickora#01"})",
                   budi)
                  .body.find(R"("passwordBeenUsed":true)"),
              std::string::npos);
}

TEST_F(SimPasswordTest, ChangeCompletesALoginRefusedForAnExpiredPassword)
{
    const CookieList waiting = Login("demo04", "Tickora#04");
    ASSERT_FALSE(waiting.empty()) << "the refused login still opens a session";
    // Asks with the cookies of the refused login each time and never renews them, so the move from
    // false to true comes from the session on the server, without a second login.
    const auto isLogin = [&]
    {
        return HttpPost(m_Sim.Url("/tk2/tickoraData"), "request=isLogin", waiting, m_Settings).body;
    };
    EXPECT_EQ(isLogin(), "false");
    EXPECT_EQ(Json("changePwd2",
                   R"({"userId":"demo04","plainOldPassword":"Tickora#04","plainNewPassword":"Dewi#2025"})",
                   waiting)
                  .status,
              200);
    EXPECT_EQ(isLogin(), "true");
}
