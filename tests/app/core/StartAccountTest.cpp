/*
 * Checks which account is chosen at the start and which syariah and margin flags come with it. A
 * case lists only account types; the test turns them into reply lines, lets Accounts parse these
 * into its table, and passes that table to ChooseStartAccount.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/StartAccount.h"
#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceColumns.h"

namespace
{
struct Case
{
    const char* name;
    std::vector<std::string> types; ///< accounts "A1", "A2", ... of these types, in order
    std::string account;
    bool syariah;
    bool margin;
};

class StartAccountTest : public ::testing::TestWithParam<Case>
{
};
} // namespace

TEST_P(StartAccountTest, WalksTheAccountsInOrder)
{
    const Case& c = GetParam();
    Accounts accounts;
    std::string reply;
    for (std::size_t i = 0; i < c.types.size(); ++i)
        reply +=
            "[\"A" + std::to_string(i + 1) + "\",\"" + c.types[i] + "\",\"display\",\"e@example.com\"]\n";
    // An empty reply also counts as read, which the case without accounts relies on.
    ASSERT_EQ(accounts.ReadAccountList(reply), 1);

    const StartAccount start = ChooseStartAccount(accounts.GetAccountTable());
    EXPECT_EQ(start.m_Account, c.account);
    EXPECT_EQ(start.m_IsSyariah, c.syariah);
    EXPECT_EQ(start.m_IsMargin, c.margin);
}

// For R, M, S, R the walk notes the margin account A2 and stops at A3, the first syariah one. For
// S, M it stops at A1 and never meets the margin account. Without a syariah account it ends on the
// last.
INSTANTIATE_TEST_SUITE_P(
    Accounts, StartAccountTest,
    ::testing::Values(Case{"FirstSyariahAfterAMargin", {"R", "M", "S", "R"}, "A3", true, true},
                      Case{"SyariahKindK", {"K", "M"}, "A1", true, false},
                      Case{"WithoutSyariahTheLast", {"R", "O"}, "A2", false, false},
                      Case{"MarginAfterTheSyariahIsNotMet", {"S", "M"}, "A1", true, false},
                      Case{"TypesAreWholeTexts", {"SK", "MM", "R"}, "A3", false, false},
                      Case{"NoAccounts", {}, "", false, false}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });
