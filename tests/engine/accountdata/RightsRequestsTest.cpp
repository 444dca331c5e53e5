// The readers of the rights replies: the account's requests merged by id,
// the exercisable instruments, the verdicts, and one table per account.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/RightsRequests.h"
#include "tables/DataTable.h"

namespace rights_requests_test
{
namespace List = RightsListColumn;
namespace Avail = RightsAvailableColumn;

// Gives each test an empty table with the rights-list columns already declared, which the merge
// needs before it can store a cell.
class RightsListMerge : public ::testing::Test
{
protected:
    RightsListMerge() { TableSchemas::DeclareRightsList(m_Table); }

    // Looks the row up by the integer id that the merge uses as key. Gives nullptr for an id
    // without a row, which the test of id 7 checks before reading cells.
    const DataRow* Row(int id)
    {
        DataTable::ScopedLock lock(m_Table);
        return m_Table.FindRowByInt(id);
    }

    DataTable m_Table;
};

// One reply holds the good and the odd items together, so it also shows that an odd item does not
// stop the ones after it.
TEST_F(RightsListMerge, SkipsIdsBelowOneOverwritesARepeatedIdAndMarksStatusOneWithdrawable)
{
    // Ids 0 and -1 and the item without an id are dropped, and so is the plain text at the end. Id
    // 7 comes twice and ends with share 200 and status 1, which leaves rows 7, 8 and 9.
    const std::string reply =
        R"({"items":[{"id":0,"rightid":"ZERO"},{"id":-1,"rightid":"NEG"},{"rightid":"NONE"},)"
        R"({"id":7,"rightid":"BBRI-R","share":100,"status":2,"value":350000,"sstatus":"DONE"},)"
        R"({"id":7,"rightid":"BBRI-R","share":200,"status":1,"value":700000,"sstatus":"REQUESTED",)"
        R"("transferid":9,"custId":"0011D0001","sourceid":5,"serverid":3},)"
        R"({"id":8,"rightid":"TLKM-W","status":2},{"id":9,"rightid":"BBNI-P"},"not an object"]})"
        "\n";
    // Skipped items are no failure: the line has its items array, so the result is still 1.
    EXPECT_EQ(RightsRequests::MergeList(m_Table, reply), 1);
    EXPECT_EQ(m_Table.GetRowCount(), 3);
    const DataRow* seven = Row(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->GetCell(List::Share).ToInt(), 200) << "the later item's values";
    EXPECT_EQ(seven->GetCell(List::Value).ToDouble(), 700000.0);
    EXPECT_EQ(seven->GetCell(List::SStatus).ToString(), "REQUESTED");
    EXPECT_EQ(seven->GetCell(List::CustId).ToString(), "0011D0001");
    EXPECT_EQ(seven->GetCell(List::ServerId).ToInt(), 3);
    EXPECT_TRUE(seven->GetCell(List::Withdraw).ToInt() != 0);
    EXPECT_FALSE(Row(8)->GetCell(List::Withdraw).ToInt() != 0) << "status 2";
    EXPECT_FALSE(Row(9)->GetCell(List::Withdraw).ToInt() != 0) << "no status";
}

// The merge only adds and overwrites. A request missing from a later reply keeps its row, and a
// line without items ends the reading with -1 but does not undo the lines before it.
TEST_F(RightsListMerge, KeepsRowsNoLongerListedAndStopsAtALineWithoutItems)
{
    ASSERT_EQ(RightsRequests::MergeList(m_Table, R"({"items":[{"id":1,"status":1},{"id":2,"status":1}]})"),
              1);
    // Remembered so that the check below can show that a merge which fails part way still raises
    // the version for the rows it did change.
    const int version = m_Table.GetVersion();
    // The first line sets id 2 to status 3, the second has no items and stops the reading, so the
    // third, with id 3, is not reached. Two rows remain.
    EXPECT_EQ(RightsRequests::MergeList(m_Table, "{\"items\":[{\"id\":2,\"status\":3}]}\n"
                                                 "{\"other\":[]}\n"
                                                 "{\"items\":[{\"id\":3,\"status\":1}]}\n"),
              -1);
    EXPECT_EQ(m_Table.GetRowCount(), 2) << "id 1 stays, id 3 comes after the stop";
    EXPECT_TRUE(Row(1)->GetCell(List::Withdraw).ToInt() != 0);
    EXPECT_EQ(Row(2)->GetCell(List::Status).ToInt(), 3) << "overwritten in place";
    EXPECT_GT(m_Table.GetVersion(), version);
    EXPECT_EQ(RightsRequests::MergeList(m_Table, "Connection refused"), -1);
    EXPECT_EQ(m_Table.GetRowCount(), 2);
}

// Unlike the list merge, this reader clears the table first and passes over an object without
// actions. A line that is not JSON ends it with 255, and the instruments read up to there stay.
TEST(RightsAvailableReader, StoresTheFeeInPercentParsesDatesAndKeepsTheLinesBeforeABadOne)
{
    AccountData data;
    DataTable& available = data.GetRightsAvailableTable();
    {
        // The inner block releases the lock before ReadAvailable is called. The row it commits
        // must be gone afterwards, which proves the clearing.
        DataTable::ScopedLock lock(available);
        available.BeginRow()->SetString(Avail::RightId, "STALE");
        available.CommitRow();
    }
    // The first line has one usable instrument and two without an id, the second has no actions,
    // the third repeats BBRI-R and adds TLKM-W, and the bad line keeps LATE from being read.
    const std::string reply =
        R"({"actions":[{"rightId":"BBRI-R","stockId":"BBRI","startdate":"2026-12-14","enddate":"bad",)"
        R"("action":"RIGHTS","exPrice":3500,"status":1,"sstatus":"OPEN","fee":0.0015,"desc":"Rights"},)"
        R"({"rightId":"","stockId":"EMPTY"},{"stockId":"NOID"}]})"
        "\n"
        R"({"no actions":true})"
        "\n"
        R"({"actions":[{"rightId":"BBRI-R","stockId":"BBRI","fee":0.002},{"rightId":"TLKM-W","fee":0}]})"
        "\n"
        "not JSON\n"
        R"({"actions":[{"rightId":"LATE"}]})";
    EXPECT_EQ(RightsRequests::ReadAvailable(reply, available), 255);
    DataTable::ScopedLock lock(available);
    ASSERT_EQ(available.GetRowCount(), 2) << "cleared first; two instruments before the bad line";
    const DataRow* bbri = available.FindRow("BBRI-R");
    ASSERT_NE(bbri, nullptr);
    // The repeated BBRI-R has a fee of 0.002, stored as 0.2 percent. Its item gives no dates, so
    // the start date from the first line is replaced by an invalid one instead of surviving.
    EXPECT_DOUBLE_EQ(bbri->GetCell(Avail::Fee).ToDouble(), 0.2) << "the repeated id's later values";
    EXPECT_FALSE(bbri->GetCell(Avail::StartDate).ToDateTime().IsValid()) << "overwritten by an absent date";
    EXPECT_EQ(available.FindRow("TLKM-W")->GetCell(Avail::Fee).ToDouble(), 0.0);

    // Reads the first line alone, so the values that the repeated item overwrote can now be
    // checked.
    ASSERT_EQ(RightsRequests::ReadAvailable(reply.substr(0, reply.find('\n')), available), 1);
    bbri = available.FindRow("BBRI-R");
    EXPECT_NEAR(bbri->GetCell(Avail::Fee).ToDouble(), 0.15, 1e-12);
    EXPECT_EQ(bbri->GetCell(Avail::ExPrice).ToDouble(), 3500.0);
    EXPECT_EQ(bbri->GetCell(Avail::SStatus).ToString(), "OPEN");
    const wxDateTime start = bbri->GetCell(Avail::StartDate).ToDateTime();
    ASSERT_TRUE(start.IsValid());
    EXPECT_EQ(start.Format("%Y-%m-%d").ToStdString(), "2026-12-14");
    // The text "bad" is no date, and the cell is left invalid without the instrument being
    // rejected.
    EXPECT_FALSE(bbri->GetCell(Avail::EndDate).ToDateTime().IsValid());
}

// Each object line replaces the verdict so far, an array line is passed over, and a line that is
// not JSON ends the reading with what was found before it. A missing msg, or one that is a number,
// counts as "Error".
TEST(RightsVerdict, IsTheLastObjectLinesMsgElseError)
{
    const struct
    {
        const char* reply;
        const char* verdict;
    } cases[] = {
        {R"({"msg":"Rights request submitted"})", "Rights request submitted"},
        {R"({"status":"ok"})", "Error"},
        {R"({"msg":12})", "Error"},
        {"{\"msg\":\"first\"}\n{\"msg\":\"second\"}\n", "second"},
        {"{\"msg\":\"first\"}\n[1]\n", "first"},
        {"{\"msg\":\"first\"}\nnot JSON\n{\"msg\":\"after\"}", "first"},
        {"", "Error"},
        {"Connection refused", "Error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RightsRequests::ReadVerdict(c.reply), c.verdict) << c.reply;
}

// The bodies are compared as whole strings, so the order of the fields is fixed too. Values with &
// or = show that they are encoded and cannot start a field of their own.
TEST(RightsBodies, EncodeEveryValue)
{
    EXPECT_EQ(RightsRequests::ListBody("0011D0001"),
              "request=rightsList&brokerAccountId=0011D0001&custid=0011D0001");
    EXPECT_EQ(RightsRequests::AvailableBody("A&B"), "request=rightsAvailable&brokerAccountId=A%26B");
    EXPECT_EQ(RightsRequests::NewBody("0011D0001", "demo01", "X&Y=1", 1500, "2026-12-14"),
              "request=rightsNew&brokerAccountId=0011D0001&userid=demo01&custid=0011D0001&rightid=X%26Y%3D1"
              "&share=1500&startdate=2026-12-14&sourceId=5");
    EXPECT_EQ(RightsRequests::CancelBody("0011D0001", 8001),
              "request=rightsCancel&brokerAccountId=0011D0001&id=8001");
}

// Looking for the table and creating it must be one step under a lock. Otherwise both threads
// could find none and each make its own, and one caller would hold a table that later lists do not
// fill.
TEST(RightsListTables, TwoThreadsAskingForOneAccountGetOneTable)
{
    for (int round = 0; round < 50; ++round)
    {
        // New in each round, so that the threads meet an account without a table every time. Fifty
        // rounds give an unlucky interleaving more chances to show.
        AccountData data;
        TopicTablePtr first;
        TopicTablePtr second;
        std::thread a([&] { first = RightsRequests::FindOrCreateTable(data, "0011D0001"); });
        std::thread b([&] { second = RightsRequests::FindOrCreateTable(data, "0011D0001"); });
        a.join();
        b.join();
        // Read only after both joins, which make the threads' writes to first and second visible
        // here.
        ASSERT_EQ(first, second);
        // The lower-case d makes this another account, so a second table is created, and the count
        // below is 2 rather than 1.
        EXPECT_NE(RightsRequests::FindOrCreateTable(data, "0011d0001"), first) << "ids compare byte for byte";
        const auto lock = data.LockLists();
        EXPECT_EQ(data.GetRightsListTables().size(), 2u);
    }
}
} // namespace rights_requests_test
