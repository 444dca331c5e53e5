// The cash withdrawals against the simulated broker: the demo account's
// banks and cash, a request accepted only after the session's PIN check and
// within the cash, its cancel, and that no failure is read as accepted.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accounts/Accounts.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/login/core/LoginSimFixture.h"

namespace withdrawal_sim_test
{
constexpr const char* Regular = "0011D0001";

class WithdrawalSimTest : public LoginSimFixture
{
protected:
    // Logs in before each test body, since the requests below need a session. A constructor cannot
    // use ASSERT, so a failed login is reported and the body runs all the same.
    WithdrawalSimTest()
    {
        login3thread worker;
        EXPECT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
    }

    // Fields of the newest body sent under this request name. If none was sent the map is empty,
    // and reading a field with [] then gives an empty text that fails the caller's comparison.
    std::map<std::string, std::string> LastFields(const std::string& request) const
    {
        const auto sent = m_Sim.Received(request);
        std::map<std::string, std::string> fields;
        if (!sent.empty())
            SimParseParams(sent.back().body, fields);
        return fields;
    }

    /// Column `column` of the request `id` in the account's table.
    std::string RequestText(const TopicTablePtr& table, int id, int column) const
    {
        DataTable::ScopedLock lock(table->Table);
        const DataRow* row = table->Table.FindRowByInt(id);
        // Tells a missing row from a row whose cell is empty.
        std::string text = "(none)";
        if (row != nullptr)
            row->GetString(column, text);
        return text;
    }

