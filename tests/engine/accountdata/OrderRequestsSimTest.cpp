// The order list and the conditional orders against the simulated broker:
// what goes out, what comes back into the tables, and failures that must
// never read as success.
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/ConditionalOrders.h"
#include "engine/accountdata/OrderListData.h"
#include "engine/requests/account_threads.h"
#include "tests/engine/accountdata/AccountSimFixture.h"
#include "transport/OwnedRequest.h"

namespace order_requests_sim_test
{
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the engine's order requests against the simulated broker and checks both ends: the request
// the broker received and the rows that reach the tables. A test calls the engine or starts a
// worker, then looks at the last request of that name or reads the table under its lock. The
// simulator keeps its own state during a test, so an order sent or deleted shows up in the next
// listing, and the order of the calls is part of what is tested. Replies can be replaced
// beforehand to force a failure.
constexpr const char* Regular = kRegularAccount;

class OrderRequestsSimTest : public AccountSimFixture
{
protected:
    DataTable& Conditional() { return m_Engine.GetAccountData().GetConditionalOrderTable(); }

    // Collects the ids into a set, so the comparisons do not depend on the order of the rows.
    std::set<int> ConditionalIds()
    {
        std::set<int> ids;
        DataTable& table = Conditional();
        DataTable::ScopedLock lock(table);
        for (int position = 0; position < table.GetRowCount(); ++position)
        {
            int id = 0;
            table.GetRow(position)->GetInt(ConditionalOrderColumn::Id, id);
            ids.insert(id);
        }
        return ids;
    }

