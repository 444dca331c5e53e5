// The grid settings text: reading it entry by entry, applying it to a grid's
// columns and writing it back.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/core/GridSettings.h"

namespace gridsettingstest
{
/// A grid's columns as the toolkit keeps them: widths (0 hidden) and a
/// display order that a move takes a column out of and puts back at its place.
class FakeGrid : public GridSettingsHost
{
public:
    // m_Widths is declared before m_Visible and so is filled first; m_Visible takes its size from
    // the member, as the parameter has been moved from by then. Columns start visible and in index
    // order.
    explicit FakeGrid(std::vector<int> widths) : m_Widths(std::move(widths)), m_Visible(m_Widths.size(), true)
    {
        for (int c = 0; c < static_cast<int>(m_Widths.size()); ++c)
            m_Order.push_back(c);
    }

    GridSettingsState GetSettingsState() const override
    {
        GridSettingsState state;
        state.allowSorting = m_AllowSorting;
        state.fitToPage = m_FitToPage;
        state.showSummary = m_ShowSummary;
        state.fixCol = m_FixCol;
        // A hidden column is reported with width 0 although m_Widths still holds its last width,
        // so a state tells hidden columns by their width alone.
        for (int c = 0; c < static_cast<int>(m_Widths.size()); ++c)
            state.columns.push_back({c, m_Visible[c] ? m_Widths[c] : 0, Position(c)});
        state.sortColumn = m_SortColumn;
        state.ascending = m_Ascending;
        return state;
    }
    int GetSettingsColumnCount() const override { return static_cast<int>(m_Widths.size()); }
    void SetAllowSorting(bool allow) override { m_AllowSorting = allow; }
    void SetFitToPage(bool fit) override { m_FitToPage = fit; }
    void SetSummaryShown(bool shown) override { m_ShowSummary = shown; }
    void SetFrozenColumns(int count) override { m_FixCol = count; }
    // Only the flag changes: the column keeps its place in m_Order, so it still has a position and
    // still counts when others are moved. The index must be that of an existing column, as nothing
    // here checks it.
    void HideSettingsColumn(int column) override { m_Visible[column] = false; }
    void ShowSettingsColumn(int column, int width) override
    {
        m_Visible[column] = true;
        m_Widths[column] = width;
    }
    // The position counts in the order as it is once the column has been taken out. With order
    // 0,1,2, moving column 2 to 1 leaves 0,1 and then gives 0,2,1. The column must exist and the
    // position must lie between 0 and the column count minus 1.
    void MoveSettingsColumn(int column, int position) override
    {
        m_Order.erase(std::find(m_Order.begin(), m_Order.end(), column));
        m_Order.insert(m_Order.begin() + position, column);
    }
    void SetSettingsSort(int column, bool ascending) override
    {
        m_SortColumn = column;
        m_Ascending = ascending;
    }

