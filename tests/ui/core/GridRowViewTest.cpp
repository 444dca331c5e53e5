/*
 * Takes a grid's row view through its cycle on small quote tables and checks what it shows. A view
 * gets columns, a table and an attached state; Rebuild then filters, sorts and sums into a pending
 * result and tells whether it built one, and CommitRows makes that result the shown one. Cell
 * texts and styles are read from the table at the moment of asking, so a changed cell shows
 * without another rebuild, while a change of order, rows or sums needs both steps. Several helper
 * filters change the table, the filter value or the cancel flag from inside a rebuild, which
 * reproduces the timing of a second thread on a single one.
 */
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "tests/ui/core/GridTestTables.h"
#include "ui/core/CustomGridFilter.h"
#include "ui/core/CustomGridSummary.h"
#include "ui/core/GridRowView.h"
#include "ui/core/StockFilter.h"
#include "ui/core/StockOwnerFilter.h"

namespace
{
using namespace QuoteColumn;

// Rebuilds and, when something changed, commits as the grid does.
bool Refresh(GridRowView& rows)
{
    // False covers several cases: nothing changed, a sort that can't be done, a detached view or a
    // cancelled run. In none of them is there a fresh result to commit.
    const bool rebuilt = rows.Rebuild();
    if (rebuilt)
        rows.CommitRows();
    return rebuilt;
}

// The data rows a view shows, top to bottom.
std::vector<int> ShownDataRows(const GridRowView& rows)
{
    // Each position goes through ViewRowToDataRow instead of being read from GetShownRows, whose
    // size alone is used here. A descending sort is applied on reading, so the stored list by
    // itself would give the ascending order.
    std::vector<int> shown;
    for (int r = 0; r < static_cast<int>(rows.GetShownRows().size()); ++r)
        shown.push_back(rows.ViewRowToDataRow(r));
    return shown;
}

// The texts of one view column, top to bottom, as the user would read them. The column is a view
// position, not a data column, and a view without shown rows gives an empty list.
std::vector<std::string> ColumnTexts(const GridRowView& rows, int column)
{
    std::vector<std::string> texts;
    for (int r = 0; r < static_cast<int>(rows.GetShownRows().size()); ++r)
        texts.push_back(rows.GetCellText(r, column));
    return texts;
}

// Three quotes under a view that is bound and attached but not yet rebuilt, so a test's first
// Rebuild has work to do.
class GridRowViewTest : public ::testing::Test
{
protected:
    // The order of these calls fixes the view columns the tests use as plain numbers: 0 is the
    // code, 1 the last price, 2 the frequency. SetSortColumn takes these view positions, not data
    // columns.
    void SetUp() override
    {
        m_Table = MakeThreeQuotes();
        m_Rows.AddColumn(ShowColumn(Code, "Code"));
        m_Rows.AddColumn(ShowColumn(Last, "Last"));
        m_Rows.AddColumn(ShowColumn(Freq, "Freq"));
        m_Rows.SetDataTable(m_Table);
        m_Rows.SetViewAttached(true);
    }

