// Where the grid's overlays lie, which frozen label a pointer is on, and the
// summary bar's texts.
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/core/FixedLayout.h"
#include "ui/core/GridRowView.h"

namespace fixedlayouttest
{
// Fixed separators, so the expected texts don't depend on the locales installed on the machine.
class GroupingPunct : public std::numpunct<char>
{
protected:
    char do_thousands_sep() const override { return ','; }
    char do_decimal_point() const override { return '.'; }
    // The byte's value is the group size, and the last entry repeats: 1234567 becomes 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

const std::locale& Grouped()
{
    // The locale owns the facet and deletes it, so the bare new needs no delete.
    static const std::locale locale(std::locale::classic(), new GroupingPunct);
    return locale;
}

TEST(FixedLayout, OverlaysLieAtTheFrozenColumnsAndAlongTheBottom)
{
    const std::vector<int> widths = {80, 60, 100};
    EXPECT_EQ(FrozenWidth(widths, 2), 140);
    EXPECT_EQ(FrozenWidth(widths, 0), 0);
    // A count beyond the columns stops at the last: 80 + 60 + 100.
    EXPECT_EQ(FrozenWidth(widths, 9), 240);
    EXPECT_EQ(FixedHeaderRect(0, 140, 20), (FixedRect{0, 0, 140, 20}));
    EXPECT_EQ(FixedColumnsRect(0, 20, 140, 170), (FixedRect{0, 20, 140, 170}));
    // The bar is one pixel taller than the row and twice the window's width: its top is 0 + 300 -
    // 21 = 279, its width 2 * 400.
    EXPECT_EQ(SummaryBarRect(FixedRect{0, 0, 400, 300}, 20), (FixedRect{0, 279, 800, 21}));
    EXPECT_EQ(SummaryBarRect(FixedRect{5, 7, 400, 300}, 20), (FixedRect{5, 286, 800, 21}));
}

// A border takes the pixel before the column's edge and the edge itself, 79 and 80 for the first;
// position 0 and anything past 140 hit nothing.
TEST(FixedLayout, AFrozenLabelIsPressedInsideOrOnItsRightBorder)
{
    const std::vector<int> widths = {80, 60, 100};
    struct Case
    {
        int x;
        FrozenLabelHit hit;
    };
    for (const Case c :
         {Case{0, {}}, Case{1, {FrozenLabelHit::Label, 0}}, Case{78, {FrozenLabelHit::Label, 0}},
          Case{79, {FrozenLabelHit::Border, 0}}, Case{80, {FrozenLabelHit::Border, 0}},
          Case{81, {FrozenLabelHit::Label, 1}}, Case{139, {FrozenLabelHit::Border, 1}},
          Case{140, {FrozenLabelHit::Border, 1}}, Case{141, {}}, Case{-5, {}}})
        EXPECT_EQ(HitFrozenLabel(widths, 2, c.x), c.hit) << c.x;
    EXPECT_EQ(HitFrozenLabel(widths, 0, 10), FrozenLabelHit{});
}

TEST(FixedLayout, SummaryTextsByType)
{
    struct Case
    {
        int type;
        double value;
        int precision;
        const char* text;
    };
    // An average of 2.5 without decimals must read 3, where standard stream output would round the
    // tie to 2.
    for (const Case c :
         {Case{SummaryType::SumInHundreds, 12345, 2, "123.45"},
          Case{SummaryType::SumInMillions, 2500000, 1, "2.5"},
          Case{SummaryType::CompactSum, 12345, 2, "12.34K"},
          Case{SummaryType::Sum, 1234567.5, 1, "1,234,567.5"}, Case{SummaryType::Average, 2.5, 0, "3"},
          Case{SummaryType::SumInMillions, 1234567890123, 0, "1,234,568"}})
        EXPECT_EQ(SummaryText(c.type, c.value, c.precision, Grouped()), c.text) << c.type << " " << c.value;
}
} // namespace fixedlayouttest
