// The cash-flow and transaction-limit replies, and what a consolidation reply means.
#include <string>

#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/CashFlowRequests.h"
#include "tests/engine/accountdata/AccountReplyFixtures.h"

namespace cash_flow_requests_test
{
using namespace account_reply_fixtures;

// Hands reply texts straight to the readers of CashFlowRequests, without a server, and looks at
// the result code and at what is left in the account's two tables.
class CashRepliesTest : public ::testing::Test
{
protected:
    // The row is used without a check, so the caller makes sure of the row count first. The number
    // starts at -1, which no row is expected to carry, so a read that leaves it alone fails the
    // comparison.
    int RowNumber(int position) const
    {
        DataTable::ScopedLock lock(m_CashFlow);
        int number = -1;
        m_CashFlow.GetRow(position)->GetInt(0, number);
        return number;
    }

    // Declared before the two references, which are bound to tables inside it: members are
    // initialised in the order of their declaration.
    AccountData m_Data;
    DataTable& m_CashFlow = m_Data.GetCashFlowTable();
    DataTable& m_Limit = m_Data.GetTransactionLimitTable();
};

TEST_F(CashRepliesTest, MovementsAreNumberedInReplyOrderAndColouredEachBySign)
{
    // Fatal when it fails, because the reads by position below need three rows.
    ASSERT_EQ(CashFlowRequests::ReadCashFlowLines(Reply("cashflow-three.txt"), m_CashFlow), 1);
    ASSERT_EQ(m_CashFlow.GetRowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RowNumber(i), i + 1);
    EXPECT_EQ(TextAt(m_CashFlow, 1, 1), "2026-01-05");
    EXPECT_EQ(TextAt(m_CashFlow, 1, 2), "Beli BBCA 10 lot");
    EXPECT_EQ(DoubleAt(m_CashFlow, 2, 3), -95000000);
    EXPECT_EQ(DoubleAt(m_CashFlow, 2, 4), -4512500);
    // Amount and balance are judged apart. Position 2 holds -95000000 and -4512500, so both cells
    // are red, while position 1 has a red amount beside a balance that is still green.
    const struct
    {
        int position;
        int amount;
        int balance;
    } colours[] = {{0, Green, Green}, {1, Red, Green}, {2, Red, Red}};
    for (const auto& c : colours)
    {
        EXPECT_EQ(ColourAt(m_CashFlow, c.position, 3), c.amount) << c.position;
        EXPECT_EQ(ColourAt(m_CashFlow, c.position, 4), c.balance) << c.position;
    }
    EXPECT_EQ(ColourAt(m_CashFlow, 0, 2), -1);
}

TEST_F(CashRepliesTest, WhatARefusedOrEmptyCashFlowLeaves)
{
    // The row count tells the outcomes apart: 3 means the old table stayed, 0 that it was emptied,
    // 1 that it holds the new reply's first row. The number in the case beyond 64 bits is 2 to the
    // power of 64, one more than an unsigned 64-bit integer holds.
    const struct
    {
        const char* name;
        std::string reply;
        int result;
        int rows;
    } cases[] = {
        // The rows before the fraction are this reply's own.
        {"a fraction", Reply("cashflow-fraction.txt"), -1, 1},
        // An empty reply is an account without movements.
        {"empty", "", 1, 0},
        // A refusal at the first line is no answer: the table stays.
        {"error page", "<html>busy</html>", -1, 3},
        {"short", R"(["2026-01-02","Saldo awal",100])", -1, 3},
        {"text amount", R"(["2026-01-02","Saldo awal","100","100"])", -1, 3},
        {"beyond 64 bits", R"(["2026-01-02","Saldo",18446744073709551616,1])", -1, 3},
        {"not an array", R"({"amount":1})", -1, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled anew for each case, since the case before may have emptied or replaced the rows.
        ASSERT_EQ(CashFlowRequests::ReadCashFlowLines(Reply("cashflow-three.txt"), m_CashFlow), 1);
        EXPECT_EQ(CashFlowRequests::ReadCashFlowLines(c.reply, m_CashFlow), c.result);
        EXPECT_EQ(m_CashFlow.GetRowCount(), c.rows);
    }
}

TEST_F(CashRepliesTest, LimitLinesLackingAMemberAreSkippedAndTheFirstCashT2Stays)
{
    ASSERT_EQ(CashFlowRequests::ProcessTransactionLimit2(Reply("transaction-limit.txt"), m_Limit), 1);
    ASSERT_EQ(m_Limit.GetRowCount(), 2);
    const double first[] = {7000000, 30000000, 0.0015, 0.0025, 6000000};
    for (int column = 0; column < 5; ++column)
        EXPECT_DOUBLE_EQ(DoubleAt(m_Limit, 0, column), first[column]) << column;
    EXPECT_EQ(DoubleAt(m_Limit, 1, 0), 9000000);

    // The first line lacks members and is skipped, the second is not JSON and ends the reading
    // with -1. The good lines after it are not reached, and the two rows of the earlier call are
    // gone as well.
    EXPECT_EQ(CashFlowRequests::ProcessTransactionLimit2(
                  "{\"CashT2\":1}\nnot json\n" + Reply("transaction-limit.txt"), m_Limit),
              -1);
    EXPECT_EQ(m_Limit.GetRowCount(), 0);
    EXPECT_EQ(CashFlowRequests::ProcessTransactionLimit2("", m_Limit), 1);
}

TEST(ConsolidateReply, AnyOneMeansTheDailyConsolidation)
{
    // A 1 anywhere in the reply is enough: "10" and "status 1" both give 1, while "false" and an
    // empty reply give 0.
    const struct
    {
        const char* reply;
        int flag;
    } cases[] = {{"1", 1}, {"0", 0}, {"", 0}, {"10", 1}, {"false", 0}, {"status 1\n", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CashFlowRequests::ReadConsolidateReply(c.reply), c.flag) << c.reply;
}

TEST(CashBodies, ValuesAreEncodedAndTheConsolidationNamesTheAccountId)
{
    EXPECT_EQ(CashFlowRequests::ViewCashFlowBody("0011D0001"),
              "request=viewCashFlow&brokerAccountId=0011D0001");
    // A space is sent as %20 and an ampersand as %26, so a value can't start a new form field.
    EXPECT_EQ(CashFlowRequests::ViewTransactionLimit2Body("A&B", "BB CA"),
              "request=viewTransactionLimit2&brokerAccountId=A%26B&stockCode=BB%20CA");
    EXPECT_EQ(CashFlowRequests::IsConsolidateBody("0011D0001+"), "request=isConsolidate&id=0011D0001%2B");
}
} // namespace cash_flow_requests_test