    // Gives a cell as text, with "(no row)" for an id the table lacks, so a missing order shows as
    // a plain mismatch and no null row is used.
    std::string ConditionalText(int id, int column)
    {
        DataTable& table = Conditional();
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRowByInt(id);
        return row == nullptr ? "(no row)" : row->GetCell(column).ToString();
    }
};

TEST_F(OrderRequestsSimTest, ConditionalOrdersAreListedSentSwitchedAndDeleted)
{
    namespace Col = ConditionalOrderColumn;
    ASSERT_EQ(m_Engine.ViewOrderConditional(Regular), 1);
    EXPECT_EQ(ConditionalIds(), (std::set<int>{101, 102, 103, 104, 105}));
    // The description is put together from the order's conditions: one price condition gives one
    // comparison, while order 102 joins a price and a volume condition with AND.
    EXPECT_EQ(ConditionalText(101, Col::Description), "Best Bid Price <= 6525");
    EXPECT_EQ(ConditionalText(102, Col::Description),
              "Last Done Price >= 11350 AND Best Offer Volume >= 500");
    EXPECT_EQ(ConditionalText(103, Col::TimeCondition), "12-19-2026 00:00:00") << "hour 24 is midnight";
    EXPECT_EQ(ConditionalText(103, Col::Description), "At 12-19-2026 00:00:00 Buy price 2120");
    EXPECT_EQ(ConditionalText(104, Col::Active), "false");
    EXPECT_EQ(ConditionalText(105, Col::Status), "Executed");
    const SimRequest view = Last("viewOrderConditional");
    EXPECT_EQ(view.path, "/tk2/orderStatus");
    // The listing goes to the status address, whereas the requests that change something go to the
    // order address.
    EXPECT_EQ(view.body, "request=viewOrderConditional&brokerAccountId=0011D0001");
    EXPECT_THAT(view.Header("Cookie"), HasSubstr("JSESSIONID="));

    EXPECT_EQ(m_Engine.OrderConditional(Regular, "BBRI", "RG", "10", "4600", "0", "10", "0", "0",
                                        "12-19-2026 14:30:00", "Not Executed", "1", "12-31-2026 00:00:00"),
              1);
    const SimRequest order = Last("orderConditional");
    EXPECT_EQ(order.path, "/tk2/oltOrder");
    // The values are percent-encoded: the space in the time becomes %20 and its colons %3A, so
    // "14:30:00" is sent as "14%3A30%3A00".
    EXPECT_EQ(order.body, "request=orderConditional&brokerAccountId=0011D0001&stockCode=BBRI&boardCode=RG"
                          "&volume=10&price=4600&BS=0&condition=10&priceCondition=0&volCondition=0"
                          "&timeCondition=12-19-2026%2014%3A30%3A00&status=Not%20Executed&active=1"
                          "&expDate=12-31-2026%2000%3A00%3A00");
    EXPECT_THAT(order.Header("Cookie"), HasSubstr("JSESSIONID="));

    EXPECT_EQ(m_Engine.SetActiveConditional(Regular, "104", "1"), 1);
    EXPECT_EQ(Last("setActiveConditional").body,
              "request=setActiveConditional&brokerAccountId=0011D0001&id=104&active=1");
    EXPECT_EQ(m_Engine.DeleteConditional(Regular, "101"), 1);
    EXPECT_EQ(Last("deleteConditional").path, "/tk2/oltOrder");
    EXPECT_EQ(Last("deleteConditional").body, "request=deleteConditional&brokerAccountId=0011D0001&id=101");

    // Listed again because the changes above went to the broker; the table shows them after a new
    // listing.
    ASSERT_EQ(m_Engine.ViewOrderConditional(Regular), 1);
    // 101 was deleted above and 9001 is the id the simulator gave to the order just sent.
    EXPECT_EQ(ConditionalIds(), (std::set<int>{102, 103, 104, 105, 9001})) << "deleted and added";
    EXPECT_EQ(ConditionalText(104, Col::Active), "true") << "activated";
    // Traced from the request: the time condition gives "At 12-19-2026 14:30:00", BS=0 gives "Buy"
    // and price=4600 the rest.
    EXPECT_EQ(ConditionalText(9001, Col::Description), "At 12-19-2026 14:30:00 Buy price 4600");

    // The broker refuses, with "0", what the account does not hold.
    EXPECT_EQ(m_Engine.DeleteConditional(Regular, "101"), -1) << "already deleted";
    EXPECT_EQ(m_Engine.SetActiveConditional(Regular, "999", "1"), -1);
    EXPECT_EQ(m_Engine.SetActiveConditional("0022M0003", "301", "0"), -1) << "another user's account";
    EXPECT_EQ(m_Engine.DeleteConditional("0022M0003", "301"), -1);
    EXPECT_EQ(m_Engine.OrderConditional(Regular, "ZZZZ", "RG", "10", "4600", "0", "10", "0", "0",
                                        "12-19-2026 14:30:00", "Not Executed", "1", "12-31-2026 00:00:00"),
              -1)
        << "an unknown stock";
    // Comes last because a refused listing also leaves the table empty, as the next line checks.
    EXPECT_EQ(m_Engine.ViewOrderConditional("0022M0003"), -1) << "another user's account is not listed";
    EXPECT_EQ(Conditional().GetRowCount(), 0);
}

TEST_F(OrderRequestsSimTest, AFailedOrRefusedTransferIsNeverSuccess)
{
    ASSERT_EQ(m_Engine.ViewOrderConditional(Regular), 1);
    // Five rows must be there first, or the empty table after the failure would prove nothing.
    ASSERT_EQ(Conditional().GetRowCount(), 5);

    // Replaces the reply to the next request of this name.
    m_Sim.NextReply("viewOrderConditional", 500, "");
    EXPECT_EQ(m_Engine.ViewOrderConditional(Regular), -1);
    EXPECT_EQ(Conditional().GetRowCount(), 0) << "no rows of an earlier list under a failure";
    // The body "1" is what success looks like, so the status 502 alone has to make these calls
    // fail.
    for (const char* command : {"setActiveConditional", "deleteConditional"})
        m_Sim.NextReply(command, 502, "1");
    EXPECT_EQ(m_Engine.SetActiveConditional(Regular, "104", "1"), -1);
    EXPECT_EQ(m_Engine.DeleteConditional(Regular, "104"), -1);

    // A stopped transfer.
    const std::atomic<bool> stop{true};
    // The flag is already set when the call begins, so the transfer is given up and the result
    // must be -1, as for a failure of the broker.
    EXPECT_EQ(ConditionalOrders::ViewOrderConditional(m_Engine.GetServers(), m_Engine.GetSession(),
                                                      m_Engine.GetAccountData(), Regular, &stop),
              -1);
    // This form returns a structure, of which the result is one member.
    EXPECT_EQ(ConditionalOrders::DeleteConditional(m_Engine.GetServers(), m_Engine.GetSession(), Regular,
                                                   "104", &stop)
                  .result,
              -1);

    // Nothing listens on port 1: the transfer's error text names it, and its "1" is no success.
    m_Engine.SetServerSettings("127.0.0.1", "9016", "1", "/tk2/tickoraData", "/tk2/oltOrder",
                               "/tk2/orderStatus", "", "");
    // Sent outside the engine's order functions to prove the premise: the transfer does not
    // complete and its error text contains a "1". Code that looked for "1" in whatever text came
    // back would take that for success.
    HttpReply failed = HttpPost(m_Engine.GetServerSettings().SecureUrl("/tk2/oltOrder"), "request=x", {},
                                m_Engine.GetTransferSettings());
    ASSERT_FALSE(failed.completed);
    ASSERT_THAT(failed.error, HasSubstr("1"));
    EXPECT_EQ(m_Engine.OrderConditional(Regular, "BBRI", "RG", "10", "4600", "0", "10", "0", "0",
                                        "12-19-2026 14:30:00", "Not Executed", "1", "12-31-2026 00:00:00"),
              -1);
    EXPECT_EQ(m_Engine.SetActiveConditional(Regular, "104", "1"), -1);
    EXPECT_EQ(m_Engine.DeleteConditional(Regular, "104"), -1);
    EXPECT_EQ(m_Engine.ViewOrderConditional(Regular), -1);
}

TEST_F(OrderRequestsSimTest, AListsReplyIsReadOnItsWorkerBeforeTheRunEnds)
{
    // The reply's rows are in the account's table when the run is done, read
    // on the worker's thread; a failed one is read by nobody.
    const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
    // The same run twice, once with the broker's own reply and once with a failure whose body is
    // still well-formed JSON.
    for (const int status : {200, 500})
    {
        SCOPED_TRACE(status);
        if (status != 200)
            m_Sim.NextReply("viewOrder", status, R"({"id":"1","data":[]})");
        OwnedRequest<thread_wrapper::orderlistthread> request;
        OrderListData::PrepareOrderList(*request, m_Engine.GetServers(), m_Engine.GetSession(), Regular);
        // A default id belongs to no thread, so it stays recognisable when the reader is not
        // called.
        std::thread::id readOn;
        // Runs on the worker and writes to locals of this test by reference. They outlive it
        // because RunToDone waits for the run to end before they are looked at.
        request->m_Reader = [&](const std::string& account, const std::string& reply)
        {
            readOn = std::this_thread::get_id();
            return OrderListData::ProcessOrderList(m_Engine.GetAccountData(), account, reply);
        };
        RunToDone(*request);
        EXPECT_EQ(request->m_Code, status);
        if (status != 200)
        {
            // 0 means that nothing was read, distinct from the 1 and -1 of a reading.
            EXPECT_EQ(request->m_Read, 0);
            EXPECT_EQ(readOn, std::thread::id());
            continue;
        }
        EXPECT_EQ(request->m_Read, 1);
        // Both comparisons are needed: an unset id also differs from this thread's, so the next
        // check alone would pass with a reader that was not called.
        EXPECT_NE(readOn, std::thread::id());
        EXPECT_NE(readOn, std::this_thread::get_id());
        DataTable& table = OrderListData::FindOrCreateTable(m_Engine.GetAccountData(), Regular)->Table;
        DataTable::ScopedLock lock(table);
        // Read straight after the run with no further call, which shows that the worker stored the
        // rows itself.
        EXPECT_EQ(table.GetRowCount(), 7);
    }
}

TEST_F(OrderRequestsSimTest, ADemoAccountStartsTheDayWithOrdersOfEveryStatus)
{
    namespace Col = OrderListColumn;
    // Filled by hand and without a reader, so the reply stays in m_Response and is read below on
    // the test's own thread.
    OwnedRequest<thread_wrapper::orderlistthread> request;
    request->SetAccount(Regular);
    const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
    request->m_Url = servers.SecureUrl(servers.m_StatusURL);
    request->m_Cookies = m_Engine.GetSessionCookies();
    request->m_Transfer = m_Engine.GetTransferSettings();
    RunToDone(*request);
    ASSERT_EQ(request->m_Code, 200);
    EXPECT_EQ(m_Engine.ProcessOrderList(Regular, request->m_Response), 1);

    // Several orders share a status, so these are counted; for the other columns it is enough that
    // a text occurs.
    std::multiset<std::string> statuses;
    std::set<std::string> expiries, autos, types, notes;
    DataTable& table = OrderListData::FindOrCreateTable(m_Engine.GetAccountData(), Regular)->Table;
    {
        // The row references are used under this lock. The block ends it before the request for
        // the trades, so the table is not held during a transfer.
        DataTable::ScopedLock lock(table);
        for (int position = 0; position < table.GetRowCount(); ++position)
        {
            const DataRow& row = *table.GetRow(position);
            statuses.insert(row.GetCell(Col::Status).ToString());
            expiries.insert(row.GetCell(Col::Expiry).ToString());
            autos.insert(row.GetCell(Col::Auto).ToString());
            types.insert(row.GetCell(Col::OrderType).ToString());
            notes.insert(row.GetCell(Col::RejectNote).ToString());
        }
    }
    for (const char* status : {"Open", "Match", "Reject", "Withdrawn"})
        EXPECT_EQ(statuses.count(status) > 0, true) << status;
    for (const char* expiry : {"Day", "Session", "FAK", "FOK"})
        EXPECT_EQ(expiries.count(expiry), 1u) << expiry;
    EXPECT_EQ(autos.count("Auto Sell 2 Fraction(s) Above"), 1u);
    EXPECT_EQ(types.count("Market"), 1u);
    EXPECT_EQ(notes.count("Price is outside the auto-rejection limit"), 1u);

    // Each matched order's trade is in the trade list.
    const HttpReply trades =
        HttpPost(servers.SecureUrl(servers.m_StatusURL), "request=viewTradeDone&brokerAccountId=0011D0001",
                 m_Engine.GetSessionCookies(), m_Engine.GetTransferSettings());
    // The first check fixes the start of the reply. The other two match the end of a line from the
    // stock code on, so the fields before it are left open.
    EXPECT_THAT(trades.body, StartsWith(R"({"data":["610001",)"));
    EXPECT_THAT(trades.body, HasSubstr(R"(,"UNVR",2120,5,0]})")) << "a market order trades at the reference";
    EXPECT_THAT(trades.body, HasSubstr(R"(,"TLKM",3130,3,1]})"));
}
} // namespace order_requests_sim_test
