// The per-account order tables: replies from tests/data/orderlist read into
// the account's table, orders updated in place, odd lines skipped and broken
// ones ending the reading.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/OrderListData.h"
#include "tests/engine/accountdata/ReplyFixture.h"

namespace order_list_data_test
{
namespace Col = OrderListColumn;

// Feeds saved broker replies to the engine's order-list reader and checks the table that results
// for an account. A reply read from disk goes through TIKOProClass::ProcessOrderList, which
// returns 1 or -1, and the fixture's Row then copies one order out under the table's lock so that
// its cells can be compared. The engine lives as long as one test, so a second reply in the same
// test meets the rows of the first. That is how updating in place is checked, and why the order of
// the calls matters.
std::string Reply(const std::string& name)
{
    return ReplyFixture("orderlist", name);
}

/// What a test reads of one row.
struct Shown
{
    std::string side;
    float price;
    int volume;
    int balance;
    int traded;
    std::string status;
    // -1 stands for a cell that has no colour of its own.
    int statusColour;
    std::string expiry;
    std::string orderType;
    std::string note;
    std::string autoText;
    std::string group;
    // The side picks which of the two values is filled; the other stays 0.
    double buyValue;
    double sellValue;
};

class OrderListDataTest : public ::testing::Test
{
protected:
    // Looks the table up by account and makes it when there is none, so asking for an account
    // without orders gives an empty table. The reference outlives the temporary pointer because
    // the account data's list holds the same table.
    DataTable& Table(const std::string& account)
    {
        return OrderListData::FindOrCreateTable(m_Engine.GetAccountData(), account)->Table;
    }

    int RowCount(const std::string& account) { return Table(account).GetRowCount(); }

    /// The row of an order; a test fails when there is none.
    Shown Row(const std::string& account, const std::string& order)
    {
        DataTable& table = Table(account);
        // Held until the return, since the row pointer belongs to the table. The cells are copied
        // into Shown, so the caller needs no lock.
        DataTable::ScopedLock lock(table);
        const DataRow* row = table.FindRow(order);
        // An ASSERT macro cannot stand in a function that returns a value, so the failure is
        // recorded here and the null row is handled by hand below.
        EXPECT_NE(row, nullptr) << order;
        if (row == nullptr)
            return {};
        // Zeroed first, so a cell that gives no value reads as 0 or empty instead of leftover
        // memory.
        Shown shown{};
        row->GetString(Col::BuySell, shown.side);
        row->GetFloat(Col::Price, shown.price);
        row->GetInt(Col::Volume, shown.volume);
        row->GetInt(Col::Balance, shown.balance);
        row->GetInt(Col::Traded, shown.traded);
        row->GetString(Col::Status, shown.status);
        shown.statusColour = row->GetTextColour(Col::Status);
        row->GetString(Col::Expiry, shown.expiry);
        row->GetString(Col::OrderType, shown.orderType);
        row->GetString(Col::RejectNote, shown.note);
        row->GetString(Col::Auto, shown.autoText);
        row->GetString(Col::GroupId, shown.group);
        row->GetDouble(Col::BuyValue, shown.buyValue);
        row->GetDouble(Col::SellValue, shown.sellValue);
        return shown;
    }

