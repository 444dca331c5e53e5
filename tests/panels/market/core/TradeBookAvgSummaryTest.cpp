// The trade book's average price under the Price column: which rows it
// covers, how it rounds, and when it writes nothing.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/TradeBookAvgSummary.h"
#include "tables/DataTable.h"
#include "ui/core/CustomGridFilter.h"
#include "ui/core/GridRowView.h"

namespace trade_book_avg_summary_test
{

// Each test fills a small table with price, volume and frequency rows, puts it behind a
// GridRowView and compares the Price column's summary with an average worked out by hand. Show
// carries the data through: it adds the columns, attaches the table, rebuilds and commits, and
// only then is the summary value read. HidePrice can be hung on the Price column to narrow the
// rows covered. The edge test skips Show and calls Compute on a bare row view.
struct Traded
{
    float price;
    double volume;
    int frequency;
};

// The column order is relied on elsewhere: HidePrice reads the price from column 0, and Show binds
// its two grid columns to 0 and 1. Price is also the key column, so every row in a test has its
// own price.
std::shared_ptr<DataTable> TradeBookTable(const std::vector<Traded>& rows)
{
    auto table = std::make_shared<DataTable>();
    table->AddColumn(ColumnType::Float, "PRICE", "Price", true, 30);
    table->AddColumn(ColumnType::Double, "VOLUME", "Vol", true, 30);
    table->AddColumn(ColumnType::Int, "FREQUENCY", "Freq", true, 30);
    table->SetKeyColumn(0);
    for (const Traded& traded : rows)
    {
        DataTable::ScopedLock lock(*table);
        DataRow* row = table->BeginRow();
        row->SetFloat(0, traded.price);
        row->SetDouble(1, traded.volume);
        row->SetInt(2, traded.frequency);
        table->CommitRow();
    }
    return table;
}

/// Hides the rows whose price is the filter's value.
class HidePrice : public CustomGridFilter
{
public:
    explicit HidePrice(float price) : m_Price(price) {}
    bool IsChanged() override { return !m_Applied; }
    void Apply() override { m_Applied = true; }
    bool Match(const GridRowView& rows, int dataRow, int /*viewColumn*/) override
    {
        float price = 0;
        rows.GetDataTable()->GetRow(dataRow)->GetFloat(0, price);
        // Exact comparison works because both sides are the same whole number held as a float,
        // such as 110.
        return price != m_Price;
    }

private:
    float m_Price;
    bool m_Applied = false;
};

class TradeBookAvgSummaryTest : public ::testing::Test
{
protected:
    /// The Price column with the average, Vol with a sum; bound and rebuilt.
    void Show(const std::shared_ptr<DataTable>& table, CustomGridFilter* filter = nullptr)
    {
        GridColumn price;
        price.label = "Price";
        price.dataColumn = 0;
        price.summaryType = SummaryType::Custom;
        price.customSummary = &m_Average;
        price.filter = filter;
        price.sortable = true;
        m_Rows.AddColumn(price);
        GridColumn volume;
        volume.label = "Vol";
        volume.dataColumn = 1;
        volume.summaryType = SummaryType::Sum;
        m_Rows.AddColumn(volume);
        m_Rows.SetSortColumn(0, false);
        m_Rows.SetDataTable(table);
        m_Rows.SetViewAttached(true);
        ASSERT_TRUE(m_Rows.Rebuild());
        m_Rows.CommitRows();
    }

    // Declared before m_Rows, which keeps a pointer to it, so it is destroyed after the row view.
    TradeBookAvgSummary m_Average;
    GridRowView m_Rows;
};

TEST_F(TradeBookAvgSummaryTest, WeighsEachPriceByItsVolume)
{
    Show(TradeBookTable({{100, 10, 1}, {110, 30, 2}}));
    // (100 * 10 + 110 * 30) / 40 = 4300 / 40 = 107.5. Weighing by frequency would give 320 / 3,
    // about 106.67.
    EXPECT_DOUBLE_EQ(m_Rows.GetSummaryValue(0), 107.5);
}

TEST_F(TradeBookAvgSummaryTest, CoversOnlyTheRowsAFilterLeaves)
{
    HidePrice hide110(110);
    Show(TradeBookTable({{100, 10, 1}, {110, 30, 2}, {120, 10, 1}}), &hide110);
    ASSERT_EQ(m_Rows.GetShownRows().size(), 2U);
    // The rows left give (100 * 10 + 120 * 10) / 20 = 110.
    EXPECT_DOUBLE_EQ(m_Rows.GetSummaryValue(0), 110.0);
}

TEST_F(TradeBookAvgSummaryTest, WritesNothingWithoutVolume)
{
    // The summary keeps its last value (0 before any): no division by zero, no NaN.
    Show(TradeBookTable({{100, 0, 0}, {110, 0, 0}}));
    EXPECT_EQ(m_Rows.GetSummaryValue(0), 0.0);
}

TEST_F(TradeBookAvgSummaryTest, ReadsVolumesInSinglePrecision)
{
    // 16,777,217 lots is not a float: it is read as 16,777,216.
    const double big = 16777217.0;
    Show(TradeBookTable({{100, big, 5}, {200, 1, 1}}));
    const double asFloat = static_cast<float>(big);
    const double expected = (100.0 * asFloat * 100.0 + 200.0 * 100.0) / (asFloat * 100.0 + 100.0);
    EXPECT_DOUBLE_EQ(m_Rows.GetSummaryValue(0), expected);
    // The two results lie only about 3.6e-13 apart, some 25 steps of a double near 100, which is
    // still beyond the four steps EXPECT_DOUBLE_EQ allows.
    EXPECT_NE(m_Rows.GetSummaryValue(0), (100.0 * big + 200.0) / (big + 1.0));
}

TEST(TradeBookAvgSummaryEdges, IgnoresColumnsItDoesNotSummarise)
{
    TradeBookAvgSummary average;
    GridRowView rows;
    average.Compute(rows, 0); // no table
    average.Compute(rows, -1);
    EXPECT_EQ(rows.GetSummaryValue(0), 0.0);
}

} // namespace trade_book_avg_summary_test
