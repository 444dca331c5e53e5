// The condition code of a conditional order, both ways: what the dialog's
// selections write, and what a stored code selects again.
#include <string>

#include <gtest/gtest.h>

#include "orders/core/ConditionCode.h"

namespace condition_code_test
{
ConditionChoice Price(int ref, int op)
{
    ConditionChoice choice;
    choice.page = 0;
    choice.priceRef = ref;
    choice.priceOp = op;
    return choice;
}

ConditionChoice WithVolume(ConditionChoice choice, int ref, int op)
{
    choice.withVolume = true;
    choice.volumeRef = ref;
    choice.volumeOp = op;
    return choice;
}

ConditionChoice Timed()
{
    ConditionChoice choice;
    choice.page = 1;
    return choice;
}

TEST(ConditionCode, TheSelectionsWriteTheCodeAndReadBackTheSame)
{
    struct Case
    {
        ConditionChoice choice;
        std::string code;
    };
    const Case cases[] = {
        {Price(0, 0), "0000"},
        {Price(2, 1), "0210"},
        {WithVolume(Price(0, 0), 1, 1), "000111"},
        {WithVolume(Price(1, 1), 0, 0), "011100"},
        {Timed(), "10"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ConditionCode::Build(c.choice), c.code);
        EXPECT_EQ(ConditionCode::Parse(c.code), c.choice) << c.code;
    }
}

TEST(ConditionCode, APositionWithoutADigitOrAnItemSelectsNothing)
{
    struct Case
    {
        std::string code;
        ConditionChoice choice;
    };
    ConditionChoice none;
    const Case cases[] = {
        // A new order: the last done price, no operator, no volume condition.
        {"00:00:00", Price(0, -1)},
        // The equal comparison is no longer offered.
        {"0020", Price(0, -1)},
        {"0021", WithVolume(Price(0, -1), -1, -1)},
        {"000112", WithVolume(Price(0, 0), 1, -1)},
        {"0001", WithVolume(Price(0, 0), -1, -1)},
        {"0009", Price(0, 0)},
        {"03", Price(-1, -1)},
        {"0", Price(-1, -1)},
        // A time condition selects its page whatever follows.
        {"1", Timed()},
        {"13", Timed()},
        {"", none},
        {"x1", none},
        {"2000", none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConditionCode::Parse(c.code), c.choice) << c.code;
}

TEST(ConditionCode, MidnightAsTheServerWritesItReadsAsHourZero)
{
    EXPECT_EQ(ConditionCode::NormaliseTime("12-15-2026 24:00:00"), "12-15-2026 00:00:00");
    EXPECT_EQ(ConditionCode::NormaliseTime("12-15-2026 09:24:00"), "12-15-2026 09:24:00");
}
} // namespace condition_code_test
