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

TEST(ColumnFitAboveFloorsTest, ANarrowPageSqueezesColumnsToTheirFloorsAndNoFurther)
{
    struct Case
    {
        std::vector<int> weights;
        std::vector<int> floors;
        int total;
        std::vector<int> fitted;
    };
    const std::vector<Case> cases = {
        // A squeeze that would cut the first two labels holds them; the third takes the rest.
        {{60, 60, 400}, {60, 60, 40}, 300, {60, 60, 180}},
        // Widened, or squeezed without reaching a floor: in proportion.
        {{50, 150}, {50, 50}, 400, {100, 300}},
        {{100, 300}, {50, 50}, 200, {50, 150}},
        // The fund list on a narrow page: the code keeps its label, the names share the rest.
        {{39, 192, 147}, {39, 57, 50}, 340, {39, 170, 131}},
        // The floors alone take the page, or more: each column at its floor, and the grid scrolls.
        {{50, 50}, {50, 50}, 100, {50, 50}},
        {{284, 284, 284, 284, 284, 284}, {52, 61, 48, 48, 61, 52}, 270, {52, 61, 48, 48, 61, 52}},
        // A floor above the column's own width holds: labels and figures show whole.
        {{30, 300}, {80, 20}, 200, {80, 120}},
        // Every column held, the page left over goes to the last.
        {{0, 0}, {50, 60}, 200, {50, 150}},
        // No floors: a plain proportional fit.
        {{50, 100, 150}, {}, 400, {66, 133, 201}},
    };
    for (const Case& c : cases)
    {
        const std::vector<int> fitted = FitColumnsAboveFloors(c.weights, c.floors, c.total);
        EXPECT_EQ(fitted, c.fitted) << c.total;
        for (std::size_t i = 0; i < c.floors.size(); ++i)
            EXPECT_GE(fitted[i], c.floors[i]) << "column " << i << " in " << c.total;
    }
}

TEST(ColumnFitWeightsTest, APageNarrowedAfterAWideStartNarrowsAndGetsItsProportionsBackWhenWidened)
{
    ColumnFitWeights weights;
    const std::vector<int> columns{0, 2, 3};
    const std::vector<int> floors{40, 60, 40};
    // The Complete Book's ladder as a wide start left it.
    std::vector<int> widths{100, 300, 200};
    const auto fit = [&](int total)
    {
        widths = FitColumnsAboveFloors(weights.Weigh(columns, widths), floors, total);
        weights.Fitted(columns, widths);
        return widths;
    };
    EXPECT_EQ(fit(1200), (std::vector<int>{200, 600, 400}));
    // Every size event fits again: nothing creeps.
    EXPECT_EQ(fit(1200), (std::vector<int>{200, 600, 400}));
    // A pane of 270 pixels, then 140: squeezed, then held at the floors (the grid scrolls).
    EXPECT_EQ(fit(270), (std::vector<int>{45, 135, 90}));
    EXPECT_EQ(fit(140), (std::vector<int>{40, 60, 40}));
    EXPECT_EQ(fit(140), (std::vector<int>{40, 60, 40}));
    // Wide again: the columns' own proportions, not the floors'.
    EXPECT_EQ(fit(600), (std::vector<int>{100, 300, 200}));

    // A width set by anything but the fit (the user's drag, a saved page) is the column's own.
    widths[1] = 900;
    EXPECT_EQ(fit(600), (std::vector<int>{50, 450, 100}));
    EXPECT_EQ(fit(1200), (std::vector<int>{100, 900, 200}));
}
