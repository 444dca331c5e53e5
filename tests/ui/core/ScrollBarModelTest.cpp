// The owner-drawn scroll bar's geometry and steps.
#include <gtest/gtest.h>

#include "ui/core/ScrollBarModel.h"

namespace scrollbarmodeltest
{
// Pixels taken by the arrow at each end. The track starts at this offset, so pointer positions
// below are written as Arrow plus a distance along the track.
constexpr int Arrow = ScrollBarModel::ArrowLength;

/// A bar whose track is exactly 100 pixels: one pixel per unit of a range of 100.
ScrollBarModel Bar(int position, int range = 100, int thumb = 10, int track = 100)
{
    ScrollBarModel bar;
    bar.position = position;
    bar.range = range;
    bar.thumbSize = thumb;
    // The length includes both arrows, so they are added to the track that the caller asks for.
    bar.length = track + 2 * Arrow;
    return bar;
}

enum class Step
{
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Top,
    Bottom,
};

struct StepCase
{
    const char* name;
    ScrollBarModel bar;
    Step step;
    // The position expected after the step, not the one the bar starts from.
    int position;
    ScrollBarEvent event;
};

// GoogleTest finds this by its name and prints the case's name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

ScrollBarEvent RunStep(ScrollBarModel& bar, Step step)
{
    switch (step)
    {
    case Step::LineUp:
        return bar.LineUp();
    case Step::LineDown:
        return bar.LineDown();
    case Step::PageUp:
        return bar.PageUp();
    case Step::PageDown:
        return bar.PageDown();
    case Step::Top:
        return bar.Top();
    case Step::Bottom:
        return bar.Bottom();
    }
    // Reached only by a value outside the enumeration, since each named step returns above.
    return ScrollBarEvent::None;
}

class ScrollBarStepTest : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(ScrollBarStepTest, MovesWithinTheBoundsAndNamesTheEvent)
{
    // A copy, because GetParam returns a const reference and the step changes the bar.
    StepCase c = GetParam();
    EXPECT_EQ(RunStep(c.bar, c.step), c.event);
    EXPECT_EQ(c.bar.position, c.position);
}

// With range 100 and thumb 10 the last position is 100 - 10 = 90. A page down from 89 would reach
// 99, is cut to 90 and reports Bottom; from 50 it reaches 60 and stays a PageDown. A line step
// that arrives at 90 still reports LineDown, and one that can't move reports None. GoogleTest
// needs the names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScrollBarStepTest,
    ::testing::Values(
        StepCase{"PageDownFromOneBeforeTheLast", Bar(89), Step::PageDown, 90, ScrollBarEvent::Bottom},
        StepCase{"PageDownInTheMiddle", Bar(50), Step::PageDown, 60, ScrollBarEvent::PageDown},
        StepCase{"PageDownOneThumbBeforeTheLast", Bar(80), Step::PageDown, 90, ScrollBarEvent::Bottom},
        StepCase{"PageUpFromFive", Bar(5), Step::PageUp, 0, ScrollBarEvent::Top},
        StepCase{"PageUpToOne", Bar(11), Step::PageUp, 1, ScrollBarEvent::PageUp},
        StepCase{"PageUpToZeroIsTheTop", Bar(10), Step::PageUp, 0, ScrollBarEvent::Top},
        StepCase{"LineUpAtTheTop", Bar(0), Step::LineUp, 0, ScrollBarEvent::None},
        StepCase{"LineUp", Bar(7), Step::LineUp, 6, ScrollBarEvent::LineUp},
        StepCase{"LineDownAtTheLast", Bar(90), Step::LineDown, 90, ScrollBarEvent::None},
        StepCase{"LineDown", Bar(89), Step::LineDown, 90, ScrollBarEvent::LineDown},
        StepCase{"Top", Bar(40), Step::Top, 0, ScrollBarEvent::Top},
        StepCase{"Bottom", Bar(40), Step::Bottom, 90, ScrollBarEvent::Bottom},
        StepCase{"BottomWithoutRange", Bar(0, 0, 0), Step::Bottom, 0, ScrollBarEvent::None}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

TEST(ScrollBarModel, ThumbGeometryIsIntegerArithmetic)
{
    const ScrollBarModel even = Bar(45);
    EXPECT_EQ(even.ThumbStart(), Arrow + 45);
    EXPECT_EQ(even.ThumbLength(), 10);
    // 45 * 97 / 100 = 43.65 and 10 * 97 / 100 = 9.7: both cut
    const ScrollBarModel odd = Bar(45, 100, 10, 97);
    EXPECT_EQ(odd.ThumbStart(), Arrow + 43);
    EXPECT_EQ(odd.ThumbLength(), 9);
}

TEST(ScrollBarModel, WithoutRangeAClickDoesNothingAndThereIsNoThumb)
{
    // The position is -1 and both range and thumb are zero, so any division by the range would
    // show up here.
    ScrollBarModel bar = Bar(-1, 0, 0);
    // One pixel on the first arrow, two on the track and the last pixel of the bar.
    for (const int along : {0, 20, 60, bar.length - 1})
    {
        EXPECT_FALSE(bar.Press(along));
        EXPECT_EQ(bar.repeat, ScrollBarRepeat::None);
        EXPECT_FALSE(bar.dragging);
    }
    EXPECT_EQ(bar.ThumbLength(), 0);
    EXPECT_EQ(bar.Tick(60), ScrollBarEvent::None);
}

TEST(ScrollBarModel, APressPicksTheRepeatByWhereItLands)
{
    struct Case
    {
        int along;
        ScrollBarRepeat repeat;
        bool drag;
    };
    // thumb at position 40: pixels 53 to 62
    for (const Case c :
         {Case{0, ScrollBarRepeat::LineUp, false}, Case{Arrow - 1, ScrollBarRepeat::LineUp, false},
          Case{Arrow, ScrollBarRepeat::PageUp, false}, Case{52, ScrollBarRepeat::PageUp, false},
          Case{53, ScrollBarRepeat::None, true}, Case{62, ScrollBarRepeat::None, true},
          Case{63, ScrollBarRepeat::PageDown, false}, Case{100 + Arrow, ScrollBarRepeat::LineDown, false},
          Case{100 + 2 * Arrow - 1, ScrollBarRepeat::LineDown, false}})
    {
        // A fresh bar for each case, so that no repeat or drag is left from the press before.
        ScrollBarModel bar = Bar(40);
        EXPECT_EQ(bar.Press(c.along), c.drag) << c.along;
        EXPECT_EQ(bar.repeat, c.repeat) << c.along;
        // the press itself never steps: the first step comes with the first tick
        EXPECT_EQ(bar.position, 40) << c.along;
    }
}

TEST(ScrollBarModel, ADragStopsAtBothEndsAndFollowsOnlyOnceThePointerIsBack)
{
    ScrollBarModel bar = Bar(2);
    // Grips the thumb 5 pixels below its start.
    ASSERT_TRUE(bar.Press(Arrow + 2 + 5)); // anchor 20
    // Two pixels up from the anchor takes position 2 to 0. From here 18 is the pointer place that
    // matches the top, and the moves beyond it don't shift that.
    EXPECT_EQ(bar.DragTo(18), ScrollBarEvent::ThumbTrack);
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(bar.DragTo(10), ScrollBarEvent::ThumbTrack); // beyond the top: stays
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(bar.DragTo(12), ScrollBarEvent::ThumbTrack); // not back past 18 yet
    EXPECT_EQ(bar.position, 0);
    // The event follows the pointer, not the position: 10 to 12 gave one without any scrolling,
    // while the same place twice gives none.
    EXPECT_EQ(bar.DragTo(12), ScrollBarEvent::None); // no movement, no event
    // Three pixels past 18, hence position 3.
    EXPECT_EQ(bar.DragTo(21), ScrollBarEvent::ThumbTrack);
    EXPECT_EQ(bar.position, 3);

    // 87 pixels further takes position 3 to 90, the last one, so 108 now matches the end.
    EXPECT_EQ(bar.DragTo(108), ScrollBarEvent::ThumbTrack);
    EXPECT_EQ(bar.position, 90);
    EXPECT_EQ(bar.DragTo(125), ScrollBarEvent::ThumbTrack); // beyond the end: stays
    EXPECT_EQ(bar.position, 90);
    EXPECT_EQ(bar.DragTo(115), ScrollBarEvent::ThumbTrack); // not back past 108 yet
    EXPECT_EQ(bar.position, 90);
    // Five pixels back from 108, hence 90 - 5 = 85.
    EXPECT_EQ(bar.DragTo(103), ScrollBarEvent::ThumbTrack);
    EXPECT_EQ(bar.position, 85);

    EXPECT_EQ(bar.Release(), ScrollBarEvent::ThumbRelease);
    // After the release a move has no drag to follow, and a second release has none to end.
    EXPECT_EQ(bar.DragTo(50), ScrollBarEvent::None);
    EXPECT_EQ(bar.Release(), ScrollBarEvent::None);
}

TEST(ScrollBarModel, ScrollHereIsClampedNearBothArrows)
{
    ScrollBarModel bar = Bar(40);
    EXPECT_EQ(bar.ScrollHere(Arrow + 1), ScrollBarEvent::ThumbTrack);
    EXPECT_EQ(bar.position, 1);
    // Pixel 2 lies on the first arrow, before the track, so the result is cut to 0.
    bar.ScrollHere(2);
    EXPECT_EQ(bar.position, 0);
    bar.ScrollHere(Arrow + 60);
    EXPECT_EQ(bar.position, 60);
    // This pixel lies on the far arrow, past the track, and is cut to the last position.
    bar.ScrollHere(bar.length - 2);
    EXPECT_EQ(bar.position, 90);
}

TEST(ScrollBarModel, PagingStopsOnceTheThumbReachesThePointer)
{
    ScrollBarModel bar = Bar(0);
    const int pointer = Arrow + 45;
    ASSERT_FALSE(bar.Press(pointer));
    ASSERT_EQ(bar.repeat, ScrollBarRepeat::PageDown);
    int steps = 0;
    // Each tick pages first and the next one looks again. At positions 10, 20 and 30 the thumb
    // ends at pixels 32, 42 and 52, all short of 58.
    while (bar.Tick(pointer) != ScrollBarEvent::None)
        ++steps;
    // thumbs at 10, 20, 30, 40 (pixels 53..62 hold the pointer at 58)
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(bar.position, 40);
    EXPECT_EQ(bar.repeat, ScrollBarRepeat::None);

    // Set by hand in place of a press, to page back from position 40 towards pixel 28.
    bar.repeat = ScrollBarRepeat::PageUp;
    EXPECT_EQ(bar.Tick(Arrow + 15), ScrollBarEvent::PageUp);
    EXPECT_EQ(bar.Tick(Arrow + 15), ScrollBarEvent::PageUp);
    EXPECT_EQ(bar.Tick(Arrow + 15), ScrollBarEvent::PageUp); // thumb now 10..19
    EXPECT_EQ(bar.position, 10);
    EXPECT_EQ(bar.Tick(Arrow + 15), ScrollBarEvent::None);
}

TEST(ScrollBarModel, HoldingAnArrowStopsMovingAtTheLastPosition)
{
    ScrollBarModel bar = Bar(88);
    // Three pixels from the end is on the far arrow, so this starts a LineDown repeat and no drag.
    ASSERT_FALSE(bar.Press(bar.length - 3));
    // The pointer given here is nowhere near the arrow; a line repeat steps all the same, from 88
    // to 89 and then 90.
    EXPECT_EQ(bar.Tick(0), ScrollBarEvent::LineDown);
    EXPECT_EQ(bar.Tick(0), ScrollBarEvent::LineDown);
    EXPECT_EQ(bar.Tick(0), ScrollBarEvent::None);
    EXPECT_EQ(bar.position, 90);
    EXPECT_EQ(bar.repeat, ScrollBarRepeat::LineDown); // still held: it goes on redrawing
    // Only leaving ends the repeat here, as reaching the last position did not.
    bar.Leave();
    EXPECT_EQ(bar.repeat, ScrollBarRepeat::None);
}
} // namespace scrollbarmodeltest
