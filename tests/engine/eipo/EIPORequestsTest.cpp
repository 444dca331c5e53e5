// The e-IPO service's addresses, bodies and logo names, which account may
// order, and the nine requests as the simulated broker receives them.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/accounts/Accounts.h"
#include "engine/eipo/EIPORequests.h"
#include "engine/requests/eipo_threads.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/RequestPolling.h"
#include "tests/support/TempWorkDir.h"

namespace eipo_requests_test
{
using ::testing::HasSubstr;

TEST(EIPORequestsTest, AddressesAndBodiesEscapeTheAccount)
{
    ServerSettings settings;
    // Only the server and the secure port may appear in the address. The status address is filled
    // in to show that it plays no part in the result.
    settings.m_Server = "trade.example";
    settings.m_SecurePort = "8443";
    settings.m_StatusURL = "/not/used";
    EXPECT_EQ(EIPORequests::Url(settings, "tnc"), "https://trade.example:8443/tk2/tikoIPO?request=tnc");
    // The account holds a quote, a backslash and an ampersand, one for each kind of escaping. In
    // the query they become %22, %5C and %26. In the JSON body the quote and the backslash gain a
    // backslash, and the ampersand stays as it is.
    const std::string odd = "A\"B\\C&D";
    EXPECT_EQ(EIPORequests::IpoListUrl(settings, odd),
              "https://trade.example:8443/tk2/tikoIPO?request=ipolist&brokerAccountId=A%22B%5CC%26D")
        << "an account adds no field of its own to the query";
    EXPECT_EQ(EIPORequests::CustIdBody(odd), R"({"custid":"A\"B\\C&D"})");
    EXPECT_EQ(EIPORequests::OrderInfoBody(odd, "IPO-1"), R"({"custid":"A\"B\\C&D","orderid":"IPO-1"})");
}

TEST(EIPORequestsTest, LogoNamesStayInTheirFolder)
{
    // An empty file means that the address yields no usable name. Otherwise the name is the last
    // part of the path, put under eipo/. The query and fragment must be cut off before the last
    // slash is looked for: "x?next=/etc/passwd" has to give "x", not "passwd". A bare "logo.png"
    // has no slash and gives nothing.
    const struct
    {
        const char* url;
        const char* file;
    } cases[] = {
        {"https://cdn.example/logos/logo.png?v=2", "eipo/logo.png"},
        {"https://cdn.example/logos/logo.png#top", "eipo/logo.png"},
        {"https://cdn.example/a/b/NUSA.png", "eipo/NUSA.png"},
        {"https://cdn.example/logos/..", ""},
        {"https://cdn.example/logos/.", ""},
        {"https://cdn.example/logos/a\\b", ""},
        {"https://cdn.example/logos/", ""},
        {"https://cdn.example/x?next=/etc/passwd", "eipo/x"},
        {"logo.png", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EIPORequests::LogoFile(c.url), c.file) << c.url;
}

TEST(EIPORequestsTest, MarginAndSyariahAccountsMayNotOrder)
{
    Accounts accounts;
    // Each line is one JSON array whose first text is the account and whose second is its type.
    // The result 1 means that the list was read.
    ASSERT_EQ(accounts.ReadAccountList("[\"R1\",\"R\",\"One\",\"\"]\n[\"M1\",\"M\",\"Two\",\"\"]\n"
                                       "[\"S1\",\"S\",\"Three\",\"\"]\n[\"m1\",\"m\",\"Four\",\"\"]\n"
                                       "[\"X1\",\"MS\",\"Five\",\"\"]\n"),
              1);
    // The type is compared whole and by case: "M" and "S" are refused, while "m" and "MS" may
    // order. An account that is not in the list may order too, so this check does not tell whether
    // an account exists.
    const struct
    {
        const char* account;
        bool may;
    } cases[] = {{"R1", true}, {"M1", false}, {"S1", false}, {"m1", true},
                 {"X1", true}, {"r1", true},  {"none", true}};
    for (const auto& c : cases)
        EXPECT_EQ(accounts.IsIpoAccount(c.account), c.may) << c.account;
}

/// An engine logged in as demo01, its accounts loaded, in an empty working folder.
class EIPOSimTest : public LoginSimFixture
{
protected:
    // The login comes first, because the account list is loaded with the session it opens. EXPECT
    // is used as the ASSERT macros return from the function, which a constructor does not allow.
    EIPOSimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        EXPECT_EQ(m_Engine.LoadAccList(), 1);
    }

    // A template, so that one helper serves the different request classes. The worker itself fills
    // both of the first two parameters.
    template <class Worker>
    void Prepare(Worker& worker, const char* name)
    {
        thread_wrapper::PrepareEIPORequest(worker, worker, m_Engine.GetServers(), m_Engine.GetSession(),
                                           name);
    }

    /// The requests the simulator received at a plain path.
    std::vector<SimRequest> AtPath(const std::string& path) const
    {
        // The match is on the path alone, as the simulator keeps the query apart. A logo asked for
        // as /eipo/NUSA.png?v=2 is therefore found under /eipo/NUSA.png.
        std::vector<SimRequest> found;
        for (const SimRequest& request : m_Sim.Received())
            if (request.path == path)
                found.push_back(request);
        return found;
    }

    // A member is built before the constructor's body runs, so the login already takes place in
    // this folder, and relative names such as eipo/BARU.png start out absent.
    TempWorkDir m_Dir;
};

