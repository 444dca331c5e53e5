// The financial statement model: the statement layout, reading report and
// comparison replies into the values table, and the display rows with their
// scaling, period texts and derived values.
#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/research/core/FinancialStatementModel.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"

namespace financial_statement_model_test
{
/// The display row of `key`: its description and value texts; empty when the table has no such row.
struct Shown
{
    // Tells a row that is missing from one that is there with empty values; Market Capitalization
    // can be the latter.
    bool present = false;
    std::string label;
    // Holds one text for each value column when the row is present and nothing otherwise, so a
    // test may index it only for a row it expects to exist.
    std::vector<std::string> values;
};

// Copies the texts out while the table is locked, so the result stays usable after the lock is
// gone.
Shown Row(const FinancialStatementModel& model, const std::string& key)
{
    Shown shown;
    DataTable& table = *model.GetDisplayTable();
    DataTable::ScopedLock lock(table);
    const DataRow* row = table.FindRow(key);
    if (row == nullptr)
        return shown;
    shown.present = true;
    row->GetString(StatementColumn::Description, shown.label);
    for (int k = 0; k < model.GetValueColumnCount(); ++k)
    {
        // A fresh text for each column, so a cell that yields nothing cannot repeat the text of
        // the column before.
        std::string text;
        row->GetString(StatementColumn::FirstValue + k, text);
        shown.values.push_back(text);
    }
    return shown;
}

// Gives the keys in display order, for checks on which rows stand next to each other.
std::vector<std::string> DisplayKeys(const FinancialStatementModel& model)
{
    std::vector<std::string> keys;
    DataTable& table = *model.GetDisplayTable();
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        std::string key;
        table.GetRow(i)->GetString(StatementColumn::Item, key);
        keys.push_back(key);
    }
    return keys;
}

/// A period object of `stock` with items given as `"name":value` pairs.
std::string Period(const std::string& period, const std::string& stock,
                   const std::vector<std::pair<std::string, std::string>>& items)
{
    // Period and stock are put in quotes, but each item's value goes in as raw JSON: "0.1234" in a
    // test becomes the number 0.1234, and a text value would have to bring its own quotes.
    std::string json = R"({"period":")" + period + R"(","stockCode":")" + stock + R"(","data":[)";
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (i > 0)
            json += ',';
        json += R"({"name":")" + items[i].first + R"(","value":)" + items[i].second +
                R"(,"details":"from the statements"})";
    }
    return json + "]}";
}

/// A reply array of `elements`. Appended, not added to literals: g++ 12 at
/// -O3 warns falsely on a literal added in front of a temporary.
std::string Reply(const std::vector<std::string>& elements)
{
    std::string json = "[";
    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (i > 0)
            json += ',';
        json += elements[i];
    }
    json += ']';
    return json;
}

// Each test gets a new model. A test that shows several replies calls Clear() in between to start
// again without values.
class ReportModel : public ::testing::Test
{
protected:
    /// Reads `body` for BBCA and builds the table as the report panel does.
    StatementReading Show(const std::string& body)
    {
        // The reply has to be read first, because the number of periods it yields decides which
        // columns the table is built with.
        const StatementReading reading = m_Model.ReadReport(body, "BBCA");
        m_Model.BuildTable("Period", "Period", m_Model.ReportColumns(reading.periods));
        return reading;
    }

    FinancialStatementModel m_Model{StatementValues::Numbers, 60, CommaLocale()};
};

TEST(StatementRowsTest, FiftyNineRowsWithDistinctKeysAndTenBlankSeparators)
{
    const std::vector<FinancialStatementRow> rows = StatementRows("Period", "Period");
    // Stops the test on another size, since rows up to index 58 are read below.
    ASSERT_EQ(rows.size(), 59u);
    std::set<std::string> keys;
    int blanks = 0;
    for (const FinancialStatementRow& row : rows)
    {
        keys.insert(row.key);
        if (row.key.find_first_not_of(' ') == std::string::npos)
        {
            ++blanks;
            // The separators need distinct keys like all other rows, so the first is one space,
            // the second two, and so on up to ten. A new separator in the middle shifts the ones
            // after it.
            EXPECT_EQ(row.key, std::string(static_cast<size_t>(blanks), ' '));
            EXPECT_EQ(row.label, row.key);
            EXPECT_EQ(row.kind, StatementRowKind::Heading);
        }
    }
    EXPECT_EQ(keys.size(), rows.size());
    EXPECT_EQ(blanks, 10);
    EXPECT_EQ(rows[0].kind, StatementRowKind::Item);
    // The two arguments become the key and label of the first row, which is how the report shows
    // periods there and the comparison shows stocks.
    EXPECT_EQ(StatementRows("STOCK", "Stock")[0].label, "Stock");
    EXPECT_EQ(rows[32].label, "Cash Equivalents(Million)");
    // A scale divides the value: 0.01 turns a fraction such as 0.1234 into 12.34, and the 1000000
    // checked below turns a full amount into millions.
    EXPECT_EQ(rows[10].scale, 0.01);
    EXPECT_EQ(rows[58].key, "Net Debt to EBITDA");
    EXPECT_EQ(rows[58].kind, StatementRowKind::Derived);
    EXPECT_EQ(rows[58].decimals, 1);
    EXPECT_EQ(rows[58].scale, 1000000);
}

