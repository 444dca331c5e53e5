// The fund panel's eleven requests as the simulated fund service receives
// and answers them: what each sends, the customer's data it gets back, the
// service's checks on orders and on the investor account, and the refusals
// of another customer's account and of a session gone.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "products/funds/core/FundRequests.h"
#include "products/funds/core/retiko_threads.h"
#include "tests/engine/accountdata/AccountSimFixture.h"
#include "tests/products/bonds/core/BondSimReceived.h"
#include "tests/support/RequestPolling.h"

namespace fund_requests_sim_test
{
using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace thread_wrapper;

/// demo01 logged in; its customer has a fund investor account.
class FundSimTest : public AccountSimFixture
{
protected:
    /// Runs a GET kind to its end.
    template <class Worker>
    void Get(Worker& worker)
    {
        // Preparing comes first because it gives the worker the server and session it runs with;
        // the kinds with a JSON body use the overload that also takes the body.
        PrepareReTIKO(worker, m_Engine.GetServers(), m_Engine.GetSession());
        RunToDone(worker);
    }
    /// Runs a JSON kind with `body` to its end.
    template <class Worker>
    void Post(Worker& worker, const std::string& body)
    {
        PrepareReTIKO(worker, m_Engine.GetServers(), m_Engine.GetSession(), body);
        RunToDone(worker);
    }
    /// A JSON kind's reply to `body`, parsed (the test fails on a status other than `status`).
    template <class Worker>
    rapidjson::Document Reply(const std::string& body, int status = 200)
    {
        // A new worker for each call keeps an earlier code or reply from being taken for this one.
        Worker worker;
        Post(worker, body);
        // Non-fatal, because GoogleTest's fatal assertions only compile in functions that return
        // void.
        EXPECT_EQ(worker.m_Code, status) << worker.m_Response;
        // Parse copies the strings into the document, so the result stays valid after the worker
        // and its m_Response are gone.
        rapidjson::Document reply;
        reply.Parse(worker.m_Response.c_str());
        EXPECT_FALSE(reply.HasParseError()) << worker.m_Response;
        return reply;
    }

    // `fundId` is a raw member with its trailing comma, so "" leaves it out of the body and a test
    // can also pass an id that doesn't belong to the code.
    static std::string Subscribe(const std::string& code, double value, const std::string& bank,
                                 const std::string& fundId = R"("fundId":101,)")
    {
        // std::to_string writes a double with six decimals, so 250000.0 is sent as 250000.000000,
        // still a valid JSON number.
        return R"({"tradingAcc":11,"customerId":"demo01",)" + fundId + R"("fundsInvestCode":")" + code +
               R"(","SourceBankAccNo":")" + bank +
               R"(","clientSource":5,"clientIP":"127.0.0.1","valueBuy":)" + std::to_string(value) +
               R"(,"clientNAV":1523.4567,"clientTime":"2026-12-19T09:05:07+07:00"})";
    }
    static std::string Redeem(const std::string& code, double units, const std::string& bank)
    {
        // A redemption names the fund, the bank account and the amount by other members than a
        // subscription does, and counts units where that one counts money.
        return R"({"tradingAcc":11,"customerId":"demo01","fundCode":")" + code + R"(","DestBankAccNo":")" +
               bank + R"(","clientSource":5,"clientIP":"127.0.0.1","unitToRedeem":)" + std::to_string(units) +
               R"(,"isSellAllUnit":false,"clientNAV":1523.4567,"clientTime":"2026-12-19T09:05:07+07:00"})";
    }
    static std::string Message(const rapidjson::Document& reply)
    {
        // The kind is checked first because rapidjson asserts on a missing member or a wrong type;
        // a reply without a message gives "" and fails the comparison instead.
        return reply.IsObject() && reply.HasMember("message") && reply["message"].IsString()
                   ? reply["message"].GetString()
                   : "";
    }
    int OrderCount()
    {
        // The count comes from the service through a request of its own, so it shows what was
        // really stored and adds one more received request each time.
        const rapidjson::Document orders = Reply<ReTIKOOrderListRequest>(R"({"tradingAcc":11})");
        return static_cast<int>(orders["data"].Size());
    }
};

