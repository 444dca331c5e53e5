// The combined portfolio's merges of one account's fetch, headless.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "engine/stream/StreamColour.h"
#include "panels/account/core/CombinedPortfolioMerge.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"
#include "ui/core/NumberText.h"

namespace combined_portfolio_merge_test
{
using CombinedStockColumn::Of;
using Field = CombinedStockColumn::Field;

// One row of a fetch. The tests fill it by position, so the order of the members matters: {"BBCA",
// 9100, 300, 2700000, -80, 0, 0, 9200} sets the last price to 9200, and a shorter list leaves it
// at 1000.
struct Holding
{
    std::string code;
    double avg = 0;
    double volume = 0;
    double value = 0;
    double gain = 0;
    double haircut = 0;
    double haircutPercent = 0;
    double last = 1000;
};

/// A fetch's own portfolio table with `holdings`.
void Fill(DataTable& portfolio, const std::vector<Holding>& holdings)
{
    using namespace PortfolioColumn;
    TableSchemas::DeclarePortfolio(portfolio);
    for (const Holding& h : holdings)
    {
        // The row is filled between BeginRow and CommitRow.
        DataRow* row = portfolio.BeginRow();
        row->SetString(StockCode, h.code);
        row->SetDouble(AvgPrice, h.avg);
        row->SetDouble(LastPrice, h.last);
        row->SetDouble(TotalVolume, h.volume);
        // Half the total, so the two volume columns hold different numbers.
        row->SetDouble(RemainingVolume, h.volume / 2);
        row->SetDouble(PositionValue, h.value);
        row->SetDouble(GainLoss, h.gain);
        // The gain is rated on the cost, which is value minus gain: 100000 on 1500000 - 100000
        // gives 7.14. A cost of zero or less gives 0 and avoids the division.
        row->SetDouble(GainLossPercentage, h.value > h.gain ? h.gain * 100 / (h.value - h.gain) : 0);
        row->SetDouble(HaircutAmount, h.haircut);
        row->SetDouble(HaircutPercent, h.haircutPercent);
        portfolio.CommitRow();
    }
}

// Keeps one combined table per test, into which successive merges accumulate like the fetches of
// several accounts.
class CombinedStocksTest : public ::testing::Test
{
protected:
    CombinedStocksTest() { DeclareCombinedStockTable(m_Stocks); }

    // Builds a fresh portfolio table for each call, as one account's fetch would. The account's
    // cells go to the group numbered `group`, and the totals to the group numbered `accounts`,
    // right after the last account: with two accounts the groups are 0, 1 and 2 for the total.
    void Merge(int group, int accounts, const std::vector<Holding>& holdings,
               CombinedStockMerge variant = CombinedStockMerge::Portfolio)
    {
        DataTable portfolio;
        Fill(portfolio, holdings);
        MergeCombinedStocks(m_Stocks, portfolio, variant, group, accounts);
    }
    double Cell(const std::string& code, int column)
    {
        DataTable::ScopedLock lock(m_Stocks);
        const DataRow* row = m_Stocks.FindRow(code);
        // Stays when the stock has no row, so a missing row cannot pass for a cell holding 0.
        double value = -12345;
        if (row != nullptr)
            row->GetDouble(column, value);
        return value;
    }
    int Colour(const std::string& code, int column)
    {
        DataTable::ScopedLock lock(m_Stocks);
        const DataRow* row = m_Stocks.FindRow(code);
        // -2 marks a missing row.
        return row == nullptr ? -2 : row->GetTextColour(column);
    }

