// The simulated broker's own rules, seen through the client's transport: the
// later subsystems' tests rely on them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <rapidjson/document.h>

#include "tests/support/ScopedEnv.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WaitFor.h"
#include "transport/HttpTransport.h"

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace
{
// Shared steps for the broker's rules: log in and verify PINs with Session, then send form
// requests through Post or new orders through Order. The cookies are passed explicitly, so a test
// can leave them out or hold on to old ones to see how the broker treats a missing or ended
// session.
class SimBrokerRulesTest : public SimBrokerTest
{
protected:
    SimBrokerRulesTest() { m_Settings.caBundle = m_Sim.CaFile(); }

    // Sends a form body and returns the whole reply, since some rules show in the status and
    // others only in the body.
    HttpReply Post(const std::string& path, const std::string& body, const CookieList& cookies)
    {
        return HttpPost(m_Sim.Url(path), body, cookies, m_Settings);
    }

    /// demo01's session with the PIN of 0011D0001 (regular) and 0011S0002 (syariah) verified.
    CookieList Session()
    {
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body = R"({"user":"demo01","password":"Tickora#01"})";
        login.captureCookies = true;
        const CookieList cookies = PerformTransfer(login, m_Settings).cookies;
        // Each account has its PIN stored separately, in the same session. The check is an EXPECT
        // because GoogleTest's ASSERT macros return without a value and cannot be used in a
        // function that returns cookies.
        for (const char* account : {"0011D0001", "0011S0002"})
        {
            EXPECT_EQ(Post("/tk2/orderStatus",
                           "request=storePin&brokerAccountId=" + std::string(account) + "&pin=246810",
                           cookies)
                          .body,
                      "true");
        }
        return cookies;
    }

    // Returns just the body, which for an order is a result code followed by CR LF: "0\r\n" for an
    // accepted one. The account travels in the URL and not in the JSON.
    std::string Order(const CookieList& cookies, const std::string& account, const std::string& json)
    {
        return HttpPostJson(m_Sim.Url("/tk2/oltOrder?request=orderAdvanced&brokerAccountId=" + account), json,
                            cookies, m_Settings)
            .body;
    }

    HttpLibrary m_Library;
    TransferSettings m_Settings;
};

// Builds an order as the client sends it. Command 0 buys and 1 sells, and the volume is in lots.
// Stock and board are pasted in without JSON escaping, so they must not contain quotes or
// backslashes.
std::string OrderJson(int command, int price, long long lots, const std::string& stock, int expiry = 0,
                      const std::string& board = "RG")
{
    return R"({"source":5,"command":)" + std::to_string(command) + R"(,"expiry":)" + std::to_string(expiry) +
           R"(,"randomizeSplit":0,"numberOfSplit":1,"enableSplitPriceStep":0,"splitPriceStep":0,)"
           R"("isEnabledAutoBuySell":0,"autoBuySellPriceFrac":0,"price":)" +
           std::to_string(price) + R"(,"volumeInLot":)" + std::to_string(lots) + R"(,"stockCode":")" + stock +
           R"(","boardCode":")" + board + R"("})";
}

TEST_F(SimBrokerRulesTest, UnknownRequestsAndWrongPathsAre404)
{
    // No cookies are sent, yet the answer is 404 and not 401: an unknown request is reported as
    // such even without a session.
    EXPECT_EQ(Post("/tk2/orderStatus", "request=noSuchRequest", {}).status, 404);
    EXPECT_EQ(Post("/tk2/tickoraData", "request=viewOrder&brokerAccountId=0011D0001", {}).status, 404)
        << "a request sent to another service path is unknown there";
    EXPECT_EQ(HttpGet(m_Sim.Url("/"), {}, m_Settings).status, 404);
}

