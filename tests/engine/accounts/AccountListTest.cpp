/*
 * Checks how the broker's account list becomes rows of the engine's account table. Most tests hand
 * reply text straight to ReadAccountList, with no login or broker, and compare a copy of the table
 * with the expected rows. The copy is taken under the table's lock and keeps the table's order, so
 * order is checked too. The last test goes through the simulated broker instead, where a login has
 * to come before LoadAccList. Results are 1 for a reply that was read and -1 for a broken or
 * refused one.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"
#include "tests/login/core/LoginSimFixture.h"

namespace
{
struct AccountRow
{
    std::string id;
    std::string type;
    std::string display;
    int pinValid = 0;
    std::string email;

    // Compares member by member, which is what ElementsAre needs to match whole rows.
    bool operator==(const AccountRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AccountRow. Without it a mismatch would not print as readable fields.
void PrintTo(const AccountRow& row, std::ostream* os)
{
    *os << "{" << row.id << ", " << row.type << ", " << row.display << ", " << row.pinValid << ", "
        << row.email << "}";
}

// Returns copies, so the matchers run after the lock has been released.
std::vector<AccountRow> Rows(const TIKOProClass& engine)
{
    const DataTable& table = engine.GetAccounts().GetAccountTable();
    DataTable::ScopedLock lock(table);
    std::vector<AccountRow> rows;
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow& row = *table.GetRow(i);
        // Made anew for each row, so that no value can carry over from the row before.
        AccountRow account;
        row.GetString(AccountColumn::Id, account.id);
        row.GetString(AccountColumn::Type, account.type);
        row.GetString(AccountColumn::Display, account.display);
        row.GetInt(AccountColumn::PinValid, account.pinValid);
        row.GetString(AccountColumn::Email, account.email);
        rows.push_back(account);
    }
    return rows;
}
} // namespace

using ::testing::ElementsAre;

TEST(AccountListTest, ReadsAccountLinesAndSkipsTheRest)
{
    TIKOProClass engine;
    const std::string reply = R"(["A1","R","A1 - ONE","one@example.com"])"
                              "\n"
                              R"(["short","R","three elements"])"
                              "\n"
                              R"({"data":["X","R","an object","x@example.com"]})"
                              "\n"
                              R"(["A2","M","A2 - TWO","two@example.com","a fifth element"])"
                              "\n"
                              R"(["","S","no id","none@example.com"])"
                              "\n"
                              // A later line for the same account wins; a number keeps the
                              // previous line's text at its position.
                              R"(["A1","S",7,"new@example.com"])"
                              "\n";
    EXPECT_EQ(engine.ReadAccountList(reply), 1);
    // The second A1 line changes the existing row, which keeps its place ahead of A2. Its third
    // element is the number 7, so the display stays at the text of the line before, "no id". That
    // line made no row, as its id is empty, but its texts were still carried over. The fifth
    // element of A2 is ignored.
    EXPECT_THAT(Rows(engine), ElementsAre(AccountRow{"A1", "S", "no id", 0, "new@example.com"},
                                          AccountRow{"A2", "M", "A2 - TWO", 0, "two@example.com"}));
}

TEST(AccountListTest, ABrokenLineStopsTheLoadAndKeepsWhatCameBefore)
{
    // A2 is well formed but stands after the broken line, so its absence shows that reading stops
    // there and does not skip ahead.
    TIKOProClass engine;
    EXPECT_EQ(engine.ReadAccountList(R"(["A1","R","A1","a@example.com"])"
                                     "\nnot json\n"
                                     R"(["A2","R","A2","b@example.com"])"),
              -1);
    EXPECT_THAT(Rows(engine), ElementsAre(AccountRow{"A1", "R", "A1", 0, "a@example.com"}));
    EXPECT_EQ(engine.ReadAccountList(""), 1) << "an empty reply lists no account";
}

TEST(AccountListTest, ALoginClearsAVerifiedPin)
{
    TIKOProClass engine;
    const std::string reply = R"(["A1","R","A1","a@example.com"])";
    ASSERT_EQ(engine.ReadAccountList(reply), 1);
    // Set by hand, as no broker takes part; the check that follows makes sure there is a flag for
    // the second read to clear.
    engine.SetPinValid("A1", 1);
    ASSERT_EQ(engine.GetPinValid("A1"), 1);
    EXPECT_EQ(engine.ReadAccountList(reply), 1);
    EXPECT_EQ(engine.GetPinValid("A1"), 0);
    // The same account read twice updates its row and adds none.
    EXPECT_EQ(Rows(engine).size(), 1u);
}

using AccountListSimTest = LoginSimFixture;

TEST_F(AccountListSimTest, LoadsTheUsersAccountsAfterALogin)
{
    // Without a session the broker refuses: that is no empty account list.
    EXPECT_EQ(m_Engine.LoadAccList(), -1);
    EXPECT_TRUE(Rows(m_Engine).empty());

    login3thread worker;
    // ASSERT, because without a session the load below would be refused and every later failure
    // would only repeat that.
    ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
    EXPECT_EQ(m_Engine.LoadAccList(), 1);
    EXPECT_THAT(Rows(m_Engine), ElementsAre(AccountRow{"0011D0001", "R", "0011D0001 - BUDI SANTOSO", 0,
                                                       "budi.santoso@example.co.id"},
                                            AccountRow{"0011S0002", "S", "0011S0002 - BUDI SANTOSO (SYARIAH)",
                                                       0, "budi.santoso@example.co.id"}));
    // The account list was the last thing asked for, so its request is the last one received. The
    // check for an empty list must come first, since back() on an empty vector is undefined.
    const std::vector<SimRequest> received = m_Sim.Received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().path, "/tk2/orderStatus");
    EXPECT_EQ(received.back().body, "request=brokerAccountId");
    EXPECT_NE(received.back().Header("Cookie"), "") << "the account list is a request of the session";
}
