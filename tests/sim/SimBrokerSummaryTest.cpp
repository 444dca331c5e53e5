// The simulated broker's per-broker figures, seen through the client's
// transport: a broker's stocks over a range ("brokerSummary") and the chart
// host's accumulation of a stock by broker ("/bdrD").
#include <gtest/gtest.h>

#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

namespace
{
// Tests of two query styles: a JSON POST that carries a session, and a plain GET to the chart host
// that is sent without cookies.
class SimBrokerSummaryTest : public SimBrokerTest
{
protected:
    SimBrokerSummaryTest() { m_Settings.caBundle = m_Sim.CaFile(); }

    // Logs in as demo01 on each call and posts the body with that login's cookies, so the calls
    // share no session and a refusal cannot stem from an earlier one.
    HttpReply Summary(const std::string& body)
    {
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body = R"({"user":"demo01","password":"Tickora#01"})";
        login.captureCookies = true;
        const CookieList cookies = PerformTransfer(login, m_Settings).cookies;
        return HttpPostJson(m_Sim.Url("/tk2/tickoraData?request=brokerSummary"), body, cookies, m_Settings);
    }

    HttpLibrary m_Library;
    TransferSettings m_Settings;
};
} // namespace

TEST_F(SimBrokerSummaryTest, ABrokersStocksOrItsNotes)
{
    const HttpReply rows =
        Summary(R"({"code":"YP","board":"RG","startdate":"2024-01-02","enddate":"2024-06-29"})");
    ASSERT_EQ(rows.status, 200);
    // rfind with position 0 can match only at the start, so this is a starts-with test. The prefix
    // includes the first row's opening, which means an empty data array fails too.
    EXPECT_EQ(rows.body.rfind(R"({"result":true,"data":[{"stock":")", 0), 0U) << rows.body.substr(0, 80);
    EXPECT_NE(rows.body.find(R"("dbuy_vol":)"), std::string::npos);

    struct Case
    {
        const char* body;
        const char* notes;
    };
    // The accepted range above, 2 January to 29 June 2024, spans 179 days because of the leap day.
    // The first case ends one day later, at 180, and is refused. The last case starts one day
    // after its end.
    const Case refused[] = {
        {R"({"code":"YP","board":"RG","startdate":"2024-01-02","enddate":"2024-06-30"})",
         "Date range cannot be more than 179 days"},
        {R"({"code":"??","board":"RG","startdate":"2024-01-02","enddate":"2024-01-02"})", "Broker not found"},
        {R"({"code":"YP","board":"RG","startdate":"2024-01-03","enddate":"2024-01-02"})",
         "Start date cannot be later than end date"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(Summary(c.body).body, std::string(R"({"result":false,"notes":")") + c.notes + "\"}")
            << c.body;
}

TEST_F(SimBrokerSummaryTest, TheChartHostListsAStocksBrokersAfterAPrefix)
{
    const HttpReply reply =
        HttpGet(m_Sim.Url("/bdrD?stock=BBCA&start=2024-01-02&end=2024-01-05&board=RG"), {}, m_Settings);
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.rfind("bdr:{\"code\":\"", 0), 0U) << reply.body.substr(0, 40);
    // Records are joined by a # between two objects, so finding this proves that there are at
    // least two brokers.
    EXPECT_NE(reply.body.find("}#{"), std::string::npos);
    // An unknown stock still gets the prefix, with no records after it. A date written day first
    // is an error instead, answered with 400.
    EXPECT_EQ(HttpGet(m_Sim.Url("/bdrD?stock=NONE&start=2024-01-02&end=2024-01-05"), {}, m_Settings).body,
              "bdr:");
    EXPECT_EQ(HttpGet(m_Sim.Url("/bdrD?stock=BBCA&start=02-01-2024&end=2024-01-05"), {}, m_Settings).status,
              400);
}