    // Shared with the view, so a test can write to the table behind the view's back and then see
    // whether the view notices.
    std::shared_ptr<DataTable> m_Table;
    GridRowView m_Rows;
};

// --- Sorting and inclusion ---------------------------------------------------

struct TypeCase
{
    const char* name;
    // One of the ColumnType values; it decides how the cells of VALUE are stored, compared and
    // judged empty.
    short type;
    std::vector<CellValue> values; // one row each, rows R0, R1, ...
    // Copied to includeEmptyInSort of the sort column: false leaves rows with an empty cell out of
    // the view, true sorts them in with the rest. Bool and date columns give the same rows
    // whatever it says.
    bool includeEmpty;
    std::vector<int> ascending; // the data rows shown, ascending
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name when
// a test fails. Without it the output would be a dump of the struct's bytes.
void PrintTo(const TypeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds nothing, because the column type differs from case to case and each run builds its own
// table and view.
class GridRowViewTypeTest : public ::testing::TestWithParam<TypeCase>
{
};

// Both times lie on the same day, so they also show that a Date column orders by the full moment:
// noon in row 0 and morning in row 2 come out as 2, 0, where a compare by day alone would find
// them equal.
const wxDateTime kMorning(5, wxDateTime::Mar, 2024, 9, 0, 0);
const wxDateTime kNoon(5, wxDateTime::Mar, 2024, 12, 0, 0);
// NaN is neither zero nor smaller or greater than any number, so it tests two rules at once: it
// isn't dropped as empty, and it needs a fixed place in the order, which is last.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

// Builds a table with one row per value, sorts by that value and compares the data rows shown with
// the expected list.
TEST_P(GridRowViewTypeTest, IncludesAndOrdersRowsByTheSortColumnsType)
{
    const TypeCase& c = GetParam();
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Text, "KEY", "", false, 0);
    table->AddColumn(c.type, "VALUE", "", false, 0);
    table->SetKeyColumn(0);
    // The index makes each key different, so values[i] ends up in data row i and the expected
    // lists can name rows by their place in values.
    for (std::size_t i = 0; i < c.values.size(); ++i)
    {
        // Held from BeginRow to CommitRow, so nobody else sees or moves the row while its cells
        // are being filled in.
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        // Appended: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal in front of a temporary.
        row->SetString(0, std::string("R").append(std::to_string(i)));
        SetCell(*row, 1, c.values[i]);
        table->CommitRow();
    }
    // The view has a single column, showing data column 1. Sorting by view column 0 below
    // therefore means sorting by VALUE, not by KEY.
    GridRowView rows;
    GridColumn value = ShowColumn(1);
    value.includeEmptyInSort = c.includeEmpty;
    rows.AddColumn(value);
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    rows.SetSortColumn(0, true);

    ASSERT_TRUE(Refresh(rows));
    EXPECT_EQ(ShownDataRows(rows), c.ascending);
}

// Take the values 5, 0, -3, 7, 0. Without empties, rows 1 and 4 drop out and -3, 5, 7 give the
// rows 2, 0, 3. With empties, the zeros come between -3 and 5 and keep their table order, giving
// 2, 1, 4, 0, 3. A Short column also drops negative values, unlike Int. Text is compared by bytes,
// so "B" comes before "a", and a prefix before the longer text: "a", "ab", "b".
INSTANTIATE_TEST_SUITE_P(
    GridRowView, GridRowViewTypeTest,
    ::testing::Values(
        TypeCase{"IntHidesZero", ColumnType::Int, {5, 0, -3, 7, 0}, false, {2, 0, 3}},
        TypeCase{
            "IntWithEmptyPutsZeroBetweenSigns", ColumnType::Int, {5, 0, -3, 7, 0}, true, {2, 1, 4, 0, 3}},
        TypeCase{"ShortHidesZeroAndNegative",
                 ColumnType::Short,
                 {short(5), short(0), short(-3), short(7)},
                 false,
                 {0, 3}},
        TypeCase{"ShortWithEmpty",
                 ColumnType::Short,
                 {short(5), short(0), short(-3), short(7)},
                 true,
                 {2, 1, 0, 3}},
        TypeCase{"Int64",
                 ColumnType::Int64,
                 {std::int64_t(0), std::int64_t(9000000000), std::int64_t(-1)},
                 false,
                 {2, 1}},
        TypeCase{"FloatKeepsNaNLast", ColumnType::Float, {1.5f, 0.0f, kNaN, -2.0f}, false, {3, 0, 2}},
        TypeCase{"FloatWithEmpty", ColumnType::Float, {1.5f, 0.0f, kNaN, -2.0f}, true, {3, 1, 0, 2}},
        TypeCase{"DoubleHidesZero", ColumnType::Double, {2.5, 0.0, 1.0}, false, {2, 0}},
        TypeCase{"TextByBytesPrefixFirst", ColumnType::Text, {"b", "", "a", "B", "ab"}, false, {3, 2, 4, 0}},
        TypeCase{"TextWithEmpty", ColumnType::Text, {"b", "", "a"}, true, {1, 2, 0}},
        TypeCase{"BoolKeepsEveryRow", ColumnType::Bool, {true, false, true}, false, {1, 0, 2}},
        TypeCase{
            "DateTimeNeedsAValidDate", ColumnType::DateTime, {kNoon, wxDateTime(), kMorning}, false, {2, 0}},
        TypeCase{"DateIgnoresIncludeEmpty", ColumnType::Date, {kNoon, wxDateTime(), kMorning}, true, {2, 0}},
        TypeCase{"CharHidesZero", ColumnType::Char, {'b', char(0), 'a'}, false, {2, 0}},
        TypeCase{"CharWithEmpty", ColumnType::Char, {'b', char(0), 'a'}, true, {1, 2, 0}}),
    [](const ::testing::TestParamInfo<TypeCase>& param) { return std::string(param.param.name); });

TEST_F(GridRowViewTest, RebuildsOnlyWhenTheTableTheSortOrAFilterChanged)
{
    // These checks call Rebuild without a commit: what counts as changed is settled when a rebuild
    // ends, not when its rows are shown.
    EXPECT_TRUE(m_Rows.Rebuild());
    EXPECT_FALSE(m_Rows.Rebuild()) << "nothing changed";

    PutQuote(*m_Table, "TLKM", 3960, -5, 900, 31); // an in-place update raises the version
    EXPECT_TRUE(m_Rows.Rebuild());
    EXPECT_FALSE(m_Rows.Rebuild());

    m_Rows.SetSortColumn(1, true);
    EXPECT_TRUE(m_Rows.Rebuild());
    m_Rows.SetSortColumn(1, false);
    EXPECT_TRUE(m_Rows.Rebuild()) << "the direction is part of the sort";
    EXPECT_FALSE(m_Rows.Rebuild());

    // Neither the table, the sort nor a filter has changed here, so only Invalidate can be the
    // reason for the next rebuild.
    m_Rows.Invalidate();
    EXPECT_TRUE(m_Rows.Rebuild());
}

TEST_F(GridRowViewTest, DescendingReadsTheListBackwardsSoEqualKeysReverse)
{
    // The new row is appended as data row 3. Equal keys keep table order in the ascending list, so
    // TLKM stands before BMRI there, and reading the list backwards puts BMRI first. A descending
    // sort that kept ties in table order would fail below.
    PutQuote(*m_Table, "BMRI", 5125, 0, 0, 30); // the same frequency as TLKM, later row
    m_Rows.SetSortColumn(2, true);
    ASSERT_TRUE(Refresh(m_Rows));
    EXPECT_EQ(ColumnTexts(m_Rows, 0), (std::vector<std::string>{"BBCA", "ASII", "TLKM", "BMRI"}));

    // Switching the direction shows the reverse at once, before any rebuild.
    m_Rows.SetSortColumn(2, false);
    EXPECT_EQ(ColumnTexts(m_Rows, 0), (std::vector<std::string>{"BMRI", "TLKM", "ASII", "BBCA"}));
    // The rebuild builds the same ascending list again.
    ASSERT_TRUE(Refresh(m_Rows));
    EXPECT_EQ(ColumnTexts(m_Rows, 0), (std::vector<std::string>{"BMRI", "TLKM", "ASII", "BBCA"}));
}

TEST(GridRowView, WithoutASortColumnOrdersByDataColumnZeroLeavingEmptyOut)
{
    // Column 0 is a plain text column here, the key is column 1.
    auto table = std::make_shared<DataTable>();
    // The key is put on column 1 so that the two possible fallbacks differ: ordering by the key
    // would give rows 0, 1, 2. Data column 0 isn't shown by the view at all, so the fallback
    // doesn't depend on a view column.
    table->AddColumn(ColumnType::Text, "NAME", "", false, 0);
    table->AddColumn(ColumnType::Int, "ID", "", false, 0);
    table->SetKeyColumn(1);
    const char* names[] = {"Mandiri", "", "Astra"};
    for (int i = 0; i < 3; ++i)
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetString(0, names[i]);
        row->SetInt(1, i + 1);
        table->CommitRow();
    }
    GridRowView rows;
    rows.AddColumn(ShowColumn(1));
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    ASSERT_EQ(rows.GetSortColumn(), -1);
    ASSERT_TRUE(Refresh(rows));
    // Row 1 has an empty name and is left out; "Astra" in row 2 comes before "Mandiri" in row 0.
    EXPECT_EQ(ShownDataRows(rows), (std::vector<int>{2, 0}));
}

TEST_F(GridRowViewTest, RowNumberColumnNumbersShownRowsAndCannotSort)
{
    // A data column of -1 makes this the row-number column. It takes the next free view position,
    // 3, which AddColumn returns.
    const int number = m_Rows.AddColumn(ShowColumn(-1, "No"));
    m_Rows.SetSortColumn(1, false);
    ASSERT_TRUE(Refresh(m_Rows));
    // The numbers count positions on screen, so they run from 1 downwards even though the sort is
    // descending.
    EXPECT_EQ(ColumnTexts(m_Rows, number), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(m_Rows.GetCellText(3, number), "") << "below the shown rows";

    // The sort has changed, which would normally bring a rebuild, but this column has no data to
    // order by, so the request is turned down.
    m_Rows.SetSortColumn(number, true);
    EXPECT_FALSE(m_Rows.Rebuild());
}

// A compare reads a row's cells through the row found once: the same
// sources as cell by cell, with the row-number column decided by the column
// alone; nothing outside the rows, and nothing in a transposed view.
TEST_F(GridRowViewTest, CellSourcesReadThroughTheRowAreThoseReadCellByCell)
{
    const int number = m_Rows.AddColumn(ShowColumn(-1, "No"));
    // Gives one cell a source that differs from its neighbours, so the comparison of both ways of
    // reading covers the highlight too.
    m_Table->FindRow("TLKM")->SetHighlight(Last);
    m_Rows.SetSortColumn(1, false);
    ASSERT_TRUE(Refresh(m_Rows));
    // A SourceRow holds a pointer to the table's own row, so the lock stays on for as long as such
    // rows are in use.
    DataTable::ScopedLock lock(*m_Table);
    for (int r = 0; r < 3; ++r)
    {
        const GridRowView::SourceRow row = m_Rows.GetSourceRow(r);
        EXPECT_EQ(row.dataRow, m_Rows.ViewRowToDataRow(r));
        EXPECT_EQ(row.row, m_Table->GetRow(row.dataRow));
        // The row-number column was added last, so going up to and including it covers all columns
        // of the view.
        for (int c = 0; c <= number; ++c)
        {
            GridCellSource byRow;
            GridCellSource byCell;
            ASSERT_TRUE(m_Rows.GetCellSource(row, c, byRow));
            ASSERT_TRUE(m_Rows.GetCellSource(r, c, byCell));
            EXPECT_EQ(byRow, byCell) << r << "," << c;
            EXPECT_TRUE(m_Rows.IsCellSource(row, c, byRow)) << r << "," << c;
        }
    }
    // A source differing in any one part is not the cell's.
    {
        const GridRowView::SourceRow row = m_Rows.GetSourceRow(2);
        GridCellSource read;
        ASSERT_TRUE(m_Rows.GetCellSource(row, 1, read));
        // Each entry changes just one part of a source that matched. The second keeps the number
        // and changes only its type from float to double, so a compare by numeric value alone
        // would wrongly accept it.
        const std::vector<std::function<void(GridCellSource&)>> changes{
            [](GridCellSource& s) { s.value = CellValue(s.value.ToFloat() + 1.0f); },
            [](GridCellSource& s) { s.value = CellValue(static_cast<double>(s.value.ToFloat())); },
            [](GridCellSource& s) { ++s.dataRow; },
            [](GridCellSource& s) { s.textColour = 0x123456; },
            [](GridCellSource& s) { s.backColour = 0x123456; },
            [](GridCellSource& s) { s.highlighted = !s.highlighted; },
            [](GridCellSource& s) { s.strikethrough = !s.strikethrough; },
        };
        for (std::size_t i = 0; i < changes.size(); ++i)
        {
            GridCellSource changed = read;
            changes[i](changed);
            EXPECT_FALSE(m_Rows.IsCellSource(row, 1, changed)) << "change " << i;
        }
        EXPECT_FALSE(m_Rows.IsCellSource(m_Rows.GetSourceRow(3), 1, read)) << "no row";
    }
    GridCellSource last;
    ASSERT_TRUE(m_Rows.GetCellSource(m_Rows.GetSourceRow(2), 1, last));
    EXPECT_TRUE(last.highlighted) << "TLKM, last by last price descending";
    GridCellSource none;
    // The row-number column does give a source, with type -1 because no data cell stands behind
    // it. That differs from a row outside the view, where the call itself returns false.
    ASSERT_TRUE(m_Rows.GetCellSource(m_Rows.GetSourceRow(0), number, none));
    EXPECT_EQ(none.type, -1);
    EXPECT_EQ(m_Rows.GetSourceRow(3).dataRow, -1);
    EXPECT_FALSE(m_Rows.GetCellSource(m_Rows.GetSourceRow(3), 0, none));

    // In a transposed view a screen row runs across many data rows, so there's no single row to
    // find once. Row 0 was valid just before and now gives -1.
    m_Rows.SetTransposed(true);
    EXPECT_EQ(m_Rows.GetSourceRow(0).dataRow, -1);
    EXPECT_FALSE(m_Rows.GetCellSource(m_Rows.GetSourceRow(0), 0, none));
}

TEST_F(GridRowViewTest, SortColumnBeyondTheTableIsRefused)
{
    // The view keeps its three columns when the table is exchanged, so view columns 1 and 2 now
    // point past the only data column. Both the sort and the type query have to notice this.
    auto narrow = std::make_shared<DataTable>();
    narrow->AddColumn(ColumnType::Text, "CODE", "", false, 0);
    narrow->SetKeyColumn(0);
    m_Rows.SetDataTable(narrow);
    m_Rows.SetSortColumn(2, true); // data column 4 of a one-column table
    EXPECT_FALSE(m_Rows.Rebuild());
    EXPECT_EQ(m_Rows.GetColumnType(2), -1);
}

// --- Cancelling and binding --------------------------------------------------

namespace
{
// Pulls the pause switch while an armed rebuild is on its second row, as a
// panel would while the worker runs.
class PauseOnSecondRow : public CustomGridFilter
{
public:
    // Keeps a reference to the flag, so the flag must live longer than the filter.
    explicit PauseOnSecondRow(std::atomic<bool>& cancel) : m_Cancel(cancel) {}
    bool Match(const GridRowView&, int dataRow, int) override
    {
        // Acting on row 1 means that row 0 has already been handled, so the rebuild is stopped
        // with part of its work done. Disarming at once lets the later rebuild run through, and
        // returning true leaves the flag as the only reason for the stop.
        if (m_Armed && dataRow == 1)
        {
            m_Cancel = true;
            m_Armed = false;
        }
        return true;
    }
    // Off at first, so that an undisturbed rebuild can come before the cancelled one.
    bool m_Armed = false;

private:
    std::atomic<bool>& m_Cancel;
};
} // namespace

TEST_F(GridRowViewTest, CancelledRebuildRecordsNothingSoTheNextOneRuns)
{
    std::atomic<bool> cancel{false};
    PauseOnSecondRow pauser(cancel);
    GridColumn filtered = ShowColumn(Code);
    filtered.filter = &pauser;
    m_Rows.AddColumn(filtered);
    m_Rows.SetCancelFlag(&cancel);
    // Brings the view up to date first. The quote added next is then the only reason to rebuild,
    // and the filter is armed after it, so the false below comes from the cancel and not from a
    // lack of work.
    ASSERT_TRUE(Refresh(m_Rows));

    PutQuote(*m_Table, "BMRI", 5125, 0, 0, 30);
    pauser.m_Armed = true;
    EXPECT_FALSE(m_Rows.Rebuild()) << "cancelled in the middle";

    // Resumed: the table has not changed since, yet the rebuild runs because
    // the cancelled one recorded no version.
    cancel = false;
    ASSERT_TRUE(Refresh(m_Rows));
    EXPECT_EQ(ColumnTexts(m_Rows, 0), (std::vector<std::string>{"ASII", "BBCA", "BMRI", "TLKM"}));
    // The flag is a local and is gone before the fixture's view is, so the view must stop pointing
    // to it here.
    m_Rows.SetCancelFlag(nullptr);
}

TEST_F(GridRowViewTest, DetachedViewDoesNotRebuild)
{
    // A rebuild is due, as the table has been bound and not yet read. Being detached only puts it
    // off: attaching again is enough to make it run, without an Invalidate.
    m_Rows.SetViewAttached(false);
    EXPECT_FALSE(m_Rows.Rebuild());
    m_Rows.SetViewAttached(true);
    EXPECT_TRUE(m_Rows.Rebuild());
}

TEST(GridRowView, BoundTopicStaysAliveUntilTheViewLetsGo)
{
    TopicTablePtr topic = MakeQuoteTopic("BBCA");
    PutQuote(topic->Table, "BBCA", 9875);
    // A weak pointer watches the topic without keeping it alive, so it shows exactly when the last
    // owner lets go.
    const std::weak_ptr<TopicTable> watch = topic;

    GridRowView rows;
    rows.AddColumn(ShowColumn(Code));
    rows.SetViewAttached(true);
    rows.SetDataTable(topic);
    topic.reset(); // the last subscriber leaves
    ASSERT_FALSE(watch.expired());
    ASSERT_TRUE(Refresh(rows));
    EXPECT_EQ(rows.GetCellText(0, 0), "BBCA");

    // Binding an empty pointer releases the former table. The view was the only owner left, so the
    // topic is destroyed within this call.
    rows.SetDataTable(std::shared_ptr<DataTable>());
    EXPECT_TRUE(watch.expired());
}

TEST(GridRowView, EngineOwnedTableIsShownWithoutBeingOwned)
{
    // Declared before the view, so it is destroyed after it. The view gets this table by reference
    // and doesn't keep it alive, so the caller has to keep this order.
    DataTable accounts; // as the engine holds it: a member, not a shared pointer
    DeclareQuoteColumns(accounts);
    PutQuote(accounts, "ACC1", 1);
    GridRowView rows;
    rows.AddColumn(ShowColumn(Code));
    rows.SetViewAttached(true);
    rows.SetDataTable(accounts);
    ASSERT_EQ(rows.GetDataTable(), &accounts);
    ASSERT_TRUE(Refresh(rows));
    EXPECT_EQ(rows.GetCellText(0, 0), "ACC1");
}

TEST_F(GridRowViewTest, RebindingNeverCommitsRowsOfTheFormerTable)
{
    ASSERT_TRUE(m_Rows.Rebuild()); // built, its commit still on the way
    auto other = MakeQuoteTable();
    PutQuote(*other, "UNVR", 2500);
    m_Rows.SetDataTable(other);
    // The pending result lists rows 0 to 2 of the old table, while the new one has only row 0.
    // Showing it would point past the end, so rebinding throws the pending result away and this
    // commit changes nothing.
    m_Rows.CommitRows(); // the late commit of the former table's rows
    EXPECT_TRUE(m_Rows.GetShownRows().empty());

    ASSERT_TRUE(Refresh(m_Rows));
    EXPECT_EQ(ColumnTexts(m_Rows, 0), (std::vector<std::string>{"UNVR"}));
}

TEST_F(GridRowViewTest, ATableClearedAndRefilledToItsFormerVersionShowsItsNewRows)
{
    ASSERT_TRUE(Refresh(m_Rows));
    const int version = m_Table->GetVersion();
    // A reconnect: the session's rows go and as many commits bring the next session's.
    m_Table->Clear();
    PutQuote(*m_Table, "UNVR", 2500);
    PutQuote(*m_Table, "INCO", 4100);
    PutQuote(*m_Table, "ACES", 800);
    // Makes sure the trap is really set: clearing the table and adding three rows leads back to
    // the same version number. A view that compared this number alone would find nothing new and
    // go on showing the old session's rows.
    ASSERT_EQ(m_Table->GetVersion(), version);
    ASSERT_TRUE(Refresh(m_Rows));
    EXPECT_EQ(ColumnTexts(m_Rows, 0), (std::vector<std::string>{"ACES", "INCO", "UNVR"}));
}

TEST(GridRowView, InvalidateRebuildsEvenAtTableVersionZero)
{
    auto table = MakeQuoteTable();
    GridRowView rows;
    rows.AddColumn(ShowColumn(Code));
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    // Zero is a real version of an empty table, so it can't also mean that nothing was built yet.
    // The first rebuild and the one after Invalidate both have to run although the version stays
    // at 0.
    ASSERT_EQ(table->GetVersion(), 0);
    EXPECT_TRUE(rows.Rebuild()) << "the first rebuild of a bound table always runs";
    EXPECT_FALSE(rows.Rebuild());
    rows.Invalidate();
    EXPECT_TRUE(rows.Rebuild());
}

// --- Filters -----------------------------------------------------------------

namespace
{
// Runs the same checks for both text filters, so the two have to agree on case, partial matches
// and the empty text.
template <typename Filter>
class TextFilterTest : public ::testing::Test
{
};
using TextFilters = ::testing::Types<StockFilter, StockOwnerFilter>;
TYPED_TEST_SUITE(TextFilterTest, TextFilters);

// One row per code, in the order given, all at the same price. Codes that differ only in case are
// separate keys, so "BCA" and "Bca" make two rows.
std::shared_ptr<DataTable> CodesTable(std::initializer_list<const char*> codes)
{
    auto table = MakeQuoteTable();
    for (const char* code : codes)
        PutQuote(*table, code, 100);
    return table;
}
} // namespace

TYPED_TEST(TextFilterTest, KeepsRowsContainingTheTextInAnyCase)
{
    // Declared before the view because the column stores only a pointer to it; locals are
    // destroyed in reverse order.
    TypeParam filter;
    filter.SetFilterValue("");
    GridRowView rows;
    GridColumn code = ShowColumn(Code);
    code.filter = &filter;
    rows.AddColumn(code);
    rows.SetDataTable(CodesTable({"BCA", "Bca", "xbcay", "BC"}));
    rows.SetViewAttached(true);

    ASSERT_TRUE(Refresh(rows));
    EXPECT_EQ(rows.GetShownRows().size(), 4u) << "an empty text keeps every row";

    filter.SetFilterValue("bca");
    ASSERT_TRUE(Refresh(rows)) << "a new filter value rebuilds an unchanged table";
    EXPECT_EQ(ColumnTexts(rows, 0), (std::vector<std::string>{"BCA", "Bca", "xbcay"}));
    EXPECT_FALSE(rows.Rebuild()) << "the value is applied";

    filter.SetFilterValue("XBCAY");
    ASSERT_TRUE(Refresh(rows));
    EXPECT_EQ(ColumnTexts(rows, 0), (std::vector<std::string>{"xbcay"})) << "a whole cell, in the other case";
}

TEST(GridRowView, FilterReadsTheCellOfItsOwnColumn)
{
    StockFilter filter;
    // The prices 9875 and 3950 contain a 9 and 5125 doesn't, while no code has one. If the filter
    // were given the text of the code column, no row would be left.
    filter.SetFilterValue("9");
    GridRowView rows;
    rows.AddColumn(ShowColumn(Code));
    GridColumn last = ShowColumn(Last);
    last.filter = &filter;
    rows.AddColumn(last);
    auto table = CodesTable({});
    PutQuote(*table, "AAAA", 9875);
    PutQuote(*table, "BBBB", 3950);
    PutQuote(*table, "CCCC", 5125);
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    ASSERT_TRUE(Refresh(rows));
    EXPECT_EQ(ColumnTexts(rows, 0), (std::vector<std::string>{"AAAA", "BBBB"}));
}

namespace
{
// A filter whose value the user changes while a rebuild is running.
class TypedDuringRebuild : public StockFilter
{
public:
    bool MatchText(std::string_view text) override
    {
        // The new value is set before the base class judges the current row, the earliest moment
        // at which it could leak into the running rebuild. It happens once, so the following
        // rebuild isn't disturbed.
        if (m_Typing)
        {
            SetFilterValue("TL");
            m_Typing = false;
        }
        return StockFilter::MatchText(text);
    }
    bool m_Typing = false;
};
} // namespace

TEST_F(GridRowViewTest, ValueSetDuringARebuildIsTakenUpByTheNextOne)
{
    TypedDuringRebuild filter;
    filter.SetFilterValue("BB");
    GridColumn code = ShowColumn(Code);
    code.filter = &filter;
    m_Rows.AddColumn(code);

    // With the new value used halfway, rows tested after the change would be matched against "TL"
    // and TLKM could be shown. The rebuild keeps "BB" for all its rows, and the filter still
    // counts as changed afterwards.
    filter.m_Typing = true;
    ASSERT_TRUE(Refresh(m_Rows));
    EXPECT_EQ(ColumnTexts(m_Rows, 0), (std::vector<std::string>{"BBCA"})) << "one rebuild, one value";
    ASSERT_TRUE(Refresh(m_Rows)) << "the newer value is not yet applied";
    EXPECT_EQ(ColumnTexts(m_Rows, 0), (std::vector<std::string>{"TLKM"}));
    EXPECT_FALSE(m_Rows.Rebuild());
}

// --- Summaries ---------------------------------------------------------------

namespace
{
// Writes ten times the number of rows chosen.
class TenPerRow : public CustomGridSummary
{
public:
    void Compute(GridRowView& rows, int column) override
    {
        // Counts the rows of the pending result, as the shown rows may still be those of an
        // earlier commit. Three rows give 30.
        rows.SetSummaryValue(column, 10.0 * static_cast<double>(rows.GetStagingRows().size()));
    }
};

class GridRowViewSummaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Table = MakeQuoteTable();
        // After the code come last price, change, volume and frequency. The figures expected below
        // follow from these rows: frequencies 1 + 2 + 6 = 9 with an average of 3, volumes 150 +
        // 250 + 0 = 400, and -4 as the lowest change.
        PutQuote(*m_Table, "X1", 100, 1, 150, 1);
        PutQuote(*m_Table, "X2", 200, 2, 250, 2);
        PutQuote(*m_Table, "X3", 300, -4, 0, 6);
        m_Filter.SetFilterValue("");
        GridColumn code = ShowColumn(Code);
        code.filter = &m_Filter;
        code.summaryType = SummaryType::Sum; // text: never summed
        m_Rows.AddColumn(code);
        m_Rows.SetDataTable(m_Table);
        m_Rows.SetViewAttached(true);
    }

    // Adds a column with a summary and returns its view position. The custom summary is passed
    // along whatever the type, so that a test can check it is dropped where the type isn't Custom.
    int AddSummary(int dataColumn, int summaryType, bool visible = true)
    {
        GridColumn column = ShowColumn(dataColumn);
        column.summaryType = summaryType;
        column.visible = visible;
        column.customSummary = &m_Custom;
        return m_Rows.AddColumn(column);
    }

    std::shared_ptr<DataTable> m_Table;
    GridRowView m_Rows;
    StockFilter m_Filter;
    TenPerRow m_Custom;
};
} // namespace

