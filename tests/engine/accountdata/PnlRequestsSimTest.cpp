// The profit-and-loss requests: their query and JSON body, what the
// simulated broker's books answer for demo01, its refusals, and that each
// facade name keeps its reply under its own kind.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <wx/datetime.h>

#include "engine/accountdata/PnlRequests.h"
#include "engine/requests/Replies.h"
#include "tests/login/core/LoginSimFixture.h"

namespace pnl_requests_sim_test
{
// Checks the four profit-and-loss requests from building to storing. The pure functions that make
// the query, the JSON body and the reply's kind are tested without a broker. The simulator tests
// log in first, then send through the engine and read the kept reply back from Replies, or post by
// hand where query and body must disagree. The engine calls give 1 even for a failed transfer, so
// success has to be read from the reply's text.
constexpr const char* Regular = "0011D0001";

TEST(PnlRequestsTest, BodiesAndQueries)
{
    // The stock is passed here too but left out of the body, because this kind is not per stock.
    EXPECT_EQ(PnlRequests::Body(Replies::Pnl, Regular, "BBCA", "2025-01-01", "2025-06-30"),
              R"({"CustomerNo":"0011D0001","StartDate":"2025-01-01","EndDate":"2025-06-30"})");
    EXPECT_EQ(
        PnlRequests::Body(Replies::PnlJournalPerStock, Regular, "BBCA", "2025-01-01", "2025-06-30"),
        R"({"CustomerNo":"0011D0001","SharesCode":"BBCA","StartDate":"2025-01-01","EndDate":"2025-06-30"})");
    // The quote and the backslash in the code are escaped, so the body stays valid JSON. Empty
    // dates are sent as empty texts and not dropped.
    EXPECT_EQ(PnlRequests::Body(Replies::PnlPerStock, Regular, "A\"B\\C", "", ""),
              R"({"CustomerNo":"0011D0001","SharesCode":"A\"B\\C","StartDate":"","EndDate":""})");
    EXPECT_EQ(PnlRequests::Query(Replies::PnlJournal, Regular),
              "?request=pnlJournal&brokerAccountId=0011D0001");
    // Encoded, the & and = inside an account cannot start a parameter of their own: "1&x=2"
    // becomes "1%26x%3D2".
    EXPECT_EQ(PnlRequests::Query(Replies::PnlPerStock, "00 1&x=2"),
              "?request=pnlPerStock&brokerAccountId=00%201%26x%3D2");
    // The first flag chooses the journal, the second the per-stock form.
    EXPECT_EQ(PnlRequests::KindOf(false, false), Replies::Pnl);
    EXPECT_EQ(PnlRequests::KindOf(false, true), Replies::PnlPerStock);
    EXPECT_EQ(PnlRequests::KindOf(true, false), Replies::PnlJournal);
    EXPECT_EQ(PnlRequests::KindOf(true, true), Replies::PnlJournalPerStock);
}

/// An engine logged in as demo01.
class PnlRequestsSimTest : public LoginSimFixture
{
protected:
    // The login happens here so that each test starts with a session in m_Engine; the worker
    // itself is not needed afterwards. ASSERT macros do not compile in a constructor, hence
    // EXPECT.
    PnlRequestsSimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
    }

    static std::string Iso(const wxDateTime& day) { return day.FormatISODate().utf8_string(); }
    // Counted back from today, so the ranges do not go stale. When the earlier month is too short
    // for the day, wxWidgets takes that month's last day.
    std::string MonthsAgo(int months) const { return Iso(wxDateTime::Today() - wxDateSpan::Months(months)); }

    /// The reply's rows, or an empty document when it is no success.
    static rapidjson::Document Rows(const std::string& reply)
    {
        rapidjson::Document document;
        document.Parse(reply.c_str(), reply.size());
        // An EXPECT because the function returns a value; the parsed text is shown when it is not
        // JSON.
        EXPECT_FALSE(document.HasParseError()) << reply;
        return document;
    }
};