TEST_F(SimBrokerRulesTest, AHeldRequestIsAnsweredOnlyOnceReleased)
{
    // The hold must be in place before the client thread starts, otherwise its request could be
    // answered at once and the wait below would find nothing held.
    m_Sim.HoldNext("/banners/tikopro3desktop.json");
    // The reply is the client thread's until the join; the main thread
    // learns that it came only through the flag.
    HttpReply reply;
    std::atomic<bool> answered{false};
    std::thread client(
        [&]
        {
            reply = HttpGet(m_Sim.Url("/banners/tikopro3desktop.json"), {}, m_Settings);
            // Set after the reply is stored, so a true flag means that the transfer is over.
            answered = true;
        });
    // The barrier: the simulator says it holds the request.
    const bool held = WaitFor([&] { return m_Sim.Held("/banners/tikopro3desktop.json") == 1; });
    // EXPECT and not ASSERT, because a fatal failure would leave the test here with the thread
    // still joinable, and destroying such a std::thread ends the process.
    EXPECT_TRUE(held);
    EXPECT_FALSE(answered);
    // Must come before the join: the client thread is waiting for this answer, so joining first
    // would wait on a request that nobody releases.
    m_Sim.Release("/banners/tikopro3desktop.json");
    client.join();
    // The fatal check is made only now that the thread has been joined and an early return does no
    // harm.
    ASSERT_TRUE(held);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(reply.completed);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(m_Sim.Held("/banners/tikopro3desktop.json"), 0);
    // Only the scripted request was held.
    EXPECT_EQ(HttpGet(m_Sim.Url("/banners/tikopro3desktop.json"), {}, m_Settings).status, 200);
}