TEST_F(GridRowViewSummaryTest, EachTypeStoresItsValue)
{
    // The compact, hundreds and millions sums all store the plain 400; their scale doesn't enter
    // the stored value.
    const struct
    {
        int dataColumn;
        int type;
        double expected;
    } cases[] = {
        {Freq, SummaryType::Sum, 9},
        {Freq, SummaryType::Minimum, 1},
        {Freq, SummaryType::Maximum, 6},
        {Freq, SummaryType::Count, 3},
        {Freq, SummaryType::Average, 3},
        {Volume, SummaryType::CompactSum, 400},
        {Volume, SummaryType::SumInHundreds, 400},
        {Volume, SummaryType::SumInMillions, 400},
        {Change, SummaryType::Minimum, -4},
        {Last, SummaryType::Maximum, 300},
        {Freq, SummaryType::Custom, 30},
        {Freq, 42, 0},                 // an unknown type stores nothing
        {Halted, SummaryType::Sum, 2}, // a ticked check box counts one
    };
    {
        DataTable::ScopedLock lock(*m_Table);
        m_Table->FindRow("X1")->SetBool(Halted, true);
        m_Table->FindRow("X3")->SetBool(Halted, true);
    }
    std::vector<int> columns;
    // Many of these columns show the same data column, so each view column needs a summary value
    // of its own.
    for (const auto& c : cases)
        columns.push_back(AddSummary(c.dataColumn, c.type));

    ASSERT_TRUE(m_Rows.Rebuild());
    EXPECT_EQ(m_Rows.GetSummaryValue(columns[0]), 0.0) << "published only by the commit";
    m_Rows.CommitRows();
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_DOUBLE_EQ(m_Rows.GetSummaryValue(columns[i]), cases[i].expected) << "case " << i;
    EXPECT_EQ(m_Rows.GetSummaryValue(0), 0.0) << "a text column has no summary";
}

