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
    int minimum = 1;
};

class ColumnFitTest : public ::testing::TestWithParam<FitCase>
{
};
} // namespace

TEST_P(ColumnFitTest, SpreadsTheTotalInProportionAndTheLastTakesTheRest)
{
    EXPECT_EQ(FitColumnsProportionally(GetParam().widths, GetParam().total, GetParam().minimum),
              GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFitTest,
    ::testing::Values(FitCase{{50, 100, 150}, 400, {66, 133, 201}}, // floors, remainder to the last
                      FitCase{{100, 100, 100}, 200, {66, 66, 68}},  // shrinking works the same way
                      FitCase{{80}, 300, {300}},                    // one column takes it all
                      // Single precision makes 169 * 100131 / 170 (99541.99...) 99542.
                      FitCase{{169, 1}, 100131, {99542, 589}},
                      // Never below a pixel, so no column reads as hidden after a
                      // squeeze, nor stays at nothing when the window grows.
                      FitCase{{80, 90, 120, 150, 150}, 6, {1, 1, 1, 1, 2}},
                      FitCase{{1, 1, 2, 2, 4}, 1000, {100, 100, 200, 200, 400}},
                      FitCase{{0, 300}, 400, {1, 399}},
                      FitCase{{100, 100}, 1, {1, 1}},                // overrun rather than 0
                      FitCase{{300, 300, 2}, 160, {79, 79, 15}, 15}, // the toolkit's least width
                      FitCase{{100, 100}, 1, {1, 1}, 0},             // a minimum below a pixel is one
                      FitCase{{0, 0}, 400, {0, 0}},                  // no width to share: unchanged
                      FitCase{{}, 400, {}}));
