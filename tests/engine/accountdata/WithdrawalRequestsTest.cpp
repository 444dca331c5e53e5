// The cash-withdrawal requests' bodies and the readers of their replies.
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/WithdrawalRequests.h"
#include "tables/DataTable.h"

namespace withdrawal_requests_test
{
using WithdrawalRequests::Withdrawal;

// The position counts rows in table order and must exist, since the row is used without a null
// check. Callers compare the row count first.
std::string Text(const DataTable& table, int position, int column)
{
    DataTable::ScopedLock lock(table);
    std::string text;
    table.GetRow(position)->GetString(column, text);
    return text;
}

int Int(const DataTable& table, int position, int column)
{
    DataTable::ScopedLock lock(table);
    // No reply in these tests holds -99, so a getter that left the variable unwritten would not
    // pass for a real 0 or 1.
    int value = -99;
    table.GetRow(position)->GetInt(column, value);
    return value;
}

// Works as Int does, with the same marker value for a cell that was not read.
double Double(const DataTable& table, int position, int column)
{
    DataTable::ScopedLock lock(table);
    double value = -99;
    table.GetRow(position)->GetDouble(column, value);
    return value;
}

TEST(WithdrawalBodies, FieldsInOrderWithEveryValueEncoded)
{
    // The blank, the ampersand and the equals sign are chosen because they have a meaning in a
    // form body. Left as it is, the & in the first bank account would end that field and begin one
    // named x.
    const Withdrawal withdrawal{"2026-12-21", "1500000", "8720 0011&x", "0019=1",
                                "Satu Juta Lima Ratus Ribu"};
    // The comparison is of the whole string, so the order of fields counts too. The account goes
    // out twice, as custId and brokerAccountId, and the user is spelled userid here but userId in
    // the cancel.
    EXPECT_EQ(WithdrawalRequests::WdSubmitNewBody("0011D0001", withdrawal, "10.0.0.7", "demo 01"),
              "request=wdSubmitNew&custId=0011D0001&amount=1500000&clientIp=10.0.0.7&payDate=2026-12-21"
              "&bankAccount=8720%200011%26x&rdnAccount=0019%3D1&userid=demo%2001&sourceId=5&pincek=true"
              "&passcek=true&brokerAccountId=0011D0001&inWords=Satu%20Juta%20Lima%20Ratus%20Ribu");
    // The account text tries to bring its own id. Encoded as %26id%3D9 it stays inside the value,
    // and id=12 remains the one id field.
    EXPECT_EQ(WithdrawalRequests::WdCancelBody("0011D0001&id=9", "12", "10.0.0.7", "demo 01"),
              "request=wdCancel&custId=0011D0001%26id%3D9&brokerAccountId=0011D0001%26id%3D9&sourceId=5"
              "&clientIp=10.0.0.7&id=12&userId=demo%2001");
    EXPECT_EQ(WithdrawalRequests::ViewBankAccountBody("A B"),
              "request=viewBankAccount&brokerAccountId=A%20B");
    EXPECT_EQ(WithdrawalRequests::WdInfoBody("0011D0001"), "request=wdInfo&brokerAccountId=0011D0001");
    EXPECT_EQ(WithdrawalRequests::WdListBody("0011D0001"), "request=wdList&brokerAccountId=0011D0001");
}

TEST(BankAccountReply, RowsByFirstNumberWithDefaultReadOnlyFromDecimalText)
{
    AccountData data;
    DataTable& banks = data.GetBankAccountTable();
    const std::string reply = "[\"123\",\"A\",\"BANK X\",\"BR\",\"1\",\"I\"]\n"
                              "[\"123\",\"B\",\"BANK Y\",\"BR\",\"0\",\"\"]\n" // repeats: the first stays
                              "[\"124\",\"A\",\"BANK X\",\"BR\",\"1\"]\n"      // five elements: nothing
                              "[\"125\",7,\"BANK Z\",null,\"1x\",\"R\"]\n"     // non-texts empty, DEFAULT 0
                              "[\"126\",\"C\",\"BANK Z\",\"\",\"99999999999999999999\",\"R\"]\n"
                              "{\"x\":1}\n";
    // Lines that are valid JSON but of the wrong shape are passed over without failing the read,
    // so the result is still 1. The rows left are 123, 125 and 126.
    ASSERT_EQ(WithdrawalRequests::ReadBankAccountLines(reply, banks), 1);
    ASSERT_EQ(banks.GetRowCount(), 3);
    EXPECT_EQ(Text(banks, 0, 1), "A");
    EXPECT_EQ(Text(banks, 0, 2), "BANK X");
    EXPECT_EQ(Int(banks, 0, 4), 1);
    EXPECT_EQ(Text(banks, 0, 5), "I");
    // Position 1 is number 125, because the five-element line for 124 made no row.
    EXPECT_EQ(Text(banks, 1, 1), "");
    EXPECT_EQ(Text(banks, 1, 3), "");
    // The text "1x" starts with a digit but is not decimal throughout, so it counts as 0 and not
    // as 1.
    EXPECT_EQ(Int(banks, 1, 4), 0);
    EXPECT_EQ(Int(banks, 2, 4), 0) << "out of range";

    EXPECT_EQ(
        WithdrawalRequests::ReadBankAccountLines("[\"9\",\"A\",\"B\",\"C\",\"1\",\"I\"]\nnot json\n", banks),
        -1);
    EXPECT_EQ(banks.GetRowCount(), 1) << "emptied first; the line before the broken one stays";
}

TEST(WdInfoReply, FirstRecordOfEachLineAndWholeNumbersOnly)
{
    AccountData data;
    DataTable& cash = data.GetWithdrawableCashTable();
    // Only the first record of the first line makes a row. An empty recs, a bare array and a recs
    // that is an object are passed over and leave the result at 1, while an object without recs
    // fails, as the table further down shows.
    ASSERT_EQ(WithdrawalRequests::ReadWdInfoLines("{\"recs\":[{\"ti\":1,\"ddate\":20261221,\"value\":1500000}"
                                                  ",{\"ti\":2,\"ddate\":1,\"value\":1}]}\n"
                                                  "{\"recs\":[]}\n[1]\n{\"recs\":{}}\n",
                                                  cash),
              1);
    ASSERT_EQ(cash.GetRowCount(), 1);
    EXPECT_EQ(Int(cash, 0, 0), 1);
    // The date arrives as a number and is kept as text.
    EXPECT_EQ(Text(cash, 0, 1), "20261221");
    EXPECT_EQ(Double(cash, 0, 2), 1500000.0);

    // The first case breaks on its second line, through the fraction 1.5, and so keeps the row of
    // the first line. The others break on their only line: no recs, a date given as text, a
    // missing date, and no JSON.
    const struct
    {
        const char* reply;
        int rows;
    } refused[] = {
        {"{\"recs\":[{\"ti\":1,\"ddate\":20261221,\"value\":7}]}\n{\"recs\":[{\"ti\":2,\"ddate\":1,\"value\":"
         "1.5}]}\n",
         1},
        {"{\"other\":1}\n", 0},
        {"{\"recs\":[{\"ti\":1,\"ddate\":\"20261221\",\"value\":7}]}\n", 0},
        {"{\"recs\":[{\"ti\":1,\"value\":7}]}\n", 0},
        {"broken\n", 0},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.reply);
        EXPECT_EQ(WithdrawalRequests::ReadWdInfoLines(r.reply, cash), -1);
        // All cases share one table, so the counts also prove that each read empties it first: the
        // row left by the first case must be gone in the second, which expects 0.
        EXPECT_EQ(cash.GetRowCount(), r.rows);
    }
}