TEST_F(GridRowViewSummaryTest, HiddenColumnsAndEmptyViewsSummariseToZero)
{
    const int hidden = AddSummary(Freq, SummaryType::Sum, false);
    const int average = AddSummary(Freq, SummaryType::Average);
    const int minimum = AddSummary(Change, SummaryType::Minimum);
    ASSERT_TRUE(Refresh(m_Rows));
    EXPECT_EQ(m_Rows.GetSummaryValue(hidden), 0.0);
    EXPECT_DOUBLE_EQ(m_Rows.GetSummaryValue(average), 3.0);

    // No code contains this text, so no row is left. An average would then divide by zero and a
    // minimum would have nothing to start from; both have to come out as 0, not as NaN or the
    // value of the former rows.
    m_Filter.SetFilterValue("nothing");
    ASSERT_TRUE(Refresh(m_Rows));
    ASSERT_TRUE(m_Rows.GetShownRows().empty());
    EXPECT_EQ(m_Rows.GetSummaryValue(average), 0.0);
    EXPECT_EQ(m_Rows.GetSummaryValue(minimum), 0.0);
}

TEST_F(GridRowViewSummaryTest, CustomSummaryIsKeptOnlyForTheCustomType)
{
    const int plain = AddSummary(Freq, SummaryType::Sum);
    const int custom = AddSummary(Freq, SummaryType::Custom);
    EXPECT_EQ(m_Rows.GetColumn(plain)->customSummary, nullptr);
    EXPECT_EQ(m_Rows.GetColumn(custom)->customSummary, &m_Custom);
}