    TIKOProClass m_Engine;
};

TEST_F(OrderListDataTest, OrdersAreStoredAndLaterUpdatedInPlace)
{
    const std::string account = "0011D0001";
    EXPECT_EQ(m_Engine.ProcessOrderList(account, Reply("day-open.txt")), 1);
    ASSERT_EQ(RowCount(account), 4);

    // Row returns a copy, so this one has to be fetched again after the second reply to show the
    // change.
    Shown open = Row(account, "100001");
    EXPECT_EQ(open.side, "B");
    EXPECT_EQ(open.status, "Open");
    EXPECT_EQ(open.statusColour, 0xCCCCCC);
    EXPECT_EQ(open.expiry, "Day");
    EXPECT_DOUBLE_EQ(open.buyValue, 1'500'000.0);
    EXPECT_DOUBLE_EQ(open.sellValue, 0.0);
    // The optional texts at the end of a line become a single space when they are absent. An empty
    // text that did come stays empty, as the group of order 100003 shows.
    EXPECT_EQ(open.orderType, " ") << "a line of 12 elements";
    EXPECT_EQ(open.note, " ");
    EXPECT_EQ(open.autoText, " ");
    EXPECT_EQ(open.group, " ");

    const Shown matchedSell = Row(account, "100002");
    EXPECT_EQ(matchedSell.side, "S");
    EXPECT_EQ(matchedSell.status, "Match");
    EXPECT_EQ(matchedSell.statusColour, 0x00FF00);
    EXPECT_EQ(matchedSell.expiry, "FAK") << "validity 2 as a number";
    EXPECT_DOUBLE_EQ(matchedSell.sellValue, 1'565'000.0);
    EXPECT_EQ(matchedSell.orderType, "Limit");
    EXPECT_EQ(matchedSell.autoText, "Auto Buy 3 Fraction(s) Below") << "a sell's opposite order buys";
    EXPECT_EQ(matchedSell.group, "G7");

    const Shown rejected = Row(account, "100003");
    EXPECT_EQ(rejected.side, "SS");
    EXPECT_EQ(rejected.status, "Reject");
    EXPECT_EQ(rejected.statusColour, 0x6F6F6F);
    EXPECT_EQ(rejected.expiry, "Day") << "validity \"x\" reads as 0";
    EXPECT_DOUBLE_EQ(rejected.sellValue, 0.0) << "a rejected order carries no value";
    EXPECT_EQ(rejected.note, "Price above the auto-rejection limit");
    EXPECT_EQ(rejected.autoText, "0::5") << "no fractions: the text as it came";
    EXPECT_EQ(rejected.group, "");

    // The value comes from the float price and volume before the volume is cut to lots.
    const Shown fraction = Row(account, "100005");
    EXPECT_EQ(fraction.side, "MB");
    EXPECT_EQ(fraction.volume, 2);
    EXPECT_EQ(fraction.price, 101.3F);
    // Worked in double from the two floats: 2.5 lots of 100 shares at about 101.3 give about
    // 25325. With the volume already cut to 2 it would be about 20260.
    EXPECT_DOUBLE_EQ(fraction.buyValue, static_cast<double>(2.5F) * static_cast<double>(101.3F) * 100.0);
    EXPECT_EQ(fraction.expiry, "FOK");
    EXPECT_EQ(fraction.note, " ") << "null counts as absent";
    EXPECT_EQ(fraction.autoText, "Auto Sell 2 Fraction(s) Above");
    EXPECT_EQ(fraction.group, " ") << "a number where a text stands";

    EXPECT_EQ(m_Engine.ProcessOrderList(account, Reply("day-later.txt")), 1);
    // The four orders of the first reply and the new 100004.
    ASSERT_EQ(RowCount(account), 5) << "known orders are updated, none is removed";
    open = Row(account, "100001");
    EXPECT_EQ(open.status, "Match");
    EXPECT_EQ(open.statusColour, 0x00FF00);
    EXPECT_EQ(open.balance, 0);
    EXPECT_EQ(open.traded, 10);
    EXPECT_EQ(open.expiry, "Day") << "validity \"7\" leaves it";
    EXPECT_DOUBLE_EQ(open.buyValue, 1'500'000.0);

    const Shown unknownSide = Row(account, "100002");
    EXPECT_EQ(unknownSide.side, "-");
    EXPECT_EQ(unknownSide.status, "Open");
    EXPECT_DOUBLE_EQ(unknownSide.sellValue, 1'565'000.0) << "an unknown side leaves both values";
    EXPECT_EQ(unknownSide.expiry, "Session");
    EXPECT_EQ(unknownSide.autoText, " ");

    // A new order with an unknown status and validity 7 keeps the new row's
    // empty cells, and not the colour the row built before it had.
    const Shown unknownStatus = Row(account, "100004");
    EXPECT_EQ(unknownStatus.status, "");
    EXPECT_EQ(unknownStatus.statusColour, -1);
    EXPECT_EQ(unknownStatus.expiry, "");
    EXPECT_DOUBLE_EQ(unknownStatus.buyValue, 0.0);

    EXPECT_EQ(Row(account, "100005").status, "Open") << "missing from the later reply: kept as it was";
}

TEST_F(OrderListDataTest, BrokenLinesEndTheReadingAndOddOnesAreSkipped)
{
    // The result tells of the broken line, but the order read before it stays in the table, so -1
    // does not mean an empty table.
    EXPECT_EQ(m_Engine.ProcessOrderList("A", Reply("broken-second-line.txt")), -1);
    EXPECT_EQ(RowCount("A"), 1);
    // Called for its check alone: it fails when the order is not there.
    Row("A", "200001");

    EXPECT_EQ(m_Engine.ProcessOrderList("B", Reply("empty-line.txt")), -1);
    EXPECT_EQ(RowCount("B"), 1) << "an empty line between orders is not JSON";

    // Skipped lines do not spoil the result, unlike the broken ones above, which give -1.
    EXPECT_EQ(m_Engine.ProcessOrderList("C", Reply("odd-lines.txt")), 1);
    ASSERT_EQ(RowCount("C"), 1) << "only the last line has the shape of an order";
    const Shown odd = Row("C", "400008");
    EXPECT_EQ(odd.side, "-") << "a side written as text";
    EXPECT_EQ(odd.status, "Reject") << "a missing status reads as 0";
    EXPECT_EQ(odd.volume, INT_MIN) << "beyond float, beyond int: held at the bounds";
    EXPECT_EQ(odd.balance, 0);
    EXPECT_EQ(odd.traded, 0);
    EXPECT_EQ(odd.expiry, "") << "a validity beyond int leaves it";
    // One sum covers both sides: a value worked out from a volume beyond float would be infinite
    // or not a number, and neither compares equal to 0.
    EXPECT_DOUBLE_EQ(odd.buyValue + odd.sellValue, 0.0);

    // Cuts after the first line feed and keeps it. Reply "B" shows that an empty line between
    // orders ends the reading, while this shows that the line feed closing the last order is not
    // taken for such a line.
    const std::string twoOrders = Reply("empty-line.txt");
    EXPECT_EQ(m_Engine.ProcessOrderList("D", twoOrders.substr(0, twoOrders.find('\n') + 1)), 1)
        << "one order and its final line feed";
    EXPECT_EQ(RowCount("D"), 1);
}

TEST_F(OrderListDataTest, EachAccountHasItsOwnTable)
{
    EXPECT_EQ(m_Engine.ProcessOrderList("0011D0001", ""), 1);
    EXPECT_EQ(RowCount("0011D0001"), 0) << "an empty reply makes the table and stores nothing";
    EXPECT_EQ(m_Engine.ProcessOrderList("0011d0001", Reply("day-open.txt")), 1);
    EXPECT_EQ(RowCount("0011D0001"), 0) << "another letter case is another account";
    EXPECT_EQ(RowCount("0011d0001"), 4);

    AccountData& data = m_Engine.GetAccountData();
    const TopicTablePtr table = OrderListData::FindOrCreateTable(data, "0011d0001");
    // Neither storing a reply nor looking the table up counts as a use of it.
    EXPECT_EQ(table->RefCount, 0);
    // Guards the list of tables while its size and entries are read below.
    const auto lock = data.LockLists();
    // Two tables after many lookups: finding an existing account adds nothing. They stand in the
    // order in which they were made.
    ASSERT_EQ(data.GetOrderListTables().size(), 2u);
    EXPECT_EQ(data.GetOrderListTables()[0]->Key, "0011D0001");
    EXPECT_EQ(data.GetOrderListTables()[1], table);
}
} // namespace order_list_data_test