TEST_F(PnlRequestsSimTest, EachNameSendsItsRequestAndKeepsItsReply)
{
    const std::string start = MonthsAgo(6);
    const std::string end = Iso(wxDateTime::Today());
    EXPECT_EQ(m_Engine.RequestPnl(Regular, start, end), 1);
    EXPECT_EQ(m_Engine.RequestPnlJournal(Regular, start, end), 1);
    EXPECT_EQ(m_Engine.RequestPnlPerStock(Regular, "BBCA", start, end), 1);
    EXPECT_EQ(m_Engine.RequestPnlJournalPerStock(Regular, "TLKM", start, end), 1);
    // Taken from one request and compared with the rest below, which shows that the four share the
    // login's session.
    const std::string cookie = LastSessionCookie("pnl");
    ASSERT_NE(cookie, "(none)");
    for (const char* name : {"pnl", "pnlJournal", "pnlPerStock", "pnlJournalPerStock"})
    {
        SCOPED_TRACE(name);
        const auto sent = m_Sim.Received(name);
        // Exactly one request under each name, so no facade call was sent as another kind or
        // twice.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        EXPECT_EQ(sent[0].path, "/tk2/orderStatus");
        EXPECT_EQ(sent[0].query, std::string("request=") + name + "&brokerAccountId=0011D0001");
        EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
        EXPECT_EQ(sent[0].Header("Cookie"), cookie);
    }
    // The dates are spliced between raw string pieces, since they change with the day of the run.
    EXPECT_EQ(m_Sim.Received("pnlPerStock")[0].body,
              R"({"CustomerNo":"0011D0001","SharesCode":"BBCA","StartDate":")" + start + R"(","EndDate":")" +
                  end + "\"}");

    Replies& replies = m_Engine.GetReplies();
    // Out: the sells alone, some at a gain and some at a loss.
    const rapidjson::Document out = Rows(replies.Get(Replies::Pnl));
    ASSERT_TRUE(out["IsSuccess"].GetBool());
    // Gathered over the rows with "or", so one sell of each sort is enough and their order does
    // not matter.
    bool gain = false;
    bool loss = false;
    for (const auto& row : out["Result"].GetArray())
    {
        EXPECT_STREQ(row["TransDesc"].GetString(), "Sell");
        EXPECT_STREQ(row["ClientNo"].GetString(), Regular);
        gain = gain || row["ProfitLoss"].GetDouble() > 0;
        loss = loss || row["ProfitLoss"].GetDouble() < 0;
    }
    EXPECT_TRUE(gain);
    EXPECT_TRUE(loss);
    // The journal: each stock's opening balance, without a side, then its buys and sells.
    const rapidjson::Document journal = Rows(replies.Get(Replies::PnlJournalPerStock));
    // Refers into the document above, which must stay alive while the lines are read.
    const auto& lines = journal["Result"];
    // Checked before the first line is indexed: an opening balance, a buy and a sell make at least
    // three.
    ASSERT_GT(lines.Size(), 2u);
    EXPECT_STREQ(lines[0]["TransDesc"].GetString(), "Beg. Balance");
    // Code that reads the journal has to ask for this member before using it.
    EXPECT_FALSE(lines[0].HasMember("BuySell"));
    std::vector<std::string> descriptions;
    for (const auto& row : lines.GetArray())
    {
        EXPECT_STREQ(row["SharesCode"].GetString(), "TLKM");
        descriptions.emplace_back(row["TransDesc"].GetString());
    }
    EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), "Buy"), descriptions.end());
    EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), "Sell"), descriptions.end());
    const rapidjson::Document stock = Rows(replies.Get(Replies::PnlPerStock));
    for (const auto& row : stock["Result"].GetArray())
        EXPECT_STREQ(row["SharesCode"].GetString(), "BBCA");
}

TEST_F(PnlRequestsSimTest, TheBrokerRefusesWhatDoesNotFit)
{
    // Holds the account apart from the body, because the account goes into the query and the two
    // may name different customers.
    struct Case
    {
        const char* what;
        std::string account;
        std::string body;
    };
    const std::string today = Iso(wxDateTime::Today());
    // The first case swaps the dates, today being the start. In the second, query and body agree
    // on an account that is not demo01's. In the third, the query names demo01's own account and
    // the body another customer.
    const std::vector<Case> cases{
        {"a start after the end", Regular, PnlRequests::Body(Replies::Pnl, Regular, "", today, MonthsAgo(1))},
        {"another customer's account", "0022M0003",
         PnlRequests::Body(Replies::Pnl, "0022M0003", "", MonthsAgo(1), today)},
        {"a customer other than the account", Regular,
         PnlRequests::Body(Replies::Pnl, "0011S0002", "", MonthsAgo(1), today)},
        {"no dates", Regular, PnlRequests::Body(Replies::Pnl, Regular, "", "", "")},
    };
    const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Posted directly: the engine's calls take one account, so they could not send the
        // mismatch of the third case.
        const HttpReply reply =
            HttpPostJson(servers.SecureUrl(servers.m_StatusURL) + PnlRequests::Query(Replies::Pnl, c.account),
                         c.body, m_Engine.GetSessionCookies(), m_Engine.GetTransferSettings());
        ASSERT_TRUE(reply.completed);
        // A refusal is still a completed transfer with status 200; just IsSuccess tells it from an
        // answer.
        EXPECT_EQ(reply.status, 200);
        const rapidjson::Document document = Rows(reply.body);
        // RapidJSON asserts when a member is asked of something that is not an object, so the type
        // is settled first.
        ASSERT_TRUE(document.IsObject());
        EXPECT_FALSE(document["IsSuccess"].GetBool());
        EXPECT_FALSE(document.HasMember("Result"));
    }
    // Without a session the broker does not answer at all.
    const HttpReply anonymous =
        HttpPostJson(servers.SecureUrl(servers.m_StatusURL) + PnlRequests::Query(Replies::Pnl, Regular),
                     PnlRequests::Body(Replies::Pnl, Regular, "", MonthsAgo(1), today), {},
                     m_Engine.GetTransferSettings());
    // The query and body are ones the broker accepts from a logged-in user; the empty cookies are
    // what makes the difference.
    EXPECT_EQ(anonymous.status, 401);
}

TEST_F(PnlRequestsSimTest, AFailedTransferKeepsItsErrorAndStillGivesOne)
{
    // The simulator drops the connection of the next request of this name, so no reply arrives.
    m_Sim.CloseNext("pnlJournal");
    EXPECT_EQ(m_Engine.RequestPnlJournal(Regular, MonthsAgo(1), Iso(wxDateTime::Today())), 1);
    // What is kept is a text that is not empty and does not contain IsSuccess, so a reader can
    // tell it from a broker's answer, whether that was a success or a refusal.
    EXPECT_FALSE(m_Engine.GetReplies().Get(Replies::PnlJournal).empty());
    EXPECT_EQ(m_Engine.GetReplies().Get(Replies::PnlJournal).find("IsSuccess"), std::string::npos);
}
} // namespace pnl_requests_sim_test