    int Position(int column) const
    {
        return static_cast<int>(std::find(m_Order.begin(), m_Order.end(), column) - m_Order.begin());
    }
    bool Visible(int column) const { return m_Visible[column]; }
    int Width(int column) const { return m_Widths[column]; }
    int SortColumn() const { return m_SortColumn; }

private:
    std::vector<int> m_Widths;
    std::vector<bool> m_Visible;
    // Column indexes from left to right, each exactly once; Position() searches it to turn a
    // column into its place.
    std::vector<int> m_Order;
    bool m_AllowSorting = false;
    bool m_FitToPage = false;
    bool m_ShowSummary = false;
    int m_FixCol = 0;
    // -1 stands for no sort column, and is written as ColSort=-1.
    int m_SortColumn = -1;
    bool m_Ascending = true;
};

// What one text should parse to. An empty optional means the text sets no such value, which
// differs from setting 0 or false.
struct ParseCase
{
    const char* text;
    std::optional<int> fixCol;
    std::optional<GridSortSetting> sort;
    std::optional<bool> allowSorting;
    // Counts whole Columns entries, not the items inside them: "Columns=(0:80:0|2:50:1);" is 1.
    std::size_t columnEntries;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside ParseCase;
// failures then show the text itself.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class ParseGridSettingsTest : public ::testing::TestWithParam<ParseCase>
{
};

// An empty optional equals only another empty one, so each case also proves that its text sets
// nothing beyond what is listed.
TEST_P(ParseGridSettingsTest, ReadsEachEntryAsAGridWouldApplyIt)
{
    const ParseCase& c = GetParam();
    const GridSettings settings = ParseGridSettings(c.text);
    EXPECT_EQ(settings.fixCol, c.fixCol);
    EXPECT_EQ(settings.sort, c.sort);
    EXPECT_EQ(settings.allowSorting, c.allowSorting);
    EXPECT_EQ(settings.columnEntries.size(), c.columnEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseGridSettingsTest,
    ::testing::Values(
        // every further value is applied in turn: the last one stays
        ParseCase{"FixCol=1=2;", 2, std::nullopt, std::nullopt, 0},
        // numbers read as far as their digits go
        ParseCase{"FixCol=1x;", 1, std::nullopt, std::nullopt, 0},
        ParseCase{"FixCol=  -3;", -3, std::nullopt, std::nullopt, 0},
        // a value that is no number is left out, the entry's others still count
        ParseCase{"FixCol=abc;", std::nullopt, std::nullopt, std::nullopt, 0},
        ParseCase{"FixCol=abc=4;", 4, std::nullopt, std::nullopt, 0},
        ParseCase{"FixCol=99999999999;", std::nullopt, std::nullopt, std::nullopt, 0},
        ParseCase{"FixCol=-;FixCol=+;", std::nullopt, std::nullopt, std::nullopt, 0},
        // the sort needs its column earlier in the same text, and one of 0 or more
        ParseCase{"SortOrder=0;ColSort=3;", std::nullopt, std::nullopt, std::nullopt, 0},
        ParseCase{"ColSort=-1;SortOrder=1;", std::nullopt, std::nullopt, std::nullopt, 0},
        ParseCase{"ColSort=2;SortOrder=0;", std::nullopt, GridSortSetting{2, false}, std::nullopt, 0},
        // empty entries and tokens are skipped; keys are exact
        ParseCase{";;AllowSorting==1;;allowsorting=0;FixCol;", std::nullopt, std::nullopt, true, 0},
        // an empty list has no effect at all; a list of empty items still hides everything
        ParseCase{"Columns=();", std::nullopt, std::nullopt, std::nullopt, 0},
        ParseCase{"Columns=(|);", std::nullopt, std::nullopt, std::nullopt, 1},
        ParseCase{"Columns=(0:80:0|2:50:1);", std::nullopt, std::nullopt, std::nullopt, 1}));

// The two sorts differ in direction as well as column: had the second SortOrder been applied to
// column 2, ascending would have become true.
TEST(GridSettingsText, ALaterColSortOfMinusOneKeepsTheEarlierSort)
{
    const GridSettings settings = ParseGridSettings("ColSort=2;SortOrder=0;ColSort=-1;SortOrder=1;");
    // Stops the test here if there is no sort, since the lines below read through the optional.
    ASSERT_TRUE(settings.sort.has_value());
    EXPECT_EQ(settings.sort->column, 2);
    EXPECT_FALSE(settings.sort->ascending);
}

TEST(GridSettingsText, ColumnItemsTakeTheirLastExtraTokenAsPosition)
{
    const GridSettings settings = ParseGridSettings("Columns=(0:80:0|2::50:7:1|x:30:2|5);");
    ASSERT_EQ(settings.columnEntries.size(), 1u);
    // In "2::50:7:1" the empty token is skipped, 50 is the width, and 7 is then replaced by 1 as
    // the position. "x" is no number, so the column stays -1 while width and position are still
    // read. A lone "5" keeps width 0 and position -1.
    const std::vector<GridColumnSetting> expected = {{0, 80, 0}, {2, 50, 1}, {-1, 30, 2}, {5, 0, -1}};
    EXPECT_EQ(settings.columnEntries[0], expected);
}

// Column 2 moves to place 1, which turns the order 0,1,2 into 0,2,1; the unlisted column 1 is
// hidden but still holds place 2.
TEST(GridSettingsText, ColumnsEntryShowsListedColumnsAndHidesTheRest)
{
    FakeGrid grid({60, 70, 90});
    ApplyGridSettings(ParseGridSettings("Columns=(0:80:0|2:50:1);"), grid);
    EXPECT_TRUE(grid.Visible(0));
    EXPECT_FALSE(grid.Visible(1));
    EXPECT_TRUE(grid.Visible(2));
    EXPECT_EQ(grid.Width(0), 80);
    EXPECT_EQ(grid.Width(2), 50);
    EXPECT_EQ(grid.Position(0), 0);
    EXPECT_EQ(grid.Position(2), 1);
    EXPECT_EQ(grid.Position(1), 2);
}

// Columns 7 and -1 don't exist, so their items do nothing. Column 1 does, so it is shown at width
// 40, but place 9 is beyond two columns and it stays where it was. Column 0 is hidden because no
// item names it.
TEST(GridSettingsText, OutOfRangeColumnsAndPositionsAreLeftAlone)
{
    FakeGrid grid({60, 70});
    ApplyGridSettings(ParseGridSettings("Columns=(7:80:0|1:40:9|-1:30:0);"), grid);
    EXPECT_FALSE(grid.Visible(0));
    EXPECT_TRUE(grid.Visible(1));
    EXPECT_EQ(grid.Width(1), 40);
    EXPECT_EQ(grid.Position(1), 1);
}

TEST(GridSettingsText, TextWithoutColumnsLeavesThemAsTheyAre)
{
    FakeGrid grid({60, 70});
    // Starts from an order other than the default, so that a reset of the columns would be
    // noticed.
    grid.MoveSettingsColumn(1, 0);
    ApplyGridSettings(ParseGridSettings("FixCol=2;ColSort=1;SortOrder=1;"), grid);
    EXPECT_TRUE(grid.Visible(0));
    EXPECT_TRUE(grid.Visible(1));
    EXPECT_EQ(grid.Position(1), 0);
    EXPECT_EQ(grid.GetSettingsState().fixCol, 2);
    EXPECT_EQ(grid.SortColumn(), 1);
}

// A text damaged by hand or by another program: what no grid can show is
// brought within the grid's columns and a screen's width.
TEST(GridSettingsText, FrozenColumnsAndWidthsBeyondTheGridAreBroughtWithinIt)
{
    struct Case
    {
        const char* text;
        int fixCol;
        int width0;
    };
    // The upper bound for frozen columns is the column count itself, so 3 of 3 stays. 2147483647
    // still fits a 32-bit int, so it is read as a number and then limited, unlike a longer number,
    // which is left out. Texts without FixCol leave the grid's 0, and those without Columns leave
    // width 60.
    for (const Case& c :
         {Case{"FixCol=999;", 3, 60}, Case{"FixCol=-4;", 0, 60}, Case{"FixCol=3;", 3, 60},
          Case{"Columns=(0:999999999:0|1:70:1|2:90:2);", 0, kWidestSettingsColumn},
          Case{"FixCol=999;Columns=(0:2147483647:0|1:70:1|2:90:2);", 3, kWidestSettingsColumn},
          Case{"Columns=(0:3840:0|1:70:1|2:90:2);", 0, 3840}})
    {
        FakeGrid grid({60, 70, 90});
        ApplyGridSettings(ParseGridSettings(c.text), grid);
        EXPECT_EQ(grid.GetSettingsState().fixCol, c.fixCol) << c.text;
        EXPECT_EQ(grid.Width(0), c.width0) << c.text;
        EXPECT_EQ(grid.Width(1), 70) << c.text;
    }
}

// Moving column 3 to the front gives the order 3,0,1,2, hence the positions 1, 2, 3 and 0 in the
// text. Hidden column 1 is written with width 0, so its 90 is not saved.
TEST(GridSettingsText, SaveLoadSaveGivesTheSameText)
{
    FakeGrid grid({80, 90, 95, 40});
    grid.MoveSettingsColumn(3, 0);
    grid.HideSettingsColumn(1);
    grid.SetFrozenColumns(2);
    grid.SetSummaryShown(true);
    grid.SetAllowSorting(true);
    grid.SetSettingsSort(2, false);
    const std::string saved = FormatGridSettings(grid.GetSettingsState());
    EXPECT_EQ(saved, "AllowSorting=1;FitToPage=0;ShowSummary=1;FixCol=2;Columns=(0:80:1|1:0:2|2:95:3|3:40:0);"
                     "ColSort=2;SortOrder=0;");

    // Widths, order, flags and sort all differ from the saved grid, so an equal text can only come
    // from what was loaded.
    FakeGrid loaded({10, 10, 10, 10});
    ApplyGridSettings(ParseGridSettings(saved), loaded);
    EXPECT_EQ(FormatGridSettings(loaded.GetSettingsState()), saved);
}

TEST(GridSettingsText, WritesTheEntriesInTheirOrderAndNoColumnsEntryWithoutColumns)
{
    GridSettingsState state;
    state.allowSorting = true;
    state.showSummary = true;
    state.columns = {{0, 80, 0}, {1, 0, 1}, {2, 95, 2}};
    state.sortColumn = 2;
    state.ascending = false;
    EXPECT_EQ(FormatGridSettings(state),
              "AllowSorting=1;FitToPage=0;ShowSummary=1;FixCol=0;Columns=(0:80:0|1:0:1|2:95:2);ColSort=2;"
              "SortOrder=0;");
    // A state without columns gets no Columns entry rather than an empty list. The -1 is written
    // with a SortOrder all the same, and the pair reads back as no sort.
    EXPECT_EQ(FormatGridSettings(GridSettingsState{}),
              "AllowSorting=0;FitToPage=0;ShowSummary=0;FixCol=0;ColSort=-1;SortOrder=1;");
}
} // namespace gridsettingstest