TEST_F(SimBrokerRulesTest, UserIdsPasswordsAndCodesAreComparedInFull)
{
    // Returns the whole reply, because the loop below looks at the status, the body and the
    // cookies of each attempt.
    const auto login = [this](const std::string& body)
    {
        HttpRequest request;
        request.method = HttpMethod::JsonPost;
        request.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        request.body = body;
        request.captureCookies = true;
        return PerformTransfer(request, m_Settings);
    };
    struct Case
    {
        const char* what;
        std::string body;
    };
    const Case refused[] = {
        {"NUL after the user id", R"({"user":"demo01\u0000","password":"Tickora#01"})"},
        {"another user after a NUL", R"({"user":"demo01\u0000demo02","password":"Tickora#01"})"},
        {"control character in the user id", R"({"user":"demo01\u0001","password":"Tickora#01"})"},
        {"line feed after the user id", R"({"user":"demo01\n","password":"Tickora#01"})"},
        {"NUL alone", R"({"user":"\u0000","password":""})"},
        {"password with more after a NUL", R"({"user":"demo01","password":"Tickora#01\u0000x"})"},
        {"password cut at a NUL", R"({"user":"demo01","password":"Tick\u0000ora#01"})"},
        {"unescaped control character",
         std::string(R"({"user":"demo01)") + '\x01' + R"(","password":"Tickora#01"})"},
        {"NUL in a member name", R"({"user\u0000x":"demo01","password":"Tickora#01"})"},
    };
    for (const Case& c : refused)
    {
        const HttpReply reply = login(c.body);
        ASSERT_TRUE(reply.completed) << c.what << ": the broker must stay up";
        // Two kinds of refusal count: a normal login reply that says false, or a 4xx status for a
        // body the broker will not read. In both cases no cookie may be set.
        const bool refusal =
            reply.status == 200 && reply.body.find(R"("result":"false")") != std::string::npos;
        EXPECT_TRUE(refusal || (reply.status >= 400 && reply.status < 500))
            << c.what << ": " << reply.status << " " << reply.body;
        EXPECT_TRUE(reply.cookies.empty()) << c.what << ": no session";
    }
    const HttpReply accepted = login(R"({"user":"demo01","password":"Tickora#01"})");
    EXPECT_THAT(accepted.body, HasSubstr(R"("result":"true")"));

    // A one-time code is compared in full too.
    const HttpReply second = login(R"({"user":"demo06","password":"Tickora#06"})");
    // The text searched for is 32 characters long: 28 for the name, two quotes, the colon and the
    // quote that opens the value. The token therefore starts at + 32 and runs up to the next
    // quote. If the search fails, the ASSERT stops the test before that arithmetic is done on
    // npos.
    const std::string::size_type at = second.body.find(R"("authenticationChallengeToken":")");
    ASSERT_NE(at, std::string::npos) << second.body;
    const std::string token = second.body.substr(at + 32, second.body.find('"', at + 32) - at - 32);
    // Continues the second login: every step carries its token and its cookies. The otp is pasted
    // in as JSON text, so an escape in it reaches the broker as an escape.
    const auto challenge = [&](const std::string& request, const std::string& otp)
    {
        return HttpPostJson(m_Sim.Url("/tk2/tickoraData?request=" + request),
                            R"({"authenticationChallengeToken":")" + token + R"(","otp":")" + otp + R"("})",
                            second.cookies, m_Settings)
            .body;
    };
    EXPECT_THAT(challenge("sendTwoFASMS", ""), HasSubstr("phoneNumber"));
    // The right code followed by a NUL, and below by a NUL and a digit, would pass if the
    // comparison stopped at the NUL. Neither refusal uses up the challenge, since the plain code
    // is still accepted afterwards.
    EXPECT_EQ(challenge("validateTwoFASMS", R"(482913\u0000)"), R"({"isValidOTP":false})");
    EXPECT_EQ(challenge("validateTwoFASMS", R"(482913\u00001)"), R"({"isValidOTP":false})");
    EXPECT_EQ(challenge("validateTwoFASMS", "482913"), R"({"isValidOTP":true})");
}

TEST_F(SimBrokerRulesTest, SessionAndPinGateTheAccount)
{
    EXPECT_EQ(Post("/tk2/orderStatus", "request=isPinValid&brokerAccountId=0011D0001", {}).status, 401);

    HttpRequest wrong;
    wrong.method = HttpMethod::JsonPost;
    wrong.url = m_Sim.Url("/tk2/tickoraData?request=login3");
    wrong.body = R"({"user":"demo01","password":"wrong"})";
    wrong.captureCookies = true;
    const HttpReply refused = PerformTransfer(wrong, m_Settings);
    EXPECT_THAT(refused.body, HasSubstr(R"("result":"false")"));
    EXPECT_TRUE(refused.cookies.empty());

    const CookieList cookies = Session();
    EXPECT_EQ(Post("/tk2/orderStatus", "request=isPinValid&brokerAccountId=0011D0001", cookies).body, "true");
    // A wrong PIN does more than fail: it withdraws the earlier verification. The same isPinValid
    // request answers "true" before it and "false" after it.
    EXPECT_EQ(Post("/tk2/orderStatus", "request=storePin&brokerAccountId=0011D0001&pin=000000", cookies).body,
              "false");
    EXPECT_EQ(Post("/tk2/orderStatus", "request=isPinValid&brokerAccountId=0011D0001", cookies).body,
              "false");
    // Another user's account gets a text of its own instead of "false", although the session
    // itself is valid.
    EXPECT_EQ(Post("/tk2/orderStatus", "request=isPinValid&brokerAccountId=0022M0003", cookies).body,
              "Account not found")
        << "another user's account";
}

TEST_F(SimBrokerRulesTest, OrdersAreCheckedAsTheExchangeAndTheBrokerWould)
{
    const CookieList cookies = Session();
    struct Case
    {
        const char* what;
        std::string account;
        std::string json;
        std::string code;
    };
    // One session runs through all the cases in order, and the single accepted order comes last,
    // so no earlier case changes cash or holdings for a later one. Some limits are met by one
    // unit: 50001 lots against 50,000, and 201 TLKM lots where the account holds 200. Code 11
    // stands for two different faults, a price out of range and a body that is not JSON.
    const Case cases[] = {
        {"unknown stock", "0011D0001", OrderJson(0, 1000, 1, "ZZZZ"), "28"},
        {"negotiated board", "0011D0001", OrderJson(0, 10025, 1, "BBCA", 0, "NG"), "28"},
        {"no lots", "0011D0001", OrderJson(0, 10025, 0, "BBCA"), "25"},
        {"over 50,000 lots", "0011D0001", OrderJson(0, 10025, 50001, "BBCA"), "25"},
        {"beyond the price range", "0011D0001", OrderJson(0, 1000025, 1, "BBCA"), "11"},
        {"over the trading limit", "0011D0001", OrderJson(0, 10025, 300, "BBCA"), "9"},
        {"selling what is not held", "0011D0001", OrderJson(1, 4640, 1, "BBRI"), "10"},
        {"selling more than held", "0011D0001", OrderJson(1, 3130, 201, "TLKM"), "8"},
        {"syariah account, non-syariah stock", "0011S0002", OrderJson(0, 10025, 1, "BBCA"), "29"},
        {"another user's account", "0022M0003", OrderJson(0, 3780, 1, "ADRO"), "2"},
        {"not JSON", "0011D0001", "source=5", "11"},
        {"accepted", "0011D0001", OrderJson(0, 9975, 1, "BBCA"), "0"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Order(cookies, test.account, test.json), test.code + "\r\n") << test.what;
    EXPECT_EQ(Order({}, "0011D0001", OrderJson(0, 9975, 1, "BBCA")), "41\r\n") << "no session";

    // Off the price step the broker takes the order and the exchange
    // rejects it: the order list says why.
    EXPECT_EQ(Order(cookies, "0011D0001", OrderJson(0, 2933, 1, "BRIS")), "0\r\n");
    // After the stock the row gives command, price, lots, lots still open and lots matched, then
    // the board and the state. A rejected order has state 0 with nothing open and nothing matched,
    // and the reason follows the order type.
    EXPECT_THAT(Post("/tk2/orderStatus", "request=viewOrder&brokerAccountId=0011D0001", cookies).body,
                HasSubstr(R"("BRIS",0,2933,1,0,0,"RG",0,"demo01","0","Limit","price not in tick size",)"));
}

TEST_F(SimBrokerRulesTest, OrdersMatchAtTheReferencePriceOrWaitUntilWithdrawn)
{
    const CookieList cookies = Session();
    // Fetches a list afresh on each call, so every check sees the effect of the requests made just
    // before it.
    const auto list = [&](const char* request)
    {
        return Post("/tk2/orderStatus", std::string("request=") + request + "&brokerAccountId=0011D0001",
                    cookies)
            .body;
    };

    // A buy below the reference waits; a sell at it trades at once.
    ASSERT_EQ(Order(cookies, "0011D0001", OrderJson(0, 10000, 2, "BBCA")), "0\r\n");
    ASSERT_EQ(Order(cookies, "0011D0001", OrderJson(1, 3130, 10, "TLKM")), "0\r\n");
    // Orders are numbered from 100001 in the order they are accepted. The withdraw and amend
    // requests below name these numbers, so an extra order placed earlier in this test would break
    // them.
    EXPECT_THAT(list("viewOrder"), HasSubstr(R"("100001","data":[)"));
    // State 1 is a waiting order: of its 2 lots, 2 are open and 0 matched. The sell below has
    // state 2, with 0 open and all 10 matched.
    EXPECT_THAT(list("viewOrder"),
                HasSubstr(R"("BBCA",0,10000,2,2,0,"RG",1,"demo01","0","Limit","","","100001"]})"));
    EXPECT_THAT(list("viewOrder"),
                HasSubstr(R"("TLKM",1,3130,10,0,10,"RG",2,"demo01","0","Limit","","","100002"]})"));
    EXPECT_THAT(list("viewTradeDone"), HasSubstr(R"(,"TLKM",3130,10,1]})"));
    // A lot is 100 shares, so selling 10 lots leaves 19000 of 20000. The loss is (3130 - 3400) *
    // 19000 = -5130000. The shares are worth 3130 * 19000 = 59470000, and a quarter of that is
    // 14867500.
    EXPECT_THAT(list("viewPortfolio"), HasSubstr(R"(["TLKM",3400.0,3130,19000,-5130000.0,14867500.0,19000])"))
        << "an LQ45 stock's haircut is a quarter of its value";

    // Sent twice without change, so the two answers differ only because of the order's state: the
    // first withdraws it, the second finds it gone.
    const std::string withdraw =
        "request=orderWithdraw&brokerAccountId=0011D0001&source=5&command=0&price=10000"
        "&stockCode=BBCA&boardCode=RG&orderId=100001&jsxId=9000000001";
    EXPECT_EQ(Post("/tk2/oltOrder", withdraw, cookies).body, "0\r\n");
    EXPECT_EQ(Post("/tk2/oltOrder", withdraw, cookies).body, "14\r\n") << "already withdrawn";
    // State 5 marks a withdrawn order. It stays in the list and still shows its 2 unmatched lots.
    EXPECT_THAT(list("viewOrder"), HasSubstr(R"("BBCA",0,10000,2,2,0,"RG",5,)"));

    const std::string amendMatched =
        "request=orderAmend&brokerAccountId=0011D0001&source=5&command=1&expiry=0"
        "&price=3120&volume=10&stockCode=TLKM&boardCode=RG&orderId=100002&jsxId=9000000002";
    EXPECT_EQ(Post("/tk2/oltOrder", amendMatched, cookies).body, "15\r\n") << "a matched order cannot change";

    // An amended buy that reaches the reference trades.
    ASSERT_EQ(Order(cookies, "0011D0001", OrderJson(0, 9950, 1, "BBCA")), "0\r\n");
    // This is order 100003, so the refused amendment before it used up no number. The amendment
    // raises the price from 9950 to the reference of 10025 and the volume from 1 lot to 3, and all
    // 3 lots match at once under the same order.
    EXPECT_EQ(Post("/tk2/oltOrder",
                   "request=orderAmend&brokerAccountId=0011D0001&source=5&command=0&expiry=0&price=10025"
                   "&volume=3&stockCode=BBCA&boardCode=RG&orderId=100003&jsxId=9000000003",
                   cookies)
                  .body,
              "0\r\n");
    EXPECT_THAT(list("viewOrder"), HasSubstr(R"("BBCA",0,10025,3,0,3,"RG",2,)"));

    // The cookies from before the reset are used again on purpose, since the broker must no longer
    // know them.
    m_Sim.Reset();
    EXPECT_THAT(Post("/tk2/orderStatus", "request=viewOrder&brokerAccountId=0011D0001", cookies).body,
                StartsWith("Invalid Session"))
        << "a reset forgets sessions and orders";
}

TEST_F(SimBrokerRulesTest, TrustedDevicesAreListedAndRemovedOnlyAfterAPinCheck)
{
    HttpRequest login;
    login.method = HttpMethod::JsonPost;
    login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
    // The device named here is one the broker already trusts, as the list below shows. The cookies
    // of this login are used straight away, without a step for a second factor.
    login.body =
        R"({"user":"demo06","password":"Tickora#06","device_id":"6f1c2a9e-3b4d-4e5f-8a7b-1c2d3e4f5a6b"})";
    login.captureCookies = true;
    const CookieList cookies = PerformTransfer(login, m_Settings).cookies;
    const auto json = [&](const std::string& request, const std::string& body, const CookieList& with)
    {
        return HttpPostJson(m_Sim.Url("/tk2/tickoraData?request=" + request), body, with, m_Settings);
    };
    const std::string user = R"({"userId":"demo06"})";

    HttpReply list = json("listTrustedDevice", user, cookies);
    EXPECT_EQ(list.status, 200);
    // The piece with the system name needs the x delimiter, because its text contains a
    // parenthesis followed by a quote, which would end a plain raw string early. The match stops
    // inside the second device's id, so that device's other fields are left open.
    EXPECT_THAT(list.body,
                StartsWith(R"({"trustedDevices":[{"deviceId":"4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b",)"
                           R"("deviceBrand":"ASUSTeK COMPUTER INC.","deviceGivenName":"KANTOR-PC",)"
                           R"("deviceModel":"ExpertCenter D500MD","userAgent":"Tickora/3.4.0.27",)"
                           R"x("osVersion":"Debian GNU/Linux 12 (bookworm)","createdAt":1698800400000,)x"
                           R"("lastUsedAt":1719795600789},{"deviceId":"6f1c2a9e)"));
    EXPECT_THAT(list.body, Not(HasSubstr("0b9d8c7e"))) << "an untrusted device is not listed";
    // The three refusals are kept apart: 401 without a session, 403 when the body names another
    // user, and 400 when the body is not JSON.
    EXPECT_EQ(json("listTrustedDevice", user, {}).status, 401);
    EXPECT_EQ(json("listTrustedDevice", R"({"userId":"demo01"})", cookies).status, 403);
    EXPECT_EQ(json("listTrustedDevice", "not json", cookies).status, 400);

    const std::string remove = R"({"userId":"demo06","deviceId":"4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b"})";
    EXPECT_EQ(json("removeTrustedDevice", remove, cookies).status, 403) << "no PIN checked yet";
    // Verifying the PIN of one of the user's accounts lifts the 403 for the session. An unknown
    // device then gets 404, and the same removal that was refused above succeeds.
    EXPECT_EQ(Post("/tk2/orderStatus", "request=storePin&brokerAccountId=0066D0008&pin=551177", cookies).body,
              "true");
    EXPECT_EQ(json("removeTrustedDevice", R"({"userId":"demo06","deviceId":"nope"})", cookies).status, 404);
    EXPECT_EQ(json("removeTrustedDevice", remove, cookies).status, 200);
    list = json("listTrustedDevice", user, cookies);
    EXPECT_THAT(list.body, Not(HasSubstr("4e3d2c1b")));
    EXPECT_THAT(list.body, HasSubstr("6f1c2a9e"));
}

TEST_F(SimBrokerRulesTest, ADeviceRegisteredThroughTheSecondFactorIsListed)
{
    HttpRequest login;
    login.method = HttpMethod::JsonPost;
    login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
    // The device is described only in this login. The later requests carry just the token, yet the
    // list shows these values, so the broker has to keep them between the steps.
    login.body = R"({"user":"demo06","password":"Tickora#06","device_id":"new-device-01",)"
                 R"("device_brand":"Dell Inc.","device_model":"OptiPlex 7010","device_given_name":"meja-2",)"
                 R"("user_agent":"Tickora/3.4.0.28","os_version":"Debian 12"})";
    login.captureCookies = true;
    const HttpReply first = PerformTransfer(login, m_Settings);
    rapidjson::Document reply;
    reply.Parse(first.body.c_str());
    // The operands are in this order because HasMember may be called only on an object, and the
    // member may be read only if it exists.
    ASSERT_TRUE(reply.IsObject() && reply.HasMember("authenticationChallengeToken"));
    const std::string token = reply["authenticationChallengeToken"].GetString();
    const auto json = [&](const std::string& request, const std::string& body)
    {
        return HttpPostJson(m_Sim.Url("/tk2/tickoraData?request=" + request), body, first.cookies,
                            m_Settings);
    };
    // Left without its closing brace so that each request can either close it or add the otp
    // first.
    const std::string challenge = R"({"authenticationChallengeToken":")" + token + R"(")";
    // Registration is asked for before the code is checked, and the device is looked for in the
    // list only once the code has been accepted.
    EXPECT_EQ(json("registerTrustedDevice", challenge + "}").status, 200);
    EXPECT_EQ(json("sendTwoFASMS", challenge + "}").status, 200);
    EXPECT_THAT(json("validateTwoFASMS", challenge + R"(,"otp":"482913"})").body, HasSubstr("true"));

    const std::string list = json("listTrustedDevice", R"({"userId":"demo06"})").body;
    // The match ends at createdAt because the time after it depends on when the test runs.
    EXPECT_THAT(list, HasSubstr(R"({"deviceId":"new-device-01","deviceBrand":"Dell Inc.",)"
                                R"("deviceGivenName":"meja-2","deviceModel":"OptiPlex 7010",)"
                                R"("userAgent":"Tickora/3.4.0.28","osVersion":"Debian 12","createdAt":)"));
}
} // namespace

TEST_F(SimBrokerRulesTest, TheExchangeClockAndTheEndOfEverySession)
{
    const CookieList cookies = Session();
    const HttpReply time = Post("/tk2/tickoraData", "request=idxTime", cookies);
    EXPECT_EQ(time.status, 200);
    // MatchesRegex must match the whole body, so the reply ends with the milliseconds and has no
    // line end. The pattern checks the form only and would let a month such as 19 pass.
    EXPECT_THAT(
        time.body,
        ::testing::MatchesRegex(
            R"(20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9]\.[0-9][0-9][0-9])"));
    EXPECT_EQ(Post("/tk2/tickoraData", "request=idxTime", {}).status, 401) << "the clock is for sessions";
    EXPECT_EQ(Post("/tk2/tickoraData", "request=isLogin", cookies).body, "true");

    // The old cookies are kept to show two answers for an ended session: isLogin still replies
    // with "false", while logoutPin is refused with 401.
    m_Sim.EndSessions();
    EXPECT_EQ(Post("/tk2/tickoraData", "request=isLogin", cookies).body, "false");
    EXPECT_EQ(Post("/tk2/orderStatus", "request=logoutPin", cookies).status, 401);
}

namespace
{
/// A machine whose zone is five hours behind UTC, twelve from Jakarta's.
struct FarFromJakarta
{
    // In a POSIX TZ value a positive offset lies west of Greenwich, so +05 means UTC-5.
    // SimClockTest must keep this struct as its first base: bases are constructed from left to
    // right, which sets the variable before the broker starts.
    ScopedEnv m_Zone{"TZ", "XYZ+05"};
};

/// The broker started on such a machine (the zone is set before it starts).
class SimClockTest : public FarFromJakarta, public SimBrokerRulesTest
{
};

TEST_F(SimClockTest, ANewEipoOrderIsStampedWithTheExchangesClock)
{
    const CookieList cookies = Session();
    // "YYYY-MM-DD HH:MM:SS" of the exchange's clock.
    const auto clock = [&]
    {
        // The first 19 characters are the date and time up to the second; the milliseconds are cut
        // off because an order's stamp has none.
        return Post("/tk2/tickoraData", "request=idxTime", cookies).body.substr(0, 19);
    };
    const std::string before = clock();
    const HttpReply added = HttpPostJson(m_Sim.Url("/tk2/tikoIPO?request=addorder"),
                                         R"({"custid":"0011D0001","stockid":"NUSA","bookprice":105,"lot":2})",
                                         cookies, m_Settings);
    ASSERT_THAT(added.body, HasSubstr("received"));
    const std::string after = clock();
    const HttpReply list = HttpPostJson(m_Sim.Url("/tk2/tikoIPO?request=orderlist"),
                                        R"({"custid":"0011D0001"})", cookies, m_Settings);
    rapidjson::Document orders;
    orders.Parse(list.body.c_str());
    ASSERT_TRUE(orders.IsArray() && !orders.Empty()) << list.body;
    // The new order is expected at the end of the list, so this reads the last element. The ASSERT
    // above makes sure that there is one.
    const rapidjson::Value& order = orders[orders.Size() - 1];
    ASSERT_TRUE(order.HasMember("ordertime") && order["ordertime"].IsString()) << list.body;
    std::string stamped = order["ordertime"].GetString();
    // 24 characters are the 19 of the date and time plus the 5 of "+0700". The lengths must be
    // right before the cuts and the write to index 10 below.
    ASSERT_EQ(stamped.size(), 24U) << stamped;
    EXPECT_EQ(stamped.substr(19), "+0700");
    stamped = stamped.substr(0, 19);
    // Replaces the separator between date and time with the space the clock uses. Both texts then
    // have the same fixed width with the largest unit first, so comparing them as strings compares
    // the times. Equality is allowed at both ends because all three may fall within one second.
    stamped[10] = ' ';
    EXPECT_LE(before, stamped);
    EXPECT_LE(stamped, after);
}
} // namespace
