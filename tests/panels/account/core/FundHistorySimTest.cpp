// The fund-activity lists against the simulated broker: what a request
// sends, the rows each kind brings for a year, and the replies that give none.
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/requests/login3thread.h"
#include "panels/account/core/FundHistory.h"
#include "panels/account/core/FundHistoryRequest.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/RequestPolling.h"

namespace fund_history_sim_test
{
/// An engine logged in as demo01, and a request prepared as the panel prepares it.
class FundHistorySimTest : public LoginSimFixture
{
protected:
    // Logs in first, since Send takes its session cookies from the engine.
    FundHistorySimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
    }

    /// The reply to one request with `body`.
    std::string Send(const std::string& body)
    {
        // Sets up the request from the engine's current state each time, then runs it to its end,
        // so the caller gets a finished reply. The request object is reused, and a run that sends
        // nothing leaves the previous response in place.
        const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
        m_Request.m_Url = servers.SecureUrl(kFundHistoryPath);
        m_Request.m_Cookies = m_Engine.GetSessionCookies();
        m_Request.m_Transfer = m_Engine.GetTransferSettings();
        m_Request.SetBody(body);
        RunToDone(m_Request);
        return m_Request.m_Response;
    }

    // Keeps the requests to the fund history path, because the simulator has also recorded the
    // login.
    std::vector<SimRequest> Sent() const
    {
        std::vector<SimRequest> sent;
        for (const SimRequest& request : m_Sim.Received())
            if (request.path == kFundHistoryPath)
                sent.push_back(request);
        return sent;
    }

    FundHistoryRequest m_Request;
};

TEST_F(FundHistorySimTest, EachKindBringsItsYearsMovementsWithAndWithoutATime)
{
    // Taken from the clock, so the test follows the current year instead of a fixed one.
    const std::string year = std::to_string(wxDateTime::Now().GetYear());
    for (FundKind kind : kFundKinds)
    {
        SCOPED_TRACE(FundTransactionType(kind));
        for (const std::string& picked : {std::string("2025"), year})
        {
            const std::vector<FundActivity> rows =
                ReadFundHistory(Send(FundHistoryBody("0011D0001", picked, kind)));
            ASSERT_EQ(rows.size(), 2u) << picked;
            for (const FundActivity& row : rows)
            {
                EXPECT_TRUE(row.date.IsValid());
                // The rows must belong to the year asked for, so a reply that ignored the year
                // would fail here.
                EXPECT_EQ(std::to_string(row.date.GetYear()), picked);
                EXPECT_FALSE(row.description.empty());
                EXPECT_GT(row.amount, 0);
            }
        }
    }
    const std::vector<SimRequest> sent = Sent();
    // Three kinds for two years each.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    EXPECT_NE(sent[0].Header("Cookie").find("JSESSIONID="), std::string::npos);
    // The first request is for deposits in 2025, which follows from the order of both loops.
    EXPECT_EQ(sent[0].body, FundHistoryBody("0011D0001", "2025", FundKind::Deposit));
}

TEST_F(FundHistorySimTest, AnotherCustomerAYearWithoutMovementsOrNoBodyBringNoRows)
{
    // Finding the message shows that the broker did answer, so the empty list below comes from the
    // content of the reply and not from a failed request.
    EXPECT_NE(Send(FundHistoryBody("0099D0001", "2025", FundKind::Deposit))
                  .find(R"("message":"Customer not found")"),
              std::string::npos);
    EXPECT_TRUE(ReadFundHistory(m_Request.m_Response).empty());
    EXPECT_TRUE(ReadFundHistory(Send(FundHistoryBody("", "2025", FundKind::Deposit))).empty())
        << "customer 0";
    EXPECT_TRUE(ReadFundHistory(Send(FundHistoryBody("0011D0001", "2019", FundKind::Dividend))).empty());

    // No body: nothing is sent and the last reply stays.
    const std::string last = m_Request.m_Response;
    // Counted before the empty body is sent, to show that no request reaches the simulator.
    const std::size_t before = Sent().size();
    EXPECT_EQ(Send(""), last);
    EXPECT_EQ(Sent().size(), before);
}

TEST_F(FundHistorySimTest, WithoutTheSessionTheBrokerRefuses)
{
    // Prepared by hand instead of through Send, which would add the session cookies.
    m_Request.m_Url = m_Engine.GetServerSettings().SecureUrl(kFundHistoryPath);
    m_Request.m_Transfer = m_Engine.GetTransferSettings();
    m_Request.SetBody(FundHistoryBody("0011D0001", "2025", FundKind::Deposit));
    RunToDone(m_Request);
    EXPECT_EQ(m_Request.m_Code, 401);
    // The refusal's body has to read as no rows, too.
    EXPECT_TRUE(ReadFundHistory(m_Request.m_Response).empty());
}
} // namespace fund_history_sim_test