TEST_F(FundSimTest, EachRequestReachesItsPathAndGetsTheCustomersData)
{
    ReTIKOListRequest list;
    Get(list);
    // Fatal, since the checks that follow index into the parsed list.
    ASSERT_EQ(list.m_Code, 200);
    rapidjson::Document products;
    products.Parse(list.m_Response.c_str());
    ASSERT_TRUE(products.IsArray());
    EXPECT_EQ(products.Size(), 8u);
    // The address carries the simulator's own port, which is why the expected text is built at run
    // time.
    EXPECT_THAT(
        products[0]["logoUrl"].GetString(),
        StartsWith("https://127.0.0.1:" + std::to_string(m_Sim.HttpsPort()) + "/static/retiko/logo/"));
    EXPECT_THAT(list.m_Response, HasSubstr(R"("minRed":100000.0)")) << "amounts in floating form";
    ReTIKORiskRequest risk;
    Get(risk);
    ASSERT_EQ(risk.m_Code, 200);
    EXPECT_THAT(risk.m_Response, HasSubstr(R"("question":"Berapa lama jangka waktu investasi Anda?")"));

    // The same account goes out under three member names, customer_no, custId and tradingAcc,
    // depending on the operation. The bodies checked at the end show the number 11 under each.
    ReTIKOIFUARequest ifua;
    Post(ifua, FundRequests::AccountBody(FundRequests::CustomerNoKey, kRegularAccount));
    EXPECT_EQ(FundRequests::ReadIfuaCheck(ifua.m_Code, ifua.m_Response), FundRequests::IfuaStatus::Exists);
    const rapidjson::Document saldo =
        Reply<ReTIKOBankSaldoRequest>(FundRequests::AccountBody(FundRequests::CustIdKey, kRegularAccount));
    EXPECT_EQ(saldo["cashT0"].GetDouble(), 25000000.0);
    EXPECT_EQ(saldo["banks"].Size(), 3u) << "rows of other types and states are the reader's to leave out";
    const std::string trading = FundRequests::AccountBody(FundRequests::TradingAccKey, kRegularAccount);
    EXPECT_EQ(Reply<ReTIKOPortfolioRequest>(trading).Size(), 5u);
    EXPECT_EQ(Reply<ReTIKOBankRedeemRequest>(trading)["data"].Size(), 2u);
    EXPECT_EQ(Reply<ReTIKOHistoryRequest>(trading)["data"].Size(), 5u);
    EXPECT_EQ(OrderCount(), 2);

    // Finds the received requests by the full path, so a request sent to a wrong operation shows
    // up as a missing entry.
    const auto received = [this](const char* operation)
    {
        return BondSimReceived(m_Sim, std::string(FundRequests::ServicePath) + operation);
    };
    ASSERT_EQ(received("checkIFUA").size(), 1u);
    EXPECT_EQ(received("checkIFUA")[0].body, R"({"customer_no":11})");
    EXPECT_EQ(received("bankAccountSaldo")[0].body, R"({"custId":11})");
    EXPECT_EQ(received("portfolio")[0].body, R"({"tradingAcc":11})");
    ASSERT_EQ(received("listProduct").size(), 1u);
    EXPECT_EQ(received("listProduct")[0].method, "GET");
    EXPECT_EQ(received("listProduct")[0].body, "");
}

