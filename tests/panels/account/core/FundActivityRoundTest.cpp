// Which fund-activity lists go out and which replies are shown, headless.
#include <string>

#include <gtest/gtest.h>

#include "panels/account/core/FundActivityRound.h"

namespace fund_activity_round_test
{
TEST(FundActivityRoundTest, AYearOrAccountChangeSendsTheThreeListsOnce)
{
    FundActivityRound round;
    ASSERT_TRUE(round.Pick("0011D0001", "2026"));
    for (FundKind kind : kFundKinds)
    {
        // Due hands out the body to send, and its second argument says whether that kind's request
        // is free to go. Handing it out marks the list as sent, so asking again gives nothing
        // until the next successful Pick.
        EXPECT_EQ(round.Due(kind, true), FundHistoryBody("0011D0001", "2026", kind));
        EXPECT_FALSE(round.Due(kind, true).has_value()) << "sent once";
        EXPECT_TRUE(round.Accept(kind));
    }
    EXPECT_FALSE(round.Pick("0011D0001", "2026")) << "the same year and account send nothing";
    EXPECT_FALSE(round.Pick("", "2026")) << "an empty picker keeps the account";
    EXPECT_TRUE(round.Pick("0022M0003", "2026"));
    EXPECT_EQ(round.Due(FundKind::Dividend, true), FundHistoryBody("0022M0003", "2026", FundKind::Dividend));
}

TEST(FundActivityRoundTest, APickWhileListsAreOutDropsTheirRepliesAndSendsTheNewYear)
{
    FundActivityRound round;
    round.Pick("0011D0001", "2026");
    for (FundKind kind : kFundKinds)
        ASSERT_TRUE(round.Due(kind, true).has_value());
    // All three lists for 2026 are still out at this point.
    ASSERT_TRUE(round.Pick("0011D0001", "2025"));
    EXPECT_EQ(round.Year(), "2025");
    for (FundKind kind : kFundKinds)
    {
        // Asked before Due hands out the new body; after that, the reply to expect is the one for
        // 2025.
        EXPECT_FALSE(round.Accept(kind)) << "a reply for 2026 is not shown under 2025";
        EXPECT_FALSE(round.Due(kind, false).has_value()) << "waits for the running request";
        // A refusal for a busy request does not lose the list: it stays waiting and goes out once
        // the request is free.
        EXPECT_TRUE(round.Waiting(kind));
        EXPECT_EQ(round.Due(kind, true), FundHistoryBody("0011D0001", "2025", kind));
        EXPECT_TRUE(round.Accept(kind));
    }
}
} // namespace fund_activity_round_test