TEST(WithdrawalMessageReply, TheLastMessageOrMinusOne)
{
    // An empty reply gives 1 with an empty message, so a result of 1 alone does not mean the
    // broker accepted anything. The caller has to look at the text as well.
    const struct
    {
        const char* reply;
        int result;
        const char* message;
    } cases[] = {
        {"{\"msg\":\"Request Accepted\"}\n", 1, "Request Accepted"},
        {"{\"msg\":\"a\"}\n{\"msg\":\"b\"}\n", 1, "b"},
        {"", 1, ""},
        {"{\"message\":\"x\"}\n", -1, ""},
        {"{\"msg\":1}\n", -1, ""},
        {"<html>Accepted</html>\n", -1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reply);
        // Starting from the accepted text proves that the reader clears it. Otherwise a failed
        // read would leave an earlier success standing in the caller's variable.
        std::string message = "Request Accepted";
        EXPECT_EQ(WithdrawalRequests::ReadMessageLines(c.reply, message), c.result);
        EXPECT_EQ(message, c.message);
    }
}

TEST(WdListReply, UpsertsRequestsWithAPositiveWholeIdAndNeverRemoves)
{
    AccountData data;
    DataTable& requests = WithdrawalRequests::FindOrCreateWdList(data, "0011D0001")->Table;
    // Id 0 is not positive, "2" is a text and 7 is not an object, so those three are skipped
    // without failing the read. Id 3 is kept although its other values are unusable: null becomes
    // an empty text and the amount "9" becomes 0.
    EXPECT_TRUE(WithdrawalRequests::ReadWdListLines(
        R"({"list":[{"id":1,"rqdate":"2026-12-21","inputUser":"demo01","custId":"0011D0001","amount":500000,"sdesc":"Open","swdtype":"RDN"},)"
        R"({"id":0,"sdesc":"Open"},{"id":"2","sdesc":"Open"},{"id":3,"sdesc":null,"amount":"9"},7]})"
        "\n",
        requests));
    ASSERT_EQ(requests.GetRowCount(), 2);
    EXPECT_EQ(Text(requests, 0, 4), "0011D0001");
    EXPECT_EQ(Double(requests, 0, 7), 500000.0);
    EXPECT_EQ(Text(requests, 1, 9), "");
    EXPECT_EQ(Double(requests, 1, 7), 0.0);

    // A later list: ID 1 changes in place, 3 stays though not listed, a broken line stops.
    EXPECT_FALSE(WithdrawalRequests::ReadWdListLines(R"({"list":[{"id":1,"sdesc":"Cancelled"}]})"
                                                     "\n{\"x\":1}\n"
                                                     R"({"list":[{"id":4}]})",
                                                     requests));
    // Still two rows: id 4 stands after the broken line and is not reached, and id 3 was not
    // removed.
    ASSERT_EQ(requests.GetRowCount(), 2);
    EXPECT_EQ(Text(requests, 0, 9), "Cancelled");
    EXPECT_EQ(Text(requests, 0, 4), "") << "every column is overwritten";
}