namespace
{
// Lets `write` run on another thread between the rows' collection and the
// summaries, and notes whether it got the table's lock in time.
class WriteBeforeSummaries : public GridRowView
{
public:
    // Set by the test before the refresh, and run again in each rebuild that gets as far as its
    // summaries.
    std::function<void()> write;
    bool writerFinished = false;

protected:
    void ComputeSummaries() override
    {
        // The write needs a thread of its own to show whether the rebuild still holds the lock.
        // The time limit turns a lock that is still held into a false result. The base class sums
        // only afterwards, so a summary read afresh from the table would pick up the new volume.
        std::future<void> writer = std::async(std::launch::async, write);
        writerFinished = writer.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        GridRowView::ComputeSummaries();
    }
};
} // namespace

TEST(GridRowView, WritersWaitOnlyForTheCollectionAndSummariesAreThoseOfTheRowsCollected)
{
    auto table = MakeThreeQuotes(); // volumes 1500, 800 and 0
    WriteBeforeSummaries rows;
    rows.AddColumn(ShowColumn(Code));
    GridColumn volume = ShowColumn(Volume);
    volume.summaryType = SummaryType::Sum;
    const int summed = rows.AddColumn(volume);
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    // TLKM's volume goes from 800 to 100000. The first sum stays 1500 + 800 + 0 = 2300, taken from
    // the cells read along with the rows; the second is 1500 + 100000 + 0 = 101500. The version is
    // raised with the write so that the next rebuild knows there is something to read.
    rows.write = [&table]
    {
        DataTable::ScopedLock lock(*table);
        table->FindRow("TLKM")->SetDouble(Volume, 100000);
        table->IncrementVersion();
    };

    ASSERT_TRUE(Refresh(rows));
    EXPECT_TRUE(rows.writerFinished) << "the table stayed locked after the rows were collected";
    EXPECT_DOUBLE_EQ(rows.GetSummaryValue(summed), 2300) << "the cells read with the rows, not the newer one";
    ASSERT_TRUE(Refresh(rows)) << "a write after the collection is seen by the next rebuild";
    EXPECT_DOUBLE_EQ(rows.GetSummaryValue(summed), 101500);
}

