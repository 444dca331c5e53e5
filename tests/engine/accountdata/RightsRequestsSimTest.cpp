// The rights requests against the simulated broker: what each sends, the
// account's requests and the instruments as the broker lists them, new
// exercises and withdrawals with the broker's refusals, failures that never
// read as an earlier verdict, and the daily log's lines.
#include <ctime>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/RightsRequests.h"
#include "engine/requests/Replies.h"
#include "engine/requests/RightsOrderRequest.h"
#include "tests/engine/accountdata/AccountSimFixture.h"
#include "tests/support/TempWorkDir.h"
#include "transport/DailyRequestLog.h"
#include "transport/OwnedRequest.h"

namespace rights_requests_sim_test
{
using ::testing::HasSubstr;
namespace List = RightsListColumn;
namespace Avail = RightsAvailableColumn;

constexpr const char* Regular = kRegularAccount;

// Builds a local moment in January 2024. The year is counted from 1900 and the month from 0, and a
// tm_isdst of -1 lets mktime work out daylight saving itself. The log lines are expected to show
// the same local parts again.
std::time_t LocalTime(int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 0;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Drives the engine against the simulated broker, with the daily log going to a temporary folder.
// A test sends through the engine, looks at the request the broker received, then reads the
// verdict or the table that the reply filled.
class RightsRequestsSimTest : public AccountSimFixture
{
protected:
    // The verdict is kept in the engine's replies rather than returned by the call, so it belongs
    // to the latest exercise and must be read before the next one.
    std::string NewVerdict() { return m_Engine.GetReplies().Get(Replies::RightsNew); }
    std::string CancelVerdict() { return m_Engine.GetReplies().Get(Replies::RightsCancel); }

    // The returned int tells how the request went, while a refusal by the broker shows only in
    // NewVerdict, so the refusal tests ignore the result and compare the text.
    int Exercise(const std::string& rightId, int quantity, const std::string& start = "2026-12-14")
    {
        return m_Engine.RightsNew(Regular, rightId, quantity, start, m_LogFolder);
    }

    // Matches on right id and status together, because one instrument can have several requests in
    // different states. Gives the first such row, or nullptr, which the tests use to show that a
    // state is gone.
    static const DataRow* RequestOf(DataTable& table, const std::string& rightId, int status)
    {
        DataTable::ScopedLock lock(table);
        for (int position = 0; position < table.GetRowCount(); ++position)
        {
            const DataRow* row = table.GetRow(position);
            if (row->GetCell(List::RightId).ToString() == rightId &&
                row->GetCell(List::Status).ToInt() == status)
                return row;
        }
        return nullptr;
    }

    // The file name comes from the moment passed in, so two moments on different local days read
    // two different files.
    std::string Log(std::time_t day) const
    {
        return ReadFileBytes(m_LogFolder / DailyRequestLog::FileName(day));
    }

    // Must stay declared above m_LogFolder: members are initialised in declaration order, and the
    // folder's path is built from this one's.
    TempWorkDir m_WorkDir;
    const std::filesystem::path m_LogFolder = m_WorkDir.Path() / "LOG";
};

// Checks each request as the broker received it, then the table made from its reply. The cookie
// header shows that both requests go out under the session.
TEST_F(RightsRequestsSimTest, TheListsShowTheAccountsRequestsAndTheInstrumentsWithTheSessionsCookie)
{
    int result = 0;
    const TopicTablePtr requests = m_Engine.RightsList(Regular, &result);
    EXPECT_EQ(result, 1);
    const SimRequest list = Last("rightsList");
    EXPECT_EQ(list.path, "/tk2/orderStatus");
    EXPECT_EQ(list.body, "request=rightsList&brokerAccountId=0011D0001&custid=0011D0001");
    EXPECT_THAT(list.Header("Cookie"), HasSubstr("JSESSIONID="));
    EXPECT_EQ(requests->Key, Regular);
    ASSERT_EQ(requests->Table.GetRowCount(), 2);
    EXPECT_NE(RequestOf(requests->Table, "BBRI-R", 1), nullptr);
    // Compares pointers, not contents: the second call must refresh the table already handed out,
    // so that whoever holds it sees the new rows.
    EXPECT_EQ(m_Engine.RightsList(Regular), requests) << "one table per account";

    EXPECT_EQ(m_Engine.RightsAvailable(Regular), 1);
    const SimRequest available = Last("rightsAvailable");
    EXPECT_EQ(available.body, "request=rightsAvailable&brokerAccountId=0011D0001");
    EXPECT_THAT(available.Header("Cookie"), HasSubstr("JSESSIONID="));
    DataTable& instruments = m_Engine.GetAccountData().GetRightsAvailableTable();
    // Held to the end of the test, because the rows found below are read in place.
    DataTable::ScopedLock lock(instruments);
    ASSERT_EQ(instruments.GetRowCount(), 4);
    EXPECT_EQ(instruments.FindRow("BBNI-P")->GetCell(Avail::Action).ToString(), "PUPS");
    EXPECT_EQ(instruments.FindRow("ASII-R")->GetCell(Avail::SStatus).ToString(), "CLOSED");
    // The Fee column holds percent while a reply gives a fraction: 0.0015 in a reply becomes 0.15
    // here, hence the tolerance.
    EXPECT_NEAR(instruments.FindRow("BBRI-R")->GetCell(Avail::Fee).ToDouble(), 0.15, 1e-9);
}

// The two tables react differently to a failure. The request list is created even when its first
// fetch fails and is filled by a later one, while the instruments are emptied so that old ones are
// not offered as current.
TEST_F(RightsRequestsSimTest, AFailingFirstListStillMakesTheTableAndAFailedFetchEmptiesTheInstruments)
{
    // Affects only the next list request, so the second RightsList below gets a normal reply and
    // fills the same table with two rows.
    m_Sim.CloseNext("rightsList");
    int result = 0;
    const TopicTablePtr table = m_Engine.RightsList(Regular, &result);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(table->Table.GetRowCount(), 0);
    EXPECT_EQ(m_Engine.RightsList(Regular, &result), table);
    EXPECT_EQ(table->Table.GetRowCount(), 2);

    ASSERT_EQ(m_Engine.RightsAvailable(Regular), 1);
    // The body alone would read as one instrument, X. The status of 500 must win: the result is
    // 255 and the table filled just before ends up empty.
    m_Sim.NextReply("rightsAvailable", 500, R"({"actions":[{"rightId":"X"}]})");
    EXPECT_EQ(m_Engine.RightsAvailable(Regular), 255);
    EXPECT_EQ(m_Engine.GetAccountData().GetRightsAvailableTable().GetRowCount(), 0);
}

// Follows one request through its life: sent, found in the list with status 1, withdrawn by the id
// the broker gave it, and found again with status 3.
TEST_F(RightsRequestsSimTest, AnExerciseIsListedWithdrawableAndItsWithdrawalWithdrawsIt)
{
    EXPECT_EQ(Exercise("TLKM-W", 1500, "2026-12-01"), 1);
    const SimRequest sent = Last("rightsNew");
    EXPECT_EQ(sent.path, "/tk2/orderStatus");
    EXPECT_EQ(sent.body, "request=rightsNew&brokerAccountId=0011D0001&userid=demo01&custid=0011D0001"
                         "&rightid=TLKM-W&share=1500&startdate=2026-12-01&sourceId=5");
    EXPECT_THAT(sent.Header("Cookie"), HasSubstr("JSESSIONID="));
    EXPECT_THAT(NewVerdict(), HasSubstr("submitted")) << "a warrant may exceed its holding";

    // The later RightsList call merges into this same table, so the reference also shows the state
    // after the withdrawal.
    DataTable& requests = m_Engine.RightsList(Regular)->Table;
    const DataRow* added = RequestOf(requests, "TLKM-W", 1);
    ASSERT_NE(added, nullptr);
    // Copied out before the withdrawal, since the broker assigns the id and it is needed both for
    // the request and for the expected body.
    const int id = added->GetCell(List::Id).ToInt();
    EXPECT_EQ(added->GetCell(List::Share).ToInt(), 1500);
    EXPECT_TRUE(added->GetCell(List::Withdraw).ToInt() != 0);

    EXPECT_EQ(m_Engine.RightsCancel(Regular, id, m_LogFolder), 1);
    EXPECT_EQ(Last("rightsCancel").body,
              "request=rightsCancel&brokerAccountId=0011D0001&id=" + std::to_string(id));
    EXPECT_THAT(CancelVerdict(), HasSubstr("withdrawn"));
    // The list has to be fetched again for the new status to reach the table. Rows merge by id, so
    // the exercise changes from status 1 to 3 in its own row: two rows at the start plus this one
    // make three.
    m_Engine.RightsList(Regular);
    EXPECT_EQ(RequestOf(requests, "TLKM-W", 1), nullptr);
    ASSERT_NE(RequestOf(requests, "TLKM-W", 3), nullptr);
    EXPECT_FALSE(RequestOf(requests, "TLKM-W", 3)->GetCell(List::Withdraw).ToInt() != 0);
    EXPECT_EQ(requests.GetRowCount(), 3) << "the withdrawn request keeps its row";

    // The refusal is checked through the verdict text alone.
    m_Engine.RightsCancel(Regular, 8002, m_LogFolder);
    EXPECT_THAT(CancelVerdict(), HasSubstr("can no longer be withdrawn")) << "status 2";
}

// Each case breaks one rule of the broker: a closed period, a quantity above the holding, a
// quantity below 1, an unknown code.
TEST_F(RightsRequestsSimTest, TheBrokersRefusalsAreItsVerdictsAndAValueHoldingAnAmpersandArrivesIntact)
{
    const struct
    {
        // The start date varies by instrument, and the quantity 1001 is one more than the 1000
        // accepted at the end of the test, so the two together fix the limit.
        const char* rightId;
        int quantity;
        const char* start;
        const char* verdict;
    } cases[] = {
        {"ASII-R", 10, "2026-11-02", "Exercise period of ASII-R is closed"},
        {"BBNI-P", 1001, "2026-12-10", "Quantity exceeds the PUPS held"},
        {"BBRI-R", 0, "2026-12-14", "Quantity must be at least 1"},
        {"BB&RI=R", 5, "2026-12-14", "Rights BB&RI=R not found"},
    };
    for (const auto& c : cases)
    {
        Exercise(c.rightId, c.quantity, c.start);
        EXPECT_EQ(NewVerdict(), c.verdict) << "the broker names the code as it decoded it";
    }
    // The last case sent is BB&RI=R. Its & must travel as %26 and its = as %3D, otherwise the &
    // would end the field and the broker would see only BB.
    EXPECT_THAT(Last("rightsNew").body, HasSubstr("&rightid=BB%26RI%3DR&"));
    Exercise("BBNI-P", 1000, "2026-12-10");
    EXPECT_THAT(NewVerdict(), HasSubstr("submitted")) << "the whole PUPS holding";
}

// Puts a successful verdict in place before each failing exercise, so that a verdict left over
// from earlier would show up as "submitted" instead of "Error".
TEST_F(RightsRequestsSimTest, AFailureGivesErrorNeverThePreviousVerdict)
{
    Exercise("BBRI-R", 10);
    ASSERT_THAT(NewVerdict(), HasSubstr("submitted"));
    m_Sim.CloseNext("rightsNew");
    Exercise("BBRI-R", 10);
    EXPECT_EQ(NewVerdict(), "Error");
    // Restores a "submitted" verdict, because the closed connection above has already set it to
    // "Error" and the next check would otherwise prove nothing.
    Exercise("BBRI-R", 10);
    // The body is a perfectly readable success message, so only the status of 500 can turn it into
    // "Error".
    m_Sim.NextReply("rightsNew", 500, R"({"msg":"Rights request submitted"})");
    Exercise("BBRI-R", 10);
    EXPECT_EQ(NewVerdict(), "Error") << "an error page is no verdict";
    // The reverse case: the status is 200 but the body is not JSON, so no message can be taken
    // from it.
    m_Sim.NextReply("rightsCancel", 200, "<html>busy</html>");
    m_Engine.RightsCancel(Regular, 8001, m_LogFolder);
    EXPECT_EQ(CancelVerdict(), "Error");
}

// Works with the request object directly, because the stamp must be set by hand to place requests
// on either side of midnight.
TEST_F(RightsRequestsSimTest, EachRequestLogsOneLineStampedBeforeTheSendWhateverTheReply)
{
    const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
    // Runs one request from setup to verdict. A fresh object is made for each run, and the log
    // folder, cookies, transfer settings and start time are set before SetNew or SetCancel and
    // before the start.
    const auto run = [&](std::time_t when, bool exercise, bool fail)
    {
        OwnedRequest<thread_wrapper::rightsorder_thread> order;
        order->m_LogFolder = m_LogFolder;
        order->m_Cookies = m_Engine.GetSessionCookies();
        order->m_Transfer = m_Engine.GetTransferSettings();
        order->m_Started = when;
        if (exercise)
            order->SetNew(servers, m_Engine.GetUserId(), Regular, "BBRI-R", 1500, "2026-12-14");
        else
            order->SetCancel(servers, Regular, 8001);
        // Prepared before the start, since StartAndWait returns only when the exchange is over.
        if (fail)
            m_Sim.CloseNext(exercise ? "rightsNew" : "rightsCancel");
        EXPECT_TRUE(order->StartAndWait());
        // The verdict is read only after the request has been finished here.
        EXPECT_TRUE(order->TryFinish());
        return order->m_Verdict;
    };
    // Three seconds apart, yet on two local days, so the lines must go to two files.
    const std::time_t evening = LocalTime(5, 23, 59, 58);
    const std::time_t midnight = LocalTime(6, 0, 0, 1);
    EXPECT_THAT(run(evening, true, false), HasSubstr("submitted"));
    // The connection is closed without a reply, but the log below still holds the cancel line:
    // logging does not depend on the outcome.
    EXPECT_EQ(run(evening, false, true), "Error");
    EXPECT_THAT(run(midnight, true, false), HasSubstr("submitted"));

    const std::string prefix = "Srv " + servers.m_Server + " Acc 0011D0001: ";
    // Compares the whole file, so an extra line, a different order or a bare line feed instead of
    // CR LF would fail.
    EXPECT_EQ(Log(evening), "[2024-01-05 23:59:58] " + prefix + "Request Rights BBRI-R 1500\r\n" +
                                "[2024-01-05 23:59:58] " + prefix + "Cancel Rights Request 8001\r\n");
    EXPECT_EQ(Log(midnight), "[2024-01-06 00:00:01] " + prefix + "Request Rights BBRI-R 1500\r\n")
        << "the first request after midnight starts the next day's file";
}
} // namespace rights_requests_sim_test
