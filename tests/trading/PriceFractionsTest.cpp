// The price-step table of the order forms: steps up and down and rounding,
// with the default bands and with badly configured ones.
#include <gtest/gtest.h>

#include "trading/PriceFractions.h"

namespace price_fractions_test
{

struct StepCase
{
    int price;
    int up;
    int down;
    int rounded;
};

TEST(PriceFractions, DefaultBands)
{
    const PriceFractions fractions;
    const StepCase cases[] = {
        {0, 1, 0, 0},
        {1, 2, 0, 1},
        {199, 200, 198, 199},
        {200, 202, 199, 200},
        {203, 205, 201, 202},
        {499, 501, 497, 498},
        {4990, 5000, 4980, 4990},
        {5000, 5025, 4990, 5000},
        {5010, 5035, 4985, 5000},
        {PriceFractions::kMaxPrice, PriceFractions::kMaxPrice, PriceFractions::kMaxPrice - 25,
         PriceFractions::kMaxPrice},
        {PriceFractions::kMaxPrice - 10, PriceFractions::kMaxPrice, PriceFractions::kMaxPrice - 35,
         PriceFractions::kMaxPrice - 25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(fractions.StepUp(c.price), c.up);
        EXPECT_EQ(fractions.StepDown(c.price), c.down);
        EXPECT_EQ(fractions.RoundToStep(c.price), c.rounded);
    }
}

TEST(PriceFractions, PricesNoBandReachesStayOrStepByOne)
{
    const PriceFractions fractions;
    EXPECT_EQ(fractions.StepUp(-5), -5);
    EXPECT_EQ(fractions.StepDown(-5), -5);
    EXPECT_EQ(fractions.StepOf(-5), 1);
    EXPECT_EQ(fractions.RoundToStep(-5), -5);
    // Near the int limit the cap holds without overflow.
    EXPECT_EQ(fractions.StepUp(2'147'483'640), PriceFractions::kMaxPrice);
}

TEST(PriceFractions, BandsWithANegativeBoundOrStepAreSkipped)
{
    // A negative bound at index 3 and a negative step at 2 would otherwise take over.
    const PriceFractions fractions({{{0, 1}, {200, 2}, {1000, -1}, {-1, 50}, {}, {}, {}, {}, {}, {}}});
    EXPECT_EQ(fractions.StepOf(1500), 2);
    EXPECT_EQ(fractions.RoundToStep(1501), 1500);
    EXPECT_EQ(fractions.StepUp(1500), 1502);
    EXPECT_EQ(fractions.StepDown(1500), 1498);
}

TEST(PriceFractions, AStepOfZeroLeavesThePriceWhereItIs)
{
    // From 1000 on the configured step is 0: no step moves a price there and
    // rounding never divides; below it the other bands still work.
    const PriceFractions fractions({{{0, 1}, {200, 2}, {1000, 0}, {}, {}, {}, {}, {}, {}, {}}});
    EXPECT_EQ(fractions.StepOf(1501), 0);
    EXPECT_EQ(fractions.RoundToStep(1501), 1501);
    EXPECT_EQ(fractions.StepUp(1501), 1501);
    EXPECT_EQ(fractions.StepDown(1501), 1501);
    EXPECT_EQ(fractions.StepDown(1000), 998);
    EXPECT_EQ(fractions.RoundToStep(999), 998);

    const PriceFractions none({{{0, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {}}});
    EXPECT_EQ(none.RoundToStep(77), 77);
    EXPECT_EQ(none.StepUp(77), 77);
    EXPECT_EQ(none.StepDown(77), 77);
}

TEST(PriceFractions, FromTheSettingsPairs)
{
    // FractionLimit0..9 with FractionValue0..9, the defaults but a band of 50 from 10,000.
    const PriceFractions fractions = PriceFractions::FromSettings(
        {0, 200, 500, 2000, 5000, 10000, -1, -1, -1, -1}, {1, 2, 5, 10, 25, 50, -1, -1, -1, -1});
    EXPECT_EQ(fractions.StepUp(10000), 10050);
    EXPECT_EQ(fractions.StepDown(10000), 9975);
    EXPECT_EQ(fractions.RoundToStep(10049), 10000);
    EXPECT_EQ(fractions.StepUp(199), 200);
}

} // namespace price_fractions_test