// The division drops the remainder: month 12 gives 12/4+1 = 4, month 11 gives 2+1 = 3, and month 3
// gives 0+1 = 1. The quarter-end months 3, 6, 9 and 12 thus give 1 to 4.
TEST(PeriodTextTest, QuarterIsMonthOverFourPlusOneAndNothingCopiesTheColumnBefore)
{
    EXPECT_EQ(PeriodText(202312, ""), "4Q 2023");
    EXPECT_EQ(PeriodText(202311, ""), "3Q 2023");
    EXPECT_EQ(PeriodText(202403, ""), "1Q 2024");
    // The fraction is cut off, not rounded, so this is read as 202306.
    EXPECT_EQ(PeriodText(202306.9, ""), "2Q 2023");
    EXPECT_EQ(PeriodText(0, "4Q 2023"), "4Q 2023");
    // A negative period is absent as well and takes the text of the column before, which is empty
    // here.
    EXPECT_EQ(PeriodText(-5, ""), "");
    // No whole number holds these: they are absent, as 0 is.
    EXPECT_EQ(PeriodText(2.02e82, "4Q 2023"), "4Q 2023");
    EXPECT_EQ(PeriodText(std::numeric_limits<double>::infinity(), ""), "");
}

TEST_F(ReportModel, ItemsAreScaledAndAMissingItemHasNoRowWhileItsHeadingStays)
{
    // Each item occurs in just one of the two periods, so each row has one column with a value and
    // one without.
    const StatementReading reading =
        Show(Reply({Period("202312", "BBCA", {{"TOT_AST_GRWT", "0.1234"}, {"OUTS_SHARE", "123456789012"}}),
                    Period("202311", "BBCA", {{"STCK_PRICE", "9125"}})}));
    ASSERT_TRUE(reading.parsed);
    EXPECT_EQ(reading.periods, 2);
    EXPECT_EQ(Row(m_Model, "Period").values[0], "4Q 2023");
    EXPECT_EQ(Row(m_Model, "Period").values[1], "3Q 2023");
    // The third column lies past the two periods read, so it stays empty and does not repeat "3Q
    // 2023".
    EXPECT_EQ(Row(m_Model, "Period").values[2], "");
    EXPECT_EQ(Row(m_Model, "TOT_AST_GRWT").values[0], "12.34");
    // Absent from the second period.
    EXPECT_EQ(Row(m_Model, "TOT_AST_GRWT").values[1], "0.00");
    // 123456789012 divided by a million is 123456.789, which is rounded to 123,457.
    EXPECT_EQ(Row(m_Model, "OUTS_SHARE").values[0], "123,457");
    EXPECT_EQ(Row(m_Model, "STCK_PRICE").values[1], "9,125");
    EXPECT_EQ(Row(m_Model, "STCK_PRICE").label, "Last Price");

    // An item found in no period has no row at all, unlike one that is missing from some periods,
    // which shows zeros there.
    EXPECT_FALSE(Row(m_Model, "TOTAL_ASSETS").present);
    const std::vector<std::string> keys = DisplayKeys(m_Model);
    const auto heading = std::find(keys.begin(), keys.end(), "BALANCE SHEET");
    ASSERT_NE(heading, keys.end());
    // Two spaces are the key of the second blank separator, which stands right above this heading.
    EXPECT_EQ(*(heading - 1), "  ");
    EXPECT_EQ(*(heading + 1), "TOT_AST_GRWT");
    // The derived rows are always there.
    EXPECT_TRUE(Row(m_Model, "Net Debt").present);
}

TEST_F(ReportModel, MillionsAreGroupedByTheLocale)
{
    Show(Period("202312", "BBCA", {{"TOTAL_ASSETS", "1234567890"}}));
    EXPECT_EQ(Row(m_Model, "TOTAL_ASSETS").values[0], "1,235");
}