    DataTable m_Stocks;
};

TEST_F(CombinedStocksTest, TheTableHoldsTenGroupsWithTheirDigitOnKeyAndLabel)
{
    const ColumnSchema& schema = m_Stocks.GetSchema();
    // Stock and last price, then ten groups of eight fields: 2 + 10 * 8 = 82.
    ASSERT_EQ(schema.GetColumnCount(), 82);
    EXPECT_EQ(schema.GetIndex("STOCK"), 0);
    EXPECT_EQ(schema.GetIndex("LAST"), 1);
    EXPECT_EQ(schema.GetIndex("AVG_PRICE0"), Of(0, Field::AvgPrice));
    EXPECT_EQ(schema.GetIndex("GAIN_LOSS_PERCENTAGE3"), Of(3, Field::GainLossPercentage));
    // The last field of the last group: 2 + 9 * 8 + 7 = 81.
    EXPECT_EQ(schema.GetIndex("HAIRCUT%9"), 81);
    EXPECT_EQ(schema.GetLabel(81), "Haircut%9");
    DataTable balance;
    DeclareCombinedBalanceTable(balance);
    // The item and ten value columns, so account i has its value in cell i + 1.
    ASSERT_EQ(balance.GetSchema().GetColumnCount(), 11);
    EXPECT_EQ(balance.GetSchema().GetIndex("VALUE9"), 10);
}

TEST_F(CombinedStocksTest, OneAccountsTotalsAverageTheCostAndRateTheGainOnIt)
{
    struct Case
    {
        const char* what;
        Holding holding;
        double avg;
        const char* percent;
        int colour;
    };
    // The total's average is cost over volume: (1500000 - 100000) / 1000 = 1400, although the
    // fetch itself says 1500. The percentage is gain over cost: 50 / 450 gives 11.11 and -50000 /
    // 250000 gives -20.00. Without volume or without cost the result is 0 and not a division by
    // zero.
    const Case cases[] = {
        {"cost 1,400,000 over 1,000 shares",
         {"BBCA", 1500, 1000, 1500000, 100000},
         1400,
         "7.14",
         StreamColour::Green},
        {"no volume: no average", {"TLKM", 0, 0, 500, 50}, 0, "11.11", StreamColour::Green},
        {"value all gain: no cost to rate", {"ASII", 0, 100, 500, 500}, 0, "0.00", StreamColour::Green},
        {"a loss", {"BRIS", 2500, 100, 200000, -50000}, 2500, "-20.00", StreamColour::Red},
        {"flat", {"ADRO", 3000, 100, 300000, 0}, 3000, "0.00", StreamColour::Yellow},
    };
    for (const Case& c : cases)
    {
        // With one account, group 0 is the account and group 1 the total. The codes differ, so the
        // cases share the table without touching each other.
        Merge(0, 1, {c.holding});
        const std::string& code = c.holding.code;
        EXPECT_DOUBLE_EQ(Cell(code, Of(1, Field::AvgPrice)), c.avg) << c.what;
        // Compared as text with two decimals, because 7.14 is a rounded value.
        EXPECT_EQ(FormatNumber(CommaLocale(), 2, Cell(code, Of(1, Field::GainLossPercentage))), c.percent)
            << c.what;
        EXPECT_DOUBLE_EQ(Cell(code, Of(1, Field::TotalVolume)), c.holding.volume) << c.what;
        EXPECT_DOUBLE_EQ(Cell(code, Of(1, Field::Value)), c.holding.value) << c.what;
        // These three fields take their colour from the sign of the gain, in the account's group
        // and in the total alike.
        for (const Field field : {Field::AvgPrice, Field::GainLoss, Field::GainLossPercentage})
        {
            EXPECT_EQ(Colour(code, Of(0, field)), c.colour) << c.what;
            EXPECT_EQ(Colour(code, Of(1, field)), c.colour) << c.what;
        }
    }
}

TEST_F(CombinedStocksTest, AnotherAccountsFetchKeepsTheFirstsCellsAndRecomputesTheTotalsItTouches)
{
    // Account 0 holds both stocks, and account 1 below holds just BBCA, at a small loss.
    Merge(0, 2, {{"BBCA", 9000, 100, 900050, 50}, {"TLKM", 3400, 200, 700000, 20000}});
    Merge(1, 2, {{"BBCA", 9100, 300, 2700000, -80, 0, 0, 9200}});

    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(0, Field::AvgPrice)), 9000) << "A's cells stay";
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(0, Field::TotalVolume)), 100);
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(1, Field::AvgPrice)), 9100);
    EXPECT_DOUBLE_EQ(Cell("BBCA", CombinedStockColumn::Last), 9200) << "the last fetch's price";
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(2, Field::TotalVolume)), 400);
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(2, Field::Value)), 3600050);
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(2, Field::GainLoss)), -30);
    // The summed cost over the summed volume: 3600080 / 400 = 9000.2. The plain mean of 9000 and
    // 9100 would ignore that the second account holds three times as many shares.
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(2, Field::AvgPrice)), (3600050.0 + 30) / 400);
    for (const Field field : {Field::AvgPrice, Field::GainLoss, Field::GainLossPercentage})
    {
        EXPECT_EQ(Colour("BBCA", Of(0, field)), StreamColour::Green);
        EXPECT_EQ(Colour("BBCA", Of(1, field)), StreamColour::Red);
        // The gains 50 and -80 add up to -30, so the total is red although the first account stays
        // green.
        EXPECT_EQ(Colour("BBCA", Of(2, field)), StreamColour::Red) << "G = -30";
    }
    // A stock only A holds keeps the totals A's fetch wrote; B wrote no row for it.
    EXPECT_DOUBLE_EQ(Cell("TLKM", Of(2, Field::Value)), 700000);
    EXPECT_DOUBLE_EQ(Cell("TLKM", Of(1, Field::Value)), 0);
    // Both fetches name BBCA and share its row.
    EXPECT_EQ(m_Stocks.GetRowCount(), 2);
}

