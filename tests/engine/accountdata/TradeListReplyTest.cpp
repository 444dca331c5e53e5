// Each account's trades of the day, from the main window's viewTradeDone reply.
#include <string>

#include <gtest/gtest.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/TradeListReply.h"
#include "tests/engine/accountdata/AccountReplyFixtures.h"

namespace trade_list_reply_test
{
using namespace account_reply_fixtures;

// An unscoped enum, so the names convert to the plain column numbers the getters take. Counting
// starts at 0, which puts Price at 4 and SValue at 7. The order has to match the table's columns,
// since a name moved here would make Read fetch another cell.
enum
{
    IdxNumber,
    Time,
    Stock,
    BuySell,
    Price,
    Volume,
    BValue,
    SValue
};

struct TradeRow
{
    std::string time;
    std::string side;
    float price = 0;
    int lots = 0;
    double buyValue = 0;
    double sellValue = 0;
};

// Copies the row out while the table is locked, so the caller compares its own copy after the lock
// has gone. An unknown number fails the test and gives back a default row.
TradeRow Read(const DataTable& table, const std::string& number)
{
    DataTable::ScopedLock lock(table);
    TradeRow row;
    const DataRow* found = table.FindRow(number);
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a row. The explicit null check below therefore ends the read.
    EXPECT_NE(found, nullptr) << number;
    if (found == nullptr)
        return row;
    found->GetString(Time, row.time);
    found->GetString(BuySell, row.side);
    found->GetFloat(Price, row.price);
    found->GetInt(Volume, row.lots);
    found->GetDouble(BValue, row.buyValue);
    found->GetDouble(SValue, row.sellValue);
    return row;
}

TEST(TradeListReply, ADayOfTradesByNumberAndSide)
{
    AccountData data;
    EXPECT_FALSE(TradeListReply::ProcessTradeList(data, "0011D0001", Reply("tradelist-day.txt")))
        << "its line with a side in quotes ends it";
    const DataTable& table = TradeListReply::TradeListTable(data, "0011D0001")->Table;
    // The empty number is skipped, the repeated one updated in place, and the
    // side given as a text ends the reading.
    ASSERT_EQ(table.GetRowCount(), 5);
    EXPECT_EQ(PositionOf(table, "TRX001"), 0);

    // The reply carries price and lots, and the value follows from them: TRX001 is 4 lots x 100 x
    // 9525 = 3810000. The side decides which column receives it, sell for S and SS, buy for B and
    // MB. TRX004 has no side, so both values stay 0 despite its 50 lots.
    const struct
    {
        const char* number;
        const char* time;
        const char* side;
        int lots;
        double buy;
        double sell;
    } expected[] = {
        {"TRX001", "09:31:45", "S", 4, 0, 3810000},
        {"TRX002", "09:20:11", "MB", 5, 1500000, 0},
        {"TRX003", "10:02:00", "SS", 2, 0, 1040000},
        {"TRX004", "10:05:00", "", 50, 0, 0},
        // The value is exact in double: 1234 x 5001 lots of 100.
        {"TRX005", "10:05:30", "B", 5001, 617123400, 0},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.number);
        const TradeRow row = Read(table, e.number);
        EXPECT_EQ(row.time, e.time);
        EXPECT_EQ(row.side, e.side);
        EXPECT_EQ(row.lots, e.lots);
        EXPECT_EQ(row.buyValue, e.buy);
        EXPECT_EQ(row.sellValue, e.sell);
    }
    // 9525 is a whole number that a float holds exactly, so comparing with == is sound.
    EXPECT_EQ(Read(table, "TRX001").price, 9525.0f);
}

TEST(TradeListReply, EachAccountHasItsOwnTableMadeOnFirstUse)
{
    AccountData data;
    EXPECT_TRUE(TradeListReply::ProcessTradeList(data, "0011D0001", "")) << "a day without trades";
    // An empty data array fails the read, unlike the empty reply above. The next call still fills
    // the table of the same id.
    EXPECT_FALSE(TradeListReply::ProcessTradeList(data, "0011d0001", "{\"data\":[]}")) << "no trade list";
    EXPECT_FALSE(TradeListReply::ProcessTradeList(data, "0011d0001", Reply("tradelist-day.txt")));
    {
        // Held while the list of tables itself is walked; the block ends it before the lookups by
        // account below.
        const auto lists = data.LockLists();
        ASSERT_EQ(data.GetTradeListTables().size(), 2u) << "an id differing in case is another account";
        EXPECT_EQ(data.GetTradeListTables()[0]->Key, "0011D0001");
        EXPECT_EQ(data.GetTradeListTables()[0]->RefCount, 0);
    }
    EXPECT_EQ(TradeListReply::TradeListTable(data, "0011D0001")->Table.GetRowCount(), 0);
    EXPECT_EQ(TradeListReply::TradeListTable(data, "0011d0001")->Table.GetRowCount(), 5);
}

TEST(TradeListReply, AMalformedLineKeepsWhatCameBeforeAndSaysTheReplyDidNotRead)
{
    // In order: no JSON, a bare array, five elements, a stock as number, a price as text, a
    // fractional side, lots and then a price out of range, and data that is no array. The value
    // 1e300 is valid JSON and fits a double, but is beyond both int and float.
    const char* malformed[] = {
        "not json",
        R"(["TRX9","11:00:00","BBCA",9500,1,0])",
        R"({"data":["TRX9","11:00:00","BBCA",9500,1]})",
        R"({"data":["TRX9","11:00:00",7,9500,1,0]})",
        R"({"data":["TRX9","11:00:00","BBCA","9500",1,0]})",
        R"({"data":["TRX9","11:00:00","BBCA",9500,1,0.5]})",
        R"({"data":["TRX9","11:00:00","BBCA",9500,1e300,0]})",
        R"({"data":["TRX9","11:00:00","BBCA",1e300,1,0]})",
        R"({"data":"TRX9"})",
    };
    for (const char* line : malformed)
    {
        SCOPED_TRACE(line);
        AccountData data;
        std::string reply = R"({"data":["TRX1","09:00:00","BBCA",9500,1,0]})";
        reply.append("\n").append(line).append("\n");
        // A good line after the bad one tells stopping from skipping: had the reader gone on, TRX2
        // would make the count 2.
        reply.append(R"({"data":["TRX2","09:00:00","BBCA",9500,1,0]})");
        EXPECT_FALSE(TradeListReply::ProcessTradeList(data, "A", reply));
        const DataTable& table = TradeListReply::TradeListTable(data, "A")->Table;
        EXPECT_EQ(table.GetRowCount(), 1);
        EXPECT_EQ(PositionOf(table, "TRX1"), 0);
    }
}
} // namespace trade_list_reply_test
