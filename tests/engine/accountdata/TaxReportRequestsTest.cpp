// The tax-report request: the body as the service reads it, the replies
// that are an answer and those that are not, and the simulated broker's
// service: the body it receives, its answers, a refusal and a failure
// after a success that leaves no earlier answer behind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/accountdata/TaxReportRequests.h"
#include "engine/requests/Replies.h"
#include "engine/requests/login3thread.h"
#include "engine/servers/Servers.h"
#include "tests/login/core/LoginSimFixture.h"

namespace tax_report_requests_test
{
constexpr const char* kPath = "/api/v1/TaxReport";

// Compares the exact text, so the order of the fields matters and the numbers must stand without
// quotes. An empty order type is sent as a single blank, not as an empty string.
TEST(TaxReportRequestsTest, TheBodyHoldsIntegersAndABlankForAReportWithoutOrderType)
{
    struct Case
    {
        int customer;
        int type;
        int year;
        const char* orderType;
        const char* body;
    };
    for (const Case& c : {
             Case{11, 0, 2024, "A", R"({"reportYear":2024,"reportType":0,"customerNo":11,"orderType":"A"})"},
             Case{11, 3, 2022, "", R"({"reportYear":2022,"reportType":3,"customerNo":11,"orderType":" "})"},
             Case{12345, 1, 2023, "",
                  R"({"reportYear":2023,"reportType":1,"customerNo":12345,"orderType":" "})"},
             Case{7, 0, 2024, "S", R"({"reportYear":2024,"reportType":0,"customerNo":7,"orderType":"S"})"},
         })
    {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(TaxReportRequests::Body(c.customer, c.type, c.year, c.orderType), c.body);
    }
}

// An answer needs three things: a finished transfer, status 200 and a msg. Lacking one of them,
// the result is -1 and the failure text says which one; a failed transfer passes on its own error
// text.
TEST(TaxReportRequestsTest, OnlyACompleteReplyOf200WithAMessageIsAnAnswer)
{
    struct Case
    {
        const char* name;
        HttpReply reply;
        int result;
        const char* message;
        const char* failure;
    };
    // With two lines the later message counts. The 500 case has a readable msg on purpose, to show
    // that the status is looked at before the body is used.
    const std::vector<Case> cases = {
        {"two lines", {true, 200, "{\"msg\":\"first\"}\n{\"msg\":\"second\"}\n", "", {}}, 1, "second", ""},
        {"failed transfer", {false, 0, "", "Connection refused", {}}, -1, "", "Connection refused"},
        {"status 500",
         {true, 500, "{\"msg\":\"stale\"}", "", {}},
         -1,
         "",
         "the service answered with status 500"},
        {"no msg",
         {true, 200, "{\"status\":\"ok\"}", "", {}},
         -1,
         "",
         "the service's answer holds no message"},
        {"not JSON", {true, 200, "<html>", "", {}}, -1, "", "the service's answer holds no message"},
        {"empty", {true, 200, "", "", {}}, -1, "", "the service's answer holds no message"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both texts start filled, so the test sees that ReadReply sets each of them every time:
        // an answer clears the failure, and a failure clears the message.
        std::string message = "old";
        std::string failure = "old";
        EXPECT_EQ(TaxReportRequests::ReadReply(c.reply, message, failure), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(failure, c.failure);
    }
}

// Signs in first, then points the tax-report address at the simulator, so the requests run with a
// signed-in session and reach the path that Sent filters on.
class TaxReportSimTest : public LoginSimFixture
{
protected:
    TaxReportSimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        m_Engine.GetServers().SetTaxReportUrl(m_Sim.Url(kPath));
    }

    // The simulator records the sign-in's requests as well, so only those to the tax-report path
    // are kept. The count in the test relies on that.
    std::vector<SimRequest> Sent() const
    {
        std::vector<SimRequest> sent;
        for (const SimRequest& request : m_Sim.Received())
            if (request.path == kPath)
                sent.push_back(request);
        return sent;
    }
};

// Sends from one session in a row, so each step also shows that the stored reply is that of the
// latest request.
TEST_F(TaxReportSimTest, TheServiceAnswersItsCustomerRefusesAnotherAndAFailureLeavesNoAnswer)
{
    ASSERT_EQ(m_Engine.RequestTaxReport(11, 1, 2023, ""), 1);
    const std::vector<SimRequest> sent = Sent();
    // Exactly one request went out, so sent[0] below is the one just made.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, R"({"reportYear":2023,"reportType":1,"customerNo":11,"orderType":" "})");
    const std::string answer = m_Engine.GetTaxReportReply();
    EXPECT_EQ(answer,
              "Your dividend report 2023 will be sent to the email address registered for customer 11.");

    // The result is 1 although no report was sent: the service replied with status 200 and a
    // message, and the refusal is only in its text.
    EXPECT_EQ(m_Engine.RequestTaxReport(99, 0, 2023, "A"), 1);
    EXPECT_EQ(m_Engine.GetTaxReportReply(), "Customer 99 not found. No report was sent.");

    // The service refuses an order type that does not fit the report.
    std::string failure;
    // Called directly rather than through the engine, because this form takes a pointer that
    // receives the reason for the failure. Report type 0 without an order type is what the service
    // turns down here.
    EXPECT_EQ(TaxReportRequests::RequestTaxReport(m_Engine.GetServers(), m_Engine.GetSession(),
                                                  m_Engine.GetReplies(), 11, 0, 2023, "", &failure),
              -1);
    EXPECT_EQ(failure, "the service answered with status 400");

    // Stores a real answer first. Without it, the empty reply expected at the end could simply be
    // the one left by the refused request above.
    ASSERT_EQ(m_Engine.RequestTaxReport(11, 2, 2022, ""), 1);
    m_Sim.NextReply(kPath, 500, "{\"msg\":\"Internal\"}");
    EXPECT_EQ(m_Engine.RequestTaxReport(11, 2, 2022, ""), -1);
    // Empty, neither the answer stored before nor the "Internal" from the error page.
    EXPECT_EQ(m_Engine.GetTaxReportReply(), "");
}
} // namespace tax_report_requests_test