TEST(WdListTables, TwoThreadsAskingForANewAccountShareOneTable)
{
    // Whether the two lookups really collide depends on timing, so one round would prove little.
    // Each round takes fresh account data, because only the first lookup of an account creates its
    // table.
    for (int round = 0; round < 50; ++round)
    {
        AccountData data;
        // Holds each thread until both have arrived, so that neither lookup is finished before the
        // other thread has even started.
        std::latch start(2);
        TopicTablePtr first;
        TopicTablePtr second;
        std::thread a(
            [&]
            {
                start.arrive_and_wait();
                first = WithdrawalRequests::FindOrCreateWdList(data, "0011D0001");
            });
        std::thread b(
            [&]
            {
                start.arrive_and_wait();
                second = WithdrawalRequests::FindOrCreateWdList(data, "0011D0001");
            });
        // The threads write first and second without a lock; joining both makes it valid to read
        // them here.
        a.join();
        b.join();
        // Compares the pointers and not the contents: two equal but separate tables would fail.
        ASSERT_EQ(first, second);
        const auto lock = data.LockLists();
        ASSERT_EQ(data.GetWithdrawListTables().size(), 1u);
        // Ties the name CUSTID to the column number 4 that the list test above reads by position.
        EXPECT_EQ(first->Table.GetSchema().GetIndex("CUSTID"), 4);
        EXPECT_EQ(first->RefCount, 0);
    }
}
} // namespace withdrawal_requests_test