TEST_F(FundSimTest, AnotherCustomersAccountIsRefusedAndAnEmptyBodySendsNothing)
{
    // demo02's customer number, and a text without one.
    for (const char* body : {R"({"tradingAcc":22})", R"({"tradingAcc":0})", R"({"tradingAcc":"11"})", "{}"})
        EXPECT_THAT(Message(Reply<ReTIKOPortfolioRequest>(body, 403)), HasSubstr("nasabah")) << body;
    // An account text without a number still produces a body that is sent; the refusal comes from
    // the service.
    EXPECT_THAT(Message(Reply<ReTIKOIFUARequest>(
                    FundRequests::AccountBody(FundRequests::CustomerNoKey, "ABCDE"), 403)),
                HasSubstr("nasabah"));

    // One worker is used throughout, so that the reply of its first run can be seen to survive the
    // run with an empty body.
    ReTIKOOrderListRequest orders;
    Post(orders, R"({"tradingAcc":11})");
    ASSERT_EQ(orders.m_Code, 200);
    const std::string earlier = orders.m_Response;
    const std::size_t sent = m_Sim.Received().size();
    // With an empty body the code goes back to 0 while the old reply stays. The code, and not the
    // reply text, therefore tells whether there is a new answer.
    Post(orders, "");
    EXPECT_EQ(orders.m_Code, 0) << "nothing was sent";
    EXPECT_EQ(orders.m_Response, earlier);
    EXPECT_EQ(m_Sim.Received().size(), sent);

    // Ends the session on the service's side only; the client still sends its requests, and both
    // the GET and the JSON kind come back with 401.
    m_Sim.EndSessions();
    ReTIKOListRequest list;
    Get(list);
    EXPECT_EQ(list.m_Code, 401);
    Post(orders, R"({"tradingAcc":11})");
    EXPECT_EQ(orders.m_Code, 401);
}

TEST_F(FundSimTest, OrdersPassTheServicesChecksOrAreRefusedWithItsReason)
{
    const char* bca = "001900110001";
    // The cases run in order against one account, so moving one changes the others. 1000 and 200.5
    // units use up the 1200.5 that can be sold, and only then is 1 unit too many. That last case
    // also shows that units are checked before the minimum value, as 1 unit is far below 100000.
    // Account 1230004567 may receive money but not pay for a purchase.
    const struct
    {
        bool subscribe;
        std::string body;
        int status;
        const char* message;
    } cases[] = {
        {true, Subscribe("TKR00RDSAH01", 50000.0, bca), 400, "Minimal pembelian Rp. 100000"},
        {true, Subscribe("TKR00RDSAH01", 30000000.0, bca), 400, "Saldo tidak cukup"},
        {true, Subscribe("TKR00RDSAH01", 250000.0, "001900110009"), 400, "Rekening sumber dana tidak valid"},
        {true, Subscribe("TKR00RDSAH01", 250000.0, "1230004567"), 400, "Rekening sumber dana tidak valid"},
        {true, Subscribe("ABC00RDTRP05", 5000000.0, bca, ""), 400, "Produk tidak tersedia untuk pembelian"},
        {true, Subscribe("TKR00RDSAH01", 250000.0, bca, R"("fundId":102,)"), 400, "Produk tidak ditemukan"},
        {true, Subscribe("TKR00RDSAH01", 250000.0, bca), 200, "Success"},
        {true, Subscribe("TKR00RDPUA02", 250000.0, bca, ""), 200, "Success"},
        {false, Redeem("TKR00RDSAH01", 2000.0, "1230004567"), 400, "Unit tidak mencukupi"},
        {false, Redeem("TKR00RDSAH01", 10.0, "1230004567"), 400, "Minimal penjualan Rp. 100000"},
        {false, Redeem("TKR00RDSAH01", 100.0, "9999999"), 400, "Rekening tujuan tidak valid"},
        {false, Redeem("NSA00RDCMP04", 100.0, "1230004567"), 400, "Produk tidak ada di portofolio"},
        {false, Redeem("TKR00RDSAH01", 1250.5, "1230004567"), 400, "Unit tidak mencukupi"},
        {false, Redeem("TKR00RDSAH01", 1000.0, "1230004567"), 200, "Success"},
        {false, Redeem("TKR00RDSAH01", 200.5, "1230004567"), 200, "Success"},
        {false, Redeem("TKR00RDSAH01", 1.0, "1230004567"), 400, "Unit tidak mencukupi"},
    };
    // Starts from the orders the customer already has. After each case the count must have grown
    // by one for a success and stayed the same for a refusal.
    int placed = OrderCount();
    for (const auto& c : cases)
    {
        const rapidjson::Document reply = c.subscribe ? Reply<ReTIKOSubscribeRequest>(c.body, c.status)
                                                      : Reply<ReTIKORedeemRequest>(c.body, c.status);
        // Fatal, because the next line indexes the reply by name.
        ASSERT_TRUE(reply.IsObject()) << c.body;
        // The service repeats the HTTP status inside the body, and the two must agree.
        EXPECT_EQ(reply["status"].GetInt(), c.status) << c.body;
        EXPECT_EQ(Message(reply), c.message) << c.body;
        if (c.status == 200)
            ++placed;
        EXPECT_EQ(OrderCount(), placed) << c.body;
    }
    const rapidjson::Document saldo = Reply<ReTIKOBankSaldoRequest>(R"({"custId":11})");
    // 25000000 less two purchases of 250000 leaves 24500000; the refused orders took nothing.
    EXPECT_EQ(saldo["cashT0"].GetDouble(), 24500000.0) << "the two subscriptions are paid";
    const rapidjson::Document holdings = Reply<ReTIKOPortfolioRequest>(R"({"tradingAcc":11})");
    // 1250.5 free, 20 of them on sale and 30 offered: the 1200.5 others are sold.
    EXPECT_EQ(holdings[0]["free"].GetDouble(), 50.0);
    EXPECT_EQ(holdings[0]["custody"].GetDouble(), 50.0);
    EXPECT_EQ(holdings[0]["sell"].GetDouble(), 20.0);
}

