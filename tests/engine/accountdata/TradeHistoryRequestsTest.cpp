// The trades of earlier days read into the trade-history table.
#include <string>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/TradeHistoryRequests.h"
#include "tests/engine/accountdata/AccountReplyFixtures.h"

namespace trade_history_requests_test
{
using namespace account_reply_fixtures;

// Column positions in the trade-history table, counted from 0, so TradeNo is 0 and Fee is 7. The
// order must match the columns as the table declares them, or the checks read the wrong cells.
enum
{
    TradeNo,
    TransDate,
    Stock,
    BuySell,
    Price,
    Volume,
    VolumeLot,
    Fee
};

// Reads a saved reply with good, odd and broken lines, then checks the side, the shares and the
// lots of each trade that remains.
TEST(TradeHistoryReply, LinesBySideVolumeAndNumber)
{
    AccountData data;
    DataTable& table = data.GetTradeHistoryTable();
    TradeHistoryRequests::ReadHistoryLines(Reply("history-lines.txt"), table);
    // Skipped: the empty number, the object, the price given as a text;
    // the broken line ends the reading before H007.
    ASSERT_EQ(table.GetRowCount(), 5);
    // Lots are whole hundreds of shares with the rest cut off towards zero: 1500 gives 15, 99
    // gives 0, and -250 gives -2, not -3.
    const struct
    {
        const char* number;
        const char* side;
        int shares;
        int lots;
    } expected[] = {
        // H001 again later: the second line's values.
        {"H001", "MB", 1500, 15}, {"H002", "S", 99, 0},     {"H003", "", 100, 1},
        {"H004", "", 100, 1},     {"H006", "SS", -250, -2},
    };
    // Taken once the reading is done and held to the end, because the rows are used in place
    // below.
    DataTable::ScopedLock lock(table);
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.number);
        const DataRow* row = table.FindRow(e.number);
        ASSERT_NE(row, nullptr);
        std::string side;
        int shares = 0;
        int lots = 0;
        row->GetString(BuySell, side);
        row->GetInt(Volume, shares);
        row->GetInt(VolumeLot, lots);
        EXPECT_EQ(side, e.side);
        EXPECT_EQ(shares, e.shares);
        EXPECT_EQ(lots, e.lots);
    }
    // H001 comes twice in the reply, and its price and fee must be those of the later line, like
    // its side and volume above.
    const DataRow* h001 = table.FindRow("H001");
    float price = 0;
    float fee = 0;
    h001->GetFloat(Price, price);
    h001->GetFloat(Fee, fee);
    EXPECT_EQ(price, 9525.0f);
    EXPECT_FLOAT_EQ(fee, 2143.13f);
    wxDateTime when;
    h001->GetDateTime(TransDate, when);
    ASSERT_TRUE(when.IsValid());
    EXPECT_EQ(when.Format("%Y-%m-%d %H:%M:%S"), "2026-01-06 10:00:00");
    // Starts as a valid date, so finding it invalid afterwards proves that GetDateTime overwrote
    // it.
    wxDateTime unreadable = wxDateTime::Now();
    table.FindRow("H006")->GetDateTime(TransDate, unreadable);
    EXPECT_FALSE(unreadable.IsValid()) << "text the parser cannot read is no date";
}

// Each read clears the table first, even when the reply is empty or unreadable. The returned bool
// tells the two apart: an empty reply is a valid history without trades, a page of HTML is a
// failure.
TEST(TradeHistoryReply, EachReadReplacesTheTable)
{
    AccountData data;
    DataTable& table = data.GetTradeHistoryTable();
    // Returns false but still leaves the trades before the broken line in the table, so the next
    // read has rows to replace.
    EXPECT_FALSE(TradeHistoryRequests::ReadHistoryLines(Reply("history-lines.txt"), table))
        << "its broken line ends it";
    EXPECT_TRUE(
        TradeHistoryRequests::ReadHistoryLines(R"(["2026-01-07 09:00:00","H100","BBRI","0",4700,100,70.5])"
                                               "\r\n\r\n",
                                               table))
        << "blank lines read as nothing";
    // Only H100 is left, at position 0: the five trades of the first read are gone, not merged
    // with.
    EXPECT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(PositionOf(table, "H100"), 0);
    EXPECT_TRUE(TradeHistoryRequests::ReadHistoryLines("", table)) << "an account without trades";
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_FALSE(TradeHistoryRequests::ReadHistoryLines(
        "<html><body>Service temporarily unavailable</body></html>\n", table))
        << "a gateway's page is no history";
    EXPECT_EQ(table.GetRowCount(), 0);
}
} // namespace trade_history_requests_test