TEST_F(ReportModel, DerivedValuesFollowTheirItems)
{
    // Net debt is the long-term debt less the other four: 500 - 100 - 50 - 20 - 30 = 300 million.
    const std::vector<std::pair<std::string, std::string>> debts = {{"LT_DEBTS", "500000000"},
                                                                    {"CASH_EQUIVALENTS", "100000000"},
                                                                    {"CASH_F_FA", "50000000"},
                                                                    {"CASH_F_IA", "20000000"},
                                                                    {"CASH_F_OA", "30000000"}};
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> items;
        std::string netDebt;
        std::string toEbitda;
        std::string marketCap; // "-" for a row without values
    };
    // Takes the case's items by value and appends the shared debts to that copy, so the debts
    // themselves stay unchanged for the next case.
    auto with = [&debts](std::vector<std::pair<std::string, std::string>> more)
    {
        more.insert(more.end(), debts.begin(), debts.end());
        return more;
    };
    // First case: 300 / 6 = 50.0, and 2000 * 5000000000 is 10,000,000 million. An EV/EBITDA of 0
    // gives 0.0 instead of a division by zero, while a missing one leaves the net debt undivided.
    // With a price but no shares the market capitalization is 0; without a price its row has no
    // values.
    const std::vector<Case> cases = {
        {"EV/EBITDA 6", with({{"EV/EBITDA", "6.00"}, {"STCK_PRICE", "2000"}, {"OUTS_SHARE", "5000000000"}}),
         "300", "50.0", "10,000,000"},
        {"EV/EBITDA 0", with({{"EV/EBITDA", "0"}, {"STCK_PRICE", "2000"}}), "300", "0.0", "0"},
        {"no EV/EBITDA", with({{"OUTS_SHARE", "5000000000"}}), "300", "300.0", "-"},
        {"nothing", {{"PER", "12.5"}}, "0", "0.0", "-"},
    };
    for (const Case& c : cases)
    {
        // Keeps one case's items from reaching the next, where a leftover price would change the
        // market capitalization.
        m_Model.Clear();
        Show(Period("202312", "BBCA", c.items));
        EXPECT_EQ(Row(m_Model, "Net Debt").values[0], c.netDebt) << c.what;
        EXPECT_EQ(Row(m_Model, "Net Debt to EBITDA").values[0], c.toEbitda) << c.what;
        EXPECT_EQ(Row(m_Model, "Net Debt to EBITDA").label, "Net Debt to EBITDA (Million)");
        const Shown cap = Row(m_Model, "Market Capitalization");
        ASSERT_TRUE(cap.present) << c.what;
        EXPECT_EQ(cap.values[0], c.marketCap == "-" ? "" : c.marketCap) << c.what;
        // Net Debt is kept among the values too, in doubles here.
        EXPECT_EQ(m_Model.ValueOf("Net Debt", 0), c.netDebt == "300" ? 300000000.0 : 0.0) << c.what;
    }
}

TEST_F(ReportModel, AValueOfAnotherTypeCountsAsZeroAndAnEmptyNameIsNotKept)
{
    // Written out by hand because Period() gives every item both a name and a value. ICR comes
    // last to show that reading goes on after the broken items.
    Show(R"([{"period":"202312","stockCode":"BBCA","data":[{"name":"PER","value":"12.5"},)"
         R"({"name":"PBV","value":null},{"name":"ROA"},{"value":3},7,{"name":"ICR","value":4.25}]}])");
    EXPECT_EQ(Row(m_Model, "PER").values[0], "0.00");
    EXPECT_EQ(Row(m_Model, "PBV").values[0], "0.00");
    EXPECT_EQ(Row(m_Model, "ROA").values[0], "0.00");
    EXPECT_EQ(Row(m_Model, "ICR").values[0], "4.25");
    EXPECT_FALSE(m_Model.HasValues(""));
}

