// The ETF order rules without a window: the forecast's estimate over a
// ladder, what Send accepts and sends as the limit, the list's totals and
// its three grid filters.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/stream/TopicColumns.h"
#include "orders/core/ETFGridAllFilter.h"
#include "orders/core/ETFGridReferenceFilter.h"
#include "orders/core/EtfOrderRules.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"
#include "ui/core/GridRowView.h"
#include "ui/core/NumberText.h"

namespace etf_order_rules_test
{
namespace Nav = EtfNavColumn;
namespace Order = EtfOrderColumn;

/// Tables with the engine's own ETF columns (the stream is down: nothing is sent).
class EtfTables : public ::testing::Test
{
protected:
    // The pointer from the call is gone after the statement, so the reference relies on the engine
    // keeping the topic. The member engine lives as long as the test.
    DataTable& Ladder() { return m_Engine.SubscribeEtfNav("XIIT")->Table; }
    TopicTablePtr OrdersTopic() { return m_Engine.SubscribeEtfOrders("0088E010"); }
    DataTable& Orders() { return OrdersTopic()->Table; }

    // Rungs are used in the order they are added, without sorting. The estimate depends on that
    // order, so a test chooses it by its calls.
    static void AddRung(DataTable& ladder, int unit, double buyNav, double sellNav)
    {
        DataTable::ScopedLock lock(ladder);
        DataRow* row = ladder.BeginRow();
        row->SetInt(Nav::Unit, unit);
        row->SetDouble(Nav::BuyNav, buyNav);
        row->SetDouble(Nav::SellNav, sellNav);
        ladder.CommitRow();
    }

    struct OrderRow
    {
        std::string id;
        std::string type;
        std::string status;
        std::string side;
        double value = 0;
        double volume = 0;
        // Holds the id of the parent order: a batch names its primary here and an underlying order
        // its batch. It is empty where there is no parent.
        std::string reference;
    };
    static void AddOrder(DataTable& orders, const OrderRow& order)
    {
        DataTable::ScopedLock lock(orders);
        DataRow* row = orders.BeginRow();
        row->SetString(Order::OrderId, order.id);
        row->SetString(Order::OrderType, order.type);
        row->SetString(Order::OrderStatus, order.status);
        row->SetString(Order::Side, order.side);
        row->SetDouble(Order::TradedValue, order.value);
        row->SetDouble(Order::OrderedVolume, order.volume);
        row->SetString(Order::Reference, order.reference);
        orders.CommitRow();
    }