namespace
{
// Clears the table and fills it anew as the rebuild tests the last row of
// its first part of rows (rejecting that row, so nothing reads it after).
class ClearsBetweenParts : public CustomGridFilter
{
public:
    bool Match(const GridRowView& rows, int dataRow, int /*viewColumn*/) override
    {
        // Row 127 is the last of the first 128. The refill has 200 rows and so reaches row 127
        // too; without the switch being turned off first, the restarted rebuild would clear the
        // table again each time it got there.
        if (!m_Refill || dataRow != 127)
            return true;
        m_Refill = false;
        DataTable& table = *rows.GetDataTable();
        table.Clear();
        for (int i = 0; i < 200; ++i)
            PutQuote(table, std::string("B").append(std::to_string(1000 + i)), static_cast<float>(i + 1), 0,
                     2.0);
        return false;
    }
    bool m_Refill = true;
};

/// 300 "A" quotes of volume 1.
std::shared_ptr<DataTable> FirstFill()
{
    // 300 rows are read in parts of 128, 128 and 44, so there is still work left when the table is
    // cleared after the first part. Numbering from 1000 keeps the codes equally long.
    auto table = MakeQuoteTable();
    for (int i = 0; i < 300; ++i)
        PutQuote(*table, std::string("A").append(std::to_string(1000 + i)), static_cast<float>(i + 1), 0,
                 1.0);
    return table;
}

/// A board over `table` whose code column carries `filter`, which replaces
/// the first fill with 200 "B" quotes of volume 2 during the rebuild: the
/// board shows the new fill only, each row once, sorted and summed.
void ExpectOnlyTheNewFill(const std::shared_ptr<DataTable>& table, CustomGridFilter& filter)
{
    // The new prices run from 1 to 200, so descending order starts with B1199 and ends with B1000.
    // The sum tells the fills apart: 200 rows of volume 2 make 400, while a single old row of
    // volume 1 left among them, or a row counted twice, would change it or the row count.
    GridRowView rows;
    GridColumn code = ShowColumn(Code);
    code.filter = &filter;
    rows.AddColumn(code);
    rows.AddColumn(ShowColumn(Last));
    GridColumn volume = ShowColumn(Volume);
    volume.summaryType = SummaryType::Sum;
    const int summed = rows.AddColumn(volume);
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    rows.SetSortColumn(1, false);

    // An ASSERT macro leaves only the function it stands in, and needs that function to return
    // void.
    ASSERT_TRUE(Refresh(rows));
    const std::vector<std::string> codes = ColumnTexts(rows, 0);
    ASSERT_EQ(codes.size(), 200u) << "the rows of the new fill, each once";
    EXPECT_EQ(codes.front(), "B1199") << "sorted by the last price, descending";
    EXPECT_EQ(codes.back(), "B1000");
    EXPECT_DOUBLE_EQ(rows.GetSummaryValue(summed), 400.0) << "summed over the new rows only";
}
} // namespace

TEST(GridRowView, RowsReadInPartsComeFromOneLayoutEvenWhenTheTableIsClearedBetweenParts)
{
    // The filter judges by row number instead of text, so it is asked as the rows are being read,
    // and the change falls between two parts.
    ClearsBetweenParts filter;
    ExpectOnlyTheNewFill(FirstFill(), filter);
}

namespace
{
// Clears the table and fills it anew the first time it is asked for a
// verdict: text filters are asked between the hold that copies a part's
// texts and the one that reads the rows that pass.
class ClearsBeforeTheRowsAreRead : public StockFilter
{
public:
    // Takes the table itself, since MatchText is given only a text and has no view to get the
    // table from.
    explicit ClearsBeforeTheRowsAreRead(DataTable& table) : m_Table(table) {}
    bool MatchText(std::string_view text) override
    {
        // Switched off before the refill, because the rebuild starts over and asks this filter
        // again for the new rows.
        if (m_Refill)
        {
            m_Refill = false;
            m_Table.Clear();
            for (int i = 0; i < 200; ++i)
                PutQuote(m_Table, std::string("B").append(std::to_string(1000 + i)),
                         static_cast<float>(i + 1), 0, 2.0);
        }
        return StockFilter::MatchText(text);
    }

private:
    DataTable& m_Table;
    bool m_Refill = true;
};
} // namespace