TEST_F(CombinedStocksTest, TheTwoRequestsFillTheHaircutColumnsDifferently)
{
    // viewPortfolio: the amount to HAIRCUT, the percentage to HAIRCUT%, no haircut total.
    Merge(0, 2, {{"BBCA", 9000, 100, 1000, 0, 250, 25}});
    // The same field means an amount here and a percentage after a full merge below, so the
    // variant has to match the request that was sent.
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(0, Field::Haircut)), 250);
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(0, Field::HaircutPercent)), 25);
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(2, Field::Haircut)), 0);

    // viewPortfolioAI1: the percentage to HAIRCUT, the total weighted by value.
    Merge(0, 2, {{"BBCA", 9000, 100, 1000, 0, 250, 25}}, CombinedStockMerge::Full);
    Merge(1, 2, {{"BBCA", 9000, 300, 3000, 0, 1500, 50}}, CombinedStockMerge::Full);
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(0, Field::Haircut)), 25);
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(1, Field::Haircut)), 50);
    // Checked on group 1, which has had just the full merge; group 0 still holds the 25 from the
    // first merge.
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(1, Field::HaircutPercent)), 0) << "not written by a full fetch";
    // 25% of 1000 and 50% of 3000 make 1750, which is 43.75% of the 4000 held. A plain mean would
    // give 37.5.
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(2, Field::Haircut)), (250.0 + 1500) * 100 / 4000);
}

TEST_F(CombinedStocksTest, AnIndexOutsideTheGroupsWritesOnlyTheLastPriceAndTheTotals)
{
    // The nearest values on either side of the valid groups 0 to 9.
    for (const int group : {-1, 10})
    {
        // Declaring again empties the table, so the second pass does not see the rows of the
        // first.
        DeclareCombinedStockTable(m_Stocks);
        Merge(0, 2, {{"BBCA", 9000, 100, 900000, 0}});
        // The ones would show up in any cell or total they reached by mistake.
        Merge(group, 2, {{"BBCA", 1, 1, 1, 1, 0, 0, 9300}, {"TLKM", 1, 1, 1, 1}});
        EXPECT_DOUBLE_EQ(Cell("BBCA", CombinedStockColumn::Last), 9300) << group;
        EXPECT_DOUBLE_EQ(Cell("BBCA", Of(0, Field::AvgPrice)), 9000) << group;
        EXPECT_DOUBLE_EQ(Cell("BBCA", Of(1, Field::AvgPrice)), 0) << group;
        // The total is summed from the groups, so what was not stored in a group does not count in
        // it.
        EXPECT_DOUBLE_EQ(Cell("BBCA", Of(2, Field::Value)), 900000) << group;
        EXPECT_DOUBLE_EQ(Cell("TLKM", Of(0, Field::Value)), 0) << group << ": a new row, no cells";
        EXPECT_DOUBLE_EQ(Cell("TLKM", Of(2, Field::Value)), 0) << group;
        // 100 in the first account's group and in the total, and 0 elsewhere, which shows that the
        // bad index did not spill into another group.
        for (int g = 0; g < kCombinedGroups; ++g)
            EXPECT_DOUBLE_EQ(Cell("BBCA", Of(g, Field::TotalVolume)), g == 0 || g == 2 ? 100 : 0) << group;
    }
}