    // Reads the amount in column 2 of the row with key 1. The start value -1 marks a missing row,
    // as a real amount of 0 is possible.
    double WithdrawableCash()
    {
        DataTable& cash = m_Engine.GetAccountData().GetWithdrawableCashTable();
        DataTable::ScopedLock lock(cash);
        double value = -1;
        if (const DataRow* row = cash.FindRowByInt(1))
            row->GetDouble(2, value);
        return value;
    }
};

TEST_F(WithdrawalSimTest, BanksAndCashOfTheDemoAccount)
{
    ASSERT_EQ(m_Engine.LoadBankAccList(Regular), 1);
    DataTable& banks = m_Engine.GetAccountData().GetBankAccountTable();
    ASSERT_EQ(banks.GetRowCount(), 3);
    int defaults = 0;
    int investor = 0;
    {
        DataTable::ScopedLock lock(banks);
        for (int i = 0; i < banks.GetRowCount(); ++i)
        {
            int flag = 0;
            std::string type;
            std::string name;
            banks.GetRow(i)->GetInt(4, flag);
            banks.GetRow(i)->GetString(5, type);
            banks.GetRow(i)->GetString(1, name);
            defaults += flag == 1;
            investor += type == "I";
            EXPECT_EQ(name, "BUDI SANTOSO");
        }
    }
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(investor, 1);

    ASSERT_EQ(m_Engine.LoadWdInfo(Regular), 1);
    EXPECT_GT(WithdrawableCash(), 1000000.0);
    DataTable& cash = m_Engine.GetAccountData().GetWithdrawableCashTable();
    // Taken only now, after WithdrawableCash, which locks the table for itself. It must outlive
    // the read of the row found below.
    DataTable::ScopedLock lock(cash);
    std::string date;
    cash.FindRowByInt(1)->GetString(1, date);
    EXPECT_EQ(date.size(), 8u);
}

TEST_F(WithdrawalSimTest, TheCashOfferedLeavesWhatTheNextTwoSettlementsTake)
{
    // The account's own report: today's cash and the net of T + 1 and T + 2.
    ASSERT_EQ(m_Engine.ViewPortfolioAI1(Regular), 1);
    double cash = 0;
    // Indexed by the day's key, 1 for T + 1 and 2 for T + 2; element 0 is not used.
    std::array<double, 3> net{};
    {
        // The figures are copied out under the locks, and the block releases both before the next
        // request is made.
        DataTable& limit = m_Engine.GetAccountData().GetTradingLimitTable();
        DataTable::ScopedLock lock(limit);
        ASSERT_GT(limit.GetRowCount(), 0);
        limit.GetRow(0)->GetDouble(3, cash);
        DataTable& days = m_Engine.GetAccountData().GetReceivablePayableTable();
        DataTable::ScopedLock daysLock(days);
        for (int day = 1; day <= 2; ++day)
        {
            const DataRow* row = days.FindRowByInt(day);
            ASSERT_NE(row, nullptr);
            row->GetDouble(2, net[day]);
        }
    }
    // A precondition of the test: if no settlement took cash, the lowest balance would simply be
    // today's, and the comparison below could not show that the settlements are counted.
    ASSERT_LT(std::min(net[1], net[1] + net[2]), 0.0) << "the demo account owes at settlement";
    // The lowest balance over the three days, not the last one. With cash 10 and nets of -4 and +1
    // the balances are 10, 6 and 7, so 6 may be withdrawn. A negative lowest is offered as 0.
    const double lowest = std::min({cash, cash + net[1], cash + net[1] + net[2]});
    ASSERT_EQ(m_Engine.LoadWdInfo(Regular), 1);
    EXPECT_EQ(WithdrawableCash(), std::max(lowest, 0.0));
}

TEST_F(WithdrawalSimTest, ASubmitNeedsTheSessionsPinAndCashThenItsRequestCanBeCancelled)
{
    const auto submit = [&](const std::string& amount)
    {
        return m_Engine.ProcessCashWithdraw(Regular, "2026-12-21", amount, "872000110001", "001900110001",
                                            "Satu Juta");
    };
    // The client's "pincek=true" is no verification.
    EXPECT_EQ(submit("1000000"), 1);
    EXPECT_NE(m_Engine.GetWdSubmitReply().find("PIN"), std::string::npos) << m_Engine.GetWdSubmitReply();

    // The check at the broker is what opens the session for withdrawals; the same submit is
    // accepted further down.
    ASSERT_EQ(m_Engine.StorePin(Regular, "246810"), 1);
    ASSERT_EQ(m_Engine.LoadWdInfo(Regular), 1);
    const double cash = WithdrawableCash();
    // Dropping any fraction and adding 1 gives the smallest whole amount above the cash, so the
    // limit is tested at its edge.
    EXPECT_EQ(submit(std::to_string(static_cast<long long>(cash) + 1)), 1);
    EXPECT_EQ(m_Engine.GetWdSubmitReply().find("Accepted"), std::string::npos) << "more than the cash";
    EXPECT_EQ(submit("0"), 1);
    EXPECT_EQ(m_Engine.GetWdSubmitReply().find("Accepted"), std::string::npos);

    ASSERT_EQ(submit("1000000"), 1);
    EXPECT_EQ(m_Engine.GetWdSubmitReply(), "Request Accepted");
    auto fields = LastFields("wdSubmitNew");
    EXPECT_EQ(fields["inWords"], "Satu Juta");
    EXPECT_EQ(fields["userid"], "demo01");
    EXPECT_EQ(fields["custId"], Regular);
    EXPECT_EQ(fields["clientIp"], m_Engine.GetLocalIp());

    // A failing submit after the accepted one says nothing of "Accepted".
    m_Sim.NextReply("wdSubmitNew", 500, "{\"msg\":\"Request Accepted\"}\n");
    // The body alone would read as accepted, so the status has to be looked at first. The reply
    // text must be emptied as well, as it still held the earlier acceptance.
    EXPECT_EQ(submit("1000000"), -1);
    EXPECT_EQ(m_Engine.GetWdSubmitReply(), "");
    m_Sim.NextReply("wdSubmitNew", 200, "<html>Accepted</html>");
    // Here the status is fine but the body is not JSON; finding the word Accepted somewhere in it
    // is not enough.
    EXPECT_EQ(submit("1000000"), -1);
    EXPECT_EQ(m_Engine.GetWdSubmitReply(), "");

    const TopicTablePtr table = m_Engine.LoadWdList(Regular);
    // Six submits were made and one request exists: three were refused, and the two answered by
    // prepared replies left no request either.
    ASSERT_EQ(table->Table.GetRowCount(), 1);
    EXPECT_EQ(RequestText(table, 1, 9), "Open");
    EXPECT_EQ(RequestText(table, 1, 4), Regular);
    EXPECT_EQ(RequestText(table, 1, 3), "demo01");
    ASSERT_EQ(m_Engine.LoadWdInfo(Regular), 1);
    EXPECT_EQ(WithdrawableCash(), cash - 1000000.0) << "an open request holds its cash";

    ASSERT_EQ(m_Engine.ProcessWDCancel(Regular, "1", "demo01"), 1);
    EXPECT_EQ(m_Engine.GetWdCancelReply(), "Cancel Accepted");
    fields = LastFields("wdCancel");
    EXPECT_EQ(fields["custId"], Regular);
    EXPECT_EQ(fields["userId"], "demo01");
    EXPECT_EQ(fields["id"], "1");
    // Compares pointers: a holder of the table from the first load sees the new state without
    // asking again.
    EXPECT_EQ(m_Engine.LoadWdList(Regular), table) << "the same table, refreshed";
    EXPECT_EQ(RequestText(table, 1, 9), "Cancelled");
    // Cancelling twice is again a reply that reads well, with result 1, but its text carries the
    // refusal.
    ASSERT_EQ(m_Engine.ProcessWDCancel(Regular, "1", "demo01"), 1);
    EXPECT_EQ(m_Engine.GetWdCancelReply(), "Request is not open");

    m_Sim.NextReply("wdCancel", 500, "{\"msg\":\"Cancel Accepted\"}\n");
    EXPECT_EQ(m_Engine.ProcessWDCancel(Regular, "1", "demo01"), -1);
    EXPECT_EQ(m_Engine.GetWdCancelReply(), "");
    // The prepared body says Open while the table says Cancelled, so a reader that ignored the
    // status would be caught by the row changing back.
    m_Sim.NextReply("wdList", 500, "{\"list\":[{\"id\":1,\"sdesc\":\"Open\"}]}\n");
    EXPECT_EQ(m_Engine.LoadWdList(Regular), table);
    EXPECT_EQ(RequestText(table, 1, 9), "Cancelled") << "a failed list changes nothing";
    m_Sim.Reset();
}

// Form bodies may write a blank either way. LastFields relies on this parser, so its comparisons
// hold whichever form the client sends.
TEST(WithdrawalSimForm, APlusAndAnEncodedBlankAreBothABlank)
{
    std::map<std::string, std::string> fields;
    SimParseParams("inWords=Satu+Juta%20Lima&amount=1", fields);
    EXPECT_EQ(fields["inWords"], "Satu Juta Lima");
}
} // namespace withdrawal_sim_test
