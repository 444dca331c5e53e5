// The exercise form's arithmetic: the quantity as it leaves the field (a
// text that does not read, one beyond the field too, stays as typed), the
// PUPS cap, the fee and total raised to the next rupiah, and "Max" rounded.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "products/rights/core/RightsExercise.h"
#include "tests/support/CommaLocale.h"

namespace rights_exercise_test
{
using RightsExercise::Shown;
using RightsExercise::Terms;

std::string Describe(const std::optional<Shown>& shown)
{
    return shown ? shown->quantity + " / " + shown->fee + " / " + shown->total : "(nothing)";
}

TEST(RightsExercise, LeavingTheQuantityRaisesTheFeeAndTotalAndCapsOnlyPups)
{
    const Terms right{100, 0.15, "RIGHTS"};
    const Terms pups{100, 0.15, "PUPS"};
    const struct
    {
        const char* typed;
        Terms terms;
        int held;
        const char* shown;
    } cases[] = {
        {"2", right, 0, "2 / 1 / 201"},
        {"3", Terms{125, 0.15, "RIGHTS"}, 0, "3 / 1 / 376"},
        {"1500", pups, 1000, "1,000 / 150 / 100,150"},
        {"1,500", right, 1000, "1,500 / 225 / 150,225"},
        {"1500", Terms{100, 0.15, "pups"}, 1000, "1,500 / 225 / 150,225"},
        {"2.9", right, 0, "2.9 / 0 / 0"},
        {"0", right, 0, "0 / 0 / 0"},
        {"0.5", right, 0, "0.5 / 0 / 0"},
        {"99999999999999", right, 0, "99999999999999 / 0 / 0"},
        {"-4", right, 0, "-4 / 0 / 0"},
        {"abc", right, 0, "abc / 0 / 0"},
        {"5", pups, 0, "0 / 0 / 0"},
        {"", right, 0, "(nothing)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(RightsExercise::LeaveQuantity(c.typed, c.terms, c.held, CommaLocale())), c.shown)
            << c.typed;
}

TEST(RightsExercise, MaxFillsTheHoldingWithAmountsRoundedHalfUp)
{
    EXPECT_EQ(Describe(RightsExercise::Max(2, Terms{100, 0.15, "RIGHTS"}, CommaLocale())), "2 / 0 / 200");
    EXPECT_EQ(Describe(RightsExercise::Max(4, Terms{125, 0.15, "RIGHTS"}, CommaLocale())), "4 / 1 / 501");
    EXPECT_EQ(Describe(RightsExercise::Max(0, Terms{100, 0.15, "PUPS"}, CommaLocale())), "0 / 0 / 0");
}

TEST(RightsExercise, AQuantityReadsWholeOrNotAtAll)
{
    EXPECT_EQ(RightsExercise::ReadQuantity("1,234", CommaLocale()), 1234);
    EXPECT_EQ(RightsExercise::ReadQuantity("1,234.9", CommaLocale()), 0);
    EXPECT_EQ(RightsExercise::ReadQuantity("x", CommaLocale()), 0);
    // Beyond the field: no quantity, never the field's limit.
    EXPECT_EQ(RightsExercise::ReadQuantity("99999999999", CommaLocale()), 0);
    EXPECT_EQ(RightsExercise::ReadQuantity("2,147,483,647", CommaLocale()), 2147483647);
}
} // namespace rights_exercise_test