TEST_F(ReportModel, PeriodsAreCountedUpToSixtyAndAnObjectIsOne)
{
    std::vector<std::string> eighty;
    // Counts up in quarters, four to a year: k = 0 gives 200003, k = 5 gives 200003 + 100 + 3 =
    // 200106, and k = 79 gives 201912.
    for (int k = 0; k < 80; ++k)
        eighty.push_back(Period(std::to_string(200003 + 100 * (k / 4) + 3 * (k % 4)), "BBCA",
                                {{"PER", std::to_string(k)}}));
    EXPECT_EQ(Show(Reply(eighty)).periods, 60);
    // Each PER equals its element's index, so 59.00 in the last column shows that the first sixty
    // were kept and the rest dropped.
    EXPECT_EQ(Row(m_Model, "PER").values[59], "59.00");

    m_Model.Clear();
    EXPECT_EQ(Show(Period("202312", "BBCA", {{"PER", "8"}})).periods, 1);
    EXPECT_EQ(Row(m_Model, "PER").values[0], "8.00");
    EXPECT_EQ(Row(m_Model, "PER").values[1], "");

    m_Model.Clear();
    // Valid JSON that is neither an array nor an object has no periods, and neither has an object
    // without a "period".
    EXPECT_EQ(Show("42").periods, 0);
    EXPECT_EQ(Show(R"({"stockCode":"BBCA"})").periods, 0);
}

TEST_F(ReportModel, AnElementWithoutAPeriodIsNotCountedAndAnotherStockShowsOnlyThePeriods)
{
    const StatementReading reading =
        Show(Reply({Period("202312", "BBCA", {{"PER", "8"}}), R"({"stockCode":"BBCA"})",
                    Period("0", "BBCA", {{"PER", "9"}}), Period("202306", "TLKM", {{"PER", "10"}})}));
    // The first, third and fourth elements count: a period of "0" is still a period, and so is
    // another stock's. Items stay at their element's index, so the gap at index 1 does not move
    // them up.
    EXPECT_EQ(reading.periods, 3);
    // Only the first three columns are shown: the element without a period
    // left column 1 without values, and a period of 0 or none copies the
    // text of the column before. TLKM's period in column 3 is not shown.
    EXPECT_EQ(Row(m_Model, "Period").values[0], "4Q 2023");
    EXPECT_EQ(Row(m_Model, "Period").values[1], "4Q 2023");
    EXPECT_EQ(Row(m_Model, "Period").values[2], "4Q 2023");
    EXPECT_EQ(Row(m_Model, "Period").values[3], "");
    EXPECT_EQ(Row(m_Model, "PER").values[1], "0.00");
    EXPECT_EQ(Row(m_Model, "PER").values[2], "9.00");
    EXPECT_EQ(Row(m_Model, "PER").values[3], "");

    m_Model.Clear();
    // The other stock's period fills the first row, but its items are not taken, so there is no
    // PER row.
    Show(Reply({Period("202306", "TLKM", {{"PER", "10"}})}));
    EXPECT_EQ(Row(m_Model, "Period").values[0], "2Q 2023");
    EXPECT_FALSE(Row(m_Model, "PER").present);
}

TEST_F(ReportModel, AReplyThatIsNotJsonKeepsTheValues)
{
    Show(Period("202312", "BBCA", {{"PER", "8"}}));
    const StatementReading reading = m_Model.ReadReport("Couldn't connect to server", "BBCA");
    EXPECT_FALSE(reading.parsed);
    EXPECT_NE(reading.parseError, 0);
    // This asks the values table, so it holds without building the display again.
    EXPECT_TRUE(m_Model.HasValues("PER"));
}

class CompareModel : public ::testing::Test
{
protected:
    // Called after the pages have been read, since the display rows are made from the values
    // present at that moment.
    void Build() { m_Model.BuildTable("STOCK", "Stock", m_Model.CompareColumns()); }

    // Unlike the report's model, this one keeps its values as texts, and it has five columns.
    FinancialStatementModel m_Model{StatementValues::Texts, 5, CommaLocale()};
};

TEST_F(CompareModel, PagesOneAndThreeFillTheirColumnsAndNoDerivedValues)
{
    // The number after the body is the column the page's first element goes to, so the replies can
    // fill the columns with gaps between them.
    ASSERT_TRUE(m_Model
                    .ReadPage(Reply({Period("202306", "BBCA", {{"PER", "21.5"}, {"LT_DEBTS", "5000000"}})}),
                              1, "BBCA")
                    .parsed);
    m_Model.ReadPage(Reply({Period("202306", "TLKM", {{"PER", "14.25"}})}), 3, "TLKM");
    Build();
    EXPECT_EQ(Row(m_Model, "STOCK").values, (std::vector<std::string>{"", "BBCA", "", "TLKM", ""}));
    EXPECT_EQ(Row(m_Model, "PER").values, (std::vector<std::string>{"", "21.50", "", "14.25", ""}));
    // TLKM has no long-term debt of its own. The row exists because of BBCA, so this column shows
    // zero instead of staying empty.
    EXPECT_EQ(Row(m_Model, "LT_DEBTS").values[3], "0");
    // Column 0 has no stock, so the derived rows stop before it.
    EXPECT_EQ(Row(m_Model, "Net Debt").values, (std::vector<std::string>(5)));
    EXPECT_TRUE(Row(m_Model, "Market Capitalization").present);
}