    // Each test gets its own fixture and so its own engine, which keeps rows of one test out of
    // the next.
    TIKOProClass m_Engine;
};

TEST_F(EtfTables, TheEstimateTakesTheFirstRungInRowOrderThatTheUnitsReach)
{
    DataTable& ladder = Ladder();
    EXPECT_EQ(EtfOrderRules::Estimate(ladder, 7, false), std::nullopt) << "an empty ladder leaves the field";
    AddRung(ladder, 10, 512.25, 508.5);
    AddRung(ladder, 5, 510.125, 506.75);
    // UNIT 1 is also within 7 units, but its row comes after UNIT 5, so its prices are not used.
    AddRung(ladder, 1, 501.0, 499.0);
    // UNIT 10 is above 7 units; UNIT 5 is the first row the units reach.
    EXPECT_EQ(EtfOrderRules::Estimate(ladder, 7, false),
              std::to_string(static_cast<long long>(7 * 510.125 * 100000)));
    // The flag chooses the column: false takes the buy NAV, 7 x 510.125 x 100,000 = 357,087,500,
    // and true the sell NAV, 7 x 506.75 x 100,000 = 354,725,000.
    EXPECT_EQ(EtfOrderRules::Estimate(ladder, 7, true),
              std::to_string(static_cast<long long>(7 * 506.75 * 100000)));
    // Zero or negative units give the text "0", which replaces the field's content. Only the empty
    // ladder gives no value.
    EXPECT_EQ(EtfOrderRules::Estimate(ladder, 0, false), "0");
    EXPECT_EQ(EtfOrderRules::Estimate(ladder, -3, false), "0");

    // Another ETF has a table of its own, so the rungs added above play no part in these
    // estimates.
    DataTable& other = m_Engine.SubscribeEtfNav("XISR")->Table;
    AddRung(other, 10, 400, 398);
    EXPECT_EQ(EtfOrderRules::Estimate(other, 3, false), "0") << "no rung at or below 3 units";
    // Truncated, never rounded, and never grouped.
    AddRung(other, 3, 0.0000333, 0);
    // 3 x 0.0000333 x 100,000 is 9.99, which is cut to 9. It also shows that a rung equal to the
    // units counts as reached.
    EXPECT_EQ(EtfOrderRules::Estimate(other, 3, false), "9");
}

TEST(EtfOrderRules, AWholeNumberIsTheEntireText)
{
    EXPECT_EQ(EtfOrderRules::ReadWholeNumber("7"), 7);
    EXPECT_EQ(EtfOrderRules::ReadWholeNumber("-4"), -4);
    EXPECT_EQ(EtfOrderRules::ReadWholeNumber("+4"), 4);
    // Spaces, trailing letters, a decimal point and a second sign all spoil the whole text instead
    // of ending the number early. The last text is too large for the number type and gives no
    // value either, not a clipped one.
    for (const char* bad : {"", " 7", "7 ", "5abc", "1.5", "+", "+-3", "99999999999999999999"})
        EXPECT_EQ(EtfOrderRules::ReadWholeNumber(bad), std::nullopt) << '"' << bad << '"';
}

TEST(EtfOrderRules, SendTakesWholePositiveUnitsAPositiveLimitAndAListedEtfInThatOrder)
{
    struct Case
    {
        std::string units;
        // Without the tick the limit's text is ignored, even "nonsense", and "0" is sent. With it
        // the accepted text is passed on as typed.
        bool ticked;
        std::string nav;
        bool listed;
        std::string error;
        std::string navLimit;
    };
    // The three messages stand in the order of the checks. Rows with several faults show it: "0"
    // with "abc" and no listed ETF reports the units, "5" with the same rest reports the limit.
    const std::string units = "Invalid Unit Creation amount!";
    const std::string nav = "Invalid NAV Limit!";
    const std::string etf = "Invalid ETF Code!";
    const Case cases[] = {
        {"5", false, "", true, "", "0"},          {"5", false, "nonsense", true, "", "0"},
        {"12", true, "512.5", true, "", "512.5"}, {"12", true, "0.25", true, "", "0.25"},
        {"0", false, "", true, units, ""},        {"-3", false, "", true, units, ""},
        {"", false, "", true, units, ""},         {"5abc", false, "", true, units, ""},
        {" 5", false, "", true, units, ""},       {"+5", false, "", true, units, ""},
        {"0", true, "abc", false, units, ""},     {"5", true, "", true, nav, ""},
        {"5", true, "0", true, nav, ""},          {"5", true, "0.0", true, nav, ""},
        {"5", true, "-1", true, nav, ""},         {"5", true, "5&x=1", true, nav, ""},
        {"5", true, "1.", true, nav, ""},         {"5", true, "1.2.3", true, nav, ""},
        {"5", true, "abc", false, nav, ""},       {"5", false, "", false, etf, ""},
    };
    for (const Case& c : cases)
    {
        // The units are read more strictly here than by ReadWholeNumber, which takes "+4": a plus
        // sign is refused. A limit must be digits with at most one point between them, so "1." and
        // "5&x=1" fail.
        const EtfOrderRules::Entry entry = EtfOrderRules::CheckEntry(c.units, c.ticked, c.nav, c.listed);
        EXPECT_EQ(entry.error, c.error) << '"' << c.units << "\" \"" << c.nav << '"';
        EXPECT_EQ(entry.navLimit, c.navLimit) << '"' << c.units << "\" \"" << c.nav << '"';
    }
}

TEST_F(EtfTables, TotalsCountOnlyMatchedBatchOrdersBySide)
{
    DataTable& orders = Orders();
    // B1 and B3 are the matched batches with a side. B2 is not matched, and P1 and U1 have other
    // types; their large values would show at once if they were added.
    AddOrder(orders, {"B1", "BATCH", "M", "B", 1500000, 10, "P1"});
    AddOrder(orders, {"B2", "BATCH", "O", "B", 900000, 4, "P1"});
    AddOrder(orders, {"B3", "BATCH", "M", "S", 250000.5, 2, "P2"});
    AddOrder(orders, {"B4", "BATCH", "M", "", 1000, 1, "P3"});
    AddOrder(orders, {"P1", "PRIMARY", "M", "B", 7000000, 70, ""});
    AddOrder(orders, {"U1", "UNDERLYING", "M", "B", 3000000, 30, "B1"});
    const EtfOrderRules::Totals totals = EtfOrderRules::SumMatchedBatches(orders);
    const std::locale& comma = CommaLocale();
    EXPECT_EQ(FormatNumber(comma, 2, totals.buyValue), "1,500,000.00");
    EXPECT_EQ(FormatNumber(comma, 2, totals.buyLots), "10.00");
    EXPECT_EQ(FormatNumber(comma, 2, totals.sellValue), "250,000.50");
    EXPECT_EQ(FormatNumber(comma, 2, totals.sellLots), "2.00");
    // 1,500,000 + 250,000.5 + 1,000 = 1,751,000.5. Order B4 has no side and so is in neither the
    // buy nor the sell sum, which means that the total cannot be had by adding those two.
    EXPECT_EQ(FormatNumber(comma, 2, totals.totalValue), "1,751,000.50")
        << "a batch without a side counts once";
}

TEST_F(EtfTables, TheFiltersHideUnderlyingOrdersAndFollowTheClickedParent)
{
    // The view needs the topic itself and not just its table, so the pointer is kept here and
    // shared with it.
    const TopicTablePtr topic = OrdersTopic();
    DataTable& orders = topic->Table;
    AddOrder(orders, {"P1", "PRIMARY", "O", "B", 0, 0, ""});
    AddOrder(orders, {"B1", "BATCH", "O", "B", 0, 0, "P1"});
    AddOrder(orders, {"U1", "UNDERLYING", "O", "B", 0, 0, "B1"});
    AddOrder(orders, {"X1", "UNKNOWN", "O", "", 0, 0, ""});
    // Differs from B1 and its parent P1 in case only, so a comparison that ignores case would let
    // it through.
    AddOrder(orders, {"b1", "BATCH", "O", "B", 0, 0, "p1"});

    ETFGridAllFilter all;
    ETFGridBatchFilter batch;
    ETFGridUnderlyingFilter underlying;
    GridRowView rows;
    rows.SetDataTable(topic);
    GridColumn type;
    type.dataColumn = Order::OrderType;
    // The column holds the filter's address. The filters are declared before the view and so are
    // destroyed after it.
    type.filter = &all;
    GridColumn reference;
    reference.dataColumn = Order::Reference;
    const int typeColumn = rows.AddColumn(type);
    const int referenceColumn = rows.AddColumn(reference);
    // Has no data column, like a column of row numbers. A filter asked about it finds no cell to
    // compare.
    GridColumn none;
    const int rowNumberColumn = rows.AddColumn(none);

    const auto passing = [&](CustomGridFilter& filter, int column)
    {
        // A filter is told that a new pass begins before it is asked about rows, so the helper
        // keeps that order for each pass.
        filter.BeginRebuild();
        std::vector<std::string> ids;
        // The position is used for the view and for the table alike. The ids are right only while
        // the view shows the rows in table order.
        for (int position = 0; position < orders.GetRowCount(); ++position)
            if (filter.Match(rows, position, column))
                ids.push_back(orders.GetRow(position)->GetCell(Order::OrderId).ToString());
        return ids;
    };
    using Ids = std::vector<std::string>;
    // Only the UNDERLYING row is hidden. A type the filter does not know, as in X1, stays visible.
    EXPECT_EQ(passing(all, typeColumn), (Ids{"P1", "B1", "X1", "b1"}));
    EXPECT_EQ(passing(batch, referenceColumn), Ids{}) << "an empty value passes nothing, not the primaries";
    batch.SetFilterValue("P1");
    EXPECT_EQ(passing(batch, referenceColumn), Ids{"B1"}) << "exact, case counts";
    // The new value already counted in the pass above, before Apply. The changed state is separate
    // from matching and lasts until Apply is called.
    EXPECT_TRUE(batch.IsChanged());
    batch.Apply();
    EXPECT_FALSE(batch.IsChanged());
    // The second step down the chain: the clicked batch B1 selects the underlying orders that name
    // it as their reference.
    underlying.SetFilterValue("B1");
    EXPECT_EQ(passing(underlying, referenceColumn), Ids{"U1"});
    underlying.SetFilterValue("B");
    EXPECT_EQ(passing(underlying, referenceColumn), Ids{}) << "never a prefix";
    EXPECT_EQ(passing(all, rowNumberColumn), Ids{}) << "a column without data passes nothing";
    // There are five rows, so position 99 is outside the view. The filter answers false for it.
    EXPECT_FALSE(all.Match(rows, 99, typeColumn));
}
} // namespace etf_order_rules_test