TEST(GridRowView, RowsFilteredByTheirTextComeFromOneLayoutEvenWhenTheTableIsClearedBeforeTheyAreRead)
{
    const std::shared_ptr<DataTable> table = FirstFill();
    ClearsBeforeTheRowsAreRead filter(*table);
    // The number in each code starts at 1000 or above and below 2000, so codes of both fills
    // contain a "1". The filter lets them all pass, and any missing row must come from the refill
    // and not from the text.
    filter.SetFilterValue("1");
    ExpectOnlyTheNewFill(table, filter);
}

// --- Cells -------------------------------------------------------------------

namespace
{
// Every type once, and a column added after the rows exist, which no row holds.
class GridRowViewCellTest : public ::testing::Test
{
protected:
    // The first row leaves the frequency unset; the second sets only its code and a NaN volume.
    // The unset cells are there to test how missing values are shown.
    void SetUp() override
    {
        m_Table = MakeQuoteTable();
        {
            DataTable::ScopedLock lock(*m_Table);
            DataRow* row = m_Table->BeginRow();
            row->SetString(Code, "BBCA");
            row->SetFloat(Last, 9875.5f);
            row->SetDouble(Volume, 1234567.891);
            row->SetDateTime(Time, wxDateTime(5, wxDateTime::Mar, 2024, 9, 30, 15));
            row->SetBool(Halted, true);
            m_Table->CommitRow();
            row = m_Table->BeginRow();
            row->SetString(Code, "TLKM");
            row->SetDouble(Volume, std::numeric_limits<double>::quiet_NaN());
            m_Table->CommitRow();
        }
        // These become data columns 7, 8 and 9, the numbers used in the tests. The rows were
        // committed before, so they hold no cells for them.
        m_Table->AddColumn(ColumnType::Int, "LATE", "", false, 0);
        m_Table->AddColumn(ColumnType::Bool, "LATEFLAG", "", false, 0);
        m_Table->AddColumn(ColumnType::Char, "BOARD", "", false, 0);
        // Fixes the decimal point and leaves out digit grouping, so the expected texts don't
        // depend on the machine's settings.
        m_Rows.SetNumberLocale(std::locale::classic());
        m_Rows.AddColumn(ShowColumn(Code));
        m_Rows.SetDataTable(m_Table);
        m_Rows.SetViewAttached(true);
    }

    /// The text of the first row (BBCA) or the second (TLKM) in a new column.
    std::string Text(int row, GridColumn column)
    {
        // A column added after the rows were built can be read at once, so only the first call has
        // to refresh. Each call adds one more column to the view.
        const int c = m_Rows.AddColumn(column);
        if (m_Rows.GetShownRows().empty())
            Refresh(m_Rows);
        return m_Rows.GetCellText(row, c);
    }

    static GridColumn WithZero(GridColumn column)
    {
        column.showZero = true;
        return column;
    }

    std::shared_ptr<DataTable> m_Table;
    GridRowView m_Rows;
};
} // namespace

TEST_F(GridRowViewCellTest, TextFollowsTheDataColumnsType)
{
    EXPECT_EQ(Text(0, ShowColumn(Code)), "BBCA");
    EXPECT_EQ(Text(0, ShowColumn(Last, "", 1)), "9875.5");
    EXPECT_EQ(Text(0, ShowColumn(Volume, "", 2)), "1234567.89");
    EXPECT_EQ(Text(1, ShowColumn(Volume, "", 2)), "nan") << "a NaN is shown, not blanked";
    EXPECT_EQ(Text(0, ShowColumn(Time)), "05 Mar 2024 09:30:15");
    EXPECT_EQ(Text(1, ShowColumn(Time)), "") << "invalid date-time";
    EXPECT_EQ(Text(0, ShowColumn(Halted)), "Yes");
    EXPECT_EQ(Text(1, ShowColumn(Halted)), "No");
    // Zeros are blank unless the column shows them.
    EXPECT_EQ(Text(1, ShowColumn(Freq)), "");
    EXPECT_EQ(Text(1, WithZero(ShowColumn(Freq))), "0");
    EXPECT_EQ(Text(1, ShowColumn(Last, "", 2)), "");
    EXPECT_EQ(Text(1, WithZero(ShowColumn(Last, "", 2))), "0.00");
    // Cells the rows do not hold read as the zero of their type.
    EXPECT_EQ(Text(0, WithZero(ShowColumn(7))), "0");
    EXPECT_EQ(Text(0, ShowColumn(8)), "No");
    EXPECT_EQ(Text(0, ShowColumn(9)), "");
    // Data columns the table does not have, and positions outside the rows.
    EXPECT_EQ(Text(0, ShowColumn(42)), "");
    // The view now has 17 columns, one from the set-up and 16 added by the calls above, and two
    // rows. Row 2 and column 99 are therefore both outside.
    EXPECT_EQ(m_Rows.GetCellText(2, 0), "");
    EXPECT_EQ(m_Rows.GetCellText(0, 99), "");
}

TEST_F(GridRowViewCellTest, DateAndTimeColumnsUseTheirOwnFormats)
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Text, "KEY", "", false, 0);
    table->AddColumn(ColumnType::Date, "DATE", "", false, 0);
    table->AddColumn(ColumnType::Time, "TIME", "", false, 0);
    table->SetKeyColumn(0);
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetString(0, "K");
        // Both columns get the same moment, so the different texts come from the column types
        // alone: one shows just the day, the other just the time.
        row->SetDateTime(1, wxDateTime(17, wxDateTime::Aug, 2024, 23, 59, 58));
        row->SetDateTime(2, wxDateTime(17, wxDateTime::Aug, 2024, 23, 59, 58));
        table->CommitRow();
    }
    GridRowView rows;
    rows.AddColumn(ShowColumn(1));
    rows.AddColumn(ShowColumn(2));
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    ASSERT_TRUE(Refresh(rows));
    EXPECT_EQ(rows.GetCellText(0, 0), "17 Aug 2024");
    EXPECT_EQ(rows.GetCellText(0, 1), "23:59:58");
}

