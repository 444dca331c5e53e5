// The corporate-action pages' columns, written out here as the grids must
// show them, against the layouts the pages build from.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "panels/research/core/CAPageLayout.h"

namespace
{
// label, shown, width, data column, "asc"/"desc", 'L'/'R', decimals; a
// trailing '-' hides zeros and '*' marks the stock filter.
struct Expected
{
    const char* kind;
    bool fitToPage;
    // One Describe text per column in layout order, hidden columns included. Whole vectors are
    // compared, so a missing, extra or moved column fails the test too.
    std::vector<std::string> columns;
};

// Joins a column's fields in the order of the format above, so a difference shows up as readable
// text. A hidden, left-aligned column gives, for example, "ID|no|0|0|asc|L|0".
std::string Describe(const CAPageColumn& c)
{
    std::string text = std::string(c.label) + "|" + (c.shown ? "yes" : "no") + "|" + std::to_string(c.width) +
                       "|" + std::to_string(c.dataColumn) + "|" + (c.ascending ? "asc" : "desc") + "|" +
                       (c.align == wxALIGN_RIGHT ? "R" : "L") + "|" + std::to_string(c.decimals);
    // The '-' goes in before the '*', so a column with both ends in "0-*", as Stock does; swapping
    // the two steps would break those texts.
    if (!c.showZero)
        text += "-";
    if (c.stockFilter)
        text += "*";
    return text;
}

// Shared by split and reverse. It must stay above kExpected, which copies it during start-up:
// within one source file such objects are initialised from top to bottom.
const std::vector<std::string> kSplitColumns = {
    "ID|no|0|0|asc|L|0",
    "Issued Date|yes|60|1|desc|L|0",
    "Old Px End Date|yes|80|2|desc|L|0",
    "New Px Start Date|yes|50|3|desc|L|0",
    "Stock|yes|60|5|asc|L|0-*",
    "Ratio|yes|80|6|asc|L|0",
};

// The rows stand in the order of CAPageLayouts::All(). Position and data column are separate
// numbers: Remarks comes last for warrants but reads data column 6, after columns 7 and 8.
const Expected kExpected[] = {
    {"rups",
     true,
     {"ID|no|0|0|asc|L|0", "Issued Date|no|0|1|desc|L|0", "RUPS Date|yes|60|2|desc|L|0",
      "Stock|yes|20|3|asc|L|0-*", "Venue|yes|90|4|asc|L|0", "Perihal|yes|60|5|asc|L|0",
      "Remarks|no|0|6|asc|L|0"}},
    {"warrants",
     false,
     {"ID|no|0|0|asc|L|0", "Listing Date|yes|60|1|desc|L|0", "Maturity Date|yes|80|2|desc|L|0",
      "Expiry Date|yes|80|3|desc|L|0", "Stock|yes|80|4|asc|L|0-*", "Type|yes|60|5|asc|L|0",
      "Ex Period|yes|200|7|desc|L|0", "Ex Price|yes|80|8|desc|L|0", "Remarks|yes|400|6|desc|L|0"}},
    {"rights",
     false,
     {"ID|no|0|0|asc|L|0", "Issued Date|no|60|1|desc|L|0", "Cum Date|yes|80|2|desc|L|0",
      "Ex Date|yes|80|3|desc|L|0", "Rec Date|yes|80|4|desc|L|0", "Stock|yes|80|5|asc|L|0-*",
      "Trd Period|yes|150|6|desc|L|0", "Rights Ratio|yes|150|8|asc|L|0", "Ex Price|yes|80|9|asc|R|0",
      "Description|yes|800|7|asc|L|0"}},
    {"cashdiv",
     true,
     {"ID|no|0|0|asc|L|0", "Cum Date|yes|80|1|desc|L|0", "Ex Date|yes|80|2|desc|L|0",
      "Rec Date|yes|80|3|desc|L|0", "Pay Date|yes|80|4|desc|L|0", "Stock|yes|40|5|asc|L|0-*",
      "Proceed|yes|80|6|asc|R|2"}},
    {"stockdiv",
     true,
     {"ID|no|0|0|asc|L|0", "Cum Date|yes|80|1|desc|L|0", "Ex Date|yes|80|2|desc|L|0",
      "Rec Date|yes|80|3|desc|L|0", "Pay Date|yes|80|4|desc|L|0", "Stock|yes|40|5|asc|L|0-*",
      "Ratio|yes|80|6|asc|L|0", "Price|yes|80|7|asc|L|2-"}},
    {"split", true, kSplitColumns},
    {"reverse", true, kSplitColumns},
};
} // namespace

TEST(CAPageLayoutTest, EveryKindHasTheColumnsItsGridShows)
{
    // Stops the test when the counts differ, since the loop below indexes All() once per expected
    // kind and could run past its end.
    ASSERT_EQ(CAPageLayouts::All().size(), std::size(kExpected));
    std::size_t index = 0;
    for (const Expected& expected : kExpected)
    {
        const CAPageLayout* layout = CAPageLayouts::Find(expected.kind);
        ASSERT_NE(layout, nullptr) << expected.kind;
        // The panel shows the kinds in this order.
        EXPECT_EQ(&CAPageLayouts::All()[index++], layout) << expected.kind;
        EXPECT_EQ(layout->fitToPage, expected.fitToPage) << expected.kind;
        std::vector<std::string> actual;
        for (const CAPageColumn& column : layout->columns)
            actual.push_back(Describe(column));
        EXPECT_EQ(actual, expected.columns) << expected.kind;
    }
}

// Near misses must give a null pointer: another case, a trailing space, an empty text, and words
// close to real kinds, such as "dividend" beside cashdiv and stockdiv.
TEST(CAPageLayoutTest, KindsAreMatchedByteForByte)
{
    for (const char* other : {"RUPS", "Rups", "rups ", "", "dividend", "stock"})
        EXPECT_EQ(CAPageLayouts::Find(other), nullptr) << other;
}
