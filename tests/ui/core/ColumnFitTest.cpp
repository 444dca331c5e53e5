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

TEST(ColumnFitAboveFloorsTest, ASqueezeThatWouldCutALabelLeavesTheWidthsAndAFitOfItsOwnResultChangesNothing)
{
    struct Case
    {
        std::vector<int> widths;
        std::vector<int> floors;
        int total;
        std::vector<int> fitted;
    };
    const std::vector<Case> cases = {
        // A squeeze would cut the first two labels: the grid scrolls instead.
        {{60, 60, 400}, {60, 60, 40}, 300, {60, 60, 400}},
        // Widened, or squeezed without cutting a label: in proportion.
        {{50, 150}, {50, 50}, 400, {100, 300}},
        {{100, 300}, {50, 50}, 200, {50, 150}},
        // The fund list on a narrow page: the names are not cut to keep the labels.
        {{39, 192, 147}, {39, 57, 50}, 340, {39, 192, 147}},
        // Every column at its floor: they all share the page.
        {{50, 50}, {50, 50}, 200, {100, 100}},
        // A floor above the column's own width is the width.
        {{30, 300}, {80, 20}, 200, {30, 300}},
        {{30, 300}, {80, 20}, 330, {30, 300}},
    };
    for (const Case& c : cases)
    {
        const std::vector<int> fitted = FitColumnsAboveFloors(c.widths, c.floors, c.total);
        EXPECT_EQ(fitted, c.fitted) << c.total;
        // Every size event fits again: the columns must not creep down to their labels.
        std::vector<int> again = fitted;
        for (int round = 0; round < 20; ++round)
            again = FitColumnsAboveFloors(again, c.floors, c.total);
        EXPECT_EQ(again, fitted) << c.total;
    }
}