TEST_F(CompareModel, DerivedValuesFillTheColumnsUpToTheFirstWithoutAStock)
{
    // 1,234,567,890.5 / 2 is about 617.3 million. This page also creates the EV/EBITDA row, so
    // BMRI's missing value reads as 0 and its ratio as 0.0, not as the undivided net debt.
    m_Model.ReadPage(Reply({Period("202306", "BBCA", {{"LT_DEBTS", "1234567890.5"}, {"EV/EBITDA", "2"}})}), 0,
                     "BBCA");
    m_Model.ReadPage(Reply({Period("202306", "BMRI", {{"LT_DEBTS", "800000000"}})}), 1, "BMRI");
    m_Model.ReadPage(Reply({Period("202306", "TLKM", {{"LT_DEBTS", "700000000"}})}), 3, "TLKM");
    Build();
    // TLKM has a debt in column 3, but column 2 has no stock, so filling stops there and column 3
    // stays empty.
    EXPECT_EQ(Row(m_Model, "Net Debt").values, (std::vector<std::string>{"1,235", "800", "", "", ""}));
    // Kept as texts of two decimals; read back through the locale's grouping.
    EXPECT_EQ(m_Model.TextOf("Net Debt", 0), "1,234,567,890.50");
    // Items are kept with six decimals, derived values with two.
    EXPECT_EQ(m_Model.TextOf("LT_DEBTS", 0), "1,234,567,890.500000");
    // The second column's EV/EBITDA is 0.
    EXPECT_EQ(Row(m_Model, "Net Debt to EBITDA").values,
              (std::vector<std::string>{"617.3", "0.0", "", "", ""}));
}

TEST_F(CompareModel, ASecondElementGoesToTheNextPagesColumnAndPastTheLastIsDropped)
{
    m_Model.ReadPage(
        Reply({Period("202306", "BBCA", {{"PER", "21"}}), Period("202303", "BBCA", {{"PER", "20"}})}), 0,
        "BBCA");
    // Starting at column 4, the second and third elements would go to columns 5 and 6, past the
    // five that are shown.
    m_Model.ReadPage(
        Reply({Period("202306", "TLKM", {{"PER", "14"}}), Period("202303", "TLKM", {{"PER", "13"}}),
               Period("202212", "TLKM", {{"PER", "12"}})}),
        4, "TLKM");
    Build();
    EXPECT_EQ(Row(m_Model, "STOCK").values, (std::vector<std::string>{"BBCA", "BBCA", "", "", "TLKM"}));
    EXPECT_EQ(Row(m_Model, "PER").values, (std::vector<std::string>{"21.00", "20.00", "", "", "14.00"}));
    EXPECT_EQ(m_Model.GetValueTable().GetColumnCount(), 8);
    DataTable& values = m_Model.GetValueTable();
    // The row found below belongs to the table, so the lock has to be held while its cells are
    // counted.
    DataTable::ScopedLock lock(values);
    EXPECT_LE(values.FindRow("PER")->GetCellCount(), 8);
}

TEST_F(CompareModel, OnlyAnArrayIsReadAndIncompleteElementsAreSkipped)
{
    // A lone object parses without error but is not read here, whereas the report takes one as a
    // single period.
    EXPECT_TRUE(m_Model.ReadPage(Period("202306", "BBCA", {{"PER", "21"}}), 0, "BBCA").parsed);
    EXPECT_FALSE(m_Model.HasValues("STOCK"));
    // Skipped elements still use up their column, so the fourth element lands in column 0 + 3.
    m_Model.ReadPage(Reply({R"({"stockCode":"BBCA"})", R"({"period":"202306"})", "5",
                            Period("202306", "BBRI", {{"PER", "9"}})}),
                     0, "BBCA");
    Build();
    // Only the fourth element is complete: column 3, another stock's, so no items.
    EXPECT_EQ(Row(m_Model, "STOCK").values, (std::vector<std::string>{"", "", "", "BBRI", ""}));
    EXPECT_EQ(Row(m_Model, "PER").present, false);
    EXPECT_FALSE(m_Model.ReadPage("{", 0, "BBCA").parsed);
}
} // namespace financial_statement_model_test
