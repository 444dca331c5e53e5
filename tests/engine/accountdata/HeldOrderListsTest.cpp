// The GTC and trailing order lists merged from the server's replies: rows
// found by their id and updated in place, never removed; the side, the
// automatic order and the status in words; lines that stop the merge; members
// of another JSON type; and two first loads of one account at once.
#include <atomic>
#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/GtcOrders.h"
#include "engine/accountdata/TrailingOrders.h"
#include "tables/DataTable.h"
#include "tests/engine/accountdata/ReplyFixture.h"

namespace held_order_lists_test
{
namespace Gtc = GtcOrderColumn;
namespace Trailing = TrailingOrderColumn;

// The account whose tables most tests below fill. It is also the key under which each kind of list
// files its table.
constexpr const char* Account = "0011D0001";
constexpr int Grey = 0x6F6F6F;
constexpr int LightGrey = 0xCCCCCC;
constexpr int Green = 0x00FF00;
// The lowest byte is red, so 0x2525ED is a strong red with a little green and blue. The merges
// must set exactly these values, as the tests compare the numbers.
constexpr int Red = 0x2525ED;

std::string Reply(const std::string& name)
{
    return ReplyFixture("heldorders", name);
}

/// The text of one cell of the row keyed `id`, or "(no row)".
std::string Cell(DataTable& table, const std::string& id, int column)
{
    // Held while the row is found and its cell copied, because the row belongs to the table and
    // another thread may be merging into it.
    DataTable::ScopedLock lock(table);
    const DataRow* row = table.FindRow(id);
    return row == nullptr ? "(no row)" : row->GetCell(column).ToString();
}

// Returns -2 for a missing row, which keeps it apart from the -1 of a cell that has no colour.
int Colour(DataTable& table, const std::string& id, int column)
{
    DataTable::ScopedLock lock(table);
    const DataRow* row = table.FindRow(id);
    return row == nullptr ? -2 : row->GetTextColour(column);
}

// Ticks a row as a user would. The row is not checked, so the id must be one that an earlier merge
// has put into the table.
void SetCheck(DataTable& table, const std::string& id, int column)
{
    DataTable::ScopedLock lock(table);
    table.FindRow(id)->SetBool(column, true);
}

TEST(HeldOrderLists, AFirstListMakesTheAccountsTableEvenWhenEmptyAndLaterOnesReuseIt)
{
    AccountData data;
    // Process looks up the account's table in data or makes it, merges the reply into it and
    // returns the table with the result. An empty array is a valid list, so the result is 1 and
    // the table exists without rows.
    const HeldOrderList::Load gtc = HeldOrderList::Process(data, GtcOrders::List, Account, "[]");
    ASSERT_NE(gtc.table, nullptr);
    EXPECT_EQ(gtc.result, 1);
    EXPECT_EQ(gtc.table->Key, Account);
    EXPECT_EQ(gtc.table->Table.GetColumnCount(), 19);
    EXPECT_EQ(gtc.table->Table.GetRowCount(), 0);
    // Equal pointers prove the reuse: a second table with the same key and content would pass a
    // comparison of its cells.
    EXPECT_EQ(HeldOrderList::Process(data, GtcOrders::List, Account, "").table, gtc.table);
    EXPECT_NE(HeldOrderList::Process(data, GtcOrders::List, "0011S0002", "[]").table, gtc.table);

    const HeldOrderList::Load trailing = HeldOrderList::Process(data, TrailingOrders::List, Account, "[]\n");
    EXPECT_EQ(trailing.result, 1);
    EXPECT_EQ(trailing.table->Table.GetColumnCount(), 18);
    EXPECT_NE(trailing.table, gtc.table) << "each kind has its own tables";
    HeldOrderList::Process(data, TrailingOrders::List, Account, Reply("trailing-two-lines.txt"));
    // Counted after a reply with orders was merged, so that the empty list that follows has rows
    // it could wrongly remove.
    const int rows = trailing.table->Table.GetRowCount();
    EXPECT_EQ(HeldOrderList::Process(data, TrailingOrders::List, Account, "[]").table, trailing.table);
    EXPECT_EQ(trailing.table->Table.GetRowCount(), rows) << "an empty list removes nothing";
    // The lists of tables have a lock of their own, separate from the one that guards the rows of
    // a single table. Two accounts were loaded for GTC orders and one for trailing orders, hence
    // the sizes 2 and 1.
    const auto lock = data.LockLists();
    EXPECT_EQ(data.GetGtcOrderListTables().size(), 2u);
    EXPECT_EQ(data.GetTrailingOrderListTables().size(), 1u);
}

TEST(HeldOrderLists, GtcLinesMergeUntilALineThatIsNotJson)
{
    AccountData data;
    // The pointer returned here is gone after this line. The reference relies on data keeping the
    // table in its list, so data has to outlive it.
    DataTable& table = HeldOrderList::FindOrCreateTable(data, GtcOrders::List, Account)->Table;
    // A result of -1 does not undo anything: the lines before the broken one are already merged
    // and stay.
    EXPECT_EQ(GtcOrders::MergeList(table, Reply("gtc-two-lines.txt")), -1);
    EXPECT_EQ(table.GetRowCount(), 3) << "G1 and G2, G3 of the second line; G4 follows the broken line";
    EXPECT_EQ(Cell(table, "G4", Gtc::Id), "(no row)");

    EXPECT_EQ(Cell(table, "G1", Gtc::CustId), Account);
    EXPECT_EQ(Cell(table, "G1", Gtc::BS), "B");
    EXPECT_EQ(Cell(table, "G1", Gtc::StockCode), "BBCA");
    EXPECT_EQ(Cell(table, "G1", Gtc::MarketCode), "RG");
    EXPECT_EQ(Cell(table, "G1", Gtc::SessionId), "1");
    EXPECT_EQ(Cell(table, "G1", Gtc::Price), "10000");
    EXPECT_EQ(Cell(table, "G1", Gtc::OVolume), "10");
    EXPECT_EQ(Cell(table, "G1", Gtc::SubscribeTime), "2026-12-18 16:10:05");
    EXPECT_EQ(Cell(table, "G1", Gtc::InputUser), "demo01");
    EXPECT_EQ(Cell(table, "G1", Gtc::SourceId), "5");
    EXPECT_EQ(Cell(table, "G1", Gtc::EffectiveDate), "2026-12-21");
    EXPECT_EQ(Cell(table, "G1", Gtc::DueDate), "2026-12-24");
    EXPECT_EQ(Cell(table, "G1", Gtc::AutoPriceStep), "Auto Sell 2 Fraction(s) Above");
    EXPECT_EQ(Cell(table, "G1", Gtc::SubscribeStatus), "Open");
    EXPECT_EQ(Colour(table, "G1", Gtc::SubscribeStatus), LightGrey);
    EXPECT_EQ(Cell(table, "G1", Gtc::Check), "false");

    EXPECT_EQ(Cell(table, "G2", Gtc::BS), "S");
    // An unsigned 32-bit number ends at 4294967295, so a volume cut to that size would show
    // another value here.
    EXPECT_EQ(Cell(table, "G2", Gtc::OVolume), "5000000000") << "a volume beyond 32 bits";
    EXPECT_EQ(Cell(table, "G2", Gtc::SubscribeStatus), "Match");
    EXPECT_EQ(Colour(table, "G2", Gtc::SubscribeStatus), Green);
    EXPECT_EQ(Cell(table, "G2", Gtc::ExecNote), "Matched at the open");
    EXPECT_EQ(Cell(table, "G3", Gtc::BS), "MB");
    EXPECT_EQ(Cell(table, "G3", Gtc::SubscribeStatus), "Withdrawn");
    EXPECT_EQ(Cell(table, "G3", Gtc::CancelUser), "demo01");
}

TEST(HeldOrderLists, AGtcOrderKeepsItsRowThroughAStatusChangeAndAnAbsence)
{
    AccountData data;
    DataTable& table = HeldOrderList::FindOrCreateTable(data, GtcOrders::List, Account)->Table;
    // The result is not checked, since this reply ends with -1 at its broken line; the three rows
    // before it are what the test needs.
    GtcOrders::MergeList(table, Reply("gtc-two-lines.txt"));
    SetCheck(table, "G1", Gtc::Check);
    SetCheck(table, "G2", Gtc::Check);
    // Taken after the two ticks, so that a higher number below can only come from the merge and
    // not from setting the boxes.
    const int version = table.GetVersion();

    EXPECT_EQ(GtcOrders::MergeList(table, Reply("gtc-later.txt")), 1);
    EXPECT_EQ(table.GetRowCount(), 3) << "G2 and G3, absent now, stay";
    EXPECT_GT(table.GetVersion(), version);
    EXPECT_EQ(Cell(table, "G1", Gtc::SubscribeStatus), "Withdrawn");
    EXPECT_EQ(Colour(table, "G1", Gtc::SubscribeStatus), Red);
    EXPECT_EQ(Cell(table, "G1", Gtc::CancelUser), "demo01");
    EXPECT_EQ(Cell(table, "G1", Gtc::Check), "false") << "a listed order is unticked";
    EXPECT_EQ(Cell(table, "G2", Gtc::Check), "true") << "an absent one keeps its tick";
    EXPECT_EQ(Cell(table, "G2", Gtc::SubscribeStatus), "Match");
}

TEST(HeldOrderLists, GtcSidesAutomaticOrdersAndMembersOfAnotherType)
{
    AccountData data;
    DataTable& table = HeldOrderList::FindOrCreateTable(data, GtcOrders::List, Account)->Table;
    ASSERT_EQ(GtcOrders::MergeList(table, Reply("gtc-edges.txt")), 1);

    struct Case
    {
        const char* id;
        const char* side;
        const char* autoText;
    };
    // The automatic order goes the opposite way to the order itself: a buy, margin or not, gets a
    // sell above its price, and a sell, short or not, gets a buy below. The count in the text is
    // the number of price steps, and 0 steps leave the cell empty, as for Buy0. A side that is
    // absent or unknown is shown as SS.
    const Case cases[] = {
        {"NoSide", "SS", ""},
        {"Buy3", "B", "Auto Sell 3 Fraction(s) Above"},
        {"Sell3", "S", "Auto Buy 3 Fraction(s) Below"},
        {"Buy0", "B", ""},
        {"ShortSell1", "SS", "Auto Buy 1 Fraction(s) Below"},
        {"MarginBuy1", "MB", "Auto Sell 1 Fraction(s) Above"},
        {"Side7", "SS", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Cell(table, c.id, Gtc::BS), c.side);
        EXPECT_EQ(Cell(table, c.id, Gtc::AutoPriceStep), c.autoText);
    }
    // An absent status is treated as a status of its own, with a word and a colour, and not left
    // blank.
    EXPECT_EQ(Cell(table, "NoSide", Gtc::SubscribeStatus), "Unsubscribed");
    EXPECT_EQ(Colour(table, "NoSide", Gtc::SubscribeStatus), Grey);

    // Texts where numbers belong and the reverse count as absent; the later
    // object of the same id wins.
    EXPECT_EQ(Cell(table, "Typed", Gtc::BS), "SS");
    EXPECT_EQ(Cell(table, "Typed", Gtc::Price), "0");
    EXPECT_EQ(Cell(table, "Typed", Gtc::OVolume), "0");
    EXPECT_EQ(Cell(table, "Typed", Gtc::SessionId), "0");
    // The later object does not just add to the earlier one: a member it lacks clears the cell
    // that the earlier object had filled.
    EXPECT_EQ(Cell(table, "Typed", Gtc::StockCode), "") << "the later object has none";
    EXPECT_EQ(Cell(table, "Typed", Gtc::MarketCode), "RG");
    EXPECT_EQ(Cell(table, "Typed", Gtc::SubscribeStatus), "Unsubscribed");
    EXPECT_EQ(Cell(table, "Typed", Gtc::AutoPriceStep), "");
    EXPECT_EQ(table.GetRowCount(), 8) << "seven sides and the typed order; no row without an id";
}

TEST(HeldOrderLists, TrailingStatusesSidesAndLinesThatStopTheMerge)
{
    AccountData data;
    DataTable& table = HeldOrderList::FindOrCreateTable(data, TrailingOrders::List, Account)->Table;
    // Both lines are read in full this time, so the result is 1 and the five orders come from the
    // two lines together.
    ASSERT_EQ(TrailingOrders::MergeList(table, Reply("trailing-two-lines.txt")), 1);
    EXPECT_EQ(table.GetRowCount(), 5);

    EXPECT_EQ(Cell(table, "T1", Trailing::BS), "S");
    EXPECT_EQ(Cell(table, "T1", Trailing::Board), "RG");
    EXPECT_EQ(Cell(table, "T1", Trailing::TriggerPrice), "2120");
    EXPECT_EQ(Cell(table, "T1", Trailing::StopPrice), "2070");
    EXPECT_EQ(Cell(table, "T1", Trailing::SourceId), "5");
    EXPECT_EQ(Cell(table, "T1", Trailing::EffectiveDate), "2026-12-19") << "from StartDate";
    EXPECT_EQ(Cell(table, "T1", Trailing::Description), "Sell 2.00% below the highest price");
    EXPECT_EQ(Cell(table, "T2", Trailing::Volume), "5000000000");
    EXPECT_EQ(Cell(table, "T2", Trailing::Notes), "Executed") << "from ResultNote";

    struct Case
    {
        const char* id;
        const char* side;
        const char* status;
        int colour;
    };
    // T5 has a status without a word. Being new, its row has nothing older to show, so the cell
    // stays empty and without colour; the second merge below shows the other half of that rule on
    // a row already known.
    const Case cases[] = {
        {"T1", "S", "Open", LightGrey},
        {"T2", "B", "Executed", Green},
        {"T3", "MB", "Withdrawn", Red},
        {"T4", "SS", "RMS Rejected", Grey},
        {"T5", "B", "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Cell(table, c.id, Trailing::BS), c.side);
        EXPECT_EQ(Cell(table, c.id, Trailing::Status), c.status);
        EXPECT_EQ(Colour(table, c.id, Trailing::Status), c.colour) << "a new row of status 9 has no colour";
    }

    // Ticked between the two merges, so that the second can show which ticks it clears: T1 is
    // listed again and loses its tick.
    SetCheck(table, "T1", Trailing::Check);
    SetCheck(table, "T2", Trailing::Check);
    // Status 9 leaves a known row's word and colour; the later line's T1
    // wins; "{}" stops the merge before T9.
    EXPECT_EQ(TrailingOrders::MergeList(table, Reply("trailing-later.txt")), -1);
    // Still five, though the merge ended with -1: it neither took the known orders away nor
    // reached the new one.
    EXPECT_EQ(table.GetRowCount(), 5);
    EXPECT_EQ(Cell(table, "T9", Trailing::Id), "(no row)");
    EXPECT_EQ(Cell(table, "T1", Trailing::Status), "Open");
    EXPECT_EQ(Colour(table, "T1", Trailing::Status), LightGrey);
    EXPECT_EQ(Cell(table, "T1", Trailing::StopPrice), "2090");
    EXPECT_EQ(Cell(table, "T1", Trailing::Notes), "second");
    EXPECT_EQ(Cell(table, "T1", Trailing::Check), "false");
    EXPECT_EQ(Cell(table, "T2", Trailing::Check), "true");
    // A status or price sent as text is absent: status 0, price 0.
    EXPECT_EQ(Cell(table, "T3", Trailing::Status), "RMS Rejected");
    // T3 was "Withdrawn" after the first merge. A status of the wrong type therefore does
    // overwrite the word, because it counts as 0, while the unknown status 9 leaves the old word
    // in place.
    EXPECT_EQ(Cell(table, "T3", Trailing::TriggerPrice), "0");
}

// Run under the thread sanitizer: two first loads of one account at once
// give one table, which a third thread reads meanwhile through the list.
TEST(HeldOrderLists, TwoFirstLoadsOfOneAccountAtOnceGiveOneTable)
{
    constexpr int Rounds = 50;
    const std::string gtcReply = Reply("gtc-two-lines.txt");
    const std::string trailingReply = Reply("trailing-two-lines.txt");
    for (int round = 0; round < Rounds; ++round)
    {
        // New for each round, because a first load happens once per account and AccountData. With
        // one object for the whole test, only round 0 would have two threads trying to make the
        // table.
        AccountData data;
        // Two loads and the reader wait for each other here and then go on together, which brings
        // the two first loads as close as possible.
        std::latch start(3);
        std::atomic<int> loadsLeft{2};
        // Sized before the threads start and not resized after. Each thread writes its own
        // element, so the vector needs no lock.
        std::vector<TopicTablePtr> loaded(2);
        std::vector<std::thread> loads;
        for (int i = 0; i < 2; ++i)
        {
            // The index is captured by value: the loop changes it and ends while the threads may
            // still be running, so a reference would give them a wrong or dead number.
            loads.emplace_back(
                [&, i]
                {
                    start.arrive_and_wait();
                    loaded[i] = HeldOrderList::Process(data, GtcOrders::List, Account, gtcReply).table;
                    HeldOrderList::Process(data, TrailingOrders::List, Account, trailingReply);
                    --loadsLeft;
                });
        }
        // A plain int is enough, since the reader alone changes it and the test looks at it after
        // the join.
        int torn = 0;
        std::thread reader(
            [&]
            {
                start.arrive_and_wait();
                for (bool last = false; !last;)
                {
                    // Read before the pass and not after it. When it is 0 here, both loads are
                    // done, so this last pass sees the finished tables; read afterwards, the loop
                    // could stop without having looked at them.
                    last = loadsLeft.load() == 0;
                    std::vector<TopicTablePtr> tables;
                    {
                        // Only the pointers are copied under this lock. It is released before the
                        // rows are visited, so a load that wants to add its table does not wait
                        // for the reader.
                        const auto lock = data.LockLists();
                        tables = data.GetGtcOrderListTables();
                    }
                    for (const TopicTablePtr& table : tables)
                    {
                        // The count is taken before the visit starts, so rows added in between are
                        // left to the next pass. The range stays valid, as a merge removes no
                        // rows.
                        table->Table.VisitRows(0, table->Table.GetRowCount(),
                                               [&](int, const DataRow& row)
                                               {
                                                   std::string id;
                                                   row.GetString(Gtc::Id, id);
                                                   // An id that is still empty means that the row could
                                                   // be seen before its cells were filled. Such a row
                                                   // counts as torn, and the total must stay at 0.
                                                   torn += id.empty() ? 1 : 0;
                                               });
                    }
                }
            });
        for (std::thread& load : loads)
            load.join();
        // After the joins the writes of the threads are visible here, so loaded and torn can be
        // read without a lock.
        reader.join();
        ASSERT_EQ(loaded[0], loaded[1]) << "round " << round;
        // Both threads merged the same three orders. The count is 3 and not 6 because the second
        // merge finds the rows by id and updates them.
        EXPECT_EQ(loaded[0]->Table.GetRowCount(), 3);
        EXPECT_EQ(torn, 0);
        const auto lock = data.LockLists();
        // The same pointer from both loads would not rule out a spare table left in the list, so
        // the list itself is counted as well.
        ASSERT_EQ(data.GetGtcOrderListTables().size(), 1u);
        ASSERT_EQ(data.GetTrailingOrderListTables().size(), 1u);
    }
}
} // namespace held_order_lists_test