TEST_F(EIPOSimTest, EachRequestReachesItsNameWithTheSessionCookie)
{
    // Kept from the start and compared at the end with the JSESSIONID cookie of the requests in
    // the table.
    const std::string session = m_Engine.GetSession().GetSessionId();
    thread_wrapper::EIPOTnCRequest tnc;
    Prepare(tnc, "tnc");
    RunToDone(tnc);
    EXPECT_EQ(tnc.m_Code, 200);
    EXPECT_THAT(tnc.m_Response, HasSubstr("<html>"));

    thread_wrapper::EIPOOrderListRequest orders;
    Prepare(orders, "orderlist");
    // This worker gets no body here: it builds one from the account, which the table below expects
    // as {"custid":"0011D0001"}.
    orders.m_AccountId = "0011D0001";
    RunToDone(orders);
    EXPECT_EQ(orders.m_Code, 200);
    EXPECT_THAT(orders.m_Response, HasSubstr("\"orderid\":\"IPO-1001\""));

    thread_wrapper::EIPOOrderInfoRequest info;
    Prepare(info, "orderinfo");
    info.SetBody(EIPORequests::OrderInfoBody("0011D0001", "IPO-1002"));
    RunToDone(info);
    EXPECT_THAT(info.m_Response, HasSubstr("\"stockid\":\"BARU\""));

    thread_wrapper::EIPODelOrderRequest del;
    Prepare(del, "delorder");
    EXPECT_TRUE(del.OutlivesOwner());
    del.SetBody(R"({"orderref":"IPO-1001","custid":"0011D0001"})");
    RunToDone(del);
    EXPECT_THAT(del.m_Response, HasSubstr("PIN")) << "an unverified account is refused";

    // These two calls go through the engine and hand back the reply directly, without a worker to
    // prepare and run.
    const HttpReply limit = m_Engine.GetEIPOCustLimit("0011D0001");
    EXPECT_EQ(limit.status, 200);
    EXPECT_THAT(limit.body, HasSubstr("\"custid\":\"0011D0001\""));
    EXPECT_EQ(m_Engine.GetEIPOOrderList("0011D0001").status, 200);

    const struct
    {
        const char* name;
        const char* method;
        const char* body;
        const char* contentType;
    } expected[] = {
        {"tnc", "GET", "", ""},
        {"orderlist", "POST", R"({"custid":"0011D0001"})", "application/json"},
        {"orderinfo", "POST", R"({"custid":"0011D0001","orderid":"IPO-1002"})", "application/json"},
        {"delorder", "POST", R"({"orderref":"IPO-1001","custid":"0011D0001"})", "application/json"},
        {"cuslimit", "POST", R"({"custid":"0011D0001"})", "application/json"},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.name);
        const auto received = m_Sim.Received(e.name);
        // Must stop the test when nothing came, since front() of an empty vector is undefined. The
        // order list was asked for twice, first by the worker and then by the engine, and front()
        // picks the worker's request.
        ASSERT_FALSE(received.empty());
        const SimRequest& request = received.front();
        EXPECT_EQ(request.path, "/tk2/tikoIPO");
        EXPECT_EQ(request.method, e.method);
        EXPECT_EQ(request.body, e.body);
        EXPECT_EQ(request.Header("Content-Type"), e.contentType);
        EXPECT_EQ(request.Cookie("JSESSIONID"), session);
    }
}

TEST_F(EIPOSimTest, TheListFetchesEachMissingLogoOnce)
{
    thread_wrapper::EIPOListRequest list;
    thread_wrapper::PrepareEIPOList(list, m_Engine.GetServers(), m_Engine.GetSession(), "0011D0001");
    // The first logo fails: it leaves no file, and the others still come.
    m_Sim.NextReply("/eipo/NUSA.png", 500, "broken");
    RunToDone(list);
    ASSERT_EQ(list.m_Code, 200);
    const auto requests = m_Sim.Received("ipolist");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "");
    // The account travels in the query although the method is POST, and the body stays empty.
    EXPECT_EQ(requests[0].query, "request=ipolist&brokerAccountId=0011D0001");
    EXPECT_FALSE(std::filesystem::exists("eipo/NUSA.png"));
    EXPECT_TRUE(std::filesystem::exists("eipo/BARU.png"));
    // at(0) throws if the logo was never asked for, which fails the test. The logo's own query is
    // sent on, though the file name leaves it out.
    EXPECT_EQ(AtPath("/eipo/NUSA.png").at(0).query, "v=2");

    // The same worker runs again. NUSA.png has no file yet, so it is fetched a second time and now
    // succeeds, as the 500 was set for one reply. BARU.png exists and stays at one request.
    RunToDone(list);
    EXPECT_TRUE(std::filesystem::exists("eipo/NUSA.png"));
    EXPECT_EQ(AtPath("/eipo/BARU.png").size(), 1u) << "an existing logo is never fetched again";
    EXPECT_EQ(AtPath("/eipo/NUSA.png").size(), 2u);
}

TEST_F(EIPOSimTest, WithoutAnAccountOrABodyNothingIsSent)
{
    thread_wrapper::EIPOListRequest list;
    thread_wrapper::PrepareEIPOList(list, m_Engine.GetServers(), m_Engine.GetSession(), "");
    RunToDone(list);
    thread_wrapper::EIPOAddOrderRequest add;
    Prepare(add, "addorder");
    RunToDone(add);
    // A code of 0 tells a request that never went out from one the server answered. Both workers
    // still reach their end, so a caller that waits for them is not left hanging.
    EXPECT_EQ(list.m_Code, 0);
    EXPECT_EQ(add.m_Code, 0);
    EXPECT_TRUE(m_Sim.Received("ipolist").empty());
    EXPECT_TRUE(m_Sim.Received("addorder").empty());
}
} // namespace eipo_requests_test
