// The margin-limit query and the customer data-update requests of the
// simulated broker, through the client's transport.
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

namespace sim_data_update_test
{
// Covers two request groups with separate gates. The margin limit needs a session, the user's own
// account and a verified PIN, so its tests call Login, VerifyPin and Margin in that order. The
// data-update requests need a session and a body that names its user, but no PIN.
class SimDataUpdateTest : public SimBrokerTest
{
protected:
    SimDataUpdateTest() { m_Settings.caBundle = m_Sim.CaFile(); }

    // Returns the cookies without checking that the login succeeded, so a wrong password shows up
    // later as a failed request. Both arguments are pasted into the JSON unescaped.
    CookieList Login(const std::string& user, const std::string& password)
    {
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body = R"({"user":")" + user + R"(","password":")" + password + R"("})";
        login.captureCookies = true;
        return PerformTransfer(login, m_Settings).cookies;
    }

    // The verification belongs to the session behind these cookies, so it has to be done with the
    // same cookies that Margin is given later.
    void VerifyPin(const CookieList& cookies, const std::string& account, const std::string& pin)
    {
        EXPECT_EQ(HttpPost(m_Sim.Url("/tk2/orderStatus"),
                           "request=storePin&brokerAccountId=" + account + "&pin=" + pin, cookies, m_Settings)
                      .body,
                  "true");
    }

    // The account is sent under both names the query takes. Nothing is checked here, so that
    // refusals can be tested as well.
    HttpReply Margin(const CookieList& cookies, const std::string& account)
    {
        return HttpGet(m_Sim.Url("/tk2/orderStatus?request=marginPortf&custId=" + account +
                                 "&brokerAccountId=" + account),
                       cookies, m_Settings);
    }

    // The user in the body is given apart from the cookies, which lets a test name someone other
    // than the session's user.
    HttpReply DataUpdate(const std::string& path, const std::string& user, const CookieList& cookies)
    {
        return HttpPostJson(m_Sim.Url(path), R"({"user_id":")" + user + R"(","platform_source":"5"})",
                            cookies, m_Settings);
    }

    HttpLibrary m_Library;
    TransferSettings m_Settings;
};

TEST_F(SimDataUpdateTest, MarginLimitNeedsTheSessionAndAVerifiedPin)
{
    EXPECT_EQ(Margin({}, "0022M0003").status, 401);
    const CookieList margin = Login("demo02", "Tickora#02");
    EXPECT_EQ(Margin(margin, "0022M0003").body.find("marginLimit"), std::string::npos)
        << "PIN not verified yet";
    // The same request with the same cookies is repeated after this, so the PIN alone accounts for
    // the limit appearing.
    VerifyPin(margin, "0022M0003", "135790");
    EXPECT_EQ(Margin(margin, "0022M0003").body,
              "{\"data\":{\"accountId\":\"0022M0003\",\"marginLimit\":500000000.0}}\n");
    EXPECT_EQ(Margin(margin, "0011D0001").body, "Account not found") << "another user's account";

    // Regular accounts are offered their equity: one below, one above the threshold.
    const auto limit = [this](const std::string& user, const std::string& password,
                              const std::string& account, const std::string& pin)
    {
        const CookieList cookies = Login(user, password);
        VerifyPin(cookies, account, pin);
        rapidjson::Document reply;
        // The reply is a temporary that lasts until the end of this statement. That is long
        // enough, because Parse copies the strings it keeps into the document.
        reply.Parse(Margin(cookies, account).body.c_str());
        // EXPECT is used because the lambda returns a double, which rules out the ASSERT macros.
        EXPECT_TRUE(reply.IsObject() && reply.HasMember("data") && reply["data"].HasMember("marginLimit"));
        return reply["data"]["marginLimit"].GetDouble();
    };
    // The figures are checked as ranges and not as exact amounts: demo03 must come out between 75
    // and 200 million, and demo01 above 250 million.
    const double below = limit("demo03", "Tickora#03", "0033D0005", "112233");
    EXPECT_GT(below, 75000000.0) << "cash and holdings";
    EXPECT_LT(below, 200000000.0);
    EXPECT_GT(limit("demo01", "Tickora#01", "0011D0001", "246810"), 250000000.0);
}

TEST_F(SimDataUpdateTest, AskedUserGetsATokenUntilTheyReportNoChanges)
{
    const CookieList asked = Login("demo03", "Tickora#03");
    ASSERT_FALSE(asked.empty());
    // Without a session the answer is 401. With one that belongs to a different user than the body
    // names, it is 403.
    EXPECT_EQ(DataUpdate("/tk2/pengkinian/requires-pengkinian", "demo03", {}).status, 401);
    EXPECT_EQ(DataUpdate("/tk2/pengkinian/requires-pengkinian", "demo02", asked).status, 403)
        << "the body must name the session's user";
    HttpReply reply = DataUpdate("/tk2/pengkinian/requires-pengkinian", "demo03", asked);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "{\"requires_pengkinian\":true,\"token\":\"PGK-7F3A91\"}\n");
    // The report changes what the broker remembers: the question that was answered with true and a
    // token before it is answered with false and no token after it.
    reply = DataUpdate("/tk2/pengkinian/report-no-data-changes", "demo03", asked);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "{\"requires_pengkinian\":false}\n");
    EXPECT_EQ(DataUpdate("/tk2/pengkinian/requires-pengkinian", "demo03", asked).body,
              "{\"requires_pengkinian\":false}\n");

    // This user has reported nothing and still gets false at once, so the request for an update
    // depends on the user.
    const CookieList other = Login("demo02", "Tickora#02");
    EXPECT_EQ(DataUpdate("/tk2/pengkinian/requires-pengkinian", "demo02", other).body,
              "{\"requires_pengkinian\":false}\n");
    // A form body is not what the request speaks.
    EXPECT_EQ(HttpPost(m_Sim.Url("/tk2/pengkinian/requires-pengkinian"), "user_id=demo02&platform_source=5",
                       other, m_Settings)
                  .status,
              400);
}
} // namespace sim_data_update_test