TEST_F(CombinedStocksTest, TenAccountsLeaveNoGroupForTheTotal)
{
    // The total would belong in group 10, which does not exist, so it is left out and does not
    // overwrite an account.
    Merge(9, 10, {{"BBCA", 9000, 100, 900000, 10}});
    EXPECT_DOUBLE_EQ(Cell("BBCA", Of(9, Field::Value)), 900000) << "the tenth account has its group";
    for (int g = 0; g < 9; ++g)
        EXPECT_DOUBLE_EQ(Cell("BBCA", Of(g, Field::Value)), 0);
}

// The balance table is turned the other way: a row per item and a column per account, with the
// total in the column after the last account.
class CombinedBalanceTest : public ::testing::Test
{
protected:
    CombinedBalanceTest() { DeclareCombinedBalanceTable(m_Balance); }

    // Makes one trading-limit row as a fetch would bring it. Account `column` lands in cell
    // `column` + 1 and the total in cell `accounts` + 1.
    void Merge(int column, int accounts, double cash, double stocks, double equity, double haircut)
    {
        DataTable limits;
        TableSchemas::DeclareTradingLimit(limits);
        DataRow* row = limits.BeginRow();
        row->SetStringByKey("NAME", "BUDI SANTOSO");
        row->SetDoubleByKey("CASHBALANCE", cash);
        row->SetDoubleByKey("STOCKVALUE", stocks);
        // The equity is read from this key.
        row->SetDoubleByKey("POINTVALUE", equity);
        row->SetDoubleByKey("HAIRCUTVALUE", haircut);
        limits.CommitRow();
        MergeCombinedBalance(m_Balance, limits, column, accounts);
    }
    /// The cell of an item, 0 for an empty text as the merge reads it.
    double Cell(const char* item, int cell)
    {
        DataTable::ScopedLock lock(m_Balance);
        const DataRow* row = m_Balance.FindRow(item);
        if (row == nullptr)
            return -12345;
        // An account not fetched yet has text in its cell and not a number, so this is asked
        // before the value is read.
        if (row->GetCell(cell).GetText())
            return 0;
        double value = 0;
        row->GetDouble(cell, value);
        return value;
    }
    std::string Ratio(const char* item, int cell) { return FormatNumber(CommaLocale(), 2, Cell(item, cell)); }

    DataTable m_Balance;
};

TEST_F(CombinedBalanceTest, ItemsComeInTheirOrderWithRatiosThatNeverDivideByZero)
{
    struct Case
    {
        double cash;
        double stocks;
        double haircut;
        const char* marketRatio;
        const char* haircutRatio;
        double haircutEquity;
    };
    // The market ratio is cash over stock value, -2000000 / 10000000 = -20%, and the haircut ratio
    // is cash over haircut value, -40%. Haircut equity is cash plus haircut value: 3000000. In the
    // second case both divisors are 0, and the ratios have to be 0 as well.
    const Case cases[] = {
        {-2000000, 10000000, 5000000, "-20.00", "-40.00", 3000000},
        {1000000, 0, 0, "0.00", "0.00", 1000000},
        {0, 4000000, 1000000, "0.00", "0.00", 1000000},
    };
    for (const Case& c : cases)
    {
        DeclareCombinedBalanceTable(m_Balance);
        Merge(0, 1, c.cash, c.stocks, c.cash + c.stocks, c.haircut);
        ASSERT_EQ(m_Balance.GetRowCount(), 7);
        for (int i = 0; i < 7; ++i)
        {
            // Taken for each row and released at the end of the pass, before Cell takes its own
            // lock below.
            DataTable::ScopedLock lock(m_Balance);
            std::string item;
            m_Balance.GetRow(i)->GetString(0, item);
            EXPECT_EQ(item, kCombinedBalanceItems[static_cast<std::size_t>(i)]);
        }
        EXPECT_DOUBLE_EQ(Cell("Cash/(Loan)", 1), c.cash);
        EXPECT_DOUBLE_EQ(Cell("Equity", 1), c.cash + c.stocks);
        EXPECT_EQ(Ratio("Market Price Ratio", 1), c.marketRatio) << c.cash;
        EXPECT_EQ(Ratio("Haircut Ratio", 1), c.haircutRatio) << c.cash;
        EXPECT_DOUBLE_EQ(Cell("Haircut Equity", 1), c.haircutEquity) << c.cash;
        // One account: the totals repeat it in cell 2.
        EXPECT_EQ(Ratio("Market Price Ratio", 2), c.marketRatio) << c.cash;
        EXPECT_DOUBLE_EQ(Cell("Haircut Equity", 2), c.haircutEquity) << c.cash;
    }
}