TEST_F(GridRowViewCellTest, StyleAppliesRowColoursHighlightAndStrikeThrough)
{
    GridColumn coloured = ShowColumn(Last);
    coloured.textColour = 0x0000FF;
    coloured.backColour = 0x202020;
    const int last = m_Rows.AddColumn(coloured);
    const int number = m_Rows.AddColumn(ShowColumn(-1));
    ASSERT_TRUE(Refresh(m_Rows));

    // Checked before it is used, because cells without a style, such as row numbers, give an empty
    // result.
    auto style = m_Rows.GetCellStyle(0, last);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->textColour, 0x0000FF);
    EXPECT_EQ(style->backColour, 0x202020);
    EXPECT_FALSE(style->strikethrough);

    {
        DataTable::ScopedLock lock(*m_Table);
        DataRow* row = m_Table->FindRow("BBCA");
        row->SetHighlight(Last); // changed just now, no colours of its own
        row->SetStrikethrough(Last, true);
        row = m_Table->FindRow("TLKM");
        row->SetTextColour(Last, 0x00FF00);
    }
    // No refresh is needed: the style is taken from the row as it is now. BBCA's cell has no
    // colours of its own, so the highlight swaps the column's pair. TLKM's cell sets only a text
    // colour and takes the background from the column.
    style = m_Rows.GetCellStyle(0, last);
    EXPECT_EQ(style->textColour, 0x202020) << "highlight swaps the column's colours";
    EXPECT_EQ(style->backColour, 0x0000FF);
    EXPECT_TRUE(style->strikethrough);
    style = m_Rows.GetCellStyle(1, last);
    EXPECT_EQ(style->textColour, 0x00FF00);
    EXPECT_EQ(style->backColour, 0x202020);

    EXPECT_FALSE(m_Rows.GetCellStyle(0, number)) << "the row-number column has no style";
    EXPECT_FALSE(m_Rows.GetCellStyle(2, last)) << "below the rows";
}

TEST_F(GridRowViewCellTest, TransposedViewSwapsRowsAndColumns)
{
    const int volume = m_Rows.AddColumn(ShowColumn(Volume, "", 1));
    ASSERT_TRUE(Refresh(m_Rows));
    m_Rows.SetTransposed(true);
    EXPECT_EQ(m_Rows.GetCellText(0, 1), "TLKM");
    // The arguments keep their screen meaning, row first. After the swap the screen row picks the
    // view column and the screen column picks the quote, so this is BBCA's volume, with
    // 1234567.891 rounded to one decimal.
    EXPECT_EQ(m_Rows.GetCellText(volume, 0), "1234567.9");
    // Transposed, the screen columns stand for quotes, which have no width of their own, so the
    // default of 30 is used. The same default answers for a column that doesn't exist.
    EXPECT_EQ(m_Rows.GetColWidth(0), 30);
    m_Rows.SetTransposed(false);
    EXPECT_EQ(m_Rows.GetColWidth(0), 0);
    EXPECT_EQ(m_Rows.GetColWidth(99), 30);
}

TEST_F(GridRowViewCellTest, EditedTextGoesBackIntoTextAndBoolCellsOnly)
{
    const int halted = m_Rows.AddColumn(ShowColumn(Halted));
    const int last = m_Rows.AddColumn(ShowColumn(Last, "", 1));
    ASSERT_TRUE(Refresh(m_Rows));

    // The result tells whether the cell takes an edit, not whether the text was understood. "yes"
    // is accepted and stored as false, which turns BBCA's flag from true to false; the price cell
    // refuses and keeps its value.
    EXPECT_TRUE(m_Rows.SetCellText(1, 0, "TLKM-W"));
    EXPECT_TRUE(m_Rows.SetCellText(0, halted, "yes")); // only "Yes" is true
    EXPECT_TRUE(m_Rows.SetCellText(1, halted, "Yes"));
    EXPECT_FALSE(m_Rows.SetCellText(0, last, "1"));
    EXPECT_FALSE(m_Rows.SetCellText(5, 0, "none"));
    EXPECT_EQ(m_Rows.GetCellText(1, 0), "TLKM-W");
    EXPECT_EQ(m_Rows.GetCellText(0, halted), "No");
    EXPECT_EQ(m_Rows.GetCellText(1, halted), "Yes");
    EXPECT_EQ(m_Rows.GetCellText(0, last), "9875.5");
}

TEST_F(GridRowViewCellTest, TypedReadsGiveZeroForMissingCellsAndLeaveOthersAlone)
{
    const int halted = m_Rows.AddColumn(ShowColumn(Halted));
    const int late = m_Rows.AddColumn(ShowColumn(7));
    const int time = m_Rows.AddColumn(ShowColumn(Time));
    const int absent = m_Rows.AddColumn(ShowColumn(9));
    ASSERT_TRUE(Refresh(m_Rows));

    bool flag = false;
    m_Rows.GetCellValue(0, halted, &flag);
    EXPECT_TRUE(flag);
    // Starts at a value other than zero, so a read that writes 0 can be told from one that writes
    // nothing. The double below starts at 1.0 for the opposite check.
    int number = 7;
    m_Rows.GetCellValue(0, late, &number);
    EXPECT_EQ(number, 0) << "a cell the row lacks reads as 0";
    double value = 1.0;
    m_Rows.GetCellValue(5, halted, &value);
    EXPECT_EQ(value, 1.0) << "no row there: untouched";
    std::string code;
    m_Rows.GetCellValue(1, 0, &code);
    EXPECT_EQ(code, "TLKM");
    wxDateTime when;
    m_Rows.GetCellValue(0, time, &when);
    EXPECT_EQ(when, wxDateTime(5, wxDateTime::Mar, 2024, 9, 30, 15));
    m_Rows.GetCellValue(0, absent, &when);
    EXPECT_EQ(when, wxDateTime(5, wxDateTime::Mar, 2024, 9, 30, 15)) << "a missing date leaves the value";
}

TEST_F(GridRowViewTest, ColumnQueriesGiveDefaultsOutsideTheColumns)
{
    m_Rows.SetColumnDataIndex(1, Volume);
    EXPECT_EQ(m_Rows.GetColumnType(1), ColumnType::Double);
    // Neither call may change anything: the first names a data column the table doesn't have, the
    // second a view column that doesn't exist. View column 1 keeps the volume it was given before.
    m_Rows.SetColumnDataIndex(1, 99);
    m_Rows.SetColumnDataIndex(-1, Code);
    EXPECT_EQ(m_Rows.GetColumn(1)->dataColumn, Volume);
    EXPECT_EQ(m_Rows.GetColumnType(7), -1);
    EXPECT_FALSE(m_Rows.IsColumnVisible(7));
    EXPECT_FALSE(m_Rows.IsColumnSortable(-1));
    EXPECT_EQ(m_Rows.GetPrecision(7), 0);
    // Column 0 exists and is hidden, while column 7 above doesn't exist; both count as not
    // visible.
    m_Rows.SetColumnVisible(0, false);
    EXPECT_FALSE(m_Rows.IsColumnVisible(0));
    EXPECT_EQ(m_Rows.ViewRowToDataRow(-1), -1);
}