TEST_F(FundSimTest, TheInvestorAccountIsCreatedOnceFromAFullQuestionnaire)
{
    const std::string customer = R"({"customer_no":11})";
    // Each call asks the service again with a new worker, so it sees the state as it is at that
    // moment.
    const auto ifua = [&]
    {
        ReTIKOIFUARequest check;
        Post(check, customer);
        return FundRequests::ReadIfuaCheck(check.m_Code, check.m_Response);
    };
    m_Sim.SetIfuaStatus("demo01", "PENDING");
    EXPECT_EQ(ifua(), FundRequests::IfuaStatus::Pending);
    m_Sim.SetIfuaStatus("demo01", "NOT_EXIST");
    EXPECT_EQ(ifua(), FundRequests::IfuaStatus::NotExist);
    // The same purchase succeeds in the order test, so the refusal here comes from the investor
    // account alone.
    EXPECT_THAT(
        Message(Reply<ReTIKOSubscribeRequest>(Subscribe("TKR00RDSAH01", 250000.0, "001900110001"), 400)),
        HasSubstr("belum aktif"));

    // The text ends inside the open answer array; each body below adds its answers and the closing
    // brackets.
    const std::string agreed =
        R"({"customer_no":11,"agreed_to_terms":"2026-12-19T09:05:07+07:00","risk_profile":[)";
    const std::string partial = agreed + R"({"question_id":"1","value":"1-3 tahun"}]})";
    // One answer of the three is refused as incomplete, and the account can still be created
    // afterwards.
    EXPECT_THAT(Message(Reply<ReTIKOCreateIFUARequest>(partial, 400)), HasSubstr("tidak lengkap"));
    const std::string full = agreed + R"({"question_id":"1","value":"1-3 tahun"},)"
                                      R"({"question_id":"2","value":"Pendapatan rutin"},)"
                                      R"({"question_id":"3","value":"Menunggu"}]})";
    const rapidjson::Document created = Reply<ReTIKOCreateIFUARequest>(full);
    EXPECT_EQ(Message(created), "IFUA created");
    EXPECT_STREQ(created["risk_profile"].GetString(), "Moderat");
    // Nothing sets the status by hand this time: the creation itself moved it from NotExist to
    // Exists.
    EXPECT_EQ(ifua(), FundRequests::IfuaStatus::Exists);
    // A repeated creation is answered with status 200 too, so only the message tells it from the
    // first one.
    EXPECT_THAT(Message(Reply<ReTIKOCreateIFUARequest>(full)), HasSubstr("exist"));
}
} // namespace fund_requests_sim_test
