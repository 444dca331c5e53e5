#include <vector>

#include <gtest/gtest.h>

#include "ui/core/ColumnFit.h"

namespace
{
struct FitCase
{
    std::vector<int> widths;
    int total;
    std::vector<int> fitted;
};

class ColumnFitTest : public ::testing::TestWithParam<FitCase>
{
};
} // namespace

TEST_P(ColumnFitTest, SpreadsTheTotalInProportionAndTheLastTakesTheRest)
{
    EXPECT_EQ(FitColumnsProportionally(GetParam().widths, GetParam().total), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFitTest,
    ::testing::Values(FitCase{{50, 100, 150}, 400, {66, 133, 201}}, // floors, remainder to the last
                      FitCase{{100, 100, 100}, 200, {66, 66, 68}},  // shrinking works the same way
                      FitCase{{80}, 300, {300}},                    // one column takes it all
                      // Single precision makes 169 * 100131 / 170 (99541.99...) 99542.
                      FitCase{{169, 1}, 100131, {99542, 589}},
                      FitCase{{0, 0}, 400, {0, 0}}, // no width to share: unchanged
                      FitCase{{}, 400, {}}));