TEST_F(CombinedBalanceTest, TotalsSumTheAccountsAndRecomputeTheRatiosFromTheSums)
{
    // The second account arrives first: the merges must not depend on the order of the replies.
    Merge(1, 2, -2000000, 8000000, 6000000, 4000000);
    EXPECT_DOUBLE_EQ(Cell("Cash/(Loan)", 1), 0) << "account 0 not fetched: an empty text";
    // Two accounts take cells 1 and 2, so the total is in cell 3.
    EXPECT_DOUBLE_EQ(Cell("Cash/(Loan)", 3), -2000000);
    Merge(0, 2, 1000000, 2000000, 3000000, 1000000);
    EXPECT_DOUBLE_EQ(Cell("Cash/(Loan)", 2), -2000000) << "B's column stays";
    EXPECT_DOUBLE_EQ(Cell("Cash/(Loan)", 3), -1000000);
    EXPECT_DOUBLE_EQ(Cell("Stock Value", 3), 10000000);
    EXPECT_DOUBLE_EQ(Cell("Equity", 3), 9000000);
    EXPECT_DOUBLE_EQ(Cell("Haircut Value", 3), 5000000);
    EXPECT_DOUBLE_EQ(Cell("Haircut Equity", 3), 4000000);
    // -1000000 over 10000000. The accounts' own ratios are 50% and -25%, whose sum would be 25%.
    EXPECT_EQ(Ratio("Market Price Ratio", 3), "-10.00") << "not the sum of the ratios";
    EXPECT_EQ(Ratio("Haircut Ratio", 3), "-20.00");
    EXPECT_EQ(m_Balance.GetRowCount(), 7);
}

TEST_F(CombinedBalanceTest, AnIndexOutsideTheColumnsAndTenAccountsWriteWhatFits)
{
    for (const int column : {-1, 10})
    {
        DeclareCombinedBalanceTable(m_Balance);
        // No cell may receive the 500, and the total stays 0 because it is summed from the account
        // columns.
        Merge(column, 2, 500, 1000, 1500, 500);
        EXPECT_EQ(m_Balance.GetRowCount(), 7) << column << ": the rows are still made";
        for (int cell = 1; cell <= 10; ++cell)
            EXPECT_DOUBLE_EQ(Cell("Cash/(Loan)", cell), 0) << column;
    }
    DeclareCombinedBalanceTable(m_Balance);
    // The tenth account fills the last cell, so no column is left for a total.
    Merge(9, 10, 500, 1000, 1500, 500);
    EXPECT_DOUBLE_EQ(Cell("Cash/(Loan)", 10), 500) << "the tenth account's column, no total";

    DataTable empty;
    TableSchemas::DeclareTradingLimit(empty);
    // Cleared first, so a count of 0 shows that the merge itself made no rows.
    DeclareCombinedBalanceTable(m_Balance);
    MergeCombinedBalance(m_Balance, empty, 0, 1);
    EXPECT_EQ(m_Balance.GetRowCount(), 0) << "no trading-limit row: nothing";
}
} // namespace combined_portfolio_merge_test
